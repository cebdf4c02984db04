#pragma once

#include "engine/scene/transform.h"

namespace engine {

struct GroupTarget {
    AUTHORED Weak<Transform> target;
    AUTHORED float weight = 1;
    AUTHORED float radius = 0;
};

/// Several targets for a `VirtualCamera` to take as one. Those that are gone or have no weight do not count.
class TargetGroup final : public Component {
public:
    AUTHORED std::vector<GroupTarget> targets;

    /// The targets' positions by their weights; its own without any.
    Vec3 Center() const;
    /// Of the sphere around that which holds them all.
    float Radius() const;
};

}  // namespace engine
