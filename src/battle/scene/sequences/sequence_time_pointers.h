// The two time pointers of a sequence event: the start and the end of its span, in the play's scaled time. A sample
// that moves the play time from one value to another passes them forwards or backwards, and each turns that into the
// event's enter, update, exit and reverse hooks.

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"

namespace QVClient::Battle {

class ActionSeqEvent;
class ActionWorkingData;

class ISeqEventTimePointer : public Object {
public:
    /// Where the pointer sits in the play's time.
    virtual float time() const = 0;
    /// The play's time-scale factor, fixed when the pointer is made.
    virtual float ScaleFactor() const = 0;
    virtual float TargetStartTime() const = 0;
    virtual float TargetLength() const = 0;
    virtual float TargetEndTime() const = 0;
    virtual void TriggerForward(ActionWorkingData& wd, float currentTime, float prevTime) = 0;
    virtual void TriggerBackward(ActionWorkingData& wd, float currentTime, float prevTime) = 0;
    /// The continuous update while the play time lies inside the event.
    virtual void Update(ActionWorkingData& wd, float currentTime, float prevTime) = 0;
};

/// The event's start: entered going forwards, reversed going backwards, and the one that updates the event between.
class StartTimePointer : public ISeqEventTimePointer {
public:
    StartTimePointer(Ref<ActionSeqEvent> target, float scaleFactor);

    float time() const override;
    float ScaleFactor() const override;
    float TargetStartTime() const override;
    float TargetLength() const override;
    float TargetEndTime() const override;
    void TriggerForward(ActionWorkingData& wd, float currentTime, float prevTime) override;
    void TriggerBackward(ActionWorkingData& wd, float currentTime, float prevTime) override;
    /// Does not consult `triggered`.
    void Update(ActionWorkingData& wd, float currentTime, float prevTime) override;

    /// 0 or 1.
    uint8_t triggered = 0;
    Ref<ActionSeqEvent> target;
    /// The scaled start time at construction.
    float lastTargetStartTime = 0;

private:
    float scaleFactor;
};

/// The event's end: exited going forwards, reverse-entered going backwards.
class EndTimePointer : public ISeqEventTimePointer {
public:
    EndTimePointer(Ref<ActionSeqEvent> target, float scaleFactor);

    float time() const override;
    float ScaleFactor() const override;
    float TargetStartTime() const override;
    float TargetLength() const override;
    float TargetEndTime() const override;
    void TriggerForward(ActionWorkingData& wd, float currentTime, float prevTime) override;
    void TriggerBackward(ActionWorkingData& wd, float currentTime, float prevTime) override;
    /// Not supported: the start pointer updates the event. Throws.
    void Update(ActionWorkingData& wd, float currentTime, float prevTime) override;

    uint8_t triggered = 0;
    Ref<ActionSeqEvent> target;

private:
    float scaleFactor;
};

}  // namespace QVClient::Battle
