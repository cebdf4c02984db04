/*
 * Converts between the values that callers supply and the integer types that fields need.
 * ToInteger strips enumerations to their number and then picks a helper by the held type; each
 * helper returns nothing if the number does not fit, and ToInteger alone turns that into an
 * exception.
 */
#include "lua/messages/internal/field_kinds.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/object/error.h"
#include "engine/object/strings.h"

namespace QVClient::Protobuf {
namespace {

// `in_range` compares by value even between signed and unsigned types, so -1 is refused for a
// uint32_t and does not wrap around.
template <class T, class Integer>
std::optional<T> FromInteger(Integer number) {
    return std::in_range<T>(number) ? std::optional(static_cast<T>(number)) : std::nullopt;
}

template <class T>
std::optional<T> FromReal(double number) {
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double whole = std::nearbyint(number);
    // The bound is a power of two, which a double holds exactly. The maximum of int64_t would
    // itself round up to 2^63 and let that number through. NaN fails both comparisons below.
    const double tooLarge = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (whole >= static_cast<double>(std::numeric_limits<T>::min()) && whole < tooLarge) return static_cast<T>(whole);
    return std::nullopt;
}

template <class T>
std::optional<T> FromText(std::string_view text) {
    if (const auto number = engine::Strings::ParseInt64(text)) return FromInteger<T>(*number);
    // Reached for texts above the signed range, such as "9223372036854775808", which still fit a
    // uint64_t.
    if (const auto number = engine::Strings::ParseUInt64(text)) return FromInteger<T>(*number);
    return std::nullopt;
}

}  // namespace

// The type of each literal matters, since it decides which kind the HostValue holds.
HostValue DefaultOf(FieldType type) {
    using enum FieldDescriptorProto::Type;
    switch (type) {
        case TYPE_DOUBLE: return 0.0;
        case TYPE_FLOAT: return 0.0f;
        case TYPE_INT64:
        case TYPE_SFIXED64:
        case TYPE_SINT64: return int64_t{0};
        case TYPE_UINT64:
        case TYPE_FIXED64: return uint64_t{0};
        case TYPE_INT32:
        case TYPE_SFIXED32:
        case TYPE_SINT32:
        case TYPE_ENUM: return int32_t{0};
        case TYPE_UINT32:
        case TYPE_FIXED32: return uint32_t{0};
        case TYPE_BOOL: return false;
        case TYPE_STRING: return std::string();
        case TYPE_BYTES: return Bytes();
        default: return nullptr;
    }
}

template <class T>
T ToInteger(const HostValue& value) {
    const std::optional<T> number = value.Underlying().Visit([]<class Held>(const Held& held) -> std::optional<T> {
        if constexpr (std::is_integral_v<Held>) {
            // The plus promotes bool, which `in_range` does not accept, to int.
            return FromInteger<T>(+held);
        } else if constexpr (std::is_floating_point_v<Held>) {
            return FromReal<T>(held);
        } else if constexpr (std::is_same_v<Held, std::string>) {
            return FromText<T>(held);
        } else {
            return std::nullopt;
        }
    });
    if (!number) throw engine::FormatError(Format("\"{0}\" is no {1}", value, ::Protobuf::ProtoData::kKindOf<T>));
    return *number;
}

// The body is visible in this file only, so each type that callers use needs its instantiation
// here.
template int32_t ToInteger(const HostValue&);
template uint32_t ToInteger(const HostValue&);
template int64_t ToInteger(const HostValue&);
template uint64_t ToInteger(const HostValue&);

std::string DescribeFailure(const std::exception& failure) {
    // `typeid` on a reference gives the class that was really thrown, not std::exception.
    return Format("{0}: {1}", engine::Type::Of(typeid(failure)).Name(), failure.what());
}

}  // namespace QVClient::Protobuf
