// One run of a sequence: the behaviours of its clips, and which of them are playing. The director keeps the time and
// tells its graph which moments to show; the graph calls the hooks, in the order that clip_asset.h gives.

#pragma once

#include "engine/sequence/clip_sequence.h"

namespace engine {

class Director;

class SequenceGraph final : public Object {
public:
    NO_SCRIPT SequenceGraph(Ref<Director> director, Ref<ClipSequence> sequence);

    Ref<Director> GetDirector() const;
    Ref<ClipSequence> Sequence() const { return sequence; }
    double Duration() const { return duration; }
    /// False once the run has ended.
    bool IsValid() const { return !ended; }

    /// What the director has under the reference's name, or else its fallback; as for `BoundAs`.
    Ref<Asset> Resolve(const ExposedReference& reference, const Type& type) const;
    template <class T>
    Ref<T> Resolve(const ExposedReference& reference) const {
        return Cast<T>(Resolve(reference, TypeOf<T>()));
    }

    // These resume and pause the director, for as long as this is its run.
    void Play();
    void Pause();

private:
    friend class Director;

    struct Clip {
        const SequenceClip* plan;
        Ref<ClipBehaviour> behaviour;
        bool isPlaying = false;
    };

    struct Track {
        Ref<SequenceTrack> plan;
        Ref<TrackPlayer> player;
    };

    // The director's side. What these are asked for while a hook runs waits until it is safe.
    void Begin();
    void Evaluate(double from, double time, float deltaTime);
    /// Stops the playing clips, unless it is called off first.
    void Suspend();
    void CancelSuspension() { suspensionIsDue = false; }
    void End();
    bool IsCallingHooks() const { return callingHooks; }

    /// The first moment on the way to `goal` that must be shown so that no clip falls between two frames. `from` itself
    /// is one only at the start of a step.
    double NextStop(double from, double goal, bool isStartOfStep) const;

    template <class Step>
    void CallHooks(Step step);
    template <class Step>
    void ForEachPlaying(Step step);
    void AddTrack(const Ref<SequenceTrack>& track, const Ref<SceneObject>& owner);
    void StartClips(double time);
    void ShowTracks(double from, double time);
    static void StopClip(Clip& clip);
    void TearDown();

    Weak<Director> director;
    Ref<ClipSequence> sequence;
    double duration;
    std::vector<Clip> clips;
    std::vector<Track> tracks;
    size_t startedClips = 0;  // how many have heard `OnGraphStart`
    bool callingHooks = false;
    bool suspensionIsDue = false;
    bool ended = false;
};

}  // namespace engine
