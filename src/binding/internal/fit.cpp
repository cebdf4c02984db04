#include <algorithm>

#include "binding/internal/scope.h"
#include "binding/internal/transfer.h"
#include "binding/lua_error.h"

namespace binding {
namespace {

Fit If(bool fits, Fit fit) {
    return fits ? fit : Fit::None;
}

/// An enumerator made from a number may hold any 64-bit value, which its type need not have room for.
bool FitsEnumerator(const Box& box, const Marshal& type) {
    return FitsInteger(type, At<int64_t>(box.data));
}

Fit FitOfInteger(lua_State* L, int index, const Marshal& type) {
    if (const Box* box = ToBox(L, index, BoxKind::Enum)) return If(FitsEnumerator(*box, type), Fit::Loose);
    int isWhole = 0;
    const lua_Integer number = lua_tointegerx(L, index, &isWhole);
    return If(isWhole && FitsInteger(type, number), lua_isinteger(L, index) ? Fit::Exact : Fit::Loose);
}

Fit FitOfEnum(lua_State* L, int index, const Marshal& type) {
    if (const Box* box = ToBox(L, index, BoxKind::Enum)) {
        return If(box->record == &RecordOf(type) && FitsEnumerator(*box, type), Fit::Exact);
    }
    if (lua_type(L, index) != LUA_TSTRING) return If(FitOfInteger(L, index, type) != Fit::None, Fit::Loose);
    return If(RecordOf(type).Type().EnumeratorValue(lua_tostring(L, index)).has_value(), Fit::Loose);
}

/// A table stands for a struct if each of its keys is a field's name or place.
bool NamesFields(lua_State* L, int table, ClassRecord& record) {
    const auto count = static_cast<lua_Integer>(FieldsOf(record).size());
    if (count == 0 || !record.lifetime.construct || ToScope(L, table)) return false;
    for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) {
        const bool isPlace = lua_isinteger(L, -2) && lua_tointeger(L, -2) >= 1 && lua_tointeger(L, -2) <= count;
        const bool isName =
            lua_type(L, -2) == LUA_TSTRING && engine::Contains(FieldsOf(record), record.Find(lua_tostring(L, -2)));
        if (!isPlace && !isName) {
            lua_pop(L, 2);
            return false;
        }
    }
    return true;
}

Fit FitOfClass(lua_State* L, int index, ClassRecord& record) {
    if (record.conversion) return Fit::Loose;
    if (ToInstance(L, index, record)) return ToBox(L, index)->record == &record ? Fit::Exact : Fit::Good;
    if (IsRoutine(record)) return If(lua_isfunction(L, index) || lua_isnoneornil(L, index), Fit::Loose);
    return If(record.category == Category::Value && lua_istable(L, index) && NamesFields(L, index, record), Fit::Loose);
}

Fit FitOfReference(lua_State* L, int index, const Marshal& target) {
    if (lua_isnoneornil(L, index)) return Fit::Good;
    const Box* box = ToBox(L, index);
    if (!box || target.kind != Kind::Class) return Fit::None;
    if (box->kind == BoxKind::Object) return FitOfClass(L, index, RecordOf(target));
    return If(box->type && box->type->kind == Kind::Shared && &RecordOf(target) == &ObjectRecord(), Fit::Good);
}

Fit FitOfContainer(lua_State* L, int index, const Marshal& type) {
    if (const Box* box = ToBox(L, index); box && box->type) return If(SameType(box->Container(), type), Fit::Exact);
    if (!lua_istable(L, index)) return Fit::None;
    if (type.kind == Kind::Map) return Fit::Loose;
    // The first item tells a list of numbers from a list of texts; reading checks the others.
    luaL_checkstack(L, 4, nullptr);
    const Fit first = lua_rawgeti(L, index, 1) == LUA_TNIL ? Fit::Loose : FitOf(L, -1, *type.element);
    lua_pop(L, 1);
    return first == Fit::Exact ? Fit::Good : If(first != Fit::None, Fit::Loose);
}

}  // namespace

Fit FitOf(lua_State* L, int index, const Marshal& type) {
    index = lua_absindex(L, index);
    const int luaType = lua_type(L, index);
    const bool isNil = luaType == LUA_TNIL || luaType == LUA_TNONE;
    switch (type.kind) {
        case Kind::Unsupported:
        case Kind::Void: return Fit::None;
        case Kind::Bool: return luaType == LUA_TBOOLEAN ? Fit::Exact : If(isNil, Fit::Loose);
        case Kind::Integer: return FitOfInteger(L, index, type);
        case Kind::Float:
        case Kind::Double:
            if (luaType == LUA_TNUMBER) return lua_isinteger(L, index) ? Fit::Good : Fit::Exact;
            return If(lua_isnumber(L, index), Fit::Loose);
        case Kind::Enum: return FitOfEnum(L, index, type);
        case Kind::String:
        case Kind::StringView:
        case Kind::CString:
            return luaType == LUA_TSTRING ? Fit::Exact : If(isNil || luaType == LUA_TNUMBER, Fit::Loose);
        case Kind::Bytes:
        case Kind::ByteView: return luaType == LUA_TSTRING ? Fit::Good : If(isNil, Fit::Loose);
        case Kind::Class: return FitOfClass(L, index, RecordOf(type));
        case Kind::Type: return If(Borrow(L, index, type), Fit::Exact);
        case Kind::Pointer: return If(Borrow(L, index, *type.element), Fit::Exact);
        case Kind::Ref:
        case Kind::Weak: return FitOfReference(L, index, *type.element);
        case Kind::Optional: return isNil ? Fit::Good : FitOf(L, index, *type.element);
        case Kind::List:
        case Kind::Map: return FitOfContainer(L, index, type);
        case Kind::Span: return FitOfContainer(L, index, *type.element);
        case Kind::Shared: return isNil ? Fit::Good : FitOfContainer(L, index, *type.element);
        case Kind::Delegate:
        case Kind::Function: return luaType == LUA_TFUNCTION ? Fit::Exact : If(isNil, Fit::Good);
        case Kind::Rest:
        case Kind::Value: return Fit::Loose;
        case Kind::Table: return luaType == LUA_TTABLE ? Fit::Exact : If(isNil, Fit::Good);
    }
    return Fit::None;
}

void* Borrow(lua_State* L, int index, const Marshal& type) {
    if (type.kind == Kind::Class) return ToInstance(L, index, RecordOf(type));
    const ClassRecord* record = type.kind == Kind::Type ? ToScope(L, index) : nullptr;
    return record && record->info ? const_cast<engine::Type*>(&record->Type()) : nullptr;
}

void ThrowMismatch(lua_State* L, int index, const Marshal& type) {
    std::string given = DescribeValue(L, index);
    if (lua_type(L, index) == LUA_TNUMBER && type.kind == Kind::Integer) {
        given = std::string(luaL_tolstring(L, index, nullptr)) + ", which does not fit";
    } else if (const Box* box = ToBox(L, index, BoxKind::Enum);
               box && (type.kind == Kind::Integer || box->record == &RecordOf(type)) && !FitsEnumerator(*box, type)) {
        given = std::to_string(At<int64_t>(box->data)) + ", which does not fit";
    }
    throw LuaError("expected " + NameOf(type) + ", got " + given);
}

}  // namespace binding
