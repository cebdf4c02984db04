// The start-up update, interrupted: the client, the real program in a child process, is killed at a random point of
// its extraction, download, unpacking and merging, or its files stop growing at a random size as on a full disk. The
// next start must end with exactly the new version's files, and the player's preferences must survive.
//
// A point is either a line of an uninterrupted run's log (the client is killed as soon as it writes it) or a time. A
// full disk is a limit on the size of every file that the client writes (`RLIMIT_FSIZE`, with `SIGXFSZ` ignored, so
// that a write past it fails as it would on a full disk).

#include <chrono>
#include <cmath>
#include <optional>
#include <regex>

#include "engine/codec/json.h"
#include "engine/io/file.h"
#include "engine/object/format.h"
#include "soak/support/campaign.h"
#include "support/engine/checked_fixture.h"
#include "support/game/client_driver.h"

namespace soak {
namespace {

using testing_support::ClientProcess;
using Clock = std::chrono::steady_clock;

constexpr const char* kStarted = "SetCurStage: StartingGame";
constexpr const char* kFailed = "SetCurStage: UpdateFailed";
constexpr const char* kAsked = "SetCurStage: PatchConfirming";
constexpr const char* kClicked = "Clicked ";
/// More questions than the sample's update ever asks: a client that asks again and again is stuck.
constexpr int kMostQuestions = 10;
/// The smallest file size limit tried; below it not even the preferences can be written.
constexpr int64_t kLeastLimit = 64;

int Occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// A log line without what changes from run to run: the case's folder, times, numbers and addresses.
std::string KeyOf(std::string line, const std::string& folder) {
    for (size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at))
        line.replace(at, folder.size(), "~");
    static const std::regex volatileParts(R"(\[[^\]]*\]|0x[0-9a-fA-F]+|[0-9]+)");
    return std::regex_replace(line, volatileParts, "#");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

/// An uninterrupted update, and what it ends with.
struct Reference {
    std::map<std::string, std::string> files;
    /// The lines that it logged up to the hand-over to the game, each as `KeyOf` gives it.
    std::vector<std::string> lines;
    Clock::duration took{};
    int64_t largestFile = 0;
};

class UpdateSoak : public testing_support::CheckedFixture {
public:
    void Play() {
        Draws draws(CaseSeed());
        const Reference& reference = TheReference();
        ASSERT_FALSE(reference.lines.empty());
        UseFolder(TempFolder() + "/case");
        const std::string marker = engine::Format("case {0}", CaseNumber());
        WritePreferences(marker);

        // Most often one interruption; now and then the start that mends one is interrupted too.
        const int32_t interruptions = draws.OneIn(4) ? 2 + draws.Below(2) : 1;
        std::string described;
        for (int32_t interruption = 0; interruption < interruptions; ++interruption) {
            if (interruption > 0) described += ", then ";
            ASSERT_NO_FATAL_FAILURE(InterruptSomewhere(draws, reference, described));
        }
        if (interruptions > 1) Count("interrupted twice or more");

        ASSERT_NO_FATAL_FAILURE(RunToTheGame());
        EXPECT_EQ(testing_support::FolderDigests(data + "/dat"), reference.files) << "after the restart";
        EXPECT_EQ(Preference(), marker);
        EXPECT_FALSE(engine::File::Exists(data + "/settings/preferences.json.damaged"));
        Count("updates");
    }

    void TearDown() override {
        if (HasFailure()) KeepTheLogs();
    }

private:
    /// Kills the client at a line of its log or at a time, or limits its files, as the draws choose.
    void InterruptSomewhere(Draws& draws, const Reference& reference, std::string& described) {
        const int32_t kind = draws.Below(3);
        if (kind == 0) {
            const size_t line = static_cast<size_t>(draws.Below(static_cast<int32_t>(reference.lines.size())));
            const std::string& key = reference.lines.at(line);
            const auto times = std::count(reference.lines.begin(), reference.lines.begin() + line + 1, key);
            described += engine::Format("killed at line {0} \"{1}\"", line, key);
            Describe(described);
            ASSERT_NO_FATAL_FAILURE(Interrupt(
                [&](const std::string& log) {
                    int64_t seen = 0;
                    for (const std::string& logged : Lines(log)) seen += KeyOf(logged, root) == key;
                    return seen >= times;
                },
                {ClientProcess::DrivenProgram()}));
            Count("kills at a line");
        } else if (kind == 1) {
            const auto after = std::chrono::milliseconds(draws.Below(
                static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(reference.took).count()) +
                1));
            described += engine::Format("killed after {0} ms", after.count());
            Describe(described);
            const Clock::time_point start = Clock::now();
            ASSERT_NO_FATAL_FAILURE(Interrupt([&](const std::string&) { return Clock::now() - start >= after; },
                                              {ClientProcess::DrivenProgram()}));
            Count("kills at a time");
        } else {
            // Spread evenly over the orders of magnitude, so that small files and large ones are both cut.
            const double share = static_cast<double>(draws.Below(1 << 20)) / (1 << 20);
            const auto limit =
                static_cast<int64_t>(static_cast<double>(kLeastLimit) *
                                     std::pow(static_cast<double>(reference.largestFile * 2) / kLeastLimit, share));
            described += engine::Format("files limited to {0} bytes", limit);
            Describe(described);
            ASSERT_NO_FATAL_FAILURE(FillTheDisk(limit, reference));
            Count("full disks");
        }
    }

