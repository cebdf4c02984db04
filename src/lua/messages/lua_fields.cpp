/*
 * Turns Lua values into `HostValue`s and back, and reads table entries for the fields of messages.
 * The field's type picks how an entry is read: numbers, truths, text and bytes are asked for as
 * exactly that type, the rest as a general `HostValue`. A `LuaError` raised on the way is thrown
 * again with the field's name in front.
 */
#include "lua/messages/lua_fields.h"

#include <utility>

#include "binding/conversion.h"
#include "engine/object/strings.h"
#include "lua/messages/dynamic_proto.h"
#include "lua/messages/internal/field_kinds.h"
#include "lua/messages/proto_obj.h"

namespace QVClient::Protobuf {
namespace {

using binding::LuaError, binding::LuaTable, binding::LuaType, binding::LuaValue;

LuaValue ToLua(const HostValue& value) {
    return value.Visit([&]<class T>(const T& held) {
        if constexpr (std::is_same_v<T, std::monostate>) {
            return LuaValue();
        } else if constexpr (std::is_same_v<T, EnumValue>) {
            return ToLua(value.Underlying());
        } else if constexpr (std::is_same_v<T, Decimal128>) {
            // Goes through the decimal's text, and digits beyond a double's precision are lost.
            return LuaValue(engine::Strings::ToDouble(held.ToString()));
        } else {
            return LuaValue(held);
        }
    });
}

HostValue SingleFromLua(const LuaValue& value) {
    switch (value.Type()) {
        case LuaType::Nil: return nullptr;
        case LuaType::Boolean: return value.As<bool>();
        case LuaType::Integer:
        case LuaType::Enum:
            // The narrowest fit wins: 5 becomes an `int32_t`, while 3000000000 stays an `int64_t`.
            // The stored kind thus depends on the value, not only on its Lua type.
            if (std::in_range<int32_t>(value.As<int64_t>())) return value.As<int32_t>();
            return value.As<int64_t>();
        case LuaType::Number: return value.As<double>();
        case LuaType::String: return value.As<std::string>();
        default: break;
    }
    // Neither messages nor boxes have a case of their own above, so they are tried here in turn. A
    // table inside a list ends up here too, since lists are not read recursively.
    if (auto message = value.TryAs<Ref<DynamicProto>>()) return *message;
    if (auto box = value.TryAs<Ref<ProtoObj>>()) return *box;
    throw LuaError("no field of a message can hold a " + value.ToString());
}

HostValue FromLua(const LuaValue& value) {
    if (value.Type() == LuaType::Host) return value.As<Ref<ValueList>>();
    if (value.Type() != LuaType::Table) return SingleFromLua(value);
    const auto table = value.As<LuaTable>();
    const int64_t count = table.Length();
    // Checked before the loop, so the claimed length bounds both the lookups and the list that
    // they build.
    if (count > kMaxLuaValues) throw LuaError(Format("a list of {0} values is too long", count));
    const Ref<ValueList> list = MakeList<HostValue>();
    for (int64_t key = 1; key <= count; ++key) {
        HostValue item = SingleFromLua(table.Get(key));
        // Nil comes back from `SingleFromLua` as an empty value. A table of length 3 with nothing
        // at 2 is refused as a whole rather than closed up.
        if (!item) throw LuaError(Format("the list has no value at {0}", key));
        list->push_back(std::move(item));
    }
    return list;
}

const binding::Conversion<HostValue> conversion{&ToLua, &FromLua};

template <class T>
T Read(const LuaTable& table, binding::Argument key, const FieldDescriptorProto& field) {
    try {
        return table.Get<T>(key);
    } catch (const LuaError& error) {
        throw LuaError(Format("field {0}: {1}", field.name, error.what()));
    }
}

}  // namespace

HostValue ReadLuaField(const LuaTable& table, binding::Argument key, const FieldDescriptorProto& field) {
    // Only the type of the default matters here; the visitor ignores its value.
    return DefaultOf(field.type).Visit([&]<class T>(const T&) -> HostValue {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Bytes>) {
            return Read<T>(table, key, field);
        } else {
            return Read<HostValue>(table, key, field);
        }
    });
}

LuaTable ReadLuaTable(const LuaTable& table, binding::Argument key, const FieldDescriptorProto& field) {
    const auto nested = Read<LuaTable>(table, key, field);
    // A nil entry can arrive as an empty handle without an error, so it gets its own test. Callers
    // may use the result unchecked.
    if (!nested) throw LuaError(Format("field {0}: expected table, got nil", field.name));
    return nested;
}

}  // namespace QVClient::Protobuf
