/*
 * Drives a caster's position through one move. Entering stores start, direction and distance in
 * the play's context and fires START; each update turns play time into a progress and places the
 * caster; exit sets the end position and fires EXIT. Path positions are computed from the stored
 * start, not added up step by step, so the result does not depend on the frame rate. The base
 * class handles positions, while the subclasses supply the turning and the direction in which the
 * arc lifts.
 */
#include "battle/scene/sequences/move_events.h"

#include <cmath>

#include "battle/scene/effects/hang_types.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_working_data.h"
#include "events/game_event_service.h"

namespace QVClient::Battle {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

float EvaluateOr1(const std::optional<engine::Curve>& curve, float t) {
    return curve ? curve->Evaluate(t) : 1.0f;
}

}  // namespace

// A zero `MaxDistance` makes a path move's sampling do nothing, so a reused context cannot replay
// an earlier path before it is laid out again.
void MoveEventBase::Context::OnReturnToPool() {
    MaxDistance = 0;
    MovingDir = {};
    StartWorldPos = {};
    StartRotation = Quat::Identity();
    LastWorldPos = {};
    SequenceContext::OnReturnToPool();
}

void MoveEventBase::OnEnter(ActionWorkingData& wd, int32_t) {
    _initMovingInfo(wd);
    // Also without a caster, so that whoever waits for the move is released.
    _fireEvent(wd, E_DURATIONSTATE::START);
}

// At 0.5 s of a 2 s event the progress is 0.25. An event without length is sampled at its end,
// which also avoids dividing by zero.
void MoveEventBase::OnUpdate(ActionWorkingData& wd, int32_t, float fCurTime, float, float scaledLength) {
    Sample(wd, scaledLength <= 0 ? 1.0f : fCurTime / scaledLength);
}

// The last update may fall short of progress 1, so the end position is set here, before EXIT is
// fired for those who read it then.
void MoveEventBase::OnExit(ActionWorkingData& wd, int32_t) {
    SetFinalStatus(wd);
    _fireEvent(wd, E_DURATIONSTATE::EXIT);
}

// A zero vector means no lift: `MaxHeight` has no effect unless a subclass overrides this.
Vec3 MoveEventBase::GetUpDir(Entity&, Context&) {
    return {};
}

void MoveEventBase::_initMovingInfo(ActionWorkingData& wd) {
    const Ref<Entity> caster = EntityManager::Ins()->GetEntity(wd.CasterEntityID);
    if (!caster) return;
    const Ref<Context> context = wd.GetContext<Context>(EvtID);
    if (!context) return;
    if (moveType == MoveType::Path && targetPointType) {
        // A hang type that places nothing keeps the target the act or routine gave the entity.
        if (std::optional<Vec3> target = targetPointType->GetPosition(wd.CasterEntityID))
            caster->SetTargetWorldPosition(*target);
    }
    const Vec3 position = caster->Position();
    // Read after the hang type has had its chance to replace the target, so that the distance and
    // direction belong to the new one.
    const Vec3 target = caster->TargetWorldPosition();
    context->MaxDistance = Vec3::Distance(position, target);
    // With the caster at x = 0 and the target at x = 10, a reverse path starts at 10 and points to
    // -x: a curve value of 0.25 places the caster at 7.5, and 1 places it back at 0.
    if (ReverseMoving) {
        context->MovingDir = (position - target).Normalized();
        context->StartWorldPos = target;
    } else {
        context->MovingDir = (target - position).Normalized();
        context->StartWorldPos = position;
    }
    context->LastWorldPos = position;
    if (ChangeDir) DoChangeDirWhenInit(*caster, *context, wd);
}

// A z angle of 0 moves along +y and one of 90 degrees along -x. With `moveTime` 0.5, `speed` 8 and
// a curve value of 0.5 the offset from the start is 2 units. The rotation is read at each call, so
// turning the caster during the move swings the whole offset around the start.
Vec3 MoveEventBase::DirectionPosition(Entity& e, const Context& context, float timeSampleIndex) const {
    const float theta = e.Rotation().ToEuler().z * kDegreesToRadians;
    const float distance = moveTime * speed * speedCurve.Evaluate(timeSampleIndex);
    const Vec3 start = context.StartWorldPos;
    return {start.x - distance * std::sin(theta), start.y + distance * std::cos(theta), start.z};
}

