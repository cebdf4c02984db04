#include "support/engine/wait_until.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/scene/frame.h"

namespace testing_support {

namespace {

constexpr auto kPatience = std::chrono::minutes(1);
constexpr auto kFarBound = std::chrono::minutes(10);

}  // namespace

void WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "The condition never came true";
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

}  // namespace testing_support
