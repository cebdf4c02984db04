// What the user is doing in this frame. It changes only at the start of a frame, from what `InputFeed` was given.
//
//   if (Input::KeyWentDown(Key::Escape)) GoBack();
//   for (const Touch& touch : Input::Touches()) ...
//
// Positions are pixels of the screen, from its bottom left corner.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/key.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/object/annotations.h"

namespace engine {

enum class MouseButton { Left, Right, Middle };

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// An indirect touch is on a pad, not on the screen.
enum class TouchType { Direct, Indirect };

struct Touch {
    /// The same for as long as the finger is down.
    int32_t id = 0;
    /// A tap that is shorter than a frame is first seen as `Ended`.
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    /// Since the previous frame.
    Vec2 delta;
    TouchType type = TouchType::Direct;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// One step of typing: either a text, or a key that went down or repeats.
struct Keystroke {
    std::string text;
    Key key = Key::None;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

class Input {
public:
    Input() = delete;

    // A key or button can go both down and up in one frame.
    static bool IsKeyHeld(Key key);
    static bool KeyWentDown(Key key);
    static bool KeyWentUp(Key key);

    // The first finger on the screen also moves the mouse and holds its left button.
    static bool IsMouseHeld(MouseButton button);
    static bool MouseWentDown(MouseButton button);
    static bool MouseWentUp(MouseButton button);
    static Vec2 MousePosition();
    /// How far it moved in this frame, even while the cursor is locked.
    static Vec2 MouseDelta();
    /// Notches turned in this frame; y is positive away from the user.
    static Vec2 Wheel();
    /// True unless the latest pointing was done with a finger.
    static bool IsMousePresent();

    /// In the order in which they began. A touch is still here in the frame in which it is over.
    static const std::vector<Touch>& Touches();
    static int32_t TouchCount();
    /// Throws for an index that is out of range.
    static Touch GetTouch(int32_t index);
    /// On by default. While it is off, a finger that comes down beside another is ignored until it lifts.
    static bool MultiTouch();
    static void SetMultiTouch(bool enabled);

    /// In units of the earth's gravity, toward which it points at rest. Zero on a device without the sensor.
    static Vec3 Acceleration();

    /// This frame's typing, in order.
    static const std::vector<Keystroke>& Keystrokes();
    /// The texts of this frame's keystrokes, joined.
    static std::string TypedText();
    /// What the input method shows but has not committed yet.
    static std::string Composition();

    /// Turns on the input method, and the on-screen keyboard where there is one, for a field at this place.
    static void StartTextEntry(Rect field);
    static void StopTextEntry();
    /// None while no text is being entered.
    static std::optional<Rect> TextEntryField();
};

}  // namespace engine
