#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// Draws a rigid mesh at its object. While the mesh is missing or unloaded, it draws a placeholder box.
class MeshRenderer : public Renderer {
public:
    AUTHORED Ref<Mesh> mesh;

    Bounds WorldBounds() override;
    NO_SCRIPT void AddItems(DrawList& list) override;
};

}  // namespace engine
