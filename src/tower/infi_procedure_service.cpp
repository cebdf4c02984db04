/*
 * Carries a tower run between the game server, the Lua scripts and the host UI. A procedure state
 * that arrives is stored and passed on to the scripts, while choices leave as net requests or Lua
 * events. An event choice takes the longest path: an optional story, then a possible
 * pre-operation, and only without the latter the request itself. Asset notices are built from
 * table rows and queued until a reader takes them. Two shared message objects carry the UI
 * messages, so their fields are filled before each post. The treasure view record must be written
 * before DoTreasureActionFromEvent reads it.
 */
#include "tower/infi_procedure_service.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "binding/lua_value.h"
#include "core/app/zr_loader.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "engine/math/random.h"
#include "engine/object/format.h"
#include "engine/object/scope_exit.h"
#include "engine/time/clock.h"
#include "lua/qv_lua_manager.h"
#include "net/login/zr_net_client.h"
#include "protocol/records/tower_results.h"
#include "protocol/records/tower_run.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/common.h"
#include "tables/rows/items.h"
#include "tables/rows/tower_map.h"
#include "tables/rows/tower_treasures.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "tower/infi_map_show_service.h"
#include "tower/internal/lua_tables.h"
#include "ui/widgets/ui_message_box.h"

namespace ZR {
namespace {

using QVClient::QVLog;
using QVClient::QVLuaManager;

constexpr int32_t kStateBoxTitle = 21;
constexpr int32_t kInvalidStateText = 1132;
constexpr int32_t kUnknownStateText = 1133;
constexpr int32_t kEventStageType = static_cast<int32_t>(Protocol::EInfiStageType::Event);

// Spent texts; the gained text of each is the next id.
constexpr int32_t kSilverSpent = 1194;
// The ids step by two because 1196 is the spent text and 1197 the gained one. A new kind of notice
// needs two neighbouring text ids in this order.
constexpr int32_t kCardSpent = 1196;
constexpr int32_t kSpellEquipSpent = 1198;
constexpr int32_t kSoulSpent = 1406;
constexpr int32_t kBadSoulSpent = 1408;

Ref<Table::Card> Rows() {
    return ZRTable::Instance()->card();
}

/// The spent text when `cost`, else the gained one, formatted with one argument.
template <class Arg>
std::string NoticeText(int32_t spentId, bool cost, const Arg& arg) {
    // With spentId 1194, a cost picks text 1194 and a gain picks 1195.
    return engine::Format(TableString::Get(cost ? spentId : spentId + 1), arg);
}

void ShowStateBox(int32_t textId) {
    UIMessageBox::Instance()->Show(TableString::Get(kStateBoxTitle), TableString::Get(textId));
}

}  // namespace

void InfiProcedureService::BattleCompleteInfo::MarkInvalid() {
    valid = false;
    silver = -1;
    cards = nullptr;
    items = nullptr;
}

// The lists start empty rather than null, so they can be read before the scripts have synced them.
// The treasure record starts with order and index 0; the -1 values appear only after a reset.
InfiProcedureService::InfiProcedureService()
    : MainUIEvt(Make<ZRGE_InfiUIMSG>()),
      SelProcUIEvt(Make<ZRGE_InfiSelMSG>()),
      AvailableClassIdList(Make<List<int32_t>>()),
      AvailableHeroIdList(Make<List<int32_t>>()),
      treasureViewData(Make<TreasureViewFromEvent>()) {}

E_INFIPROCEDURE InfiProcedureService::CurProcedure() const {
    return curProcedure;
}

void InfiProcedureService::SetCurProcedure(E_INFIPROCEDURE value) {
    // Stored before the scripts are told, so that host code reached from the Lua call already
    // reads the new state.
    curProcedure = value;
    QVLuaManager::InfiSetProcedure(static_cast<int32_t>(value));
}

bool InfiProcedureService::SyncProcedureStateFromNet(Protocol::EInfiState state) {
    const auto index = static_cast<int32_t>(state);
    // Tested ahead of the range check so that this state gets its own text, whatever its number
    // is.
    if (state == Protocol::EInfiState::TInvalid) {
        ShowStateBox(kInvalidStateText);
        return false;
    }
    // Guards the array read below. The table has six entries, so index 5 gives MAP, while 6 or a
    // negative index shows the unknown-state text and leaves the current procedure as it was.
    if (index < 0 || index >= static_cast<int32_t>(std::size(stateMap))) {
        ShowStateBox(kUnknownStateText);
        return false;
    }
    SetCurProcedure(stateMap[index]);
    return true;
}

void InfiProcedureService::UIMSGRefreshProc(Table::LoadingType lt) {
    QVLuaManager::InfiChangeProcedure(lt);
}

bool InfiProcedureService::IsGuideRound() const {
    return PlayRound == 1;
}

bool InfiProcedureService::InfiBattleFlag() const {
    // Asked without making a battle record, which would make the game think a battle runs.
    const Ref<QVClient::Battle::BattleDataManager> data = QVClient::Battle::BattleDataManager::Ins();
    const auto battle = data->BattleData();
    return battle && battle->BattleType() == QVClient::BattleType::INFI;
}

void InfiProcedureService::OpenInfiEntry() {
    QVLuaManager::OpenLuaUI("UIPanelInfiTitleNew");
    QVLuaManager::OpenLuaUI("UIPanelInfiTower");
    ClearAllMsg();
    InfiMapShowService::Instance()->ResetAllTaskMark();
}

void InfiProcedureService::ShowResultPanel() {
    QVLuaManager::FireEventToLua("Infi_OpenBattleResult");
}

bool InfiProcedureService::IsEnterMap() const {
    return isEnterMap;
}

void InfiProcedureService::SetIsEnterMap(bool value) {
    isEnterMap = value;
}

bool InfiProcedureService::IsPlayEnterAvg() const {
    return isPlayEnterAvg;
}

void InfiProcedureService::SetIsPlayEnterAvg(bool value) {
    isPlayEnterAvg = value;
}

bool InfiProcedureService::InfiRoundOver() const {
    return infiRoundOver;
}

void InfiProcedureService::SetInfiRoundOver(bool value) {
    infiRoundOver = value;
}

void InfiProcedureService::UIMSGOpenTreasureView() {
    // The reset wipes any recorded event or chest origin, so a view opened through here counts as
    // Normal. An origin that must survive has to be recorded after this call.
    ResetTreasureViewData();
    _postUIEvt(ZRGE_InfiUIMSG::MSGTYPE::OPEN_TREASURE_VIEW);
}

void InfiProcedureService::UIMSGRefreshShop(int32_t slotIdx) {
    // Payload goes into the shared message before the post. Fields that a message type does not
    // set keep the values of earlier posts, so a receiver should read only those that belong to
    // the type.
    MainUIEvt->slotIndex = slotIdx;
    _postUIEvt(ZRGE_InfiUIMSG::MSGTYPE::REFRESH_SHOP);
}

void InfiProcedureService::UIMSGTreasureDragEnd(int32_t treasureIndex, engine::Vec3 screenPoint) {
    MainUIEvt->treasureIndex = treasureIndex;
    MainUIEvt->inputScreenPoint = screenPoint;
    _postUIEvt(ZRGE_InfiUIMSG::MSGTYPE::TREASURE_SEL_END_DRAG);
}

void InfiProcedureService::UIMSGTreasureReplaced() {
    _postUIEvt(ZRGE_InfiUIMSG::MSGTYPE::TREASURE_SEL_REFRESH);
}

void InfiProcedureService::UIMSGPopPreview(int32_t cardId) {
    SelProcUIEvt->cardId = cardId;
    SelProcUIEvt->type = ZRGE_InfiSelMSG::MSGTYPE::POP_PREVIEW;
    ZRRoot::Instance()->gameEventSystem->PostMessage(SelProcUIEvt);
}

void InfiProcedureService::UIMSGClosePreview() {
    // The card id of the last preview or upgrade stays in the shared message; only the type
    // changes here.
    SelProcUIEvt->type = ZRGE_InfiSelMSG::MSGTYPE::CLOSE_PREVIEW;
    ZRRoot::Instance()->gameEventSystem->PostMessage(SelProcUIEvt);
}

void InfiProcedureService::UIMSGUpgradeCard(int32_t cardId) {
    SelProcUIEvt->cardId = cardId;
    SelProcUIEvt->type = ZRGE_InfiSelMSG::MSGTYPE::SHOW_UPGRADE;
    ZRRoot::Instance()->gameEventSystem->PostMessage(SelProcUIEvt);
}

bool InfiProcedureService::SendProtection() {
    const float now = engine::Clock::UnscaledTime();
    // The comparison includes the limit: after a send at 10.0, calls at 10.8 and 11.0 are refused
    // and one at 11.2 passes. A refused call does not move the stored time, so repeated tries
    // cannot prolong the lock. The send methods of this class do not ask for the lock themselves;
    // the caller does.
    if (now - mLastSendTime <= mSendLockTime) return false;
    mLastSendTime = now;
    return true;
}

void InfiProcedureService::SendNetSelClass(int32_t classCfgId) {
    ZRNetClient::Instance()->InfiSelectJobReq(classCfgId);
}

void InfiProcedureService::SendNetSelStage(int32_t mapInfoId) {
    QVLuaManager::FireEventToLuaInt("InfiSelectStageRequest", mapInfoId, 0, 0, 0);
}

void InfiProcedureService::SendNetExitStage() {
    ZRNetClient::Instance()->InfiExitStage();
}

void InfiProcedureService::SendNetSelEvtWithPreOp(Ref<InfiEventService::InfiEvtOptData> data) {
    if (!data) return;
    // The story may end long after this call returns. The weak reference lets the callback drop
    // the choice if the service is gone by then, while the captured `data` keeps the chosen option
    // alive until it is sent.
    const Weak<InfiProcedureService> self(this);
    const Delegate<void()> afterStory([self, data] {
        if (const Ref<InfiProcedureService> service = self.Lock()) service->SendSelectEvent(data);
    });
    // Exactly one of the two routes is taken: when CheckAvg returns true the story's end callback
    // sends the choice, otherwise it is sent now. Sending on both would submit the option twice.
    if (!CheckAvg(data, afterStory)) SendSelectEvent(data);
}

bool InfiProcedureService::TryPlayBattleAvg(Delegate<void()> cb, int32_t id, bool) {
    // SendSelectEvent turns the background on again once the story has ended, so any other
    // callback passed in has to restore it itself.
    QVLuaManager::InfiShowBG(false);
    QVLuaManager::ChangeProcedure("AVG", id, std::move(cb));
    return true;
}

void InfiProcedureService::DoTreasureActionFromEvent(int32_t id, int32_t slot, bool isGiveUp) {
    // Index and order come from the last RecordTreasureViewData call; after a reset both are -1.
    // The treasure id is the caller's argument, not the recorded one.
    ZRNetClient::Instance()->InfiSelectEvt(treasureViewData->index, treasureViewData->order, id, slot, isGiveUp);
}

void InfiProcedureService::SendNetTakeChest(int32_t slot) {
    ZRNetClient::Instance()->InfiTakeChest(slot);
}

void InfiProcedureService::RemoveTreasure(int32_t slot) {
    ZRNetClient::Instance()->InfiRemoveTreasueEquip(slot);
}

// Order comes before index here, but InfiSelectEvt takes index before order. Both are plain
// integers, so a swap would compile without complaint.
void InfiProcedureService::RecordTreasureViewData(TreasureOpenType type, int32_t order, int32_t index, int32_t id) {
    treasureViewData->type = type;
    treasureViewData->treasureID = id;
    treasureViewData->order = order;
    treasureViewData->index = index;
}

int32_t InfiProcedureService::GetEventRecordTreasureID() const {
    return treasureViewData->treasureID;
}

InfiProcedureService::TreasureOpenType InfiProcedureService::CurTreasureOpenType() const {
    return treasureViewData->type;
}

void InfiProcedureService::SetCurTreasureOpenType(TreasureOpenType value) {
    treasureViewData->type = value;
}

void InfiProcedureService::ResetTreasureViewData() {
    RecordTreasureViewData(TreasureOpenType::Normal, -1, -1, 0);
}

bool InfiProcedureService::EnterTreasureFromMap() const {
    return treasureViewData->type == TreasureOpenType::From_MapChest;
}

void InfiProcedureService::SyncLuaAvailableHeroList(binding::LuaTable tab) {
    // The whole list object is replaced, not refilled, so a reference taken earlier keeps showing
    // the old ids.
    AvailableHeroIdList = GetListIntFromLuaTable(std::move(tab));
}

void InfiProcedureService::SyncLuaAvailableClassList(binding::LuaTable tab) {
    AvailableClassIdList = GetListIntFromLuaTable(std::move(tab));
}

void InfiProcedureService::PushOSDMsg(std::string msg) {
    // Only direct repeats are dropped: pushing A, A, B, A queues A, B, A. An empty `lastPush`
    // means that nothing is remembered, so the next text is queued whatever it is.
    if (!lastPush.empty() && lastPush == msg) return;
    // Copied into the queue first, because the next line moves the text away.
    m_osdMsg.push_back(msg);
    lastPush = std::move(msg);
}

std::string InfiProcedureService::QueryMsg() const {
    return m_osdMsg.empty() ? std::string() : m_osdMsg.front();
}

std::string InfiProcedureService::GetOSDMsg() {
    if (m_osdMsg.empty()) return {};
    std::string msg = std::move(m_osdMsg.front());
    m_osdMsg.pop_front();
    // Forgetting the last text lets an equal notice through after a take, even if its twin still
    // waits: with A and B queued, taking A and then pushing B leaves B, B.
    lastPush.clear();
    return msg;
}

void InfiProcedureService::ClearAllMsg() {
    m_osdMsg.clear();
}

void InfiProcedureService::SyncInfiAssetsNotice(Ref<List<Ref<Protocol::InfiAssets>>> costList,
                                                Ref<List<Ref<Protocol::InfiAssets>>> getList, bool) {
    // Costs go first so that they are read before the gains, as the queue is taken from the front.
    // Either list may be null and then adds nothing.
    setInfiAssetStr(std::move(costList), true);
    setInfiAssetStr(std::move(getList), false);
}

void InfiProcedureService::SyncInfiAssetsNoticeFromLuaTabel(binding::LuaTable tab, bool isCost) {
    if (!tab) return;
    // Placed after the null check, so only a real table is released, and that happens on every way
    // out of the function.
    const engine::ScopeExit release([&] { tab.Release(); });
    const auto assets = Make<List<Ref<Protocol::InfiAssets>>>();
    const int64_t count = tab.Length();
    // Lua arrays count from 1, so the last key equals the length.
    for (int64_t key = 1; key <= count; ++key) {
        const auto entry = detail::TableAt(tab, key);
        if (!entry) {
            // One bad entry is logged and skipped; the remaining assets still get their notices.
            QVLog::Error("[infi] asset notice {0} is not a table", key);
            continue;
        }
        // Releases the entry at the end of each pass, so handles do not pile up over a long list.
        const engine::ScopeExit releaseEntry([&] { entry.Release(); });
        const auto asset = Make<Protocol::InfiAssets>();
        const std::string where = engine::Format("asset notice {0}", key);
        asset->id = detail::ValueAt<int32_t>(entry, "id", where);
        asset->count = detail::ValueAt<int32_t>(entry, "count", where);
        assets->push_back(asset);
    }
    setInfiAssetStr(assets, isCost);
}

int32_t InfiProcedureService::GetDialogIdByType(E_DIALOG dialogType) const {
    const Ref<Table::InfiGlobalDefine> row = Rows()->GetInfiGlobal();
    if (!row) return -1;
    switch (dialogType) {
        case E_DIALOG::FIRST: return row->FirstEnterDialog();
        case E_DIALOG::SECOND: return row->SecondEnterDialog();
        case E_DIALOG::NORMAL: return row->OtherEnterDialog();
        case E_DIALOG::FINISH: return row->FinishGameDialog();
        case E_DIALOG::GameOver: return row->GameoverDialog();
    }
    // Reached when a number outside the enumeration was cast to the type; a known moment returns
    // inside the switch.
    return -1;
}

// Turns the moment into a story id, looks the story up and shows it. A missing catalogue and a
// missing story both give false. On false the caller has to carry on by itself, as
// PlayFirstPassedAvg does, instead of waiting for the finish callback.
bool InfiProcedureService::TryPlayDialog(E_DIALOG dialogType, Delegate<void()> dialogFinishCb) {
    const Ref<Framework::StoryTimeLine> catalogue = ZRLoader::Instance()->storyData;
    const Ref<Framework::ZRStoryInfo> story =
        catalogue ? catalogue->GetStoryInfo(GetDialogIdByType(dialogType), true) : nullptr;
    if (!story) return false;
    const Ref<engine::Director> shown =
        DialogManager::Ins()->ShowMainDialog(Framework::StoryTimeLine::GetPathWithoutAsset(story->path), "Canvas", "",
                                             story->useCamera, story->useLight, dialogFinishCb, story->type, true);
    // A story whose scene cannot be shown (its error is logged) never ends; the caller goes on as without one.
    return static_cast<bool>(shown);
}

void InfiProcedureService::PlayFirstPassedAvg(binding::LuaFunction cb, bool inMain) {
    // Captures the Lua function by value, since the story's end callback uses it after this method
    // has returned. An empty function is skipped.
    const auto callLua = [cb] {
        if (cb) cb.Call();
    };
    // Rounds 2 and up skip the story. Round 1 plays it, and so does the initial -1 from before the
    // scripts set a round.
    if (PlayRound >= 2) {
        callLua();
        return;
    }
    const Weak<InfiProcedureService> self(this);
    const Delegate<void()> afterStory([self, callLua] {
        // Only the screen clean-up depends on the service being alive; the Lua callback runs
        // either way, so the script waiting for it is not left hanging.
        if (const Ref<InfiProcedureService> service = self.Lock()) service->PassedAvgOver();
        callLua();
    });
    // Without a story no end callback will come, so the same two steps run here in the same order:
    // restore the screen, then call the script.
    if (!TryPlayDialog(E_DIALOG::FINISH, afterStory)) {
        PassedAvgOver();
        callLua();
        return;
    }
    // The panels are changed only once the story is known to be showing, so a failed start leaves
    // them untouched. The background hidden below comes back through PassedAvgOver.
    if (inMain) QVLuaManager::OpenLuaUI("UIPanelAVG");
    QVLuaManager::CloseLuaUI("UIPanelBattleCardView", true);
    QVLuaManager::CloseLuaUI("UIPanelBattleWin", true);
    QVLuaManager::InfiShowBG(false);
    QVLuaManager::InfiChangeTitleState(1);
}

void InfiProcedureService::ParserBattleSourceFromNet(Ref<Protocol::InfiBattleSource> source) {
    if (!source) return;
    ParserBattleSourceFromLua(static_cast<int32_t>(source->stageType), 0, source->param);
}

void InfiProcedureService::ParserBattleSourceFromLua(int32_t type, int32_t, int32_t param) {
    // Other stage types have no option to restore, so the current selection stays as it is.
    if (type != kEventStageType) return;
    const Ref<InfiEventService> events = InfiEventService::Instance();
    // The record names an option by id, while the event service selects by position, hence the
    // conversion.
    events->SetCurSelectedIndex(events->GetOptIndexByID(param));
}

std::string InfiProcedureService::GetEnemyName(int32_t EnemyID) const {
    const Ref<Table::InfiEnemyDefine> row = Rows()->GetInfiEnemyByEnemyID(EnemyID);
    return row ? row->EnemyName() : std::string();
}

Ref<Table::VSTalkDefine> InfiProcedureService::GetMobOpenTalkId(int32_t EnemyID) const {
    const Ref<Table::InfiEnemyDefine> row = Rows()->GetInfiEnemyByEnemyID(EnemyID);
    // Two lookups: the enemy's row holds only the id of its talk, which then finds the talk row.
    return row ? Rows()->GetVSTalkByID(row->EnemyTalkText()) : nullptr;
}

Ref<Table::VSTalkDefine> InfiProcedureService::GetPlayerOpenTalkId(int32_t playerHeroId) const {
    const Ref<Table::InfiHeroesTalkDefine> row = Rows()->GetInfiHeroesTalkByHeroesID(playerHeroId);
    const Ref<List<int32_t>> talks = row ? row->TalkByID() : nullptr;
    if (!talks || talks->empty()) return nullptr;
    // The check above rules out an empty range. With three talks the call is Int(0, 3) and the
    // valid positions are 0 to 2, so this relies on the upper bound being exclusive.
    const int32_t id = talks->at(engine::Random::Shared().Int(0, static_cast<int32_t>(talks->size())));
    return id == 0 ? nullptr : Rows()->GetVSTalkByID(id);
}

void InfiProcedureService::_postUIEvt(ZRGE_InfiUIMSG::MSGTYPE msgType) {
    MainUIEvt->type = msgType;
    ZRRoot::Instance()->gameEventSystem->PostMessage(MainUIEvt);
}

bool InfiProcedureService::CheckAvg(Ref<InfiEventService::InfiEvtOptData> data, Delegate<void()> cb) {
    // `data` must not be null here; SendNetSelEvtWithPreOp checks it before calling. A missing row
    // counts as an option without a story, so the choice is still sent.
    const Ref<Table::InfiEventOptDefine> row = Rows()->GetInfiEventOptByID(data->eventOptID);
    if (!row || row->PreAvg() == 0) return false;
    return TryPlayBattleAvg(std::move(cb), row->PreAvg(), true);
}

void InfiProcedureService::SendSelectEvent(Ref<InfiEventService::InfiEvtOptData> data) {
    // Undoes the hiding done by TryPlayBattleAvg. It also runs when no story was played.
    QVLuaManager::InfiShowBG(true);
    if (InfiEventService::Instance()->DoEvtPreOp(data)) return;
    // A plain choice has no order, treasure id or slot, so -1 fills those three places.
    // DoTreasureActionFromEvent sends the same request with them filled in.
    ZRNetClient::Instance()->InfiSelectEvt(data->index, -1, -1, -1, false);
}

Ref<List<int32_t>> InfiProcedureService::GetListIntFromLuaTable(binding::LuaTable tab) {
    const auto list = Make<List<int32_t>>();
    // A missing table gives a new empty list rather than null, so the public lists stay usable
    // after a sync.
    if (!tab) return list;
    const engine::ScopeExit release([&] { tab.Release(); });
    const int64_t count = tab.Length();
    for (int64_t key = 1; key <= count; ++key) list->push_back(detail::ValueAt<int32_t>(tab, key, "id list entry"));
    return list;
}

// The item row of each asset decides which formatter builds the notice and, for gains, which map
// effect is queued. Effects do not depend on the notice: two equal silver gains in a row ask for
// two effects, but PushOSDMsg drops the second text. Null assets and ids without an item row are
// passed over.
void InfiProcedureService::setInfiAssetStr(Ref<List<Ref<Protocol::InfiAssets>>> dataList, bool costOrGet) {
    if (!dataList) return;
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    for (const Ref<Protocol::InfiAssets>& asset : *dataList) {
        if (!asset) continue;
        const Ref<Table::ItemDefine> item = Rows()->GetItemByID(asset->id);
        if (!item) continue;
        std::string text;
        switch (item->ItemType()) {
            case Table::ItemType::Card:
                text = formatCardStr(asset->id, costOrGet);
                if (!costOrGet) show->PushEFXTask(InfiMapShowService::E_EFXTYPE::CARD);
                break;
            case Table::ItemType::Silver:
                // Silver is the one kind whose notice shows the count; cards and treasures are
                // announced by name, once per entry.
                text = formatSilverStr(asset->count, costOrGet);
                if (!costOrGet) show->PushEFXTask(InfiMapShowService::E_EFXTYPE::SILVER);
                break;
            case Table::ItemType::InfiItem:
                text = formatTreasureStr(asset->id, costOrGet);
                if (!costOrGet) show->PushEFXTask(InfiMapShowService::E_EFXTYPE::TREASURE);
                break;
            default: break;
        }
        // Other item types and missing card or treasure rows leave the text empty. Skipping it
        // matters because readers of the queue take an empty text to mean that nothing waits.
        if (!text.empty()) PushOSDMsg(std::move(text));
    }
}

std::string InfiProcedureService::formatCardStr(int32_t cardId, bool costOrGet) const {
    const Ref<Table::CardsDefine> card = Rows()->GetCardsByID(cardId);
    return card ? NoticeText(kCardSpent, costOrGet, card->Name()) : std::string();
}

std::string InfiProcedureService::formatSilverStr(int32_t count, bool costOrGet) const {
    return NoticeText(kSilverSpent, costOrGet, count);
}

std::string InfiProcedureService::formatTreasureStr(int32_t tId, bool costOrGet) const {
    const Ref<Table::TreasureDefine> treasure = Rows()->GetTreasureByTreasureID(tId);
    if (!treasure) return {};
    // The treasure's own type picks the wording: a gained Soul uses text 1407, a lost BadSoul
    // 1408. A type not listed gives the empty text, and so no notice.
    switch (treasure->TreasureType()) {
        case Table::TreasureType::SpellEquip: return NoticeText(kSpellEquipSpent, costOrGet, treasure->Name());
        case Table::TreasureType::Soul: return NoticeText(kSoulSpent, costOrGet, treasure->Name());
        case Table::TreasureType::BadSoul: return NoticeText(kBadSoulSpent, costOrGet, treasure->Name());
    }
    return {};
}

// Brings the screen back after the finish story. It also runs when that story could not start, so
// it must not assume that the story hid anything.
void InfiProcedureService::PassedAvgOver() {
    QVClient::Battle::BattleAPI::FireEventUIBattleSwitchAVGBlackScreenObj(false);
    QVLuaManager::InfiShowBG(true);
}

}  // namespace ZR
