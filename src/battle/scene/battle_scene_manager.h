// The battle's 3D scene: its roots, the normal and boss tile sets, the boss scene, and the stack of HUD targeting
// arrows.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/scene_caches.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "engine/routine/routine.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

class BattleHUDArrow;
struct EventBossVisible;

class BattleSceneManager : public QVSingleton<BattleSceneManager>, public IBattleInitFunc {
public:
    void Init() override;
    void UnInit() override;
    /// Finds "ScenceRoot" and "scence_rock", takes "globe.battle.SceneManager", hears event 74, hides the boss scene
    /// and applies the scene settings.
    void InitOnBattleStart() override;
    /// Drops the roots, both tile sets and the arrows.
    void UnInitOnBattleEnd() override;

    /// The boss tile set in place of the normal one, or back.
    void ShowBoss(bool show);
    /// Takes an arrow from the HUD manager from caster to target; the arrow below turns transparent.
    Ref<BattleHUDArrow> CreateArrowPointer(Ref<Transform> caster, Ref<Transform> target);
    /// Pops the top arrow, restores the one below, and gives the popped one back a frame later.
    void PopArrowTransparency();
    /// Gives every arrow back and empties the stack.
    void ClearArrowPointers();
    /// Kept as the boss set when its `bossFanban` is set, else as the normal set.
    void CacheFanban(Ref<FanbanCache> cache);
    void ClearFanbanCache();
    /// The cached tile of a board pointer, or none when that set is missing.
    Ref<Transform> GetFanbanSceneNode(BattlePosPointer pointer, bool ifBoss);
    void onBossVisible(EventBossVisible& evt);

    /// The root of the normal battle scene, "ScenceRoot".
    Ref<SceneObject> normalScenesRoot;
    /// The root of the boss scene, "scence_rock"; a scene may have none.
    Ref<SceneObject> bossScenesRoot;

private:
    /// The boss scene and tile set in place of the normal ones, or back.
    void setBossSceneVisible(bool visible);
    void setSceneFxVisible(bool visible);
    void setScenePropVisible(bool visible);
    /// A direct child of the root now shown: the normal one while it is active, else the boss one.
    void setCurSceneRootChildVisible(const std::string& childName, bool visible);
    Routine popArrow();

    Ref<Scope::QVScope> mainCtlScope;
    Ref<FanbanCache> fanbanCache;
    Ref<FanbanCache> bossFanbanCache;
    /// The newest on top.
    std::vector<Ref<BattleHUDArrow>> mStackArrow;
};

}  // namespace QVClient::Battle
