// A second, simpler pool, for objects that only need a `Reset`.
//
//   Ref<Request> request = ObjectPoolManager::Instance()->Take<Request>();
//   ObjectPoolManager::Instance()->Back(request);

#pragma once

#include <deque>
#include <unordered_map>

#include "core/runtime/prelude.h"

/// Not to be confused with `QVClient::IPooledObject`.
class IPooledObject {
public:
    virtual void Reset() = 0;

protected:
    ~IPooledObject() = default;
};

class ObjectPoolManager : public engine::Object {
public:
    static engine::Ref<ObjectPoolManager> Instance();

    template <class T>
    engine::Ref<T> Take() {
        engine::Ref<engine::Object> free = TakeFree(engine::TypeOf<T>());
        return free ? engine::Cast<T>(free) : engine::Make<T>();
    }

    /// Throws if no `T` has ever been taken.
    template <class T>
    void Back(engine::Ref<T> obj) {
        if (obj) Keep(engine::TypeOf<T>(), obj);
    }

private:
    engine::Ref<engine::Object> TakeFree(const engine::Type& type);
    void Keep(const engine::Type& type, engine::Ref<IPooledObject> object);

    std::unordered_map<const engine::Type*, std::deque<engine::Ref<engine::Object>>> typeToPooledObjects;
};
