#include "boot/update/updater/before_update_window.h"

#include "assets/paths/resource_manager.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"

namespace ZR::BeforeUpdateWindow {

using QVClient::QVLog;

void FindCanvas(Ref<engine::Canvas>& canvas) {
    if (canvas) return;
    const Ref<SceneObject> node = SceneObject::Find("Canvas");
    canvas = node ? node->GetComponent<engine::Canvas>() : nullptr;
}

Ref<SceneObject> Build(std::string_view templatePath, const Ref<engine::Canvas>& canvas) {
    if (!canvas) {
        QVLog::Error("[BeforeUpdate] no canvas for the window {0}", templatePath);
        return nullptr;
    }
    const Ref<SceneObject> original = engine::Cast<SceneObject>(Framework::ResourceManager::Load(templatePath));
    if (!original) {
        QVLog::Error("[BeforeUpdate] cannot load the window {0}", templatePath);
        return nullptr;
    }
    Ref<SceneObject> window = engine::Instantiate(original, canvas->GetSceneObject());
    if (!window) return nullptr;
    window->GetTransform()->SetLocalPosition({0, 0, 0});
    window->GetTransform()->SetLocalScale({1, 1, 1});
    window->SetActive(false);
    return window;
}

Ref<Component> Part(const Ref<SceneObject>& window, std::string_view child, const engine::Type& type) {
    const Ref<SceneObject> node = window->FindChild(child);
    Ref<Component> part = node ? node->GetComponent(type) : nullptr;
    if (!part) QVLog::Error("[BeforeUpdate] the window {0} has no {1} at {2}", window->Path(), type.Name(), child);
    return part;
}

}  // namespace ZR::BeforeUpdateWindow
