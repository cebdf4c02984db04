/*
 * Keeps a table of registered windows and turns a name into a live one. A show request goes
 * through CacheUI or CacheUIAsync, which return the existing controller or load the blueprint for
 * OnCreateUI to instantiate, and then OnShowUI activates it. Records in uis outlast their windows,
 * uicontrollers and uicontrollerIndex follow the live controllers, and openedControllers is the
 * stack of pop-ups. A name has to be registered before it can be shown. Hiding a window and
 * destroying its object both pass through RemoveController, which empties the record for the next
 * show.
 */
#include "ui/windows/ui_controller_manager.h"

#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "engine/routine/component_routines.h"
#include "engine/routine/wait.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/ui_transform.h"
#include "ui/qv_ui_manager.h"

namespace ZR::Framework {

using engine::Wait;
using QVClient::QVAssetMgr;
using QVClient::QVLog;
using QVClient::QVUIManager;

namespace {

void LogUnregistered(std::string_view name) {
    QVLog::Error("Can not find UI named [{0}], did you forget register it?", name);
}

void LogNoBlueprint(std::string_view name, std::string_view blueprint) {
    QVLog::Error("Can not find blueprint of UI named [{0}] at: {1}", name, blueprint);
}

bool IsLive(const Ref<UIControllerManager::UIInfo>& info) {
    return info && info->uicontroller;
}

}  // namespace

std::string UIControllerManager::WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    // The search resumes where the last match was cut out, so repeated suffixes go too:
    // "Gift(Clone)(Clone)" becomes "Gift".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at))
        name.erase(at, kClone.size());
    return name;
}

Ref<UIControllerManager::UIInfo> UIControllerManager::RegisterUI(std::string name, std::string blueprint) {
    return RegisterUI(std::move(name), std::move(blueprint), std::nullopt);
}

Ref<UIControllerManager::UIInfo> UIControllerManager::RegisterUI(std::string name, std::string blueprint,
                                                                 std::optional<std::string> scenePath) {
    const Ref<UIInfo> info = Make<UIInfo>();
    info->name = name;
    info->blueprint = std::move(blueprint);
    info->scenePath = std::move(scenePath);
    // Registering a name again replaces its record. The old one lives on only where something
    // still holds it, such as openedControllers or a pending load.
    uis[std::move(name)] = info;
    return info;
}

Ref<UIControllerManager::UIInfo> UIControllerManager::Find(std::string_view name) const {
    const auto found = uis.find(std::string(name));
    return found == uis.end() ? nullptr : found->second;
}

// Expects a live controller: a null one would equal the first record that has no window.
Ref<UIControllerManager::UIInfo> UIControllerManager::Find(Ref<UIController> controller) const {
    for (const auto& [name, info] : uis)
        if (info->uicontroller == controller) return info;
    return nullptr;
}

Ref<UIController> UIControllerManager::LiveController(std::string_view name) const {
    const auto found = uicontrollerIndex.find(std::string(name));
    if (found == uicontrollerIndex.end() || !found->second) return nullptr;
    return found->second;
}

Ref<SceneObject> UIControllerManager::FindSceneNode(std::string_view uiname) const {
    return FindSceneNode(uiname, "");
}

Ref<SceneObject> UIControllerManager::FindSceneNode(std::string_view uiname, std::string_view path) const {
    const Ref<UIController> controller = LiveController(uiname);
    // The index is keyed by the name the object had when it was added, so the current name is
    // compared as well in case the object was renamed.
    if (!controller || controller->GetSceneObject()->Name() != uiname) return nullptr;
    const Ref<SceneObject> window = controller->GetSceneObject();
    return path.empty() ? window : window->FindChild(path);
}

