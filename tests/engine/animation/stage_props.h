// Components for clips to drive and to call.

#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/math/color.h"
#include "engine/object/format.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"

namespace stage {

class Sign : public engine::Component {
public:
    AUTHORED engine::Color color = engine::Color::White();
    AUTHORED int32_t count = 0;
    AUTHORED std::string caption;
    AUTHORED engine::Ref<engine::Sprite> picture;

    void Note(std::string text) {
        notes.push_back(std::move(text));
        onNote();
    }
    void SetCount(int32_t value) { count = value; }
    void OnFieldsChanged() override { ++timesChanged; }

    std::vector<std::string> notes;
    engine::Delegate<void()> onNote;
    int timesChanged = 0;
};

/// Notes on the animator's sign that its state was entered or left, and how often this copy has seen that.
class Doorman : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Ref<engine::Animator> animator, engine::AnimatorStateInfo state, int32_t) override {
        animator->GetComponent<Sign>()->Note(engine::Format("enter {0} #{1}", state.name, ++visits));
    }
    void OnStateExit(engine::Ref<engine::Animator> animator, engine::AnimatorStateInfo state, int32_t) override {
        animator->GetComponent<Sign>()->Note("exit " + state.name);
    }

private:
    int visits = 0;
};

}  // namespace stage
