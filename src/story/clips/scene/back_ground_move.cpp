/*
 * Moves the background group and six separate layers from their stored start positions to their
 * targets, and turns the group as well. OnUpdate runs once startMove and part are set, and each
 * movement has its own timer and duration, so they can end at different times. A finished timer
 * stays at or past its duration, so it must be set back to 0 before that layer can move again.
 */
#include "story/clips/scene/back_ground_move.h"

#include "engine/math/quat.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace ZR {

namespace {

// One layer's slide: a duration of 0 or less never moves, and the clamped blend lands on the target.
void Slide(const Ref<Transform>& transform, Vec3 from, Vec3 to, float& elapsed, float duration, float delta) {
    if (!transform || !(elapsed < duration)) return;
    elapsed += delta;
    // With a duration of 1 and frames of 0.4 the blend is 0.4, 0.8 and then 1.2, which is clamped
    // to the target; the next call returns early.
    transform->SetLocalPosition(Vec3::Lerp(from, to, elapsed / duration));
}

}  // namespace

void BackGroundMove::OnUpdate() {
    if (!startMove || !part) return;
    float delta = engine::Clock::DeltaTime();
    auto& move = *part;
    Slide(BGGroupMoveTrans, oriBGGroupPos, tarBGGroupPos, BGGroupElaspedTime, move.bgGroupDuration, delta);
    // The turn has its own timer, so the group may go on turning after its slide has ended. The
    // part's bgGroupRotationElaspedTime serves as the full length of the turn.
    if (BGGroupMoveTrans && rotationElaspedTime < move.bgGroupRotationElaspedTime) {
        rotationElaspedTime += delta;
        BGGroupMoveTrans->SetLocalRotation(engine::Quat::Lerp(engine::Quat::FromEuler(oriRotation),
                                                              engine::Quat::FromEuler(tarRotation),
                                                              rotationElaspedTime / move.bgGroupRotationElaspedTime));
    }
    Slide(frontMoveTrans, oriFrontPos, tarFrontPos, frontElaspedTime, move.frontDuration, delta);
    Slide(backMoveTrans, oriBackPos, tarBackPos, backElaspedTime, move.backDuration, delta);
    Slide(midMoveTrans, oriMidPos, tarMidPos, midElaspedTime, move.midDuration, delta);
    Slide(mid1MoveTrans, oriMid1Pos, tarMid1Pos, mid1ElaspedTime, move.mid1Duration, delta);
    Slide(mid2MoveTrans, oriMid2Pos, tarMid2Pos, mid2ElaspedTime, move.mid2Duration, delta);
    Slide(cgMoveTrans, oriCGPos, tarCGPos, cgElaspedTime, move.cgDuration, delta);
}

}  // namespace ZR
