// Calling a component's method by its name, as messages and animation events do.
//
//   CallMethod(*door, "Open");
//   CallMethod(*label, "SetText", "Victory");
//
// That works for the public methods that need no argument or one number, text or boolean, are neither `const` nor
// `NO_SCRIPT`, and answer with nothing or with such a simple value, which is dropped.

#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/object.h"

namespace engine {

/// It only views a text, so it is for the length of a call.
class NO_SCRIPT MethodArgument {
public:
    enum class Kind : uint8_t { None, Bool, Integer, Real, Text };

    MethodArgument() = default;
    template <std::integral T>
    MethodArgument(T value)
        : kind(std::same_as<T, bool> ? Kind::Bool : Kind::Integer), integer(value), real(static_cast<double>(value)) {}
    MethodArgument(double value);
    MethodArgument(std::string_view value) : kind(Kind::Text), text(value) {}
    MethodArgument(const std::string& value) : kind(Kind::Text), text(value) {}
    MethodArgument(const char* value) : kind(Kind::Text), text(value) {}

    Kind kind = Kind::None;
    // A number is given in both forms; a boolean is 0 or 1.
    int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

enum class NO_SCRIPT CallResult { Called, NoSuchMethod, WrongArgument };

/// Picks the overload for the argument's kind, or else one for the other kind of number, or else one without a
/// parameter. What the method throws reaches the caller.
NO_SCRIPT CallResult CallMethod(Object& object, std::string_view name, const MethodArgument& argument = {});

}  // namespace engine
