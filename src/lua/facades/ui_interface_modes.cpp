/*
 * Connects Lua scripts to the story and tower modes of the game and to a few diagnostic dumps.
 * Calls from Lua go to the singleton managers of chapters, battles, dialogs and the tower, while
 * traffic the other way is sent as named events with positional values. Entering a stage may be
 * put off until a dialog or a confirm box is done, so the entry step is packed into a closure that
 * holds plain ids. The prize data of the PVE manager is shared state: one method reads it and
 * another clears it.
 */
#include "assets/asset_manager.h"
#include "battle/flow/battle_type.h"
#include "battle/model/battle_data_manager.h"
#include "binding/lua_vm.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "engine/io/file.h"
#include "engine/object/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/login/zr_net_client.h"
#include "net/login/zr_net_manager.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "player/zr_prize.h"
#include "protocol/records/common.h"
#include "story/dialog_manager.h"
#include "story/pve/pve_map_events.h"
#include "story/pve/ui_section_select_window.h"
#include "story/pve/ui_stage_item_move.h"
#include "story/table_string_manager.h"
#include "tables/card.h"
#include "tables/rows/items.h"
#include "tables/rows/pve.h"
#include "tables/rows/tower_map.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "tower/infi_map_show_service.h"
#include "tower/infi_procedure_service.h"
#include "tower/ui/panel_infi_tower_base.h"
#include "tower/ui/qv_game_model_service.h"
#include "ui/widgets/ui_message_box.h"

