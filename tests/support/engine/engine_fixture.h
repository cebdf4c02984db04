// A fresh engine on stepped time, for tests that run frames.
//
//   TEST_F(LampTest, GoesOutAfterASecond) {
//       Ref<Lamp> lamp = Spawn<Lamp>();
//       StepSeconds(1);
//       EXPECT_FALSE(lamp->IsLit());
//   }

#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "support/engine/checked_fixture.h"

namespace engine {
class AssetSource;
}

namespace testing_support {

class EngineFixture : public CheckedFixture {
protected:
    /// The length of a frame unless a test sets another. It is exact in binary, so sums of frames are too.
    static constexpr double kFrameTime = 1 / 64.0;
    static constexpr uint64_t kSeed = 1;

    EngineFixture();

    void SetFrameTime(double seconds);
    void Step(int frames = 1);
    /// Steps the fewest frames that last this long in real time.
    void StepSeconds(double seconds);
    /// Steps until the condition holds; fails if it does not within that many frames (and, where the game waits on
    /// peers, `WaitOnPeers`, as long by the clock).
    [[nodiscard]] testing::AssertionResult StepUntil(const std::function<bool()>& condition, int maxFrames = 10'000);
    /// Steps frames in which no time passes until the condition holds, leaving a peer in real time (a server, a
    /// worker) time to answer; later frames last as long as those before. Each of them lasts at least
    /// `kStillFrameLeast` by the clock. Fails the test if that takes a minute.
    void StepStillUntil(const std::function<bool()>& condition);
    /// Steps still frames as `StepStillUntil` does, as long as `lasts` holds, for a peer whose progress it judges (a
    /// `ProgramProgress`); whether the condition came true.
    [[nodiscard]] bool StepStillWhile(const std::function<bool()>& condition, const std::function<bool()>& lasts);

    /// For a game that waits on peers in real time, such as a server or another program: a `StepUntil` then gives up
    /// only once its frames have passed and as long again by the clock (up to a minute), as a player's wait of that
    /// length would last, however much faster than the real clock the frames are stepped.
    void WaitOnPeers() { waitsOnPeers = true; }

    /// A new component on a new root object of the active scene.
    template <class T, class... Args>
    engine::Ref<T> Spawn(Args&&... args) {
        return engine::SceneObject::Create(engine::TypeOf<T>().Name())
            ->template AddComponent<T>(std::forward<Args>(args)...);
    }

    /// A source of assets and scenes that is empty until `WriteContent` puts files into it.
    engine::Ref<engine::AssetSource> Content();
    void WriteContent(std::string_view path, std::string_view contents);

private:
    /// One frame of a still wait, lasting at least `kStillFrameLeast`.
    void StepStill();

    double frameTime = kFrameTime;
    static constexpr double kPeerPatienceSeconds = 60;
    /// The least that a frame of `StepStillUntil` lasts by the clock: a peer that answers within a few of the client's
    /// frames hears from it as often as it could act on it.
    static constexpr auto kStillFrameLeast = std::chrono::milliseconds(8);
    bool waitsOnPeers = false;
    engine::Ref<engine::AssetSource> content;
};

}  // namespace testing_support
