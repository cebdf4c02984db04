// Any value that a dynamic message takes or gives.
//
//   HostValue value = int32_t{7};
//   if (const auto* text = value.If<std::string>()) ...
//
// Scripts see the plain Lua value. Theirs arrive as `Int32` if they fit and otherwise `Int64`, as `Float64`, or as
// text.

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/runtime/prelude.h"

namespace Protobuf::ProtoData {

using namespace engine::prelude;

class ProtoObj;

enum class ScalarKind : uint8_t {
    Bool,
    Char16,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float32,
    Float64,
    Decimal128,
};

/// A decimal number, which is only ever stored and shown.
struct NO_SCRIPT Decimal128 {
    std::string ToString() const;
    bool operator==(const Decimal128&) const = default;

    std::array<uint32_t, 3> magnitude{};  ///< the lowest word first
    uint8_t scale = 0;                    ///< how many of its digits lie behind the point
    bool negative = false;
};

/// A variant of the scalars, each at the index of its `ScalarKind`, followed by the others.
template <class... Others>
using ScalarOr = std::variant<bool, char16_t, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t,
                              float, double, Decimal128, Others...>;

template <class T>
inline constexpr auto kKindOf = static_cast<ScalarKind>(ScalarOr<>(std::in_place_type<T>).index());

}  // namespace Protobuf::ProtoData

namespace QVClient::Protobuf {

using ::Protobuf::ProtoData::Decimal128, ::Protobuf::ProtoData::ProtoObj, ::Protobuf::ProtoData::ScalarKind;

class DynamicProto;

/// A value of one of the host's enumerations.
struct NO_SCRIPT EnumValue {
    bool operator==(const EnumValue&) const = default;

    const engine::Type* type;
    ::Protobuf::ProtoData::ScalarOr<> number;  ///< in the underlying type
};

class NO_SCRIPT HostValue {
public:
    using Variant = ::Protobuf::ProtoData::ScalarOr<std::monostate, EnumValue, std::string, Bytes, Ref<DynamicProto>,
                                                    Ref<ProtoObj>, Ref<List<HostValue>>>;

    HostValue() = default;
    HostValue(std::nullptr_t) {}
    template <class T>
        requires std::is_arithmetic_v<T>
    HostValue(T scalar) : value(std::in_place_type<T>, scalar) {}
    template <class E>
        requires std::is_enum_v<E>
    HostValue(E member) : value(EnumValue{&TypeOf<E>(), static_cast<std::underlying_type_t<E>>(member)}) {}
    HostValue(Decimal128 number) : value(number) {}
    HostValue(std::string text) : value(std::in_place_type<std::string>, std::move(text)) {}
    HostValue(const char* text) : HostValue(std::string(text)) {}
    HostValue(Bytes bytes) : value(std::in_place_type<Bytes>, std::move(bytes)) {}
    /// A message, a box or a list. An absent one is no value.
    template <class T>
    HostValue(Ref<T> object) {
        if (object) value.emplace<Ref<T>>(std::move(object));
    }

    explicit operator bool() const { return !Is<std::monostate>(); }
    /// Objects are compared by identity.
    bool operator==(const HostValue& other) const;

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(value);
    }
    /// Null unless it holds exactly a `T`.
    template <class T>
    const T* If() const {
        return std::get_if<T>(&value);
    }
    /// The message, box or list; none if it holds anything else.
    template <class T>
    Ref<T> As() const {
        return Is<Ref<T>>() ? *If<Ref<T>>() : nullptr;
    }
    template <class Visitor>
    decltype(auto) Visit(const Visitor& visitor) const {
        return std::visit(visitor, value);
    }

    /// A number or a truth that is in no box.
    bool IsScalar() const { return value.index() <= static_cast<size_t>(ScalarKind::Decimal128); }
    /// Of a scalar only.
    ScalarKind Kind() const { return static_cast<ScalarKind>(value.index()); }
    /// Of an enumeration value, its plain number; any other value as it is.
    HostValue Underlying() const;

    std::string TypeName() const;
    /// Empty for no value. Byte arrays and lists show as their type's name.
    std::string ToString() const;

private:
    Variant value{std::monostate()};
};

using ValueList = List<HostValue>;

}  // namespace QVClient::Protobuf
