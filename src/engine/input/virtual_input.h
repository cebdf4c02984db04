// Buttons and axes that go by name, so that keys and on-screen controls can drive the same action.
//
//   VirtualInput::SetButton("Jump", true);          // from a control
//   if (VirtualInput::WentDown("Jump")) Jump();     // anywhere, from the next frame on
//
// A name that nobody has set is not held, and its axis is at 0. The keyboard drives four names as well: the axes
// "Horizontal" and "Vertical" (the arrows, and W, A, S, D) and the buttons "Submit" (Enter, Space) and "Cancel"
// (Escape).

#pragma once

#include <string_view>

namespace engine {

class VirtualInput {
public:
    VirtualInput() = delete;

    static bool IsHeld(std::string_view button);
    static bool WentDown(std::string_view button);
    static bool WentUp(std::string_view button);
    /// In -1..1.
    static float Axis(std::string_view axis);

    // These hold from the next frame on, so that every reader of a frame sees the same.
    static void SetButton(std::string_view button, bool held);
    static void SetAxis(std::string_view axis, float value);

private:
    friend class InputFeed;
    static void BeginFrame();
};

}  // namespace engine
