/*
 * Drives cameras from the foremost viewpoint once per frame. Each enabled brain hands a change of
 * viewpoint to its blender, mixes any overrides into the result and writes that to its transform
 * and `Camera`.
 */
#include "engine/camera/camera_brain.h"

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/render/camera.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

// Puts the brains behind the viewpoints in the same phase, so that they show poses of this frame.
constexpr int kAfterViewpoints = 1;

Resettable<std::vector<Weak<CameraBrain>>> enabledBrains{ResetStage::Engine};

void AdvanceBrains() {
    for (size_t at = 0; at < enabledBrains->size(); ++at)
        Guarded([&] { (*enabledBrains)[at]->Advance(Clock::DeltaTime()); });
}

const FrameHook advancing{FramePhase::LateUpdate, &AdvanceBrains, kAfterViewpoints};

}  // namespace

Ref<Viewpoint> CameraBrain::LiveCamera() const {
    // The blender's target starts with weight 0, so an override needs a positive weight to replace
    // it. Among equal weights the earlier one stays.
    WeightedViewpoint heaviest{blender.Target(), 0};
    for (const WeightedViewpoint& other : overrides) {
        if (other.viewpoint && other.weight > heaviest.weight) heaviest = other;
    }
    return heaviest.viewpoint.Lock();
}

CameraBlend CameraBrain::BlendBetween(std::string_view from, std::string_view to) const {
    constexpr std::string_view kAny;
    // From the most specific pair to the least, with a full pass over the rules for each. A rule
    // for `to` alone thus beats one for `from` alone, even if it stands later in the list.
    for (const auto& [wantedFrom, wantedTo] : {std::pair{from, to}, {kAny, to}, {from, kAny}, {kAny, kAny}}) {
        for (const CameraBlendRule& rule : blends) {
            if (rule.from == wantedFrom && rule.to == wantedTo) return rule.blend;
        }
    }
    return defaultBlend;
}

void CameraBrain::SetOverrides(std::span<const WeightedViewpoint> viewpoints) {
    overrides.assign(viewpoints.begin(), viewpoints.end());
}

void CameraBrain::Advance(float seconds) {
    const Ref<Viewpoint> foremost = Viewpoint::Foremost();
    if (!foremost) {
        // Forgets the last pose too, so the next viewpoint to appear is cut to.
        blender = {};
    } else if (foremost != blender.Target()) {
        // The rule is looked up while `liveName` still holds the name of the viewpoint being left.
        blender.BlendTo(foremost, BlendBetween(liveName, foremost->Name()));
        liveName = foremost->Name();
    }
    blender.Advance(seconds);
    if (const std::optional<CameraPose> pose = WithOverrides(blender.Pose())) Show(*pose);
}

void CameraBrain::OnEnable() {
    enabledBrains->emplace_back(this);
}

void CameraBrain::OnDisable() {
    std::erase(*enabledBrains, this);
    blender = {};
}

std::optional<CameraPose> CameraBrain::WithOverrides(std::optional<CameraPose> own) const {
    std::optional<CameraPose> mix;
    float total = 0;
    for (const auto& [viewpoint, weight] : overrides) {
        if (!viewpoint || !(weight > 0)) continue;
        total += weight;
        // A running weighted mean: weights 1, 1 and 2 give shares of 1/2 and then 2/4, so the
        // three end at 1/4, 1/4 and 1/2.
        mix = mix ? CameraPose::Lerp(*mix, viewpoint->Pose(), weight / total) : viewpoint->Pose();
    }
    if (!mix || !own) return mix ? mix : own;
    // The total weight decides how much of the brain's own view is replaced: at 0.25, three
    // quarters of it remain.
    return CameraPose::Lerp(*own, *mix, total);
}

void CameraBrain::Show(const CameraPose& pose) {
    GetTransform()->SetPosition(pose.position);
    GetTransform()->SetRotation(pose.rotation);
    const Ref<Camera> camera = GetComponent<Camera>();
    if (!camera) return;
    camera->fieldOfView = pose.lens.fieldOfView;
    camera->orthographicSize = pose.lens.orthographicSize;
    camera->nearPlane = pose.lens.nearPlane;
    camera->farPlane = pose.lens.farPlane;
}

}  // namespace engine
