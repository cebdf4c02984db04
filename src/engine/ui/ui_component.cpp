/*
 * Looks up the object's rectangle on each call, which may replace a plain transform.
 */
#include "engine/ui/ui_component.h"

#include "engine/scene/scene_object.h"

namespace engine {

Ref<UiTransform> UiComponent::GetUiTransform() const {
    return UiTransform::Of(GetSceneObject());
}

}  // namespace engine
