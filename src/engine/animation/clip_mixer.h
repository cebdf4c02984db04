// Blends clips by weight, at times that its owner sets. Nothing moves by itself.
//
//   Ref<ClipMixer> mixer = Make<ClipMixer>(animator, 2);
//   mixer->Connect(0, attack);
//   mixer->SetTime(0, 0.4f);
//   mixer->SetWeight(0, 1);
//   mixer->Evaluate();
//
// From its first `Evaluate` until it is released or dropped, it lies over whatever else the animator plays.

#pragma once

#include "engine/animation/animator.h"

namespace engine {

enum class MixerWeights {
    /// Only their ratios count. While all are zero, the connected clips count alike.
    Normalized,
    /// What they leave short of 1 shows what lies beneath.
    Absolute,
};

/// An input that is out of range is ignored, and answers with defaults.
class ClipMixer : public Object {
public:
    /// Without an animator it keeps its inputs and shows nothing.
    ClipMixer(Ref<Animator> animator, int32_t inputCount, MixerWeights weights = MixerWeights::Normalized);

    int32_t InputCount() const { return static_cast<int32_t>(inputs.size()); }

    /// In place of what was there, at time 0 and with weight 0.
    void Connect(int32_t input, Ref<AnimationClip> clip);
    /// Answers whether anything was connected.
    bool Disconnect(int32_t input);
    /// None if nothing is connected.
    Ref<AnimationClip> Clip(int32_t input) const;

    float Time(int32_t input) const;
    /// Past the clip's length, its wrap applies.
    void SetTime(int32_t input, float seconds);
    float Weight(int32_t input) const;
    void SetWeight(int32_t input, float weight);

    /// Has the next `Evaluate` deliver the events that lie after one time of the input's clip and up to another.
    void PassEvents(int32_t input, float fromSeconds, float toSeconds);
    /// Poses the animator's objects. A normalised mixer without clips leaves them as they are.
    void Evaluate();
    /// Disconnects everything and lets go of the animator. The objects stay as they are until that poses them again.
    void Release();

private:
    friend class Animator;

    struct Input {
        Ref<AnimationClip> clip;
        float time = 0;
        float weight = 0;
    };

    bool Has(int32_t input) const { return input >= 0 && input < InputCount(); }
    void AddPose(detail::Poser& poser) const;

    Weak<Animator> animator;
    std::vector<Input> inputs;
    MixerWeights weights;
};

}  // namespace engine
