// Hours of play in one client, against the stand-in servers, with drawing off: each round fights a battle from the home
// screen, walks the story's map to the landing and plays its story and stage, enters the tower and watches its story,
// and logs out and in again. After each round it counts what the client keeps: the objects alive (free objects of the
// pools apart), the scripts' memory, textures, threads and open files. Once the first rounds have warmed the caches,
// none of these may grow: the peak of the last rounds is held against the peak of the rounds after the warm-up.
//
// The whole run is one case, one client for as long as the run lasts; a failure names its round, and `--case 0` with
// the run's minutes plays it again.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <set>
#include <string>

#include <dirent.h>
#include <unistd.h>

#include "engine/math/random.h"
#include "engine/object/scope_exit.h"
#include "engine/render/sprite_renderer.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "soak/support/campaign.h"
#include "support/game/census.h"
#include "support/game/story_driver.h"

namespace soak {
namespace {

using testing_support::Census;

constexpr int64_t kFullRun = 200;
/// The rounds that fill the caches, and how many rounds after them give the level that later rounds are held to. A
/// connection or a worker's file comes and goes between rounds, so the level is the peak of ten rounds, held against
/// the peak of the last ten.
constexpr int64_t kWarmRounds = 3;
constexpr int64_t kLevelRounds = 10;
/// The servers number the logins and the battles, and the scripts keep some of those numbers as text, which takes a
/// byte more with each digit that the number gains: a few bytes over a run, allowed to the scripts' memory.
constexpr int64_t kNumbersDigits = 16;
/// The story's first section, whose stage every round plays again.
constexpr int32_t kLanding = 21;
constexpr int kClicksOnTheLanding = 5;
/// The rounds are played at eight frames a second, as on a slow device. A round's time goes to its frames, and most of
/// what it waits for takes frames rather than seconds, but its battles and walks take fewer frames so.
constexpr double kRoundFrameTime = 1 / 8.0;
/// How long a click on the landing may take to open its stage, in frames of the rounds: the landing is clicked again
/// and again once its stages are passed.
constexpr int kStageOpening = 80;
/// How often, and how long apart in seconds, a skipped story is looked at for a question that it asks before it goes.
constexpr int kSkipLooks = 120;
constexpr float kSkipLook = 0.5f;

/// Entries of a folder of /proc, "." and ".." aside.
int Entries(const char* folder) {
    DIR* listing = opendir(folder);
    if (!listing) return -1;
    int entries = 0;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] != '.') ++entries;
    }
    closedir(listing);
    // The listing's own descriptor is among the open files while it is read.
    return std::string_view(folder) == "/proc/self/fd" ? entries - 1 : entries;
}

/// What the open descriptors lead to (a path, "socket:[...]", "pipe:[...]"), the listing's own aside.
std::multiset<std::string> OpenFiles() {
    std::multiset<std::string> files;
    DIR* listing = opendir("/proc/self/fd");
    if (!listing) return files;
    const std::string own = std::to_string(dirfd(listing));
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.' || entry->d_name == own) continue;
        std::string target(4096, '\0');
        const ssize_t length =
            readlink(("/proc/self/fd/" + std::string(entry->d_name)).c_str(), target.data(), target.size());
        target.resize(length > 0 ? static_cast<size_t>(length) : 0);
        files.insert(target.empty() ? "?" : target);
    }
    closedir(listing);
    return files;
}

struct Reading {
    Census census;
    int threads = 0;
    int files = 0;
    std::multiset<std::string> fileNames;
};

class LoopSoak : public testing_support::StoryDriver {
public:
    LoopSoak() : StoryDriver(Drawing::Off) {
        engine::Random::Shared().Seed(CaseSeed());
        testing_support::TrackSceneObjects();
    }

