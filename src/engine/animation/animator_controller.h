// The state machines that an `Animator` runs: parameters, and layers of states with the transitions between them. It is
// loaded from a "*.controller.json" file (docs/formats.md) and never changes, so any number of animators share it.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/object/hash.h"

namespace engine {

class Animator;

enum class AnimatorParameterKind {
    Trigger,  ///< stays set until a transition uses it
    Bool,
    Int,
    Float,
};

struct AnimatorParameter {
    AUTHORED std::string name;
    AUTHORED AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
    /// At the start; 1 is true.
    AUTHORED double value = 0;
};

enum class AnimatorTest { IsSet, IsClear, Equals, Differs, Above, Below };

struct AnimatorCondition {
    AUTHORED std::string parameter;
    AUTHORED AnimatorTest test = AnimatorTest::IsSet;
    AUTHORED double value = 0;
};

/// It is taken when all its conditions hold and its exit time has come. With neither, it is taken at the state's end.
struct AnimatorTransition {
    AUTHORED std::string to;
    AUTHORED std::vector<AnimatorCondition> when;
    /// In lengths of the state. In a repeating state, one of up to 1 comes once in each lap.
    AUTHORED std::optional<float> exitTime;
    /// For how many seconds the two states are blended.
    AUTHORED float fade = 0;
};

/// How far a layer has come in a state.
struct AnimatorStateInfo {
    std::string name;
    /// In lengths of the state. It goes on counting past 1, whether the state repeats or not.
    float normalizedTime = 0;
    float length = 0;
};

/// Code that content attaches to a state. Each animator has its own copy.
class StateBehaviour : public Object {
public:
    virtual void OnStateEnter(Ref<Animator> animator, AnimatorStateInfo state, int32_t layer);
    /// Runs when the state has faded out, but not when the animator's object is deactivated in it.
    virtual void OnStateExit(Ref<Animator> animator, AnimatorStateInfo state, int32_t layer);
};

/// One clip of a blended state, which plays alone when the state's two parameters are at `x` and `y`.
struct AnimatorBlendPoint {
    AUTHORED Ref<AnimationClip> clip;
    AUTHORED float x = 0;
    AUTHORED float y = 0;
};

/// Plays one clip, a blend of several, or nothing. One without length ends at once.
struct AnimatorState {
    AUTHORED std::string name;
    AUTHORED Ref<AnimationClip> clip;
    /// In place of the clip's own.
    AUTHORED std::optional<ClipWrap> wrap;
    AUTHORED float speed = 1;
    AUTHORED std::vector<AnimatorBlendPoint> blend;
    /// The parameters that weigh the blend; one may be empty.
    AUTHORED std::string blendX;
    AUTHORED std::string blendY;
    /// The first that applies is taken.
    AUTHORED std::vector<AnimatorTransition> transitions;
    AUTHORED std::vector<Ref<StateBehaviour>> behaviours;
};

/// Covers the layers before it by its weight, in the properties that its clips drive.
struct AnimatorLayer {
    AUTHORED std::string name;
    AUTHORED float weight = 1;
    /// It starts in the first.
    AUTHORED std::vector<AnimatorState> states;
    /// These go before a state's own. One that leads to the present state is taken only for a trigger.
    AUTHORED std::vector<AnimatorTransition> fromAnyState;

    /// -1 if there is none.
    int32_t StateIndex(std::string_view stateName) const;
};

class AnimatorController : public Asset {
public:
    NO_SCRIPT const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    NO_SCRIPT const std::vector<AnimatorLayer>& Layers() const { return layers; }
    /// -1 if there is none.
    int32_t ParameterIndex(std::string_view name) const;

    /// Each clip once, in the order of the layers and their states.
    std::vector<Ref<AnimationClip>> Clips() const;
    /// The first of those; none if there are none.
    Ref<AnimationClip> FirstClip() const;

    /// Throws `Error` for a name that is repeated or leads nowhere, and for a number that makes no sense.
    NO_SCRIPT void Check() const;

protected:
    AUTHORED std::vector<AnimatorParameter> parameters;
    AUTHORED std::vector<AnimatorLayer> layers;
};

/// Another controller's machines with some of its clips replaced, so that characters can share their logic.
class AnimatorOverrideController : public AnimatorController {
public:
    /// The replacements go by the names of the base's clips. Throws `Error` for a name that none of those has.
    NO_SCRIPT AnimatorOverrideController(const AnimatorController& base,
                                         const HashMap<std::string, Ref<AnimationClip>>& replacements);
};

}  // namespace engine
