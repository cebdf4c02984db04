/*
 * Turns values into text and type names for scripts and error messages. Everything rests on the
 * variant's order: the scalars come first, each at the index of its ScalarKind, so an index can be
 * cast to a kind. An enumeration value is first reduced to its plain number.
 */
#include "lua/messages/host_value.h"

#include <algorithm>

#include "engine/object/utf.h"

namespace Protobuf::ProtoData {

std::string Decimal128::ToString() const {
    // Joins the three 32-bit words into one 96-bit integer, the lowest word first.
    __uint128_t rest = __uint128_t{magnitude[2]} << 64 | uint64_t{magnitude[1]} << 32 | magnitude[0];
    std::string text;
    // Digits come out lowest first and are reversed at the end, which is why the sign is added
    // last. The second condition supplies zeros up to one digit before the point: 5 with scale 2
    // gathers "50.0" and gives "0.05".
    for (int digits = 0; rest != 0 || digits <= scale; ++digits, rest /= 10) {
        if (digits == scale && scale != 0) text += '.';
        text += static_cast<char>('0' + rest % 10);
    }
    if (negative) text += '-';
    std::ranges::reverse(text);
    return text;
}

}  // namespace Protobuf::ProtoData

namespace QVClient::Protobuf {

bool HostValue::operator==(const HostValue& other) const {
    return value == other.value;
}

HostValue HostValue::Underlying() const {
    if (!Is<EnumValue>()) return *this;
    // The visitor rebuilds a HostValue from the number, so its exact integer type is kept.
    return std::visit([](auto number) { return HostValue(number); }, If<EnumValue>()->number);
}

std::string HostValue::TypeName() const {
    if (IsScalar()) return ToText(static_cast<ScalarKind>(value.index()));
    if (Is<EnumValue>()) return If<EnumValue>()->type->FullName();
    if (Is<std::string>()) return "String";
    if (Is<Bytes>()) return "Bytes";
    if (Is<Ref<DynamicProto>>()) return "DynamicProto";
    if (Is<Ref<ProtoObj>>()) return "ProtoObj";
    return Is<Ref<ValueList>>() ? "List" : "None";
}

std::string HostValue::ToString() const {
    return Visit([this]<class T>(const T& held) -> std::string {
        if constexpr (std::is_same_v<T, std::monostate>) {
            return {};
        } else if constexpr (std::is_same_v<T, char16_t>) {
            return engine::Utf::FromUtf16({&held, 1});
        } else if constexpr (std::is_same_v<T, EnumValue>) {
            return Underlying().Visit([&]<class Number>(const Number& number) -> std::string {
                if constexpr (std::is_integral_v<Number>) return held.type->EnumeratorName(number);
                return {};
            });
        } else if constexpr (std::is_same_v<T, Bytes> || std::is_same_v<T, Ref<ValueList>>) {
            return TypeName();
        } else {
            return ToText(held);
        }
    });
}

}  // namespace QVClient::Protobuf
