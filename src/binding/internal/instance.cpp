// What scripts can do with an object or a struct.

#include "binding/internal/call.h"
#include "binding/internal/scope.h"
#include "binding/internal/transfer.h"
#include "binding/lua_error.h"
#include "binding/native.h"

namespace binding {
namespace {

[[noreturn]] void ThrowUnreachable(lua_State* L, const Binding& binding) {
    if (!binding.fieldProblem.empty()) throw LuaError("scripts cannot reach it: " + binding.fieldProblem);
    throw LuaError("expected " + binding.fieldOwner->name + ", got " + DescribeValue(L, 1));
}

[[gnu::always_inline]] inline void* FieldAddress(lua_State* L, const Binding& binding) {
    if (binding.fieldProblem.empty()) {
        if (binding.field->role == Role::Variable) return const_cast<void*>(binding.field->address);
        if (void* self = ToInstance(L, 1, *binding.fieldOwner)) return static_cast<char*>(self) + binding.field->number;
    }
    ThrowUnreachable(L, binding);
}

[[gnu::noinline]] void PushContainerField(lua_State* L, const Member& field, void* address) {
    const auto& type = At<Marshal>(field.type);
    const Box* box = field.role == Role::Field ? ToBox(L, 1) : nullptr;
    // An array inside a struct that Lua holds by itself has no owner to keep.
    if ((field.flags & Member::ReadOnly) || (box && !box->owner)) return PushValue(L, type, address);
    PushView(L, type, address, box ? box->owner : nullptr);
}

[[gnu::always_inline]] inline int Get(lua_State* L, const Binding& binding) {
    try {
        if (!binding.field) return CallOverload(L, binding.overloads.front(), binding.overloads.front().takesSelf);
        const auto& type = At<Marshal>(binding.field->type);
        void* address = FieldAddress(L, binding);
        if (type.kind == Kind::List || type.kind == Kind::Map) {
            PushContainerField(L, *binding.field, address);
        } else {
            PushCommon(L, type, address);
        }
        return 1;
    } catch (const std::exception& exception) {
        return RaiseInLua(L, binding.fullName, exception);
    }
}

int SetField(lua_State* L, const Binding& binding) {
    if (binding.field->flags & Member::ReadOnly) throw LuaError("it is read-only");
    const auto& type = At<Marshal>(binding.field->type);
    void* address = FieldAddress(L, binding);
    if (type.kind == Kind::Class) {
        Temporary value;
        Assign(type, address, ReadNew(L, 3, type, value, Reading::Stored));
    } else {
        ReadValue(L, 3, type, address, Reading::Stored);
    }
    return 0;
}

int SetProperty(lua_State* L, const Binding& binding) {
    if (!binding.setter || binding.setter->overloads.empty()) throw LuaError("it is read-only");
    lua_remove(L, 2);
    if (binding.IsStaticData()) lua_remove(L, 1);
    CallBest(L, binding.setter->overloads);
    return 0;
}

// The metamethods' upvalues.
constexpr int Members = lua_upvalueindex(1);  // by name: a function, or the binding of a field or property
constexpr int Record = lua_upvalueindex(2);

/// Pushes what the name at index 2 means, and remembers it. Throws if it means nothing.
[[gnu::noinline]] void BindMember(lua_State* L) {
    auto& record = At<ClassRecord>(lua_touserdata(L, Record));
    const Binding* binding = lua_type(L, 2) == LUA_TSTRING ? record.Find(lua_tostring(L, 2)) : nullptr;
    if (!binding || (!binding->field && binding->overloads.empty())) {
        throw LuaError(record.name + " has no member '" + luaL_tolstring(L, 2, nullptr) + "'");
    }
    if (binding->IsData()) {
        lua_pushlightuserdata(L, const_cast<Binding*>(binding));
    } else {
        PushFunction(L, *binding);
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, Members);
}

const Binding* FindOperator(lua_State* L, int index, std::string_view name) {
    const Box* box = ToBox(L, index);
    const Binding* binding = box && box->record ? box->record->Find(name) : nullptr;
    return binding && !binding->overloads.empty() ? binding : nullptr;
}

int Index(lua_State* L) {
    lua_pushvalue(L, 2);
    const int found = lua_rawget(L, Members);
    if (found == LUA_TFUNCTION) return 1;
    if (found == LUA_TNIL) {
        if (const Binding* indexer = lua_type(L, 2) != LUA_TSTRING ? FindOperator(L, 1, "operator[]") : nullptr) {
            lua_settop(L, 2);
            return CallBest(L, indexer->overloads);
        }
        BindMember(L);
        if (lua_isfunction(L, -1)) return 1;
    }
    return Get(L, At<Binding>(lua_touserdata(L, -1)));
}

int NewIndex(lua_State* L) {
    lua_settop(L, 3);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, Members) == LUA_TNIL) BindMember(L);
    const auto* binding = static_cast<const Binding*>(lua_touserdata(L, -1));
    if (!binding) throw LuaError(DescribeValue(L, 1) + "." + lua_tostring(L, 2) + " is a method; see Host.Replace");
    return SetData(L, *binding);
}

