/*
 * Hands out pooled objects that each own one engine mesh; a return clears the mesh but keeps it
 * for the next taker.
 */
#include "battle/scene/effects/recycle_mesh.h"

#include "core/runtime/mem_obj_pool.h"
#include "engine/render/mesh.h"

namespace QVClient::Battle {

RecycleMesh::RecycleMesh() : MeshData(Make<engine::Mesh>()) {}

Ref<RecycleMesh> RecycleMesh::GetOrCreateRecycledMesh() {
    return MemObjPool<RecycleMesh>::GetObj();
}

void RecycleMesh::OnReturnToPool() {
    if (MeshData) MeshData->Clear();
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle
