// What objects that do nothing cost a frame.

#include <algorithm>
#include <ctime>

#include "bench/support/figures.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

struct Idle : Component {
    void OnStart() override {}
};

struct Busy : Component {
    void OnUpdate() override { GetTransform()->Translate({0.01f, 0, 0}); }
};

void AddIdleObjects(int count) {
    for (int i = 0; i < count; ++i) SceneObject::Create("Idle")->AddComponent<Idle>();
}

void RunFrames() {
    for (int frame = 0; frame < 1000; ++frame) Frame::Run();
}

/// There is one scene for the process, so the two cases take turns in it, and only their frames are timed.
double SecondsForFrames(int idleObjects) {
    ResetAll();
    Clock::SetFixedFrameTime(1 / 60.0);
    SceneObject::Create("Busy")->AddComponent<Busy>();
    AddIdleObjects(idleObjects);
    RunFrames();
    const std::clock_t start = std::clock();
    for (int round = 0; round < 30; ++round) RunFrames();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace
}  // namespace engine

int main() {
    double many = engine::Math::Infinity;
    double few = engine::Math::Infinity;
    for (int turn = 0; turn < 25; ++turn) {
        few = std::min(few, engine::SecondsForFrames(100));
        many = std::min(many, engine::SecondsForFrames(10'000));
    }
    bench::Report("scene: a frame with 10,000 idle objects / with 100", many / few, 1.2);
    bench::Report("scene: allocations in 1,000 steady frames", bench::CountAllocations(engine::RunFrames), 0);
    engine::ResetAll();
    return bench::Finish();
}
