/*
 * Calls a method by name on an object's components, one after another, and notes whether any of
 * them took it. The overload for a path only looks up the object first.
 */
#include "engine/scene/messages.h"

#include "engine/object/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

bool DeliverMessage(const Ref<SceneObject>& object, std::string_view method, const MethodArgument& argument) {
    if (!object || !object->IsActiveInHierarchy()) return false;
    bool delivered = false;
    // Walks a copy, since a receiver may add or remove components meanwhile.
    for (const Ref<Component>& component : std::vector(object->Components())) {
        // An earlier receiver may have destroyed it.
        if (!component) continue;
        // A receiver that throws never assigns the result, so it still counts as called.
        CallResult result = CallResult::Called;
        Guarded([&] { result = CallMethod(*component, method, argument); });
        delivered |= result == CallResult::Called;
        if (result == CallResult::WrongArgument) {
            Log::Error("{0} cannot take the argument of the message \"{1}\"", component, method);
        }
    }
    return delivered;
}

bool DeliverMessage(std::string_view objectPath, std::string_view method, const MethodArgument& argument) {
    return DeliverMessage(SceneObject::Find(objectPath), method, argument);
}

}  // namespace engine
