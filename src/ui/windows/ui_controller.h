// The base of the windows built in host code, and of the window parts inside them (`UISubController`). A window
// registers itself with `UIControllerManager` when it is created, plays "Enter" the first time it is enabled and "Open"
// every later time, and gives back everything its `resctl` loaded when it is destroyed.
//
//   class GiftWindow : public UIController {
//       void OnInitUI() override;    // listen to the buttons once
//       void OnEnableUI() override;  // show the current gifts
//   };
//   UIControllerManager::Instance()->ShowUI("Gift", onClose);

#pragma once

#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/scene/component.h"
#include "ui/qv_ui_release.h"

namespace engine {
class ClipPlayer;
class Director;
}  // namespace engine

namespace ZR::Framework {

class UIResourceCtrl;

class UIController : public Component, public QVClient::IQVUIRelease {
public:
    using OnCloseDele = Delegate<void()>;
    using OnEvent = Delegate<void()>;

    UIController();

    /// Forgets the window as its object were destroyed (disable and destroy steps), but leaves the object alone.
    void Clear() override;
    /// Plays "Close" when the window has clips, and then closes; closes at once when it has none.
    virtual void CloseThis();
    virtual void CloseThisImmediate();
    /// Closes and opens again, so that "Open" and `OnEnableUI` run once more.
    virtual void OpenThis();
    virtual void OnAnimationFinished(std::string name);
    virtual void OnInitUI();
    virtual void OnEnableUI();
    virtual void OnDisableUI();
    virtual void OnStartUI();
    virtual void OnDestroyUI();
    virtual void OnUpdateUI();
    virtual void OnDirtyDataUI();
    virtual void OnTitleBack() {}
    virtual void OnTitleSetting([[maybe_unused]] Ref<Transform> tran) {}

    void InitUI();
    /// Initialises the window first if it has not been.
    void DirtyData();
    void CloseController();
    void OpenController();
    /// Plays a clip of `ani` by name, and calls `OnAnimationFinished` once it has played.
    void PlayAnimation(std::string name);
    /// Closes after that many seconds of game time.
    NO_SCRIPT Routine DelayClose(float length);
    bool IsPlayableFinished() const;
    Ref<engine::ClipPlayer> GetCurrentAnimaton() const { return ani; }

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Set while the window is on the manager's list of pop-ups.
    bool isMutex = true;
    bool initialized = false;
    Ref<engine::ClipPlayer> ani;
    Ref<engine::Director> director;
    /// Runs when the window closes, is disabled or is destroyed; it is not cleared when it runs.
    OnCloseDele oncloseDele;
    /// Made with the window; scripts may hand it another list, which the window then releases in its place.
    Ref<UIResourceCtrl> resctl;
    float animLength = 0;

    OnEvent onInitUI;
    OnEvent onEnableUI;
    OnEvent onDisableUI;
    OnEvent onStartUI;
    OnEvent onDestroyUI;
    OnEvent onUpdateUI;
    OnEvent onDirtyDataUI;
    OnEvent onAnimationEnd;

private:
    NO_SCRIPT Routine DelayPlayAnimation(std::string name, float length);
    void RunCloseCallback();
    void DisableStep();
    void DestroyStep();

    std::vector<engine::RoutineHandle> animationWaits;
    bool clearing = false;
};

/// A part of a window, such as a list item; it is registered under its own name as it is created.
class UISubController : public UIController {};

}  // namespace ZR::Framework
