#include "binding/internal/scope.h"

#include "binding/internal/call.h"
#include "binding/internal/transfer.h"
#include "binding/lua_error.h"
#include "binding/native.h"

namespace binding {
namespace {

char recordKey;  // in a scope's metatable

ClassRecord& OwnRecord(lua_State* L) {
    return At<ClassRecord>(lua_touserdata(L, lua_upvalueindex(1)));
}

std::string Title(const ClassRecord& record) {
    return record.name.empty() ? "Host" : record.name;
}

std::optional<int64_t> FindEnumerator(const ClassRecord& record, std::string_view name) {
    return record.category == Category::Enum ? record.Type().EnumeratorValue(name) : std::nullopt;
}

ClassRecord* FindChild(const ClassRecord& record, std::string_view name) {
    for (const Ancestor& ancestor : record.ancestors) {
        if (ClassRecord* child = ancestor.record->Child(name)) return child;
    }
    return nullptr;
}

int Index(lua_State* L) {
    ClassRecord& record = OwnRecord(L);
    luaL_checktype(L, 1, LUA_TTABLE);
    const std::string_view name = luaL_checkstring(L, 2);
    const Binding* binding = record.Find(name);
    if (binding && binding->IsData() && binding->IsStaticData()) return GetData(L, *binding);

    if (auto value = FindEnumerator(record, name)) {
        PushEnum(L, record, *value);
    } else if (ClassRecord* child = FindChild(record, name)) {
        PushScope(L, *child);
    } else if (binding && !binding->overloads.empty()) {
        PushFunction(L, *binding);
    } else {
        throw LuaError(Title(record) + " has no member '" + std::string(name) + "'");
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, 1);
    return 1;
}

int NewIndex(lua_State* L) {
    const std::string_view name = luaL_checkstring(L, 2);
    const Binding* binding = OwnRecord(L).Find(name);
    if (binding && binding->IsData() && binding->IsStaticData()) return SetData(L, *binding);
    throw LuaError(Title(OwnRecord(L)) + " has no static field '" + std::string(name) + "'");
}

/// A struct that declares no constructor with arguments takes its fields in order, or a table of them.
bool TakesFields(ClassRecord& record, const Binding* constructors) {
    if (record.category != Category::Value || FieldsOf(record).empty()) return false;
    return !constructors || (constructors->overloads.size() == 1 && constructors->overloads[0].parameters.empty());
}

int ConstructFromFields(lua_State* L, ClassRecord& record) {
    if (const int count = lua_gettop(L); count != 1 || FitOf(L, 1, record.marshal) == Fit::None) {
        lua_createtable(L, count, 0);
        lua_insert(L, 1);
        for (int place = count; place >= 1; --place) lua_rawseti(L, 1, place);
    }
    Temporary value;
    PushValue(L, record.marshal, ReadNew(L, 1, record.marshal, value, Reading::Stored));
    return 1;
}

int ConvertToEnum(lua_State* L, ClassRecord& record) {
    const Marshal type{.kind = Kind::Enum, .isSigned = true, .size = sizeof(int64_t), .record = &record};
    int64_t value = 0;
    ReadValue(L, 1, type, &value, Reading::Stored);
    PushEnum(L, record, value);
    return 1;
}

int Call(lua_State* L) {
    ClassRecord& record = OwnRecord(L);
    try {
        luaL_checkany(L, 1);
        lua_remove(L, 1);
        if (record.category == Category::Enum) return ConvertToEnum(L, record);
        const Binding* constructors = record.Find("new");
        if (lua_gettop(L) > 0 && TakesFields(record, constructors)) return ConstructFromFields(L, record);
        if (!constructors || constructors->overloads.empty()) throw LuaError("scripts cannot make one");
        return CallBest(L, constructors->overloads);
    } catch (const std::exception& exception) {
        return RaiseInLua(L, Title(record), exception);
    }
}

int ToString(lua_State* L) {
    Push(L, Title(OwnRecord(L)));
    return 1;
}

}  // namespace

void PushScope(lua_State* L, ClassRecord& record) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &record.scopeKey) == LUA_TTABLE) return;
    lua_pop(L, 1);

    static constexpr luaL_Reg metamethods[] = {{"__index", Native<Index>},
                                               {"__newindex", Native<NewIndex>},
                                               {"__call", Call},
                                               {"__tostring", Native<ToString>},
                                               {}};
    luaL_checkstack(L, 4, nullptr);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushlightuserdata(L, &record);
    luaL_setfuncs(L, metamethods, 1);
    lua_pushlightuserdata(L, &record);
    lua_rawsetp(L, -2, &recordKey);
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &record.scopeKey);
}

ClassRecord* ToScope(lua_State* L, int index) {
    if (!lua_istable(L, index) || !lua_getmetatable(L, index)) return nullptr;
    lua_rawgetp(L, -1, &recordKey);
    void* record = lua_touserdata(L, -1);
    lua_pop(L, 2);
    return static_cast<ClassRecord*>(record);
}

void PushNamedValue(lua_State* L, std::string_view fullName) {
    const size_t dot = fullName.rfind('.');
    ClassRecord* record = FindRecord(fullName.substr(0, dot));
    if (!record) throw LuaError("its default, " + std::string(fullName) + ", is not bound");
    PushScope(L, *record);
    if (lua_getfield(L, -1, std::string(fullName.substr(dot + 1)).c_str()) == LUA_TFUNCTION) lua_call(L, 0, 1);
    lua_remove(L, -2);
}

}  // namespace binding
