// The battle's 3D scene: its roots, the normal and boss tile sets, the boss scene, and the stack of HUD targeting
// arrows.

#pragma once

#include <cstdint>
#include <vector>

#include "battle/model/battle_pos_pointer.h"
#include "battle/scene/scene_caches.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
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

private:
    Ref<Scope::QVScope> mScope;
    Ref<SceneObject> sceneRoot;
    Ref<SceneObject> sceneRock;
    Ref<FanbanCache> normalFanban;
    Ref<FanbanCache> bossFanban;
    std::vector<Ref<BattleHUDArrow>> arrowStack;
};

}  // namespace QVClient::Battle
