// Knows every host window by name: loads its template the first time it is asked for, shows, closes, hides and
// destroys it, and keeps the list of pop-ups in the order they were first shown.
//
//   UIControllerManager::Instance()->RegisterUI("Gift", "UI/Main/Gift");
//   Ref<UIController> gift = UIControllerManager::Instance()->ShowUI("Gift");
//   UIControllerManager::Instance()->HideUI("Gift");   // destroyed at the end of the frame

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/runtime/singleton.h"
#include "engine/object/map.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Camera;
class Canvas;
class UiTransform;
}  // namespace engine

namespace ZR::Framework {

/// Host code alone uses it; scripts reach the windows themselves.
class NO_SCRIPT UIControllerManager : public Singleton<UIControllerManager> {
public:
    /// One registered window.
    class UIInfo : public Object {
    public:
        std::string name;
        /// The template's path; empty for a window part.
        std::string blueprint;
        /// None puts the window under the main canvas, empty at the scene's root.
        std::optional<std::string> scenePath;
        Ref<UIController> uicontroller;
        bool isPending = false;
    };

    using OnCachedCallBack = Delegate<void(Ref<UIController> controller)>;
    using OnAddController = Delegate<void(Ref<UIController> controller)>;
    using OnRemoveController = Delegate<void(Ref<UIController> controller)>;
    using OnControllerStart = Delegate<void(Ref<UIController> controller)>;
    using OnControllerAwake = Delegate<void(Ref<UIController> controller)>;

    /// A name with every "(Clone)" taken out.
    static std::string WithoutClone(std::string name);

    /// Replaces any registration of that name.
    Ref<UIInfo> RegisterUI(std::string name, std::string blueprint);
    Ref<UIInfo> RegisterUI(std::string name, std::string blueprint, std::optional<std::string> scenePath);
    Ref<UIInfo> Find(std::string_view name) const;
    Ref<UIInfo> Find(Ref<UIController> controller) const;

    /// The live window's object, or the object at `path` below it.
    Ref<SceneObject> FindSceneNode(std::string_view uiname) const;
    Ref<SceneObject> FindSceneNode(std::string_view uiname, std::string_view path) const;
    template <class T>
    Ref<T> FindSceneNode(std::string_view uiname) const {
        const Ref<SceneObject> found = FindSceneNode(uiname);
        return found ? found->GetComponent<T>() : nullptr;
    }

    /// Makes sure the window exists, loading its template when it must.
    Ref<UIController> CacheUI(std::string_view name);
    /// The same with a load in the background; a second request while one is under way is dropped.
    void CacheUIAsync(std::string_view name, OnCachedCallBack callback);
    Ref<UIController> ShowUI(std::string_view name);
    Ref<UIController> ShowUI(std::string_view name, UIController::OnCloseDele onClose);
    void OnShowUI(Ref<UIController> controller, UIController::OnCloseDele onClose);
    void ShowUIAsync(std::string_view name, OnCachedCallBack callback);
    void ShowUIAsync(std::string_view name, UIController::OnCloseDele onClose, OnCachedCallBack callback);
    /// Shows the window and puts it on the list of pop-ups, where an earlier entry keeps its place.
    Ref<UIController> _ShowPopUI(std::string_view name);
    /// Takes the window off the list of pop-ups, and shows the new top again.
    void BackUI(Ref<UIController> controller);
    /// Destroys an open window; a closed one stays cached.
    void HideUI(std::string_view name);
    /// Creates the window when it must, and deactivates it.
    Ref<UIController> CloseUI(std::string_view name);
    void DestroyController(Ref<UIInfo> info);
    void DestroyControllerAll();
    /// At the end of the frame; not at all before the game root has its behaviour.
    void DestroyUIGO(Ref<SceneObject> go);
    NO_SCRIPT Routine DelayDestroy(Ref<SceneObject> go);

    void AddController(Ref<UIController> controller);
    void RemoveController(Ref<UIController> controller);
    void OnControllerAwakeUI(Ref<UIController> controller);
    void OnControllerStartUI(Ref<UIController> controller);

    Ref<engine::Canvas> canvas() const;
    Ref<engine::UiTransform> canvasRectTrans() const;
    Ref<engine::Camera> GetUICamera() const;

    std::vector<Ref<UIController>> uicontrollers;
    engine::OrderedMap<std::string, Ref<UIController>> uicontrollerIndex;
    engine::OrderedMap<std::string, Ref<UIInfo>> uis;
    OnAddController eventOnAddController;
    OnRemoveController eventOnRemoveController;
    OnControllerStart eventOnControllerStart;
    OnControllerAwake eventOnControllerAwake;
    std::vector<Ref<UIInfo>> openedControllers;

private:
    Ref<UIController> OnCreateUI(Ref<UIInfo> info, Ref<SceneObject> blueprint);
    void OnTemplateLoaded(Ref<UIInfo> info, Ref<engine::Asset> asset, OnCachedCallBack callback);
    Ref<UIController> LiveController(std::string_view name) const;
};

}  // namespace ZR::Framework
