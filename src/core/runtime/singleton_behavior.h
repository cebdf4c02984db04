// A component of which there is one, on a persistent scene object named after its class.

#pragma once

#include "core/runtime/singleton.h"
#include "engine/scene/component.h"

namespace ZR::Framework {
namespace detail {

void PlaceOnOwnObject(Ref<Component> component);

}  // namespace detail

template <class T>
class SingletonBehavior : public Component {
public:
    /// Made anew if the last one has been destroyed.
    HAS_SLOT static Ref<T> Instance() {
        const auto body = [] { return IsCreated() ? Slot() : Create(); };
        return binding::Replaceable("ZR.Framework.SingletonBehavior.Instance", body, TypeOf<T>());
    }

    static bool IsCreated() { return static_cast<bool>(Slot()); }
    static bool Destroyed() { return !IsCreated(); }

    /// Only forgets the instance: the component and its object stay where they are.
    static void Destroy() { Slot() = nullptr; }

private:
    static Ref<T> Create() {
        // It is in its slot before `OnCreate` runs, which may ask for it.
        Ref<T> made = engine::MakeComponent<T>();
        Slot() = made;
        detail::PlaceOnOwnObject(made);
        return made;
    }

    static Ref<T>& Slot() { return *QVClient::detail::singletonSlot<T>; }
};

}  // namespace ZR::Framework
