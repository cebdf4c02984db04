// Texts with numbered placeholders, the same in every locale.
//
//   Format("{0} hit {1} for {2,3:F1}", attacker, Side::Enemy, 2.25f)
//
// A placeholder is {index[,width][:pattern]}; a negative width aligns left, and "{{" and "}}" are braces. Numbers take
// the patterns D, X, F, N and P with an optional digit count, or a picture such as "00" or "0.##". Booleans show as
// "True" and "False", enumerators by name, an absent value as nothing, and anything else through its `ToString`.
//
// Text from outside is an argument, never the format.

#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object/object.h"

namespace engine {
namespace detail {

std::string IntegerText(uint64_t bits, bool isSigned, int size, std::string_view pattern);
std::string RealText(float value, std::string_view pattern);
std::string RealText(double value, std::string_view pattern);

}  // namespace detail

/// One value as `Format` shows it.
template <class T>
std::string ToText(const T& value, std::string_view pattern = {}) {
    if constexpr (std::is_null_pointer_v<T>) {
        return {};
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return detail::IntegerText(static_cast<uint64_t>(value), std::is_signed_v<T>, sizeof(T), pattern);
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::RealText(value, pattern);
    } else if constexpr (std::is_enum_v<T>) {
        return pattern.empty() ? EnumName(value) : ToText(static_cast<std::underlying_type_t<T>>(value), pattern);
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return value ? value : "";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (ObjectReference<T>) {
        return value ? value.Identity()->ToString() : "";
    } else if constexpr (std::is_pointer_v<T> || requires {
                             value.has_value();
                             *value;
                         }) {
        return value ? ToText(*value, pattern) : "";
    } else if constexpr (requires { value.ToString(pattern); }) {
        return value.ToString(pattern);
    } else {
        return value.ToString();
    }
}

/// A view of one argument, whatever its type. It must not outlive the value.
class FormatArg {
public:
    template <class T>
    FormatArg(const T& value)
        : value(&value), show([](const void* erased, std::string_view pattern) {
              return ToText(*static_cast<const T*>(erased), pattern);
          }) {}

    std::string ToString(std::string_view pattern = {}) const { return show(value, pattern); }

private:
    const void* value;
    std::string (*show)(const void*, std::string_view);
};

using FormatArgs = std::span<const FormatArg>;

/// Throws `FormatError` for a malformed placeholder, or for one without an argument.
std::string FormatList(std::string_view format, FormatArgs args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

}  // namespace engine
