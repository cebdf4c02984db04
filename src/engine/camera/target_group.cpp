/*
 * Reduces a list of targets to one sphere, whose middle is their weighted mean.
 */
#include "engine/camera/target_group.h"

#include <algorithm>

namespace engine {
namespace {

bool Counts(const GroupTarget& member) {
    return member.target && member.weight > 0;
}

}  // namespace

Vec3 TargetGroup::Center() const {
    Vec3 sum;
    float weight = 0;
    for (const GroupTarget& member : targets) {
        if (!Counts(member)) continue;
        sum += member.target->Position() * member.weight;
        weight += member.weight;
    }
    // Weights 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3.
    return weight > 0 ? sum / weight : GetTransform()->Position();
}

float TargetGroup::Radius() const {
    const Vec3 center = Center();
    float radius = 0;
    for (const GroupTarget& member : targets) {
        // A weight shifts the center but does not scale the member's own radius. Without members
        // that count, the result is 0.
        if (Counts(member))
            radius = std::max(radius, Vec3::Distance(member.target->Position(), center) + member.radius);
    }
    return radius;
}

}  // namespace engine
