/*
 * Carries out the presentation steps of a sequence: most hooks look the caster up by its id and
 * change its clip, audio, visibility or scale, and others fire a bus event or notify the HUD.
 * Values that belong to one play, such as the mixer input or the base scale, live in a context
 * fetched by event id, because one event object can serve several plays; its own runtime fields
 * hold just the latest entry. The cut-in marker takes another path: its clip asset creates a
 * behaviour that fires an event when the clip starts.
 */
#include "battle/scene/sequences/presentation_events.h"

#include "battle/hud/battle_api.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/sequences/action_working_data.h"
#include "core/log/qv_log.h"
#include "engine/math/random.h"
#include "events/game_event_service.h"

namespace QVClient::Battle {

namespace {

// Looked up afresh by each hook instead of being stored, since the entity may be gone by a later
// hook; callers check for null.
Ref<Entity> CasterOf(const ActionWorkingData& wd) {
    return EntityManager::Ins()->GetEntity(wd.CasterEntityID);
}

}  // namespace

// --- Animation clip ---

void AnimClipEvent::Context::OnReturnToPool() {
    // A reused context must forget its old mixer input and fade in again.
    index = -1;
    firstBlendIn = true;
    SequenceContext::OnReturnToPool();
}

void AnimClipEvent::OnEnter(ActionWorkingData& wd, int32_t evtId) {
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    const Ref<Entity> entity = CasterOf(wd);
    // The input that `PlayClip` returns is kept in this play's context, so later updates set time
    // and weight on that input.
    if (context && entity && animClip) context->index = entity->PlayClip(animClip);
}

void AnimClipEvent::OnReverseEnter(ActionWorkingData& wd, int32_t evtId) {
    OnEnter(wd, evtId);
}

void AnimClipEvent::OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float, float scaledLength) {
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    Ref<Entity> entity = CasterOf(wd);
    if (!context || !entity) return;
    // A local copy, because the check below may shift it; the clip's time and its weight then both
    // use the shifted value.
    float time = fCurTime;
    if (!_shouldUpdateClip(entity, time)) return;
    entity->SetClipTimeAndWeight(context->index, time, _getWeight(time, context->firstBlendIn, scaledLength));
}

// With a halt at 1 s lasting 0.5 s, time 0.8 passes unchanged, 1.2 returns false so the clip gets
// no new time, and 1.7 becomes 1.2. The clip thus resumes at the point where it halted, without a
// jump.
bool AnimClipEvent::_shouldUpdateClip(Ref<Entity>& e, float& fCurTime) {
    if (!e) return false;
    if (StopDurationTime == 0) return true;
    if (fCurTime >= StopStartTime + StopDurationTime) {
        fCurTime -= StopDurationTime;
        return true;
    }
    return fCurTime < StopStartTime;
}

// With `blendIn` 0.2, `blendOut` 0.5 and a length of 2, time 0.1 gives 0.5, time 1 gives 1 and
// time 1.75 gives 0.5. The first two checks also keep a fade of zero from being divided by.
float AnimClipEvent::_getWeight(float time, bool& firstBlendIn, float scaledLength) {
    if (time <= 0) return blendIn <= 0 ? 1.0f : 0.0f;
    if (time >= scaledLength) return blendOut <= 0 ? 1.0f : 0.0f;
    // Tested before the fade out, so the fade in wins where the two overlap. Once the flag is
    // cleared, a time that falls back below `blendIn` does not fade in again.
    if (firstBlendIn && time < blendIn) return time / blendIn;
    if (time > scaledLength - blendOut) return (scaledLength - time) / blendOut;
    firstBlendIn = false;
    return 1;
}

// --- Entity audio ---

float AudioEvent::RangeData::GetRandom() const {
    return engine::Random::Shared().Float(min, max);
}

void AudioEvent::OnEnter(ActionWorkingData& wd, int32_t) {
    // Kept for `OnPlay`, `OnStop` and `GetCallBack`, which receive no working data.
    entityID = wd.CasterEntityID;
    PlayFor(entityID);
}

void AudioEvent::OnPlay() {
    PlayFor(entityID);
}

void AudioEvent::PlayFor(uint32_t casterId) {
    const Ref<Entity> entity = EntityManager::Ins()->GetEntity(casterId);
    if (!entity) return;
    // In `Single` mode the running audio is stopped first, so the new clip replaces it instead of
    // sounding over it.
    if (t_interval == E_OVERLAY_TYPE::Single && entity->IsAudioPlay()) entity->StopAudio();
    entity->PlayAudio(t_audio, t_interval, GetClip(), GetVolum(), GetInterval(), GetStereo(), CallBackFor(casterId));
}

