// One animator's run of a controller: its parameters' values, and where each layer is.

#pragma once

#include <utility>

#include "engine/animation/animator_controller.h"

namespace engine::detail {

class Poser;

/// It calls nothing outside itself. What the states' behaviours are to hear is noted, for the animator to tell them
/// once the pose is written.
class StateMachine {
public:
    struct Notice {
        Ref<StateBehaviour> behaviour;
        void (StateBehaviour::*callback)(Ref<Animator>, AnimatorStateInfo, int32_t);
        AnimatorStateInfo state;
        int32_t layer;
    };

    /// Every layer enters its first state.
    explicit StateMachine(Ref<AnimatorController> controller);

    const Ref<AnimatorController>& Controller() const { return controller; }

    /// Null if there is no such parameter.
    double* Parameter(std::string_view name);

    // A layer is given by an index that is in range.
    int32_t LayerCount() const { return static_cast<int32_t>(layers.size()); }
    float& LayerWeight(int32_t layer) { return layers[layer].weight; }
    AnimatorStateInfo StateOf(int32_t layer) const;
    bool IsFading(int32_t layer) const { return !layers[layer].leaving.empty(); }
    /// The heaviest first.
    std::vector<Ref<AnimationClip>> ClipsOf(int32_t layer) const;
    /// Answers whether the layer has that state.
    bool Jump(int32_t layer, std::string_view stateName, double laps);

    /// Each layer takes at most one transition and then moves on, so a state's last pose is always shown, and a ring of
    /// empty states does no harm.
    void Advance(float seconds, Poser& poser);
    void AddPose(Poser& poser) const;
    std::vector<Notice> TakeNotices() { return std::exchange(notices, {}); }

private:
    /// One stay in a state.
    struct Visit {
        int32_t state = -1;
        double laps = 0;
        double lapsBefore = 0;
        /// Among the states that are fading out.
        float share = 1;
    };

    struct Layer {
        const AnimatorLayer* plan;
        int32_t index;
        float weight;
        std::vector<std::vector<Ref<StateBehaviour>>> behaviours;  // by state
        Visit current;
        std::vector<Visit> leaving;
        float fadeSeconds = 0;
        float fadeElapsed = 0;

        const AnimatorState& StateOf(const Visit& visit) const { return plan->states[visit.state]; }
        float FadedIn() const;
    };

    double ValueOf(std::string_view parameter) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool IsTrigger(const AnimatorCondition& condition) const;
    bool Applies(const AnimatorTransition& transition, const Layer& layer) const;
    const AnimatorTransition* FindTransition(const Layer& layer) const;
    /// Answers with the seconds by which it is late, which the new state makes up.
    double Take(const AnimatorTransition& transition, Layer& layer);
    void Enter(Layer& layer, int32_t state, float fadeSeconds);
    void EndFade(Layer& layer);
    void Notify(const Layer& layer, const Visit& visit, decltype(Notice::callback) callback);

    void MoveOn(const Layer& layer, Visit& visit, double seconds, Poser& poser) const;
    AnimatorStateInfo InfoOf(const Layer& layer, const Visit& visit) const;
    /// Calls back with each clip that the state now plays and its weight; the weights add up to 1.
    template <class Use>
    void ForEachClip(const AnimatorState& state, Use use) const;
    Ref<AnimationClip> MainClip(const AnimatorState& state) const;
    float LengthOf(const AnimatorState& state) const;

    Ref<AnimatorController> controller;
    std::vector<double> values;
    std::vector<int32_t> usedTriggers;
    std::vector<Layer> layers;
    std::vector<Notice> notices;
    float lastStep = 0;
};

}  // namespace engine::detail
