// Plays clips by name, one at a time, for objects that need no state machine.
//
//   player->AddClip(enter, "Enter");
//   player->Play("Enter");
//   player->PlayQueued("Idle");
//
// What a clip has written stays when it stops. Disabling a player freezes it; deactivating its object stops it.

#pragma once

#include <memory>
#include <optional>

#include "engine/animation/animation_clip.h"
#include "engine/animation/playback.h"

namespace engine {

namespace detail {
class Poser;
}

/// A clip under a name, and how far it has played.
class ClipState : public Object {
public:
    /// The clip's own if it is empty.
    AUTHORED std::string name;
    AUTHORED Ref<AnimationClip> clip;
    /// In place of the clip's own.
    AUTHORED std::optional<ClipWrap> wrap;
    AUTHORED float speed = 1;

    /// In seconds; it goes on counting while the clip repeats.
    double time = 0;
    /// Whether it plays. Several that do are blended evenly.
    bool enabled = false;

    /// 0 without a clip.
    float Length() const;
    ClipWrap Wrap() const;
};

/// What `ClipPlayer` and `StatePlayer` have in common.
class NamedClipPlayer : public Playback {
public:
    /// What plays when no name is given.
    AUTHORED Ref<AnimationClip> clip;
    /// Plays `clip` whenever the player is enabled and nothing else plays.
    AUTHORED bool playAutomatically = true;

    NamedClipPlayer();
    ~NamedClipPlayer() override;

    /// In place of any state of that name. No clip is logged and changes nothing.
    void AddClip(Ref<AnimationClip> added, std::string name);
    /// None if there is no state of that name, as for `GetClip`.
    Ref<ClipState> GetState(std::string_view name);
    Ref<AnimationClip> GetClip(std::string_view name);
    std::vector<Ref<ClipState>> States();

    /// Plays `clip`.
    bool Play();
    /// Stops all others and empties the queue. A state that already plays goes on. Warns and answers false if there is
    /// no such state.
    bool Play(std::string_view name);
    /// Plays it from its start once everything before it has ended.
    bool PlayQueued(std::string_view name);
    bool IsPlaying();
    bool IsPlaying(std::string_view name);

    /// Stopping also takes a state back to time 0.
    void Stop();
    void Stop(std::string_view name);
    /// Takes every state back to time 0. If none plays in this frame, the latest one's first pose is shown.
    void Rewind();
    void Rewind(std::string_view name);

    /// Shows the states that are enabled at their times, now and without events.
    void Sample();
    void Advance(float seconds) override;

    void OnCreate() override;
    void OnEnable() override;

protected:
    /// The name of the state that plays `clip`, which is present.
    virtual std::string DefaultStateName() const = 0;
    /// The clip as the state of that name is to hold it.
    virtual Ref<AnimationClip> Adopt(Ref<AnimationClip> added, const std::string& name) const = 0;

private:
    /// Brings the authored states and `clip` in line, which may have been set at any time.
    void Prepare();
    Ref<ClipState> Find(std::string_view name) const;
    Ref<ClipState> Require(std::string_view name);
    void Put(Ref<AnimationClip> added, std::string name);
    void Start(const Ref<ClipState>& state);
    detail::Poser& GetPoser();
    void AddPose(const ClipState& state);
    void WritePose();

    AUTHORED std::vector<Ref<ClipState>> states;

    std::vector<Ref<ClipState>> queue;
    Ref<ClipState> latest;  // to be played or added
    Ref<ClipState> rewound;
    Weak<AnimationClip> preparedClip;
    std::unique_ptr<detail::Poser> poser;
    bool isPrepared = false;
};

/// Names clips: `clip` plays under its own name, and one that is added under another name answers to that.
class ClipPlayer final : public NamedClipPlayer {
protected:
    std::string DefaultStateName() const override;
    Ref<AnimationClip> Adopt(Ref<AnimationClip> added, const std::string& name) const override;
};

/// Names states: `clip` is the state "Default", and clips keep their own names.
class StatePlayer final : public NamedClipPlayer {
protected:
    std::string DefaultStateName() const override;
    Ref<AnimationClip> Adopt(Ref<AnimationClip> added, const std::string& name) const override;
};

}  // namespace engine