    void Play() {
        ASSERT_NO_FATAL_FAILURE(EnterAsWren());
        SetFrameTime(kRoundFrameTime);
        std::FILE* figures = std::fopen((OutputFolder() + "/rounds.txt").c_str(), "w");
        const auto write = [figures](const std::string& line) {
            for (std::FILE* out : {stdout, figures}) {
                if (!out) continue;
                std::fputs(line.c_str(), out);
                std::fflush(out);
            }
        };
        const engine::ScopeExit closeFigures([figures] {
            if (figures) std::fclose(figures);
        });
        write("round objects scene-objects components textures pooled lua-bytes threads files seconds\n");
        for (int64_t round = 1;; ++round) {
            if (round > 1 && TimeIsUp()) break;
            Describe(engine::Format("round {0}", round));
            const auto start = std::chrono::steady_clock::now();
            ASSERT_NO_FATAL_FAILURE(PlayARound());
            Count("rounds");
            const Reading reading = Read();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            write(engine::Format("{0} {1} {2} {3} {4} {5} {6} {7} {8} {9}\n", round, reading.census.objects,
                                 reading.census.sceneObjects, reading.census.components, reading.census.textures,
                                 reading.census.pooled, reading.census.luaBytes, reading.threads, reading.files,
                                 static_cast<int>(took.count())));
            // What grew since the round before, by type, to find a leak's owner.
            std::string grown;
            for (const auto& [type, count] : reading.census.alive) {
                const int before = previous.census.alive.contains(type) ? previous.census.alive.at(type) : 0;
                if (round > 1 && count > before) grown += engine::Format("  {0} +{1}", type, count - before);
            }
            if (!grown.empty()) write(engine::Format("  grown:{0}\n", grown));
            // The scene objects in no scene that grew, by their paths: a leaked node and its owner's name.
            std::string detached;
            for (const auto& [path, count] : reading.census.detached) {
                const int before = previous.census.detached.contains(path) ? previous.census.detached.at(path) : 0;
                if (round > 1 && count > before) detached += engine::Format("  {0} +{1}", path, count - before);
            }
            if (!detached.empty()) write(engine::Format("  detached:{0}\n", detached));
            // The descriptors opened and closed since the round before, to tell a leak from one in use.
            std::string opened, closed;
            // By count, so that a path opened once more each round is named too.
            for (auto file = reading.fileNames.begin(); file != reading.fileNames.end();
                 file = reading.fileNames.upper_bound(*file)) {
                const auto now = reading.fileNames.count(*file), then = previous.fileNames.count(*file);
                if (round > 1 && now > then) opened += engine::Format("  {0} +{1}", *file, now - then);
            }
            for (auto file = previous.fileNames.begin(); file != previous.fileNames.end();
                 file = previous.fileNames.upper_bound(*file)) {
                const auto now = reading.fileNames.count(*file), then = previous.fileNames.count(*file);
                if (then > now) closed += engine::Format("  {0} -{1}", *file, then - now);
            }
            if (!opened.empty()) write(engine::Format("  files opened:{0}\n", opened));
            if (!closed.empty()) write(engine::Format("  files closed:{0}\n", closed));
            previous = reading;
            Note(round, reading);
        }
        Judge();
    }

private:
    void PlayARound() {
        ASSERT_NO_FATAL_FAILURE(Battle());
        ASSERT_NO_FATAL_FAILURE(Story());
        ASSERT_NO_FATAL_FAILURE(Tower());
        ASSERT_NO_FATAL_FAILURE(LogOut());
        Click(Window()->sdkEnterBtn);
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    void Battle() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
        ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
        Count("battles");
    }

