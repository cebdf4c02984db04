/*
 * Asks the effect manager for effects and ghost copies when an event is entered, and gives the end
 * times of two duration modes. The task id that comes back is kept in the play's context and,
 * where the effect should follow the play, also registered under the instance id.
 */
#include "battle/scene/sequences/effect_events.h"

#include "battle/scene/effects/efx_manager.h"
#include "battle/scene/sequences/action_working_data.h"

namespace QVClient::Battle {

void EffectEventBase::Context::OnReturnToPool() {
    // Forgets the id only; the effect itself is not stopped here.
    EfxTaskId = 0;
    SequenceContext::OnReturnToPool();
}

void EffectEventBase::OnEnter(ActionWorkingData& wd, int32_t evtId) {
    _createObj(wd, evtId);
}

// The effect is not stopped at the event's end: by its own time, with the play when controlled by logic, or at the
// battle's end.
void EffectEventBase::_createObj(ActionWorkingData& wd, int32_t evtId) {
    if (effectBlueprintPath.empty()) return;
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    EfxManager::ActionSeqCommonEfxParam request;
    request.blueprintPath = effectBlueprintPath;
    request.CasterEntityID = wd.CasterEntityID;
    // Scaled like the rest of the play: a length of 2 with a factor of 1.5 allows 3 seconds.
    request.MaxTime = Length * wd.CfgTimeScaledFactor;
    request.hangType = HangType;
    request.wrapMode = wd.PlayingWrapMode;
    request.bWaitParticlesDie = waitParticlesDie;
    request.bIfChainEffect = chainEffet;
    request.bIfUpdateScaleOnlyStart = UpdateScaleOnlyStart;
    request.efxType = GetEfxParent();
    const uint32_t id = EfxManager::Ins()->CreateCommonBattleEfx(request);
    if (context) context->EfxTaskId = id;
    // Registered under the instance id, not the event id, so all such effects of one play are
    // grouped together. This happens even when no context was available.
    if (controlByLogic) EfxManager::Ins()->CollectManualEfxId(wd.InsID(), id);
}

EffectEventBase::E_EFXPARENT EffectEvent::GetEfxParent() {
    return E_EFXPARENT::WORLD;
}
EffectEventBase::E_EFXPARENT UIEffectEvent::GetEfxParent() {
    return E_EFXPARENT::UI;
}

void EfxGhostSnapShotEvent::Context::OnReturnToPool() {
    EfxTaskId = 0;
    SequenceContext::OnReturnToPool();
}

// Unlike the common effects, a snapshot is registered with the play unconditionally. The event
// passes itself along as the settings for the copy.
void EfxGhostSnapShotEvent::OnEnter(ActionWorkingData& wd, int32_t evtId) {
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    const uint32_t id =
        EfxManager::Ins()->CreateGhostTrailSnapshotEvent(wd.CasterEntityID, Ref<EfxGhostSnapShotEvent>(this));
    EfxManager::Ins()->CollectManualEfxId(wd.InsID(), id);
    if (context) context->EfxTaskId = id;
}

// The id stored on entry picks the copy to advance; an update without a preceding entry gets a new
// context, whose id is 0.
void EfxGhostSnapShotEvent::OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float, float) {
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    if (!context) return;
    EfxManager::Ins()->UpdateGhosSnapshot(context->EfxTaskId, fCurTime, wd.ElapsedTime);
}

// The trail is not tied to the play: it copies for the event's length and ends when its last copy has faded.
void EfxGhostTrailEvent::OnEnter(ActionWorkingData& wd, int32_t) {
    EfxManager::Ins()->CreateGhostTrailEvent(wd.CasterEntityID, Ref<EfxGhostTrailEvent>(this));
}

// A start at 1.5 with a duration of 2 ends at 3.5.
float ContinueFinish::GetEndTime(float StartTime) {
    return StartTime + Duration;
}

bool ContinueFinish::IfFinish(ActionWorkingData& wd, float StartTime) {
    return wd.CurrentTime() <= StartTime + Duration;
}

float InstantFinish::GetEndTime(float StartTime) {
    return StartTime;
}

// The end equals the start, so the phase counts as finished whenever it is asked.
bool InstantFinish::IfFinish(ActionWorkingData&, float) {
    return true;
}

}  // namespace QVClient::Battle
