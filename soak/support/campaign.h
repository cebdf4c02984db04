// A soak campaign: cases of one kind, each a test of a fixture, run one after another until its minutes are up. The
// campaign writes its report (what was done, the counts, and the cases that failed) after every case, so that even a
// crash leaves what came before it. Each case logs to files of its own in the campaign's folder: "case<N>-client.log"
// for the client in the program, "case<N>-server.log" for the stand-in servers, and those that its fixture names so,
// such as a driven client's. A failed case's logs stay there, named by its line of the report; a case that passed
// leaves none, unless it ran alone (`--case K`).
//
//   class BattlesSoak : public BattleDriver {
//   public:
//       void Play() { soak::Describe("a battle cut in round 3"); ... soak::Count("cuts"); }
//   };
//   int main(int argc, char** argv) {
//       return soak::RunCampaign<BattlesSoak>(argc, argv, {"battles", "1,000 battles", 1000, {"battles", "cuts"}});
//   }
//
// It is run as `<program> --minutes M --seed S --report FILE [--case K]`; case K is made from S and K alone, so that
// `--case K` repeats it exactly. With `--shards N --shard I` it plays only the cases whose number leaves I when divided
// by N, so that N programs run side by side share one run's cases.

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace soak {

struct CampaignInfo {
    std::string name;
    /// What a full run is, such as "1,000 battles".
    std::string full;
    int64_t goal = 0;
    /// The counts in the order they are printed; the first is the number of cases done, which the campaign counts.
    std::vector<std::string> labels;
};

/// The number of the case under way.
int64_t CaseNumber();
/// The seed of the case under way, made from the campaign's seed and the case's number.
uint64_t CaseSeed();
/// Adds to a count of the report.
void Count(std::string_view label, int64_t by = 1);
/// What the case under way does, in a few words, for the line of its failure.
void Describe(std::string text);
/// Whether the run's minutes are up. A case that plays on for as long as the run lasts (one client for hours) asks
/// it; `--case K` alone runs its case for the minutes given too.
bool TimeIsUp();
/// The campaign's folder for logs and records, build/soak/<name>. A log of the case's own is named
/// "case<N>-<what>.log", with N its number.
const std::string& OutputFolder();

/// A small random source for a case: the same seed gives the same draws.
class Draws {
public:
    explicit Draws(uint64_t seed) : state(seed) {}
    uint64_t Next();
    /// A number from 0 to below `count`.
    int32_t Below(int32_t count);
    bool OneIn(int32_t count) { return Below(count) == 0; }

private:
    uint64_t state;
};

namespace internal {

using Factory = std::function<testing::Test*(int64_t number)>;
int Run(int argc, char** argv, const CampaignInfo& info, const Factory& make);
void Enter(int64_t number);

template <class Fixture>
class CaseOf : public Fixture {
public:
    explicit CaseOf(int64_t number) { Enter(number); }
    void TestBody() override { Fixture::Play(); }
};

}  // namespace internal

/// Parses the command line, runs the cases, writes the report, and answers with the exit code.
template <class Fixture>
int RunCampaign(int argc, char** argv, const CampaignInfo& info) {
    return internal::Run(argc, argv, info,
                         [](int64_t number) -> testing::Test* { return new internal::CaseOf<Fixture>(number); });
}

}  // namespace soak
