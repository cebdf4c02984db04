// How a method of a template lets scripts replace it. It has no one body that could be patched, so it asks by itself.
//
//   HAS_SLOT static Ref<T> GetObj() {
//       return binding::Replaceable("QVClient.MemObjPool.GetObj", [] { return Pool().Take(); }, TypeOf<T>());
//   }
//
// One replacement serves every instance of the template. It is given the values listed after the body, and the original
// that it may call runs the body as it stands.

#pragma once

#include <atomic>
#include <type_traits>

#include "binding/lua_handle.h"

/// Tells the header tool that the method's name may be given to `Host.Replace`.
#define HAS_SLOT BRINDLEMOOR_ANNOTATE("slot")

namespace binding {
namespace detail {

extern std::atomic<bool> anySlotReplaced;

struct SlotCall {
    std::string_view name;
    std::span<const Argument> arguments;
    const Marshal* resultType;
    void* result;
    void (*runBody)(const void* body, void* result);
    const void* body;
};

/// Runs the replacement if there is one and this is the main thread; otherwise the body.
void RunSlot(const SlotCall& call);

}  // namespace detail

template <class Body, class... Args>
auto Replaceable(std::string_view name, const Body& body, const Args&... args) {
    using Result = decltype(body());
    if (!detail::anySlotReplaced.load(std::memory_order_relaxed)) [[likely]] {
        return body();
    }
    const std::array<Argument, sizeof...(Args)> arguments{Argument(*MarshalOf<Args>(), &args)...};
    if constexpr (std::is_void_v<Result>) {
        const auto run = [](const void* erased, void*) { (*static_cast<const Body*>(erased))(); };
        detail::RunSlot({name, arguments, MarshalOf<void>(), nullptr, run, &body});
    } else {
        const auto run = [](const void* erased, void* out) { *static_cast<Result*>(out) = (*static_cast<const Body*>(erased))(); };
        Result result{};
        detail::RunSlot({name, arguments, MarshalOf<Result>(), &result, run, &body});
        return result;
    }
}

}  // namespace binding