Ref<UIController> UIControllerManager::CacheUI(std::string_view name) {
    const Ref<UIInfo> info = Find(name);
    if (!info) {
        LogUnregistered(name);
        return nullptr;
    }
    // Returning here avoids a second load, so a live window keeps to the one blueprint reference
    // that DestroyController gives back.
    if (IsLive(info)) return info->uicontroller;
    const Ref<SceneObject> blueprint = engine::Cast<SceneObject>(ResourceManager::Load(info->blueprint));
    if (!blueprint) {
        LogNoBlueprint(name, info->blueprint);
        return nullptr;
    }
    return OnCreateUI(info, blueprint);
}

void UIControllerManager::CacheUIAsync(std::string_view name, OnCachedCallBack callback) {
    const Ref<UIInfo> info = Find(name);
    if (!info) {
        LogUnregistered(name);
        // The callback is not called for an unregistered name, nor after a load that yields no
        // blueprint; the log entry is the only sign.
        return;
    }
    if (IsLive(info)) {
        callback(info->uicontroller);
        return;
    }
    // One load per record at a time. A request made while one is pending starts nothing, and its
    // callback is not kept.
    if (info->isPending) return;
    info->isPending = true;
    // A weak reference, so a slow load does not keep the manager alive. If the manager is gone
    // when the load ends, the callback below releases the asset itself.
    Weak<UIControllerManager> self = Ref<UIControllerManager>(this);
    ResourceManager::LoadAsync(info->blueprint, [self, info, callback](Ref<engine::AsyncOperation> operation) {
        const Ref<engine::Asset> asset = QVAssetMgr::CastObject(operation);
        if (const Ref<UIControllerManager> manager = self.Lock())
            manager->OnTemplateLoaded(info, asset, callback);
        else if (asset)
            ResourceManager::Release(info->blueprint);
    });
}

void UIControllerManager::OnTemplateLoaded(Ref<UIInfo> info, Ref<engine::Asset> asset, OnCachedCallBack callback) {
    // Lowered before any early return, so that a failed load can be requested again.
    info->isPending = false;
    const Ref<SceneObject> blueprint = engine::Cast<SceneObject>(asset);
    if (!blueprint) {
        LogNoBlueprint(info->name, info->blueprint);
        return;
    }
    // A synchronous request may have made the window while the load ran: keep that one, and give this reference back.
    if (IsLive(info)) {
        ResourceManager::Release(info->blueprint);
        callback(info->uicontroller);
        return;
    }
    if (!Find(info->name)) return;
    // The callback receives null when no window could be made from the blueprint; OnShowUI accepts
    // that.
    callback(OnCreateUI(info, blueprint));
}

Ref<UIController> UIControllerManager::OnCreateUI(Ref<UIInfo> info, Ref<SceneObject> blueprint) {
    Ref<SceneObject> parent;
    // The scene path has three cases: none puts the window under the main canvas, an empty one
    // leaves it without a parent, and any other names the scene node to use, with the main canvas
    // as the fallback.
    if (!info->scenePath) {
        const Ref<engine::Canvas> main = canvas();
        parent = main ? main->GetSceneObject() : nullptr;
    } else if (!info->scenePath->empty()) {
        parent = SceneObject::Find(*info->scenePath);
        if (!parent) {
            QVLog::Error("UI named [{0}] has no scene node at: {1}; it goes under the main canvas", info->name,
                         *info->scenePath);
            const Ref<engine::Canvas> main = canvas();
            parent = main ? main->GetSceneObject() : nullptr;
        }
    }
    const Ref<SceneObject> window = engine::Instantiate(blueprint, parent);
    if (!window) return nullptr;
    const Ref<UIController> controller = window->GetComponent<UIController>();
    if (!controller) return nullptr;
    window->SetName(WithoutClone(window->Name()));
    // The window's own OnCreate adds it too. Whichever call comes second finds it listed and does
    // nothing.
    AddController(controller);
    // From here on the record counts as live, and later requests get this controller without
    // loading.
    info->uicontroller = controller;
    return controller;
}

