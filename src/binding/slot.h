// How a method of a template lets scripts replace it. It has no one body that could be patched, so it asks by itself.
//
//   HAS_SLOT static Ref<T> GetObj() {
//       return binding::Replaceable("QVClient.MemObjPool.GetObj", [] { return Pool().Take(); }, TypeOf<T>());
//   }
//
// One replacement serves every instance of the template. It is given the values listed after the body, and the original
// that it may call runs the body as it stands. Those values, and the result, are references, classes, bound structs or
// `int32_t`: nearly every file includes this header, so it does without marshal.h.

#pragma once

#include <atomic>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/object/object.h"

/// Tells the header tool that the method's name may be given to `Host.Replace`.
#define HAS_SLOT BRINDLEMOOR_ANNOTATE("slot")

namespace binding {
namespace detail {

extern std::atomic<bool> anySlotReplaced;

struct SlotValue {
    SlotValue() = default;
    template <class T>
    SlotValue(const T& value) : type(&typeid(T)), address(&value) {}
    template <class T>
    SlotValue(const engine::Ref<T>& value) : type(&typeid(T)), address(&value), isReference(true) {}

    const std::type_info* type = nullptr;
    const void* address = nullptr;
    bool isReference = false;
};

struct SlotCall {
    std::string_view name;
    std::span<const SlotValue> arguments;
    SlotValue result;
    /// Runs the body, which leaves its answer in the result.
    void (*run)(const void* body);
    const void* body;
};

/// Runs the replacement if there is one and this is the main thread; otherwise the body.
void RunSlot(const SlotCall& call);

template <class Body>
void AskSlot(std::string_view name, std::initializer_list<SlotValue> arguments, SlotValue result, const Body& body) {
    RunSlot({name, arguments, result, [](const void* erased) { (*static_cast<const Body*>(erased))(); }, &body});
}

}  // namespace detail

template <class Body, class... Args>
[[gnu::always_inline]] inline auto Replaceable(std::string_view name, const Body& body, const Args&... args) {
    if (!detail::anySlotReplaced.load(std::memory_order_relaxed)) [[likely]] {
        return body();
    }
    if constexpr (std::is_void_v<decltype(body())>) {
        detail::AskSlot(name, {detail::SlotValue(args)...}, {}, body);
    } else {
        decltype(body()) result{};
        detail::AskSlot(name, {detail::SlotValue(args)...}, result, [&] { result = body(); });
        return result;
    }
}

}  // namespace binding
