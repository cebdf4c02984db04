#pragma once

#include "engine/math/gradient.h"
#include "engine/render/line_renderer.h"

namespace engine {

/// A ribbon along the way that its object has lately come. It starts at the object; disabling it clears it.
class TrailRenderer final : public Renderer {
public:
    /// The seconds of game time that each point lasts.
    AUTHORED float time = 1;
    AUTHORED float startWidth = 0.1f;
    AUTHORED float endWidth = 0.1f;
    /// From 0 at the start to 1 at the end.
    AUTHORED Gradient color;
    /// How far the object moves before another point is set.
    AUTHORED float spacing = 0.1f;

    /// Forgets the way so far, as before a jump that is to leave no trace.
    void Clear();
    int32_t PointCount() const { return static_cast<int32_t>(points.size()); }
    /// Ages the trail and extends it to the object. Each frame does this.
    void Advance(float seconds);

    void OnLateUpdate() override;
    void OnDisable() override;
    Bounds WorldBounds() override;
    NO_SCRIPT void AddItems(DrawList& list) override;

protected:
    Ref<Material> DefaultMaterial() const override;

private:
    struct Point {
        Vec3 position;
        float age = 0;
    };

    void Extend(Vec3 position);
    void DropExpired();

    /// The oldest first. The last follows the object until it is far enough from the one before.
    std::vector<Point> points;
    std::vector<RibbonPoint> ribbon;
    Ref<Mesh> strip;
};

}  // namespace engine
