/*
 * Wraps an engine mesh in a pooled object that callers draw from `MemObjPool`.
 */
#include "battle/scene/recycle_mesh.h"

#include "battle/model/unbuilt.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/render/mesh.h"

namespace QVClient::Battle {

// The mesh is made together with its wrapper, so `MeshData` is set from construction on.
RecycleMesh::RecycleMesh() : MeshData(Make<engine::Mesh>()) {}

Ref<RecycleMesh> RecycleMesh::GetOrCreateRecycledMesh() {
    return MemObjPool<RecycleMesh>::GetObj();
}

void RecycleMesh::OnReturnToPool() {
    BATTLE_UNBUILT();
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle
