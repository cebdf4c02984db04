/*
 * Plays the camera intro of the home screen, or skips it by putting the camera straight at its
 * final pose. Two things run side by side, the star animation in `StayAtFirstFrame` and the
 * loading of the hero, reported by a Lua event; `WaitForCamera` joins them through two flags and
 * then shows the UI. `scope` exists only when the intro was started, and `uiShown` tells whether
 * it got as far as the UI. `OnDestroy` uses both to decide what must be put right.
 */
#include "core/app/home_animation.h"

#include "core/app/main_game_phase.h"
#include "core/app/zr_root.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/camera/camera_brain.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "events/lua_game_event.h"
#include "events/qv_scope.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/scene/camer_star.h"

namespace QVClient {
namespace {

using ZR::ZRRoot;

constexpr std::string_view kScopeName = "globe.homeanim";
// The main camera's pose at the end of the intro.
constexpr Vec3 kFinalCameraPosition{-24.5f, 23.6f, 40.1f};
constexpr Vec3 kFinalCameraAngles{-0.71f, 174.8f, 0};

// A null root or a path that is not found gives null. The two helpers below accept null, so a
// scene that lacks one of these parts needs no checks at each use.
template <class T>
Ref<T> ComponentBelow(const Ref<Transform>& root, std::string_view path) {
    const Ref<Transform> found = root ? root->FindChild(path) : nullptr;
    return found ? found->GetSceneObject()->GetComponent<T>() : nullptr;
}

void SetActive(const Ref<Component>& component, bool active) {
    if (component) component->GetSceneObject()->SetActive(active);
}

void Enable(const Ref<Component>& component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}

}  // namespace

void HomeAnimation::OnCreate() {
    const Ref<ZRRoot> root = ZRRoot::Instance();
    // Leaves every member unset, `scope` included, so `OnDestroy` has nothing to undo.
    if (!root || !root->mainPhase || !root->mainPhase->sceneRoot) return;
    const Ref<Transform> sceneRoot = root->mainPhase->sceneRoot;
    MainCamera = sceneRoot->FindChild("Main CameraCenter/Main Camera");
    BGAnimator1 = ComponentBelow<engine::Animator>(sceneRoot, "Main CameraCenter");
    BGAnimator2 = ComponentBelow<engine::Animator>(sceneRoot, "Main CameraCenter/background");
    cameraBrain = ComponentBelow<engine::CameraBrain>(sceneRoot, "Main CameraCenter/Main Camera");
    cameraStar = ComponentBelow<engine::Animator>(sceneRoot, "CamerStar");
    camerStar = ComponentBelow<CamerStar>(sceneRoot, "CamerStar");
    if (const Ref<SceneObject> uiRoot = QVUIManager::Ins()->UIRoot()) {
        roleCamTrack = ComponentBelow<engine::Animator>(uiRoot->GetTransform(), "GirlTouchCameraCenter/CamerStar_Girl");
    }

    if (root->showLoginAnim) {
        // During the intro the brain drives the camera, so the two background animators are off.
        // `WaitForCamera` and `CutShort` both swap this back.
        Enable(cameraBrain, true);
        Enable(BGAnimator1, false);
        Enable(BGAnimator2, false);
        isPlayCameraAnimEnd = isHeroLoaded = false;
        scope = Scope::QVScope::Create(kScopeName);
        // Subscribed before the star routine starts, as the hero may be loaded at any time during
        // the animation.
        LuaEventExtesion::ListenLua(scope, "OnMainSceneHeroLoaded", Bind(this, &HomeAnimation::MainOnHeroLoaded));
        starWait = TimingMgr::RunProcedureFiber(StayAtFirstFrame());
    } else {
        if (MainCamera) {
            MainCamera->SetLocalPosition(kFinalCameraPosition);
            MainCamera->SetEulerAngles(kFinalCameraAngles);
        }
        // Without an intro this only takes the click blocker away, since no scope was made.
        Clear();
    }
}

void HomeAnimation::OnDestroy() {
    // Going with its screen before the UI was shown, as when a login goes straight into a running battle or the player
    // logs out at once, the intro gives the UI back: whatever opens next must not wait for an intro that has gone.
    if (scope && !uiShown) CutShort();
    // Either way it ends its subscription rather than leave it behind.
    if (scope) Clear();
}

void HomeAnimation::CutShort() {
    // Both routines are stopped first, so neither can go on to change the cameras or show the UI
    // after the cut. If the hero was not loaded yet, the second handle is still empty.
    for (const RoutineHandle handle : {starWait, cameraWait}) TimingMgr::StopProcedureFiber(handle);
    Enable(cameraBrain, false);
    Enable(BGAnimator1, true);
    Enable(BGAnimator2, true);
    SetActive(cameraStar, false);
    SetActive(roleCamTrack, false);
    // Only the camera is given back. `ShowUI` would also play the UI's animation and start another
    // routine for a screen that is going away.
    ShowUICamera();
}

void HomeAnimation::ShowUICamera() {
    if (const Ref<engine::Camera> uiCamera = QVUIManager::Ins()->UICamera())
        uiCamera->GetSceneObject()->SetActive(true);
}

void HomeAnimation::MainOnHeroLoaded(LuaGameEvent&) {
    PlayCameraAnim();
}

Routine HomeAnimation::StayAtFirstFrame() {
    // Blocks clicks for the whole intro, until `Clear` takes it away.
    if (NoClick) NoClick->SetActive(true);
    co_yield TimingMgr::WaitEndOfFrame();
    for (const Ref<engine::Animator>& animator : {cameraStar, roleCamTrack}) {
        if (!animator) continue;
        animator->GetSceneObject()->SetActive(true);
        // Keeps the animation advancing while its object is out of view, because the wait below
        // depends on its end.
        animator->animateWhenInvisible = true;
    }
    // Held weakly, so that the waiting routine does not keep the star alive beyond its scene.
    const Weak<CamerStar> star = camerStar;
    co_yield TimingMgr::WaitUntilTrue([star] {
        const Ref<CamerStar> alive = star.Lock();
        return alive && alive->IsEnd();
    });
    SetActive(cameraStar, false);
    SetActive(roleCamTrack, false);
    isPlayCameraAnimEnd = true;
}

// May run before or after the star animation ends, so it only notes the loaded hero and leaves the
// timing to the routine.
void HomeAnimation::PlayCameraAnim() {
    isHeroLoaded = true;
    cameraWait = TimingMgr::RunProcedureFiber(WaitForCamera());
}

// Goes on only when both flags are set, in either order: with the hero loaded in frame 40 and the
// animation over in frame 90, the UI is shown from about frame 90.
Routine HomeAnimation::WaitForCamera() {
    while (!isPlayCameraAnimEnd || !isHeroLoaded) co_yield TimingMgr::WaitEndOfFrame();
    Enable(cameraBrain, false);
    Enable(BGAnimator1, true);
    Enable(BGAnimator2, true);
    ShowUI();
}

void HomeAnimation::ShowUI() {
    // Set first, so that an `OnDestroy` from here on no longer cuts the intro short.
    uiShown = true;
    SetActive(cameraStar, false);
    SetActive(roleCamTrack, false);
    ShowUICamera();
    if (UIAnimation) {
        UIAnimation->Play();
        UIAnimation->playAutomatically = true;
    }
    TimingMgr::RunProcedureFiber(WaitForUI());
}

Routine HomeAnimation::WaitForUI() {
    // Set before the event is fired, so that Lua handlers which look at the root already find the
    // intro ended.
    if (const Ref<ZRRoot> root = ZRRoot::Instance()) root->isHomeAnimaEnd = true;
    QVLuaManager::FireEventToLua("Task_HomeAnimaEnd");
    co_yield TimingMgr::ProcedureWaitTime(1, false);
    QVLuaManager::EventHomeAnimationEnd();
    // Comes after the wait, so clicks stay blocked while the UI's animation gets under way.
    Clear();
}

// Ends the intro on every path, and can be called more than once. The scope is empty when no intro
// was played.
void HomeAnimation::Clear() {
    if (NoClick) NoClick->SetActive(false);
    if (scope) scope->Clear(false);
}

}  // namespace QVClient
