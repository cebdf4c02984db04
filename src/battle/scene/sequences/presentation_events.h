// The sequence events that change how the caster looks or sounds, or tell the HUD and the battle that something
// happened: a clip blended into the caster's mixer, its audio, one-shot sounds, showing and hiding, a material signal,
// a UI card's scale, the deck count, a named sequence, and the end marker of an ultimate cut-in.

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/entity.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/sequence_events.h"
#include "battle/scene/sound_events.h"
#include "core/runtime/prelude.h"
#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/sequence/clip_asset.h"
#include "events/game_event.h"

namespace engine {
class AnimationClip;
class AudioClip;
class Material;
}  // namespace engine

namespace QVClient {
class UIHandCardList;
}

namespace QVClient::Battle {

/// Plays a clip on one input of the caster's two-input mixer, with a fade in and out and an optional halt.
class AnimClipEvent : public ActionSeqEvent {
public:
    static constexpr int32_t ROOTMOTION_FRAMERATE = 30;

    class Context : public SequenceContext {
    public:
        /// The mixer input the clip plays on; -1 while none.
        int32_t index = -1;
        /// Cleared once the clip has reached its full weight.
        bool firstBlendIn = true;

    protected:
        void OnReturnToPool() override;
    };

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnReverseEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float prevTime, float scaledLength) override;

    /// False inside the halt window; otherwise the time is moved past the halt.
    bool _shouldUpdateClip(Ref<Entity>& e, float& fCurTime);
    float _getWeight(float time, bool& firstBlendIn, float scaledLength);

    AUTHORED Ref<engine::AnimationClip> animClip;
    /// Seconds.
    AUTHORED float blendIn = 0;
    AUTHORED float blendOut = 0;
    /// Event-local seconds at which the clip halts.
    AUTHORED float StopStartTime = 0;
    AUTHORED float StopDurationTime = 0;
};

/// Random or looped audio on the caster's own sound source.
class AudioEvent : public ActionSeqEvent {
public:
    using E_ENV_AUDIO_TYPE = Entity::E_ENV_AUDIO_TYPE;
    using E_OVERLAY_TYPE = Entity::E_OVERLAY_TYPE;

    struct RangeData {
        float min = 0;
        float max = 0;

        /// Uniform in [min, max].
        float GetRandom() const;
    };

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    /// Plays on the caster that entered last.
    void OnPlay();
    Ref<engine::AudioClip> GetClip();
    float GetVolum();
    float GetInterval();
    float GetStereo();
    /// For `Once`, plays the next clip on the same caster; none for `Loop`.
    Delegate<void()> GetCallBack();
    /// 1 for a missing or empty list, else a random value of a random entry.
    static float GetRangeByRangeData(const std::vector<RangeData>& list);
    /// Stops the audio of the caster that entered last.
    void OnStop();

    AUTHORED E_ENV_AUDIO_TYPE t_audio = E_ENV_AUDIO_TYPE::Loop;
    AUTHORED E_OVERLAY_TYPE t_interval = E_OVERLAY_TYPE::Multiple;
    AUTHORED std::vector<Ref<engine::AudioClip>> audioClips;
    AUTHORED std::vector<RangeData> volumeRangs;
    AUTHORED std::vector<RangeData> intervalTimeRanges;
    AUTHORED std::vector<RangeData> stereoRanges;

    /// The caster that entered last.
    uint32_t entityID = 0;

private:
    // Each play keeps its own caster: the replay carries the id it was made for.
    void PlayFor(uint32_t casterId);
    Delegate<void()> CallBackFor(uint32_t casterId);
};

/// Fires event 120 on enter.
class SoundEvent : public ActionSeqEvent {
public:
    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    void FireEvent();

    AUTHORED Ref<engine::AudioClip> clip;
    AUTHORED E_SOUNDTYPE type = E_SOUNDTYPE::Sound;
};

/// Hides the caster for the event's span; `hideWhenEnd` keeps it hidden after.
class VisibleEvent : public ActionSeqEvent {
public:
    class Context : public SequenceContext {};

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnReverseEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnExit(ActionWorkingData& wd, int32_t evtId) override;
    void OnReverse(ActionWorkingData& wd, int32_t evtId) override;
    void _setVisible(ActionWorkingData& wd, bool visibleVal);

    AUTHORED bool hideWhenEnd = false;
};

struct ReplaceMatGameEvent : Scope::GameEvent<Scope::E_GameEvent::ActionSeq_ReplaceEvent> {
    E_DURATIONSTATE state = E_DURATIONSTATE::START;
};

/// Fires event 20 at its start and at its end; it carries neither the caster nor the material.
class ReplaceMatEvent : public ActionSeqEvent {
public:
    class Context : public SequenceContext {};

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnExit(ActionWorkingData& wd, int32_t evtId) override;
    void _fireEvent(ActionWorkingData& wd, E_DURATIONSTATE state);

    /// No hook reads it.
    AUTHORED Ref<engine::Material> ReplaceMat;
};

/// Scales a UI card along a curve, from its base scale.
class UIScaleEvent : public ActionSeqEvent {
public:
    /// The base scale of one play.
    class Context : public SequenceContext {
    public:
        Ref<UIHandCardList> uiHandCardList;
        Vec3 scale{1, 1, 1};

    protected:
        void OnReturnToPool() override;
    };

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnUpdate(ActionWorkingData& wd, int32_t evtId, float fCurTime, float prevTime, float scaledLength) override;
    void OnExit(ActionWorkingData& wd, int32_t evtId) override;
    /// `timeSampleIndex` is the progress 0..1.
    void Sample(ActionWorkingData& wd, float timeSampleIndex);

    /// Without keys, no curve: the scale stays the base.
    AUTHORED engine::Curve movingCurve;
    AUTHORED bool baseSelfScale = false;

    /// The last play's fan and base scale, for those who read them; each play scales from its own.
    Ref<UIHandCardList> uiHandCardList;
    Vec3 scale{1, 1, 1};

private:
    void SampleFor(ActionWorkingData& wd, int32_t evtId, float progress);
};

/// Tells Lua that the caster's side's deck count changed.
class UIUpdateDeckEvent : public ActionSeqEvent {
public:
    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
};

/// Reports a deck change too, like `UIUpdateDeckEvent`.
class UIUpdateGraveEvent : public ActionSeqEvent {
public:
    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
};

/// Names another sequence of the same entity for authors; it does nothing when played.
class PlayMySeqEvent : public ActionSeqEvent {
public:
    class Context : public SequenceContext {};

    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnReverseEnter(ActionWorkingData& wd, int32_t evtId) override;
    void OnExit(ActionWorkingData& wd, int32_t evtId) override;
    void OnReverse(ActionWorkingData& wd, int32_t evtId) override;

    AUTHORED ActionSeqBuilder::E_SEQTAG targetSeq = ActionSeqBuilder::E_SEQTAG::MAX;
};

struct UltraCutinFinishEvent : Scope::GameEvent<Scope::E_GameEvent::UltraCutinFinish> {};

/// Fires event 114 when the cut-in's clip sequencer reaches its clip.
class PlayableBehaviourUltraCutinFinish : public engine::ClipBehaviour {
public:
    void OnClipStart() override;
    void OnBehaviourPlay();
};

/// The end marker that authors place on an ultimate cut-in's track.
class PlayableUltraCutinFinish : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<PlayableBehaviourUltraCutinFinish> CreatePlayable(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner);
};

}  // namespace QVClient::Battle
