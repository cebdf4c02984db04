/*
 * Drives a component through its life by comparing its state with what its object and its own
 * switch ask for. `Reconcile` creates it on first activity and then starts or stops it through
 * `SetRunning`, which also keeps the frame's visit lists in step. The end comes in two stages:
 * `EndLife` runs the last callbacks, then `Release` marks the component destroyed.
 */
#include "engine/scene/component.h"

#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/internal/inner_references.h"
#include "engine/scene/visit_list.h"

namespace engine {

Component::Component() = default;

Ref<SceneObject> Component::GetSceneObject() const {
    return life.owner.Lock();
}

Ref<Transform> Component::GetTransform() const {
    return life.owner->GetTransform();
}

const std::string& Component::Name() const {
    const Ref<SceneObject> owner = GetSceneObject();
    return owner.Get() ? owner->Name() : Asset::Name();
}

void Component::SetName(std::string name) {
    life.owner->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
    life.enabled = enabled;
    Reconcile();
}

void Component::Reconcile() {
    // The callbacks may drop every other reference to either.
    const Ref<Component> keep = this;
    const Ref<SceneObject> owner = GetSceneObject();
    if (!owner || life.creating || life.ended) return;

    if (!life.created && owner->IsActiveInHierarchy()) {
        // While `creating` is set, nested calls return early. If `OnCreate` disables the
        // component, that just changes `enabled`, and `SetRunning` below reads the outcome, so
        // `OnEnable` does not run.
        life.created = life.creating = true;
        Guarded([this] { OnCreate(); });
        life.creating = false;
        if (life.ended) return;
    }
    SetRunning(life.enabled && owner->IsActiveInHierarchy());
    if (!owner->IsActiveInHierarchy() && std::exchange(life.ownerWasActive, false)) Guarded(onDeactivated);
}

void Component::SetRunning(bool running) {
    // The state flips before the callback, so a nested call with the same value does nothing.
    if (std::exchange(life.running, running) == running) return;
    if (running) {
        detail::VisitList::Join(*this);
        Guarded([this] { OnEnable(); });
    } else {
        detail::VisitList::Leave(*this);
        Guarded([this] { OnDisable(); });
    }
}

void Component::EndLife() {
    // The first call wins, even if a last callback destroys the component again.
    if (std::exchange(life.ended, true)) return;
    SetRunning(false);
    if (life.created) Guarded([this] { OnDestroy(); });
    Guarded(onDeactivated);
}

void Component::Release() {
    life.ended = true;
    MarkDestroyed();
    onDeactivated = nullptr;
    detail::DropDestroyedComponents(*this);
}

void Component::OnUnload() {
    const Ref<SceneObject> owner = GetSceneObject();
    EndLife();
    Release();
    if (owner) RemoveFirst(owner->components, this);
}

}  // namespace engine