int ToString(lua_State* L) {
    const Box* box = ToBox(L, 1);
    if (box && box->kind == BoxKind::Object && !box->IsDestroyed()) {
        Push(L, box->owner->ToString());
    } else if (const Binding* own = box && box->kind == BoxKind::Struct ? FindOperator(L, 1, "ToString") : nullptr) {
        lua_settop(L, 1);
        return CallBest(L, own->overloads);
    } else {
        Push(L, DescribeValue(L, 1));
    }
    return 1;
}

/// Its upvalue is the operator's name.
int Operate(lua_State* L) {
    const std::string_view name = lua_tostring(L, lua_upvalueindex(1));
    lua_settop(L, 2);
    if (name == "operator*" && lua_type(L, 1) == LUA_TNUMBER) lua_insert(L, 1);
    const Binding* binding = FindOperator(L, 1, name);
    if (!binding) throw LuaError(DescribeValue(L, 1) + " has no " + std::string(name));
    return CallBest(L, binding->overloads);
}

int Negate(lua_State* L) {
    lua_settop(L, 1);
    const Binding* binding = FindOperator(L, 1, "operator-");
    if (!binding) throw LuaError(DescribeValue(L, 1) + " cannot be negated");
    return CallBest(L, binding->overloads);
}

int Equal(lua_State* L) {
    lua_settop(L, 2);
    const Binding* binding = FindOperator(L, 1, "operator==");
    if (binding && ToInstance(L, 2, *binding->overloads.front().owner)) return CallBest(L, binding->overloads);
    lua_pushboolean(L, false);
    return 1;
}

}  // namespace

void* AddressOfField(lua_State* L, const Binding& binding) {
    return FieldAddress(L, binding);
}

int GetData(lua_State* L, const Binding& binding) {
    return Get(L, binding);
}

int SetData(lua_State* L, const Binding& binding) {
    try {
        lua_settop(L, 3);
        return binding.field ? SetField(L, binding) : SetProperty(L, binding);
    } catch (const std::exception& exception) {
        return RaiseInLua(L, binding.fullName, exception);
    }
}

void AddInstanceMetamethods(lua_State* L, ClassRecord& record) {
    static constexpr luaL_Reg metamethods[] = {
        {"__index", Native<Index>}, {"__newindex", Native<NewIndex>}, {"__tostring", Native<ToString>}, {}};
    lua_newtable(L);
    lua_pushlightuserdata(L, &record);
    luaL_setfuncs(L, metamethods, 2);
    if (record.category != Category::Value) return;

    static constexpr luaL_Reg comparisons[] = {{"__eq", Native<Equal>}, {"__unm", Native<Negate>}, {}};
    luaL_setfuncs(L, comparisons, 0);
    static constexpr std::pair<const char*, const char*> operators[] = {{"__add", "operator+"},
                                                                        {"__sub", "operator-"},
                                                                        {"__mul", "operator*"},
                                                                        {"__div", "operator/"},
                                                                        {"__lt", "operator<"}};
    for (const auto& [metamethod, name] : operators) {
        lua_pushstring(L, name);
        lua_pushcclosure(L, Native<Operate>, 1);
        lua_setfield(L, -2, metamethod);
    }
}

}  // namespace binding
