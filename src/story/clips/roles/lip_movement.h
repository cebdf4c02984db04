// The lip movement of a talking 3D role: the weight of its animator's "Talk" layer follows a list of "start:length"
// entries, in seconds, separated by ";". The role-in and role animation clips keep the state in their own fields.
//
//   LipMovement::Begin(Lips(), part->mouthTimePoints);
//   LipMovement::Step(Lips(), part->mouthTimePoints, deltaTime, animator);

#pragma once

#include <string_view>

#include "core/runtime/prelude.h"

namespace engine {
class Animator;
}

namespace ZR::Framework {

class NO_SCRIPT LipMovement {
public:
    /// The fields of a clip's behaviour that hold the movement.
    struct State {
        bool& startMouthAnim;
        float& elaspedTime;
        float& maxTime;
        bool& isPlayingMouthAnim;
        float& mouthAnimTime;
    };

    /// Starts over; the timing ends 0.4 s after the last entry.
    static void Begin(State state, std::string_view points);
    /// One frame of the movement, while it has been begun.
    static void Step(State state, std::string_view points, float deltaTime, const Ref<engine::Animator>& animator);
    static void StopTalking(State state, const Ref<engine::Animator>& animator);
    /// Whether an entry starts within `deltaTime` of `elaspedTime`; `duration` is its length, or 1.
    static bool CheckMouthTime(std::string_view points, float elaspedTime, float deltaTime, float& duration);
    /// The weight of the layer "Talk", where there is one.
    static void SetTalkWeight(const Ref<engine::Animator>& animator, float weight);
};

}  // namespace ZR::Framework
