// The bus events that steer the battle camera rig: shakes, the state cameras of each phase, the hero-death close-up,
// the cut-in and black mask, and the temporary cameras of action sequences.

#pragma once

#include <cstdint>

#include "battle/scene/sequences/action_sequence.h"
#include "core/runtime/prelude.h"
#include "engine/camera/camera_blend.h"
#include "events/game_event.h"

namespace QVClient::Battle {

/// The sequence event that asks the rig for a temporary camera on entry and lets it go on exit.
class CameraPositionEvent : public ActionSeqEvent {
public:
    /// Where the camera comes from.
    enum class E_CAMERA_POS_TYPE : int32_t {
        /// The shared temporary camera.
        Common = 0,
        /// An own camera made from the event's template, at the target.
        Self = 1,
    };

    class Context : public SequenceContext {
    public:
        /// A temporary camera was asked for in this play.
        bool isInited = false;

    protected:
        void OnReturnToPool() override;
    };

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnExit(ActionWorkingData& wd, int32_t evtId) override;

    AUTHORED Ref<SceneObject> cameraBlueprint;
    AUTHORED engine::CameraBlend blendSetting;
    AUTHORED E_CAMERA_POS_TYPE cameraPosType = E_CAMERA_POS_TYPE::Common;
    /// Only for casters on the own side.
    AUTHORED bool isCheckSelf = false;
    AUTHORED bool isResetPos = false;
};

/// On enter, asks the rig to shake (event 79).
class CameraShakeEvent : public ActionSeqEvent {
public:
    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;

    AUTHORED float Frequency = 0;
    AUTHORED float Amplitude = 0;
    AUTHORED float ShakeTime = 0;
    AUTHORED bool UsingGlobal = false;
};

struct BattleEventShakeCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraShake> {
    float Frequency = 0;
    float Amplitude = 0;
    float ShakeTime = 0;
    /// Use the rig's global gains in place of these values.
    bool GlobalUsing = false;
};

struct BattleEventSwitchEmbattleCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraEmbattle> {};

struct BattleEventSwitchBattleShowCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraBattleShow> {};

struct BattleEventSwitchHeroDeadCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraHeroDead> {
    /// The scene node to frame.
    Ref<SceneObject> hero;
};

struct BattleEventSwitchEmbattleBossCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraEmbattleBoss> {};

struct BattleEventSwitchBattleShowBossCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraBattleShowBoss> {
    /// 0 for both camps.
    int32_t battleSide = 0;
};

struct BattleEventSwitchBlackMask : Scope::GameEvent<Scope::E_GameEvent::SwitchBlackMask> {
    bool isOn = false;
};

struct BattleEventSwitchBattleCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraSwitch> {
    bool open = false;
};

/// False when a cut-in starts, true when it ends.
struct BattleEventSwitchCutinCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraCutin> {
    bool openVal = false;
};

struct BattleEventSwitchEnterBattleCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraEnterBattle> {};

struct BattleEventCreateTempCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraCreateTemp> {
    int32_t eventId = 0;
    uint32_t entityId = 0;
    bool isResetPos = false;
    CameraPositionEvent::E_CAMERA_POS_TYPE cameraPosType = CameraPositionEvent::E_CAMERA_POS_TYPE::Common;
    engine::CameraBlend blendSetting;
    /// The camera object template of an own camera.
    Ref<SceneObject> cameraBlueprint;
};

struct BattleEventDestoryTempCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraDestoryTemp> {
    int32_t eventId = 0;
};

struct BattleEventSwitchBattleCameraAnimation : Scope::GameEvent<Scope::E_GameEvent::BattleCameraSwitchAnimation> {
    bool isEnable = false;
};

}  // namespace QVClient::Battle
