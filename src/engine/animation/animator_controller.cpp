/*
 * Loads controllers from JSON, checks them and answers lookups by name. A file with a "base"
 * becomes an override: a copy of the base's parameters and layers with clips exchanged by name.
 * Any other file is read field by field and then has to pass Check, which follows the names in
 * transitions, conditions and blends. ForEachClip sets the one order in which clips are listed,
 * searched and replaced.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/codec/json_document.h"
#include "engine/fields/json_fields.h"
#include "engine/object/format.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_source.h"

namespace engine {
namespace {

constexpr int32_t kFormatVersion = 1;

template <class Named>
int32_t IndexByName(const std::vector<Named>& items, std::string_view name) {
    // A linear search that answers with the first match; Check refuses repeated parameters and
    // states, so for those the match is the only one.
    const auto found = std::ranges::find(items, name, &Named::name);
    return found == items.end() ? -1 : static_cast<int32_t>(found - items.begin());
}

/// Visits each place for a clip, also the empty ones.
template <class Layers, class Visit>
void ForEachClip(Layers& layers, Visit visit) {
    // Within a state, its own clip comes before its blend points. `Layers` may be const, as for
    // Clips, or not, as for the override, whose visitor assigns to the places themselves.
    for (auto& layer : layers) {
        for (auto& state : layer.states) {
            visit(state.clip);
            for (auto& point : state.blend) visit(point.clip);
        }
    }
}

template <class Named>
void CheckNamesDiffer(const std::vector<Named>& items, std::string_view kind) {
    HashMap<std::string, int> uses;
    for (const Named& item : items) {
        if (++uses[item.name] > 1) throw Error(Format("two {0} are called \"{1}\"", kind, item.name));
    }
}

void CheckAmount(float amount, std::string_view name) {
    // A NaN is not below 0, so it takes the second test to catch it. Zero passes.
    if (amount < 0 || !std::isfinite(amount)) throw Error(Format("the {0} cannot be {1}", name, amount));
}

void CheckParameter(const AnimatorController& controller, std::string_view name) {
    if (controller.ParameterIndex(name) < 0) throw Error(Format("there is no parameter \"{0}\"", name));
}

void CheckTransitions(const AnimatorController& controller, const AnimatorLayer& layer,
                      const std::vector<AnimatorTransition>& transitions) {
    for (const AnimatorTransition& transition : transitions) {
        // The target is looked up in the transition's own layer, so a transition cannot lead into
        // another one.
        if (layer.StateIndex(transition.to) < 0) throw Error(Format("there is no state \"{0}\"", transition.to));
        for (const AnimatorCondition& condition : transition.when) CheckParameter(controller, condition.parameter);
        // A missing exit time is checked as 0, which passes.
        CheckAmount(transition.exitTime.value_or(0), "exit time");
        CheckAmount(transition.fade, "fade");
    }
}

void CheckState(const AnimatorController& controller, const AnimatorLayer& layer, const AnimatorState& state) {
    CheckAmount(state.speed, "speed");
    // A state with neither passes: it plays nothing.
    if (state.clip && !state.blend.empty()) throw Error("it has both a clip and a blend");
    if (!state.blendX.empty()) CheckParameter(controller, state.blendX);
    if (!state.blendY.empty()) CheckParameter(controller, state.blendY);
    CheckTransitions(controller, layer, state.transitions);
}

Json ParseController(Bytes bytes) {
    return ParseVersioned(bytes, kFormatVersion);
}

// A broken clip is logged and leaves its state empty. That ends at once, so the machine still gets where it was going.
Ref<AnimatorController> MakeController(Json file, const AssetOrigin& origin) {
    if (const Json* base = file.Find("base")) {
        // An override file can change clips and nothing else; a "layers" member beside "base" is
        // refused.
        RequireOnlyMembers(file, {"base", "clips"});
        HashMap<std::string, Ref<AnimationClip>> replacements;
        for (const auto& [name, path] : file.At("clips").Members()) {
            replacements[name] = origin.source.Load<AnimationClip>(path.AsText());
        }
        // The base may itself be an override, since that is an AnimatorController too; its clips
        // then go by the names of the replacements already made.
        return Make<AnimatorOverrideController>(*origin.source.Require<AnimatorController>(base->AsText()),
                                                replacements);
    }
    const auto load = [&](const std::string& path, const Type& wanted) { return origin.source.Load(path, wanted); };
    Ref<AnimatorController> controller = FromJson<AnimatorController>(file, {.resolve = load});
    // Possible only now that the whole file is read, since a transition may name a state that
    // stands further down.
    controller->Check();
    return controller;
}

const AssetDecoder controllers{{".controller.json"}, &ParseController, &MakeController};

}  // namespace

// Empty defaults, so a behaviour overrides only the call it needs.
void StateBehaviour::OnStateEnter(Ref<Animator>, AnimatorStateInfo, int32_t) {}

void StateBehaviour::OnStateExit(Ref<Animator>, AnimatorStateInfo, int32_t) {}

int32_t AnimatorLayer::StateIndex(std::string_view stateName) const {
    return IndexByName(states, stateName);
}

int32_t AnimatorController::ParameterIndex(std::string_view name) const {
    return IndexByName(parameters, name);
}

std::vector<Ref<AnimationClip>> AnimatorController::Clips() const {
    std::vector<Ref<AnimationClip>> clips;
    ForEachClip(layers, [&](const Ref<AnimationClip>& clip) {
        if (clip && !Contains(clips, clip)) clips.push_back(clip);
    });
    return clips;
}

Ref<AnimationClip> AnimatorController::FirstClip() const {
    Ref<AnimationClip> first;
    ForEachClip(layers, [&](const Ref<AnimationClip>& clip) {
        if (clip && !first) first = clip;
    });
    return first;
}

void AnimatorController::Check() const {
    CheckNamesDiffer(parameters, "parameters");
    for (const AnimatorLayer& layer : layers) {
        // The two nested ReadAt calls give the layer and the state for a problem found inside
        // them.
        ReadAt(Format("layer \"{0}\"", layer.name), [&] {
            CheckAmount(layer.weight, "weight");
            CheckNamesDiffer(layer.states, "states");
            CheckTransitions(*this, layer, layer.fromAnyState);
            for (const AnimatorState& state : layer.states) {
                ReadAt(Format("state \"{0}\"", state.name), [&] { CheckState(*this, layer, state); });
            }
        });
    }
}

AnimatorOverrideController::AnimatorOverrideController(const AnimatorController& base,
                                                       const HashMap<std::string, Ref<AnimationClip>>& replacements) {
    const std::vector<Ref<AnimationClip>> originals = base.Clips();
    for (const auto& [name, clip] : replacements) {
        // Refusing unknown names keeps a misspelt one from leaving the original clip in place
        // unnoticed. The originals can be dereferenced, since Clips leaves out empty places.
        if (std::ranges::none_of(originals, [&](const auto& original) { return original->Name() == name; })) {
            throw Error(Format("\"{0}\" has no clip \"{1}\"", base.Name(), name));
        }
    }
    parameters = base.Parameters();
    // A copy, so that the exchange below leaves the base and its other users as they were.
    layers = base.Layers();
    ForEachClip(layers, [&](Ref<AnimationClip>& clip) {
        // Empty places stay empty, so a state with a blend cannot gain a clip of its own, which
        // CheckState forbids. One entry replaces every clip of its name, and a null replacement
        // empties the place.
        const auto replacement = clip ? replacements.find(clip->Name()) : replacements.end();
        if (replacement != replacements.end()) clip = replacement->second;
    });
}

}  // namespace engine
