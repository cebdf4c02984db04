// The bases of the services of which there is one. Each is made on first use and dropped by the reset list.
//
//   class Mailbox : public QVSingleton<Mailbox> { ... };
//   Mailbox::Ins()->Open();

#pragma once

#include "binding/slot.h"
#include "core/runtime/prelude.h"
#include "engine/object/reset.h"

namespace QVClient {
namespace detail {

template <class T>
inline constinit engine::Resettable<Ref<T>> singletonSlot{engine::ResetStage::Game};

template <class T>
inline Ref<T> SingletonOf() {
    if (!*singletonSlot<T>) {
        Ref<T> made = Make<T>();
        *singletonSlot<T> = made;
    }
    return *singletonSlot<T>;
}

}  // namespace detail

/// A service of the game. Its owner calls `Init` and `UnInit`; this base never does.
template <class T>
class QVSingleton : public Object {
public:
    HAS_SLOT static Ref<T> Ins() {
        return binding::Replaceable("QVClient.QVSingleton.Ins", [] { return detail::SingletonOf<T>(); }, TypeOf<T>());
    }

    virtual void Init() = 0;
    virtual void UnInit() = 0;

protected:
    QVSingleton() = default;
};

}  // namespace QVClient

namespace ZR::Framework {

/// A service of the framework.
template <class T>
class Singleton : public Object {
public:
    HAS_SLOT static Ref<T> Instance() {
        const auto body = [] { return QVClient::detail::SingletonOf<T>(); };
        return binding::Replaceable("ZR.Framework.Singleton.Instance", body, TypeOf<T>());
    }
    static bool IsCreated() { return static_cast<bool>(*QVClient::detail::singletonSlot<T>); }
    static bool Destroyed() { return !IsCreated(); }
};

}  // namespace ZR::Framework
