#include "core/runtime/pooled_object.h"

#include "engine/object/scope_exit.h"

namespace QVClient {

Ref<IObjPool> PooledObject::Host() const {
    return host;
}

void PooledObject::SetHost(Ref<IObjPool> pool) {
    host = std::move(pool);
}

uint32_t PooledObject::PoolSeqID() const {
    return mPoolSeqID;
}

void PooledObject::SetPoolSeqID(uint32_t id) {
    mPoolSeqID = id;
}

void PooledObject::GetFromPool() {
    OnGetFromPool();
}

void PooledObject::ReturnToPool() {
    // The clean-up may drop the last other reference, or lead someone to give this object back again.
    if (!host || returning) return;
    Ref<IPooledObject> self = this;
    const Ref<IObjPool> pool = host;
    {
        returning = true;
        const engine::ScopeExit done([this] { returning = false; });
        OnReturnToPool();
    }
    ++generation;
    pool->ReturnObj(std::move(self));
}

void PooledObject::ClearPool() {
    OnClearPool();
}

void PooledObject::OnGetFromPool() {}

void PooledObject::OnReturnToPool() {}

void PooledObject::OnClearPool() {}

}  // namespace QVClient
