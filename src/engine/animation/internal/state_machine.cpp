/*
 * Runs an animator controller's layers of states: it picks transitions, moves the current and
 * fading states on in time, and hands their weighted clips to a `Poser`. Time is counted in laps
 * of a state's length, so that blended clips stay in step. `Advance` looks for a transition in
 * each layer, moves its visits and notes clip events; `AddPose` then adds the clips layer by
 * layer, leaving it to the caller to write the pose. Behaviour callbacks are only queued as
 * notices along the way, so none of them runs in the middle of a step.
 */
#include "engine/animation/internal/state_machine.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/internal/poser.h"
#include "engine/fields/copy.h"

namespace engine::detail {
namespace {

/// Fades that keep being interrupted would otherwise pile up.
constexpr size_t kMaxLeaving = 4;

ClipWrap WrapOf(const AnimatorState& state, const AnimationClip& clip) {
    return state.wrap.value_or(clip.Wrap());
}

/// A point's weight falls from 1 at itself to 0 at whichever other point lies nearest on the way to `place`. Along a
/// line, that is the linear blend of two neighbours.
float Influence(const AnimatorBlendPoint& point, const std::vector<AnimatorBlendPoint>& all, Vec2 place) {
    const Vec2 own{point.x, point.y};
    float influence = 1;
    for (const AnimatorBlendPoint& other : all) {
        const Vec2 way = Vec2(other.x, other.y) - own;
        // A reach of 0 means the point itself or another at the same place, which would divide by
        // zero. For points at 0, 1 and 3 and a place of 1.5, the influences come to 0, 0.75 and
        // 0.25.
        if (const float reach = Vec2::Dot(way, way); reach > 0) {
            influence = std::min(influence, 1 - Vec2::Dot(place - own, way) / reach);
        }
    }
    return std::max(influence, 0.f);
}

std::optional<float> ExitTimeOf(const AnimatorTransition& transition) {
    // Without conditions a transition must wait for something, so it defaults to the end of the
    // first lap. With conditions and no exit time it may happen at any moment.
    return transition.when.empty() ? transition.exitTime.value_or(1) : transition.exitTime;
}

}  // namespace

StateMachine::StateMachine(Ref<AnimatorController> running) : controller(std::move(running)) {
    for (const AnimatorParameter& parameter : controller->Parameters()) values.push_back(parameter.value);
    for (const AnimatorLayer& plan : controller->Layers()) {
        Layer& layer = layers.emplace_back(Layer{&plan, LayerCount(), plan.weight});
        for (const AnimatorState& state : plan.states) {
            auto& own = layer.behaviours.emplace_back();
            for (const auto& behaviour : state.behaviours) {
                // Each machine gets copies of the behaviours, so that what they store is not
                // shared with other machines running the same controller.
                if (behaviour) own.push_back(DeepCopy(behaviour));
            }
        }
        // The first state listed is where a layer starts. A layer without states keeps a negative
        // current state, which the other methods check for.
        if (!plan.states.empty()) Enter(layer, 0, 0);
    }
}

double* StateMachine::Parameter(std::string_view name) {
    const int32_t index = controller->ParameterIndex(name);
    return index < 0 ? nullptr : &values[index];
}

double StateMachine::ValueOf(std::string_view parameter) const {
    const int32_t index = controller->ParameterIndex(parameter);
    // An unknown parameter reads as 0, so a condition that it is clear holds.
    return index < 0 ? 0 : values[index];
}

template <class Use>
void StateMachine::ForEachClip(const AnimatorState& state, Use use) const {
    if (state.clip) return use(state.clip, 1.f);
    if (state.blend.empty()) return;
    const Vec2 place{static_cast<float>(ValueOf(state.blendX)), static_cast<float>(ValueOf(state.blendY))};
    // The total cannot reach 0: the point nearest to the place is at most halfway to any other, so
    // its influence is at least 0.5. Points without a clip count in it too, which leaves the clips
    // short of 1 and lets the layers below or the rest pose show through.
    float total = 0;
    for (const AnimatorBlendPoint& point : state.blend) total += Influence(point, state.blend, place);
    for (const AnimatorBlendPoint& point : state.blend) {
        const float influence = Influence(point, state.blend, place);
        if (point.clip && influence > 0) use(point.clip, influence / total);
    }
}

Ref<AnimationClip> StateMachine::MainClip(const AnimatorState& state) const {
    Ref<AnimationClip> main;
    float heaviest = 0;
    ForEachClip(state, [&](const Ref<AnimationClip>& clip, float weight) {
        // The comparison is strict, so of equally heavy clips the first one wins. A state without
        // clips gives null.
        if (weight > heaviest) main = clip;
        heaviest = std::max(heaviest, weight);
    });
    return main;
}

// The clips of a blend run in step, each stretched to their mean length.
float StateMachine::LengthOf(const AnimatorState& state) const {
    // Weights of 0.25 for a clip of 1 s and 0.75 for one of 0.6 s give 0.25 + 0.45 = 0.7 s.
    float length = 0;
    ForEachClip(state, [&](const Ref<AnimationClip>& clip, float weight) { length += clip->Length() * weight; });
    return length;
}

AnimatorStateInfo StateMachine::InfoOf(const Layer& layer, const Visit& visit) const {
    if (visit.state < 0) return {};
    const AnimatorState& state = layer.StateOf(visit);
    return {state.name, static_cast<float>(visit.laps), LengthOf(state)};
}

AnimatorStateInfo StateMachine::StateOf(int32_t layer) const {
    return InfoOf(layers[layer], layers[layer].current);
}

std::vector<Ref<AnimationClip>> StateMachine::ClipsOf(int32_t index) const {
    const Layer& layer = layers[index];
    if (layer.current.state < 0) return {};
    const AnimatorState& state = layer.StateOf(layer.current);
    const Ref<AnimationClip> main = MainClip(state);
    std::vector<Ref<AnimationClip>> clips;
    ForEachClip(state, [&](const Ref<AnimationClip>& clip, float) {
        // The main clip goes to the front; the others follow in the order of the blend.
        clips.insert(clip == main ? clips.begin() : clips.end(), clip);
    });
    return clips;
}

bool StateMachine::Holds(const AnimatorCondition& condition) const {
    const double value = ValueOf(condition.parameter);
    switch (condition.test) {
        case AnimatorTest::IsSet: return value != 0;
        case AnimatorTest::IsClear: return value == 0;
        case AnimatorTest::Equals: return value == condition.value;
        case AnimatorTest::Differs: return value != condition.value;
        case AnimatorTest::Above: return value > condition.value;
        case AnimatorTest::Below: return value < condition.value;
    }
    return false;
}

bool StateMachine::IsTrigger(const AnimatorCondition& condition) const {
    const int32_t index = controller->ParameterIndex(condition.parameter);
    return index >= 0 && controller->Parameters()[index].kind == AnimatorParameterKind::Trigger &&
           condition.test == AnimatorTest::IsSet;
}

bool StateMachine::Applies(const AnimatorTransition& transition, const Layer& layer) const {
    if (!std::ranges::all_of(transition.when, [this](const auto& condition) { return Holds(condition); })) return false;
    const auto exitTime = ExitTimeOf(transition);
    if (!exitTime) return true;

    const Visit& visit = layer.current;
    if (visit.laps < *exitTime) return false;
    const AnimatorState& state = layer.StateOf(visit);
    const Ref<AnimationClip> clip = MainClip(state);
    const bool repeats = clip && (WrapOf(state, *clip) == ClipWrap::Loop || WrapOf(state, *clip) == ClipWrap::PingPong);
    // An exit time beyond the first lap, or one without conditions, counts as reached from then
    // on. Otherwise a repeating state offers its exit once in every lap.
    if (!repeats || *exitTime > 1 || transition.when.empty()) return true;
    // With an exit time of 0.75, a step from 2.6 to 2.8 laps changes the floor from 1 to 2 and so
    // passes it; the next step, from 2.8 to 2.9, stays at 2 and does not.
    return std::floor(visit.laps - *exitTime) != std::floor(visit.lapsBefore - *exitTime);
}

const AnimatorTransition* StateMachine::FindTransition(const Layer& layer) const {
    const AnimatorState& state = layer.StateOf(layer.current);
    for (const AnimatorTransition& transition : layer.plan->fromAnyState) {
        const bool mayRestart = std::ranges::any_of(transition.when, [this](const auto& c) { return IsTrigger(c); });
        // A transition from any state may lead back to the current one only if a trigger starts
        // it, since the trigger is used up. A lasting condition would restart the state at every
        // step.
        if ((mayRestart || transition.to != state.name) && Applies(transition, layer)) return &transition;
    }
    for (const AnimatorTransition& transition : state.transitions) {
        if (Applies(transition, layer)) return &transition;
    }
    return nullptr;
}

double StateMachine::Take(const AnimatorTransition& transition, Layer& layer) {
    for (const AnimatorCondition& condition : transition.when) {
        if (IsTrigger(condition)) usedTriggers.push_back(controller->ParameterIndex(condition.parameter));
    }
    // A copy, because `Enter` replaces the layer's current visit, whose laps are still needed
    // below.
    const Visit left = layer.current;
    const AnimatorState& state = layer.StateOf(left);
    if (const int32_t next = layer.plan->StateIndex(transition.to); next >= 0) Enter(layer, next, transition.fade);

    // Only a transition that waits purely for time has a moment it should have happened at. At 1.1
    // laps of a 2 s state with exit time 1 and speed 1, it is 0.2 s late, and the new state makes
    // up for that.
    if (!transition.when.empty() || !(state.speed > 0)) return 0;
    // No more than the last step, or a ring of short states would fall ever further behind.
    const double late = (left.laps - *ExitTimeOf(transition)) * LengthOf(state) / state.speed;
    return std::min<double>(late, lastStep);
}

bool StateMachine::Jump(int32_t index, std::string_view stateName, double laps) {
    Layer& layer = layers[index];
    const int32_t state = layer.plan->StateIndex(stateName);
    if (state < 0) return false;
    Enter(layer, state, 0);
    // Setting both keeps the next step from taking the jump itself for a pass over an exit time.
    layer.current.laps = layer.current.lapsBefore = laps;
    return true;
}

float StateMachine::Layer::FadedIn() const {
    // With nothing left to fade from, the current state has full weight, whatever the fade's times
    // say.
    return leaving.empty() ? 1 : Math::InverseLerp(0, fadeSeconds, fadeElapsed);
}

// Whatever mixture shows now fades out as a whole, so interrupting a fade makes no jump.
void StateMachine::Enter(Layer& layer, int32_t state, float fadeSeconds) {
    if (layer.current.state >= 0) {
        // The shares of the leaving visits add up to 1. If the current state is 0.75 faded in over
        // a single older one, they leave with 0.75 and 0.25, just as they show now. This must be
        // worked out before the fade's times are reset.
        layer.current.share = layer.FadedIn();
        for (Visit& visit : layer.leaving) visit.share *= 1 - layer.current.share;
        layer.leaving.push_back(layer.current);
    }
    if (layer.leaving.size() > kMaxLeaving) {
        const auto faintest = std::ranges::min_element(layer.leaving, {}, &Visit::share);
        const Visit dropped = *faintest;
        layer.leaving.erase(faintest);
        // The dropped visit's share passes to the newest one left, so that the sum stays 1. Its
        // exit is announced here, as no fade will end for it.
        layer.leaving.back().share += dropped.share;
        Notify(layer, dropped, &StateBehaviour::OnStateExit);
    }
    layer.fadeSeconds = fadeSeconds;
    layer.fadeElapsed = 0;
    // Without a fade the old states end at once, and their exits are queued ahead of the new
    // state's entry.
    if (!(fadeSeconds > 0)) EndFade(layer);

    layer.current = {state};
    Notify(layer, layer.current, &StateBehaviour::OnStateEnter);
}

void StateMachine::EndFade(Layer& layer) {
    for (const Visit& visit : layer.leaving) Notify(layer, visit, &StateBehaviour::OnStateExit);
    layer.leaving.clear();
}

void StateMachine::Notify(const Layer& layer, const Visit& visit, decltype(Notice::callback) callback) {
    for (const Ref<StateBehaviour>& behaviour : layer.behaviours[visit.state]) {
        // The state's info is taken now, so a behaviour hears of the moment it is told about and
        // not of a later one.
        notices.push_back({behaviour, callback, InfoOf(layer, visit), layer.index});
    }
}

void StateMachine::MoveOn(const Layer& layer, Visit& visit, double seconds, Poser& poser) const {
    const AnimatorState& state = layer.StateOf(visit);
    visit.lapsBefore = visit.laps;
    visit.laps += AnimationClip::LapsIn(seconds * state.speed, LengthOf(state));
    // Only the heaviest clip passes events; otherwise a blend of walk and run would sound each
    // footstep twice. A layer without weight stays silent.
    if (const Ref<AnimationClip> clip = MainClip(state); clip && layer.weight > 0) {
        poser.PassEvents(*clip, visit.lapsBefore, visit.laps, WrapOf(state, *clip));
    }
}

void StateMachine::Advance(float seconds, Poser& poser) {
    for (Layer& layer : layers) {
        if (layer.current.state < 0) continue;
        // Transitions are judged by where the last step ended, before anything moves, so a state
        // entered now already gets this step's time, along with what `Take` found it to be late.
        const AnimatorTransition* transition = FindTransition(layer);
        const double late = transition ? Take(*transition, layer) : 0;

        for (Visit& visit : layer.leaving) MoveOn(layer, visit, seconds, poser);
        MoveOn(layer, layer.current, seconds + late, poser);
        // The fade takes the size of the step, so it goes forward even when time runs backwards.
        if (!layer.leaving.empty()) layer.fadeElapsed += static_cast<float>(std::abs(seconds) + late);
        if (layer.fadeElapsed >= layer.fadeSeconds) EndFade(layer);
    }
    // Only now, so that one trigger can move several layers.
    for (int32_t trigger : usedTriggers) values[trigger] = 0;
    usedTriggers.clear();
    lastStep = std::abs(seconds);
}

void StateMachine::AddPose(Poser& poser) const {
    for (const Layer& layer : layers) {
        if (layer.current.state < 0 || !(layer.weight > 0)) continue;
        const auto add = [&](const Visit& visit, float share) {
            const AnimatorState& state = layer.StateOf(visit);
            ForEachClip(state, [&](const Ref<AnimationClip>& clip, float weight) {
                // Every clip of a state is sampled at the same laps, which keeps them in step
                // whatever their lengths. A clip at half of its blend, in a state that is 0.25
                // faded in, is added with weight 0.125.
                poser.Add(*clip, clip->TimeAfter(visit.laps, WrapOf(state, *clip)), weight * share);
            });
        };
        const float fadedIn = layer.FadedIn();
        for (const Visit& visit : layer.leaving) add(visit, visit.share * (1 - fadedIn));
        add(layer.current, fadedIn);
        // Each layer is closed before the next one begins, so later layers lie over earlier ones.
        poser.EndLayer(layer.weight);
    }
}

}  // namespace engine::detail
