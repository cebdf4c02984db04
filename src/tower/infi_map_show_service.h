// What the tower's 3D floor map puts on screen outside the panels: the map camera and its effects, the hero avatar,
// the level layout, the selection sequence that walks the avatar to a chosen level, and the four flights of gained
// assets, one state per kind, which the main panel plays towards the targets that the scripts register.
//
//   auto show = ZR::InfiMapShowService::Instance();
//   show->PushEFXTask(ZR::InfiMapShowService::E_EFXTYPE::SILVER);   // one flight, however many gains
//   show->RecordTargetInfo(lookAt, levelId);
//   show->PlayDirector();

#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"
#include "engine/math/vec.h"

namespace engine {
class Animator;
class Camera;
class CameraBrain;
class Director;
class UiTransform;
class VirtualCamera;
}  // namespace engine

namespace ZR {

class RadialBlur;
class ColorFadeInOut;

class InfiMapShowService : public Framework::Singleton<InfiMapShowService> {
public:
    enum class E_EFXTYPE : int32_t {
        INVALID = -1,
        SILVER = 0,
        CARD = 1,
        TREASURE = 2,
        HPBAR = 3,
        MAX = 4,
    };

    enum class E_EFXSTATE : int32_t {
        IDLE = 0,
        SCHEDULED = 1,
        PLAYING = 2,
    };

    /// The number of effect kinds.
    static constexpr int32_t MAX_EFX_CNT = 4;

    /// Schedules a flight of that kind, unless one is scheduled or playing already.
    void PushEFXTask(E_EFXTYPE taskType);
    /// Back to `IDLE`; values outside 0..3 are ignored.
    void ResetTaskMark(int32_t typeInt);
    void ResetAllTaskMark();
    /// Sets or replaces the screen target of a kind.
    void RefreshTarget(int32_t index, Ref<engine::UiTransform> trans);
    /// None when the kind has no target.
    Ref<engine::UiTransform> GetTarget(int32_t index) const;

    bool IsSceneLoaded() const;
    /// True also finds the map camera.
    void SetIsSceneLoaded(bool value);
    bool IfMap3DEnvCreated() const;
    /// Takes the camera tagged "InfiMapCam" and its effect components; the first find records its field of view.
    void FindInfiCam();
    /// Puts the map camera back to the sequence's start camera and clears its effects.
    void ResetCamera();

    Ref<SceneObject> CharIns() const;
    /// A set avatar is scaled by `char_scale`.
    void SetCharIns(Ref<SceneObject> value);
    bool IfMapCharCreated() const;
    /// Stands the object on the platform `parent`.
    void SetCharInfo(Ref<SceneObject> charIns, Ref<Transform> parent);
    /// The platform's down direction.
    NO_SCRIPT engine::Vec3 calWorldDirection(Ref<Transform> parent) const;
    /// Half an avatar's scale below the platform's position, along its down direction.
    NO_SCRIPT engine::Vec3 calWorldPostion(Ref<Transform> parent) const;
    Ref<SceneObject> LayoutIns() const;
    /// A set layout gets unit scale.
    void SetLayoutIns(Ref<SceneObject> value);
    bool IfMapLayoutCreated() const;

    /// Makes the selection sequence from its template, binds its avatar, brain and blur streams, and stops it.
    void CreateDirector(std::string assetPath, engine::Vec3 initPos);
    void DestroyDirector();
    void PlayDirector();
    bool IsDirectorPlaying() const;
    bool IfDirectorCreated() const;
    /// Where the avatar is to walk, and which level's selection to send at the end.
    void RecordTargetInfo(Ref<Transform> trans, int32_t levelId);
    /// Moves a marker's object to the avatar (`startOrEnd`) or to the target.
    NO_SCRIPT void DoChangeFXPos(Ref<Transform> fxTrans, bool startOrEnd);
    /// Stands the avatar on the target, facing the target direction.
    void DoChangePostion();
    /// Stops the sequence and sends the selection of the reached level.
    void DoFinishAction();

    /// Shows or hides the avatar, the sequence, the layout and the model stage.
    void SetInfiMapActive(bool val);
    /// Forgets the avatar, the sequence and the layout; destroys nothing.
    void Clear();
    /// The map's camera and the sequence's cameras take the lens for the window's shape now.
    void FitTheLenses();

    /// The uniform scale of the avatar, which also scales its offset from a platform.
    float char_scale = 4.6f;
    Ref<engine::Camera> infiCam;
    Ref<engine::CameraBrain> cmBrain;
    Ref<engine::Animator> camEffectAnimator;
    Ref<engine::Director> DirectorIns;
    std::array<E_EFXSTATE, MAX_EFX_CNT> EfxFlags{E_EFXSTATE::IDLE, E_EFXSTATE::IDLE, E_EFXSTATE::IDLE,
                                                 E_EFXSTATE::IDLE};

private:
    engine::Vec3 layoutScale{1, 1, 1};
    Ref<RadialBlur> radEffect;
    Ref<ColorFadeInOut> colorFade;
    Ref<engine::VirtualCamera> startVCam;
    bool isSceneLoaded = false;
    /// The map camera's authored field of view, recorded once.
    float InitFov = -std::numeric_limits<float>::infinity();
    /// The authored fields of view of the sequence's cameras, by their instance ids.
    std::map<int32_t, float> sequenceLenses;
    /// Whether the lenses follow the window's shape yet.
    bool fitsTheWindow = false;
    Ref<SceneObject> m_charIns;
    Ref<SceneObject> m_layoutIns;
    std::map<int32_t, Ref<engine::UiTransform>> efxTargetDic;
    int32_t m_levelId = 0;
    engine::Vec3 targetWorldDir{};
    engine::Vec3 targetWorldPos{};
};

}  // namespace ZR
