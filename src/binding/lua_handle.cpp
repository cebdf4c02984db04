#include "binding/lua_handle.h"

#include "binding/internal/access.h"
#include "binding/internal/transfer.h"
#include "binding/native.h"

namespace binding {
namespace {

using engine::Ref;

/// One entry of a VM's registry, shared by the copies of a handle.
struct Reference final : engine::Object {
    Reference(LuaVm& vm, int slot, const void* address) : vm(&vm), slot(slot), address(address) {}
    ~Reference() override { Release(); }

    // A handle can go at any moment, so the entry is only noted here, and freed when Lua is ready for it.
    void Release() {
        if (const Ref<LuaVm> owner = std::move(vm); owner && owner->IsOpen()) VmAccess::Released(*owner, slot);
    }

    Ref<LuaVm> vm;  // none once released
    int slot;
    const void* address;
};

Reference* Usable(const AnyRef& reference) {
    auto* own = static_cast<Reference*>(reference.Identity());
    return own && own->vm && own->vm->IsOpen() ? own : nullptr;
}

/// Runs `work` with the handle's value at index 1.
template <class Work>
void With(const LuaHandle& handle, const Work& work) {
    HandleAccess::VmFor(handle)->WithState([&](lua_State* L) {
        HandleAccess::Push(L, handle);
        work(L);
    });
}

void CallWithArguments(lua_State* L, std::span<const Argument> arguments, int resultCount) {
    for (const Argument& argument : arguments) Push(L, argument);
    lua_call(L, static_cast<int>(arguments.size()), resultCount);
}

}  // namespace

LuaHandle HandleAccess::Make(lua_State* L, int index) {
    LuaHandle handle;
    if (lua_isnoneornil(L, index) || !VmOf(L).IsOpen()) return handle;
    luaL_checkstack(L, 3, nullptr);
    const void* address = lua_topointer(L, index);
    lua_pushvalue(L, index);
    VmAccess::FreeReleased(L);
    handle.reference = engine::Make<binding::Reference>(VmOf(L), luaL_ref(L, LUA_REGISTRYINDEX), address);
    return handle;
}

void HandleAccess::Push(lua_State* L, const LuaHandle& handle) {
    const binding::Reference* reference = Usable(handle.reference);
    if (!reference) return lua_pushnil(L);
    if (reference->vm != &VmOf(L)) throw LuaError("A value of one Lua VM cannot be handed to another");
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference->slot);
}

Ref<LuaVm> HandleAccess::VmFor(const LuaHandle& handle) {
    if (Ref<LuaVm> vm = handle.Vm()) return vm;
    throw LuaError("The Lua value is absent or released, or its VM has been closed");
}

LuaHandle::operator bool() const {
    return Usable(reference);
}

void LuaHandle::Release() const {
    if (const AnyRef kept = reference) static_cast<Reference&>(*kept).Release();
}

Ref<LuaVm> LuaHandle::Vm() const {
    return *this ? Usable(reference)->vm : nullptr;
}

const void* LuaHandle::Address() const {
    return *this ? Usable(reference)->address : nullptr;
}

void LuaTable::Set(Argument key, Argument value) const {
    With(*this, [&](lua_State* L) {
        Push(L, key);
        Push(L, value);
        lua_settable(L, 1);
    });
}

bool LuaTable::Contains(Argument key) const {
    bool found = false;
    With(*this, [&](lua_State* L) {
        Push(L, key);
        found = lua_gettable(L, 1) != LUA_TNIL;
    });
    return found;
}

int64_t LuaTable::Length() const {
    int64_t length = 0;
    With(*this, [&](lua_State* L) { length = luaL_len(L, 1); });
    return length;
}

std::vector<std::pair<LuaValue, LuaValue>> LuaTable::Pairs() const {
    std::vector<std::pair<LuaValue, LuaValue>> pairs;
    With(*this, [&](lua_State* L) {
        for (lua_pushnil(L); lua_next(L, 1); lua_pop(L, 1)) {
            pairs.emplace_back(ValueAccess::Make(L, 2), ValueAccess::Make(L, 3));
        }
    });
    return pairs;
}

void LuaTable::SetMetatable(const LuaTable& metatable) const {
    With(*this, [&](lua_State* L) {
        Push(L, metatable);
        lua_setmetatable(L, 1);
    });
}

LuaTable LuaTable::Duplicate() const {
    LuaTable copy;
    if (*this) With(*this, [&](lua_State* L) { copy = binding::Read<LuaTable>(L, 1); });
    return copy;
}

void LuaTable::Read(Argument key, const Marshal& type, void* value) const {
    With(*this, [&](lua_State* L) {
        Push(L, key);
        lua_gettable(L, 1);
        ReadValue(L, 2, type, value, Reading::Answer);
    });
}

void LuaTable::ReadPath(std::string_view path, const Marshal& type, void* value) const {
    With(*this, [&](lua_State* L) {
        for (size_t start = 0; start <= path.size();) {
            if (!lua_istable(L, 1)) return;
            const std::string_view step = path.substr(start, path.find('.', start) - start);
            start += step.size() + 1;
            Push(L, step);
            lua_gettable(L, 1);
            lua_replace(L, 1);
        }
        try {
            ReadValue(L, 1, type, value, Reading::Answer);
        } catch (const LuaError& error) {
            throw LuaError(std::string(path) + ": " + error.what());
        }
    });
}

std::vector<LuaValue> LuaFunction::CallWith(std::span<const Argument> arguments) const {
    std::vector<LuaValue> results;
    With(*this, [&](lua_State* L) {
        CallWithArguments(L, arguments, LUA_MULTRET);
        for (int index = 1; index <= lua_gettop(L); ++index) results.push_back(ValueAccess::Make(L, index));
    });
    return results;
}

void LuaFunction::Invoke(std::span<const Argument> arguments, const Marshal& resultType, void* result) const {
    With(*this, [&](lua_State* L) {
        CallWithArguments(L, arguments, 1);
        if (result) ReadValue(L, 1, resultType, result, Reading::Answer);
    });
}

}  // namespace binding
