/*
 * Lays a rectangle from one point towards another by moving, turning and widening it, at once or
 * through a tween sequence. `SetArrow` sets the pose, ends an earlier sequence, and then sets the
 * full width or leaves the widening to `Grow`. The running sequence is kept in `sequence` so that
 * the next arrow or a disable can end it.
 */
#include "ui/widgets/guide/guide_ui_arrow.h"

#include <cmath>

#include "engine/math/color.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui_transform.h"

namespace ZR {
namespace {

/// The width from which the arrow grows.
constexpr float kStubWidth = 200;
constexpr float kDegreesPerRadian = 180 / 3.1415927f;
constexpr float kFadeIn = 0.3f;
constexpr float kBeforeGrowing = 0.1f;
constexpr float kGrowing = 1;
constexpr float kRest = 0.4f;

}  // namespace

void GuideUIArrow::SetArrow(Vec3 startPoint, Vec3 endPoint, bool needAnima, bool needLoop) {
    const Ref<engine::UiTransform> rect = engine::UiTransform::Of(GetSceneObject());
    rect->SetLocalPosition(startPoint);
    // Covers the full circle, vertical arrows included: from (0, 0) to (0, 50) gives 90 degrees,
    // and to (-50, 0) gives 180.
    const float angle = std::atan2(endPoint.y - startPoint.y, endPoint.x - startPoint.x) * kDegreesPerRadian;
    const Vec3 euler = rect->LocalEulerAngles();
    rect->SetLocalEulerAngles({euler.x, euler.y, angle});
    const float length = Vec3::Distance(startPoint, endPoint);
    const float height = rect->SizeDelta().y;

    // An earlier loop would otherwise go on fighting the new arrow, and never be stopped.
    if (const Ref<engine::TweenSequence> earlier = std::exchange(sequence, nullptr)) {
        earlier->Kill(false);
        if (const Ref<engine::Image> image = GetComponent<engine::Image>()) {
            // A kill during the fade leaves the alpha part way, and the path without animation
            // does not set the colour again.
            Color color = image->GetColor();
            color.a = 1;
            image->SetColor(color);
        }
    }

    // `Grow` gives its tween only an end value, so growth starts from this width: 200 to 500 for a
    // length of 500.
    rect->SetSizeDelta({kStubWidth, height});
    if (needAnima) {
        Grow(length, height, needLoop);
    } else {
        rect->SetSizeDelta({length, height});
    }
}

void GuideUIArrow::Grow(float length, float height, bool needLoop) {
    const Ref<engine::UiTransform> rect = engine::UiTransform::Of(GetSceneObject());
    const Ref<engine::Image> image = GetComponent<engine::Image>();
    const Ref<engine::TweenSequence> grow = Make<engine::TweenSequence>();
    if (image) {
        image->SetColor({1, 1, 1, 0});
        grow->Insert(0, engine::Tweens::Fade(engine::Tweened(image, &engine::Image::GetColor, &engine::Image::SetColor),
                                             1, kFadeIn));
    } else {
        // Takes the place of the fade, so that growth starts at the same time without an image.
        grow->AppendInterval(kFadeIn);
    }
    grow->AppendInterval(kBeforeGrowing);
    grow->Insert(kFadeIn + kBeforeGrowing, engine::Tweens::To(engine::Tweened(rect, &engine::UiTransform::SizeDelta,
                                                                              &engine::UiTransform::SetSizeDelta),
                                                              Vec2(length, height), kGrowing));
    // The whole round: fade until 0.3 s, pause until 0.4 s, growth until 1.4 s, rest until 1.8 s.
    grow->AppendInterval(kRest);
    if (needLoop) grow->SetLoops(engine::Tween::kEndless, engine::LoopKind::Restart);
    sequence = grow;
}

void GuideUIArrow::OnDisable() {
    if (const Ref<engine::TweenSequence> running = std::exchange(sequence, nullptr)) running->Kill(true);
}

}  // namespace ZR
