// What the event system hands to its receivers. An event is shared: all receivers see what one of them writes, and a
// pointer's event is the same object from frame to frame.

#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Camera;
class Raycaster;
class UiEventSystem;

class UiEvent : public Object {
public:
    explicit UiEvent(Ref<UiEventSystem> eventSystem = nullptr);

    Ref<UiEventSystem> GetEventSystem() const;

    /// Set by a receiver to say that nobody else need act on it. The sender clears it before the next step.
    bool used = false;

private:
    Weak<UiEventSystem> eventSystem;
};

enum class MoveDirection { Left, Up, Right, Down, None };

/// The arrow keys, for the selected object.
class MoveEvent : public UiEvent {
public:
    using UiEvent::UiEvent;

    MoveDirection direction = MoveDirection::None;
};

/// Something that lies under a pointer.
struct PointerHit {
    /// None for no hit.
    Ref<SceneObject> object;
    Ref<Raycaster> raycaster;
    /// From the camera's near plane, along the ray.
    float distance = 0;
    Vec3 worldPosition;
    Vec2 screenPosition;

    // What orders hits, beside the camera and the distance; a greater one is in front.
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    int64_t canvasOrder = 0;
    int32_t depth = 0;
};

/// One finger, or one button of the mouse. Positions are pixels of the screen.
class PointerEvent : public UiEvent {
public:
    // A finger has its touch's id.
    static constexpr int32_t kLeftMouseId = -1;
    static constexpr int32_t kRightMouseId = -2;
    static constexpr int32_t kMiddleMouseId = -3;

    using UiEvent::UiEvent;

    /// The cameras through which the current hit and the press were seen; none on an overlay canvas.
    Ref<Camera> EnterCamera() const;
    Ref<Camera> PressCamera() const;

    bool IsMoving() const { return delta.SquaredLength() > 0; }
    bool IsScrolling() const { return scrollDelta.SquaredLength() > 0; }

    /// Back to a new event's state, for one that is reused.
    void Clear();
    std::string ToString() const override;

    int32_t pointerId = kLeftMouseId;
    MouseButton button = MouseButton::Left;
    Vec2 position;
    /// Since the previous frame.
    Vec2 delta;
    Vec2 pressPosition;
    /// Notches of the wheel. A positive y, away from the user, moves a list's content down, and a positive x to the
    /// right.
    Vec2 scrollDelta;

    PointerHit currentHit;
    PointerHit pressHit;

    /// The object that it is over.
    Ref<SceneObject> enterTarget;
    /// That object and those above it: all that have been entered and not left.
    std::vector<Ref<SceneObject>> hovered;
    /// The receiver of the press, and so of the release and the click.
    Ref<SceneObject> pressTarget;
    /// What was hit by the press, receiver or not.
    Ref<SceneObject> rawPressTarget;
    /// The receiver of the press before, by which clicks are counted.
    Ref<SceneObject> previousPressTarget;
    Ref<SceneObject> dragTarget;

    bool eligibleForClick = false;
    /// The unscaled time of the latest press, and how many came in quick succession.
    float clickTime = 0;
    int32_t clickCount = 0;
    /// A receiver of the potential drag clears it to have the drag begin with the first movement.
    bool useDragThreshold = true;
    bool dragging = false;
};

}  // namespace engine
