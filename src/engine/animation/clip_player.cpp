/*
 * Plays named clip states and poses a scene object with those that are enabled. Public calls go
 * through `Prepare`, which brings the authored states and `clip` up to date, and then change
 * flags, times and the queue. `Advance` moves the enabled states on, gathers their poses and
 * events in the poser, starts the next queued state once none is left, and writes the result last.
 * The two player classes at the end differ in how they name the default state and adopt clips.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/internal/poser.h"
#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Leaves the queue alone, so a halted state that is queued still gets its turn.
void Halt(ClipState& state) {
    state.enabled = false;
    state.time = 0;
}

double LapsOf(const ClipState& state) {
    return AnimationClip::LapsIn(state.time, state.Length());
}

}  // namespace

float ClipState::Length() const {
    return clip ? clip->Length() : 0;
}

ClipWrap ClipState::Wrap() const {
    // Without a clip, even an authored wrap is passed over.
    return clip ? wrap.value_or(clip->Wrap()) : ClipWrap::Once;
}

NamedClipPlayer::NamedClipPlayer() = default;

// Defined here, where `Poser` is a complete type, as the `unique_ptr` needs that to delete it.
NamedClipPlayer::~NamedClipPlayer() = default;

void NamedClipPlayer::OnCreate() {
    // The cast picks the `Stop` without a name from its overloads.
    onDeactivated += Bind(this, static_cast<void (NamedClipPlayer::*)()>(&NamedClipPlayer::Stop));
}

void NamedClipPlayer::OnEnable() {
    Playback::OnEnable();
    if (poser) poser->LookAgain();
    if (playAutomatically && clip && !IsPlaying()) Play();
}

void NamedClipPlayer::Prepare() {
    // The authored states are gone through once. Empty names must be filled in before `Adopt` and
    // `Find` rely on them.
    if (!std::exchange(isPrepared, true)) {
        std::erase(states, nullptr);
        for (const Ref<ClipState>& state : states) {
            if (!state->clip) continue;
            if (state->name.empty()) state->name = state->clip->Name();
            state->clip = Adopt(state->clip, state->name);
        }
        if (!states.empty()) latest = states.front();
    }
    // Cheap to call often: work is done again just when `clip` has been set to another one.
    // Clearing `clip` leaves its state in place.
    if (!clip || preparedClip == clip) return;
    preparedClip = clip;
    // An authored state for the same clip keeps its wrap and speed.
    latest = Find(DefaultStateName());
    // Compared by content, since `Adopt` may have swapped the state's clip for a renamed one.
    // After a change of `clip`, a `StatePlayer` refills "Default", while a `ClipPlayer` uses the
    // state of the new clip's name and keeps the old one.
    if (!latest || !latest->clip || latest->clip->Content() != clip->Content()) Put(clip, DefaultStateName());
}

Ref<ClipState> NamedClipPlayer::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(states, [&](const Ref<ClipState>& state) { return state->name == name; });
    return found == states.end() ? nullptr : *found;
}

Ref<ClipState> NamedClipPlayer::Require(std::string_view name) {
    Ref<ClipState> state = GetState(name);
    if (!state) Log::Warning("\"{0}\" has no clip \"{1}\" to play", Name(), name);
    return state;
}

// A state that exists is reused, so references to it, its queue entries, speed and wrap survive,
// but it stops.
void NamedClipPlayer::Put(Ref<AnimationClip> added, std::string name) {
    latest = Find(name);
    if (!latest) latest = states.emplace_back(Make<ClipState>());
    // Must come before the name is moved from.
    latest->clip = Adopt(std::move(added), name);
    latest->name = std::move(name);
    Halt(*latest);
}

void NamedClipPlayer::AddClip(Ref<AnimationClip> added, std::string name) {
    if (!added) return Log::Error("The clip to add to \"{0}\" as \"{1}\" is missing", Name(), name);
    // A pending default state goes in first; otherwise it could later replace the clip added here.
    Prepare();
    Put(std::move(added), std::move(name));
}

Ref<ClipState> NamedClipPlayer::GetState(std::string_view name) {
    Prepare();
    return Find(name);
}

Ref<AnimationClip> NamedClipPlayer::GetClip(std::string_view name) {
    const Ref<ClipState> state = GetState(name);
    return state ? state->clip : nullptr;
}

std::vector<Ref<ClipState>> NamedClipPlayer::States() {
    Prepare();
    return states;
}

void NamedClipPlayer::Start(const Ref<ClipState>& state) {
    state->enabled = true;
    latest = state;
}

bool NamedClipPlayer::Play() {
    // `clip` is tested first because `DefaultStateName` may dereference it.
    return clip && Play(DefaultStateName());
}

bool NamedClipPlayer::Play(std::string_view name) {
    const Ref<ClipState> wanted = Require(name);
    // An unknown name returns before anything is stopped or taken off the queue.
    if (!wanted) return false;
    queue.clear();
    for (const Ref<ClipState>& state : states) {
        if (state != wanted) Halt(*state);
    }
    Start(wanted);
    return true;
}

bool NamedClipPlayer::PlayQueued(std::string_view name) {
    const Ref<ClipState> wanted = Require(name);
    if (!wanted) return false;
    if (IsPlaying()) {
        // Its time is reset when its turn comes, not here, since the same state may be playing
        // now.
        queue.push_back(wanted);
    } else {
        wanted->time = 0;
        Start(wanted);
    }
    return true;
}

bool NamedClipPlayer::IsPlaying() {
    Prepare();
    // Queued states count as playing here, but not when asked for by name.
    return !queue.empty() || std::ranges::any_of(states, [](const Ref<ClipState>& state) { return state->enabled; });
}

bool NamedClipPlayer::IsPlaying(std::string_view name) {
    const Ref<ClipState> state = GetState(name);
    return state && state->enabled;
}

void NamedClipPlayer::Stop() {
    Prepare();
    queue.clear();
    for (const Ref<ClipState>& state : states) Halt(*state);
}

void NamedClipPlayer::Stop(std::string_view name) {
    const Ref<ClipState> state = GetState(name);
    if (!state) return;
    Halt(*state);
    // Takes out every entry of this state; other queued states still follow.
    std::erase(queue, state);
}

// The pose waits for the frame, since callers usually go on to play a clip that drives other things.
void NamedClipPlayer::Rewind() {
    Prepare();
    for (const Ref<ClipState>& state : states) state->time = 0;
    rewound = latest;
}

void NamedClipPlayer::Rewind(std::string_view name) {
    const Ref<ClipState> state = GetState(name);
    if (!state) return;
    state->time = 0;
    rewound = state;
}

detail::Poser& NamedClipPlayer::GetPoser() {
    if (!poser) poser = std::make_unique<detail::Poser>(GetSceneObject());
    return *poser;
}

void NamedClipPlayer::AddPose(const ClipState& state) {
    if (state.clip) GetPoser().Add(*state.clip, state.clip->TimeAfter(LapsOf(state), state.Wrap()), 1);
}

void NamedClipPlayer::WritePose() {
    // Writing delivers events, and their handlers may drop the last other reference to the player.
    const Ref<NamedClipPlayer> self = this;
    GetPoser().EndLayer(1);
    poser->Write(detail::Poser::Undriven::Keep);
}

void NamedClipPlayer::Sample() {
    Prepare();
    rewound = nullptr;
    for (const Ref<ClipState>& state : states) {
        if (state->enabled) AddPose(*state);
    }
    WritePose();
}

void NamedClipPlayer::Advance(float seconds) {
    // Taken at once, so a rewind lasts for one frame and is forgotten if something plays.
    const Ref<ClipState> shown = std::exchange(rewound, nullptr);
    if (!IsPlaying()) {
        if (!shown) return;
        AddPose(*shown);
        return WritePose();
    }

    for (const Ref<ClipState>& state : states) {
        if (!state->enabled) continue;
        const double before = LapsOf(*state);
        // A step that is infinite or NaN would spoil the time for good, so it is skipped.
        if (const float step = seconds * state->speed; std::isfinite(step)) state->time += step;
        const double laps = LapsOf(*state);
        // Pose and events are added before `Halt` sets the time to 0, so a clip that ends still
        // shows its last pose.
        AddPose(*state);
        if (state->clip) GetPoser().PassEvents(*state->clip, before, laps, state->Wrap());
        // Backwards, the end is at 0: a `Once` state with speed -1 that starts at time 0 ends in
        // its first step, so its time has to be set to the clip's length beforehand.
        if (state->Wrap() == ClipWrap::Once && (state->speed < 0 ? laps <= 0 : laps >= 1)) Halt(*state);
    }
    if (!queue.empty() && std::ranges::none_of(states, [](const Ref<ClipState>& state) { return state->enabled; })) {
        // The state begins at 0 and adds its first pose in the next `Advance`; time left over from
        // this frame is not carried on.
        queue.front()->time = 0;
        Start(queue.front());
        queue.erase(queue.begin());
    }
    // Last, so that an event at a clip's end finds the player idle and can play it again.
    WritePose();
}

std::string ClipPlayer::DefaultStateName() const {
    return clip->Name();
}

Ref<AnimationClip> ClipPlayer::Adopt(Ref<AnimationClip> added, const std::string& name) const {
    return added->Name() == name ? added : added->Renamed(name);
}

std::string StatePlayer::DefaultStateName() const {
    return "Default";
}

Ref<AnimationClip> StatePlayer::Adopt(Ref<AnimationClip> added, const std::string&) const {
    return added;
}

}  // namespace engine
