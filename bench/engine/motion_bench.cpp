// What moving things cost a frame.

#include <functional>
#include <vector>

#include "bench/support/figures.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr float kFrameTime = 1 / 60.f;

void MeasureTweens() {
    constexpr size_t kCount = 10'000;
    constexpr float kLongerThanTheRun = 1e6f;
    std::vector<float> values(kCount);

    struct PlainTween {
        std::function<void(float)> set;
        float start = 0;
        float end = 1;
        float elapsed = 0;
        float duration = kLongerThanTheRun;
    };
    std::vector<PlainTween> plain;
    for (float& value : values) plain.push_back({[&value](float eased) { value = eased; }});
    const auto plainLoop = [&] {
        for (PlainTween& tween : plain) {
            tween.elapsed += kFrameTime;
            tween.set(
                Math::LerpUnclamped(tween.start, tween.end, Eased(Ease::Default, tween.elapsed / tween.duration)));
        }
    };

    Clock::SetFixedFrameTime(kFrameTime);
    const Ref<SceneObject> target = SceneObject::Create();
    for (float& value : values) {
        Tweens::To<float>({target, [&value] { return value; }, [&value](float eased) { value = eased; }}, 1,
                          kLongerThanTheRun);
    }
    bench::CompareTimes("motion: 10,000 running tweens / a plain easing loop", 3.0, Frame::Run, plainLoop);
    bench::Report("motion: allocations in a frame of tweens", bench::CountAllocations(Frame::Run), 0);
    ResetAll();
}

}  // namespace
}  // namespace engine

int main() {
    engine::MeasureTweens();
    return bench::Finish();
}
