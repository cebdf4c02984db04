// A whole battle of the sample against its stand-in server, with drawing off: the client plays a seeded battle from
// the home screen that begins with a unit on every slot of both sides, dragging every unit that it can pay for to the
// board, and the frames of its fights on the fullest board that the battle reaches are timed; the battle's record is
// then replayed as fast as the client runs, and replayed again and again, counting the objects left alive.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/model/battle_data_manager.h"
#include "bench/support/figures.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/object/format.h"
#include "engine/object/live_objects.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"
#include "protocol/records/replay.h"
#include "support/game/battle_driver.h"
#include "support/game/player_fixture.h"

namespace testing_support {
namespace {

/// The unit slots of both sides.
constexpr int32_t kFullBoard = 12;
/// A frame of 60 Hz, and the share of it that the client's own work may take.
constexpr double kFrame60Hz = 1.0 / 60;
constexpr double kFrameShare = 1.0 / 8;
constexpr int32_t kMostDrawCalls = 100;
/// The replay runs in frames of this length when it runs as fast as it can.
constexpr double kFastFrame = 0.25;
/// How many times as fast as it plays a replay must run.
constexpr double kFasterThanPlayed = 50;
const int32_t kRepeats = bench::Sized(50, 3), kSettled = bench::Sized(10, 1);
/// How many seconds of game time the battle may run in one second of the wall clock. A short run goes faster: a
/// server's answer then still has a quarter of the client's waits of 10 s of game time.
const double kGameTimePerSecond = bench::Sized(1.0, 4.0);

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size()))));
}

/// The objects alive, less those that wait free in the pools.
int64_t LiveObjects(std::map<std::string, int>* byType = nullptr) {
    std::map<std::string, int> live = engine::LiveObjects::All();
    for (const engine::Ref<QVClient::IObjPool>& pool : *QVClient::MemObjPoolIns::insList()) {
        const auto counted = engine::Cast<QVClient::ObjPool>(pool);
        if (!counted) continue;
        for (const auto& free : counted->Pool()) {
            if (free) --live[std::string(free->GetType().FullName())];
        }
    }
    int64_t total = 0;
    for (const auto& [type, count] : live) total += count;
    if (byType) *byType = std::move(live);
    return total;
}

class BattleBench : public BattleDriver {
protected:
    static constexpr int32_t kSeed = 7;

    BattleBench() : BattleDriver(Drawing::Off) {
        engine::LiveObjects::StartCounting();
        // The servers answer in real time, and the client's heartbeat gives up on game time: while they take part the
        // frames wait for the wall clock, in sleep that no thread time counts.
        engine::Frame::Add(engine::FramePhase::Input, [this] { KeepPace(); });
    }

    void KeepPace() {
        const auto now = std::chrono::steady_clock::now();
        if (!paced) {
            paceStart = now;
            paceGameStart = engine::Clock::PreciseUnscaledTime();
            return;
        }
        const auto due = paceStart + std::chrono::duration<double>(
                                         (engine::Clock::PreciseUnscaledTime() - paceGameStart) / kGameTimePerSecond);
        if (due > now) std::this_thread::sleep_until(due);
    }

    /// Steps one frame, and notes its thread time and draw calls if it shows a fight, with the units that stood on
    /// the board as that fight began.
    void TimedStep() {
        const bool fighting = BattleDataManager::Ins()->IfActingState();
        if (fighting && !wasFighting) fights.push_back({UnitsOnTheBoard(), {}, 0});
        wasFighting = fighting;
        const double start = ThreadSeconds();
        Step();
        const double spent = ThreadSeconds() - start;
        if (!fighting || fights.empty()) return;
        fights.back().frameSeconds.push_back(spent);
        fights.back().mostDrawCalls = std::max(fights.back().mostDrawCalls, engine::Graphics::Statistics().drawCalls);
    }

    /// What a replay took: the battle time that it played, and the thread time spent on it.
    struct Replay {
        double played = 0, spent = 0;
    };

