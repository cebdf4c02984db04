#include "support/engine/engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/math/random.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "support/engine/folder_asset_source.h"
#include "support/engine/wait_until.h"

namespace testing_support {

EngineFixture::EngineFixture() {
    SetFrameTime(kFrameTime);
    // 2024-06-15 12:00 UTC, so that no test depends on the day on which it runs.
    engine::Clock::SetUnixSeconds(1'718'452'800);
    engine::Random::Shared().Seed(kSeed);
}

void EngineFixture::SetFrameTime(double seconds) {
    frameTime = seconds;
    engine::Clock::SetFixedFrameTime(seconds);
}

void EngineFixture::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine::Frame::Run();
}

void EngineFixture::StepSeconds(double seconds) {
    constexpr double kRounding = 1e-4;
    Step(static_cast<int>(std::ceil(seconds / frameTime - kRounding)));
}

testing::AssertionResult EngineFixture::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    const auto start = std::chrono::steady_clock::now();
    const auto byTheClock = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // A peer in real time has at least as long by the clock as the frames last in the game, up to a minute.
    const double patience = waitsOnPeers ? std::min(maxFrames * frameTime, kPeerPatienceSeconds) : 0;
    for (int frames = 0; !condition(); ++frames) {
        if (frames >= maxFrames && byTheClock() >= patience) {
            return testing::AssertionFailure()
                   << "Still false after " << frames << " frames (" << byTheClock() << " s by the clock)";
        }
        Step();
    }
    return testing::AssertionSuccess();
}

void EngineFixture::StepStillUntil(const std::function<bool()>& condition) {
    const double moving = frameTime;
    SetFrameTime(0);
    WaitUntil([&] { return condition() || (StepStill(), false); });
    SetFrameTime(moving);
}

bool EngineFixture::StepStillWhile(const std::function<bool()>& condition, const std::function<bool()>& lasts) {
    const double moving = frameTime;
    SetFrameTime(0);
    bool came = false;
    while (!(came = condition()) && lasts()) StepStill();
    SetFrameTime(moving);
    return came;
}

void EngineFixture::StepStill() {
    // A frame in which no time passes draws the same picture again: one after another as fast as they come, they would
    // take the cores from the very peer that is waited for, and from the tests beside this one.
    const auto next = std::chrono::steady_clock::now() + kStillFrameLeast;
    Step();
    std::this_thread::sleep_until(next);
}

engine::Ref<engine::AssetSource> EngineFixture::Content() {
    if (!content) {
        content = engine::Make<FolderAssetSource>(TempFolder() + "/content");
        engine::Scenes::AddSource(content);
    }
    return content;
}

void EngineFixture::WriteContent(std::string_view path, std::string_view contents) {
    Content();
    engine::File::Write(engine::Path::Join(TempFolder() + "/content", path), contents);
}

}  // namespace testing_support
