/*
 * Turns a command line into options, runs numbered cases as GoogleTest tests and writes what came
 * of them as a JSON report. ParseCampaignOptions comes first, since it starts the clock and
 * derives the output folder that RunClientCases creates. RunClientCases registers the cases up
 * front and decides only as each one is made whether it is played or skipped. A listener carries
 * failures from GoogleTest into the CampaignReport, which is written to disk once the tests are
 * over.
 */
#include "soak/support/client_campaign.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/codec/json.h"
#include "engine/object/format.h"
#include "engine/object/strings.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

/// More cases than any run reaches; those past the deadline are skipped at once.
constexpr int64_t kMostCases = 100'000;
/// A failure's line in the report is cut to this length.
constexpr size_t kLongestWhat = 400;

// Exits with 2, so callers need no path for bad options. The lengths are passed to the format
// because a string_view need not end in a null.
[[noreturn]] void Usage(std::string_view campaign, std::string_view problem) {
    std::fprintf(stderr, "%.*s\nUsage: soak_%.*s --minutes M --seed S --report FILE [--case K]\n",
                 static_cast<int>(problem.size()), problem.data(), static_cast<int>(campaign.size()), campaign.data());
    std::exit(2);
}

/// As the test programs do, the client cannot reach the user's own files, keyring or sound server.
void ShutOutUserData() {
    // Nothing can be created below /dev/null, which is no directory, so writes there fail. The
    // final 1 replaces a value inherited from the user's session.
    setenv("XDG_DATA_HOME", "/dev/null/data", 1);
    setenv("XDG_CONFIG_HOME", "/dev/null/config", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/bus", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
}

/// A case that is not run: the campaign's time is up.
class NotRun : public testing::Test {
    // A factory has to hand back a test, so a case past the deadline becomes a skip, which
    // FailureNotes passes over.
    void TestBody() override { GTEST_SKIP(); }
};

/// Notes the first failure of each case, and hands failed cases to the report.
class FailureNotes : public testing::EmptyTestEventListener {
public:
    explicit FailureNotes(CampaignReport& report) : report(report) {}

    // An empty `first` means that the case has not failed yet, so it must be cleared before each
    // one.
    void OnTestStart(const testing::TestInfo&) override { first.clear(); }

    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.skipped()) return;
        const std::string file = fs::path(result.file_name() ? result.file_name() : "").filename().string();
        std::cerr << file << ':' << result.line_number() << ": " << result.message() << '\n';
        if (!result.failed() || !first.empty()) return;
        // The message on one line, without the "Failed" that a bare failure opens with.
        std::string message;
        // Blank lines are dropped and the rest joined: "Failed", "no reply", "", "round 2" becomes
        // "no reply | round 2".
        for (const std::string& line : engine::Strings::Split(result.message(), "\n")) {
            if (line.empty() || (message.empty() && line == "Failed")) continue;
            message += (message.empty() ? "" : " | ") + line;
        }
        // The limit holds for the message alone; the dots, file name and line number come on top.
        if (message.size() > kLongestWhat) message = message.substr(0, kLongestWhat) + "...";
        first = engine::Format("{0}:{1}: {2}", file, result.line_number(), message);
    }

    void OnTestEnd(const testing::TestInfo& info) override {
        if (info.result()->Skipped()) return;
        const double seconds = static_cast<double>(info.result()->elapsed_time()) / 1000;
        std::cout << "case " << info.name() << (info.result()->Failed() ? " failed" : " passed") << " in " << seconds
                  << " s" << std::endl;
        // The case's number is read back from the test's name, so RunClientCases must name tests
        // by the bare number.
        if (info.result()->Failed())
            report.Fail(engine::Strings::ToInt64(info.name()), first.empty() ? "failed" : first);
    }

private:
    // Borrowed: the report must outlive the test run.
    CampaignReport& report;
    std::string first;
};

}  // namespace

CampaignOptions ParseCampaignOptions(int argc, char** argv, std::string_view campaign) {
    CampaignOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Options come strictly in pairs, so a last word without a partner is refused before its
        // name is looked at.
        if (i + 1 >= argc) Usage(campaign, engine::Format("{0} needs a value", option));
        const std::string value = argv[++i];
        try {
            if (option == "--minutes") {
                options.minutes = engine::Strings::ToDouble(value);
            } else if (option == "--seed") {
                // This parser reports bad text by an empty result, not through the catch below.
                const std::optional<uint64_t> seed = engine::Strings::ParseUInt64(value);
                if (!seed) Usage(campaign, engine::Format("Bad value for {0}: {1}", option, value));
                options.seed = *seed;
            } else if (option == "--report") {
                options.report = value;
            } else if (option == "--case") {
                options.onlyCase = engine::Strings::ToInt64(value);
            } else {
                Usage(campaign, engine::Format("Unknown option {0}", option));
            }
        } catch (const std::exception&) {
            Usage(campaign, engine::Format("Bad value for {0}: {1}", option, value));
        }
    }
    if (options.report.empty()) Usage(campaign, "--report is needed");
    if (options.minutes < 0 || (options.onlyCase && *options.onlyCase < 1)) Usage(campaign, "Out of range");
    // Made absolute first, so that a bare "report.json" gives the current folder and not an empty
    // path.
    options.outputs = fs::absolute(fs::path(options.report)).parent_path().string();
    // The minutes count from here, not from the first case. The cast is needed because fractional
    // seconds do not convert implicitly to the clock's whole ticks: 1.5 minutes become 90 seconds.
    options.deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(options.minutes * 60));
    return options;
}

