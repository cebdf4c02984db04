#include "support/engine/pointer_driver.h"

#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame.h"
#include "engine/scene/layers.h"
#include "engine/ui/canvas/canvas.h"

namespace testing_support {

using namespace engine;

namespace {

// The feed holds back what would hide an earlier event of the same frame.
void RunUntilFed() {
    do Frame::Run();
    while (InputFeed::HasPending());
}

}  // namespace

ScreenSpot::ScreenSpot(const Ref<SceneObject>& object) {
    Canvas::UpdateAll();
    const Ref<UiTransform> rect = Cast<UiTransform>(object->GetTransform());
    const Vec3 middle = object->GetTransform()->LocalToWorldPoint(Vec3(rect ? rect->GetRect().Center() : Vec2::Zero()));
    const Ref<Canvas> canvas = Canvas::Around(object);
    position = UiTransform::WorldToScreen(middle, canvas ? canvas->EventCamera() : Camera::Main());
}

std::optional<ScreenSpot> ScreenSpot::Drawn(const Ref<SceneObject>& object, Vec3 within) {
    if (!object || !object->IsActiveInHierarchy()) return std::nullopt;
    std::optional<Vec3> low, high;
    int32_t layer = object->Layer();
    for (const Ref<Renderer>& renderer : object->GetComponentsInChildren<Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const Bounds bounds = renderer->WorldBounds();
        low = low ? Vec3::Min(*low, bounds.Min()) : bounds.Min();
        high = high ? Vec3::Max(*high, bounds.Max()) : bounds.Max();
        layer = renderer->GetSceneObject()->Layer();
    }
    if (!low) return std::nullopt;
    // The cameras come in the order in which they draw: the last one whose view holds the point shows it over the
    // others.
    const Vec3 point = *low + (*high - *low) * within;
    std::optional<Vec2> seen;
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->target || !Layers::InMask(layer, camera->cullingMask)) continue;
        const Vec3 onScreen = camera->WorldToScreen(point);
        if (onScreen.z < camera->nearPlane || onScreen.z > camera->farPlane) continue;
        if (camera->GetPixelRect().Contains(Vec2(onScreen.x, onScreen.y))) seen = Vec2(onScreen.x, onScreen.y);
    }
    if (!seen) return std::nullopt;
    return ScreenSpot(*seen);
}

PointerDriver PointerDriver::Mouse(MouseButton button) {
    PointerDriver driver;
    driver.button = button;
    return driver;
}

PointerDriver PointerDriver::Finger(int32_t id) {
    PointerDriver driver;
    driver.fingerId = id;
    return driver;
}

void PointerDriver::Press(ScreenSpot spot) {
    position = spot.position;
    down = true;
    if (fingerId) {
        InputFeed::BeginTouch(*fingerId, position);
    } else {
        InputFeed::MoveMouse(position);
        InputFeed::SetMouseButton(button, true);
    }
    RunUntilFed();
}

void PointerDriver::MoveTo(ScreenSpot spot) {
    position = spot.position;
    if (!fingerId) {
        InputFeed::MoveMouse(position);
    } else if (down) {
        InputFeed::MoveTouch(*fingerId, position);
    }
    RunUntilFed();
}

void PointerDriver::Release() {
    down = false;
    fingerId ? InputFeed::EndTouch(*fingerId) : InputFeed::SetMouseButton(button, false);
    RunUntilFed();
}

void PointerDriver::Scroll(ScreenSpot spot, float notches) {
    InputFeed::MoveMouse(spot.position);
    InputFeed::TurnWheel({0, notches});
    RunUntilFed();
}

void PointerDriver::Click(ScreenSpot spot) {
    Press(spot);
    Release();
}

void PointerDriver::SlideTo(ScreenSpot spot, int frames) {
    const Vec2 start = position;
    for (int frame = 1; frame <= frames; ++frame) {
        MoveTo(Vec2::Lerp(start, spot.position, static_cast<float>(frame) / frames));
    }
}

void PointerDriver::Drag(ScreenSpot from, ScreenSpot to, int frames) {
    Press(from);
    SlideTo(to, frames);
    Release();
}

}  // namespace testing_support
