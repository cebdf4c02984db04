/*
 * Builds and tears down the tower map that the player walks on. SetPanelData starts a build, and
 * the load event of the map scene starts it again; both end in OnSceneCompleted, which finds the
 * camera and lets rerollLayout swap in a layout and fill its slots. InfiStageService supplies the
 * levels, while InfiMapShowService holds the layout, avatar, director and camera, so a build can
 * take over what an earlier one left there. The avatar arrives asynchronously and is checked
 * against a request counter. OnDisableUI undoes all of it and makes pending avatar requests stale.
 */
#include "tower/ui/ui_panel_infi_map.h"

#include "assets/qv_asset_mgr.h"
#include "battle/scene/builders/qv_card_builder_res_infos.h"
#include "core/app/scene_loading/scene_procedures.h"
#include "core/log/qv_log.h"
#include "engine/math/random.h"
#include "engine/object/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/rows/battle_unit_lookup.h"
#include "tables/rows/heroes.h"
#include "tables/rows/tower_map.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "tower/infi_char_service.h"
#include "tower/infi_map_show_service.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_stage_service.h"
#include "tower/ui/infi_map_item_new.h"
#include "ui/widgets/components/help_panel.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {

namespace {

constexpr const char* kMapScene = "ReVivuZo";
// This is slot 0 in the naming of itemFormat. AddExistItem counts from 1, so it neither hides this
// platform nor puts a level node on it.
constexpr const char* kStartPlatform = "Platform0";
// Id of a text with one placeholder, which CheckBigFloorChange fills with the next difficulty plus
// one.
constexpr int32_t kBigFloorChangeText = 2074;

using LevelInfo = InfiStageService::LevelInfo;

}  // namespace

UIPanelInfiMap::UIPanelInfiMap() = default;

void UIPanelInfiMap::SetPanelData() {
    DialogFinish();
}

void UIPanelInfiMap::OnShowUI() {
    // Once, however often the scripts show the panel before it is disabled: the disable removes one listener.
    if (helpBtn) {
        helpBtn->onClick -= Bind(this, &UIPanelInfiMap::OpenHelpPanel);
        helpBtn->onClick += Bind(this, &UIPanelInfiMap::OpenHelpPanel);
    }
    // UIPanelInfiTowerMain::OnDisableUI sets this flag back to false.
    InfiProcedureService::Instance()->SetIsEnterMap(true);
}

void UIPanelInfiMap::OnInfiStartUI() {}

// CurLayoutIndex and the order of LevelLayoutBlueprint are left alone here, so the first draw of
// the next showing still leaves out the layout used last.
void UIPanelInfiMap::OnDisableUI() {
    PanelInfiTowerBase::OnDisableUI();
    if (helpBtn) helpBtn->onClick -= Bind(this, &UIPanelInfiMap::OpenHelpPanel);
    for (const auto& [slot, node] : m_dicMapItem) {
        if (node) node->GetSceneObject()->Destroy();
    }
    // Without this the next showing would find entries for destroyed nodes and try to reuse them
    // in AddExistItem.
    m_dicMapItem.clear();
    // An avatar still on its way belongs to this showing, which is over: it is destroyed when it arrives.
    ++avatarRequest;
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    // The avatar and the layout are fetched from the service and destroyed before its Clear call.
    if (const Ref<SceneObject> avatar = show->CharIns()) QVClient::QVAssetMgr::DestroyUIGo(avatar->InstanceId());
    if (const Ref<SceneObject> layout = show->LayoutIns()) layout->Destroy();
    show->DestroyDirector();
    show->Clear();
    show->ResetCamera();
}

// Other events and the loads of other scenes are ignored. If SetPanelData has already built a map,
// this second build draws a new layout and moves the fitting nodes over instead of creating them
// again.
void UIPanelInfiMap::OnReceive(Ref<Framework::GameEvent> ge) {
    const Ref<QVClient::ZRGE_AsyncSceneLoaded> loaded = Cast<QVClient::ZRGE_AsyncSceneLoaded>(ge);
    if (!loaded || loaded->sceneName != kMapScene) return;
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    show->SetIsSceneLoaded(true);
    OnSceneCompleted();
    // The camera has only now been found: it goes to its rest pose, that of the walk's start camera.
    show->ResetCamera();
}

