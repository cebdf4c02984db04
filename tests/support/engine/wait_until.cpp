#include "support/engine/wait_until.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/scene/frame.h"

namespace testing_support {

void WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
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

}  // namespace testing_support