    /// Over the map to the landing's stage, whose story is skipped after its first line, and its fight if it has one.
    void Story() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
        ASSERT_TRUE(StepUntil([] { return NodeOf(kLanding) != nullptr; }));
        // A click on the landing while the avatar still walks, or while the camera settles on it, only sends the
        // avatar there: the player clicks again.
        bool opened = false;
        for (int click = 0; click < kClicksOnTheLanding && !opened; ++click) {
            StepSeconds(1);
            Mouse().Click(OnTheMap(NodeOf(kLanding)));
            opened = StepUntil([] { return Open("UIPanelPVEMapStage"); }, kStageOpening);
        }
        if (!opened) {
            // The landing's stages open to a click, played or not; a click that opens nothing in so many tries is
            // counted, and the map is left by its back button.
            Count("landing left unopened");
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelChapterGame", "Back"));
            ASSERT_NO_FATAL_FAILURE(StepUntilHome());
            return;
        }
        StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
        // The stage's story is told before its first fight; later fights of the stage begin at once.
        if (StepUntil([] { return Dialogues() > 0 || Open("UIPanelBattleChangeCard"); }, 3000) && Dialogues() > 0) {
            ASSERT_TRUE(StepUntil(
                [] {
                    const Ref<SceneObject> skip = InDialogue("Talk/Top/Skip");
                    return skip && skip->IsActiveInHierarchy();
                },
                600));
            StepSeconds(1);
            ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Skip"));
            // Only an account's first skip asks whether to skip. The skip of the story in which the traveller is
            // named, the landing's story stage, opens the naming window while the traveller has no name of their
            // own, as the sample's accounts never have: the player answers it, and the story is skipped then.
            for (int look = 0; Dialogues() > 0; ++look) {
                ASSERT_LT(look, kSkipLooks) << "the skipped story stays; " << Standing();
                StepSeconds(kSkipLook);
                if (Open("UIPanelMessageBox")) {
                    ASSERT_NO_FATAL_FAILURE(AnswerBox());
                } else if (Open("UIPanelGenderSelect")) {
                    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelGenderSelect", "He"));
                    Count("namings");
                }
            }
            Count("stories told");
        }
        // Once the landing's fight is won, its story stage comes next, and every later round plays it again: it has
        // no fight, and is passed where the map stays, which is left by its back button.
        if (QVClient::QVGamePVEDataMgr::Ins()->IsCurrentStoryStage()) {
            ASSERT_TRUE(StepUntil([] { return TheMapShows() && !Lua<bool>("return PVEDataMgr.IsAskingRoom()"); }, 1200))
                << Standing();
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelChapterGame", "Back"));
            ASSERT_NO_FATAL_FAILURE(StepUntilHome());
            Count("story stages");
        } else {
            // The stage's battle leads back to the map it was started from.
            ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleChangeCard"); }, 1200)) << Standing();
            ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
            ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
            ASSERT_NO_FATAL_FAILURE(LeaveTheMap());
        }
        Count("stages");
    }

    /// Into the tower, where the entry's story plays on by itself, and back home by the tower's back button.
    void Tower() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
        ASSERT_TRUE(
            StepUntil([] { return Open("UIPanelInfiEntry") && Lua<bool>("return not Network.IsWaiting()"); }, 1200));
        if (StepUntil([] { return Dialogues() > 0; }, 300)) {
            StepSeconds(1.5f);
            ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Auto"));
            ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 2400)) << "the entry's story does not end";
        }
        StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        Count("towers");
    }

    /// The figures at a quiet moment of the home screen. The open files are the fewest of a few readings a while
    /// apart: a leaked descriptor stays in each of them, where one in use for the moment (a web request of the home
    /// screen, a bundle being read) is closed again by the next, as the count of the rounds shows going up and down.
    Reading Read() {
        Step(5);
        Reading reading{testing_support::TakeCensus(), Entries("/proc/self/task"), 0, OpenFiles()};
        for (int read = 1; read < kFileReadings; ++read) {
            StepSeconds(1);
            std::multiset<std::string> files = OpenFiles();
            if (files.size() < reading.fileNames.size()) reading.fileNames = std::move(files);
        }
        reading.files = static_cast<int>(reading.fileNames.size());
        return reading;
    }

    static constexpr int kFileReadings = 4;

    /// Keeps the peak of each figure over the rounds that set the level, and over the latest rounds.
    void Note(int64_t round, const Reading& reading) {
        if (round <= kWarmRounds) return;
        if (round <= kWarmRounds + kLevelRounds) {
            Raise(level, reading);
            return;
        }
        latest.push_back(reading);
        if (latest.size() > static_cast<size_t>(kLevelRounds)) latest.pop_front();
    }

    static void Raise(Reading& peak, const Reading& reading) {
        for (const auto& [type, count] : reading.census.alive) {
            peak.census.alive[type] = std::max(peak.census.alive[type], count);
        }
        peak.census.objects = std::max(peak.census.objects, reading.census.objects);
        peak.census.textures = std::max(peak.census.textures, reading.census.textures);
        peak.census.luaBytes = std::max(peak.census.luaBytes, reading.census.luaBytes);
        peak.threads = std::max(peak.threads, reading.threads);
        peak.files = std::max(peak.files, reading.files);
    }

    /// Once there are rounds beyond the level's, the peak of the latest may not pass it.
    void Judge() {
        if (latest.size() < static_cast<size_t>(kLevelRounds)) return;
        Reading now;
        for (const Reading& reading : latest) Raise(now, reading);
        std::string grown;
        const auto compare = [&grown](const std::string& what, int64_t before, int64_t after, int64_t allowed = 0) {
            if (after > before + allowed) grown += engine::Format("{0} {1} -> {2}; ", what, before, after);
        };
        compare("objects", level.census.objects, now.census.objects);
        compare("textures", level.census.textures, now.census.textures);
        compare("Lua bytes", static_cast<int64_t>(level.census.luaBytes), static_cast<int64_t>(now.census.luaBytes),
                kNumbersDigits);
        compare("threads", level.threads, now.threads);
        compare("open files", level.files, now.files);
        for (const auto& [type, count] : now.census.alive) compare(type, level.census.alive[type], count);
        Count("objects grown", now.census.objects - level.census.objects);
        Count("Lua bytes grown",
              static_cast<int64_t>(now.census.luaBytes) - static_cast<int64_t>(level.census.luaBytes));
        EXPECT_TRUE(grown.empty()) << "grown after round " << kWarmRounds + kLevelRounds << ": " << grown;
    }

    Reading level;
    Reading previous;
    std::deque<Reading> latest;
};

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
    return soak::RunCampaign<soak::LoopSoak>(argc, argv,
                                             {"loop",
                                              "200 rounds",
                                              soak::kFullRun,
                                              {"rounds", "battles", "stages", "stories told", "landing left unopened",
                                               "towers", "objects grown", "Lua bytes grown"}});
}
