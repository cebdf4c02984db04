#include "support/engine/wait_until.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/scene/frame.h"

namespace testing_support {

namespace {

constexpr auto kPatience = std::chrono::minutes(1);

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
    return tried < tries || std::chrono::steady_clock::now() - start < kPatience;
}

}  // namespace testing_support
