// Objects that are handed out by a pool (mem_obj_pool.h), given back, and handed out again.
//
//   Ref<Bullet> bullet = MemObjPool<Bullet>::GetObj();
//   Lease<Bullet> mine = bullet;
//   bullet->ReturnToPool();
//   if (mine) ...   // false from now on, whoever has the object next
//
// A `Ref` does not notice that its object has gone to another owner. Code that outlives a hand-out holds a `Lease`.

#pragma once

#include "core/runtime/prelude.h"

namespace QVClient {

class IPooledObject;

class IObjPool : public Object {
public:
    /// Reached only through `ReturnToPool`.
    virtual void ReturnObj(Ref<IPooledObject> obj) = 0;
    /// Drops the free objects and restarts the counters.
    virtual void OnPoolGC() = 0;
};

class IPooledObject : public Object {
public:
    /// The pool that handed it out; none while it is free, or if it was made directly.
    virtual Ref<IObjPool> Host() const = 0;
    virtual void SetHost(Ref<IObjPool> pool) = 0;
    /// The number of its hand-out; 0 while it is free. The numbers restart when the pool is emptied.
    virtual uint32_t PoolSeqID() const = 0;
    virtual void SetPoolSeqID(uint32_t id) = 0;

    virtual void GetFromPool() = 0;
    virtual void ReturnToPool() = 0;
    virtual void ClearPool() = 0;
};

class PooledObject : public IPooledObject {
public:
    Ref<IObjPool> Host() const final;
    void SetHost(Ref<IObjPool> pool) final;
    uint32_t PoolSeqID() const final;
    void SetPoolSeqID(uint32_t id) final;

    void GetFromPool() final;
    /// Does nothing without a host, so giving an object back twice is harmless.
    void ReturnToPool() final;
    void ClearPool() final;

    /// Changes each time the object is given back, and never restarts.
    NO_SCRIPT uint64_t Generation() const { return generation; }

protected:
    virtual void OnGetFromPool();
    /// Resets the object's state. It still has its host and number.
    virtual void OnReturnToPool();
    /// The pool is about to drop this free object.
    virtual void OnClearPool();

private:
    Ref<IObjPool> host;
    uint64_t generation = 0;
    uint32_t mPoolSeqID = 0;
    bool returning = false;
};

/// A reference to one hand-out of a pooled object: it is absent once the object has been given back.
template <class T>
class NO_SCRIPT Lease {
public:
    Lease() = default;
    Lease(std::nullptr_t) {}
    Lease(Ref<T> leased) : object(std::move(leased)), generation(object ? Pooled().Generation() : 0) {}

    explicit operator bool() const { return object && Pooled().Generation() == generation; }
    Ref<T> Lock() const { return *this ? object : nullptr; }
    Ref<T> operator->() const { return Lock(); }

    /// Whether there was an object, which has been given back since.
    bool Expired() const { return object && !*this; }

private:
    const PooledObject& Pooled() const { return *static_cast<const PooledObject*>(object.Identity()); }

    Ref<T> object;
    uint64_t generation = 0;
};

}  // namespace QVClient
