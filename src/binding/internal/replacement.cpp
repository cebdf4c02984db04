#include "binding/internal/replacement.h"

#include <algorithm>
#include <map>

#include "binding/internal/call.h"
#include "binding/internal/replaced_method.h"
#include "binding/native.h"

namespace binding {
namespace {

// Neither is ever destroyed: a stub, or a script's original, may lead into them at any time.
auto& methods = *new std::map<const Member*, ReplacedMethod>;
auto& originals = *new std::map<std::string, std::vector<Overload>>;

ReplacedMethod& MethodFor(const Overload& overload) {
    return methods.try_emplace(overload.member, overload).first->second;
}

std::vector<const Member*> OwnMembers(const ClassRecord& record, std::string_view name) {
    std::vector<const Member*> found;
    for (const ClassInfo* part : record.parts) {
        for (const Member& member : std::span(part->members, part->memberCount)) {
            if (member.name == name) found.push_back(&member);
        }
    }
    return found;
}

bool IsFunction(const Member& member) {
    return member.role == Role::Method || member.role == Role::Function || member.role == Role::Constructor;
}

bool HasSlot(const ClassRecord& record, std::string_view name) {
    return std::ranges::any_of(OwnMembers(record, name), [](const Member* each) { return each->role == Role::Slot; });
}

/// Throws with the reason if there is none.
const std::vector<Overload>& ReplaceableOverloads(ClassRecord& record, std::string_view name) {
    const std::string fullName = record.name + "." + std::string(name);
    if (auto known = originals.find(fullName); known != originals.end()) return known->second;

    std::vector<Overload> overloads;
    std::string problem = "its class declares no such method";
    for (const Member* member : OwnMembers(record, name)) {
        if (!IsFunction(*member)) continue;
        Overload overload = MakeOverload(record, *member);
        problem = ProblemOfReplacing(overload);
        if (problem.empty()) overloads.push_back(std::move(overload));
    }
    if (overloads.empty()) throw LuaError(fullName + " cannot be replaced: " + problem);
    // Making each one's patch is what finds a function that has no room for it.
    for (const Overload& overload : overloads) MethodFor(overload);
    return originals[fullName] = std::move(overloads);
}

int CallOriginal(lua_State* L) {
    const auto& overloads = At<std::vector<Overload>>(lua_touserdata(L, lua_upvalueindex(1)));
    const Overload& first = overloads.front();
    try {
        // The object has been constructed by the time that a script runs.
        return first.member->role == Role::Constructor ? 0 : CallBest(L, overloads, Target::Original);
    } catch (const std::exception& exception) {
        return RaiseInLua(L, first.owner->name + "." + first.member->name, exception);
    }
}

Overload FindByPatchNumber(uint64_t number) {
    for (const ClassInfo* part : AllClasses()) {
        for (const Member& member : std::span(part->members, part->memberCount)) {
            if (member.role != Role::Method && member.role != Role::Function) continue;
            if (member.number == number) return MakeOverload(*FindRecord(part->name), member);
        }
    }
    throw LuaError("no method has the patch number " + std::to_string(number));
}

}  // namespace

void ReplaceByName(ClassRecord& record, std::string_view name, const LuaFunction& function) {
    if (HasSlot(record, name)) return ReplaceSlot(record.name + "." + std::string(name), function);
    for (const Overload& overload : ReplaceableOverloads(record, name)) MethodFor(overload).SetScript(function);
}

void PushOriginal(lua_State* L, ClassRecord& record, std::string_view name) {
    if (HasSlot(record, name)) return PushSlotOriginal(L, record.name + "." + std::string(name));
    lua_pushlightuserdata(L, const_cast<std::vector<Overload>*>(&ReplaceableOverloads(record, name)));
    lua_pushcclosure(L, CallOriginal, 1);
}

void InstallPatch(std::span<const std::pair<uint64_t, LuaFunction>> functions) {
    std::map<ReplacedMethod*, LuaFunction> patched;
    for (const auto& [number, function] : functions) {
        const Overload overload = FindByPatchNumber(number);
        if (const std::string problem = ProblemOfReplacing(overload); !problem.empty()) {
            throw LuaError(overload.owner->name + "." + overload.member->name + " cannot be replaced: " + problem);
        }
        patched[&MethodFor(overload)] = function;
    }
    for (auto& [member, method] : methods) method.SetPatch(patched[&method]);
}

void ForgetClosedReplacements() {
    for (auto& [member, method] : methods) method.Refresh();
    ForgetClosedSlots();
}

}  // namespace binding