// `Once` draws among the clips that are set, so empty slots do not affect the odds; `Loop` takes
// the first one that is set. Null is returned when there is none.
Ref<engine::AudioClip> AudioEvent::GetClip() {
    if (t_audio == E_ENV_AUDIO_TYPE::Once) {
        std::vector<Ref<engine::AudioClip>> usable;
        for (const Ref<engine::AudioClip>& clip : audioClips)
            if (clip) usable.push_back(clip);
        if (usable.empty()) {
            QVLog::Error("未找到有效的播发数据!");
            return nullptr;
        }
        // The index stays in range only if `Int` leaves out its upper bound: three usable clips
        // need 0, 1 or 2.
        return usable[static_cast<size_t>(engine::Random::Shared().Int(0, static_cast<int32_t>(usable.size())))];
    }
    for (const Ref<engine::AudioClip>& clip : audioClips)
        if (clip) return clip;
    return nullptr;
}

float AudioEvent::GetVolum() {
    return GetRangeByRangeData(volumeRangs);
}

float AudioEvent::GetInterval() {
    return GetRangeByRangeData(intervalTimeRanges);
}

// An empty list gives 0 here, unlike volume and interval, which take the helper's 1.
float AudioEvent::GetStereo() {
    return stereoRanges.empty() ? 0.0f : GetRangeByRangeData(stereoRanges);
}

Delegate<void()> AudioEvent::GetCallBack() {
    return CallBackFor(entityID);
}

Delegate<void()> AudioEvent::CallBackFor(uint32_t casterId) {
    // Only `Once` chains: the replay goes through `PlayFor`, which draws a new clip, volume,
    // interval and stereo value and passes on another callback.
    if (t_audio != E_ENV_AUDIO_TYPE::Once) return nullptr;
    // The replay outlives this play: it holds the event and its own caster's id, never the last one to enter.
    Ref<AudioEvent> self(this);
    return [self, casterId]() { self->PlayFor(casterId); };
}

// Draws an entry first and then a value within it, so each entry is equally likely however wide
// its range is. With 0.2 to 0.4 and 1 to 1, about half of the draws give 1.
float AudioEvent::GetRangeByRangeData(const std::vector<RangeData>& list) {
    if (list.empty()) return 1;
    const RangeData& range =
        list[static_cast<size_t>(engine::Random::Shared().Int(0, static_cast<int32_t>(list.size())))];
    return range.GetRandom();
}

void AudioEvent::OnStop() {
    if (const Ref<Entity> entity = EntityManager::Ins()->GetEntity(entityID)) entity->StopAudio();
}

// --- One-shot sound ---

void SoundEvent::OnEnter(ActionWorkingData&, int32_t) {
    FireEvent();
}

void SoundEvent::FireEvent() {
    NormalSoundPlay evt;
    evt.type = type;
    evt.clip = clip;
    Scope::GameEventService::Fire(evt);
}

// --- Visibility ---

void VisibleEvent::OnEnter(ActionWorkingData& wd, int32_t) {
    _setVisible(wd, false);
}

void VisibleEvent::OnReverseEnter(ActionWorkingData& wd, int32_t) {
    _setVisible(wd, false);
}

void VisibleEvent::OnExit(ActionWorkingData& wd, int32_t) {
    _setVisible(wd, !hideWhenEnd);
}

// Shows the caster whatever `hideWhenEnd` says; that flag counts only for a normal exit.
void VisibleEvent::OnReverse(ActionWorkingData& wd, int32_t) {
    _setVisible(wd, true);
}

void VisibleEvent::_setVisible(ActionWorkingData& wd, bool visibleVal) {
    if (const Ref<Entity> entity = CasterOf(wd)) entity->SetVisible(visibleVal);
}

// --- Material replacement signal ---

void ReplaceMatEvent::OnEnter(ActionWorkingData& wd, int32_t) {
    _fireEvent(wd, E_DURATIONSTATE::START);
}

void ReplaceMatEvent::OnExit(ActionWorkingData& wd, int32_t) {
    _fireEvent(wd, E_DURATIONSTATE::EXIT);
}

void ReplaceMatEvent::_fireEvent(ActionWorkingData&, E_DURATIONSTATE state) {
    ReplaceMatGameEvent evt;
    evt.state = state;
    Scope::GameEventService::Fire(evt);
}

// --- UI scale ---

void UIScaleEvent::Context::OnReturnToPool() {
    // Lets go of the list, so that a context waiting in the pool does not hold on to it.
    uiHandCardList = nullptr;
    scale = Vec3(1, 1, 1);
    SequenceContext::OnReturnToPool();
}

