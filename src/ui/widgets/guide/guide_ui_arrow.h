// The tutorial's arrow from one point to another, which may grow from a stub in a loop.
//
//   arrow->SetArrow(from, to, true, true);
//
// The arrow's object carries a rectangle and an image. A second `SetArrow` replaces the running animation, which is
// stopped where it is, with the arrow fully opaque again.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_sequence.h"

namespace ZR {

class GuideUIArrow : public Component {
public:
    void SetArrow(Vec3 startPoint, Vec3 endPoint, bool needAnima, bool needLoop);

    /// Completes a running animation, so that the arrow is left whole.
    void OnDisable() override;

    Ref<engine::TweenSequence> sequence;

private:
    void Grow(float length, float height, bool needLoop);
};

}  // namespace ZR
