// A campaign that plays the whole client in this process, as the end-to-end tests do: each case is a fixture of the
// test support, run by GoogleTest, and whatever fails in it (an assertion, a logged error or exception that the case
// did not expect, objects left alive) becomes one line of the campaign's report.
//
//   int main(int argc, char** argv) {
//       const CampaignOptions options = ParseCampaignOptions(argc, argv);
//       CampaignReport report("clicks", "1,000,000 frames", 1'000'000);
//       return RunClientCases(options, report, [&](int64_t number) { return new ClicksCase(options, number, report);
//       });
//   }
//
// Run as `<program> --minutes M --seed S --report FILE [--case K]`: it starts new cases until M minutes have passed,
// lets the one under way finish, writes the report and exits 0. With `--case K` it runs case K alone.

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace soak {

struct CampaignOptions {
    double minutes = 1;
    uint64_t seed = 1;
    std::string report;
    std::optional<int64_t> onlyCase;
    /// Where the campaign keeps what it writes.
    std::string outputs;

    std::chrono::steady_clock::time_point deadline;
    bool TimeIsUp() const { return std::chrono::steady_clock::now() >= deadline; }
};

/// Reads the options; a bad or missing one prints the usage and exits with 2.
CampaignOptions ParseCampaignOptions(int argc, char** argv, std::string_view campaign);

/// A number for each case that depends on the seed and the case alone.
uint64_t CaseSeed(uint64_t seed, int64_t number);

class CampaignReport {
public:
    CampaignReport(std::string campaign, std::string full, int64_t goal);

    /// Adds to a count; the first count named is the number of cases done. Counts print in the order first named.
    void Add(const std::string& label, int64_t amount = 1);
    void Set(const std::string& label, int64_t value);
    int64_t Count(const std::string& label) const;
    void Fail(int64_t number, std::string what);
    size_t Failures() const { return failures.size(); }

    /// Written to a temporary name and renamed, so that the harness never reads half of it.
    void Write(const std::string& path) const;

private:
    std::string campaign;
    std::string full;
    int64_t goal;
    std::vector<std::pair<std::string, int64_t>> counts;
    std::vector<std::pair<int64_t, std::string>> failures;
};

/// Runs cases from 1 up, each a test made by `makeCase`, until the deadline; a case's failures go to the report as
/// the first line of the first failure. Answers the program's exit code.
int RunClientCases(const CampaignOptions& options, CampaignReport& report,
                   const std::function<testing::Test*(int64_t number)>& makeCase);

}  // namespace soak
