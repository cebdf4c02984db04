#include "ui/widgets/scene/delay.h"

#include "engine/math/random.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace {

/// The object and everything below it, each by its own switch.
void SetActiveTree(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (!active) object->SetActive(false);
    for (const engine::Ref<engine::SceneObject>& child : std::vector(object->Children())) SetActiveTree(child, active);
    if (active) object->SetActive(true);
}

}  // namespace

void Delay::OnEnable() {
    if (delayRetain < 1) {
        DelayRun();
        delayRetain = 1;
    } else {
        --delayRetain;
    }
}

void Delay::DelayRun() {
    SetActiveTree(GetSceneObject(), false);
    float seconds = delayTime;
    if (open_range) {
        seconds = engine::Random::Shared().Float(delayTime, max_delayTime);
        delayTime = seconds;
    }
    // The call counts game time, so real seconds take the time scale into it.
    if (isUnscaleTime) seconds *= engine::Clock::TimeScale();
    engine::CallLater(this, seconds, engine::Bind(this, &Delay::DelayFunc));
}

void Delay::DelayFunc() {
    SetActiveTree(GetSceneObject(), true);
}
