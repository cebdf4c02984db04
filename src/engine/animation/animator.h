// Poses the objects below its own by a controller's state machines, which the game steers through parameters.
//
//   animator->SetTrigger("Open");
//   animator->SetLayerWeight(animator->LayerIndex("Talk"), 1);
//   if (animator->CurrentState(0).normalizedTime > 0.9f) animator->SetTrigger("Idle");
//
// It is also what a `ClipMixer` poses through, with or without a controller. A property that no clip drives any longer
// goes back to what it held before the first one did. Disabling an animator freezes it; deactivating its object takes
// it back to its first states and values.

#pragma once

#include <memory>

#include "engine/animation/animator_controller.h"
#include "engine/animation/playback.h"

namespace engine {

class ClipMixer;
class Renderer;

namespace detail {
class Poser;
class StateMachine;
}  // namespace detail

class Animator : public Playback {
public:
    static constexpr int32_t kAnyLayer = -1;

    /// Another one starts afresh.
    AUTHORED Ref<AnimatorController> controller;
    AUTHORED float speed = 1;
    /// Without it, nothing is posed while no camera draws a renderer below; states and events go on regardless.
    AUTHORED bool animateWhenInvisible = true;

    Animator();
    ~Animator() override;

    // A parameter that the controller lacks is warned of once, unless its name is empty, and reads as zero.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInt(std::string_view name, int32_t value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name);
    int32_t GetInt(std::string_view name);
    float GetFloat(std::string_view name);

    /// Starts a state anew, without a fade, in that layer or else the first that has it. Warns and answers false if
    /// there is no such state.
    bool Play(std::string_view stateName, int32_t layer = kAnyLayer, float normalizedTime = 0);

    // A layer that is not there is ignored, and answers with defaults.
    int32_t LayerCount();
    /// -1 if there is none of that name.
    int32_t LayerIndex(std::string_view name);
    float LayerWeight(int32_t layer);
    void SetLayerWeight(int32_t layer, float weight);
    /// During a fade, the state that is fading in.
    AnimatorStateInfo CurrentState(int32_t layer);
    /// The clips of that state, the heaviest first.
    std::vector<Ref<AnimationClip>> CurrentClips(int32_t layer);
    bool IsInTransition(int32_t layer);

    /// In playback mode the machines stand still, so that a pose can be looked at with `Play`.
    void StartPlayback();
    void StopPlayback();

    void Advance(float seconds) override;
    /// Shows a clip at a time, without events, until the animator next advances.
    void Sample(Ref<AnimationClip> clip, float time);
    /// Looks for the clips' objects again, after the tree below has changed. Enabling it does the same.
    void Rebind();

    void OnCreate() override;
    void OnEnable() override;

private:
    friend class ClipMixer;

    /// Null without a controller.
    detail::StateMachine* Machine();
    /// Null if there is no such layer.
    detail::StateMachine* MachineWith(int32_t layer);
    detail::Poser& GetPoser();
    double* Parameter(std::string_view name);
    void SetParameter(std::string_view name, double value);
    bool IsOutOfSight();
    void ShowPose();
    void Restart();

    std::unique_ptr<detail::StateMachine> machine;
    std::unique_ptr<detail::Poser> poser;
    std::vector<Weak<ClipMixer>> mixers;
    std::optional<std::vector<Weak<Renderer>>> renderers;
    std::vector<std::string> missedParameters;
    bool inPlayback = false;
};

}  // namespace engine