void UIPanelInfiMap::DialogFinish() {
    QVClient::QVLuaManager::FireEventToLua("CloseLoadingWindow");
    // The build comes before the ResetCamera call below, because FindInfiCam runs inside it.
    CreateEnv();
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    show->SetInfiMapActive(true);
    const Ref<InfiStageService> stages = InfiStageService::Instance();
    // On floor 3 of 10 this shows "3/10".
    if (CurLevel) CurLevel->SetText(engine::Format("{0}/{1}", stages->CurFloor(), stages->TotalFloor));
    show->ResetCamera();
}

void UIPanelInfiMap::CreateEnv() {
    OnSceneCompleted();
}

void UIPanelInfiMap::OnSceneCompleted() {
    InfiMapShowService::Instance()->FindInfiCam();
    rerollLayout();
    QVClient::QVLuaManager::InfiShowBG(false);
}

// Replaces the current layout with a randomly drawn one. The new layout is filled while the old
// one still exists, so AddExistItem can move nodes across; what stays behind is dropped from the
// map and destroyed with the old layout at the end.
void UIPanelInfiMap::rerollLayout() {
    const auto count = static_cast<int32_t>(LevelLayoutBlueprint.size());
    if (count == 0) {
        QVClient::QVLog::Error("[infi] the map panel has no level layout");
        return;
    }
    // The layout used last is the last element: a later draw leaves it out.
    const int32_t drawn = engine::Random::Shared().Int(0, CurLayoutIndex >= 0 && count > 1 ? count - 1 : count);
    // Later draws test this just for being non-negative. It is the index before the move to the
    // end, so it does not locate the current layout in the list.
    CurLayoutIndex = drawn;
    // Copied out first, because the erase below removes the list's own reference.
    const Ref<SceneObject> blueprint = LevelLayoutBlueprint[drawn];
    LevelLayoutBlueprint.erase(LevelLayoutBlueprint.begin() + drawn);
    LevelLayoutBlueprint.push_back(blueprint);

    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    Ref<SceneObject> oldLayout;
    if (show->IfMapLayoutCreated()) {
        oldLayout = show->LayoutIns();
        show->SetLayoutIns(nullptr);
    }
    const Ref<SceneObject> layout = blueprint ? engine::Instantiate(blueprint) : nullptr;
    // An empty list entry gives a null layout, which is stored as well. The filling is then
    // skipped, and the nodes still in the old layout go away with it.
    show->SetLayoutIns(layout);
    if (layout) AddExistItem(layout);
    if (!oldLayout) return;
    // Nodes left in the old layout (their slots are empty now) go with it.
    for (auto it = m_dicMapItem.begin(); it != m_dicMapItem.end();) {
        // Nodes that AddExistItem has moved now hang under the new layout and are kept. Entries
        // for the others must go before the old layout is destroyed, or the map would keep
        // references to dead nodes.
        if (!it->second || it->second->GetSceneObject()->IsWithin(oldLayout)) {
            it = m_dicMapItem.erase(it);
        } else {
            ++it;
        }
    }
    oldLayout->Destroy();
}

