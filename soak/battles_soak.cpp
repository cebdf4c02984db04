// Battles against the stand-in server, played to their end; at every deployment the client's model of both sides
// equals the server's truth.

#include "soak/support/campaign.h"
#include "support/game/battle_driver.h"

namespace soak {
namespace {

using testing_support::SideView;

constexpr int32_t kSeeds = 1000;
constexpr int32_t kAutoFromRound = 4;

class BattlesSoak : public testing_support::BattleDriver {
public:
    BattlesSoak() : BattleDriver(Drawing::Off) {}

    void Play() {
        Draws draws(CaseSeed());
        const int32_t seed = draws.Below(kSeeds) + 1;
        Describe(engine::Format("the battle of seed {0}", seed));
        ASSERT_NO_FATAL_FAILURE(EnterAsWren());
        Servers().SetBattleSeed(seed);
        ASSERT_NO_FATAL_FAILURE(PlayToTheEnd([this](int32_t round) { return Deploy(round); }));
        ASSERT_TRUE(Servers().BattleState("wren")["result"].Has("1"));
        ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
        Count("battles");
    }

private:
    bool Deploy(int32_t round) {
        StepSeconds(0.5f);
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            EXPECT_EQ(Model(side), Truth(side)) << "side " << side << " in round " << round;
        }
        Count("deployments");
        if (round >= kAutoFromRound) {
            if (round == kAutoFromRound) ClickWidget("UIPanelBattle", "Auto");
            return true;
        }
        FillTheBoard();
        return false;
    }
};

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
    return soak::RunCampaign<soak::BattlesSoak>(argc, argv,
                                                {"battles", "1,000 battles", 1000, {"battles", "deployments"}});
}
