// Sizes its parent and grandparent to a text label, and may move a sibling's edge along with the text.
//
// The parent becomes the label's height plus `y` high, and in width mode as wide as the text (within `maxWidth`); the
// grandparent is always 25 higher than that.

#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class Label;
class UiTransform;
}  // namespace engine

class UpdateParentHeight : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    AUTHORED float y = 0;
    /// The label on the same object when none is set.
    AUTHORED engine::Ref<engine::Label> text;
    AUTHORED bool resetHorizontalAlignment = true;
    AUTHORED bool updateParentWidth = false;
    AUTHORED engine::Ref<engine::UiTransform> target;
    /// Moves the target's lower left corner; otherwise its upper right one.
    AUTHORED bool isRight = false;
    AUTHORED float maxWidth = 0;
    AUTHORED float minWidth = 0;
    AUTHORED float expandWidth = 0;

    engine::Vec3 targetMaxPos;
    engine::Vec3 targetMinPos;
};
