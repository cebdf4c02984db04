#include "story/clips/scene/shake_screen.h"

#include "engine/math/random.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace ZR {

void ShakeScreen::OnCreate() {
    oriPos = GetTransform()->LocalPosition();
}

void ShakeScreen::OnUpdate() {
    if (shakeTime <= 0) return;
    Ref<Transform> transform = GetTransform();
    transform->SetLocalPosition(oriPos);
    shakeTime -= engine::Clock::DeltaTime();
    auto& random = engine::Random::Shared();
    float x = random.Float(-strength, strength);
    float y = random.Float(-strength, strength);
    float z = random.Float(-strength, strength);
    transform->SetLocalPosition(transform->LocalPosition() + Vec3{x, y, z} * posFixValue);
    if (shakeTime <= 0) {
        shakeTime = 0;
        transform->SetLocalPosition(oriPos);
    }
}

void ShakeScreen::Shake(float shakeTime, float strength, float posFixValue) {
    // A shake still under way has moved the object off its origin; taking that as the new origin would leave it
    // shifted for good.
    if (this->shakeTime > 0) ResetPos();
    this->shakeTime = shakeTime;
    this->strength = strength;
    this->posFixValue = posFixValue;
    oriPos = GetTransform()->LocalPosition();
}

void ShakeScreen::ResetPos() {
    GetTransform()->SetLocalPosition(oriPos);
}

}  // namespace ZR
