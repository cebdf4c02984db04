/*
 * Runs the input phase of a frame: the system enabled first updates the modules on its object,
 * settles which one is active and lets that one process the input. It also keeps the selected
 * object and merges the hits of all enabled ray casters into one sorted list. Modules and the
 * selection are held weakly, so either may vanish between frames.
 */
#include "engine/ui/events/ui_event_system.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/object/list.h"
#include "engine/object/reset.h"
#include "engine/os/application.h"
#include "engine/render/camera.h"
#include "engine/scene/frame.h"
#include "engine/ui/events/input_module.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/events/ui_events.h"

namespace engine {
namespace {

Resettable<std::vector<Ref<UiEventSystem>>> enabledSystems{ResetStage::Engine};

/// Greater is in front. The ids decide ties as the order of drawing does, the later made on top.
auto Frontness(const PointerHit& hit) {
    const Ref<Camera> camera = hit.raycaster ? hit.raycaster->EventCamera() : nullptr;
    // NaN compares as neither less nor greater, which would break the consistent order that
    // sorting requires.
    const auto sortable = [](float number) { return std::isnan(number) ? 0 : number; };
    // Compared from left to right, so a hit through a camera of depth 1 at distance 50 beats one
    // of depth 0 at distance 2. No camera means infinity, in front of every finite depth. The
    // distance is negated to make the nearer hit greater.
    return std::tuple(camera ? sortable(camera->depth) : Math::Infinity, hit.sortingLayer, hit.sortingOrder,
                      -sortable(hit.distance), hit.canvasOrder, hit.depth, hit.object ? hit.object->InstanceId() : 0);
}

}  // namespace

const FrameHook UiEventSystem::frameHook{FramePhase::Input, &UiEventSystem::RunFrame};

Ref<UiEventSystem> UiEventSystem::Current() {
    return enabledSystems->empty() ? nullptr : enabledSystems->front();
}

Ref<InputModule> UiEventSystem::CurrentModule() const {
    if (!IsActiveAndEnabled()) return nullptr;
    for (const Ref<Component>& component : GetSceneObject()->Components()) {
        if (Ref<InputModule> module = Cast<InputModule>(component); module && module->IsActiveAndEnabled())
            return module;
    }
    return nullptr;
}

void UiEventSystem::RunFrame() {
    const Ref<UiEventSystem> system = Current();
    if (!system) return;
    const Ref<SceneObject> object = system->GetSceneObject();
    // Every enabled module is updated, not just the active one. An update may add or remove
    // components, so the list is read again at each step.
    for (size_t i = 0; i < object->Components().size(); ++i) {
        const Ref<InputModule> module = Cast<InputModule>(object->Components()[i]);
        if (module && module->IsActiveAndEnabled()) Guarded([&] { module->UpdateModule(); });
    }
    // Chosen after the updates, so a module that one of them enabled or disabled counts in this
    // frame already.
    system->ChooseModule();
    if (const Ref<InputModule> module = system->activeModule.Lock()) module->Process();
}

void UiEventSystem::ChooseModule() {
    const Ref<InputModule> chosen = CurrentModule();
    if (chosen == activeModule) return;
    // The new module is stored before either call, so a nested ChooseModule does not repeat the
    // change.
    const Ref<InputModule> old = std::exchange(activeModule, chosen).Lock();
    if (old) Guarded([&] { old->DeactivateModule(); });
    if (chosen) Guarded([&] { chosen->ActivateModule(); });
}

bool UiEventSystem::HasFocus() const {
    return Application::HasFocus();
}

Ref<SceneObject> UiEventSystem::Selected() const {
    return selected ? selected.Lock() : nullptr;
}

void UiEventSystem::SetSelected(Ref<SceneObject> object, Ref<UiEvent> cause) {
    if (selecting) {
        Log::Error("\"{0}\" cannot be selected while the selection is changing", object ? object->Path() : "Nothing");
        return;
    }
    if (object == Selected()) return;
    if (!cause) cause = Make<UiEvent>(this);
    selecting = true;
    UiEvents::Send(Selected(), &DeselectHandler::OnDeselect, cause);
    // Receivers of OnDeselect still find the old object selected, and those of OnSelect find the
    // new one.
    selected = object;
    UiEvents::Send(object, &SelectHandler::OnSelect, cause);
    selecting = false;
}

void UiEventSystem::RaycastAll(Ref<PointerEvent> event, std::vector<PointerHit>& hits) const {
    hits.clear();
    for (size_t i = 0; i < Raycaster::All().size(); ++i) {
        const Ref<Raycaster> raycaster = Raycaster::All()[i];
        Guarded([&] { raycaster->Raycast(event, hits); });
    }
    std::ranges::sort(hits, std::ranges::greater(), Frontness);
}

void UiEventSystem::OnEnable() {
    enabledSystems->emplace_back(this);
}

void UiEventSystem::OnDisable() {
    RemoveFirst(*enabledSystems, this);
    // RunFrame serves only the current system, so a disabled one has to let go of its active
    // module here.
    ChooseModule();
}

}  // namespace engine
