/*
 * Shows a looping hint in which a finger presses, carries a card from a start point to an end
 * point and lifts away. The three show methods differ in how they get the two points: from scene
 * paths, from live transforms, or ready-made. Each switches the card picture and hands flat local
 * points to PlayMove, which replaces the running loop. The loop is endless, so it runs until the
 * next PlayMove or OnDisable kills it.
 */
#include "battle/hud/hand/put_card_arrow.h"

#include <utility>

#include "core/log/qv_log.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "ui/qv_ui_manager.h"
#include "ui/windows/ui_util.h"

namespace ZR {

namespace {

using QVClient::QVLog, engine::Graphic, engine::Tweened, engine::Tweens, engine::TransformTweens;

// One loop lasts 1.8 seconds: press from 0 to 0.3, pause to 0.4, move to 1.4, pause to 1.5, lift
// to 1.8.
constexpr float kPressSeconds = 0.3f;
constexpr float kMoveSeconds = 1.0f;
constexpr float kPause = 0.1f;
// The finger starts at 1.5 and shrinks to 1 as it presses down, then grows to 2 as it lifts away.
constexpr float kPressedScale = 1.5f;
constexpr float kLiftedScale = 2.0f;

Vec3 Flat(Vec2 point) {
    return {point.x, point.y, 0};
}

}  // namespace

void PutCardArrow::ShowCard(bool needCard) {
    if (cardImage) cardImage->GetSceneObject()->SetActive(needCard);
}

void PutCardArrow::ShowPutCardArrow(std::string srcCameraPath, std::string uiCameraPath, std::string parentRectPath,
                                    std::string startObj2DPath, std::string targetObj3DPath, bool needCard) {
    // The lookups all come before the first change, so a failed one leaves an earlier loop running
    // untouched.
    const Ref<SceneObject> target = SceneObject::Find(targetObj3DPath);
    if (!target) {
        QVLog::Error("Cannot find targetObj3D from {0}", targetObj3DPath);
        return;
    }
    const Ref<SceneObject> start = SceneObject::Find(startObj2DPath);
    if (!start) {
        QVLog::Error("Cannot find startObj2d from {0}", startObj2DPath);
        return;
    }
    const Ref<SceneObject> parentNode = SceneObject::Find(parentRectPath);
    // Both points are worked out in this rectangle's space but applied as the arrow's local
    // position, so they line up when it is the arrow's own parent.
    const Ref<engine::UiTransform> parent = parentNode ? engine::UiTransform::Of(parentNode) : nullptr;
    if (!parent) {
        QVLog::Error("Cannot find ParentRect from {0}", parentRectPath);
        return;
    }
    ShowCard(needCard);
    const Vec3 targetPos = target->GetTransform()->Position();
    const Vec2 end = Framework::UIUtil::WorldToUIPoint(srcCameraPath, uiCameraPath, parentRectPath, targetPos.x,
                                                       targetPos.y, targetPos.z);
    const Vec3 startWorld = start->GetTransform()->Position();
    Vec2 from;
    // A UI start's position is read directly as a screen point, without a camera; any other start
    // is projected through the cameras like the target. If the conversion fails, the move starts
    // at the parent's origin.
    if (engine::UiTransform::Of(start)) {
        from = parent->ScreenToLocal(Vec2(startWorld.x, startWorld.y), nullptr).value_or(Vec2());
    } else {
        from = Framework::UIUtil::WorldToUIPoint(srcCameraPath, uiCameraPath, parentRectPath, startWorld.x,
                                                 startWorld.y, startWorld.z);
    }
    PlayMove(Flat(from), Flat(end));
}

void PutCardArrow::ShowPutCardArrow2TO3(Ref<engine::Camera> srcCam, Ref<engine::UiTransform> parent,
                                        Ref<engine::UiTransform> startItem, Ref<Transform> endItem, bool needCard) {
    ShowCard(needCard);
    const Ref<engine::Camera> uiCamera = QVClient::QVUIManager::Ins()->UICamera();
    // Both points begin at (0, 0), so a missing start or end item puts that end of the move at the
    // origin and the loop still plays.
    Vec2 from, to;
    if (parent && startItem) {
        const Vec2 screen = engine::UiTransform::WorldToScreen(startItem->Position(), uiCamera);
        from = parent->ScreenToLocal(screen, uiCamera).value_or(Vec2());
    }
    if (endItem) to = Framework::UIUtil::WorldToUIPoint(srcCam, uiCamera, parent, endItem->Position());
    PlayMove(Flat(from), Flat(to));
}

void PutCardArrow::ShowUI2UI(Vec2 start, Vec2 end, bool needCard) {
    // The points are used as they come, so the caller must give them in the space of the arrow's
    // parent.
    ShowCard(needCard);
    PlayMove(Flat(start), Flat(end));
}

void PutCardArrow::PlayMove(Vec3 startPos, Vec3 endPos) {
    // An earlier loop would fight the new one and outlive the panel's disable.
    if (const Ref<engine::TweenSequence> earlier = std::exchange(sequence, nullptr)) earlier->Kill(false);
    const Ref<Transform> self = GetTransform();
    // The move tween is given just its end, so the arrow must stand at the start before the loop
    // runs.
    self->SetLocalPosition(startPos);

    const Ref<engine::TweenSequence> loop = Make<engine::TweenSequence>();
    if (fingerImage) {
        // Clear and enlarged is the state from which the fade to 1 and the shrink to 1 begin.
        fingerImage->SetColor({1, 1, 1, 0});
        const Ref<Transform> finger = fingerImage->GetTransform();
        finger->SetLocalScale(Vec3(kPressedScale, kPressedScale, kPressedScale));
        const auto fingerColor = Tweened(Ref<Graphic>(fingerImage), &Graphic::GetColor, &Graphic::SetColor);
        loop->Insert(0, TransformTweens::Scale(finger, Vec3(1, 1, 1), kPressSeconds));
        loop->Insert(0, Tweens::Fade(fingerColor, 1, kPressSeconds));
        loop->AppendInterval(kPause);
        loop->Insert(kPressSeconds + kPause, TransformTweens::MoveLocal(self, endPos, kMoveSeconds));
        loop->AppendInterval(kPause);
        // 0.3 + 0.1 + 1.0 + 0.1 = 1.5, the moment the second pause ends.
        const float lift = kPressSeconds + kPause + kMoveSeconds + kPause;
        loop->Insert(lift,
                     TransformTweens::Scale(finger, Vec3(kLiftedScale, kLiftedScale, kLiftedScale), kPressSeconds));
        loop->Insert(lift, Tweens::Fade(fingerColor, 0, kPressSeconds));
    } else {
        // Without a finger the intervals stand in for press and lift: 0.4 before the move and 0.4
        // after it, so the loop still lasts 1.8 seconds.
        loop->AppendInterval(kPressSeconds + kPause);
        loop->Insert(kPressSeconds + kPause, TransformTweens::MoveLocal(self, endPos, kMoveSeconds));
        loop->AppendInterval(kPause + kPressSeconds);
    }
    // Restart puts the arrow back at its start for each round instead of moving it backwards.
    loop->SetLoops(engine::Tween::kEndless, engine::LoopKind::Restart);
    sequence = loop;
}

void PutCardArrow::OnDisable() {
    UISubController::OnDisable();
    Tweens::CompleteAllOf(GetTransform(), false);
    // The exchange leaves the member null, so a later PlayMove finds no old loop to kill and
    // builds a new one.
    if (const Ref<engine::TweenSequence> running = std::exchange(sequence, nullptr)) running->Kill(true);
}

}  // namespace ZR
