/*
 * Checks values against the type of a field and prints messages as text. `verifyField` may rewrite
 * the value it is given, so its caller has to store the changed one. `buildString` and
 * `AppendValue` call each other for nested messages and share one builder, which lets the size
 * limit count the whole dump.
 */
#include "engine/object/error.h"
#include "lua/messages/dynamic_proto.h"
#include "lua/messages/internal/field_kinds.h"

namespace QVClient::Protobuf {
namespace {

constexpr std::string_view kIndent = "  ";

bool IsReal(const HostValue& value) {
    return value.Is<float>() || value.Is<double>();
}

bool IsInteger(const HostValue& value) {
    // Truth values, characters and decimals are scalars as well, but an integer field does not
    // take them.
    return value.IsScalar() && !IsReal(value) && !value.Is<bool>() && !value.Is<char16_t>() && !value.Is<Decimal128>();
}

template <class T>
bool AcceptAsInteger(HostValue& value) {
    // Reals and texts are converted to the field's type, so "42" becomes the integer 42. A value
    // that is already an integer keeps its kind, even if that differs from `T`.
    if (IsReal(value) || value.Is<std::string>()) value = ToInteger<T>(value);
    return IsInteger(value);
}

void AppendValue(std::string& builder, HostValue value, bool isBytesField, bool unboxed, std::string_view ident) {
    if (unboxed && value.IsScalar()) {
        builder.append("[PO]").append(value.ToString()).append("[-PO]");
    } else if (const Ref<DynamicProto> nested = value.As<DynamicProto>()) {
        nested->buildString(builder, std::string(ident).append(kIndent));
    } else if (const Bytes* bytes = value.If<Bytes>(); bytes && isBytesField) {
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        size_t at = builder.size();
        // Makes room for two digits a byte, then fills it in place: 0xAF gives A from the high
        // half and F from the low.
        builder.resize(at + 2 * bytes->size());
        for (uint8_t byte : *bytes) {
            builder[at++] = kDigits[byte >> 4];
            builder[at++] = kDigits[byte & 15];
        }
    } else {
        builder += value.ToString();
    }
}

}  // namespace

bool DynamicProto::verifyField(const FieldDescriptorProto& field, HostValue& value) const {
    if (field.type == FieldType::TYPE_MESSAGE) {
        const Ref<DynamicProto> nested = value.As<DynamicProto>();
        // Types are compared by full name, so a message from another registry passes if its type
        // has the same name.
        return nested && nested->msgDescriptor->FullName() == PickMessageName(field);
    }
    // Has to come before the integer test, which would try to read a path as a number. The path is
    // not looked up here.
    if (field.type == FieldType::TYPE_ENUM && (value.Is<std::string>() || value.Is<EnumValue>())) return true;

    // Only the type of the default matters, as it selects the branch. `bool` is integral but
    // smaller than four bytes, so it falls to the last branch and must match exactly.
    return DefaultOf(field.type).Visit([&]<class T>(const T&) {
        if constexpr (std::is_floating_point_v<T>) {
            return IsReal(value);
        } else if constexpr (std::is_integral_v<T> && sizeof(T) >= sizeof(int32_t)) {
            return AcceptAsInteger<T>(value);
        } else {
            return value && value.Is<T>();
        }
    });
}

std::string DynamicProto::ToString() const {
    std::string dump;
    buildString(dump, "");
    return dump;
}

void DynamicProto::buildString(std::string& builder, std::string_view ident) const {
    // Each level adds two spaces, so an indent of 128 still passes and 130 throws. This also ends
    // the walk of a message that contains itself.
    if (ident.size() > kMaxDepth * kIndent.size()) throw engine::Error("The messages are nested too deeply to show");
    if (builder.size() > kMaxBytes) throw engine::Error("The messages are too large to show");
    builder += "{\r\n";
    // Walks a copy of the entries, so a change to the store during the dump cannot upset the loop.
    // Lists are still shared with the message.
    for (const auto& [value, number, unboxed, packed] : std::vector(fieldData)) {
        const Ref<FieldDescriptorProto> field = FindField(number);
        const bool isBytesField = field && field->type == FieldType::TYPE_BYTES;
        builder += Format("  {0}{1} = ", ident, field ? field->name : ToText(number));
        if (const Ref<ValueList> list = value.As<ValueList>()) {
            builder += "[ ";
            const auto append = [&](const HostValue& item) {
                builder += Format(" {0} ", ident);
                AppendValue(builder, item, isBytesField, unboxed, ident);
                builder += ", ";
            };
            for (size_t index = 0; index < list->size(); ++index) append((*list)[index]);
            // A dump is const and cannot unpack the entry, so the packed numbers are read where
            // they lie.
            if (packed >= 0) {
                const PackedNumbers& numbers = packedLists[packed];
                for (size_t index = 0; index < numbers.bits.size(); ++index) append(PackedAt(numbers, index));
            }
            builder += Format("{0} ],\r\n", ident);
        } else {
            AppendValue(builder, value, isBytesField, unboxed, ident);
            builder += ",\r\n";
        }
    }
    builder.append(ident).append("}");
}

std::string DynamicProto::UnsupportedText(const FieldDescriptorProto& field) const {
    return Format("field type {0} in {1}.{2}.{3} unsupported", field.type, PackageName(), Descriptor()->name,
                  field.name);
}

}  // namespace QVClient::Protobuf