    /// Replays the record from the home screen, in frames of that length, to its result and home again, as a
    /// player's replay goes. A replay that does not begin, end or lead home is a failure of the test, and answers
    /// none: no figure may come of it.
    std::optional<Replay> TimedReplay(const Ref<Protocol::BattleRecord>& record, double frame) {
        if (!Open("UIPanelUIMain") || Open("UIPanelBattleResult")) {
            ADD_FAILURE() << "a replay must begin at the home screen; " << Standing();
            return std::nullopt;
        }
        paced = false;
        SetFrameTime(frame);
        const double start = ThreadSeconds();
        const double battleStart = engine::Clock::Time();
        const bool begun = BattleDataManager::Ins()->RequestEnterPlayRecordState(record, 1);
        const bool ended = begun && StepUntil([] { return Open("UIPanelBattleResult"); }, 100'000);
        const Replay replay{engine::Clock::Time() - battleStart, ThreadSeconds() - start};
        SetFrameTime(kFrameTime);
        paced = true;
        if (!begun || !ended) {
            ADD_FAILURE() << (begun ? "the replay did not reach its result; " : "the replay did not begin; ")
                          << Standing();
            return std::nullopt;
        }
        StepSeconds(1);
        // Nothing may stand between the result and the player's way home.
        if (Open("UIPanelMessageBox")) {
            ADD_FAILURE() << "a box covers the replay's result: " << BoxText();
            return std::nullopt;
        }
        bool home = false;
        [&] {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
            ASSERT_NO_FATAL_FAILURE(StepUntilHome());
            home = true;
        }();
        if (!home) return std::nullopt;
        if (replay.played <= 0) {
            ADD_FAILURE() << "the replay played no battle time";
            return std::nullopt;
        }
        return replay;
    }

    struct Fight {
        int32_t units = 0;
        std::vector<double> frameSeconds;
        int32_t mostDrawCalls = 0;
    };
    std::vector<Fight> fights;
    bool wasFighting = false;
    bool paced = true;
    std::chrono::steady_clock::time_point paceStart = std::chrono::steady_clock::now();
    double paceGameStart = 0;
};

TEST_F(BattleBench, Battle) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().SetBattleSeed(kSeed);
    // The fights on a full board are the ones timed.
    Servers().PickBattleScenario("full");
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(
        [this](int32_t round) {
            // The deployment's panel takes a moment to come in before its buttons answer.
            StepSeconds(1);
            // A short run times the first fight alone, which is on the full board, and gives up after it.
            if (bench::Short() && round > 1) {
                ClickWidget("UIPanelBattle", "Surrender");
                EXPECT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); })) << Standing();
                AnswerBox();
                return true;
            }
            FillTheBoard();
            return false;
        },
        [this] { TimedStep(); }));
    const Ref<Protocol::BattleRecord> record = LastRecord();
    ASSERT_TRUE(record);
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());

    // The fights that began on the fullest board of the battle.
    int32_t fullest = 0;
    for (const Fight& fight : fights) fullest = std::max(fullest, fight.units);
    std::vector<double> frameSeconds;
    int32_t mostDrawCalls = 0;
    for (const Fight& fight : fights) {
        if (fight.units != fullest) continue;
        frameSeconds.insert(frameSeconds.end(), fight.frameSeconds.begin(), fight.frameSeconds.end());
        mostDrawCalls = std::max(mostDrawCalls, fight.mostDrawCalls);
    }
    std::printf("battle: %zu fights; %zu frames of those that began with %d of the %d unit slots taken\n",
                fights.size(), frameSeconds.size(), fullest, kFullBoard);
    ASSERT_FALSE(frameSeconds.empty()) << "no fight was timed";
    bench::Report("battle: the client's thread time of a fight's frame on the fullest board, 99th percentile (ms)",
                  Percentile(frameSeconds, 0.99) * 1000, kFrame60Hz * kFrameShare * 1000);
    bench::Report("battle: draw calls of a fight's frame on the fullest board, at most", mostDrawCalls, kMostDrawCalls);

    // The time a replay plays, waits and all, at speed 1 in frames of a 60 Hz screen; then as fast as it runs.
    const std::optional<Replay> watched = TimedReplay(record, kFrame60Hz);
    ASSERT_TRUE(watched) << "the replay watched at speed 1 did not run to its end";
    const std::optional<Replay> fast = TimedReplay(record, kFastFrame);
    ASSERT_TRUE(fast) << "the replay run as fast as it can did not run to its end";
    std::printf("battle: the replay plays %.1f s; in frames of %.2f s it runs %.1f s of battle time in %.3f s\n",
                watched->played, kFastFrame, fast->played, fast->spent);
    bench::Report("battle: the replay's thread time for each second that it plays (ms)",
                  fast->spent / watched->played * 1000, 1000.0 / kFasterThanPlayed);

    std::map<std::string, int> settled, last;
    int64_t afterSettling = 0, afterAll = 0;
    for (int32_t repeat = 1; repeat <= kRepeats; ++repeat) {
        ASSERT_TRUE(TimedReplay(record, kFastFrame)) << "replay " << repeat << " did not run to its end";
        if (repeat == kSettled) afterSettling = LiveObjects(&settled);
        if (repeat == kRepeats) afterAll = LiveObjects(&last);
    }
    for (const auto& [type, count] : last) {
        if (count > settled[type])
            std::printf("battle: %s: %d after %d, %d after %d\n", type.c_str(), settled[type], kSettled, count,
                        kRepeats);
    }
    std::printf("battle: %lld live objects after %d replays, %lld after %d\n", static_cast<long long>(afterSettling),
                kSettled, static_cast<long long>(afterAll), kRepeats);
    const std::string repeats = bench::Short()
                                    ? engine::Format("{0} replays beyond those after {1}", kRepeats, kSettled)
                                    : "fifty replays beyond those after ten";
    bench::Report("battle: live objects after " + repeats, static_cast<double>(afterAll - afterSettling), 0);
    TakeErrors();
}

}  // namespace
}  // namespace testing_support

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int tests = RUN_ALL_TESTS();
    // A failed test stopped the benchmark short of its end, which a missed target must not hide.
    return tests != 0 ? EXIT_FAILURE : bench::Finish();
}
