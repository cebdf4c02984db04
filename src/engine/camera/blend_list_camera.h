#pragma once

#include "engine/camera/camera_blend.h"

namespace engine {

struct BlendListStep {
    /// On an object directly below the list's. A step with any other is passed over.
    AUTHORED Weak<Viewpoint> camera;
    /// Seconds from the start of this step to that of the next.
    AUTHORED float hold = 1;
    /// From the step before.
    AUTHORED CameraBlend blend;
};

/// One viewpoint that shows those of its children in turn, from the first each time that it is enabled. The children do
/// not become live by themselves.
class BlendListCamera final : public Viewpoint {
public:
    AUTHORED std::vector<BlendListStep> steps;
    /// Otherwise the last step stays.
    AUTHORED bool loop = false;

    /// The one that it shows or blends to; none before it has advanced, and without any.
    Ref<Viewpoint> LiveChild() const { return blender.Target().Lock(); }

    /// Without a child, that of its own object.
    CameraPose Pose() const override;
    void Advance(float seconds) override;

    void OnEnable() override;

private:
    bool IsUsable(const BlendListStep& step) const;

    CameraBlender blender;
    size_t nextStep = 0;
    float holdLeft = 0;
    mutable bool posing = false;
};

}  // namespace engine
