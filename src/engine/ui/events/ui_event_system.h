// Turns input into events for the objects under the pointer and for the selected one.
//
//   SceneObject::Create("Input")->AddComponent<StandardInputModule>();   // brings its event system with it
//
// Each frame, after the input is read, the current system updates the modules beside it and has the active one process
// the input. What can be hit is up to the enabled ray casters.

#pragma once

#include <vector>

#include "engine/ui/events/ui_event.h"

namespace engine {

class FrameHook;
class InputModule;

class UiEventSystem : public Component {
public:
    /// The one that was enabled first. Any other does nothing.
    static Ref<UiEventSystem> Current();

    /// The first enabled module on its object.
    Ref<InputModule> CurrentModule() const;
    /// Whether the application has the keyboard.
    bool HasFocus() const;

    Ref<SceneObject> Selected() const;
    /// Tells the old object and then the new one, which may be none. From within those calls it is logged and refused.
    void SetSelected(Ref<SceneObject> object, Ref<UiEvent> cause = nullptr);
    bool IsSelecting() const { return selecting; }

    /// Replaces what the list holds with all that lies under the event's position, the frontmost first.
    void RaycastAll(Ref<PointerEvent> event, std::vector<PointerHit>& hits) const;

    /// How many pixels a pointer must move from its press before it drags.
    AUTHORED int32_t dragThreshold = 10;
    /// Whether the selected object gets move, submit and cancel events.
    AUTHORED bool sendNavigationEvents = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class InputModule;

    static const FrameHook frameHook;

    static void RunFrame();
    void ChooseModule();

    Weak<InputModule> activeModule;
    Weak<SceneObject> selected;
    bool selecting = false;
};

}  // namespace engine
