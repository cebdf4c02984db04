/*
 * Forwards pointer queries to the engine's input and ties each input module to the event system on
 * its object.
 */
#include "engine/ui/events/input_module.h"

namespace engine {

int32_t InputSource::TouchCount() const {
    return Input::TouchCount();
}

Touch InputSource::GetTouch(int32_t index) const {
    return Input::GetTouch(index);
}

bool InputSource::IsMousePresent() const {
    return Input::IsMousePresent();
}

Vec2 InputSource::MousePosition() const {
    return Input::MousePosition();
}

Vec2 InputSource::ScrollDelta() const {
    // Only the horizontal sign is flipped: a wheel of (2, 3) becomes (-2, 3).
    return Input::Wheel() * Vec2(-1, 1);
}

bool InputSource::IsMouseHeld(MouseButton button) const {
    return Input::IsMouseHeld(button);
}

bool InputSource::MouseWentDown(MouseButton button) const {
    return Input::MouseWentDown(button);
}

bool InputSource::MouseWentUp(MouseButton button) const {
    return Input::MouseWentUp(button);
}

Ref<UiEventSystem> InputModule::GetEventSystem() const {
    return GetSceneObject()->GetOrAddComponent<UiEventSystem>();
}

Ref<InputSource> InputModule::Source() const {
    // Made on first use, and again after `SetSource` was given none.
    if (!source) source = MakeComponent<InputSource>();
    return source;
}

void InputModule::SetSource(Ref<InputSource> value) {
    source = std::move(value);
}

void InputModule::OnEnable() {
    // Called for its side effect: it adds the event system if the object has none.
    GetEventSystem();
}

void InputModule::OnDisable() {
    // Looks without adding, so that disabling a module never creates an event system.
    if (const Ref<UiEventSystem> system = GetComponent<UiEventSystem>()) system->ChooseModule();
}

}  // namespace engine
