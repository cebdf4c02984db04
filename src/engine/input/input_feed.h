// The one way in for input: the window passes on the user's, and a test makes up its own.
//
//   InputFeed::MoveMouse({100, 50});
//   InputFeed::SetMouseButton(MouseButton::Left, true);
//   Frame::Run();
//
// Events take effect in order, at the start of the next frame. One that would hide an earlier one of the same frame (a
// second click, or a move away from a click) waits for the frame after, with all that follow it: however slow the
// frames, no click is lost or lands in the wrong place.

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/input/input.h"

namespace engine {

class NO_SCRIPT InputFeed {
public:
    /// The order of `BeginFrame` among the hooks of `FramePhase::Input`. The devices are read before it.
    static constexpr int FrameOrder = -10;

    InputFeed() = delete;

    /// Pressing a key that is held repeats it.
    static void SetKey(Key key, bool held);
    static void TypeText(std::string_view text);
    static void SetComposition(std::string_view text);

    static void MoveMouse(Vec2 position);
    /// Movement that leaves the pointer where it is, as under a locked cursor.
    static void NudgeMouse(Vec2 delta);
    static void SetMouseButton(MouseButton button, bool held);
    static void TurnWheel(Vec2 notches);

    static void BeginTouch(int32_t id, Vec2 position, TouchType type = TouchType::Direct);
    static void MoveTouch(int32_t id, Vec2 position);
    static void EndTouch(int32_t id);
    static void CancelTouch(int32_t id);

    static void SetAcceleration(Vec3 acceleration);

    /// Lets go of every key and button and cancels every touch, as when the focus is lost.
    static void ReleaseAll();

    /// Whether events are still waiting for a frame.
    static bool HasPending();
    /// Makes the waiting events this frame's input. The frame calls it.
    static void BeginFrame();
};

}  // namespace engine
