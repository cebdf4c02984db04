/*
 * Turns C++ values into Lua values on the stack, choosing the form by the kind in the marshal that
 * describes them. PushValue is the centre: scalars and text are pushed directly, lists and maps go
 * into a HeldValue, and pointers and optionals lead back to it with the type of what they hold.
 * Class values go through PushInstance, which looks for the most derived class before it settles
 * on an object or a struct. What is null, empty or destroyed mostly ends as nil, while a value
 * with no Lua form throws LuaError.
 */
#include "binding/conversion.h"
#include "binding/internal/access.h"
#include "binding/internal/scope.h"
#include "binding/internal/transfer.h"
#include "binding/native.h"
#include "engine/routine/routine.h"

namespace binding {
namespace {

// The size goes along with the pointer, so text or bytes with zeros inside arrive whole.
template <class Text>
void PushText(lua_State* L, const Text& text) {
    // An empty view may hold a null pointer, so an empty literal is passed in its place.
    lua_pushlstring(L, text.empty() ? "" : reinterpret_cast<const char*>(text.data()), text.size());
}

/// A destroyed object tests as absent in C++, so it is nil in Lua.
void PushLiving(lua_State* L, engine::Object* object) {
    if (object && !object->IsDestroyed()) {
        PushObject(L, *object);
    } else {
        lua_pushnil(L);
    }
}

/// The start and the class of the whole that a polymorphic base is part of. The ABI keeps both in front of the table of
/// virtual methods.
std::pair<void*, ClassRecord*> MostDerived(const void* base) {
    // The base must be polymorphic, or its first word is no table. Entry -2 is the distance to the
    // start of the whole: for a base 16 bytes into it the entry is -16, and adding that leads back
    // to the start. Entry -1 points to the type_info of the whole.
    const auto* table = At<const intptr_t*>(base);
    return {static_cast<char*>(const_cast<void*>(base)) + table[-2],
            &RecordOf(*reinterpret_cast<const std::type_info*>(table[-1]))};
}

// A conversion of the declared class wins over everything else, and an empty routine is nil. Only
// then is the real class looked up, and an engine object is pushed as itself, never as a struct.
void PushInstance(lua_State* L, ClassRecord& declared, const void* value) {
    if (declared.conversion) return ValueAccess::Push(L, declared.conversion->ToLua(value));
    if (IsRoutine(declared) && !At<engine::Routine>(value)) return lua_pushnil(L);

    auto [whole, record] = declared.isPolymorphic ? MostDerived(value) : std::pair(const_cast<void*>(value), &declared);
    if (void* object = record->Upcast(whole, &ObjectRecord()))
        return PushLiving(L, static_cast<engine::Object*>(object));
    // The whole is preferred, so a derived struct passed as its base keeps its own fields. If the
    // whole is no value class but the declared one is, only the declared part is pushed.
    if (record->category == Category::Value) return PushStruct(L, *record, whole);
    if (declared.category == Category::Value) return PushStruct(L, declared, value);
    throw LuaError(record->name + " can be neither counted nor copied");
}

// The span is typed as chars, but its size counts items. The byte offset is therefore computed
// from the item size: with 12-byte items, item 2 starts at byte 24. The items end up in a list
// that the HeldValue owns.
void PushSpan(lua_State* L, const Marshal& listType, std::span<const char> span) {
    auto held = engine::Make<HeldValue>();
    const ListView list(listType, held->value.Emplace(listType));
    list.Resize(span.size());
    for (size_t index = 0; index < span.size(); ++index) list.Set(index, span.data() + index * SizeOf(list.ItemType()));
    PushHeld(L, held);
}

void PushIfAny(lua_State* L, const Marshal& type, const void* value) {
    if (value) {
        PushValue(L, type, value);
    } else {
        lua_pushnil(L);
    }
}

}  // namespace

// Records are compared by address, which relies on RecordOf giving the same record for the same
// type each time.
bool IsRoutine(const ClassRecord& record) {
    static const ClassRecord& routine = RecordOf(typeid(engine::Routine));
    return &record == &routine;
}

// A delegate that wraps a Lua function of this same VM comes back as that function. One from
// another VM cannot be used on this stack, so it is boxed like a C++ delegate.
void PushDelegate(lua_State* L, const Marshal& type, const void* delegate) {
    if (!At<AnyDelegate>(delegate)) return lua_pushnil(L);
    if (const LuaCallback* callback = OperationsOf<DelegateOperations>(type).callback(delegate)) {
        LuaHandle function;
        HandleAccess::Reference(function) = callback->function;
        if (function.Vm() == &VmOf(L)) return HandleAccess::Push(L, function);
    }
    PushHeld(L, engine::Make<HeldValue>(type, delegate));
}

void PushValue(lua_State* L, const Marshal& type, const void* value) {
    switch (type.kind) {
        case Kind::Unsupported:
        case Kind::Rest: throw LuaError(NameOf(type) + " cannot cross");
        case Kind::Void: return lua_pushnil(L);
        case Kind::Bool: return lua_pushboolean(L, At<bool>(value));
        case Kind::Integer: return lua_pushinteger(L, LoadInteger(type, value));
        case Kind::Float: return lua_pushnumber(L, At<float>(value));
        case Kind::Double: return lua_pushnumber(L, At<double>(value));
        case Kind::Enum: return PushEnum(L, RecordOf(type), LoadInteger(type, value));
        case Kind::String: return PushText(L, At<std::string>(value));
        case Kind::StringView: return PushText(L, At<std::string_view>(value));
        // Lua pushes nil for a null pointer here, so null and empty text stay distinct.
        case Kind::CString: return void(lua_pushstring(L, At<const char*>(value)));
        case Kind::Bytes: return PushText(L, At<engine::Bytes>(value));
        case Kind::ByteView: return PushText(L, At<std::span<const uint8_t>>(value));
        case Kind::Class: return PushInstance(L, RecordOf(type), value);
        case Kind::Type: return PushScope(L, RecordOf(At<engine::Type>(value).Info()));
        // The value is the address of the pointer, so it is read once and what it points to is
        // pushed by its own type.
        case Kind::Pointer: return PushIfAny(L, *type.element, At<const void*>(value));
        case Kind::Ref: return PushLiving(L, At<AnyRef>(value).Identity());
        case Kind::Weak: return PushLiving(L, At<AnyWeak>(value).Identity());
        case Kind::Optional:
            return PushIfAny(L, *type.element, OperationsOf<OptionalOperations>(type).value(const_cast<void*>(value)));
        case Kind::List:
        case Kind::Map: return PushHeld(L, engine::Make<HeldValue>(type, value));
        case Kind::Span: return PushSpan(L, *type.element, At<std::span<const char>>(value));
        case Kind::Shared: return At<AnyRef>(value) ? PushShared(L, type, *At<AnyRef>(value)) : lua_pushnil(L);
        case Kind::Delegate: return PushDelegate(L, type, value);
        case Kind::Value: return ValueAccess::Push(L, At<LuaValue>(value));
        case Kind::Table:
        case Kind::Function: return HandleAccess::Push(L, At<LuaHandle>(value));
    }
}

// An argument without a type is a plain C string. The stack is grown here because PushValue does
// not check for room itself.
void Push(lua_State* state, Argument value) {
    luaL_checkstack(state, 4, nullptr);
    if (value.type) {
        PushValue(state, *value.type, value.value);
    } else {
        lua_pushstring(state, static_cast<const char*>(value.value));
    }
}

}  // namespace binding
