/*
 * Creates the behaviours and track players of one run and calls their hooks. Every step goes
 * through `CallHooks`, which admits one at a time: a stop or an end asked for by a hook only sets
 * a flag, and is carried out when the step is over. The clip list therefore never shrinks while it
 * is being walked. `Begin` comes first, then any number of `Evaluate` calls, and `End` tears
 * everything down.
 */
#include "engine/sequence/sequence_graph.h"

#include <algorithm>

#include "engine/object/log.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"

namespace engine {

SequenceGraph::SequenceGraph(Ref<Director> director, Ref<ClipSequence> played)
    : director(director), sequence(std::move(played)), duration(sequence->Duration()) {}

Ref<Director> SequenceGraph::GetDirector() const {
    return director.Lock();
}

Ref<Asset> SequenceGraph::Resolve(const ExposedReference& reference, const Type& type) const {
    const Ref<Asset> given = director ? director->GetReference(reference.name) : nullptr;
    return BoundAs(given ? given : reference.fallback, type);
}

void SequenceGraph::Play() {
    // A behaviour may hold on to its graph after the run; the test keeps it from steering the
    // director's next one.
    if (director && !ended) director->Play();
}

void SequenceGraph::Pause() {
    if (director && !ended) director->Pause();
}

/// Runs a step that calls hooks, and then whatever those have asked for.
template <class Step>
void SequenceGraph::CallHooks(Step step) {
    // A nested call drops its step. `Suspend` and `End` lose nothing by that, as their steps are
    // empty and the outer call reads their flags below.
    if (callingHooks) return;
    // A hook may make the director let go of this graph, which must outlive the call.
    const Ref<SequenceGraph> self = this;
    callingHooks = true;
    Guarded(step);
    if (suspensionIsDue) ForEachPlaying(StopClip);
    suspensionIsDue = false;
    // Still inside the guarded stretch, so hooks that run during the teardown cannot start
    // another.
    if (ended) TearDown();
    callingHooks = false;
}

template <class Step>
void SequenceGraph::ForEachPlaying(Step step) {
    for (Clip& clip : clips) {
        // `ended` is tested for each clip, so once a hook ends the run the remaining clips hear
        // only the teardown.
        if (clip.isPlaying && !ended) Guarded([&] { step(clip); });
    }
}

void SequenceGraph::Begin() {
    const Ref<SceneObject> owner = director->GetSceneObject();
    CallHooks([&] {
        // All behaviours exist before the first hears `OnGraphStart`. The count goes up before
        // each call, so one that ends the run from there still gets its `OnGraphStop`.
        for (const Ref<SequenceTrack>& track : sequence->Tracks()) AddTrack(track, owner);
        while (startedClips < clips.size() && !ended) Guarded([&] { clips[startedClips++].behaviour->OnGraphStart(); });
    });
}

void SequenceGraph::AddTrack(const Ref<SequenceTrack>& track, const Ref<SceneObject>& owner) {
    if (Ref<TrackPlayer> player = track->CreatePlayer()) tracks.push_back({track, std::move(player)});
    for (const SequenceClip& plan : track->Clips()) {
        Ref<ClipBehaviour> behaviour;
        if (plan.asset && !ended) Guarded([&] { behaviour = plan.asset->CreateBehaviour(this, owner); });
        if (!behaviour) continue;
        behaviour->place = {this, track->Name(), plan.Length()};
        // The plan is a bare pointer into the track's list. It stays valid because the graph holds
        // the sequence, whose clips must not be added or removed during a run.
        clips.push_back({&plan, std::move(behaviour)});
    }
}

void SequenceGraph::Evaluate(double from, double time, float deltaTime) {
    CallHooks([&] {
        // Clips that are over stop before new ones start, so at a seam the old clip has let go
        // before its successor begins.
        ForEachPlaying([&](Clip& clip) {
            if (!clip.plan->Covers(time, duration)) StopClip(clip);
        });
        StartClips(time);
        ForEachPlaying([&](Clip& clip) { clip.behaviour->OnPrepareFrame(deltaTime); });
        ShowTracks(from, time);
        ForEachPlaying([&](Clip& clip) { clip.behaviour->OnProcessFrame(deltaTime); });
    });
}

void SequenceGraph::StartClips(double time) {
    for (Clip& clip : clips) {
        if (ended || !clip.plan->Covers(time, duration)) continue;
        // The place is brought up to date before `OnClipStart`, so that hook can already read its
        // time and weight.
        clip.behaviour->place.time = clip.plan->ContentTime(time);
        clip.behaviour->place.weight = clip.plan->WeightAt(time);
        if (!std::exchange(clip.isPlaying, true)) Guarded([&] { clip.behaviour->OnClipStart(); });
    }
}

void SequenceGraph::ShowTracks(double from, double time) {
    for (const Track& track : tracks) {
        if (ended) return;
        // The binding is looked up for every frame, which is how a change made during the run
        // takes effect.
        Guarded([&] { track.player->Show({time, from, duration, director->GetBinding(track.plan->Name()), *this}); });
    }
}

void SequenceGraph::StopClip(Clip& clip) {
    // The flag is cleared before the hook, so a clip is told only once for each start.
    if (std::exchange(clip.isPlaying, false)) Guarded([&] { clip.behaviour->OnClipStop(); });
}

void SequenceGraph::Suspend() {
    suspensionIsDue = true;
    CallHooks([] {});
}

void SequenceGraph::End() {
    ended = true;
    CallHooks([] {});
}

// Letting go of the behaviours also breaks their rings with the director and with this.
void SequenceGraph::TearDown() {
    std::vector<Clip> ending = std::exchange(clips, {});
    // Called directly, as `ForEachPlaying` skips every clip once the run has ended.
    for (Clip& clip : ending) StopClip(clip);
    for (const Track& track : std::exchange(tracks, {})) Guarded([&] { track.player->End(); });
    // If the second of five clips ends the run in its `OnGraphStart`, two hear `OnGraphStop` but
    // all five hear `OnDestroy`. With the lists emptied and the count at 0, a second teardown does
    // nothing.
    for (const Clip& clip : std::span(ending).first(std::exchange(startedClips, 0))) {
        Guarded([&] { clip.behaviour->OnGraphStop(); });
    }
    for (const Clip& clip : ending) Guarded([&] { clip.behaviour->OnDestroy(); });
}

double SequenceGraph::NextStop(double from, double goal, bool isStartOfStep) const {
    // A clip from 0 to 0.1 would be missed by a first frame from 0 to 0.5, so 0 itself is shown
    // first. Only the start of a step may return `from`, or `PlayTo` would never get on.
    if (isStartOfStep && std::ranges::any_of(clips, [&](const Clip& clip) {
            return !clip.isPlaying && clip.plan->Covers(from, duration) && !clip.plan->Covers(goal, duration);
        })) {
        return from;
    }
    double stop = goal;
    for (const Ref<SequenceTrack>& track : sequence->Tracks()) {
        for (const SequenceClip& clip : track->Clips()) {
            // From 1 to 2, a clip from 1.2 to 1.4 makes a stop at 1.2, while one from 1.5 to 3
            // needs none, since the frame at 2 starts it.
            if (clip.start > from && clip.start < stop && !clip.Covers(goal, duration)) stop = clip.start;
        }
    }
    return stop;
}

}  // namespace engine
