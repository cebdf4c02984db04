/*
 * Keeps a first-in, first-out queue of reset objects for each type.
 */
#include "core/runtime/object_pool_manager.h"

#include "core/runtime/singleton.h"
#include "engine/object/error.h"

using engine::Ref;

namespace {

constexpr size_t kMostQueued = 129;

}  // namespace

Ref<ObjectPoolManager> ObjectPoolManager::Instance() {
    return QVClient::detail::SingletonOf<ObjectPoolManager>();
}

Ref<engine::Object> ObjectPoolManager::TakeFree(const engine::Type& type) {
    // Indexing creates the type's queue even when there is nothing to give, and that is what lets
    // Keep accept the type later.
    auto& queue = typeToPooledObjects[&type];
    if (queue.empty()) return nullptr;
    Ref<engine::Object> object = std::move(queue.front());
    queue.pop_front();
    return object;
}

void ObjectPoolManager::Keep(const engine::Type& type, Ref<IPooledObject> object) {
    auto found = typeToPooledObjects.find(&type);
    if (found == typeToPooledObjects.end()) throw engine::Error(type.FullName() + " type pool is not register!");
    auto& queue = found->second;
    // With 129 objects queued, a further one is let go without a Reset.
    if (queue.size() >= kMostQueued) return;
    object->Reset();
    queue.push_back(object.Identity());
}
