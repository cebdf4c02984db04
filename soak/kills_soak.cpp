// The client, the program itself in a child process, killed at a random moment of a battle against the stand-in
// server, as a crash or a pulled plug would end it, and started again: it must log in, rejoin the battle and show
// the server's board, hands, mana and life, with the whole of the battle's screen drawn.

#include <optional>

#include "soak/support/battle_rejoins.h"

namespace soak {
namespace {

constexpr int32_t kSeeds = 1000;
constexpr int32_t kMostRound = 4;
constexpr int32_t kMostFightQuarters = 12;

class KillsSoak : public BattleRejoins {
public:
    void Play() {
        Draws draws(CaseSeed());
        const int32_t seed = draws.Below(kSeeds) + 1;
        side = draws.Below(2) + 1;
        const int32_t round = draws.Below(kMostRound) + 1;
        const auto moment = static_cast<Moment>(draws.Below(kMoments));
        const int32_t quarters = draws.Below(kMostFightQuarters);
        Describe(engine::Format("seed {0} on side {1}, killed {2} of round {3} ({4} quarter seconds in)", seed, side,
                                kMomentNames.at(static_cast<size_t>(moment)), moment == Moment::InTheSwap ? 0 : round,
                                quarters));
        Servers().SetBattleSeed(seed);
        Servers().Order("battle_side", engine::Format(R"({{"side": {0}}})", side));
        InstallTheCase();

        ASSERT_NO_FATAL_FAILURE(StartPlayer(player, "client"));
        ASSERT_NO_FATAL_FAILURE(PlayUntil(*player, round, moment, quarters));
        player->Process().Kill();
        Count("kills");
        Servers().Order("connections", R"({"count": 0})");

        ASSERT_NO_FATAL_FAILURE(StartPlayer(player, "client"));
        const std::string where = ExpectRejoined(*player);
        Count("rejoined " + where);
        EXPECT_EQ(player->Process().Stop(), 0) << player->Errors();
        Count("restarts");
    }

private:
    std::optional<DrivenPlayer> player;
};

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
    return soak::RunCampaign<soak::KillsSoak>(argc, argv,
                                              {"kills",
                                               "100 kills",
                                               100,
                                               {"restarts", "kills", "rejoined at the swap", "rejoined in the battle",
                                                "rejoined at the result", "rejoined at home after the end"}});
}
