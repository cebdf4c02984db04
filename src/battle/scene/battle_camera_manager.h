// The battle camera rig: the state cameras of deployment, the acting show, boss battles, battle entry and hero death,
// the shared and per-sequence temporary cameras, shakes, the black mask and the bloom effect camera. It hears the
// camera events on "globe.battle.cameraManager".

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "battle/scene/camera_events.h"
#include "engine/camera/camera_blend.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "events/qv_scope.h"

namespace engine {
class Camera;
class CameraBrain;
class CameraNoise;
class CommandBuffer;
class NoiseProfile;
class Raycaster;
class SpriteRenderer;
class TargetGroup;
class VirtualCamera;
}  // namespace engine

namespace QVClient::Battle {

class BattleCameraManager : public engine::Component {
public:
    /// One shaken virtual camera.
    struct ShakeRecord {
        Ref<engine::CameraNoise> noise;
        /// Seconds left.
        float leftTime = 0;
    };

    /// The entry of the brain's custom blend list that temporary cameras use.
    static constexpr int32_t DEFAULT_BLEND_INDEX = 2;

    /// With bloom the effect camera draws the "TransparentFX" layer in place of the main camera.
    void InitBloomCamera(bool val);
    /// Shakes the live virtual camera, with the rig's global gains when `usingGlobal`.
    void Shake(float amp, float freq, float shakeTime, bool usingGlobal);
    Ref<engine::Raycaster> mainCamRayCaster() const;
    void SetmainCamRayCaster(Ref<engine::Raycaster> caster);

    AUTHORED Ref<engine::VirtualCamera> closeCamera;
    AUTHORED Ref<engine::VirtualCamera> embattleCamera;
    AUTHORED Ref<engine::VirtualCamera> battleShowCamera;
    AUTHORED Ref<engine::VirtualCamera> battleShowBossCamera;
    AUTHORED Ref<engine::VirtualCamera> battleShowBossCamera2;
    AUTHORED Ref<engine::VirtualCamera> embattleBossCamera;
    AUTHORED Ref<engine::VirtualCamera> enterBattleCamera;
    AUTHORED Ref<engine::VirtualCamera> commonTempCamera;
    AUTHORED Ref<engine::TargetGroup> closeCameraTargetGroup;
    AUTHORED Ref<engine::Camera> mainCamera;
    AUTHORED Ref<engine::Camera> efxCamera;
    AUTHORED Ref<engine::CameraBrain> brain;
    AUTHORED Ref<engine::NoiseProfile> noiseSetting;
    AUTHORED Ref<engine::SpriteRenderer> blackSpriteRenderer;
    /// The parent of the temporary cameras made from templates.
    AUTHORED Ref<Transform> tempCameraNode;
    /// Global shake gains and duration.
    AUTHORED float Amplitude = 0.5f;
    AUTHORED float Frequency = 150;
    AUTHORED float ShakeTime = 1;

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    void CloseAllStateCamera();
    void SwitchBattleCameraAnimation(bool isShow);
    void modifyLensSetting(Ref<engine::VirtualCamera> virtualCam);
    /// In a window narrower than 4:3, and on the far hero in any narrower than the design shape, the close-up aims
    /// higher, so that its taller lens opens over the board beyond the hero rather than under the camera; in one
    /// taller than wide its lens opens no further than a square's, so that it still closes in on the hero.
    void FitCloseUpAim();
    /// The state cameras' lenses fit the window's new shape.
    void OnScreenReshaped();
    /// The brain has a custom blend list of more than two entries.
    bool CheckHasDefaultBlendSetting();
    void SetBlendSetting(engine::CameraBlend blend);
    Routine ResetBlendSetting(float time);

    void OnShakeCamera(BattleEventShakeCamera& evt);
    void OnSwitchEmbattleCamera(BattleEventSwitchEmbattleCamera& evt);
    void OnSwitchBattleShowCamera(BattleEventSwitchBattleShowCamera& evt);
    void OnSwitchHeroDeadCamera(BattleEventSwitchHeroDeadCamera& evt);
    void OnSwitchEmbattleBossCamera(BattleEventSwitchEmbattleBossCamera& evt);
    void OnSwitchBattleShowBossCamera(BattleEventSwitchBattleShowBossCamera& evt);
    void OnSwitchBattleCamera(BattleEventSwitchBattleCamera& evt);
    void OnSwitchCutinCamera(BattleEventSwitchCutinCamera& evt);
    void OnSwitchBlackMask(BattleEventSwitchBlackMask& evt);
    void OnCreateTempCamera(BattleEventCreateTempCamera& evt);
    void OnDestoryTempCamera(BattleEventDestoryTempCamera& evt);
    void OnSwitchEnterBattleCamera(BattleEventSwitchEnterBattleCamera& evt);
    void OnSwitchBattleCameraAnimation(BattleEventSwitchBattleCameraAnimation& evt);

    Ref<engine::Raycaster> rayCaster;
    Ref<Scope::QVScope> mScope;
    engine::CameraBlend defaultBlendSetting;
    Ref<engine::CommandBuffer> mBlackScreenBuffer;
    /// By the decimal text of the noise component's instance id.
    std::map<std::string, ShakeRecord> m_dicTickList;
    /// The field of view that the scene gives each state camera, by the camera's instance id: the lens for each shape
    /// of the window is worked out from it.
    std::map<int32_t, float> authoredLenses;
    /// The close-up's own aim, from the scene, taken the first time it is fitted.
    std::optional<engine::Vec3> authoredCloseAim;
    /// The close-up frames the hero across the board, not the player's own.
    bool closeUpOnFarHero = false;
};

}  // namespace QVClient::Battle
