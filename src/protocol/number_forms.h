// How each kind of number stands on the wire, for the codec and the field walk. A form turns a member's value into
// the unsigned number that the wire carries (a varint, or four or eight bytes) and back.

#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include <protozero/types.hpp>
#include <protozero/varint.hpp>

#include "protocol/record_layout.h"

namespace Protocol::detail {

enum class Encoding : uint8_t { Varint, ZigZag, Fixed };

template <class T, Encoding encoding>
struct NumberForm {
    using Type = T;
    static constexpr bool IsFixed = encoding == Encoding::Fixed;
    static constexpr size_t FixedSize = sizeof(T);
    static constexpr protozero::pbf_wire_type WireType =
        !IsFixed ? protozero::pbf_wire_type::varint
                 : (sizeof(T) == 4 ? protozero::pbf_wire_type::fixed32 : protozero::pbf_wire_type::fixed64);

    static constexpr uint64_t ToWire(T value) {
        if constexpr (encoding == Encoding::ZigZag) {
            if constexpr (sizeof(T) == 4)
                return protozero::encode_zigzag32(value);
            else
                return protozero::encode_zigzag64(value);
        } else if constexpr (IsFixed) {
            using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
            return std::bit_cast<Bits>(value);
        } else {
            // A negative int32 is sign-extended to ten bytes, as every peer expects.
            return static_cast<uint64_t>(value);
        }
    }

    static constexpr T FromWire(uint64_t bits) {
        if constexpr (std::is_same_v<T, bool>) {
            return bits != 0;
        } else if constexpr (encoding == Encoding::ZigZag) {
            if constexpr (sizeof(T) == 4)
                return protozero::decode_zigzag32(static_cast<uint32_t>(bits));
            else
                return protozero::decode_zigzag64(bits);
        } else if constexpr (IsFixed) {
            using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
            return std::bit_cast<T>(static_cast<Bits>(bits));
        } else {
            return static_cast<T>(bits);
        }
    }
};

using Int32Form = NumberForm<int32_t, Encoding::Varint>;
using UInt32Form = NumberForm<uint32_t, Encoding::Varint>;
using Int64Form = NumberForm<int64_t, Encoding::Varint>;
using UInt64Form = NumberForm<uint64_t, Encoding::Varint>;
using BoolForm = NumberForm<bool, Encoding::Varint>;
using SInt32Form = NumberForm<int32_t, Encoding::ZigZag>;
using SInt64Form = NumberForm<int64_t, Encoding::ZigZag>;
using Fixed32Form = NumberForm<uint32_t, Encoding::Fixed>;
using Fixed64Form = NumberForm<uint64_t, Encoding::Fixed>;
using SFixed32Form = NumberForm<int32_t, Encoding::Fixed>;
using SFixed64Form = NumberForm<int64_t, Encoding::Fixed>;
using FloatForm = NumberForm<float, Encoding::Fixed>;
using DoubleForm = NumberForm<double, Encoding::Fixed>;

/// Calls `visit` with the form of a number kind, single or list, or `other` for any other kind. Enumerations are
/// `Int32` here; callers that store them through `Field::SetNumberIn` need not tell them apart.
template <class Visit, class Other>
[[gnu::always_inline]] inline decltype(auto) WithNumberForm(FieldKind kind, Visit&& visit, Other&& other) {
    switch (kind) {
        case FieldKind::Int32:
        case FieldKind::Enum:
        case FieldKind::Int32List: return visit(Int32Form{});
        case FieldKind::UInt32:
        case FieldKind::UInt32List: return visit(UInt32Form{});
        case FieldKind::Int64:
        case FieldKind::Int64List: return visit(Int64Form{});
        case FieldKind::UInt64:
        case FieldKind::UInt64List: return visit(UInt64Form{});
        case FieldKind::Bool:
        case FieldKind::BoolList: return visit(BoolForm{});
        case FieldKind::SInt32:
        case FieldKind::SInt32List: return visit(SInt32Form{});
        case FieldKind::SInt64:
        case FieldKind::SInt64List: return visit(SInt64Form{});
        case FieldKind::Fixed32:
        case FieldKind::Fixed32List: return visit(Fixed32Form{});
        case FieldKind::Fixed64:
        case FieldKind::Fixed64List: return visit(Fixed64Form{});
        case FieldKind::SFixed32:
        case FieldKind::SFixed32List: return visit(SFixed32Form{});
        case FieldKind::SFixed64:
        case FieldKind::SFixed64List: return visit(SFixed64Form{});
        case FieldKind::Float:
        case FieldKind::FloatList: return visit(FloatForm{});
        case FieldKind::Double:
        case FieldKind::DoubleList: return visit(DoubleForm{});
        default: return other();
    }
}

constexpr bool IsList(FieldKind kind) {
    return kind >= FieldKind::Int32List;
}

}  // namespace Protocol::detail
