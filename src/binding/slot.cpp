/*
 * Decides, for each call that comes through a slot, whether the method's body or a Lua function
 * runs. ReplaceSlot enters the function under the method's full name, and RunSlot looks it up by
 * that name. While a replacement runs, its call lies on a stack, where RunBody finds it when the
 * script calls the original.
 */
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
// Innermost call last, since a replacement may itself call a method that is replaced. The calls
// belong to the callers of RunSlot and are only pointed to.
auto& runningCalls = *new std::vector<const SlotCall*>;
std::atomic<std::thread::id> mainThread;

Marshal TypeOf(const detail::SlotValue& value) {
    if (!value.type) return *MarshalOf<void>();
    if (*value.type == typeid(int32_t)) return *MarshalOf<int32_t>();
    if (*value.type == typeid(engine::Type)) return *MarshalOf<engine::Type>();
    const Marshal& ofClass = RecordOf(*value.type).marshal;
    return value.isReference ? Marshal{.kind = Kind::Ref, .size = sizeof(AnyRef), .element = &ofClass} : ofClass;
}

void RunReplacement(lua_State* L, const LuaFunction& function, const SlotCall& call) {
    HandleAccess::Push(L, function);
    for (const detail::SlotValue& argument : call.arguments) Push(L, {TypeOf(argument), argument.address});
    lua_call(L, static_cast<int>(call.arguments.size()), 1);
    if (call.result.type)
        ReadValue(L, -1, TypeOf(call.result), const_cast<void*>(call.result.address), Reading::Answer);
}

/// Its upvalue is the method's name.
int RunBody(lua_State* L) {
    const std::string_view name = lua_tostring(L, lua_upvalueindex(1));
    // Only the innermost call counts: while A's replacement is inside B's, the original of A is
    // refused.
    if (runningCalls.empty() || runningCalls.back()->name != name) {
        throw LuaError("the original of " + std::string(name) + " can be called only by its replacement");
    }
    const SlotCall& call = *runningCalls.back();
    call.run(call.body);
    PushValue(L, TypeOf(call.result), call.result.address);
    return 1;
}

}  // namespace

std::atomic<bool> detail::anySlotReplaced = false;

void detail::RunSlot(const SlotCall& call) {
    if (std::this_thread::get_id() != mainThread.load()) return call.run(call.body);
    const auto found = replacements.find(call.name);
    if (found == replacements.end()) return call.run(call.body);

    runningCalls.push_back(&call);
    // The lambda holds its own copy of the function, because the script may replace or drop this
    // very slot while it runs, which changes the entry behind `found`.
    engine::Guarded([&, function = found->second] {
        HandleAccess::VmFor(function)->WithState([&](lua_State* L) { RunReplacement(L, function, call); });
    });
    runningCalls.pop_back();
}

void ReplaceSlot(const std::string& fullName, const LuaFunction& function) {
    mainThread = std::this_thread::get_id();
    // An empty function ends a replacement: it is stored first, and ForgetClosedSlots then removes
    // the entry. `old` lives until the table is in order again.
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
