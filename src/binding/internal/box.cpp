#include "binding/internal/box.h"

#include "binding/internal/access.h"
#include "binding/internal/call.h"

namespace binding {
namespace {

// Keys in the registry.
char objectsKey;
char listMetatableKey;
char mapMetatableKey;
char delegateMetatableKey;

/// The collector runs in the middle of anything, which is no place for an object's destructor. The VM lets go later.
int Collect(lua_State* L) {
    if (Box* box = ToBox(L, 1); box && box->owner.Identity()) {
        box->data = nullptr;
        VmAccess::Collected(VmOf(L), std::move(box->owner));
    }
    return 0;
}

void PushMetatable(lua_State* L, const Box& box) {
    const void* key = box.record                  ? &box.record->metatableKey
                      : box.kind == BoxKind::List ? &listMetatableKey
                      : box.kind == BoxKind::Map  ? &mapMetatableKey
                                                  : &delegateMetatableKey;
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) == LUA_TTABLE) return;
    lua_pop(L, 1);

    lua_newtable(L);
    const bool ownsNothing =
        box.kind == BoxKind::Enum || (box.kind == BoxKind::Struct && !box.record->lifetime.destroy);
    if (!ownsNothing) {
        lua_pushcfunction(L, Collect);
        lua_setfield(L, -2, "__gc");
    }
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");
    switch (box.kind) {
        case BoxKind::Object:
        case BoxKind::Struct: AddInstanceMetamethods(L, *box.record); break;
        case BoxKind::Enum: AddEnumMetamethods(L); break;
        case BoxKind::List: AddListMetamethods(L); break;
        case BoxKind::Map: AddMapMetamethods(L); break;
        case BoxKind::Delegate: break;
    }
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

Box& NewBox(lua_State* L, BoxKind kind, ClassRecord* record, const Marshal* type, size_t inlineSize = 0) {
    luaL_checkstack(L, 8, nullptr);
    void* memory = lua_newuserdata(L, sizeof(Box) + inlineSize);
    Box& box = *new (memory) Box{.mark = &Box::Mark, .kind = kind, .record = record, .type = type};
    if (inlineSize) box.data = &box + 1;
    PushMetatable(L, box);
    lua_setmetatable(L, -2);
    return box;
}

BoxKind KindOfContainer(const Marshal& type) {
    return type.kind == Kind::List ? BoxKind::List : BoxKind::Map;
}

/// Leaves the table of objects on the stack, and above it what that holds for the object.
Box* PushKnown(lua_State* L, engine::Object& object) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &objectsKey);
    lua_rawgetp(L, -1, &object);
    return static_cast<Box*>(lua_touserdata(L, -1));
}

void Remember(lua_State* L, engine::Object& object) {
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, &object);
}

}  // namespace

Box* ToDelegateBox(lua_State* L, int index) {
    if (lua_tocfunction(L, index) != CallDelegate) return nullptr;
    lua_getupvalue(L, index, 1);
    Box* box = ToBox(L, -1);
    lua_pop(L, 1);
    return box;
}

void PrepareBoxes(lua_State* L) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &objectsKey);
}

void PushObject(lua_State* L, engine::Object& object) {
    ClassRecord& record = RecordOf(object);
    if (Box* known = PushKnown(L, object); !known) {
        AnyRef kept = &object;
        lua_pop(L, 1);
        Box& box = NewBox(L, BoxKind::Object, &record, nullptr);
        box.data = dynamic_cast<void*>(&object);
        box.owner = std::move(kept);
        Remember(L, object);
    } else if (known->kind == BoxKind::Object && known->record != &record) {
        // It was first seen from a base's constructor.
        known->record = &record;
        known->data = dynamic_cast<void*>(&object);
        PushMetatable(L, *known);
        lua_setmetatable(L, -2);
    }
    lua_remove(L, -2);
}

void PushShared(lua_State* L, const Marshal& type, engine::Object& shared) {
    if (Box* known = PushKnown(L, shared); !known || known->kind == BoxKind::Object) {
        AnyRef kept = &shared;
        lua_pop(L, 1);
        Box& box = NewBox(L, KindOfContainer(*type.element), nullptr, &type);
        box.data = ItemsOf(shared);
        box.owner = std::move(kept);
        Remember(L, shared);
    }
    lua_remove(L, -2);
}

void PushStruct(lua_State* L, ClassRecord& record, const void* value) {
    if (record.lifetime.destroy) return PushHeld(L, engine::Make<HeldValue>(record.marshal, value));
    // Making the box may run a finaliser, and that may change what `value` lies in.
    const Temporary copy(record.marshal, value);
    CopyConstruct(record.marshal, NewBox(L, BoxKind::Struct, &record, nullptr, record.size).data, copy.Get());
}

void PushHeld(lua_State* L, const engine::Ref<HeldValue>& held) {
    const Marshal& type = held->value.Type();
    if (type.kind == Kind::List || type.kind == Kind::Map) return PushView(L, type, held->value.Get(), held);
    const bool isStruct = type.kind == Kind::Class;
    if (isStruct && !RecordOf(type).lifetime.destroy) return PushStruct(L, RecordOf(type), held->value.Get());
    Box& box =
        isStruct ? NewBox(L, BoxKind::Struct, &RecordOf(type), nullptr) : NewBox(L, BoxKind::Delegate, nullptr, &type);
    box.data = held->value.Get();
    box.owner = held;
    if (!isStruct) lua_pushcclosure(L, CallDelegate, 1);
}

void PushView(lua_State* L, const Marshal& type, void* container, AnyRef owner) {
    Box& box = NewBox(L, KindOfContainer(type), nullptr, &type);
    box.data = container;
    box.owner = std::move(owner);
}

void PushEnum(lua_State* L, ClassRecord& record, int64_t value) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &record.valuesKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &record.valuesKey);
    }
    if (lua_rawgeti(L, -1, value) == LUA_TNIL) {
        lua_pop(L, 1);
        At<int64_t>(NewBox(L, BoxKind::Enum, &record, nullptr, sizeof(value)).data) = value;
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, value);
    }
    lua_remove(L, -2);
}

std::string DescribeValue(lua_State* L, int index) {
    const Box* box = ToBox(L, index);
    if (!box) return lua_isnone(L, index) ? "nothing" : luaL_typename(L, index);
    return (box->IsDestroyed() ? "a destroyed " : "") + (box->record ? box->record->name : NameOf(*box->type));
}

}  // namespace binding
