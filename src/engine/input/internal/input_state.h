// The state behind `Input`.

#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine::detail {

/// A key or button as one frame sees it.
struct ButtonState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;

    bool Changed() const { return wentDown || wentUp; }
    /// A frame can show a press and then a release, but nothing after a release.
    bool CanShow(bool nowHeld) const { return !(nowHeld && wentUp); }

    void Set(bool nowHeld) {
        if (nowHeld != held) (nowHeld ? wentDown : wentUp) = true;
        held = nowHeld;
    }

    void BeginFrame() { wentDown = wentUp = false; }
};

/// Each operation that answers `bool` answers false, and does nothing, if it has to wait for the next frame.
struct InputState {
    static InputState& Current();

    void BeginFrame();

    bool SetKey(Key key, bool held);
    bool MoveMouse(Vec2 position);
    bool SetMouseButton(MouseButton button, bool held);
    bool BeginTouch(int32_t id, Vec2 position, TouchType type);
    bool MoveTouch(int32_t id, Vec2 position);
    bool FinishTouch(int32_t id, TouchPhase phase);
    void ReleaseAll();

    /// One that is never held for a value outside the enumeration.
    ButtonState StateOf(Key key) const;
    ButtonState StateOf(MouseButton button) const;

    std::array<ButtonState, static_cast<size_t>(Key::RightSystem) + 1> keys;
    std::vector<Keystroke> keystrokes;
    std::string composition;
    std::optional<Rect> textEntryField;

    std::array<ButtonState, static_cast<size_t>(MouseButton::Middle) + 1> mouseButtons;
    std::optional<Vec2> mousePosition;
    Vec2 mouseDelta;
    Vec2 wheel;
    bool mousePresent = true;

    std::vector<Touch> touches;
    /// The finger that the mouse follows.
    std::optional<int32_t> leadingTouch;
    bool multiTouch = true;

    Vec3 acceleration;

private:
    Touch* FindTouch(int32_t id);
    ButtonState& LeftButton() { return mouseButtons[static_cast<size_t>(MouseButton::Left)]; }
};

}  // namespace engine::detail
