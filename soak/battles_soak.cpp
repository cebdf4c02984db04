// Battles against the stand-in server with the link failing under them (soak/support/mishap_battle.h), a few
// after one another in one client.

#include "soak/support/mishap_battle.h"

namespace soak {
namespace {

constexpr int32_t kBattlesPerCase = 3;

class BattlesSoak : public MishapBattle {
public:
    void Play() {
        // Every choice below comes from this one generator, so adding a draw or changing their
        // order changes which battles a case seed stands for.
        Draws draws(CaseSeed());
        ASSERT_NO_FATAL_FAILURE(EnterAsWren());
        Servers().Order("resend");
        for (int32_t battle = 0; battle < kBattlesPerCase; ++battle) {
            const int32_t seed = draws.Below(kSeeds) + 1;
            // Sides are numbered from 1: a draw of 0 or 1 becomes 1 or 2.
            const int32_t side = draws.Below(2) + 1;
            const Planned planned = Plan(draws);
            soak::Describe(engine::Format("battle {0}: {1}", battle + 1, Describe(planned, seed, side)));
            ASSERT_NO_FATAL_FAILURE(PlayOne(seed, side, planned));
            // The assertion above returns only on fatal failures; this also stops the case after a
            // non-fatal one, before the battle is counted.
            if (HasFailure()) return;
            Count("battles");
            // Asked only after a whole battle, so time running out never cuts one short.
            if (TimeIsUp()) return;
        }
    }
};

}  // namespace
}  // namespace soak
int main(int argc, char** argv) {
    return soak::RunCampaign<soak::BattlesSoak>(argc, argv,
                                                {"battles",
                                                 "1,000 battles",
                                                 1000,
                                                 {"battles", "mishaps", "mishaps that never came", "reconnects",
                                                  "deployments", "deployments after a reconnect"}});
}
