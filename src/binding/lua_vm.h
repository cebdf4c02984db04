// One Lua 5.3 state with the host's classes in reach. Any number may be open at once, all on the main thread.
//
//   Ref<LuaVm> vm = Make<LuaVm>();
//   vm->AddSearcher(&LoadScript);
//   vm->Run("require 'Boot'");
//   auto update = vm->Get<Delegate<void(float, float)>>("LuaUpdate.LuaUpdateEntry");
//   update(0.016f, 0.016f);
//
// It stays open until `Close`, until the last reference or handle to it goes, or until the reset list runs. A Lua error
// arrives as `LuaError`, and leaves the VM usable.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "binding/lua_handle.h"
#include "binding/lua_value.h"

struct lua_State;

namespace binding {

/// What a VM's scripts can reach. The base, package, coroutine, table, string, math and utf8 libraries are always
/// there. Whatever could crash or leave the process never is: native libraries, `os.exit`, `os.execute`, `io.popen`,
/// and the parts of `debug` that write.
struct LuaLibraries {
    bool host = true;   ///< the host's namespaces, and the table `Host`
    bool files = true;  ///< `io`, `os.remove`, `os.rename`, `dofile` and `loadfile`
};

class LuaVm final : public engine::Object {
public:
    /// Gives a module's source or bytecode by the name that `require` was given; none leaves it to the next searcher.
    using Searcher = engine::Delegate<std::optional<engine::Bytes>(const std::string& module)>;
    using NativeFunction = int (*)(lua_State*);

    explicit LuaVm(LuaLibraries libraries = {});
    ~LuaVm() override;

    /// The VM that a native function was called in.
    static engine::Ref<LuaVm> Of(lua_State* state);

    /// Searchers are asked in the order they were added, after the preloaded modules.
    void AddSearcher(Searcher searcher);
    /// Makes `require` of this name call the opener. See native.h.
    void Preload(std::string_view module, NativeFunction opener);

    /// Compiles Lua text. Its globals are `environment` if one is given.
    LuaFunction Load(std::string_view text, std::string_view chunkName = "chunk", const LuaTable& environment = {});
    /// Only for bytes from a trusted source, since Lua does not check bytecode.
    LuaFunction LoadCompiled(std::string_view bytecode, std::string_view chunkName);
    /// Compiles and runs Lua text, and gives what it returns.
    std::vector<LuaValue> Run(std::string_view text, std::string_view chunkName = "chunk",
                              const LuaTable& environment = {});

    LuaTable Globals();
    LuaTable NewTable();

    /// The value at a dot path from the globals; see `LuaTable::Get`.
    template <class T = LuaValue>
    T Get(std::string_view path) {
        return Globals().GetPath<T>(path);
    }

    /// Runs code that uses Lua's C interface, on an empty stack of the main thread. A Lua error in it becomes
    /// `LuaError`.
    template <class Work>
    void WithState(const Work& work) {
        Protect([](lua_State* state, const void* context) { (*static_cast<const Work*>(context))(state); }, &work);
    }

    /// Housekeeping: frees the references of handles that have gone, and lets go of objects that Lua has collected.
    void Tick();
    void CollectGarbage();
    size_t BytesInUse() const;

    /// From now on handles are unusable and nothing more is run. If a script is running, the state itself is closed
    /// once that has returned.
    void Close();
    bool IsOpen() const { return open; }

private:
    friend struct VmAccess;

    void Protect(void (*work)(lua_State*, const void*), const void* context);
    void CloseState();
    void FreeReleasedReferences(lua_State* thread);
    void DropCollectedObjects();

    lua_State* state = nullptr;
    bool open = true;
    int depth = 0;  // of calls into Lua that have not returned
    std::vector<int> releasedReferences;
    std::vector<engine::Ref<engine::Object>> collectedObjects;
};

}  // namespace binding