Ref<UIController> UIControllerManager::ShowUI(std::string_view name) {
    return ShowUI(name, nullptr);
}

Ref<UIController> UIControllerManager::ShowUI(std::string_view name, UIController::OnCloseDele onClose) {
    const Ref<UIController> controller = CacheUI(name);
    OnShowUI(controller, std::move(onClose));
    return controller;
}

void UIControllerManager::OnShowUI(Ref<UIController> controller, UIController::OnCloseDele onClose) {
    if (!controller) return;
    // Replaces the callback of the previous show even when the new one is null, as it is when
    // ShowUI is called with a name alone.
    controller->oncloseDele = std::move(onClose);
    // Marks a plain show; _ShowPopUI raises the flag again once ShowUI has returned.
    controller->isMutex = false;
    // A window already on screen takes the new callback and flag but is not reopened, so its
    // opening clip and OnEnableUI do not run again.
    if (controller->GetSceneObject()->IsActive()) return;
    controller->OpenThis();
    if (const Ref<engine::Canvas> first = controller->GetComponentInChildren<engine::Canvas>())
        first->SetOverrideSorting(true);
}

void UIControllerManager::ShowUIAsync(std::string_view name, OnCachedCallBack callback) {
    ShowUIAsync(name, nullptr, std::move(callback));
}

void UIControllerManager::ShowUIAsync(std::string_view name, UIController::OnCloseDele onClose,
                                      OnCachedCallBack callback) {
    Weak<UIControllerManager> self = Ref<UIControllerManager>(this);
    CacheUIAsync(name, [self, onClose, callback](Ref<UIController> controller) {
        // The window is opened before the caller's callback sees it.
        if (const Ref<UIControllerManager> manager = self.Lock()) manager->OnShowUI(controller, onClose);
        callback(controller);
    });
}

Ref<UIController> UIControllerManager::_ShowPopUI(std::string_view name) {
    const Ref<UIController> controller = ShowUI(name);
    if (!controller) return nullptr;
    controller->isMutex = true;
    const Ref<UIInfo> info = Find(name);
    // A pop-up already on the stack keeps its place: with A and B open, showing A again leaves the
    // order A, B.
    if (info && std::find(openedControllers.begin(), openedControllers.end(), info) == openedControllers.end())
        openedControllers.push_back(info);
    return controller;
}

void UIControllerManager::BackUI(Ref<UIController> controller) {
    for (auto it = openedControllers.begin(); it != openedControllers.end(); ++it) {
        if ((*it)->uicontroller != controller) continue;
        // Erased before the next pop-up is shown, because _ShowPopUI may push onto this same
        // vector. The loop must end here for that reason too, as its iterator is no longer valid.
        // With A, B and C open, going back from C leaves A and B and shows B.
        openedControllers.erase(it);
        if (!openedControllers.empty()) _ShowPopUI(openedControllers.back()->name);
        return;
    }
}

void UIControllerManager::HideUI(std::string_view name) {
    const Ref<UIInfo> info = Find(name);
    // Only an active window is hidden; one that CloseUI has deactivated stays loaded.
    if (!IsLive(info) || !info->uicontroller->GetSceneObject()->IsActive()) return;
    // Has to come before DestroyController: BackUI finds the stack entry through the record's
    // controller, which RemoveController sets to null.
    if (info->uicontroller->isMutex) BackUI(info->uicontroller);
    DestroyController(info);
}

Ref<UIController> UIControllerManager::CloseUI(std::string_view name) {
    // Goes through CacheUI, so a window that does not exist yet is created and then deactivated,
    // ready for a later show. Unlike HideUI, this destroys nothing.
    const Ref<UIController> controller = CacheUI(name);
    if (controller) controller->GetSceneObject()->SetActive(false);
    return controller;
}

