// Plays a clip sequence on its object, and says what the sequence's names stand for there.
//
//   director->SetBinding("Actor", animator);
//   director->Play(opening, SequenceWrap::Hold);
//
//   director->timeSource = TimeSource::Manual;   // or sample it
//   director->SetTime(elapsed);
//   director->Evaluate();
//
// Clips that a seek jumps over never start. Playing loses none, however long the frame: it stops on the way at each one
// that would fall between two frames. Disabling a playing director ends its run; a paused one keeps its place.

#pragma once

#include <map>

#include "engine/animation/playback.h"
#include "engine/sequence/sequence_graph.h"

namespace engine {

enum class PlayState { Paused, Playing };

/// What follows the last frame, which is at exactly the duration. A sequence without length always ends.
enum class SequenceWrap {
    Once,  ///< the run ends, and the time stays at the duration
    Hold,  ///< that frame goes on playing
    Loop,  ///< the playing clips stop, and it starts again
};

class Director : public Playback {
public:
    /// Another one takes effect at the next `Play` or `Evaluate`.
    AUTHORED Ref<ClipSequence> sequence;
    AUTHORED SequenceWrap wrap = SequenceWrap::Once;
    /// Where a run starts, unless the time has just been set.
    AUTHORED double initialTime = 0;
    /// Plays whenever it is enabled without a run.
    AUTHORED bool playAutomatically = true;

    /// A run has ended, for whatever reason, or could not begin.
    Delegate<void()> onStopped;

    Director();

    /// Resumes the run, or begins one. Its clips start in the next frame.
    void Play();
    void Play(Ref<ClipSequence> played);
    void Play(Ref<ClipSequence> played, SequenceWrap wrapMode);
    void Pause();
    /// Goes to time 0 and ends the run.
    void Stop();
    PlayState State() const { return state; }
    bool IsPlaying() const { return state == PlayState::Playing; }

    double Time() const { return time; }
    /// Seeks, within the duration of the run. The next frame or `Evaluate` shows it.
    void SetTime(double seconds);
    /// 0 without a sequence.
    double Duration() const;

    /// Shows the present time without moving on, whether it plays or not. It begins a run if there is none.
    void Evaluate();
    void Advance(float seconds) override;
    /// None between runs.
    Ref<SequenceGraph> Graph() const { return graph; }

    /// What the tracks of that name drive, from the next frame on: a scene object or any of its components.
    void SetBinding(std::string_view track, Ref<Asset> bound);
    Ref<Asset> GetBinding(std::string_view track) const;
    /// What an `ExposedReference` of that name resolves to.
    void SetReference(std::string_view name, Ref<Asset> target);
    Ref<Asset> GetReference(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Ends a run of another sequence. Answers whether there is now none, and one can begin.
    bool MakeWayForRun();
    void BeginRun();
    void EndRun();
    /// Plays up to a time. Answers false if a hook has paused, stopped or moved the director on the way.
    bool PlayTo(double goal);
    void EndIfDestroyed();

    AUTHORED std::map<std::string, Ref<Asset>, std::less<>> bindings;
    AUTHORED std::map<std::string, Ref<Asset>, std::less<>> references;

    Ref<SequenceGraph> graph;
    PlayState state = PlayState::Paused;
    double time = 0;
    bool timeWasSet = false;
};

}  // namespace engine
