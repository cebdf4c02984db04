#include "ui/widgets/scene/self_roate.h"

#include "engine/math/vec.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

void self_roate::OnUpdate() {
    const float dt = engine::Clock::DeltaTime();
    const engine::Ref<engine::Transform> transform = GetTransform();
    // Three turns one after another, not one turn by three angles.
    transform->Rotate({dt * x, 0, 0}, engine::Axes::World);
    transform->Rotate({0, dt * y, 0}, engine::Axes::World);
    transform->Rotate({0, 0, dt * z}, engine::Axes::World);
}
