#include "soak/support/campaign.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/object/log.h"
#include "support/engine/project_paths.h"
#include "support/game/stand_in_server.h"

namespace soak {
namespace {

/// More cases than any run of minutes reaches; the deadline ends a run long before.
constexpr int64_t kMostCases = 20'000;

struct Campaign {
    CampaignInfo info;
    uint64_t seed = 0;
    std::string report;
    std::string folder;
    std::chrono::steady_clock::time_point deadline;
    std::optional<int64_t> only;

    int64_t number = -1;
    std::string description;
    std::optional<std::string> failure;
    std::vector<std::pair<std::string, int64_t>> counts;
    struct Failure {
        int64_t number;
        std::string what;
        /// The case's logs, kept beside the report.
        std::vector<std::string> logs;
    };
    std::vector<Failure> failures;
};

/// The log of the client that runs in this program, a file to each case: "case<N>-client.log".
class CaseLog : public engine::LogListener {
public:
    void Open(const std::string& path) {
        std::lock_guard lock(mutex);
        file.open(path, std::ios::trunc);
    }

    void Close() {
        std::lock_guard lock(mutex);
        file.close();
    }

    void OnLogMessage(engine::LogType type, std::string_view text, std::string_view trace) override {
        constexpr const char* kTypes[] = {"error: ", "assert: ", "warning: ", "", "exception: "};
        std::lock_guard lock(mutex);
        if (!file.is_open()) return;
        file << kTypes[static_cast<size_t>(type)] << text << "\n";
        if (!trace.empty()) file << trace << "\n";
        file.flush();
    }

private:
    std::mutex mutex;
    std::ofstream file;
};

CaseLog& TheCaseLog() {
    static auto* log = new CaseLog;
    return *log;
}

Campaign& TheRun() {
    static Campaign run;
    return run;
}

uint64_t Mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

/// Written to a temporary name and renamed, so that the harness never reads half a report.
void WriteReport(bool running) {
    const Campaign& run = TheRun();
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    for (const auto& [label, count] : run.counts) counts[label] = count;
    nlohmann::ordered_json failures = nlohmann::ordered_json::array();
    for (const auto& [number, what, logs] : run.failures)
        failures.push_back({{"case", std::to_string(number)}, {"what", what}, {"logs", logs}});
    nlohmann::ordered_json report = {{"campaign", run.info.name},
                                     {"full", run.info.full},
                                     {"goal", run.info.goal},
                                     {"counts", counts},
                                     {"failures", failures}};
    if (running) report["running"] = std::to_string(run.number);
    const std::string temporary = run.report + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << report.dump(2) << "\n";
    }
    std::filesystem::rename(temporary, run.report);
}

/// A failure's message on one line, shortened: what the table of failures shows.
std::string OneLine(const std::string& text) {
    constexpr size_t kLongest = 400;
    std::string line;
    for (const char each : text) {
        if (each == '\n') {
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else if (each != ' ' || (!line.empty() && line.back() != ' ')) {
            line += each;
        }
    }
    if (line.size() > kLongest) line = line.substr(0, kLongest) + "...";
    return line;
}

/// The logs that the case has written to the campaign's folder, by name, in order: its clients' (the one in this
/// program and those run as children) and its servers'.
std::vector<std::string> LogsOfCase(int64_t number) {
    const std::string prefix = "case" + std::to_string(number) + "-";
    std::vector<std::string> logs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(TheRun().folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".log")) continue;
        // A log that nothing was written to (no server, no client in this program) tells nothing.
        if (entry.file_size(error) == 0) {
            std::filesystem::remove(entry.path(), error);
            continue;
        }
        logs.push_back(name);
    }
    std::sort(logs.begin(), logs.end());
    return logs;
}

/// Each case logs to files of its own from its start: its servers, and the client in this program. Those that an
/// earlier run left for a case of the same number go first, so that they are not taken for this one's.
void StartCaseLogs(int64_t number) {
    for (const std::string& stale : LogsOfCase(number)) {
        std::error_code ignored;
        std::filesystem::remove(TheRun().folder + "/" + stale, ignored);
    }
    const std::string stem = TheRun().folder + "/case" + std::to_string(number) + "-";
    testing_support::StandInServer::SetLogFile(stem + "server.log");
    TheCaseLog().Open(stem + "client.log");
}

/// A failed case's logs stay beside the report, which names them; a case that passed leaves none, unless it was run
/// alone.
std::vector<std::string> EndCaseLogs(int64_t number, bool failed) {
    testing_support::StandInServer::SetLogFile("");
    TheCaseLog().Close();
    std::vector<std::string> logs = LogsOfCase(number);
    if (failed || TheRun().only) return logs;
    for (const std::string& log : logs) {
        std::error_code ignored;
        std::filesystem::remove(TheRun().folder + "/" + log, ignored);
    }
    return {};
}

