// The userdata in which Lua holds the host's values.

#pragma once

#include <lua5.3/lua.hpp>

#include "binding/internal/storage.h"

namespace binding {

enum class BoxKind : uint8_t { Object, Struct, Enum, List, Map, Delegate };

struct Box {
    /// Scripts cannot write into a userdata, so this mark tells a box from all others.
    static constexpr char Mark = 0;

    const char* mark;
    BoxKind kind;
    ClassRecord* record;  ///< the most derived class, or the enumeration
    const Marshal* type;  ///< of a list, a map or a delegate; `Kind::Shared` if `owner` is the list or map itself
    void* data;           ///< null once the box has been collected
    AnyRef owner;         ///< what `data` lies in; none if it follows the box, or is static

    /// The vector or map at `data`.
    const Marshal& Container() const { return type->kind == Kind::Shared ? *type->element : *type; }
    bool IsDestroyed() const { return owner.Identity() && !owner; }
};

/// Null for any other value.
inline Box* ToBox(lua_State* L, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    return box && lua_rawlen(L, index) >= sizeof(Box) && box->mark == &Box::Mark && box->data ? box : nullptr;
}

inline Box* ToBox(lua_State* L, int index, BoxKind kind) {
    Box* box = ToBox(L, index);
    return box && box->kind == kind ? box : nullptr;
}

/// The box behind a function that stands for a delegate of the host's.
Box* ToDelegateBox(lua_State* L, int index);

/// Makes a VM ready for boxes.
void PrepareBoxes(lua_State* L);

/// Always the same Lua value for one object, even a destroyed one.
void PushObject(lua_State* L, engine::Object& object);
void PushShared(lua_State* L, const Marshal& type, engine::Object& shared);
/// A copy.
void PushStruct(lua_State* L, ClassRecord& record, const void* value);
/// A struct, list, map or delegate, which Lua shares with the holder.
void PushHeld(lua_State* L, const engine::Ref<HeldValue>& held);
/// A list or map that lies in `owner`, and changes with it.
void PushView(lua_State* L, const Marshal& type, void* container, AnyRef owner);
/// Always the same Lua value for one enumerator.
void PushEnum(lua_State* L, ClassRecord& record, int64_t value);

/// As error messages name it: "string", "QVClient.ZRCard".
std::string DescribeValue(lua_State* L, int index);

// Each fills the metatable on top of the stack.
void AddInstanceMetamethods(lua_State* L, ClassRecord& record);
void AddEnumMetamethods(lua_State* L);
void AddListMetamethods(lua_State* L);
void AddMapMetamethods(lua_State* L);

}  // namespace binding
