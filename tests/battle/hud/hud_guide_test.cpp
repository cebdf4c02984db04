// The pool of the recommended pushes, which only a stage with a guide has: the preload asks the scripts about the
// battle's enemy.

#include <string>
#include <vector>

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/widgets/battle_hud_arrow.h"
#include "battle/hud/widgets/battle_hud_push_arrow.h"
#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "battle/model/battle_data_manager.h"
#include "core/runtime/timing_mgr.h"
#include "support/game/script_fixture.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {
namespace {

/// Scripts whose only guided stage is the one against enemy 77; they note each enemy they are asked about.
constexpr auto kGuides = R"lua(
    asked = {}
    PVEDataMgr = {}
    function PVEDataMgr.CheckPVEHasGuide(enemyID)
        table.insert(asked, enemyID)
        return enemyID == 77
    end
)lua";

class HudGuideTest : public testing_support::ScriptFixture {
protected:
    HudGuideTest() {
        BootScript({}, kGuides);
        ui = testing_support::StartUiRoot();
        TimingMgr::Ins()->InitOnBattleStart();
        manager->InitOnBattleStart();
    }
    ~HudGuideTest() override {
        manager->UnInitOnBattleEnd();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        BattleDataManager::Ins()->SetBattleData(nullptr);
    }

    /// The pools that the preload takes for a battle against that enemy, in preload order; the battle then ends.
    std::vector<Ref<BattleSceneNodePoolBase>> PoolsAgainst(int32_t enemy) {
        BattleDataManager::Ins()->BattleData()->SaveBattleEnemyIDByNet(enemy);
        const RoutineHandle running = TimingMgr::RunBattleFiber(manager->CoPreLoadRes());
        for (int i = 0; i < 60 && running.IsRunning(); ++i) {
            Step();
            TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
        }
        EXPECT_FALSE(running.IsRunning());
        std::vector<Ref<BattleSceneNodePoolBase>> pools = manager->hudPoolList;
        manager->UnInitOnBattleEnd();
        manager->InitOnBattleStart();
        // This test installs no widget templates: every pool says so, and that is all it says.
        for (const std::string& error : TakeErrors()) {
            EXPECT_TRUE(error.starts_with("Create Battle HUD ObjFailed") ||
                        error.find("There is no such setting") != std::string::npos ||
                        error.starts_with("assetInfo not exists") ||
                        error.find("is not built yet") != std::string::npos)
                << error;
        }
        return pools;
    }

    Ref<BattleHUDManager> manager = BattleHUDManager::Ins();
    Ref<QVUIManager> ui;
};

TEST_F(HudGuideTest, OnlyAStageWithAGuideGetsThePoolOfTheRecommendedPushesAfterTheArrows) {
    const std::vector<Ref<BattleSceneNodePoolBase>> guided = PoolsAgainst(77);
    ASSERT_EQ(guided.size(), 18u);
    EXPECT_TRUE(Cast<BattleHUDTipPool>(guided.front()));
    EXPECT_TRUE(Cast<BattleHUDArrowPool>(guided[16]));
    EXPECT_TRUE(Cast<BattleHUDRecommendPushArrowPool>(guided.back()));

    const std::vector<Ref<BattleSceneNodePoolBase>> plain = PoolsAgainst(78);
    ASSERT_EQ(plain.size(), 17u);
    EXPECT_TRUE(Cast<BattleHUDArrowPool>(plain.back()));
    EXPECT_EQ(Lua<std::string>("return table.concat(asked, ',')"), "77,78");
}

}  // namespace
}  // namespace QVClient::Battle