void UIScaleEvent::OnEnter(ActionWorkingData& wd, int32_t evtId) {
    const Ref<Entity> entity = CasterOf(wd);
    if (!entity) return;
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    if (!context) return;
    context->uiHandCardList = nullptr;
    // With `baseSelfScale` the base is 1, so the curve's values become the card's local scale
    // directly. Otherwise they multiply the fan's normal scale, or 1 when the side has no fan.
    if (baseSelfScale) {
        context->scale = Vec3(1, 1, 1);
    } else {
        context->uiHandCardList = GoCacheMgr::Ins()->GetHandCardList(entity->BattleSide());
        context->scale = context->uiHandCardList ? context->uiHandCardList->GetNormalLossyScale() : Vec3(1, 1, 1);
        // Once the battle's screen has given its fans up (a logout closes it while the battle still plays), a card
        // on its way has nothing to scale by and keeps its own scale; with the screen up a missing fan is a fault.
        if (!context->uiHandCardList && GoCacheMgr::Ins()->HoldsHandCardLists())
            QVLog::Error("UIScaleEvent: no hand-card list for side {0}", entity->BattleSide());
    }
    // Copies of the latest entry; the scale also serves as the base when a sample finds no
    // context.
    uiHandCardList = context->uiHandCardList;
    scale = context->scale;
}

void UIScaleEvent::OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float, float scaledLength) {
    SampleFor(wd, evtId, scaledLength <= 0 ? 1.0f : fCurTime / scaledLength);
}

// Samples the curve's end, which the last update may not have reached.
void UIScaleEvent::OnExit(ActionWorkingData& wd, int32_t evtId) {
    SampleFor(wd, evtId, 1);
}

void UIScaleEvent::Sample(ActionWorkingData& wd, float timeSampleIndex) {
    SampleFor(wd, EvtID, timeSampleIndex);
}

// Each play scales from the base it took at its own entry.
void UIScaleEvent::SampleFor(ActionWorkingData& wd, int32_t evtId, float timeSampleIndex) {
    const Ref<Entity> entity = CasterOf(wd);
    if (!entity) return;
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    const Vec3 base = context ? context->scale : scale;
    const float factor = movingCurve.IsEmpty() ? 1.0f : movingCurve.Evaluate(timeSampleIndex);
    // Set from the base, not from the present scale, so repeated samples do not build up: a base
    // of 0.8 and a factor of 1.5 give 1.2 each time.
    entity->SetLocalScale(base * factor);
}

// --- Deck count ---

void UIUpdateDeckEvent::OnEnter(ActionWorkingData& wd, int32_t) {
    if (const Ref<Entity> entity = CasterOf(wd)) BattleAPI::FireEventSelCardNum(entity->BattleSide(), true, false);
}

void UIUpdateGraveEvent::OnEnter(ActionWorkingData& wd, int32_t) {
    if (const Ref<Entity> entity = CasterOf(wd)) BattleAPI::FireEventSelCardNum(entity->BattleSide(), true, false);
}

// --- Named sequence: only carries its tag for authors ---

void PlayMySeqEvent::OnEnter(ActionWorkingData&, int32_t) {}
void PlayMySeqEvent::OnReverseEnter(ActionWorkingData&, int32_t) {}
void PlayMySeqEvent::OnExit(ActionWorkingData&, int32_t) {}
void PlayMySeqEvent::OnReverse(ActionWorkingData&, int32_t) {}

// --- Cut-in end ---

void PlayableBehaviourUltraCutinFinish::OnClipStart() {
    // The base class handles the start before the event goes out to its listeners.
    engine::ClipBehaviour::OnClipStart();
    OnBehaviourPlay();
}

void PlayableBehaviourUltraCutinFinish::OnBehaviourPlay() {
    UltraCutinFinishEvent evt;
    Scope::GameEventService::Fire(evt);
}

// Serves callers that know only the base types; the work is done by `CreatePlayable`, which
// returns the concrete type.
Ref<engine::ClipBehaviour> PlayableUltraCutinFinish::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                                     Ref<SceneObject> owner) {
    return CreatePlayable(std::move(graph), std::move(owner));
}

// Each call makes a new behaviour; the graph and the owner are not used, as the behaviour only
// fires an event without data.
Ref<PlayableBehaviourUltraCutinFinish> PlayableUltraCutinFinish::CreatePlayable(Ref<engine::SequenceGraph>,
                                                                                Ref<SceneObject>) {
    return Make<PlayableBehaviourUltraCutinFinish>();
}

}  // namespace QVClient::Battle
