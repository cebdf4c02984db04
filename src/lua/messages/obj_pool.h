// The pools behind dynamic messages. Unlike those of `MemObjPool`, they outlast the game's phases.

#pragma once

#include <algorithm>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/object/reset.h"

namespace Protobuf::ProtoData {

using namespace engine::prelude;

/// Free objects, the oldest first. It allocates only to grow.
template <class T, size_t firstCapacity>
class NO_SCRIPT FreeQueue {
public:
    void Push(Ref<T> object) {
        if (count == ring.size()) Grow();
        ring[Wrap(oldest + count++)] = std::move(object);
    }

    /// None if it is empty.
    Ref<T> Pop() {
        if (count == 0) return nullptr;
        --count;
        return std::move(ring[Wrap(oldest++)]);
    }

    /// The object that is `place` in line to come out, or null.
    T* Peek(size_t place) const { return place < count ? ring[Wrap(oldest + place)].Get() : nullptr; }

    void Clear() {
        while (Pop()) {
        }
    }

private:
    static_assert((firstCapacity & (firstCapacity - 1)) == 0, "Places in the ring wrap by a mask");

    size_t Wrap(size_t place) const { return place & (ring.size() - 1); }

    void Grow() {
        std::rotate(ring.begin(), ring.begin() + Wrap(oldest), ring.end());
        oldest = 0;
        ring.resize(ring.size() * 2);
    }

    std::vector<Ref<T>> ring = std::vector<Ref<T>>(firstCapacity);
    size_t oldest = 0;
    size_t count = 0;
};

class ObjPoolBase : public Object {
public:
    /// Queues the object if it is of the pool's type.
    virtual void Release(Ref<Object> holder) = 0;
    /// Drops the free objects.
    virtual void Dispose() = 0;

    /// The pools made since the last `Cleanup`.
    static Ref<List<Ref<ObjPoolBase>>> instanceList();
    /// Empties the listed pools, and then the list. They go on serving, but are never listed again.
    static void Cleanup();
};

/// The one pool of a type.
template <class T>
class NO_SCRIPT ObjPool final : public ObjPoolBase {
public:
    static Ref<T> Get() {
        Ref<T> free = Instance()->pool.Pop();
        return free ? std::move(free) : Make<T>();
    }

    /// Made and listed on first use.
    static const Ref<ObjPool>& Instance() {
        if (!*instance) [[unlikely]]
            instanceList()->push_back(*instance = Make<ObjPool>());
        return *instance;
    }

    void Release(Ref<Object> holder) override {
        if (holder && holder->GetType() == TypeOf<T>()) pool.Push(static_cast<T*>(holder.Get()));
    }
    void Dispose() override { pool.Clear(); }

private:
    static inline constinit engine::Resettable<Ref<ObjPool>> instance{engine::ResetStage::Game};

    FreeQueue<T, 32> pool;
};

}  // namespace Protobuf::ProtoData
