/*
 * Carries a window through its life by turning engine callbacks into On...UI hooks. The base
 * version of each hook fires the matching delegate, so an override that does not call the base
 * silences that delegate's listeners. An animated close runs from PlayAnimation through a timed
 * routine to OnAnimationFinished, which deactivates the object. The close callback belongs to
 * several steps, so one close can run it more than once.
 */
#include "ui/windows/ui_controller.h"

#include "engine/animation/clip_player.h"
#include "engine/object/scope_exit.h"
#include "engine/routine/component_routines.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "ui/windows/ui_controller_manager.h"
#include "ui/windows/ui_resource_ctrl.h"

namespace ZR::Framework {

using engine::RoutineHandle;
using engine::Wait;

UIController::UIController() : resctl(Make<UIResourceCtrl>()) {}

void UIController::OnCreate() {
    const Ref<SceneObject> object = GetSceneObject();
    // The name is cleaned before AddController, which indexes the window by it: "Gift(Clone)" has
    // to be found as "Gift".
    object->SetName(UIControllerManager::WithoutClone(object->Name()));
    UIControllerManager::Instance()->AddController(this);
    ani = object->GetComponent<engine::ClipPlayer>();
    director = object->GetComponent<engine::Director>();
    UIControllerManager::Instance()->OnControllerAwakeUI(this);
}

void UIController::OnEnable() {
    // DirtyData may have initialised the window before it was first enabled; that enable then
    // plays "Open" and skips OnInitUI.
    if (!initialized) {
        PlayAnimation("Enter");
        OnInitUI();
        initialized = true;
    } else {
        PlayAnimation("Open");
    }
    OnEnableUI();
}

void UIController::OnStart() {
    OnStartUI();
    UIControllerManager::Instance()->OnControllerStartUI(this);
}

void UIController::OnFixedUpdate() {
    OnUpdateUI();
}

void UIController::OnDisable() {
    DisableStep();
}

void UIController::OnDestroy() {
    DestroyStep();
}

void UIController::DisableStep() {
    OnDisableUI();
    RunCloseCallback();
}

void UIController::DestroyStep() {
    // The hook and the close callback run before the resources are released, so they can still use
    // what resctl loaded.
    OnDestroyUI();
    RunCloseCallback();
    if (UIControllerManager::IsCreated()) UIControllerManager::Instance()->RemoveController(this);
    if (resctl) resctl->ReleaseAllResources();
}

void UIController::RunCloseCallback() {
    // A copy, so that the callback may set another or clear it.
    const OnCloseDele callback = oncloseDele;
    if (callback) callback();
}

void UIController::Clear() {
    // A hook that clears the window again while it is being cleared has nothing more to do.
    if (clearing) return;
    clearing = true;
    // Lowers the flag on every way out, including an exception from a hook.
    const engine::ScopeExit done([this] { clearing = false; });
    DisableStep();
    DestroyStep();
}

void UIController::CloseThis() {
    RunCloseCallback();
    if (ani)
        PlayAnimation("Close");
    else
        CloseController();
}

void UIController::CloseThisImmediate() {
    RunCloseCallback();
    CloseController();
}

void UIController::OpenThis() {
    // A wait left over from an earlier "Close" would otherwise run out after the reopening and
    // deactivate the window again.
    for (const RoutineHandle& wait : animationWaits) wait.Kill();
    animationWaits.clear();
    CloseController();
    OpenController();
}

void UIController::CloseController() {
    GetSceneObject()->SetActive(false);
}

void UIController::OpenController() {
    GetSceneObject()->SetActive(true);
}

void UIController::PlayAnimation(std::string name) {
    // Without the clip no wait starts, so OnAnimationFinished is not called for that name.
    if (!ani || !ani->GetClip(name)) return;
    ani->Play(name);
    animLength = ani->GetClip(name)->Length();
    // On an inactive object the clip is started but no wait is, so no finish is reported.
    if (!GetSceneObject()->IsActive()) return;
    // Drops the handles of finished waits so that the list does not grow with every clip played.
    std::erase_if(animationWaits, [](const RoutineHandle& wait) { return !wait.IsRunning(); });
    animationWaits.push_back(StartRoutine(this, DelayPlayAnimation(std::move(name), animLength)));
}

// The arguments are taken by value because the routine reads name after its wait, when the
// caller's variables are gone.
Routine UIController::DelayPlayAnimation(std::string name, float length) {
    co_yield Wait::Seconds(length);
    OnAnimationFinished(std::move(name));
}

Routine UIController::DelayClose(float length) {
    co_yield Wait::Seconds(length);
    RunCloseCallback();
    CloseController();
}

void UIController::OnAnimationFinished(std::string name) {
    // Listeners hear about the end of any clip, and before a "Close" deactivates the object.
    onAnimationEnd();
    if (name == "Close") CloseController();
}

bool UIController::IsPlayableFinished() const {
    // A window without a director counts as finished; with one, 2 seconds into a 3 second sequence
    // is not finished yet.
    return !director || director->Time() >= director->Duration();
}

void UIController::InitUI() {
    // Runs the hook directly: initialized is neither checked nor set, unlike in DirtyData.
    OnInitUI();
}

void UIController::DirtyData() {
    if (!initialized) {
        OnInitUI();
        initialized = true;
    }
    OnDirtyDataUI();
}

void UIController::OnInitUI() {
    onInitUI();
}
void UIController::OnEnableUI() {
    onEnableUI();
}
void UIController::OnDisableUI() {
    onDisableUI();
}
void UIController::OnStartUI() {
    onStartUI();
}
void UIController::OnDestroyUI() {
    onDestroyUI();
}
void UIController::OnUpdateUI() {
    onUpdateUI();
}
void UIController::OnDirtyDataUI() {
    onDirtyDataUI();
}

}  // namespace ZR::Framework