uint64_t CaseSeed(uint64_t seed, int64_t number) {
    // splitmix64 of both, so that neighbouring cases share nothing.
    uint64_t mixed = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(number);
    // Each of these steps can be undone, so two numbers under one seed never give the same result.
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    return mixed ^ (mixed >> 31);
}

CampaignReport::CampaignReport(std::string campaign, std::string full, int64_t goal)
    : campaign(std::move(campaign)), full(std::move(full)), goal(goal) {}

void CampaignReport::Add(const std::string& label, int64_t amount) {
    for (auto& [name, value] : counts) {
        if (name == label) {
            value += amount;
            return;
        }
    }
    counts.emplace_back(label, amount);
}

void CampaignReport::Set(const std::string& label, int64_t value) {
    // Adds the difference: from 3, setting 5 adds 2. A new label counts as 0 and so gets the whole
    // value.
    Add(label, value - Count(label));
}

int64_t CampaignReport::Count(const std::string& label) const {
    for (const auto& [name, value] : counts) {
        if (name == label) return value;
    }
    return 0;
}

void CampaignReport::Fail(int64_t number, std::string what) {
    std::cerr << "soak " << campaign << ": case " << number << " failed: " << what << '\n';
    failures.emplace_back(number, std::move(what));
}

void CampaignReport::Write(const std::string& path) const {
    engine::Json written = engine::Json::Object();
    written.Set("campaign", engine::Json(campaign));
    written.Set("full", engine::Json(full));
    written.Set("goal", engine::Json(goal));
    engine::Json numbers = engine::Json::Object();
    for (const auto& [label, value] : counts) numbers.Set(label, engine::Json(value));
    written.Set("counts", numbers);
    engine::Json failed = engine::Json::Array();
    for (const auto& [number, what] : failures) {
        failed.Append(engine::Json::Object(
            {{"case", engine::Json(engine::Format("{0}", number))}, {"what", engine::Json(what)}}));
    }
    written.Set("failures", failed);
    const fs::path target = fs::absolute(fs::path(path));
    fs::create_directories(target.parent_path());
    // Kept beside the target, so that the rename stays within one file system and replaces the old
    // report in one step.
    const std::string temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << written.ToString() << '\n';
        // Flushed before the check, as an error that shows only when the stream closes would go
        // unnoticed. On a throw the earlier report is left as it was.
        out.flush();
        if (!out) throw std::runtime_error("Cannot write " + temporary);
    }
    fs::rename(temporary, target);
}

int RunClientCases(const CampaignOptions& options, CampaignReport& report,
                   const std::function<testing::Test*(int64_t number)>& makeCase) {
    ShutOutUserData();
    fs::create_directories(options.outputs);
    // GoogleTest gets arguments of its own, not the campaign's. `argv` points into these strings,
    // so they must not change after it is filled.
    std::vector<std::string> arguments = {"soak", "--gtest_brief=1"};
    int argc = static_cast<int>(arguments.size());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    testing::InitGoogleTest(&argc, argv.data());
    // The notes print what matters; GoogleTest's own lines would tell every skipped case.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    // Release gives up ownership, hence the delete; Append takes ownership of the new listener.
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailureNotes(report));

    // A case takes a second at the very least.
    const int64_t first = options.onlyCase.value_or(1);
    // Half a minute registers 31 cases; with one case asked for, first and last are both its
    // number.
    const int64_t last =
        options.onlyCase.value_or(std::min(kMostCases, static_cast<int64_t>(options.minutes * 60) + 1));
    for (int64_t number = first; number <= last; ++number) {
        const std::string name = engine::Format("{0}", number);
        testing::RegisterTest("Case", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [&options, &makeCase, number]() -> testing::Test* {
                                  // Asked when the case is about to run, since at registration no
                                  // time has passed. A single requested case runs whatever the
                                  // clock says.
                                  if (!options.onlyCase && options.TimeIsUp()) return new NotRun;
                                  return makeCase(number);
                              });
    }
    // A failed case is the report's to tell, not the exit code's.
    [[maybe_unused]] const int failed = RUN_ALL_TESTS();
    report.Write(options.report);
    return 0;
}

}  // namespace soak
