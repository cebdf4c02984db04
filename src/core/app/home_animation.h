// The home scene's intro: the view stays on the star-camera animation, touches blocked, until that animation has
// ended and the scripts report the home hero loaded; then the scene's own animators take the camera back, the UI plays
// its entry and the scripts hear that the intro is over. When the root wants no intro, the camera takes its final pose
// at once.
//
//   Placed on an object of the home scene; it finds the rest below the main phase's scene root.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/scene/component.h"

class CamerStar;

namespace engine {
class Animator;
class CameraBrain;
class ClipPlayer;
}  // namespace engine

namespace QVClient {

struct LuaGameEvent;
namespace Scope {
class QVScope;
}

class HomeAnimation : public Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    /// The scripts' report that the hero is loaded.
    void PlayCameraAnim();
    void ShowUI();

    /// The UI's entry animation.
    AUTHORED Ref<engine::ClipPlayer> UIAnimation;
    /// Blocks touches while the intro runs.
    AUTHORED Ref<SceneObject> NoClick;

    Ref<engine::CameraBrain> cameraBrain;
    Ref<engine::Animator> BGAnimator1;
    Ref<engine::Animator> BGAnimator2;
    bool isPlayCameraAnimEnd = false;
    bool isHeroLoaded = false;
    Ref<engine::Animator> cameraStar;
    Ref<engine::Animator> roleCamTrack;
    Ref<CamerStar> camerStar;
    Ref<Transform> MainCamera;

private:
    NO_SCRIPT void MainOnHeroLoaded(LuaGameEvent& evt);
    NO_SCRIPT Routine StayAtFirstFrame();
    NO_SCRIPT Routine WaitForCamera();
    NO_SCRIPT Routine WaitForUI();
    void Clear();
    /// Ends an intro whose screen goes before it has shown the UI, handing back what it held.
    void CutShort();
    static void ShowUICamera();

    Ref<Scope::QVScope> scope;
    bool uiShown = false;
    engine::RoutineHandle starWait, cameraWait;
};

}  // namespace QVClient
