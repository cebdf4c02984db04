/*
 * Turns a move of the play time into hook calls on one ActionSeqEvent. Both pointers scale the
 * event's StartTime and Length at each query, and each keeps its own triggered flag, so passing it
 * takes effect once until it is passed the other way. Going forwards, the start pointer enters and
 * updates the event, and the end pointer sends a last update and the exit; going backwards, the
 * end pointer re-enters it and the start pointer reverses it. Neither looks at the other's flag,
 * so the order of the hooks depends on the order in which the caller triggers the pointers.
 */
#include "battle/scene/sequences/sequence_time_pointers.h"

#include <algorithm>

#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_working_data.h"
#include "engine/object/error.h"

namespace QVClient::Battle {

namespace {

/// A time of the play as a time within the event.
float Within(float time, float length) {
    // std::clamp needs ordered bounds, so a negative length counts as 0. With length 3, time 5
    // gives 3 and time -1 gives 0.
    return std::clamp(time, 0.0f, std::max(0.0f, length));
}

}  // namespace

StartTimePointer::StartTimePointer(Ref<ActionSeqEvent> target, float scaleFactor)
    : target(std::move(target)), scaleFactor(scaleFactor) {
    lastTargetStartTime = this->target->StartTime * scaleFactor;
}

float StartTimePointer::time() const {
    return TargetStartTime();
}
float StartTimePointer::ScaleFactor() const {
    return scaleFactor;
}
float StartTimePointer::TargetStartTime() const {
    return target->StartTime * scaleFactor;
}
float StartTimePointer::TargetLength() const {
    return target->Length * scaleFactor;
}
float StartTimePointer::TargetEndTime() const {
    return TargetStartTime() + TargetLength();
}

void StartTimePointer::TriggerForward(ActionWorkingData& wd, float currentTime, float) {
    const float start = TargetStartTime();
    if (currentTime < start || triggered) return;
    // Set before the hooks run, so a hook that samples this pointer again does not enter the event
    // twice.
    triggered = 1;
    const float length = TargetLength();
    target->OnEnter(wd, target->EvtID);
    // The previous time is 0 because the event has only just begun: with start 2 and length 3, a
    // sample at 2.5 enters and then updates from 0 to 0.5.
    target->OnUpdate(wd, target->EvtID, Within(currentTime - start, length), 0, length);
}

void StartTimePointer::TriggerBackward(ActionWorkingData& wd, float currentTime, float prevTime) {
    const float start = TargetStartTime();
    // The test against 0 lets an event that starts at 0 be reversed too, since the time is then
    // not below its start.
    if (!(currentTime <= 0 || currentTime < start) || !triggered) return;
    triggered = 0;
    const float length = TargetLength();
    // Rewinds to 0 before reversing. With start 2 and length 3, a jump from 6 to 1 updates from 3
    // (4 clamped) to 0.
    target->OnUpdate(wd, target->EvtID, 0, Within(prevTime - start, length), length);
    target->OnReverse(wd, target->EvtID);
}

void StartTimePointer::Update(ActionWorkingData& wd, float currentTime, float prevTime) {
    const float start = TargetStartTime();
    const float length = TargetLength();
    // The end itself is excluded, as is the play's end: the final update there belongs to the end
    // pointer's TriggerForward.
    if (start > currentTime || currentTime <= 0 || currentTime >= start + length || currentTime >= wd.Length()) return;
    // The start moves only if the scale factor changes, which it never does after construction.
    const float startShift = start - lastTargetStartTime;
    target->OnUpdate(wd, target->EvtID, Within(currentTime - start, length),
                     Within(prevTime - start + startShift, length), length);
}

EndTimePointer::EndTimePointer(Ref<ActionSeqEvent> target, float scaleFactor)
    : target(std::move(target)), scaleFactor(scaleFactor) {}

float EndTimePointer::time() const {
    return TargetEndTime();
}
float EndTimePointer::ScaleFactor() const {
    return scaleFactor;
}
float EndTimePointer::TargetStartTime() const {
    return target->StartTime * scaleFactor;
}
float EndTimePointer::TargetLength() const {
    return target->Length * scaleFactor;
}
float EndTimePointer::TargetEndTime() const {
    return TargetStartTime() + TargetLength();
}

void EndTimePointer::TriggerForward(ActionWorkingData& wd, float currentTime, float prevTime) {
    const float start = TargetStartTime();
    const float end = TargetEndTime();
    const float playLength = wd.Length();
    // An event that reaches beyond the play's length exits when the play reaches its end.
    const bool reached = currentTime >= end || (currentTime == playLength && start < playLength);
    if (!reached || triggered) return;
    triggered = 1;
    const float length = TargetLength();
    // Reports the full length even when the play's end cuts the event short.
    target->OnUpdate(wd, target->EvtID, length, Within(prevTime - start, length), length);
    target->OnExit(wd, target->EvtID);
}

void EndTimePointer::TriggerBackward(ActionWorkingData& wd, float currentTime, float) {
    const float end = TargetEndTime();
    // An event cut off by the play's end has exited although the time is still below its own end.
    // With start 4, length 3 and play length 5, it exits at 5; without the test against
    // wd.Length() another sample at 5 would undo that exit. Moving back to 4.5 re-enters it and
    // updates from 3 to 0.5.
    if (!(currentTime <= 0 || currentTime < end) || currentTime == wd.Length() || !triggered) return;
    triggered = 0;
    const float length = TargetLength();
    target->OnReverseEnter(wd, target->EvtID);
    target->OnUpdate(wd, target->EvtID, Within(currentTime - TargetStartTime(), length), length, length);
}

void EndTimePointer::Update(ActionWorkingData&, float, float) {
    throw engine::Error("EndTimePointer.Update is not supported: the start pointer updates its event");
}

}  // namespace QVClient::Battle