// Brings each slot of the layout in line with the stage data: unused slots are hidden, used ones
// get a node of the right kind. A problem with one slot is logged and skipped, so the remaining
// slots are still filled.
void UIPanelInfiMap::AddExistItem(Ref<SceneObject> layout) {
    const Ref<InfiStageService> stages = InfiStageService::Instance();
    for (int32_t slot = 1; slot < InfiStageService::LEVEL_MAX_COUNT_OF_MAP; ++slot) {
        // ValidMapSlotIndex takes this as its second argument; for a used slot it is the id looked
        // up below.
        int32_t levelId = -1;
        const bool used = stages->ValidMapSlotIndex(slot, levelId);
        // Slot 7 is looked up as "Platform7".
        const Ref<SceneObject> slotObject = layout->FindChild(engine::Format(itemFormat, slot));
        if (!slotObject) {
            if (used) QVClient::QVLog::Error("[infi] the map layout {0} has no slot {1}", layout->Name(), slot);
            continue;
        }
        slotObject->SetActive(used);
        if (!used) continue;
        const Ref<LevelInfo> level = stages->GetLevelInfoById(levelId);
        if (!level) {
            QVClient::QVLog::Error("[infi] cannt find map level info ! level id : {0}", levelId);
            continue;
        }
        // Level types count from 1 and the templates from 0: type 1 takes element 0. A type of 0
        // gives -1, which the range check rejects just like a type beyond the list.
        const int32_t itemIndex = level->LevelType - 1;
        const Ref<SceneObject> blueprint = itemIndex >= 0 && itemIndex < static_cast<int32_t>(LevelItemBlueprint.size())
                                               ? LevelItemBlueprint[itemIndex]
                                               : nullptr;
        if (!blueprint) {
            QVClient::QVLog::Error("[infi] cannt find map item go ! level type : {0}", level->LevelType);
            continue;
        }
        const bool isBoss = level->LevelType == static_cast<int32_t>(LevelInfo::E_LEVELTYPE::BOSS);
        Ref<Transform> parent = slotObject->GetTransform();
        Ref<InfiMapItemNew> node;
        const auto found = m_dicMapItem.find(slot);
        // A node can stay when its level type is unchanged, since the type selects the template. A
        // different type needs another template, so the old node is destroyed and a new one made.
        if (found != m_dicMapItem.end() && found->second && found->second->LevelType() == level->LevelType) {
            node = found->second;
            if (isBoss) {
                if (const Ref<Transform> boss = parent->FindChild("Boss")) parent = boss;
            }
        } else {
            if (found != m_dicMapItem.end()) {
                if (found->second) found->second->GetSceneObject()->Destroy();
                // Removed before the creation below, so that a failed creation leaves no entry for
                // the destroyed node.
                m_dicMapItem.erase(found);
            }
            // The last argument is an output: it comes back as the slot's transform or, for a
            // boss, its "Boss" child where there is one.
            node = CreateMapItem(blueprint, slotObject->GetTransform(), slot, isBoss, parent);
        }
        if (!node) continue;
        const Ref<Transform> trans = node->GetTransform();
        // A reused node still hangs in the old layout. This step takes it into the new one, and
        // rerollLayout relies on it to tell kept nodes from leftovers. The local pose is then
        // reset so that the node sits exactly on its parent.
        trans->SetParent(parent, false);
        trans->SetLocalPosition({0, 0, 0});
        trans->SetLocalRotation(engine::Quat::Identity());
        trans->SetLocalScale({1, 1, 1});
        // Also needed for a reused node, which may now stand for another level of the same type.
        node->SetItemData(slot, levelId);
    }
    SetStartRole(layout);
    CheckBigFloorChange();
}

// Creates a node under the slot, or under its "Boss" child for a boss level, and reports the
// chosen parent through the reference. The node is entered in m_dicMapItem only on success; an
// instance without the component is destroyed and null is returned.
Ref<InfiMapItemNew> UIPanelInfiMap::CreateMapItem(Ref<SceneObject> blueprint, Ref<Transform> trans, int32_t index,
                                                  bool isBoss, Ref<Transform>& parent) {
    parent = trans;
    if (isBoss) {
        if (const Ref<Transform> boss = trans->FindChild("Boss")) parent = boss;
    }
    const Ref<SceneObject> go = engine::Instantiate(blueprint, parent->GetSceneObject());
    const Ref<InfiMapItemNew> node = go ? go->GetComponent<InfiMapItemNew>() : nullptr;
    if (!node) {
        QVClient::QVLog::Error("[infi] the map node {0} has no InfiMapItemNew", blueprint->Name());
        if (go) go->Destroy();
        return nullptr;
    }
    m_dicMapItem[index] = node;
    return node;
}

