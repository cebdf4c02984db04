/*
 * Gives a component a new scene object named after its type, made persistent before the component
 * is attached.
 */
#include "core/runtime/singleton_behavior.h"

#include "engine/scene/scene_object.h"

namespace ZR::Framework {

void detail::PlaceOnOwnObject(Ref<Component> component) {
    Ref<SceneObject> object = SceneObject::Create(component->GetType().Name());
    object->MakePersistent();
    object->Attach(component);
}

}  // namespace ZR::Framework
