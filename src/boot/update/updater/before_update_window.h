// What the two pre-update boxes share: building their window from a template under the scene's canvas.

#pragma once

#include <string_view>

#include "core/runtime/prelude.h"

namespace engine {
class Canvas;
}

namespace ZR::BeforeUpdateWindow {

/// The canvas of the active object named "Canvas", unless `canvas` still has one.
void FindCanvas(Ref<engine::Canvas>& canvas);
/// A hidden copy of the template at the canvas's origin; none, logged, without a canvas or a template.
Ref<SceneObject> Build(std::string_view templatePath, const Ref<engine::Canvas>& canvas);
/// The component of that type on the window's child, or none, logged.
Ref<Component> Part(const Ref<SceneObject>& window, std::string_view child, const engine::Type& type);

template <class T>
Ref<T> Part(const Ref<SceneObject>& window, std::string_view child) {
    return engine::Cast<T>(Part(window, child, engine::TypeOf<T>()));
}

}  // namespace ZR::BeforeUpdateWindow
