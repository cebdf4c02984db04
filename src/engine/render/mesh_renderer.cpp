/*
 * Supplies the world bounds and draw items of a rigid mesh, using the unit cube's bounds when
 * there is none.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/transform.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() {
    return (mesh ? mesh : Mesh::Cube())->GetBounds().Transformed(GetTransform()->LocalToWorld());
}

void MeshRenderer::AddItems(DrawList& list) {
    mesh ? AddSubmeshes(list, mesh, GetTransform()->LocalToWorld()) : AddPlaceholder(list);
}

}  // namespace engine
