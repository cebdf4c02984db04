#include "binding/slot.h"

#include <thread>

#include "binding/internal/access.h"
#include "binding/internal/replacement.h"
#include "binding/internal/transfer.h"
#include "binding/native.h"
#include "engine/object/log.h"

namespace binding {
namespace {

using detail::SlotCall;

// Never destroyed: a VM may close after `main`.
auto& replacements = *new engine::HashMap<std::string, LuaFunction>;
auto& runningCalls = *new std::vector<const SlotCall*>;
std::atomic<std::thread::id> mainThread;

/// Its upvalue is the method's name.
int RunBody(lua_State* L) {
    const std::string_view name = lua_tostring(L, lua_upvalueindex(1));
    if (runningCalls.empty() || runningCalls.back()->name != name) {
        throw LuaError("the original of " + std::string(name) + " can be called only by its replacement");
    }
    const SlotCall& call = *runningCalls.back();
    Temporary result;
    call.runBody(call.body, call.result ? result.Emplace(*call.resultType) : nullptr);
    PushValue(L, *call.resultType, result.Get());
    return 1;
}

}  // namespace

std::atomic<bool> detail::anySlotReplaced = false;

void detail::RunSlot(const SlotCall& call) {
    if (std::this_thread::get_id() != mainThread.load()) return call.runBody(call.body, call.result);
    const auto found = replacements.find(call.name);
    if (found == replacements.end()) return call.runBody(call.body, call.result);

    runningCalls.push_back(&call);
    engine::Guarded([&, function = found->second] {
        HandleAccess::VmFor(function)->WithState([&](lua_State* L) {
            HandleAccess::Push(L, function);
            for (const Argument& argument : call.arguments) Push(L, argument);
            lua_call(L, static_cast<int>(call.arguments.size()), 1);
            if (call.result) ReadValue(L, -1, *call.resultType, call.result, Reading::Answer);
        });
    });
    runningCalls.pop_back();
}

void ReplaceSlot(const std::string& fullName, const LuaFunction& function) {
    mainThread = std::this_thread::get_id();
    const LuaFunction old = std::exchange(replacements[fullName], function);
    ForgetClosedSlots();
}

void PushSlotOriginal(lua_State* L, const std::string& fullName) {
    Push(L, fullName);
    lua_pushcclosure(L, Native<RunBody>, 1);
}

void ForgetClosedSlots() {
    std::erase_if(replacements, [](const auto& entry) { return !entry.second; });
    detail::anySlotReplaced = !replacements.empty();
}

}  // namespace binding
