/*
 * Collects the animation players below the group, hides those that the step list names, and starts
 * a timed routine for each that shows and plays it. The routines are started through
 * `RunWhileActive`, whose list of handles lets a new run or a disable stop those still waiting.
 * `pending` holds the children still hidden; a disable moves them to `cutOff`, for the next enable
 * to deal with. The derived classes supply the player type, the clip name, the filter and the way
 * to start a clip.
 */
#include "ui/widgets/layout/layout_group_enter_anim.h"

#include <algorithm>

#include "core/runtime/timing_mgr.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/scene_object.h"
#include "ui/windows/ui_util.h"

namespace {

using engine::NamedClipPlayer;
using engine::Ref;
using QVClient::TimingMgr;

/// Never by deactivating: the child's routines and listeners go on.
void SetShown(const Ref<NamedClipPlayer>& player, bool shown) {
    if (player) ZR::Framework::UIUtil::SetActive(player->GetSceneObject(), shown, 1);
}

}  // namespace

void LayoutGroupEnterAnimBase::SetIsEnablePlay(bool value) {
    IsEnablePlay = value;
}

std::vector<Ref<NamedClipPlayer>> LayoutGroupEnterAnimBase::PlayersBelow() const {
    std::vector<Ref<NamedClipPlayer>> players;
    for (const Ref<engine::Component>& found : GetSceneObject()->GetComponentsInChildren(PlayerType())) {
        players.push_back(engine::Cast<NamedClipPlayer>(found));
    }
    return players;
}

// Otherwise a player could start its clip by itself, ahead of its step.
void LayoutGroupEnterAnimBase::StopAutomaticPlay() const {
    for (const Ref<NamedClipPlayer>& player : PlayersBelow()) player->playAutomatically = false;
}

engine::RoutineHandle LayoutGroupEnterAnimBase::RunWhileActive(engine::Routine routine) {
    const engine::RoutineHandle handle = TimingMgr::RunProcedureFiber(engine::WhileActive(GetSceneObject(), routine));
    mListDelayPlaying.push_back(handle);
    return handle;
}

bool LayoutGroupEnterAnimBase::Collect() {
    // `Replay` leaves the component disabled until its routine gets here. Enabling it can run
    // `OnEnable`, which asks for a new collection and may schedule a run of its own.
    SetEnabled(true);
    // There is no edit mode to stay out of: the game is always playing.
    if (!要播放的动画 || !animInfos) return false;
    const std::string name(ClipName());
    for (const Ref<NamedClipPlayer>& player : PlayersBelow()) {
        // A further run while enabled reuses `anims`; collecting again would list each player
        // twice and shift the orders.
        if (hasInitialized) break;
        Ref<engine::AnimationClip> clip = player->GetClip(name);
        if (!clip) {
            player->AddClip(要播放的动画, name);
            player->clip = 要播放的动画;
            player->playAutomatically = false;
            player->SetEnabled(false);
            player->SetEnabled(true);
            player->Stop();
            clip = player->GetClip(name);
        }
        if (Takes(clip)) anims.push_back(player);
    }
    hasInitialized = true;
    // Has to come after the enabling above, to cancel a run that `OnEnable` scheduled, and before
    // the caller schedules its steps, which it would cancel too.
    StopAllDelayed();
    // Every earlier step has just been stopped; the steps now scheduled hide their children again.
    pending.clear();
    return true;
}

void LayoutGroupEnterAnimBase::DoPlay() {
    if (!Collect()) return;
    float total = 0;
    // Loops over a copy, so a change to `animInfos` during the loop cannot upset it.
    for (const AnimInfo& step : std::vector(*animInfos)) {
        // The delay counts even when the step names no child: 0.2 for a missing child and then 0.3
        // still start the second step at 0.5 s.
        total += step.delay;
        const Ref<NamedClipPlayer> child = GetByOrder(step.order);
        if (!child) continue;
        SetShown(child, false);
        pending.emplace_back(child);
        RunWhileActive(DelayPlay(total, child));
    }
}

void LayoutGroupEnterAnimBase::RewPlay() {
    if (!Collect()) return;
    for (const AnimInfo& step : std::vector(*animInfos)) {
        const Ref<NamedClipPlayer> child = GetByOrder(step.order);
        if (!child) continue;
        SetShown(child, false);
        ShowRewound(child);
    }
}

engine::Routine LayoutGroupEnterAnimBase::DelayPlay() {
    // Children added during the rest of this frame are collected too.
    co_yield TimingMgr::WaitEndOfFrame();
    DoPlay();
}

engine::Routine LayoutGroupEnterAnimBase::RewindPlay() {
    co_yield TimingMgr::WaitEndOfFrame();
    RewPlay();
}

