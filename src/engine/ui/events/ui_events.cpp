/*
 * Finds the components that receive an event. Each sending puts its receivers on one shared stack
 * and takes them off at its end, so a sending from within a receiver stacks on top: with three
 * receivers at 0 to 2, the nested one starts at 3.
 */
#include "engine/ui/events/ui_events.h"

#include <algorithm>

namespace engine {
namespace {

/// Empty between sendings.
std::vector<Ref<Component>>& ReceiverStack() {
    static std::vector<Ref<Component>> stack;
    return stack;
}

bool Receives(const Ref<Component>& component, const Type& handler) {
    return component->IsActiveAndEnabled() && component->GetType().IsA(handler);
}

}  // namespace

UiEvents::Receivers::Receivers(const Ref<SceneObject>& object, const Type& handler) : first(ReceiverStack().size()) {
    if (!object) return;
    for (const Ref<Component>& component : object->Components()) {
        if (Receives(component, handler)) ReceiverStack().push_back(component);
    }
    count = ReceiverStack().size() - first;
}

UiEvents::Receivers::~Receivers() {
    // Correct only if nested sendings have ended first, which their scopes ensure.
    ReceiverStack().resize(first);
}

Ref<Component> UiEvents::Receivers::operator[](size_t index) const {
    // Returned by value, since a nested sending may grow the stack and move its elements.
    return ReceiverStack()[first + index];
}

Ref<SceneObject> UiEvents::Nearest(Ref<SceneObject> object, const Type& handler) {
    for (; object; object = object->Parent()) {
        if (std::ranges::any_of(object->Components(), [&](auto& each) { return Receives(each, handler); }))
            return object;
    }
    return nullptr;
}

}  // namespace engine
