// The authored action sequence: a span of time holding timed events (clips, moves, effects, hits), played on an entity
// by the sequence player. Also the base of its events and the per-play context an event may keep.

#pragma once

#include <cstdint>
#include <vector>

#include "core/runtime/pooled_object.h"
#include "engine/scene/asset.h"

namespace QVClient::Battle {

class ActionWorkingData;

/// Gives the time-scale factor of one play from its caster; the factor scales the length and every event's times.
class ILengthScaleMode : public Object {
public:
    virtual float GetScaleFactor(uint32_t casterEntityId) = 0;
};

/// A phase config; authored data that no code runs.
class ActionPhaseBase : public Object {
public:
    AUTHORED float StartTime = 0;

    virtual void onEnter(ActionWorkingData& wd) = 0;
    virtual void onUpdate(ActionWorkingData& wd, float fDelta);
    virtual void onExit(ActionWorkingData& wd) = 0;
};

/// Entering or leaving one throws: phases are not played.
class ActionPhaseContinue : public ActionPhaseBase {
public:
    void onEnter(ActionWorkingData& wd) override;
    void onExit(ActionWorkingData& wd) override;
};

/// Entering or leaving one throws: phases are not played.
class ActionPhaseEventDriven : public ActionPhaseBase {
public:
    void onEnter(ActionWorkingData& wd) override;
    void onExit(ActionWorkingData& wd) override;
};

/// When a phase ends, counted from its start.
class ISeqDurationMode : public Object {
public:
    virtual bool IfFinish(ActionWorkingData& wd, float StartTime) = 0;
    virtual float GetEndTime(float StartTime) = 0;
};

/// Ends at a fixed time of the play, whatever the start.
class ActionPhaseFinish : public ISeqDurationMode {
public:
    /// True once the play's current time has reached `relativeTime`.
    bool IfFinish(ActionWorkingData& wd, float StartTime) override;
    float GetEndTime(float StartTime) override;

    AUTHORED float relativeTime = 0;
};

/// One timed event of a sequence. Forwards, passing the start calls `OnEnter` then `OnUpdate`, passing the end
/// `OnUpdate` at the full length then `OnExit`; backwards, the mirror with `OnReverseEnter` and `OnReverse`.
class ActionSeqEvent : public Object {
public:
    /// Its index in the sequence's `seqEvents`.
    AUTHORED int32_t EvtID = 0;
    AUTHORED float StartTime = 0;
    AUTHORED float Length = 0;

    /// `StartTime` + `Length`, before the play's time-scale factor.
    float EndTime() const;

    virtual void OnEnter(ActionWorkingData& wd, int32_t evtId);
    virtual void OnReverseEnter(ActionWorkingData& wd, int32_t evtId);
    /// `fCurTime` is the time since the event's scaled start, clamped to 0..`scaledLength`.
    virtual void OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float prevTime, float scaledLength);
    virtual void OnExit(ActionWorkingData& wd, int32_t evtId);
    virtual void OnReverse(ActionWorkingData& wd, int32_t evtId);
};

/// The pooled base of the runtime state one event keeps for one playing instance.
class SequenceContext : public PooledObject {};

class ActionSequence : public engine::Asset {
public:
    enum class WrapMode : int32_t {
        Once = 0,
        Loop = 1,
        Hold = 2,
        PingPong = 3,
    };

    AUTHORED WrapMode DefaultWrapMode = WrapMode::Once;
    /// Seconds, before scaling.
    AUTHORED float MaxLength = 0;
    /// Multiplied into the caller's play speed.
    AUTHORED float SampleSpeedScale = 1;
    /// Never read by the player.
    AUTHORED std::vector<Ref<ActionPhaseBase>> phaseCfg;
    /// In authoring order; an event's `EvtID` is its index here.
    AUTHORED std::vector<Ref<ActionSeqEvent>> seqEvents;
    AUTHORED int32_t hitEventTotalCnt = 0;
    /// Per hit index, the time the skill cast waits for that hit point.
    AUTHORED std::vector<float> hitEventInterval;
    AUTHORED Ref<ILengthScaleMode> ScaleMode;
};

}  // namespace QVClient::Battle