engine::Routine LayoutGroupEnterAnimBase::DelayPlay(float second, Ref<NamedClipPlayer> ani) {
    co_yield TimingMgr::ProcedureWaitTime(second, true);
    if (!ani) co_return;
    const auto waiting = std::find(pending.begin(), pending.end(), engine::Weak<NamedClipPlayer>(ani));
    // Removes a single entry, so a child named by two steps stays listed until its second turn.
    if (waiting != pending.end()) pending.erase(waiting);
    SetShown(ani, true);
    PlayFromStart(*ani);
}

engine::Routine LayoutGroupEnterAnimBase::RewindPlay(float /*second*/, Ref<NamedClipPlayer> ani) {
    ShowRewound(ani);
    co_return;
}

void LayoutGroupEnterAnimBase::ShowRewound(const Ref<NamedClipPlayer>& ani) {
    if (!ani) return;
    SetShown(ani, true);
    ani->Rewind();
}

Ref<NamedClipPlayer> LayoutGroupEnterAnimBase::GetByOrder(int32_t order) {
    // In 64 bits, since the lowest `int32_t` less 1 would overflow. Order 1 gives index 0; order 0
    // gives -1 and so no child.
    const int64_t index = int64_t{order} - 1;
    if (index < 0 || index >= std::ssize(anims)) return nullptr;
    return anims[static_cast<size_t>(index)];
}

void LayoutGroupEnterAnimBase::StopAllDelayed() {
    // The list is emptied before the first stop, so nothing that a stop sets off can change it
    // under the loop.
    for (const engine::RoutineHandle& handle : std::exchange(mListDelayPlaying, {}))
        TimingMgr::StopProcedureFiber(handle);
}

void LayoutGroupEnterAnimBase::OnStart() {
    StopAutomaticPlay();
    if (播放类型 == PlayType::仅首次启动) DoPlay();
}

void LayoutGroupEnterAnimBase::OnEnable() {
    // A disable empties `anims`, so the next run has to collect again.
    hasInitialized = false;
    StopAutomaticPlay();
    if (播放类型 == PlayType::每次打开) {
        // The run scheduled here goes through the steps afresh, so the old list is dropped.
        cutOff.clear();
        RunWhileActive(IsEnablePlay ? DelayPlay() : RewindPlay());
        return;
    }
    // Played once only, so children whose turn a close cut off would otherwise stay hidden for good.
    for (const engine::Weak<NamedClipPlayer>& child : std::exchange(cutOff, {})) SetShown(child.Lock(), true);
}

void LayoutGroupEnterAnimBase::OnDisable() {
    anims.clear();
    StopAllDelayed();
    // With steps due at 0.2 s and 0.5 s, a close at 0.3 s carries over only the second child.
    for (engine::Weak<NamedClipPlayer>& child : std::exchange(pending, {})) cutOff.push_back(std::move(child));
}

void LayoutGroupEnterAnimBase::Replay() {
    // Disabling stops the steps still waiting. The new routine depends on the object being active,
    // not on this component being enabled, so it still runs.
    SetEnabled(false);
    RunWhileActive(DelayPlay());
}

void LayoutGroupEnterAnim::PlayAnimation() {
    Replay();
}

const engine::Type& LayoutGroupEnterAnim::PlayerType() const {
    return engine::TypeOf<engine::ClipPlayer>();
}

std::string_view LayoutGroupEnterAnim::ClipName() const {
    return "Enter";
}

bool LayoutGroupEnterAnim::Takes(const Ref<engine::AnimationClip>& clip) const {
    // The clip found under the name must also bear that name itself, or its player is left out.
    return clip && clip->Name() == ClipName();
}

void LayoutGroupEnterAnim::PlayFromStart(NamedClipPlayer& player) const {
    // Without this, a replay could go on from where the clip had got to.
    player.Rewind();
    player.Play(ClipName());
}

void LayoutGroupEnterSimpleAnim::PlaySimpleAnimation() {
    Replay();
}

const engine::Type& LayoutGroupEnterSimpleAnim::PlayerType() const {
    return engine::TypeOf<engine::StatePlayer>();
}

std::string_view LayoutGroupEnterSimpleAnim::ClipName() const {
    return "Default";
}

bool LayoutGroupEnterSimpleAnim::Takes(const Ref<engine::AnimationClip>& /*clip*/) const {
    // Each state player found takes part, even one with no clip under the name.
    return true;
}

void LayoutGroupEnterSimpleAnim::PlayFromStart(NamedClipPlayer& player) const {
    player.Stop();
    player.Rewind();
    player.Play(ClipName());
}