namespace QVClient::LuaInterface {

namespace {

// Ids in the string table, used by EnterRPGStage for the title and the body of its confirm box.
constexpr int32_t kRPGConfirmTitle = 21;
constexpr int32_t kRPGConfirmText = 97;

/// Replaces the file with the text, as UTF-8.
void WriteText(const std::string& path, const std::string& text) {
    // The string's bytes are viewed in place, not copied or converted, so the text must already be
    // UTF-8. The length comes from size(), so a zero byte inside the text does not cut it short.
    engine::File::Write(path, engine::ByteView(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
}

}  // namespace

Ref<List<Ref<ZRPrize>>> UIInterface::GetPrizeList() {
    const Ref<Protocol::PrizeInfoSimple> prize = QVGamePVEDataMgr::Ins()->prizeInfo;
    // Without stored prize data the caller still gets a list, an empty one, and can loop over it
    // without a null check. This is also the result after ResetPrizeInfo, until new prize data is
    // stored.
    if (!prize) return MakeList<Ref<ZRPrize>>();
    return ZR::ZRNetManager::PrizeSimplesToZRPrizes(prize->prize);
}

void UIInterface::ResetPrizeInfo() {
    QVGamePVEDataMgr::Ins()->prizeInfo = nullptr;
}

// Builds prizes from a Lua array whose entries carry the fields itemId and count. Lua arrays start
// at 1, so the loop runs from 1 up to and including the length. A nil table gives an empty list.
Ref<List<Ref<ZRPrize>>> UIInterface::PrizeSimplesToZRPrize(binding::LuaTable simples) {
    const Ref<List<Ref<ZRPrize>>> prizes = MakeList<Ref<ZRPrize>>();
    if (!simples) return prizes;
    for (int64_t i = 1; i <= simples.Length(); ++i) {
        const binding::LuaTable entry = simples.Get<binding::LuaTable>(i);
        const Ref<ZRPrize> prize = Make<ZRPrize>();
        if (entry) {
            prize->itemId = entry.Get<int32_t>("itemId");
            prize->count = entry.Get<int32_t>("count");
        } else {
            // A bad entry is logged but still takes its place with a prize left at its defaults,
            // so positions match the input: with three entries and the second not a table, the
            // result has three prizes and the second is blank.
            QVLog::Error("PrizeSimplesToZRPrize : entry {0} is no table", i);
        }
        prizes->push_back(prize);
    }
    return prizes;
}

Table::RowList<Table::RewardPoolDefine> UIInterface::GetRewardPoolDefines(int32_t id) {
    return ZRTable::Instance()->GetRewardPoolDefines(id);
}

Ref<Table::InfiDifficultyDefine> UIInterface::GetInfiDifficultyByID(int32_t id) {
    return ZRTable::Instance()->card()->GetInfiDifficultyByID(id);
}

Ref<Table::InfiScoreDefine> UIInterface::GetInfiScoreByID(int32_t id) {
    return ZRTable::Instance()->card()->GetInfiScoreByID(id);
}

Ref<List<Ref<ChapterData>>> UIInterface::GetChapterDatasByEType(int32_t iType) {
    // The integer is cast without a range check, so the script must pass a value that the enum
    // defines.
    return QVGamePVEBaseDataMgr::Ins()->GetChapterDatasByEType(static_cast<Table::EType>(iType));
}

std::string UIInterface::PVEDataGetText(std::string text) {
    return ZR::TableStringManager::Instance()->Get(std::move(text));
}

// Looks the text up as PVEDataGetText does, then turns each written backslash followed by the
// letter n into a real line break, since table text holds the two characters and not the break.
std::string UIInterface::PVEDataGetCondStr(std::string CondStr) {
    std::string found = PVEDataGetText(std::move(CondStr));
    // The replacement is one character long, so searching on from at + 1 starts right behind it.
    // In a text of x, backslash, n, y the pair is found at 1, replaced, and the search goes on at
    // 2, which is y.
    for (size_t at = found.find("\\n"); at != std::string::npos; at = found.find("\\n", at + 1)) {
        found.replace(at, 2, "\n");
    }
    return found;
}

void UIInterface::PVEDataCreatePVERoom(int32_t chapterID, int32_t sectionID, int32_t stageID, int32_t deckId,
                                       int32_t heroID) {
    // Captures the five ids by value, because the dialog manager may still hold the closure after
    // this method has returned.
    const auto enter = [chapterID, sectionID, stageID, deckId, heroID] {
        Battle::BattleDataManager::Ins()->RequestEnterPVEStage(chapterID, sectionID, stageID, deckId, heroID);
    };
    // When no dialog is played the battle is requested at once. Otherwise the closure has been
    // handed to the dialog manager, and calling it here as well would request the battle a second
    // time.
    if (!ZR::DialogManager::Ins()->TryPlayDialogBeforeBattle(BattleType::PVE, enter)) enter();
}

// Finds the chapter and section that own the stage, then creates the room, asking the player first
// for a stage of type DLCStory. The lookup fills its last three arguments; the group is required
// by the call but not used afterwards.
void UIInterface::EnterRPGStage(int32_t stageId) {
    const Ref<StageData> stage = QVGamePVEBaseDataMgr::Ins()->GetStage(stageId);
    Ref<ChapterData> chapter;
    Ref<SectionData> section;
    Ref<StageGroupData> group;
    QVGamePVEDataMgr::Ins()->GetChapteSectionByStageId(stageId, chapter, section, group);
    // All three records are read below, so a stage id that lacks one of them is logged and nothing
    // is entered.
    if (!stage || !chapter || !section) {
        QVLog::Error("EnterRPGStage : no stage {0} in the chapters", stageId);
        return;
    }
    // The ids are copied out here so that the closure carries three integers and does not depend
    // on the chapter and section objects while the box is open.
    const int32_t chapterId = chapter->chapterInfo->ID();
    const int32_t sectionId = section->sectionInfo->ID();
    const auto enter = [chapterId, sectionId, stageId] {
        QVGamePVEDataMgr::Ins()->CreatePVERoom(chapterId, sectionId, stageId, 0, 0);
    };
    if (stage->stageInfo->stageType() == Table::StageType::DLCStory) {
        ZR::UIMessageBox::Instance()->ShowConfirmBox(TableString::Get(kRPGConfirmTitle),
                                                     TableString::Get(kRPGConfirmText), enter, nullptr);
        // Needed so that the room is not created before the player has answered: from here on only
        // the box can run the closure.
        return;
    }
    enter();
}

void UIInterface::RPGMapDataMgrParserPVEComplete(int32_t cid, int32_t sid, bool isWin) {
    // The event carries integers only, so the win flag becomes 1 or 0 and the last slot is filled
    // with 0. A won stage with cid 3 and sid 7 arrives as 3, 7, 1, 0.
    QVLuaManager::FireEventToLuaInt("RPGMapDataMgrParserPVEComplete", cid, sid, isWin ? 1 : 0, 0);
}

void UIInterface::PVEDataSendMessageMapEventComplete() {
    // Both the root and its event system may be absent; the message is then dropped, not kept for
    // later.
    if (const Ref<ZR::ZRRoot> root = ZR::ZRRoot::Instance(); root && root->gameEventSystem) {
        root->gameEventSystem->SendMessage(Make<ZR::ZRGE_MapEventComplete>());
    }
}

void UIInterface::OnOpenChapterGame(int32_t gameObjId, int32_t chapterID, int32_t sectionID, int32_t stageID) {
    const Ref<SceneObject> node = detail::Node(gameObjId);
    const Ref<ZR::UISectionSelectWindow> window = node ? node->GetComponent<ZR::UISectionSelectWindow>() : nullptr;
    if (window) window->OpenCallBackFromLua(chapterID, sectionID, stageID);
}

void UIInterface::PVEOpenDeck(int32_t panelID) {
    // GetPanel gives null for a dead handle or an object without the window component, which makes
    // this and the next two panel calls do nothing.
    if (const Ref<ZR::UISectionSelectWindow> window = GetPanel(panelID)) window->OnDeck();
}

void UIInterface::PVEOpenEquip(int32_t panelID) {
    if (const Ref<ZR::UISectionSelectWindow> window = GetPanel(panelID)) window->OnShowEquip();
}

void UIInterface::PVETitleBackClick(int32_t panelID) {
    if (const Ref<ZR::UISectionSelectWindow> window = GetPanel(panelID)) window->OnClickTitleBack();
}

void UIInterface::PVEMapUpdateStageItemPos(int32_t scrollGOID, int32_t itemGOID, float time, binding::LuaFunction fun) {
    const Ref<SceneObject> scroll = detail::Node(scrollGOID);
    const Ref<SceneObject> item = detail::Node(itemGOID);
    const Ref<ZR::UIStageItemMove> mover = scroll ? scroll->GetComponent<ZR::UIStageItemMove>() : nullptr;
    // The cast gives null when the item has an ordinary transform and not a rect transform. The
    // move is then skipped and the Lua function is not passed on, so a script must not rely on it
    // being called.
    const Ref<engine::UiTransform> rect = item ? Cast<engine::UiTransform>(item->GetTransform()) : nullptr;
    if (mover && rect) mover->PVEMapUpdateStageItemPos(rect, time, std::move(fun));
}

void UIInterface::InfiOpen() {
    ZR::InfiProcedureService::Instance()->OpenInfiEntry();
}

void UIInterface::OpenInfiTreasure() {
    QVLuaManager::FireEventWithValues("UIOpenPanel", {"UIPanelInfiTreasureNew"});
}

void UIInterface::OpenInfiCardUpgrade(int32_t cid) {
    // The panel name comes first and the card id second; the Lua handler receives them by
    // position, so their order is part of the contract.
    QVLuaManager::FireEventWithValues("UIOpenPanel", {"UIPanelInfiDeckUpgrade", cid});
}

void UIInterface::OnTitleClickTreasure() {
    ZR::InfiProcedureService::Instance()->UIMSGOpenTreasureView();
}

// Opens a Lua panel and passes the callback inside a parameter table under the key callBack, which
// the Lua side must look up by exactly that name. If there is no Lua environment, no panel is
// opened and the callback is not called from here.
void UIInterface::OpenInfiInnerPanel(std::string panelName, Delegate<void(Ref<ZR::PanelInfiTowerBase>)> callBack) {
    const Ref<binding::LuaVm> vm = QVLuaManager::Ins()->LuaEnv();
    if (!vm) return;
    const binding::LuaTable param = vm->NewTable();
    param.Set("callBack", callBack);
    QVLuaManager::OpenLuaUI(panelName, param);
}

void UIInterface::OnOpenInfiInnerPanel(int32_t gameObjId, binding::LuaTable luaParam) {
    // Released before the checks so that the reference to the table is also given up on the path
    // that finds no panel. The table is not read here.
    luaParam.Release();
    const Ref<SceneObject> go = detail::Node(gameObjId);
    const Ref<ZR::PanelInfiTowerBase> panel = go ? go->GetComponent<ZR::PanelInfiTowerBase>() : nullptr;
    if (!panel) return;
    // The panel is shown first and given its data second; SetPanelData thus runs on a panel that
    // ShowUI has already handled.
    panel->ShowUI();
    panel->SetPanelData();
}

void UIInterface::SendSelEvent(int32_t evtIdx, int32_t order, int32_t optionalId, int32_t slot, bool isGiveUp) {
    QVLuaManager::FireEventWithValues("Infi_SendSelEvent", {evtIdx, order, optionalId, slot, isGiveUp});
}

void UIInterface::SelInfiClass(int32_t id) {
    QVLuaManager::FireEventToLuaInt("Infi_SendSelClass", id, 0, 0, 0);
}

// Tells the map service which objects its effects should fly to. The parameter order (res, hp,
// deck, treasure) differs from the order of the calls below, so match a handle to its kind by name
// and not by position.
void UIInterface::InfiRefreshEfxTargetPos(int32_t res, int32_t hp, int32_t deck, int32_t treasure) {
    using Kind = ZR::InfiMapShowService::E_EFXTYPE;
    const Ref<ZR::InfiMapShowService> show = ZR::InfiMapShowService::Instance();
    const auto refresh = [&](Kind kind, int32_t handle) {
        const Ref<SceneObject> node = detail::Node(handle);
        // An unresolved handle is still reported, with null as target, so the service hears of all
        // four kinds on each call.
        show->RefreshTarget(static_cast<int32_t>(kind),
                            node ? Cast<engine::UiTransform>(node->GetTransform()) : nullptr);
    };
    refresh(Kind::SILVER, res);
    refresh(Kind::CARD, deck);
    refresh(Kind::TREASURE, treasure);
    refresh(Kind::HPBAR, hp);
}

void UIInterface::InfiShowMapBackBtn(bool isShow) {
    QVLuaManager::FireEventWithValues("Infi_ShowMapBackBtn", {isShow});
}

void UIInterface::InfiSetModel(int32_t goid, int32_t modelID) {
    // Without a picture to show it in, no model stage is made for it either.
    const Ref<engine::RawImage> image = detail::Cached<engine::RawImage>(goid);
    if (image) ZR::QVGameModelService::Instance()->SetRenderTexture(image, modelID);
}

void UIInterface::InfiDeleteModel() {
    ZR::QVGameModelService::Instance()->DeleteHero();
}

void UIInterface::InfiReleaseModel() {
    ZR::QVGameModelService::Instance()->ReleaseModelCache();
}

void UIInterface::DebugSkipPVE(int32_t id) {
    ZR::ZRNetClient::Instance()->SendSkipPVE(id, 1);
}

// Writes the current reference counts of bundles and objects to two files under the asset root.
// The names are fixed, so a new dump replaces the last one. DumpSnapShot uses other names for its
// differences, so the two kinds of dump can lie side by side.
void UIInterface::DumpRefCount() {
    const std::string root = ZR::Framework::AssetManager::fileRootPath();
    WriteText(root + "/BundleReference.txt", ZR::Framework::AssetManager::DumpBundleReferenceCount());
    WriteText(root + "/ObjectReference.txt", ZR::Framework::AssetManager::DumpObjectReferenceCount());
}

void UIInterface::DumpSnapShot() {
    const std::string root = ZR::Framework::AssetManager::fileRootPath();
    WriteText(root + "/BundleReferenceDiff.txt", ZR::Framework::AssetManager::DumpSnapshotReferenceCountDiff());
    WriteText(root + "/ObjectReferenceDiff.txt", ZR::Framework::AssetManager::DumpSnapshotObjectReferenceCountDiff());
}

void UIInterface::TestTTTT(std::string s) {
    std::string hex;
    for (const uint8_t byte : ZR::Framework::GamePatcher::CompressStringToBytes(s)) hex += Format("{0:x}", byte);
    engine::Log::Error("{0}", hex);
}

}  // namespace QVClient::LuaInterface
