// The only code that binding a function needs, shared by all functions that the processor calls alike.
//
// In the C++ ABI of x86-64 and AArch64, `this`, a reference, and a class that cannot be copied bit by bit are all
// passed as an address, and such a class is returned through a hidden one. So `void Deck::Add(Ref<Card>, Side)` and
// `static void Log(const std::string&, std::string, int)` have the same shape, and a handful of shapes serve thousands
// of methods.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace binding {

/// Calls a function with the arguments at these addresses, `this` first, and constructs its result in `result`. For a
/// result that is a reference, it stores the address.
using Invoker = void (*)(const void* function, void* const* arguments, void* result);

namespace detail {

/// Where every replaced method arrives, with its arguments and result as an `Invoker` takes them.
void RunReplaced(void* const* arguments, void* result);

template <class T>
concept Complete = requires { sizeof(T); };

/// Whether a value can be held here: it and the values in it are more than declared. Merely asking for the size of an
/// optional of an incomplete type would be an error.
template <class T>
inline constexpr bool defined = Complete<T>;
template <class T>
inline constexpr bool defined<std::optional<T>> = defined<T>;
template <class T>
inline constexpr bool defined<std::vector<T>> = defined<T>;
template <class T, size_t size>
inline constexpr bool defined<std::array<T, size>> = defined<T>;
template <class First, class Second>
inline constexpr bool defined<std::pair<First, Second>> = defined<First> && defined<Second>;

template <class T>
concept Passable = std::is_void_v<T> || std::is_reference_v<T> || defined<std::remove_cv_t<T>>;

using Address = char&;

/// Stands for any result that is returned through a hidden address; the callee builds the real one in its place.
struct ResultInMemory {
    explicit ResultInMemory(void* const* arguments) { RunReplaced(arguments, this); }
    ResultInMemory(const ResultInMemory&) = delete;
    char first;
};

template <class T>
consteval auto Erase() {
    if constexpr (std::is_void_v<T> || std::is_floating_point_v<T>) {
        return std::type_identity<T>();
    } else if constexpr (std::is_reference_v<T> || !Passable<T>) {
        return std::type_identity<Address>();
    } else if constexpr (std::is_enum_v<T>) {
        return Erase<std::underlying_type_t<T>>();
    } else if constexpr (std::is_integral_v<T> || std::is_pointer_v<T>) {
        return std::conditional<sizeof(T) == 8, int64_t, std::conditional_t<sizeof(T) == 4, int32_t, T>>();
    } else if constexpr (__is_trivially_relocatable(T)) {
        return std::type_identity<T>();
    } else {
        return std::type_identity<Address>();
    }
}

template <class T>
using ErasedArgument = typename decltype(Erase<std::remove_cv_t<T>>())::type;

template <class T>
using ErasedResult =
    std::conditional_t<std::is_reference_v<T>, int64_t,
                       std::conditional_t<std::is_reference_v<ErasedArgument<T>>, ResultInMemory, ErasedArgument<T>>>;

template <class Indices, class Result, class... Args>
struct Calls;

template <size_t... index, class Result, class... Args>
struct Calls<std::index_sequence<index...>, Result, Args...> {
    [[clang::no_sanitize("function")]] static void Invoke(const void* function, [[maybe_unused]] void* const* arguments,
                                                          [[maybe_unused]] void* result) {
        auto* typed = reinterpret_cast<Result (*)(Args...)>(const_cast<void*>(function));
        if constexpr (std::is_void_v<Result>) {
            typed(static_cast<Args&&>(*static_cast<std::remove_reference_t<Args>*>(arguments[index]))...);
        } else {
            ::new (result)
                Result(typed(static_cast<Args&&>(*static_cast<std::remove_reference_t<Args>*>(arguments[index]))...));
        }
    }

    static Result Thunk(Args... args) {
        void* const arguments[] = {&args..., nullptr};
        if constexpr (std::is_void_v<Result>) {
            RunReplaced(arguments, nullptr);
        } else if constexpr (std::is_same_v<Result, ResultInMemory>) {
            return ResultInMemory(arguments);
        } else {
            alignas(Result) char result[sizeof(Result)];
            RunReplaced(arguments, result);
            return static_cast<Result&&>(*reinterpret_cast<Result*>(result));
        }
    }
};

template <class Result, class... Args>
using ErasedCalls = Calls<std::index_sequence_for<Args...>, ErasedResult<Result>, ErasedArgument<Args>...>;

template <class Function>
struct ShapeOf;

template <class Result, class... Args>
struct ShapeOf<Result(Args...)> {
    using Free = ErasedCalls<Result, Args...>;
    using Member = ErasedCalls<Result, Address, Args...>;
};

}  // namespace detail
}  // namespace binding
