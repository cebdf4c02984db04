// Hooks that content attaches to animator states of the card detail screen.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/animation/animator_controller.h"

namespace ZR {

/// Asks the scripts to refresh the card detail buttons once the state is left.
class ResolveIconStateBehaviour : public engine::StateBehaviour {
public:
    void OnStateExit(Ref<engine::Animator> animator, engine::AnimatorStateInfo state, int32_t layer) override;
};

/// Leaving its state does nothing.
class ResolveStateBehaviour : public engine::StateBehaviour {
public:
    void OnStateExit(Ref<engine::Animator> animator, engine::AnimatorStateInfo state, int32_t layer) override;
};

}  // namespace ZR