// Requests the hero's avatar for the start platform and, once it has arrived, creates the
// director. It does nothing when the layout has no start platform or an avatar is already there,
// so a rebuild does not ask for a second one.
void UIPanelInfiMap::SetStartRole(Ref<SceneObject> layout) {
    const Ref<SceneObject> platform = layout->FindChild(kStartPlatform);
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    if (!platform || show->IfMapCharCreated()) return;
    const int32_t heroId = InfiCharService::Instance()->CurHero();
    const Ref<Table::HeroesDefine> hero = ZRTable::Instance()->card()->GetHeroesByID(heroId);
    if (!hero) {
        QVClient::QVLog::Error("[infi] cannt find config ! hero id : {0}", heroId);
        return;
    }
    const std::optional<QVClient::QVCardBuilderResInfos::ResInfo> info =
        QVClient::QVCardBuilderResInfos::Ins()->GetResInfo(Table::HeroesDefineExt::GetBuilderPath(hero));
    if (!info || info->littleHeroBlueprint.empty()) {
        QVClient::QVLog::Error("[infi] cannt find little hero ! check builder ! hero id : {0} ", heroId);
        return;
    }
    // If two builds request an avatar before either arrives, they hold numbers 1 and 2. The
    // arrival carrying 1 no longer matches and is destroyed; the one carrying 2 is placed.
    const int32_t request = ++avatarRequest;
    // The callback holds the panel and the platform weakly, because the load can outlast both: the
    // panel may be closed, and the platform goes with its layout when a new one is drawn.
    QVClient::QVAssetMgr::CreateSceneNodeAsync(
        info->littleHeroBlueprint, [self = Weak<UIPanelInfiMap>(this), request, platform = Weak<SceneObject>(platform)](
                                       const std::string&, Ref<SceneObject> avatar, int32_t) {
            if (!avatar) return;
            const Ref<UIPanelInfiMap> panel = self.Lock();
            const Ref<SceneObject> start = platform.Lock();
            const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
            // Only the latest request of the showing under way places its avatar; any other is not wanted any more.
            if (!panel || request != panel->avatarRequest || !panel->IsActiveAndEnabled() || !start ||
                show->IfMapCharCreated()) {
                QVClient::QVAssetMgr::DestroySceneNode(avatar->InstanceId());
                return;
            }
            show->SetCharIns(avatar);
            show->SetCharInfo(avatar, start->GetTransform());
            // An existing director is kept; OnDisableUI destroys it, so the next showing makes its
            // own.
            if (show->IfDirectorCreated()) return;
            show->CreateDirector(panel->CharAssetPath, panel->CharInitPos);
            // The walk's start camera, which gives the map camera its rest pose, exists only from here.
            show->ResetCamera();
        });
}

// Announces that the next level lies in a different difficulty. It compares the path rows of the
// current level and of the first entry in NextStageId; with further branches, the others are not
// looked at. Missing data at any step means no announcement.
void UIPanelInfiMap::CheckBigFloorChange() {
    const Ref<InfiStageService> stages = InfiStageService::Instance();
    const Ref<LevelInfo> current = stages->GetCurLevelInfo();
    if (!current) return;
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    const Ref<Table::InfiPathWeightDefine> row = card->GetInfiPathWeightByID(current->PathPointID);
    if (!row || !current->NextStageId || current->NextStageId->empty()) return;
    const Ref<LevelInfo> next = stages->GetLevelInfoById(current->NextStageId->front());
    if (!next) return;
    const Ref<Table::InfiPathWeightDefine> nextRow = card->GetInfiPathWeightByID(next->PathPointID);
    if (!nextRow) return;
    const auto difficulty = static_cast<int32_t>(row->Difficulty());
    const auto nextDifficulty = static_cast<int32_t>(nextRow->Difficulty());
    // Going from difficulty 0 to 1 passes and shows the number 2, as the text counts from 1. Equal
    // values or a negative next value show nothing.
    if (difficulty == nextDifficulty || nextDifficulty < 0) return;
    QVClient::QVLuaManager::PlayOSD(engine::Format(TableString::Get(kBigFloorChangeText), nextDifficulty + 1));
}

void UIPanelInfiMap::OpenHelpPanel() {
    const Ref<Framework::UIController> window = Framework::UIControllerManager::Instance()->ShowUI("HelpPanel");
    // The help content is handed over after the window is shown, and only if that window is a
    // HelpPanel.
    if (const Ref<HelpPanel> help = Cast<HelpPanel>(window)) help->SetHelpPanelObj(helpPanelObj);
}

}  // namespace ZR
