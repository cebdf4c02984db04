/*
 * Answers for buttons and axes by name, joining two sources: the keys in KeyBindings, read from
 * the keyboard's current state, and the values set from code, kept in `controls`. The setters only
 * store what is to come. BeginFrame, which InputFeed calls after it has applied its own events,
 * makes that the current state, so a value set during a frame does not alter what its later
 * readers see.
 */
#include "engine/input/virtual_input.h"

#include <deque>

#include "engine/input/internal/input_state.h"
#include "engine/object/hash.h"
#include "engine/object/reset.h"

namespace engine {
namespace {

struct KeyBinding {
    std::string_view name;
    Key key;
    /// How it pushes the axis of that name.
    float push = 1;
};

// A name may have several rows, and any of its keys will do. The push matters to Axis alone; the
// button queries ignore it.
constexpr KeyBinding KeyBindings[] = {
    {"Horizontal", Key::Right}, {"Horizontal", Key::D},       {"Horizontal", Key::Left, -1}, {"Horizontal", Key::A, -1},
    {"Vertical", Key::Up},      {"Vertical", Key::W},         {"Vertical", Key::Down, -1},   {"Vertical", Key::S, -1},
    {"Submit", Key::Enter},     {"Submit", Key::KeypadEnter}, {"Submit", Key::Space},        {"Cancel", Key::Escape},
};

struct Control {
    detail::ButtonState button;
    // Changes not yet shown, oldest first. They are queued, not overwritten, so a press and
    // release set between two frames are both seen.
    std::deque<bool> buttonChanges;
    float axis = 0;
    float nextAxis = 0;
};

Resettable<HashMap<std::string, Control>> controls{ResetStage::Engine};

// Looks up without adding, so asking for an unknown name leaves no entry behind.
const Control* Find(std::string_view name) {
    auto found = controls->find(name);
    return found == controls->end() ? nullptr : &found->second;
}

// The flag picks which member to test. Sources are not merged into one button: with Enter held,
// pressing Space makes WentDown("Submit") true again.
bool AnySource(std::string_view name, bool detail::ButtonState::* flag) {
    for (const KeyBinding& binding : KeyBindings) {
        if (binding.name == name && detail::InputState::Current().StateOf(binding.key).*flag) return true;
    }
    const Control* control = Find(name);
    return control && control->button.*flag;
}

}  // namespace

bool VirtualInput::IsHeld(std::string_view button) {
    return AnySource(button, &detail::ButtonState::held);
}

bool VirtualInput::WentDown(std::string_view button) {
    return AnySource(button, &detail::ButtonState::wentDown);
}

bool VirtualInput::WentUp(std::string_view button) {
    return AnySource(button, &detail::ButtonState::wentUp);
}

float VirtualInput::Axis(std::string_view axis) {
    const Control* control = Find(axis);
    float value = control ? control->axis : 0;
    for (const KeyBinding& binding : KeyBindings) {
        if (binding.name == axis && Input::IsKeyHeld(binding.key)) value += binding.push;
    }
    // Sources add up before the clamp: Right and D together give 2, which becomes 1, while D and A
    // cancel to 0.
    return Math::Clamp(value, -1.f, 1.f);
}

void VirtualInput::SetButton(std::string_view button, bool held) {
    (*controls)[std::string(button)].buttonChanges.push_back(held);
}

void VirtualInput::SetAxis(std::string_view axis, float value) {
    (*controls)[std::string(axis)].nextAxis = value;
}

void VirtualInput::BeginFrame() {
    for (auto& [name, control] : *controls) {
        // `nextAxis` is not reset, so an axis keeps its value until it is set again; of several
        // values set before a frame, the last counts.
        control.axis = control.nextAxis;
        control.button.BeginFrame();
        auto& changes = control.buttonChanges;
        // Stops at a press that follows a release in this frame. Of true, false, true, the first
        // two show now and the third in the next frame.
        for (; !changes.empty() && control.button.CanShow(changes.front()); changes.pop_front()) {
            control.button.Set(changes.front());
        }
    }
}

}  // namespace engine
