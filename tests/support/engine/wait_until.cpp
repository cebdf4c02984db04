#include "support/engine/wait_until.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/scene/frame.h"

namespace testing_support {

namespace {

constexpr auto kPatience = std::chrono::minutes(1);
constexpr auto kFarBound = std::chrono::minutes(10);
/// How long a single wait for a child program lasts at most, whatever it does: below the time that a test is given.
constexpr auto kProgramFarBound = std::chrono::minutes(5);
/// The processor time in which a running program that writes nothing is taken to have had its chance.
constexpr double kSilentWorkSeconds = 20;

double Since(std::chrono::steady_clock::time_point then) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - then).count();
}

}  // namespace

void WaitUntil(const std::function<bool()>& condition) {
    const auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        ASSERT_TRUE(std::chrono::steady_clock::now() - start < kPatience)
            << "The condition never came true in " << Since(start) << " s by the clock";
        std::this_thread::yield();
    }
}

void RunFramesUntil(const std::function<bool()>& condition) {
    WaitUntil([&] {
        if (condition()) return true;
        engine::Frame::Run();
        return false;
    });
}

bool Patience::Lasts(int tried) const {
    const auto lasted = std::chrono::steady_clock::now() - start;
    return lasted < kFarBound && (tried < tries || lasted < kPatience);
}

double Patience::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ProgramProgress::ProgramProgress(int process) : process(process) {
    workedWhenItWrote = worked = Worked();
}

bool ProgramProgress::Lasts(size_t length) {
    const auto now = std::chrono::steady_clock::now();
    worked = std::max(worked, Worked());
    if (length != written) {
        written = length;
        wrote = now;
        workedWhenItWrote = worked;
    }
    if (now - start >= kProgramFarBound) return false;
    return now - wrote < kPatience || worked - workedWhenItWrote < kSilentWorkSeconds;
}

std::string ProgramProgress::Account() const {
    std::ostringstream account;
    account << "after " << Since(start) << " s by the clock, in the last " << Since(wrote)
            << " s of which it wrote nothing and had " << worked - workedWhenItWrote << " s of processor time";
    return account.str();
}

double ProgramProgress::Worked() const {
    // The fields after the command's name, which is in parentheses and may hold spaces: the 12th and 13th of them are
    // the user and system time in clock ticks.
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const size_t name = line.rfind(')');
    if (name == std::string::npos) return 0;
    std::istringstream fields(line.substr(name + 1));
    std::string field;
    double ticks = 0;
    for (int at = 0; at < 13 && fields >> field; ++at) {
        if (at >= 11) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string LastLines(const std::string& log, int lines) {
    size_t at = log.size();
    if (at > 0 && log[at - 1] == '\n') --at;
    for (int found = 0; at > 0 && found < lines; ++found) {
        const size_t before = log.rfind('\n', at - 1);
        at = before == std::string::npos ? 0 : before;
    }
    return log.substr(at);
}

}  // namespace testing_support
