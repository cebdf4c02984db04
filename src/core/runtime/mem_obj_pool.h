// One pool for each type of pooled object. A pool owns only its free objects.
//
//   Ref<QVScope> scope = MemObjPool<QVScope>::GetObj();
//   scope->ReturnToPool();

#pragma once

#include <vector>

#include "core/runtime/pooled_object.h"
#include "core/runtime/singleton.h"

namespace QVClient {

/// What the pools of all types share. It joins `MemObjPoolIns` when it is made.
class ObjPool : public IObjPool {
public:
    NO_SCRIPT explicit ObjPool(const engine::Type& objectType);

    void ReturnObj(Ref<IPooledObject> obj) override;
    /// Objects that are handed out are not touched, and are taken back as usual.
    void OnPoolGC() override;
    /// The pool's counters.
    std::string ToString() const override;

    /// The free objects, the next to be handed out first.
    std::vector<Ref<IPooledObject>> Pool() const;
    /// Uses up a sequence number.
    SCRIPT_PROPERTY uint32_t GenObjID();
    int32_t CreateCount();

protected:
    /// Hands out the object that has been free the longest; if there is none, one from `make`.
    template <class T, class Factory>
    Ref<T> Take(const Factory& make) {
        if (freeCount == 0) {
            Ref<T> made = make();
            CreateCount();
            HandOut(*made);
            return made;
        }
        Ref<T> object = static_cast<T*>(PopFree().Get());
        HandOut(*object);
        return object;
    }

private:
    Ref<IPooledObject> PopFree() {
        --freeCount;
        return std::move(_mPool[oldest++ & (_mPool.size() - 1)]);
    }
    void HandOut(IPooledObject& object);

    const engine::Type& objectType;
    std::vector<Ref<IPooledObject>> _mPool;  // a ring, whose size is a power of two
    size_t oldest = 0;
    size_t freeCount = 0;
    uint32_t mPoolIDCnter = 0;
    int32_t createdCnt = 0;
};

template <class T>
class MemObjPool : public ObjPool {
public:
    MemObjPool() : ObjPool(TypeOf<T>()) {}

    HAS_SLOT static Ref<T> GetObj() {
        const auto body = [] { return detail::SingletonOf<MemObjPool>()->template Take<T>([] { return Make<T>(); }); };
        return binding::Replaceable("QVClient.MemObjPool.GetObj", body, TypeOf<T>());
    }
};

/// A second pool of the type, whose new objects come from a factory.
template <class T>
class MemObjPool1 : public MemObjPool<T> {
public:
    HAS_SLOT static Ref<T> GetObj(const Delegate<Ref<T>()>& factory) {
        const auto body = [&] { return detail::SingletonOf<MemObjPool1>()->template Take<T>(factory); };
        return binding::Replaceable("QVClient.MemObjPool1.GetObj", body, TypeOf<T>());
    }
};

/// The pools made since they were last emptied.
class MemObjPoolIns {
public:
    MemObjPoolIns() = delete;

    static Ref<List<Ref<IObjPool>>> insList();
    static void Add(Ref<IObjPool> pool);
    /// Empties the listed pools, and then the list. They go on serving, but are never listed again.
    static void ClearPool();
    static void LogPoolInfo();
};

}  // namespace QVClient
