/*
 * Keeps a fixed row of clip inputs and turns them into one layer of a pose. The setters just store
 * times and weights. `Evaluate` lists the mixer with its animator and has that show its pose,
 * while `AddPose` hands the connected clips and their shares to the poser.
 */
#include "engine/animation/clip_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/internal/poser.h"
#include "engine/object/list.h"

namespace engine {

ClipMixer::ClipMixer(Ref<Animator> animator, int32_t inputCount, MixerWeights weights)
    : animator(animator), inputs(std::max(inputCount, 0)), weights(weights) {}

void ClipMixer::Connect(int32_t input, Ref<AnimationClip> clip) {
    // Replaces the whole input, so a time or weight set before connecting is lost.
    if (Has(input)) inputs[input] = {std::move(clip)};
}

bool ClipMixer::Disconnect(int32_t input) {
    return Has(input) && std::exchange(inputs[input], {}).clip;
}

Ref<AnimationClip> ClipMixer::Clip(int32_t input) const {
    return Has(input) ? inputs[input].clip : nullptr;
}

float ClipMixer::Time(int32_t input) const {
    return Has(input) ? inputs[input].time : 0;
}

void ClipMixer::SetTime(int32_t input, float seconds) {
    if (Has(input)) inputs[input].time = std::isfinite(seconds) ? seconds : 0;
}

float ClipMixer::Weight(int32_t input) const {
    return Has(input) ? inputs[input].weight : 0;
}

void ClipMixer::SetWeight(int32_t input, float weight) {
    // NaN fails the comparison and becomes 0, as negative and infinite weights do.
    if (Has(input)) inputs[input].weight = weight > 0 && std::isfinite(weight) ? weight : 0;
}

void ClipMixer::PassEvents(int32_t input, float fromSeconds, float toSeconds) {
    const Ref<AnimationClip> clip = Clip(input);
    if (!clip || !animator) return;
    animator->GetPoser().PassEvents(*clip, AnimationClip::LapsIn(fromSeconds, clip->Length()),
                                    AnimationClip::LapsIn(toSeconds, clip->Length()), clip->Wrap());
}

void ClipMixer::Evaluate() {
    const bool isEmpty = std::ranges::none_of(inputs, [](const Input& input) { return input.clip != nullptr; });
    // An absolute mixer goes on without clips, since its empty layer lets what lies beneath show.
    if (!animator || (isEmpty && weights == MixerWeights::Normalized)) return;
    // Repeated calls must not list the mixer twice, as `Release` takes out one entry.
    if (!Contains(animator->mixers, this)) animator->mixers.emplace_back(this);
    animator->ShowPose();
}

void ClipMixer::Release() {
    if (animator) RemoveFirst(animator->mixers, this);
    animator = nullptr;
    std::ranges::fill(inputs, Input());
}

void ClipMixer::AddPose(detail::Poser& poser) const {
    float total = 0;
    // An input can have a weight but no clip, which must not shrink the shares of the others.
    for (const Input& input : inputs) total += input.clip ? input.weight : 0;

    // Normalised weights 1 and 3 become 0.25 and 0.75. With a total of 0 each clip gets 1, which
    // also avoids dividing by zero.
    for (const auto& [clip, time, weight] : inputs) {
        if (!clip) continue;
        // Weights that add up to more than 1 are scaled down by the poser.
        const float share = weights == MixerWeights::Absolute ? weight : total > 0 ? weight / total : 1;
        poser.Add(*clip, clip->TimeAfter(AnimationClip::LapsIn(time, clip->Length()), clip->Wrap()), share);
    }
    poser.EndLayer(1);
}

}  // namespace engine
