#include "engine/input/input.h"

#include "engine/input/internal/input_state.h"

namespace engine {
namespace {

detail::InputState& State() {
    return detail::InputState::Current();
}

}  // namespace

bool Input::IsKeyHeld(Key key) {
    return State().StateOf(key).held;
}

bool Input::KeyWentDown(Key key) {
    return State().StateOf(key).wentDown;
}

bool Input::KeyWentUp(Key key) {
    return State().StateOf(key).wentUp;
}

bool Input::IsMouseHeld(MouseButton button) {
    return State().StateOf(button).held;
}

bool Input::MouseWentDown(MouseButton button) {
    return State().StateOf(button).wentDown;
}

bool Input::MouseWentUp(MouseButton button) {
    return State().StateOf(button).wentUp;
}

Vec2 Input::MousePosition() {
    return State().mousePosition.value_or(Vec2::Zero());
}

Vec2 Input::MouseDelta() {
    return State().mouseDelta;
}

Vec2 Input::Wheel() {
    return State().wheel;
}

bool Input::IsMousePresent() {
    return State().mousePresent;
}

const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

int32_t Input::TouchCount() {
    return static_cast<int32_t>(Touches().size());
}

Touch Input::GetTouch(int32_t index) {
    return Touches().at(index);
}

bool Input::MultiTouch() {
    return State().multiTouch;
}

void Input::SetMultiTouch(bool enabled) {
    State().multiTouch = enabled;
}

Vec3 Input::Acceleration() {
    return State().acceleration;
}

const std::vector<Keystroke>& Input::Keystrokes() {
    return State().keystrokes;
}

std::string Input::TypedText() {
    std::string text;
    for (const Keystroke& stroke : Keystrokes()) text += stroke.text;
    return text;
}

std::string Input::Composition() {
    return State().composition;
}

void Input::StartTextEntry(Rect field) {
    State().textEntryField = field;
}

void Input::StopTextEntry() {
    State().textEntryField.reset();
    State().composition.clear();
}

std::optional<Rect> Input::TextEntryField() {
    return State().textEntryField;
}

}  // namespace engine
