// The attack and life of the giant that a side has on the board, one bar for each side, with the same rising and
// falling marks and colours as a unit's numbers; and its pool, which shows, hides and refreshes it on the boss events.
//
//   BattleAPI::FireEventBossVisible(2, true);   // the enemy's giant gets its bar

#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/prelude.h"
#include "engine/math/color.h"

namespace engine {
class Animator;
class WorldText;
}  // namespace engine

namespace QVClient::Battle {

struct BattleShowStartEvent;
struct EmbattleStartEvent;
struct EventBossUpdateInfo;
struct EventBossVisible;

class BattleHUDBossInfo : public BattleHUDUIBase {
public:
    /// Pins the bar in place for the giant on that node.
    void InitBossInfo(BattlePosPointer pointer);
    /// Shows the giant's attack and life, marking how each changed since the last show.
    void Sel();
    /// `root` at `myPos` on the own side, `enemyPos` on the other; the same in both phases.
    void SetEmbattlePos();
    void SetBattleShowPos();

    AUTHORED Ref<engine::WorldText> apText;
    AUTHORED Ref<engine::WorldText> dpText;
    /// Take the triggers "Normal", "Up" and "Down".
    AUTHORED Ref<engine::Animator> apAnim;
    AUTHORED Ref<engine::Animator> dpAnim;
    AUTHORED Ref<Transform> root;
    AUTHORED Color apNormalColor;
    AUTHORED Color apUpColor;
    AUTHORED Color dpNormalColor;
    AUTHORED Color dpUpColor;
    AUTHORED Color dpDownColor;
    AUTHORED Vec3 myPos;
    AUTHORED Vec3 enemyPos;
    int32_t side = 0;
    /// The values last shown; the largest int before the first show.
    int32_t cacheAP = std::numeric_limits<int32_t>::max();
    int32_t cacheDP = std::numeric_limits<int32_t>::max();
};

class BattleHUDBossInfoPool : public BattleHUDPoolBase<BattleHUDBossInfo> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    std::string GetPreLoadPath() override;
    std::string poolTag() override;
    bool createSubCanvas() override;
    int32_t preLoadCnt() override;

    NO_SCRIPT Lease<Scope::QVScope> thisScope;
    /// By client side.
    std::map<int32_t, Ref<BattleHUDBossInfo>> dic;

protected:
    void OnReturnToPool() override;

private:
    void OnUpdateInfo(EventBossUpdateInfo& evt);
    void OnEmbattle(EmbattleStartEvent& evt);
    void OnBattleShow(BattleShowStartEvent& evt);
    void OnSetInfoVisible(EventBossVisible& evt);
};

}  // namespace QVClient::Battle
