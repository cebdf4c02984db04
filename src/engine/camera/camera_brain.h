// Moves its object, and sets the lens of the `Camera` on it, to the live viewpoint (viewpoint.h), and blends when
// another becomes live. While it is disabled, or no viewpoint is enabled, it leaves the camera alone.
//
//   brain->blends.push_back({.to = "Close-up", .blend = {CameraBlendStyle::EaseOut, 0.3f}});

#pragma once

#include <span>

#include "engine/camera/camera_blend.h"

namespace engine {

/// Viewpoints go by the names of their objects. An empty name fits any.
struct CameraBlendRule {
    AUTHORED std::string from;
    AUTHORED std::string to;
    AUTHORED CameraBlend blend;
};

struct NO_SCRIPT WeightedViewpoint {
    Weak<Viewpoint> viewpoint;
    float weight = 1;
};

class CameraBrain final : public Component {
public:
    /// The first rule that names both ends holds; or else the first that names the next one, the last one, or neither.
    AUTHORED std::vector<CameraBlendRule> blends;
    /// Where no rule fits.
    AUTHORED CameraBlend defaultBlend;

    /// As of the latest frame: the one that it shows or blends to. Under overrides, the heaviest of those.
    Ref<Viewpoint> LiveCamera() const;
    bool IsBlending() const { return blender.IsBlending(); }
    CameraBlend BlendBetween(std::string_view from, std::string_view to) const;

    /// Shows a mix of these in place of the live viewpoint, as far as their weights add up to 1, until they are set
    /// again. This is how a sequence takes the camera.
    NO_SCRIPT void SetOverrides(std::span<const WeightedViewpoint> viewpoints);

    /// Each frame does this, on game time.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<CameraPose> WithOverrides(std::optional<CameraPose> own) const;
    void Show(const CameraPose& pose);

    CameraBlender blender;
    /// Kept, since a viewpoint may be gone by the time that the next takes over.
    std::string liveName;
    std::vector<WeightedViewpoint> overrides;
};

}  // namespace engine
