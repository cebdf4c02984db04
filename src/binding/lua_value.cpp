/*
 * Carries values between Lua's stack, the host's typed memory and a self-contained `LuaValue`.
 * `type` says which of its fields holds the content, so test it before reading one. `Make` and
 * `Push` work on the stack, while `Assign` and `TryConvert` copy from and to host memory that a
 * `Marshal` describes. Host values without a field of their own go into a `HeldValue`, which
 * shares the `object` field with real objects. A VM is needed only for handles, and for
 * conversions that have to be read off a Lua stack.
 */
#include "binding/lua_value.h"

#include <algorithm>

#include "binding/conversion.h"
#include "binding/internal/access.h"
#include "binding/internal/transfer.h"
#include "engine/object/format.h"

namespace binding {
namespace {

// The cast is unchecked: it holds only while the value's type is `Host`. For `Object` the same
// field is the script's object itself.
const Temporary& Held(const AnyRef& holder) {
    return static_cast<const HeldValue&>(*holder).value;
}

template <class Text>
std::string AsString(const void* value) {
    return {At<Text>(value).begin(), At<Text>(value).end()};
}

// Expects a value that has no box and no simpler kind, so what is neither table nor function, such
// as a coroutine, is `Other`.
LuaType TypeOfHandle(lua_State* L, int index) {
    return lua_istable(L, index) ? LuaType::Table : lua_isfunction(L, index) ? LuaType::Function : LuaType::Other;
}

}  // namespace

// Leaves the stack as it was. Anything beyond the simple kinds becomes either a handle or a copy
// of what its box holds.
LuaValue ValueAccess::Make(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return LuaValue(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER:
            // The split follows how Lua stores the number, not its size: 3 becomes an `Integer`
            // and 3.0 a `Number`.
            return lua_isinteger(L, index) ? LuaValue(lua_tointeger(L, index)) : LuaValue(lua_tonumber(L, index));
        // Taking the length from Lua keeps zero bytes inside the string. As the slot is known to
        // be a string, `lua_tostring` does not convert it in place.
        case LUA_TSTRING: return LuaValue(std::string_view(lua_tostring(L, index), lua_rawlen(L, index)));
        case LUA_TLIGHTUSERDATA: return LuaValue::LightUserdata(lua_touserdata(L, index));
        default: break;
    }

    LuaValue value;
    const Box* box = ToBox(L, index);
    if (!box) {
        value.type = TypeOfHandle(L, index);
        value.handle = HandleAccess::Make(L, index);
    } else if (box->kind == BoxKind::Object) {
        value.Assign(box->owner);
    } else if (box->kind == BoxKind::Enum) {
        value.type = LuaType::Enum;
        value.enumeration = box->record;
        // A boxed enumerator is read as 64 bits, whatever the width of the enumeration itself.
        value.integer = At<int64_t>(box->data);
    } else if (box->kind == BoxKind::Struct) {
        value.Assign({box->record->marshal, box->data});
    } else {
        // A shared value lives behind `owner`, and `Assign` expects the address of that reference
        // for this kind, not the address of the data.
        value.Assign({*box->type, box->type->kind == Kind::Shared ? static_cast<const void*>(&box->owner) : box->data});
    }
    return value;
}

void ValueAccess::Push(lua_State* L, const LuaValue& value) {
    switch (value.type) {
        case LuaType::Nil: return lua_pushnil(L);
        case LuaType::Boolean: return lua_pushboolean(L, value.integer != 0);
        case LuaType::Integer: return lua_pushinteger(L, value.integer);
        case LuaType::Number: return lua_pushnumber(L, value.number);
        case LuaType::String: return PushValue(L, *MarshalOf<std::string>(), &value.text);
        case LuaType::LightUserdata: return lua_pushlightuserdata(L, const_cast<void*>(value.Address()));
        case LuaType::Enum: return PushEnum(L, *value.enumeration, value.integer);
        case LuaType::Object: return PushValue(L, *MarshalOf<AnyRef>(), &value.object);
        // The holder remembers the exact `Marshal` it was made with, so the value goes back to Lua
        // as the type it came from.
        case LuaType::Host: return PushValue(L, Held(value.object).Type(), Held(value.object).Get());
        case LuaType::Table:
        case LuaType::Function:
        case LuaType::Other: return HandleAccess::Push(L, value.handle);
    }
}

// Accepts a held struct of `baseType` or of a class derived from it. The holder is passed along
// because `base` points into the struct it keeps.
AnyStruct AnyStruct::From(const LuaValue& value, const engine::Type& baseType) {
    if (value.type == LuaType::Host && Held(value.object).Type().kind == Kind::Class) {
        const ClassRecord& record = RecordOf(Held(value.object).Type());
        if (void* base = record.Upcast(Held(value.object).Get(), &RecordOf(baseType.Info()))) {
            return {&record.Type(), base, value.object};
        }
    }
    throw LuaError("expected a struct that is a " + baseType.FullName());
}

// Goes back from the base part to the whole struct, so that Lua receives the derived type. With a
// part at offset 16 and `base` at address 1016, the struct starts at 1000.
LuaValue AnyStruct::ToLua(const engine::Type& baseType) const {
    const ClassRecord& record = RecordOf(type->Info());
    const auto part = std::ranges::find(record.ancestors, &RecordOf(baseType.Info()), &Ancestor::record);
    if (part == record.ancestors.end()) throw LuaError(record.name + " is no " + baseType.FullName());
    return LuaValue(Argument(record.marshal, static_cast<char*>(base) - part->offset));
}

LuaValue LuaValue::LightUserdata(const void* address) {
    LuaValue value;
    value.type = LuaType::LightUserdata;
    value.integer = reinterpret_cast<intptr_t>(address);
    return value;
}

const void* LuaValue::Address() const {
    if (type == LuaType::LightUserdata) return reinterpret_cast<const void*>(integer);
    // The remaining kinds have an empty handle, whose address is null. A `Host` value therefore
    // gives null too, not the address of its holder.
    return type == LuaType::Object ? object.Identity() : handle.Address();
}

// `Convert` puts this text into its error messages, so each kind must give something without
// needing a VM.
std::string LuaValue::ToString(std::string_view pattern) const {
    switch (type) {
        case LuaType::Nil: return {};
        case LuaType::Boolean: return engine::ToText(integer != 0);
        case LuaType::Integer: return engine::ToText(integer, pattern);
        case LuaType::Number: return engine::ToText(number, pattern);
        case LuaType::String: return text;
        case LuaType::Enum: return enumeration->Type().EnumeratorName(integer);
        case LuaType::Object: return engine::ToText(object);
        case LuaType::Host: return NameOf(Held(object).Type());
        case LuaType::Table: return "table";
        case LuaType::Function: return "function";
        default: return "userdata";
    }
}

// Must start from a nil value: absent input (a null pointer, an empty handle or optional) returns
// without touching any field, and so stays nil.
void LuaValue::Assign(Argument from) {
    const void* value = from.value;
    if (!from.type) {
        if (value) Assign(std::string_view(static_cast<const char*>(value)));
        return;
    }
    const Marshal& given = *from.type;
    const auto set = [&](LuaType kind, auto& field, auto content) {
        type = kind;
        field = std::move(content);
    };
    const auto setIf = [&](LuaType kind, auto& field, auto content) {
        if (content) set(kind, field, std::move(content));
    };
    switch (given.kind) {
        case Kind::Bool: return set(LuaType::Boolean, integer, At<bool>(value));
        case Kind::Integer: return set(LuaType::Integer, integer, LoadInteger(given, value));
        case Kind::Float: return set(LuaType::Number, number, At<float>(value));
        case Kind::Double: return set(LuaType::Number, number, At<double>(value));
        case Kind::Enum: enumeration = &RecordOf(given); return set(LuaType::Enum, integer, LoadInteger(given, value));
        case Kind::String: return set(LuaType::String, text, At<std::string>(value));
        case Kind::StringView: return set(LuaType::String, text, At<std::string_view>(value));
        case Kind::CString: return Assign(At<const char*>(value));
        case Kind::Bytes: return set(LuaType::String, text, AsString<engine::Bytes>(value));
        case Kind::ByteView: return set(LuaType::String, text, AsString<std::span<const uint8_t>>(value));
        case Kind::Ref: return setIf(LuaType::Object, object, At<AnyRef>(value));
        // Locking turns the weak reference into a strong one, so the value keeps the object alive.
        // If the object has gone, the value is nil.
        case Kind::Weak: return setIf(LuaType::Object, object, At<AnyWeak>(value).Lock());
        case Kind::Table: return setIf(LuaType::Table, handle, At<LuaHandle>(value));
        case Kind::Function: return setIf(LuaType::Function, handle, At<LuaHandle>(value));
        case Kind::Value: *this = At<LuaValue>(value); return;
        case Kind::Optional:
            // Unwraps by recursion: an optional holding 5 becomes the `Integer` 5, with no trace
            // of the optional.
            if (const void* item = OperationsOf<OptionalOperations>(given).value(const_cast<void*>(value))) {
                Assign({*given.element, item});
            }
            return;
        case Kind::Shared:
        case Kind::Delegate:
            // Empty ones become nil here. Past this test they would be held as a `Host` value,
            // which is not nil.
            if (given.kind == Kind::Shared ? !At<AnyRef>(value) : !At<AnyDelegate>(value)) return;
            break;
        case Kind::Class:
            // A class with a conversion decides itself what it becomes. Without one, the struct is
            // held whole.
            if (!RecordOf(given).conversion) break;
            *this = RecordOf(given).conversion->ToLua(value);
            return;
        case Kind::List:
        case Kind::Map: break;
        default: throw LuaError("A LuaValue cannot keep a view of " + NameOf(given));
    }
    set(LuaType::Host, object, engine::Make<HeldValue>(given, value));
}

// Nil passes without an error and leaves `value` alone, which is how `As<int>()` on nil gives 0.
void LuaValue::Convert(const Marshal& wanted, void* value) const {
    if (!IsNil() && !TryConvert(wanted, value)) throw LuaError("expected " + NameOf(wanted) + ", got " + ToString());
}

// After false, `value` may already have been changed, so callers must discard it, as `Convert`
// does by throwing and `TryAs` by returning nothing.
bool LuaValue::TryConvert(const Marshal& wanted, void* value) const {
    if (IsNil()) return false;
    const auto storeIf = [&]<class T>(bool fits, T content) {
        if (fits) At<T>(value) = std::move(content);
        return fits;
    };
    // An exact match is copied straight from the holder, before any rule by kind applies and
    // without a VM.
    if (type == LuaType::Host && SameType(Held(object).Type(), wanted)) {
        binding::Assign(wanted, value, Held(object).Get());
        return true;
    }
    const double real = type == LuaType::Number ? number : static_cast<double>(integer);
    switch (wanted.kind) {
        case Kind::Value: return storeIf(true, *this);
        // Lua's notion of truth: only false fails here, nil having been turned away above. The
        // number 0 and an empty string are true.
        case Kind::Bool: return storeIf(true, type != LuaType::Boolean || integer != 0);
        case Kind::Integer:
        case Kind::Enum:
            // An enumerator fits any integer type, but among enumerations only its own. A plain
            // number fits both.
            if (!IsNumber() &&
                (type != LuaType::Enum || (wanted.kind == Kind::Enum && enumeration != &RecordOf(wanted))))
                return false;
            // Integers skip the detour through `real`, since a double cannot hold every integer
            // above 2^53. A `Number` such as 2.7 is cut to 2.
            StoreInteger(wanted, value, type == LuaType::Number ? Truncate(number) : integer);
            return true;
        case Kind::Float: return storeIf(IsNumber(), static_cast<float>(real));
        case Kind::Double: return storeIf(IsNumber(), real);
        case Kind::String: return (type == LuaType::String || IsNumber()) && storeIf(true, ToString());
        // The view points into `text`, so it is good only while this `LuaValue` lives unchanged.
        case Kind::StringView: return storeIf(type == LuaType::String, std::string_view(text));
        case Kind::Bytes: return storeIf(type == LuaType::String, engine::Bytes(text.begin(), text.end()));
        case Kind::Table: return storeIf(type == LuaType::Table, handle);
        case Kind::Function: return storeIf(type == LuaType::Function, handle);
        case Kind::Ref:
            // `Upcast` serves only as a test of the class here; what is stored is the reference
            // itself.
            return storeIf(
                type == LuaType::Object && RecordOf(*object).Upcast(object.Get(), &RecordOf(*wanted.element)), object);
        case Kind::Optional:
            // The optional is filled before its content is converted, so it is engaged even if
            // that conversion then fails.
            return TryConvert(*wanted.element, OperationsOf<OptionalOperations>(wanted).emplace(value));
        default: break;
    }
    try {
        if (wanted.kind == Kind::Class && RecordOf(wanted).conversion) {
            RecordOf(wanted).conversion->FromLua(*this, value);
        } else {
            // What is left, such as a table read as a list or a function as a delegate, is read
            // from the stack. The job starts on an empty one, so the pushed handle is at index 1.
            HandleAccess::VmFor(handle)->WithState([&](lua_State* L) {
                HandleAccess::Push(L, handle);
                ReadValue(L, 1, wanted, value, Reading::Answer);
            });
        }
        return true;
    } catch (const LuaError&) {
        // Any `LuaError` counts as a mismatch, including the one for a closed VM. Other exceptions
        // go on to the caller.
        return false;
    }
}

}  // namespace binding
