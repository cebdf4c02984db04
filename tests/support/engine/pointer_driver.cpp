/*
 * Turns objects into points on the screen, and pointer actions into events for the input feed. A
 * ScreenSpot made from an object carries its position and, if a player could not see it there, a
 * refusal. The driver looks at the refusal before it feeds anything, then runs frames until the
 * feed has handed on its events. Clicks and drags are built from Press, MoveTo and Release, which
 * share the driver's last position and whether it is down.
 */
#include "support/engine/pointer_driver.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "engine/object/format.h"
#include "engine/os/screen.h"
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
    // At least one frame runs even when nothing is pending, so a refused action takes its frame
    // too.
    do Frame::Run();
    while (InputFeed::HasPending());
}

// The middle of the object, through its canvas's camera; without a canvas, through the main one.
Vec2 SeenAt(const Ref<SceneObject>& object) {
    if (!object) return Vec2::Zero();
    // The canvases are updated first, because the rectangle and the world position are read just
    // below, perhaps before any frame has run.
    Canvas::UpdateAll();
    const Ref<UiTransform> rect = Cast<UiTransform>(object->GetTransform());
    // The middle of a rectangle need not be its local origin; an object without one is aimed at by
    // its origin.
    const Vec3 middle = object->GetTransform()->LocalToWorldPoint(Vec3(rect ? rect->GetRect().Center() : Vec2::Zero()));
    const Ref<Canvas> canvas = Canvas::Around(object);
    return UiTransform::WorldToScreen(middle, canvas ? canvas->EventCamera() : Camera::Main());
}

// Being enabled is not enough: the camera must also be among those that Camera::All lists.
bool IsOn(const Ref<Camera>& camera) {
    if (!camera || !camera->IsActiveAndEnabled()) return false;
    for (const Ref<Camera>& on : Camera::All()) {
        if (on == camera) return true;
    }
    return false;
}

// Collects the names from the object up to its root and joins them in reverse, giving a quoted
// path such as "Menu/Panel/Ok". The object must not be null.
std::string NameOf(const Ref<SceneObject>& object) {
    std::vector<std::string> names;
    for (Ref<Transform> at = object->GetTransform(); at; at = at->Parent())
        names.push_back(at->GetSceneObject()->Name());
    std::string path = "\"";
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (name != names.rbegin()) path += '/';
        path += *name;
    }
    return path + "\"";
}

// Whether the spot lies refused: the test fails, and the pointer is not moved there.
bool Refused(const ScreenSpot& spot) {
    if (!spot.refusal) return false;
    ADD_FAILURE() << "A player could not touch that: " << *spot.refusal;
    return true;
}

}  // namespace

std::optional<std::string> ScreenSpot::WhyUnseen(const Ref<SceneObject>& object) {
    if (!object) return "there is no object";
    if (!object->IsActiveInHierarchy()) return NameOf(object) + " is hidden";
    // A canvas that is off on any ancestor hides the object, not just the nearest one.
    for (Ref<Transform> at = object->GetTransform(); at; at = at->Parent()) {
        const Ref<Canvas> own = at->GetSceneObject()->GetComponent<Canvas>();
        if (own && !own->Enabled()) return NameOf(object) + " lies on a canvas that is off";
    }
    const Ref<Canvas> canvas = Canvas::Around(object);
    Ref<Camera> camera;
    if (!canvas) {
        camera = Camera::Main();
        if (!camera) return NameOf(object) + " lies in a scene that no camera that is on draws";
    } else if (canvas->Mode() == CanvasMode::World || canvas->WorldCamera()) {
        camera = canvas->EventCamera();
        if (!IsOn(camera)) return NameOf(object) + " lies on a canvas whose camera is off";
        if (!Layers::InMask(object->Layer(), camera->cullingMask))
            return NameOf(object) + " lies on a layer that its canvas's camera does not draw";
    }
    const Vec2 at = SeenAt(object);
    // The camera is still null for a canvas that is neither in the world nor given a camera; the
    // whole screen then counts instead of a camera's own rectangle.
    const Rect screen = camera ? camera->GetPixelRect() : Rect(0, 0, Screen::Width(), Screen::Height());
    if (!screen.Contains(at)) return engine::Format("{0} lies off the screen, at {1}", NameOf(object), at);
    return std::nullopt;
}

// The position is worked out even for a spot that is refused, and is zero for a missing object, so
// look at the refusal before using it.
ScreenSpot::ScreenSpot(const Ref<SceneObject>& object) : position(SeenAt(object)), refusal(WhyUnseen(object)) {}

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
        // The z of a screen point is its depth, so this drops points behind the camera or outside
        // its planes.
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
    if (Refused(spot)) return RunUntilFed();
    position = spot.position;
    down = true;
    if (fingerId) {
        InputFeed::BeginTouch(*fingerId, position);
    } else {
        // The mouse moves before its button goes down, so that the press happens at the spot and
        // not where the mouse was.
        InputFeed::MoveMouse(position);
        InputFeed::SetMouseButton(button, true);
    }
    RunUntilFed();
}

void PointerDriver::MoveTo(ScreenSpot spot) {
    if (Refused(spot)) return RunUntilFed();
    position = spot.position;
    if (!fingerId) {
        InputFeed::MoveMouse(position);
    } else if (down) {
        // While the finger is up only the position is remembered, and no touch is fed.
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
    if (Refused(spot)) return RunUntilFed();
    // The driver's own position stays as it was, so a later SlideTo does not start from here.
    InputFeed::MoveMouse(spot.position);
    InputFeed::TurnWheel({0, notches});
    RunUntilFed();
}

void PointerDriver::Click(ScreenSpot spot) {
    // Checked before Press, which would only skip itself: Release would still feed the end of a
    // press that never began.
    if (Refused(spot)) return RunUntilFed();
    Press(spot);
    Release();
}

void PointerDriver::SlideTo(ScreenSpot spot, int frames) {
    // Copied because MoveTo overwrites the position at each step. From x = 0 to 80 in 8 frames the
    // steps land on 10, 20 and so on up to 80.
    const Vec2 start = position;
    for (int frame = 1; frame <= frames; ++frame) {
        MoveTo(Vec2::Lerp(start, spot.position, static_cast<float>(frame) / frames));
    }
}

void PointerDriver::Drag(ScreenSpot from, ScreenSpot to, int frames) {
    // Both ends are checked before the press, so a refused target leaves nothing half dragged. If
    // the first is refused, the second is not reported.
    if (Refused(from) || Refused(to)) return RunUntilFed();
    Press(from);
    SlideTo(to, frames);
    Release();
}

}  // namespace testing_support
