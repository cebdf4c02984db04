/*
 * Treats the children's starting poses as numbered slots and shows each child at its slot shifted
 * by a shared offset, blending between neighbouring slots. Drags change the offset directly and,
 * while pressed, build up a speed that carries on after release. UpdatePos turns the offset into
 * poses through GetKeyInfo. The input component only forwards pointer events to these methods.
 */
#include "ui/widgets/ui_lerp_list.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "engine/ui/events/event_trigger.h"
#include "engine/ui/events/ui_event.h"

namespace ZR::Framework {

namespace {

/// From pointer pixels to slots, and to slots per second.
constexpr float kDragToOffset = 0.01f;
constexpr float kDragToSpeed = 0.05f;

// The limit's sign is ignored and the value's sign kept: -7 with a limit of 5 gives -5.
float HoldWithin(float value, float limit) {
    const float bound = std::abs(limit);
    return std::abs(value) > bound ? std::copysign(bound, value) : value;
}

}  // namespace

void UILerpList::OnStart() {
    InitKeyInfos();
}

// The present local poses become the slots, so calling this after the items have moved makes the
// moved poses the new slots.
void UILerpList::InitKeyInfos() {
    keys.clear();
    const Ref<Transform> own = GetTransform();
    for (int32_t i = 0; i < own->ChildCount(); ++i) {
        const Ref<Transform> child = own->Child(i);
        keys.push_back({child, child->LocalPosition(), child->LocalScale(), child->LocalRotation()});
    }
}

void UILerpList::OnPress(bool p) {
    press = p;
    if (p) speed = {};
}

// With the default factors, d.x = -120 shifts the offset by -1.2 slots; the speed would change by
// -6 and is held at -5.
void UILerpList::OnDragList(Vec2 d) {
    delta += d * kDragToOffset;
    if (press) {
        speed += d * SpeedFactor * kDragToSpeed;
        speed = {HoldWithin(speed.x, maxSpeed.x), HoldWithin(speed.y, maxSpeed.y)};
    }
    UpdatePos();
}

void UILerpList::OnUpdate() {
    if (speed != Vec2{}) UpdatePos();
    if (press) return;
    // What the speed loses the offset gains, so the coast slows smoothly and covers as many slots
    // as the speed at release: 5 slots per second drift about 5 slots further.
    const Vec2 step = speed * engine::Clock::DeltaTime();
    delta += step;
    speed -= step;
}

// For deltaX = -1.2 and index 2, whole is -1 and t is 0.2, so the result is slot 1.
UILerpList::KeyInfo UILerpList::GetKeyInfo(float deltaX, int32_t index, float& t) const {
    const float whole = std::trunc(deltaX);
    t = std::abs(deltaX - whole);
    if (keys.empty()) return {};
    const auto count = static_cast<int64_t>(keys.size());
    // Clamping before the cast keeps a huge offset within the integer's range; a non-finite one
    // counts as no shift.
    const int64_t i = index + static_cast<int64_t>(std::isfinite(whole) ? std::clamp<double>(whole, -1e9, 1e9) : 0);
    // The remainder of a negative number is negative in C++, hence the added count: with 5 slots,
    // -1 becomes 4.
    if (Loop) return keys[static_cast<size_t>(((i % count) + count) % count)];
    if (i < 0) {
        KeyInfo made = keys.front();
        made.pos.x = keys.front().pos.x + SideMoveDistance * static_cast<float>(i);
        return made;
    }
    if (i >= count) {
        KeyInfo made = keys.back();
        // The first position past the end, i equal to count, lies one SideMoveDistance beyond the
        // last slot.
        made.pos.x = keys.back().pos.x + SideMoveDistance * static_cast<float>(i - count + 1);
        return made;
    }
    return keys[static_cast<size_t>(i)];
}

void UILerpList::UpdatePos() {
    // t has no sign, so the direction comes from here: at an offset of -1.2, item 2 blends 0.2 of
    // the way from slot 1 to slot 0.
    const int32_t step = delta.x < 0 ? -1 : (delta.x > 0 ? 1 : 0);
    for (size_t i = 0; i < keys.size(); ++i) {
        const Ref<Transform> item = keys[i].trans;
        if (!item) continue;
        float t = 0;
        float unused = 0;
        const KeyInfo from = GetKeyInfo(delta.x, static_cast<int32_t>(i), t);
        const KeyInfo to = GetKeyInfo(delta.x, static_cast<int32_t>(i) + step, unused);
        item->SetLocalPosition(Vec3::LerpUnclamped(from.pos, to.pos, t));
        item->SetLocalScale(Vec3::LerpUnclamped(from.scale, to.scale, t));
        item->SetLocalRotation(Quat::Lerp(from.rot, to.rot, t));
    }
}

void UILerpListInput::OnStart() {
    const Ref<engine::EventTrigger> trigger = GetSceneObject()->AddComponent<engine::EventTrigger>();
    trigger->Add(engine::UiEventKind::Drag, Bind(this, &UILerpListInput::DoDrag));
    trigger->Add(engine::UiEventKind::PointerDown, Bind(this, &UILerpListInput::DoDown));
    trigger->Add(engine::UiEventKind::PointerUp, Bind(this, &UILerpListInput::DoUp));
}

void UILerpListInput::DoDrag(Ref<engine::UiEvent> eventData) {
    // An event that is not a pointer event casts to null and is ignored.
    const Ref<engine::PointerEvent> pointer = engine::Cast<engine::PointerEvent>(eventData);
    if (uiLerpList && pointer) uiLerpList->OnDragList(pointer->delta);
}

void UILerpListInput::DoDown(Ref<engine::UiEvent> /*eventData*/) {
    if (uiLerpList) uiLerpList->OnPress(true);
}

void UILerpListInput::DoUp(Ref<engine::UiEvent> /*eventData*/) {
    if (uiLerpList) uiLerpList->OnPress(false);
}

}  // namespace ZR::Framework