    /// An uninterrupted update in a folder of its own, run in the first case for the whole campaign.
    const Reference& TheReference() {
        static std::optional<Reference> reference;
        if (reference) return *reference;
        Reference made;
        UseFolder(TempFolder() + "/reference");
        const Clock::time_point start = Clock::now();
        RunToTheGame();
        made.took = Clock::now() - start;
        made.files = testing_support::FolderDigests(data + "/dat");
        for (const auto& [path, digest] : made.files) {
            made.largestFile = std::max(made.largestFile, engine::File::Size(data + "/dat/" + path));
        }
        for (const std::string& line : Lines(engine::File::ReadText(LogOf(runs - 1)))) {
            made.lines.push_back(KeyOf(line, root));
            if (line.find(kStarted) != std::string::npos) break;
        }
        // A reference that failed is made again in the next case; this one fails for want of its lines.
        static const Reference none;
        if (HasFailure()) return none;
        return reference.emplace(std::move(made));
    }

    static ClientProcess::Output Piped() { return ClientProcess::Output::Piped; }

    std::string LogOf(int run) const { return engine::Format("{0}.{1}.log", data, run); }

    std::unique_ptr<ClientProcess> Start(std::vector<std::string> program) {
        return std::make_unique<ClientProcess>(std::vector<std::string>{"--package", package, "--data", data},
                                               LogOf(runs++), std::move(program), Piped());
    }

    /// Agrees to each download that the client asks for, until `stop` holds for its log. Fails if the client ends
    /// first or asks too often.
    void RunUntil(ClientProcess& client, const std::function<bool(const std::string&)>& stop) {
        int agreed = 0;
        const auto asked = [&](const std::string& log) {
            return Occurrences(log, kAsked) > agreed && Occurrences(log, kClicked) == agreed;
        };
        for (;;) {
            ASSERT_TRUE(client.WaitForLog([&](const std::string& log) { return stop(log) || asked(log); }));
            if (stop(client.Log())) return;
            client.Order("click Updater/Confirm/Panel/Ok");
            ++agreed;
            ASSERT_LT(agreed, kMostQuestions) << client.Log();
        }
    }

    void RunToTheGame() {
        const std::unique_ptr<ClientProcess> client = Start({ClientProcess::DrivenProgram()});
        ASSERT_NO_FATAL_FAILURE(
            RunUntil(*client, [](const std::string& log) { return log.find(kStarted) != std::string::npos; }));
        EXPECT_EQ(client->Stop(), 0);
    }

    void Interrupt(const std::function<bool(const std::string&)>& when, std::vector<std::string> program) {
        const std::unique_ptr<ClientProcess> client = Start(std::move(program));
        bool due = false;
        ASSERT_NO_FATAL_FAILURE(RunUntil(*client, [&](const std::string& log) {
            due = when(log);
            return due || log.find(kStarted) != std::string::npos;
        }));
        client->Kill();
        if (!due) Count("kills after the hand-over");
    }

    /// Runs the client with its files limited to so many bytes, until it gives up or hands over. One that hands over
    /// must have all the new version's files nonetheless.
    void FillTheDisk(int64_t limit, const Reference& reference) {
        const std::unique_ptr<ClientProcess> client =
            Start({"/bin/sh", "-c", engine::Format(R"(trap '' XFSZ; exec /usr/bin/prlimit --fsize={0} -- "$@")", limit),
                   "sh", ClientProcess::DrivenProgram()});
        bool started = false;
        ASSERT_NO_FATAL_FAILURE(RunUntil(*client, [&](const std::string& log) {
            started = log.find(kStarted) != std::string::npos;
            return started || log.find(kFailed) != std::string::npos;
        }));
        if (started) {
            EXPECT_EQ(testing_support::FolderDigests(data + "/dat"), reference.files) << "under the limit";
            Count("updates under the limit");
        } else {
            Count("failed updates");
        }
        client->Kill();
    }

    /// The package and the data folder go in the folder, whose name the log keys leave out.
    void UseFolder(const std::string& folder) {
        root = folder;
        data = root + "/data";
        package = root + "/package";
        runs = 0;
        testing_support::InstallPackage(testing_support::BuiltSample(true), package, Servers().WebUrl());
    }

    static testing_support::StandInServer& Servers() {
        static testing_support::StandInServer servers(testing_support::BuiltSample(true).release);
        return servers;
    }

    void WritePreferences(const std::string& marker) {
        engine::File::Write(
            data + "/settings/preferences.json",
            std::string_view(R"({"version": 1, "int": {}, "float": {}, "text": {"SoakMarker": ")" + marker + R"("}})"));
    }

    std::string Preference() const {
        const std::string path = data + "/settings/preferences.json";
        if (!engine::File::Exists(path)) return "(no preferences)";
        return engine::Json::Parse(engine::File::ReadText(path))["text"]["SoakMarker"].TextOr("(no marker)");
    }

    /// A failing case's logs outlive its folder.
    void KeepTheLogs() const {
        for (int run = 0; run < runs; ++run) {
            const std::string log = LogOf(run);
            if (engine::File::Exists(log)) {
                engine::File::Copy(log, engine::Format("{0}/case{1}-run{2}.log", OutputFolder(), CaseNumber(), run));
            }
        }
    }

    std::string root, data, package;
    int runs = 0;
};

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
    return soak::RunCampaign<soak::UpdateSoak>(
        argc, argv,
        {"update",
         "300 interrupted updates",
         300,
         {"updates", "kills at a line", "kills at a time", "kills after the hand-over", "full disks", "failed updates",
          "updates under the limit", "interrupted twice or more"}});
}
