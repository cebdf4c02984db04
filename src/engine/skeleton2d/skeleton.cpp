/*
 * Samples keyed animations into a pose, blends one pose into another and turns a bone's placement
 * into a matrix. Poses and channels refer to bones and slots by bare index, unchecked here, so
 * they must all belong to the same skeleton.
 */
#include "engine/skeleton2d/skeleton.h"

#include <algorithm>

namespace engine {

Mat4 Placement2D::ToMatrix() const {
    return Mat4::Compose(Vec3(position), Quat::FromEuler(0, 0, rotation), {scale.x, scale.y, 1});
}

void SkeletonPose::BlendTowards(const SkeletonPose& other, float share) {
    for (size_t at = 0; at < bones.size(); ++at) {
        Placement2D& bone = bones[at];
        bone.position = Vec2::Lerp(bone.position, other.bones[at].position, share);
        // A share of the angle between the two is added, and the sum is not brought back into a
        // single turn.
        bone.rotation += Math::AngleBetween(bone.rotation, other.bones[at].rotation) * share;
        bone.scale = Vec2::Lerp(bone.scale, other.bones[at].scale, share);
    }
    for (size_t at = 0; at < slots.size(); ++at) {
        // An index has no halfway value, so the picture changes at once even at a share of 0.
        slots[at] = {other.slots[at].picture, Color::Lerp(slots[at].color, other.slots[at].color, share)};
    }
}

SkeletonAnimation::SkeletonAnimation(std::string name, std::vector<Channel> keyed)
    : name(std::move(name)), channels(std::move(keyed)) {
    // Channels may end at different times, and the longest decides; without channels the duration
    // stays 0.
    for (const Channel& channel : channels) duration = std::max(duration, channel.keys.EndTime());
}

void SkeletonAnimation::Apply(float time, SkeletonPose& pose) const {
    // What has no channel keeps the value already in the pose, so the caller decides what lies
    // beneath. `target` counts bones or slots, depending on the property.
    for (const auto& [target, property, keys] : channels) {
        const Vec4 value = keys.Sample(time);
        switch (property) {
            case Channel::Property::Position: pose.bones[target].position = {value.x, value.y}; break;
            case Channel::Property::Rotation: pose.bones[target].rotation = value.x; break;
            case Channel::Property::Scale: pose.bones[target].scale = {value.x, value.y}; break;
            case Channel::Property::Color: pose.slots[target].color = Color::FromVec4(value); break;
            case Channel::Property::Picture: pose.slots[target].picture = static_cast<int32_t>(value.x); break;
        }
    }
}

Ref<SkeletonAnimation> Skeleton::FindAnimation(std::string_view name) const {
    // If several share the name, the first is found.
    const auto found = std::ranges::find_if(animations, [&](const auto& each) { return each->Name() == name; });
    return found == animations.end() ? nullptr : *found;
}

}  // namespace engine
