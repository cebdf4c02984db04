// Draws a mesh that bones and blend shapes deform.
//
//   arrow->SetBlendShapeWeight(0, 90);
//   body->Bake(ghost);   // the pose of this moment, as a rigid mesh
//
// The device does the skinning; blend shapes are mixed in main memory, and only when a weight has changed.

#pragma once

#include "engine/render/renderer.h"

namespace engine {

class SkinnedRenderer : public Renderer {
public:
    /// The weight at which a blend shape is fully applied. Weights may lie beyond it, and below zero.
    static constexpr float kFullWeight = 100;

    /// While it is missing or unloaded, a placeholder box is drawn.
    AUTHORED Ref<Mesh> mesh;
    /// In the order of the skin's bind poses. What a missing bone would move stays with the renderer's own object.
    AUTHORED std::vector<Ref<Transform>> bones;
    AUTHORED std::vector<float> blendShapeWeights;

    float GetBlendShapeWeight(int32_t index) const;
    /// An index that the mesh has no shape for is logged.
    void SetBlendShapeWeight(int32_t index, float weight);

    /// Fills a mesh with the present pose, relative to the object's position and rotation: it carries the scale.
    void Bake(Ref<Mesh> target);

    Bounds WorldBounds() override;
    NO_SCRIPT void AddItems(DrawList& list) override;

private:
    /// The mesh with its blend shapes applied.
    const Ref<Mesh>& Shaped();
    Mat4 BoneToWorld(const Skin& skin, size_t bone) const;
    void UpdatePalette(const Skin& skin);

    std::vector<Mat4> palette;
    Ref<Mesh> blended;
    Weak<Mesh> blendedFrom;
    uint32_t blendedVersion = 0;
    std::vector<float> blendedWeights;
};

}  // namespace engine
