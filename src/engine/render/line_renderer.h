#pragma once

#include <span>

#include "engine/render/renderer.h"

namespace engine {

struct NO_SCRIPT RibbonPoint {
    Vec3 position;
    float width = 1;
    Color color = Color::White();
    /// The texture coordinate along the ribbon; the other one runs from 0 to 1 across it.
    float u = 0;
};

/// Adds a strip through points in the world that turns its face to the list's camera.
NO_SCRIPT void AddRibbon(Mesh& mesh, std::span<const RibbonPoint> points, const DrawList& list);

/// Draws a ribbon through its points. Width, colour and texture all run evenly from one end to the other.
class LineRenderer : public Renderer {
public:
    AUTHORED std::vector<Vec3> points;
    /// Otherwise the points move with the object.
    AUTHORED bool worldSpace = true;
    AUTHORED float startWidth = 0.1f;
    AUTHORED float endWidth = 0.1f;
    AUTHORED Color startColor = Color::White();
    AUTHORED Color endColor = Color::White();
    /// Repeats the texture once for each unit of length instead of stretching it.
    AUTHORED bool tileTexture = false;

    int32_t PointCount() const { return static_cast<int32_t>(points.size()); }
    /// New points lie at the origin.
    void SetPointCount(int32_t count);
    /// Replaces as many of its points as there are in both.
    void SetPoints(const std::vector<Vec3>& positions);

    Bounds WorldBounds() override;
    NO_SCRIPT void AddItems(DrawList& list) override;

protected:
    Ref<Material> DefaultMaterial() const override;

private:
    Mat4 PointsToWorld() const;

    Ref<Mesh> strip;
    std::vector<RibbonPoint> ribbon;
};

}  // namespace engine
