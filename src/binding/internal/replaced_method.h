#pragma once

#include <array>
#include <thread>

#include "binding/internal/box.h"
#include "binding/internal/entry_patch.h"
#include "binding/lua_handle.h"

namespace binding {

/// Why the function cannot be replaced; empty if it can.
std::string ProblemOfReplacing(const Overload& overload);

/// One function that has been replaced at some time, and what runs for it now.
class ReplacedMethod {
public:
    explicit ReplacedMethod(const Overload& overload);
    ReplacedMethod(const ReplacedMethod&) = delete;

    void SetPatch(LuaFunction function);
    void SetScript(LuaFunction function);
    /// Drops functions that are no longer usable, and gives the method its own entry back if none is left.
    void Refresh();

    /// A Lua error is logged and answered with a default, since the caller may be one that must not throw.
    void Run(void* const* arguments, void* result);

private:
    bool HasSelf() const { return overload.member->role != Role::Function; }
    engine::Object* SelfAsObject(void* const* arguments) const;
    void RunOriginal(void* const* arguments, void* result) const;
    void RunConstructor(const LuaFunction& function, void* const* arguments) const;
    void RunScript(lua_State* L, void* const* arguments, Temporary& answer) const;
    void Deliver(const Temporary& answer, void* result);

    const Overload overload;
    const std::thread::id mainThread = std::this_thread::get_id();
    EntryPatch entry;
    bool isOn = false;
    LuaFunction patch;
    LuaFunction script;
    // A result that is a reference or a view must outlive the call. It lasts until this many more have been given.
    std::array<AnyRef, 16> recentResults;
    size_t resultCount = 0;
};

}  // namespace binding