void UIControllerManager::DestroyController(Ref<UIInfo> info) {
    if (!IsLive(info)) return;
    // A reference of its own, since RemoveController empties the record and the object is still
    // needed after that.
    const Ref<UIController> controller = info->uicontroller;
    RemoveController(controller);
    DestroyUIGO(controller->GetSceneObject());
    ResourceManager::Release(info->blueprint);
}

void UIControllerManager::DestroyControllerAll() {
    // The records are copied out first because each removal raises an event, and a listener that
    // registers a window would change uis in the middle of the loop.
    std::vector<Ref<UIInfo>> all;
    for (const auto& [name, info] : uis) all.push_back(info);
    for (const Ref<UIInfo>& info : all) DestroyController(info);
}

void UIControllerManager::DestroyUIGO(Ref<SceneObject> go) {
    if (!ZRRoot::IsCreated()) return;
    const Ref<ZRRoot::ZRRootBehaviour> behaviour = ZRRoot::Instance()->zrRootBehaviour;
    if (!behaviour) return;
    // Runs on the root behaviour instead of the window, so the wait does not depend on the object
    // about to be destroyed.
    engine::StartRoutine(behaviour, DelayDestroy(std::move(go)));
}

Routine UIControllerManager::DelayDestroy(Ref<SceneObject> go) {
    // The object lasts until the end of the frame, so code still running on it can finish.
    // Something else may destroy it during the wait, hence the check below.
    co_yield Wait::EndOfFrame();
    if (go) go->Destroy();
}

void UIControllerManager::AddController(Ref<UIController> controller) {
    if (std::find(uicontrollers.begin(), uicontrollers.end(), controller) != uicontrollers.end()) return;
    uicontrollers.push_back(controller);
    const std::string name = controller->GetSceneObject()->Name();
    // Of several live controllers with the same name, the latest added is the one LiveController
    // finds.
    uicontrollerIndex[name] = controller;
    // Window parts register themselves with an empty blueprint, so Find knows them by name. Parts
    // sharing a name replace each other's record: after three items called "Item", the record
    // points to the third.
    if (engine::Cast<UISubController>(controller)) RegisterUI(name, "")->uicontroller = controller;
    eventOnAddController(controller);
}

void UIControllerManager::RemoveController(Ref<UIController> controller) {
    // Can run twice for one window, first from DestroyController and again when its object is
    // destroyed. The second pass finds nothing to erase, but the removal event below is raised
    // both times.
    std::erase(uicontrollers, controller);
    const std::string name = controller->GetSceneObject()->Name();
    // Only this controller's entries: a window hidden and shown again in one frame has a new controller under the
    // same name by the time the old object is destroyed.
    if (const auto indexed = uicontrollerIndex.find(name);
        indexed != uicontrollerIndex.end() && indexed->second.Identity() == controller.Identity())
        uicontrollerIndex.erase(indexed);
    if (const Ref<UIInfo> info = Find(name); info && info->uicontroller.Identity() == controller.Identity()) {
        info->uicontroller = nullptr;
        info->isPending = false;
    }
    eventOnRemoveController(controller);
}

void UIControllerManager::OnControllerAwakeUI(Ref<UIController> controller) {
    // UIController::OnCreate calls this after AddController, so listeners can already look the
    // window up by name.
    eventOnControllerAwake(controller);
}

void UIControllerManager::OnControllerStartUI(Ref<UIController> controller) {
    eventOnControllerStart(controller);
}

Ref<engine::Canvas> UIControllerManager::canvas() const {
    // Asked for on each call and not stored, so the answer follows the UI manager's current root
    // canvas. OnCreateUI allows for there being none.
    return QVUIManager::Ins()->CanvasRoot2D();
}

Ref<engine::UiTransform> UIControllerManager::canvasRectTrans() const {
    return QVUIManager::Ins()->CanvasRoot2DRectTrans();
}

Ref<engine::Camera> UIControllerManager::GetUICamera() const {
    return QVUIManager::Ins()->UICamera();
}

}  // namespace ZR::Framework
