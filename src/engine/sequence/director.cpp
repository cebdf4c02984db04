/*
 * Keeps the time of one run at a time and moves it on, while a `SequenceGraph` made for that run
 * calls the clips' hooks. Each frame `Advance` works out a goal and `PlayTo` reaches it in one or
 * more stops, each shown by the graph. Hooks and `onStopped` may call back into the director, so
 * after each such call the code looks again at `graph`, `state` and `timeWasSet` before it goes
 * on. A paused director may still have a graph; only `EndRun` lets go of it.
 */
#include "engine/sequence/director.h"

#include <algorithm>
#include <cmath>

#include "engine/object/log.h"

namespace engine {
namespace {

template <class Names>
Ref<Asset> Lookup(const Names& names, std::string_view name) {
    const auto found = names.find(name);
    return found == names.end() ? nullptr : found->second;
}

}  // namespace

// `OnDestroy` would miss a director that plays on an object which was never active.
Director::Director() {
    onDeactivated += Bind(this, &Director::EndIfDestroyed);
}

void Director::EndIfDestroyed() {
    if (!IsUnloading()) return;
    // Comes first, so that listeners still hear of the end and hooks still find their bindings;
    // only then is everything dropped.
    EndRun();
    onStopped = nullptr;
    bindings.clear();
    references.clear();
}

void Director::OnEnable() {
    Playback::OnEnable();
    // A paused run still has its graph, so enabling the director again does not resume it.
    if (playAutomatically && sequence && !graph) Play();
}

void Director::OnDisable() {
    if (!IsPlaying()) return;
    timeWasSet = false;
    EndRun();
}

void Director::Play(Ref<ClipSequence> played, SequenceWrap wrapMode) {
    wrap = wrapMode;
    Play(std::move(played));
}

void Director::Play(Ref<ClipSequence> played) {
    sequence = std::move(played);
    Play();
}

void Director::Play() {
    if (IsUnloading()) return;
    const Ref<Director> self = this;
    if (MakeWayForRun()) {
        // Only NaN and infinities are replaced here; `BeginRun` clamps the rest to the duration.
        if (!timeWasSet) time = std::isfinite(initialTime) ? initialTime : 0;
        // Set before the run begins, so that a pause asked for by a hook in `BeginRun` is not
        // overwritten.
        state = PlayState::Playing;
        BeginRun();
    } else if (graph) {
        state = PlayState::Playing;
        // If a hook pauses and then plays again, the clips' stop is still pending, and this calls
        // it off.
        graph->CancelSuspension();
    } else if (!sequence) {
        Log::Warning("The director of \"{0}\" has no sequence to play", Name());
        Guarded(onStopped);
    }
}

bool Director::MakeWayForRun() {
    if (graph && (!sequence || graph->Sequence() != sequence)) EndRun();
    // Everything is tested afresh, because the listeners of `EndRun` may have begun another run or
    // taken the sequence away.
    return !graph && sequence && !IsUnloading();
}

void Director::BeginRun() {
    graph = Make<SequenceGraph>(this, sequence);
    time = std::clamp(time, 0.0, graph->Duration());
    graph->Begin();
}

void Director::EndRun() {
    const Ref<Director> self = this;
    // The graph is taken out before any hook runs. A nested call then finds no run and returns
    // below, so `onStopped` is called once for each run.
    const Ref<SequenceGraph> ending = std::exchange(graph, nullptr);
    state = PlayState::Paused;
    if (!ending) return;
    ending->End();
    Guarded(onStopped);
}

void Director::Pause() {
    if (std::exchange(state, PlayState::Paused) == PlayState::Playing && graph) graph->Suspend();
}

void Director::Stop() {
    // Reset before `EndRun`, so that listeners see time 0 and a time they set themselves is kept.
    time = 0;
    timeWasSet = false;
    EndRun();
}

void Director::SetTime(double seconds) {
    if (!std::isfinite(seconds)) return Log::Error("The director of \"{0}\" cannot go to {1}", Name(), seconds);
    time = std::max(seconds, 0.0);
    if (graph) time = std::min(time, graph->Duration());
    // Besides holding the time for the next run, this tells a `PlayTo` in progress that a hook has
    // moved it.
    timeWasSet = true;
}

double Director::Duration() const {
    if (!sequence) return 0;
    return graph && graph->Sequence() == sequence ? graph->Duration() : sequence->Duration();
}

void Director::Evaluate() {
    const Ref<Director> self = this;
    if (MakeWayForRun()) BeginRun();
    // From within a hook this does nothing, and `timeWasSet` stays, so the step under way breaks
    // off and the next frame shows the new time.
    if (!graph || graph->IsCallingHooks()) return;
    timeWasSet = false;
    graph->Evaluate(time, time, 0);
}

void Director::Advance(float seconds) {
    if (!IsPlaying() || !graph || graph->IsCallingHooks()) return;
    const Ref<Director> self = this;
    const Ref<SequenceGraph> run = graph;
    const double duration = run->Duration();
    double goal = time + (seconds > 0 && std::isfinite(seconds) ? seconds : 0);

    // With a duration of 10, going from 9.5 by 1 s plays to 10, stops the clips, and then plays
    // from 0 to 0.5. A goal of exactly 10 shows the last frame and leaves the restart to the next
    // advance.
    if (wrap == SequenceWrap::Loop && duration > 0 && goal > duration) {
        if (!PlayTo(duration)) return;
        // Without this, a clip that covers both the end and the beginning would play on instead of
        // starting again.
        run->Suspend();
        if (graph != run || !IsPlaying() || timeWasSet) return;
        time = 0;
        goal = std::fmod(goal, duration);
    }
    // The comparison can be exact, since `PlayTo` ends on the duration itself and not on a sum
    // near it.
    if (PlayTo(goal) && time == duration && (wrap == SequenceWrap::Once || duration <= 0)) EndRun();
}

bool Director::PlayTo(double goal) {
    const Ref<SequenceGraph> run = graph;
    const double last = std::min(goal, run->Duration());
    timeWasSet = false;
    // The first pass is made even if the time cannot move, so a held last frame goes on being
    // shown. From 9.9 to a goal of 10.3 with a duration of 10, the time stops at 10 but the hooks
    // get about 0.4 s.
    for (bool isFirst = true; isFirst || time < last; isFirst = false) {
        const double from = time;
        time = run->NextStop(from, last, isFirst);
        // The last frame lasts as long as any, though the time stops short at the duration.
        run->Evaluate(from, time, static_cast<float>((time == last ? goal : time) - from));
        if (graph != run || !IsPlaying() || timeWasSet) return false;
    }
    return true;
}

void Director::SetBinding(std::string_view track, Ref<Asset> bound) {
    bindings[std::string(track)] = std::move(bound);
}

Ref<Asset> Director::GetBinding(std::string_view track) const {
    return Lookup(bindings, track);
}

void Director::SetReference(std::string_view name, Ref<Asset> target) {
    references[std::string(name)] = std::move(target);
}

Ref<Asset> Director::GetReference(std::string_view name) const {
    return Lookup(references, name);
}

}  // namespace engine
