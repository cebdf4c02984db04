// The sequence events that create effects: the base of the world and UI effect events.

#pragma once

#include <cstdint>
#include <string>

#include "battle/scene/effects/hang_types.h"
#include "battle/scene/sequences/action_sequence.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace QVClient::Battle {

/// On enter, creates a common effect for the caster; one controlled by logic is stopped with its sequence instance.
class EffectEventBase : public ActionSeqEvent {
public:
    /// Which parent the effect's object gets.
    enum class E_EFXPARENT : int32_t {
        UI = 0,
        WORLD = 1,
    };

    /// The effect this play made.
    class Context : public SequenceContext {
    public:
        /// 0 once back in its pool.
        uint32_t EfxTaskId = 0;

    protected:
        void OnReturnToPool() override;
    };

    virtual E_EFXPARENT GetEfxParent() = 0;
    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;

    /// Empty: the event does nothing.
    AUTHORED std::string effectBlueprintPath;
    AUTHORED Ref<IHangType> HangType;
    AUTHORED bool controlByLogic = false;
    AUTHORED bool waitParticlesDie = false;
    AUTHORED bool chainEffet = false;
    AUTHORED bool UpdateScaleOnlyStart = false;

private:
    void _createObj(ActionWorkingData& wd, int32_t evtId);
};

/// Its effect hangs under the battle's scale node.
class EffectEvent : public EffectEventBase {
public:
    E_EFXPARENT GetEfxParent() override;
};

class UIEffectEvent : public EffectEventBase {
public:
    E_EFXPARENT GetEfxParent() override;
};

/// The settings that a ghost copy of the caster's meshes takes.
class EfxGhostBase : public ActionSeqEvent {
public:
    /// Seconds.
    AUTHORED float FadeTime = 0;
    AUTHORED std::string GhostTrailMatPath;
    /// Driven by the fade unless `FadingMode`.
    AUTHORED std::string ShaderFadeName = "_ClipAdd";
    /// Its values at the fade's start and end.
    AUTHORED Vec2 ShaderFadeRange{0, 1};
    AUTHORED std::string ShaderColorName = "_Color";
    AUTHORED engine::Color MatColor;
    /// Set once on the material.
    AUTHORED std::string ShaderNormalParamName = "_faxiandaxiao";
    AUTHORED float ShaderNormalValue = 0;
    /// Fade by blending the colour towards black.
    AUTHORED bool FadingMode = false;
};

/// One copy of the caster's meshes whose fade follows this event's time.
class EfxGhostSnapShotEvent : public EfxGhostBase {
public:
    class Context : public SequenceContext {
    public:
        /// 0 once back in its pool.
        uint32_t EfxTaskId = 0;

    protected:
        void OnReturnToPool() override;
    };

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float prevTime, float scaledLength) override;
};

/// Copies of the caster's meshes left behind at an interval while it plays.
class EfxGhostTrailEvent : public EfxGhostBase {
public:
    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;

    /// Seconds between copies.
    AUTHORED float Interval = 0;
    /// Seconds a copy lives before it fades.
    AUTHORED float LifeTime = 0;
};

/// A phase that lasts a fixed time from its start. No phase is played, so nothing asks it yet.
class ContinueFinish : public ISeqDurationMode {
public:
    bool IfFinish(ActionWorkingData& wd, float StartTime) override;
    float GetEndTime(float StartTime) override;

    AUTHORED float Duration = 0;
};

/// A phase that ends where it starts.
class InstantFinish : public ISeqDurationMode {
public:
    bool IfFinish(ActionWorkingData& wd, float StartTime) override;
    float GetEndTime(float StartTime) override;
};

}  // namespace QVClient::Battle
