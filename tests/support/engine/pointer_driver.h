// Points, clicks and drags as a user would: by injected input alone, and running the frames that it takes.
//
//   PointerDriver finger = PointerDriver::Finger();
//   finger.Click(okButton);
//   finger.Drag(card, {400, 300});
//
// It aims at the middle of an object and does not check what it hits, so a covered button is not clicked. It refuses,
// as a failure of the test, to aim at an object that no camera that is on draws, or whose middle lies off the screen:
// a player could not touch it.

#pragma once

#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace testing_support {

/// A point of the screen, or the place where an object is seen.
struct ScreenSpot {
    ScreenSpot(float x, float y) : position(x, y) {}
    ScreenSpot(engine::Vec2 position) : position(position) {}
    /// Through its canvas's camera; without a canvas, through the main one. An object that is not seen there is
    /// refused.
    ScreenSpot(const engine::Ref<engine::SceneObject>& object);
    template <std::derived_from<engine::Component> T>
    ScreenSpot(const engine::Ref<T>& component) : ScreenSpot(component->GetSceneObject()) {}

    /// Where the object's picture is seen: a point of its renderers' bounds, the object's own and its children's, as
    /// fractions of the bounds from their least corner (the middle by default), through the last camera that draws
    /// them on the screen. None while no camera draws it.
    static std::optional<ScreenSpot> Drawn(const engine::Ref<engine::SceneObject>& object,
                                           engine::Vec3 within = {0.5f, 0.5f, 0.5f});

    /// Why a player could not touch it: it is missing or hidden, no camera that is on draws it, or it lies off the
    /// screen. None for a point, and for an object that shows.
    static std::optional<std::string> WhyUnseen(const engine::Ref<engine::SceneObject>& object);

    engine::Vec2 position;
    /// Set when the spot was taken from an object that is not seen (`WhyUnseen`).
    std::optional<std::string> refusal;
};

class PointerDriver {
public:
    static PointerDriver Mouse(engine::MouseButton button = engine::MouseButton::Left);
    static PointerDriver Finger(int32_t id = 0);

    // Each of these takes one frame. A refused spot fails the test, and the pointer does nothing but the frame.
    void Press(ScreenSpot spot);
    /// A finger that is not down has nowhere to be, so nothing happens but the frame.
    void MoveTo(ScreenSpot spot);
    void Release();
    /// Turns the mouse's wheel; positive is away from the user.
    void Scroll(ScreenSpot spot, float notches);

    void Click(ScreenSpot spot);
    /// Moves there in equal steps, one in each frame.
    void SlideTo(ScreenSpot spot, int frames = 8);
    /// Presses, slides and lets go while still moving, so that a list is flung.
    void Drag(ScreenSpot from, ScreenSpot to, int frames = 8);

private:
    PointerDriver() = default;

    engine::MouseButton button = engine::MouseButton::Left;
    std::optional<int32_t> fingerId;
    engine::Vec2 position;
    bool down = false;
};

}  // namespace testing_support