/// Takes each case's first failure, and ends the run once its minutes are up.
class CaseListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        // The fixture, which enters the case, is made only after this.
        const std::string_view name = info.name();
        TheRun().number = std::stoll(std::string(name.substr(name.find_first_of("0123456789"))));
        StartCaseLogs(TheRun().number);
        WriteReport(true);
    }

    void OnTestPartResult(const testing::TestPartResult& result) override {
        Campaign& run = TheRun();
        if (!result.failed() || run.failure) return;
        const std::string where = result.file_name() ? std::filesystem::path(result.file_name()).filename().string() +
                                                           ":" + std::to_string(result.line_number()) + ": "
                                                     : "";
        run.failure = where + OneLine(result.summary());
    }

    void OnTestEnd(const testing::TestInfo& info) override {
        Campaign& run = TheRun();
        const bool failed = info.result()->Failed();
        std::vector<std::string> logs = EndCaseLogs(run.number, failed);
        if (failed) {
            const std::string what = run.description.empty() ? "" : run.description + ": ";
            run.failures.push_back({run.number, what + run.failure.value_or("failed"), std::move(logs)});
        }
        WriteReport(false);
        if (TimeIsUp()) {
            std::fflush(nullptr);
            std::exit(0);
        }
    }
};

}  // namespace

int64_t CaseNumber() {
    return TheRun().number;
}

uint64_t CaseSeed() {
    return Mix(Mix(TheRun().seed) ^ static_cast<uint64_t>(TheRun().number));
}

void Count(std::string_view label, int64_t by) {
    auto& counts = TheRun().counts;
    const auto known =
        std::find_if(counts.begin(), counts.end(), [&](const auto& each) { return each.first == label; });
    if (known != counts.end()) {
        known->second += by;
    } else {
        counts.emplace_back(label, by);
    }
    // A case can take minutes: the report follows it.
    WriteReport(true);
}

void Describe(std::string text) {
    TheRun().description = std::move(text);
}

bool TimeIsUp() {
    return std::chrono::steady_clock::now() >= TheRun().deadline;
}

const std::string& OutputFolder() {
    return TheRun().folder;
}

uint64_t Draws::Next() {
    return Mix(state++);
}

int32_t Draws::Below(int32_t count) {
    return count <= 1 ? 0 : static_cast<int32_t>(Next() % static_cast<uint64_t>(count));
}

namespace internal {

void Enter(int64_t number) {
    Campaign& run = TheRun();
    run.number = number;
    run.description.clear();
    run.failure.reset();
}

int Run(int argc, char** argv, const CampaignInfo& info, const Factory& make) {
    // As in the tests: no case reaches the user's own files, keyring or sound server.
    setenv("XDG_DATA_HOME", "/dev/null/data", 1);
    setenv("XDG_CONFIG_HOME", "/dev/null/config", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/bus", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);

    double minutes = 1;
    uint64_t seed = 1;
    std::string report;
    std::optional<int64_t> only;
    int64_t shards = 1, shard = 0;
    CLI::App app(info.name + " soak campaign");
    app.add_option("--minutes", minutes, "Starts no case after this many minutes");
    app.add_option("--seed", seed, "The seed that every case is made from");
    app.add_option("--report", report, "Where the JSON report goes")->required();
    app.add_option("--case", only, "Runs only this case");
    app.add_option("--shards", shards, "Cases are shared among so many programs run side by side")
        ->check(CLI::PositiveNumber);
    app.add_option("--shard", shard, "This program's share: the cases whose number leaves this remainder")
        ->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
        if (shard >= shards) throw CLI::ValidationError("--shard", "must be below --shards");
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }

    auto& run = TheRun();
    run.info = info;
    run.seed = seed;
    run.report = report;
    run.only = only;
    run.folder = testing_support::SourcePath("build/soak/" + info.name);
    std::filesystem::create_directories(run.folder);
    run.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(minutes * 60'000));
    for (const std::string& label : info.labels) run.counts.emplace_back(label, 0);

    int gtestArgc = 1;
    testing::InitGoogleTest(&gtestArgc, argv);
    GTEST_FLAG_SET(brief, true);
    testing::UnitTest::GetInstance()->listeners().Append(new CaseListener);
    engine::Log::AddListener(TheCaseLog());
    // Each program of a shared run takes every `shards`-th case: a case's number, and so the case, stay the same.
    const int64_t first = only.value_or(shard), last = only ? *only + 1 : kMostCases;
    const int64_t stride = only ? 1 : shards;
    for (int64_t number = first; number < last; number += stride) {
        testing::RegisterTest(info.name.c_str(), ("case" + std::to_string(number)).c_str(), nullptr, nullptr, __FILE__,
                              __LINE__, [make, number] { return make(number); });
    }
    const int status = RUN_ALL_TESTS();
    engine::Log::RemoveListener(TheCaseLog());
    WriteReport(false);
    // A failed case is in the report; the exit code tells of the run itself.
    return only ? status : 0;
}

}  // namespace internal
}  // namespace soak
