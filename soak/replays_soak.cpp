// Replays of battles played against the stand-in server, some of them through a failing link
// (soak/support/mishap_battle.h): each record is played back at both speeds, unskipped, and skipped at a random
// moment. None may crash; the unskipped replay of a battle that took no reconnect ends on the battle's own result and
// board, with no error logged, and every other replay ends, by a skip where its record lacks a round.

#include "battle/flow/battle_record_manager.h"
#include "soak/support/mishap_battle.h"

namespace soak {
namespace {

/// A replay plays from its record's first battle start.
constexpr int32_t kFirstBattleStart = 1;
constexpr int kReplayFrames = 60'000;
constexpr int32_t kMostSkipSeconds = 20;
/// A replay short of its result whose record has fed it nothing for this many frames waits for what it lacks.
constexpr int kFedNothingFrames = 6000;

class ReplaysSoak : public MishapBattle {
public:
    void Play() {
        Draws draws(CaseSeed());
        const int32_t seed = draws.Below(kSeeds) + 1;
        const int32_t side = draws.Below(2) + 1;
        // Half of the battles are played on a sound link.
        const Planned planned = draws.OneIn(2) ? Planned{} : Plan(draws);
        const int32_t skipAt = draws.Below(kMostSkipSeconds);
        const bool skipFast = draws.OneIn(2);
        soak::Describe(Describe(planned, seed, side));
        ASSERT_NO_FATAL_FAILURE(EnterAsWren());
        Servers().Order("resend");
        ASSERT_NO_FATAL_FAILURE(PlayOne(seed, side, planned));
        if (HasFailure()) return;
        Count("battles");
        const Ref<Protocol::BattleRecord> record = LastRecord();
        ASSERT_TRUE(record) << "the battle left no record";
        const bool reconnected = reconnectsInLast > 0;

        for (const bool fast : {false, true}) {
            soak::Describe(engine::Format("{0}; replayed {1}", Describe(planned, seed, side), fast ? "fast" : "slow"));
            ASSERT_NO_FATAL_FAILURE(Replay(record, fast, std::nullopt, reconnected));
            if (TimeIsUp()) return;
        }
        soak::Describe(engine::Format("{0}; replayed {1}, skipped after {2} s", Describe(planned, seed, side),
                                      skipFast ? "fast" : "slow", skipAt));
        ASSERT_NO_FATAL_FAILURE(Replay(record, skipFast, skipAt, reconnected));
    }

private:
    /// Plays the record back from the home screen to its result and home again.
    void Replay(const Ref<Protocol::BattleRecord>& record, bool fast, std::optional<int32_t> skipAfter,
                bool reconnected) {
        (void)TakeErrors();
        ASSERT_TRUE(BattleDataManager::Ins()->RequestEnterPlayRecordState(record, kFirstBattleStart));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattle") && Widget("UIPanelBattle", "Speed"); }, kStallFrames))
            << "the replay did not begin; " << Standing();
        if (fast != Lua<bool>("return UI.open.UIPanelBattle.fast == true")) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Speed"));
        }
        if (skipAfter) {
            StepSeconds(static_cast<double>(*skipAfter));
            if (!Open("UIPanelBattleResult")) QVClient::Battle::BattleRecordManager::SkipCurrent();
        }
        ASSERT_NO_FATAL_FAILURE(StepToTheResult(reconnected && !skipAfter));
        StepSeconds(1);
        Count("replays");
        Count(skipAfter ? "skipped replays" : fast ? "fast replays" : "slow replays");
        if (!skipAfter && !reconnected) {
            EXPECT_EQ(Text("UIPanelBattleResult", "Title"), playedTitle) << "the replay's result";
            EXPECT_EQ(Ending(), playedEnding) << "the replay's end";
            EXPECT_EQ(TakeErrors(), std::vector<std::string>{}) << "errors in the replay";
            Count("replays checked to the end");
        } else {
            (void)TakeErrors();
        }
        ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    }

    /// Steps until the replay shows its result. A reconnect may lose a round's fight, which the record then lacks and
    /// the replay of that round waits for: such a replay, once its record has fed it nothing for a while, is skipped
    /// as its viewer would skip it, and the skip must end it. Only the replay of a battle without a reconnect is held
    /// to its result.
    void StepToTheResult(bool reconnected) {
        const auto ended = [] { return Open("UIPanelBattleResult"); };
        int32_t fed = -1;
        int still = 0;
        const auto waiting = [&] {
            const auto playing = QVClient::Battle::BattleRecordManager::Ins()->currentPlaying;
            const int32_t now = playing ? playing->parseIndex : -1;
            still = now == fed ? still + 1 : 0;
            fed = now;
            return reconnected && still >= kFedNothingFrames;
        };
        ASSERT_TRUE(StepUntil([&] { return ended() || waiting(); }, kReplayFrames))
            << "the replay did not end; " << Standing();
        if (ended()) return;
        Count("replays skipped where their record lacks a round");
        QVClient::Battle::BattleRecordManager::SkipCurrent();
        ASSERT_TRUE(StepUntil(ended, kStallFrames)) << "the skip did not end the replay; " << Standing();
    }
};

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
    return soak::RunCampaign<soak::ReplaysSoak>(
        argc, argv,
        {"replays",
         "3 replays of each of 1,000 battles",
         3000,
         {"replays", "battles", "slow replays", "fast replays", "skipped replays", "replays checked to the end",
          "replays skipped where their record lacks a round"}});
}
