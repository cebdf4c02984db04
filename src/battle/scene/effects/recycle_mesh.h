// A reusable engine mesh, kept for the object's whole life and emptied when it goes back to its pool, so that baked
// ghost copies do not make a new mesh each time.
//
//   Ref<RecycleMesh> copy = RecycleMesh::GetOrCreateRecycledMesh();
//   skinned->BakeMesh(copy->MeshData);

#pragma once

#include "core/runtime/pooled_object.h"

namespace engine {
class Mesh;
}

namespace QVClient::Battle {

class RecycleMesh : public PooledObject {
public:
    RecycleMesh();

    /// Takes one from its pool.
    static Ref<RecycleMesh> GetOrCreateRecycledMesh();

    Ref<engine::Mesh> MeshData;

protected:
    /// Empties the mesh.
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
