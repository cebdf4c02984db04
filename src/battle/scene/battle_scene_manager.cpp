/*
 * Switches the battlefield between its normal and boss scenes and keeps the stack of targeting
 * arrows. At battle start it looks up both scene roots, subscribes to the boss event, shows the
 * normal scene and only then applies the effect and prop settings, which go to whichever root is
 * active. A later boss event can swap the roots and tile sets together. A new arrow dims the one
 * beneath it, and popping or clearing hands arrows back to the HUD manager.
 */
#include "battle/scene/battle_scene_manager.h"

#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/widgets/battle_hud_arrow.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/hud_tip_events.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/zr_setting.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {
namespace {

constexpr const char* kNormalRootName = "ScenceRoot";
constexpr const char* kBossRootName = "scence_rock";
constexpr const char* kSceneFxName = "SceneFx";
constexpr const char* kScenePropName = "SceneAdd";

void SetActive(const Ref<SceneObject>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

// The service needs no start-up or shut-down of its own; its battle hooks do the work.
void BattleSceneManager::Init() {}

void BattleSceneManager::UnInit() {}

void BattleSceneManager::InitOnBattleStart() {
    normalScenesRoot = SceneObject::Find(kNormalRootName);
    bossScenesRoot = SceneObject::Find(kBossRootName);
    mainCtlScope = Scope::QVScope::Create("globe.battle.SceneManager");
    if (mainCtlScope) mainCtlScope->Listen<EventBossVisible>(Bind(this, &BattleSceneManager::onBossVisible));
    // Has to come before the two settings calls below: it activates the normal root, and
    // setCurSceneRootChildVisible picks its root by that state.
    setBossSceneVisible(false);
    const Ref<ZR::ZRRoot> root = ZR::ZRRoot::Instance();
    const Ref<ZR::ZRSetting> setting = root ? root->setting : nullptr;
    // Without settings, the effect and prop nodes keep the state they already have in the scene.
    if (!setting) return;
    setSceneFxVisible(setting->enableBattleSceneFx);
    setScenePropVisible(setting->enableBattleSceneProp);
}

void BattleSceneManager::UnInitOnBattleEnd() {
    normalScenesRoot = nullptr;
    bossScenesRoot = nullptr;
    fanbanCache = nullptr;
    bossFanbanCache = nullptr;
    ClearArrowPointers();
}

void BattleSceneManager::setBossSceneVisible(bool visible) {
    SetActive(normalScenesRoot, !visible);
    SetActive(bossScenesRoot, visible);
    ShowBoss(visible);
}

// A tile set that is not cached is skipped, so the call made at battle start works with no tiles
// loaded.
void BattleSceneManager::ShowBoss(bool show) {
    if (fanbanCache) fanbanCache->GetSceneObject()->SetActive(!show);
    if (bossFanbanCache) bossFanbanCache->GetSceneObject()->SetActive(show);
}

void BattleSceneManager::setSceneFxVisible(bool visible) {
    setCurSceneRootChildVisible(kSceneFxName, visible);
}

void BattleSceneManager::setScenePropVisible(bool visible) {
    setCurSceneRootChildVisible(kScenePropName, visible);
}

// Changes nothing when there is no root or no child of that name; of several children sharing the
// name, the first alone is switched.
void BattleSceneManager::setCurSceneRootChildVisible(const std::string& childName, bool visible) {
    Ref<SceneObject> root;
    if (normalScenesRoot && normalScenesRoot->IsActive()) {
        root = normalScenesRoot;
    } else if (bossScenesRoot) {
        root = bossScenesRoot;
    }
    if (!root) return;
    // Direct children only: a deeper node of the same name belongs to some prop of the scene.
    const std::vector<Ref<SceneObject>> children = root->Children();
    for (const Ref<SceneObject>& child : children) {
        if (child && child->Name() == childName) {
            child->SetActive(visible);
            return;
        }
    }
}

Ref<BattleHUDArrow> BattleSceneManager::CreateArrowPointer(Ref<Transform> caster, Ref<Transform> target) {
    const Ref<BattleHUDArrow> arrow = BattleHUDManager::Ins()->GetHUDArrow();
    if (!arrow) {
        QVLog::Error("CreateArrowPointer: no arrow to hand out");
        return nullptr;
    }
    arrow->InitHUDArrow(caster, target);
    // Runs before the push, while back() is still the previous arrow; afterwards it would dim the
    // new one.
    if (!mStackArrow.empty() && mStackArrow.back()) mStackArrow.back()->SetTransparency();
    mStackArrow.push_back(arrow);
    return arrow;
}

void BattleSceneManager::PopArrowTransparency() {
    TimingMgr::RunProcedureFiber(popArrow());
}

Routine BattleSceneManager::popArrow() {
    if (mStackArrow.empty()) co_return;
    Ref<BattleHUDArrow> popped = mStackArrow.back();
    // Leaves the stack before the yield, so a ClearArrowPointers during the wait cannot return the
    // same arrow a second time.
    mStackArrow.pop_back();
    if (!mStackArrow.empty() && mStackArrow.back()) mStackArrow.back()->ResetTransparency();
    if (!popped) co_return;
    popped->GetSceneObject()->SetActive(false);
    co_yield TimingMgr::WaitEndOfFrame();
    if (popped) BattleHUDManager::Ins()->ReturnHUDArrow(popped);
}

void BattleSceneManager::ClearArrowPointers() {
    // The arrows move to a local list first, so the loop stays valid even if returning one leads
    // back to the stack. The clear() makes the moved-from vector reliably empty.
    const std::vector<Ref<BattleHUDArrow>> arrows = std::move(mStackArrow);
    mStackArrow.clear();
    for (const Ref<BattleHUDArrow>& arrow : arrows) {
        if (arrow) BattleHUDManager::Ins()->ReturnHUDArrow(arrow);
    }
}

void BattleSceneManager::CacheFanban(Ref<FanbanCache> cache) {
    if (!cache) return;
    // The flag is read before the move empties cache. A new set replaces the earlier one of its
    // kind and leaves the other kind alone.
    if (cache->bossFanban) {
        bossFanbanCache = std::move(cache);
    } else {
        fanbanCache = std::move(cache);
    }
}

void BattleSceneManager::ClearFanbanCache() {
    fanbanCache = nullptr;
    bossFanbanCache = nullptr;
}

Ref<Transform> BattleSceneManager::GetFanbanSceneNode(BattlePosPointer pointer, bool ifBoss) {
    const Ref<FanbanCache>& cache = ifBoss ? bossFanbanCache : fanbanCache;
    if (!cache) return nullptr;
    return cache->GetFanbanCache(pointer.SideDataIndex(), pointer.Index());
}

void BattleSceneManager::onBossVisible(EventBossVisible& evt) {
    // Sides count from 1, so side 0 must be stopped here: it would become tile entry -1 below.
    if (evt.battleSide < 1 || evt.battleSide > static_cast<int32_t>(GlobalDataDefine::campInit.size())) {
        QVLog::Error("A boss of the impossible side {0} is neither shown nor hidden", evt.battleSide);
        return;
    }
    // While the side has a hero the scenes are not swapped, but its boss tiles are still updated.
    if (!BattleDataManager::Ins()->CheckHasHero(evt.battleSide)) setBossSceneVisible(evt.Visible);
    // The tile sets list their sides from 0, as every lookup by board pointer does: camp 1 is entry 0.
    if (bossFanbanCache) bossFanbanCache->SetFanbanOfCampVisible(evt.battleSide - 1, !evt.Visible);
}

}  // namespace QVClient::Battle
