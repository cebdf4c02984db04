/*
 * Shakes the scene, the roles or the interface for one clip and pulses the device's vibration
 * beside it. CreateBehaviour looks up just the roots that the part's shake type calls for.
 * OnClipStart turns those roots into shakers, starts them once and sets the number of pulses,
 * which OnProcessFrame then spends one interval at a time. DoEnd marks the clip ended, which also
 * silences the remaining pulses.
 */
#include "story/clips/scene/story_playable_shake_screen.h"

#include "core/util/platform.h"
#include "engine/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/scene/shake_screen.h"
#include "story/clips/story_clip_owner.h"
#include "story/story_time_line.h"

namespace ZR::Framework {
namespace {

using ShakeType = TimeLineStep::ShakeScreenPart::ShakeType;

/// The time between two vibrations of the device.
constexpr float kVibrationInterval = 0.5f;
// How far each kind of root moves for one unit of strength.
constexpr float kSceneFactor = 0.5f;
constexpr float kScreenFactor = 10;

// The component is added on first use and found again afterwards, so asking twice for the same
// root yields the same shaker.
Ref<::ZR::ShakeScreen> ShakerOf(const Ref<SceneObject>& root) {
    return root ? root->GetOrAddComponent<::ZR::ShakeScreen>() : nullptr;
}

/// The role standing at a position in 3D, else in 2D; none when neither has one.
Ref<SceneObject> RoleAt(const Ref<SceneObject>& owner, TimeLineStep::RolePosition position) {
    Ref<SceneObject> node = FindUnder(owner, StoryTimeLine::GetRoleNodeByPosition(position, ZRStoryType::Story3D));
    // The node marks a position and the role is its first child. A 3D node without children
    // therefore counts as unoccupied, and the 2D node is tried instead.
    if (!node || node->ChildCount() == 0) {
        node = FindUnder(owner, StoryTimeLine::GetRoleNodeByPosition(position, ZRStoryType::Story2D));
    }
    return node && node->ChildCount() > 0 ? node->Child(0) : nullptr;
}

}  // namespace

// This test and the two after it are false without a part, so CreateBehaviour then looks up no
// roots. Both satisfies all three, the interface included, while ChooseRole satisfies none.
bool StoryPlayableShakeScreenBehaviour::IsBgShake() {
    return part && (part->shakeType == ShakeType::Both || part->shakeType == ShakeType::OnlyBg);
}

bool StoryPlayableShakeScreenBehaviour::IsModelShake() {
    return part && (part->shakeType == ShakeType::Both || part->shakeType == ShakeType::OnlyRole);
}

bool StoryPlayableShakeScreenBehaviour::IsUIShake() {
    return part && (part->shakeType == ShakeType::Both || part->shakeType == ShakeType::UI);
}

void StoryPlayableShakeScreenBehaviour::OnClipStart() {
    if (!part) return;
    // The shakers are fetched on every start, ahead of the isFirst check, but the shaking and the
    // pulse count below are set up only once.
    if (bgRoot) bgShake = ShakerOf(bgRoot);
    if (modelRoot) modelShake = ShakerOf(modelRoot);
    if (model2dRoot) model2dShake = ShakerOf(model2dRoot);
    if (uiRoot) uiShake = ShakerOf(uiRoot);
    if (optionUIRoot) optionUIShake = ShakerOf(optionUIRoot);
    if (!isFirst) return;

    const auto shake = [this](const Ref<::ZR::ShakeScreen>& shaker, bool asked, float factor) {
        if (shaker && asked) shaker->Shake(part->duration, part->strength, factor);
    };
    shake(bgShake, IsBgShake(), kSceneFactor);
    shake(modelShake, IsModelShake(), kSceneFactor);
    // 2D roles take the same factor as the interface, 20 times that of the 3D roots.
    shake(model2dShake, IsModelShake(), kScreenFactor);
    shake(uiShake, IsUIShake(), kScreenFactor);
    shake(optionUIShake, IsUIShake(), kScreenFactor);
    if (part->shakeType == ShakeType::ChooseRole) {
        // The role is looked up when the clip starts, not when the behaviour is made, so it is
        // whoever stands at the position at that moment. An empty position shakes nothing.
        if (const Ref<SceneObject> role = RoleAt(owner.Lock(), part->rolePosition)) {
            chooseShake = ShakerOf(role);
            shake(chooseShake, true, kScreenFactor);
        }
    }
    startVibration = part->vibrationDuration > 0;
    // Two pulses a second, to match kVibrationInterval: a duration of 1.5 gives 3 pulses. A very
    // short one such as 0.2 gives 0.4, which rounds to none.
    VibrateTimes = engine::Math::RoundToInt(part->vibrationDuration * 2.0);
    isFirst = false;
}

void StoryPlayableShakeScreenBehaviour::OnProcessFrame(float deltaTime) {
    if (!startVibration || isEnd || !part || part->vibrationDuration <= 0) return;
    vibrationElaspedTime += deltaTime;
    // The first pulse comes a full interval after the start. With a duration of 1 there are 2
    // pulses, at about 0.5 and 1.0, and the check at about 1.5 finds none left and switches the
    // vibration off.
    if (vibrationElaspedTime < kVibrationInterval) return;
    if (VibrateTimes <= 0) {
        startVibration = false;
        return;
    }
    Platform::Vibrate();
    // Time beyond the interval is dropped, not carried over, so one long frame gives a single
    // pulse and slow frames stretch the series slightly.
    vibrationElaspedTime = 0;
    VibrateTimes--;
}

void StoryPlayableShakeScreenBehaviour::DoEnd() {
    // Setting isEnd in the base is what stops OnProcessFrame from vibrating any further.
    StoryPlayableAssetBehaviour::DoEnd();
    for (const Ref<::ZR::ShakeScreen>& shaker : {bgShake, modelShake, model2dShake, uiShake}) {
        if (shaker) shaker->ResetPos();
    }
}

Ref<engine::ClipBehaviour> StoryPlayableShakeScreen::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                     Ref<SceneObject> owner) {
    const Ref<StoryPlayableShakeScreenBehaviour> behaviour = Make<StoryPlayableShakeScreenBehaviour>();
    // The part must be set before the roots are chosen, since IsBgShake, IsModelShake and
    // IsUIShake read it. Roots that are not asked for stay null, and OnClipStart passes over them.
    behaviour->part = part;
    const Ref<SceneObject> target = StoryClipOwner(*this, owner);
    behaviour->owner = target;
    if (behaviour->IsBgShake()) behaviour->bgRoot = FindUnder(target, "Character/CameraController");
    if (behaviour->IsModelShake()) {
        behaviour->modelRoot = FindUnder(target, "Character/Hero");
        behaviour->model2dRoot = FindUnder(target, "Character/2DHero");
    }
    if (behaviour->IsUIShake()) {
        behaviour->uiRoot = FindUnder(target, "TalkUI");
        behaviour->optionUIRoot = FindUnder(target, "Talk");
    }
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableShakeScreen::GetPart() {
    return part;
}

}  // namespace ZR::Framework