void MoveEventBase::Sample(ActionWorkingData& wd, float timeSampleIndex) {
    const Ref<Entity> caster = EntityManager::Ins()->GetEntity(wd.CasterEntityID);
    if (!caster) return;
    const Ref<Context> context = wd.GetContext<Context>(EvtID);
    if (!context) return;
    if (moveType == MoveType::Direction) {
        caster->SetPosition(DirectionPosition(*caster, *context, timeSampleIndex));
        return;
    }
    // Without a distance there is no direction to follow, so the caster stays where it is.
    if (context->MaxDistance == 0) return;
    const float along = EvaluateOr1(horizentalCurve, timeSampleIndex);
    const float lift = EvaluateOr1(verticalCurve, timeSampleIndex);
    const Vec3 point = context->StartWorldPos + context->MovingDir * (along * context->MaxDistance) +
                       GetUpDir(*caster, *context) * (lift * MaxHeight);
    // Taken before the caster is placed; afterwards the difference would be zero and a UI move
    // would have no heading to turn to.
    Vec3 delta = point - caster->Position();
    caster->SetPosition(point);
    if (ChangeDir) DoChangeDirWhenSample(*caster, *context, timeSampleIndex, wd, delta);
}

// A path ends on the caster's current target position, not on the curves' last values, so a curve
// that stops short of 1 or still lifts at the end does not leave the caster off its target.
void MoveEventBase::SetFinalStatus(ActionWorkingData& wd) {
    const Ref<Entity> caster = EntityManager::Ins()->GetEntity(wd.CasterEntityID);
    if (!caster) return;
    const Ref<Context> context = wd.GetContext<Context>(EvtID);
    if (!context) return;
    if (moveType == MoveType::Direction) {
        caster->SetPosition(DirectionPosition(*caster, *context, 1));
        return;
    }
    if (context->MaxDistance == 0) return;
    Vec3 delta = context->StartWorldPos - caster->Position();
    // A reverse move ends on the target as well.
    caster->SetPosition(caster->TargetWorldPosition());
    if (ChangeDir) DoChangeDirWhenSample(*caster, *context, 1, wd, delta);
}

void MoveEventBase::_fireEvent(ActionWorkingData& wd, E_DURATIONSTATE state) {
    Scope::GameEventService::Fire(
        ActionSeqMoveEvent{.InsId = wd.InsID(), .state = state, .CasterEntityID = wd.CasterEntityID});
}

// The shortest turn from the present facing to the movement is applied on top of the present
// rotation. It happens at entry only, so the sampling hook below stays empty.
void MoveEvent::DoChangeDirWhenInit(Entity& e, Context& context, ActionWorkingData&) {
    e.SetRotation(Quat::FromTo(e.ForwardDir(), context.MovingDir) * e.Rotation());
}

void MoveEvent::DoChangeDirWhenSample(Entity&, Context&, float, ActionWorkingData&, Vec3&) {}

Vec3 MoveEvent::GetUpDir(Entity& e, Context&) {
    // The entity answers with the world's up when it has no scene object.
    return e.UpDir().Normalized();
}

// Nothing turns yet: the rotation is kept as the fixed start from which each sample interpolates.
void UIMoveEvent::DoChangeDirWhenInit(Entity& e, Context& context, ActionWorkingData&) {
    context.StartRotation = e.Rotation();
}

void UIMoveEvent::DoChangeDirWhenSample(Entity& e, Context& context, float timeSampleIndex, ActionWorkingData& wd,
                                        Vec3& deltaPos) {
    if (!targetPointType) return;
    const std::optional<Quat> target = targetPointType->GetRotation(wd.CasterEntityID);
    if (!target) return;
    Quat rotation = Quat::Slerp(context.StartRotation, *target, timeSampleIndex);
    if (controlCurve) {
        const float blend = controlCurve->Evaluate(timeSampleIndex);
        const Vec3 heading = deltaPos.Normalized();
        // A caster that did not move since the last sample has no heading, so it keeps the
        // rotation it has.
        if (heading == Vec3{}) return;
        rotation = Quat::Lerp(e.Rotation() * Quat::FromTo(e.UpDir(), heading), rotation, blend);
    }
    e.SetRotation(rotation);
}

// The lift is perpendicular to both the movement and the card's forward axis, so the arc bends
// within the plane the card faces.
Vec3 UIMoveEvent::GetUpDir(Entity& e, Context& context) {
    return Vec3::Cross(context.MovingDir, e.ForwardDir()).Normalized();
}

}  // namespace QVClient::Battle
