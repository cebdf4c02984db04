#pragma once

#include "engine/ui/events/ui_event_system.h"

namespace engine {

/// Where a module reads the pointers: the engine's input, unless a derived class says otherwise.
class InputSource : public Component {
public:
    virtual int32_t TouchCount() const;
    virtual Touch GetTouch(int32_t index) const;
    virtual bool IsMousePresent() const;
    virtual Vec2 MousePosition() const;
    /// As `PointerEvent::scrollDelta` has it.
    virtual Vec2 ScrollDelta() const;
    virtual bool IsMouseHeld(MouseButton button) const;
    virtual bool MouseWentDown(MouseButton button) const;
    virtual bool MouseWentUp(MouseButton button) const;
};

/// The part of an event system that decides which events the input stands for.
class InputModule : public Component {
public:
    /// The one on its object, which is added if there is none.
    Ref<UiEventSystem> GetEventSystem() const;

    Ref<InputSource> Source() const;
    /// None goes back to the engine's input.
    void SetSource(Ref<InputSource> value);

    /// Each frame, for every enabled module, before the active one processes.
    virtual void UpdateModule() {}
    /// Each frame, for the active module.
    virtual void Process() = 0;
    virtual void ActivateModule() {}
    /// It was the active module, and has been disabled or replaced.
    virtual void DeactivateModule() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    mutable Ref<InputSource> source;
};

}  // namespace engine
