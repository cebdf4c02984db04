// From Lua into C++.

#include "binding/internal/call.h"

#include <algorithm>
#include <bit>

#include "binding/internal/access.h"
#include "binding/internal/entry_patch.h"
#include "binding/internal/scope.h"
#include "binding/internal/transfer.h"
#include "binding/lua_error.h"
#include "binding/native.h"
#include "engine/object/format.h"

namespace binding {

/// An object that has been constructed in place, and lacks only what `Make` does after that.
struct Constructed {
    engine::Object* object;
};

}  // namespace binding

template <>
engine::Ref<engine::Object> engine::Make<engine::Object, binding::Constructed>(binding::Constructed&& constructed) {
    Ref<Object> made;
    made.object = constructed.object;
    made.object->FinishMaking(Type::Of(typeid(*constructed.object)));
    return made;
}

namespace binding {
namespace {

/// A pointer to a member function, taken apart.
struct MethodParts {
    uintptr_t pointer;
    ptrdiff_t adjustment;
};

/// The code to call for a member, which for a virtual method depends on `self`.
[[gnu::always_inline]] inline const void* Resolve(const Member& member, void*& self, Target target) {
    if (target == Target::Original) return OriginalEntry(member.address);
    if (!member.method) return member.address;
    const auto [pointer, adjustment] = std::bit_cast<MethodParts>(member.method);
#ifdef __aarch64__
    const bool isVirtual = adjustment & 1;
    const uintptr_t slot = pointer;
    self = static_cast<char*>(self) + (adjustment >> 1);
#else
    const bool isVirtual = pointer & 1;
    const uintptr_t slot = pointer - 1;
    self = static_cast<char*>(self) + adjustment;
#endif
    return isVirtual ? At<const void*>(At<const char*>(self) + slot) : reinterpret_cast<const void*>(pointer);
}

void* ReadSelf(lua_State* L, const Overload& overload, Target target) {
    if (void* self = ToInstance(L, 1, *overload.owner)) return self;
    // A destroyed object can still be asked whether it is, and a replaced method that ran on it can go on.
    const Box* box = ToBox(L, 1, BoxKind::Object);
    if (box && (overload.owner == &ObjectRecord() || target == Target::Original)) {
        if (void* self = box->record->Upcast(box->data, overload.owner)) return self;
    }
    throw LuaError("self: expected " + overload.owner->name + ", got " + DescribeValue(L, 1));
}

/// Scripts leave out-parameters out, unless they pass more arguments than the others take.
bool OutputsAreGiven(const Overload& overload, int given) {
    return given > static_cast<int>(overload.signature->parameterCount) - overload.outputCount;
}

void PushDefault(lua_State* L, std::string_view text) {
    if (text.starts_with('\'')) {
        lua_pushlstring(L, text.data() + 1, text.size() - 1);
    } else if (text.starts_with('@')) {
        PushNamedValue(L, text.substr(1));
    } else if (text == "true" || text == "false") {
        lua_pushboolean(L, text == "true");
    } else if (!lua_stringtonumber(L, std::string(text).c_str())) {
        lua_pushnil(L);
    }
}

/// The arguments of one call.
class Frame {
public:
    Frame(lua_State* L, const Overload& overload) : L(L), overload(overload), signature(*overload.signature) {}
    Frame(const Frame&) = delete;
    ~Frame() {
        while (made > 0) values[--made].~Temporary();
    }

    /// Reads the values from `first` to `last` of the stack.
    void Read(int first, int last) {
        const bool outputsGiven = OutputsAreGiven(overload, last - first + 1);
        if (!overload.takesRest && last - first + 1 > static_cast<int>(signature.parameterCount)) {
            throw LuaError("takes at most " + std::to_string(signature.parameterCount) + " arguments, got " +
                           std::to_string(last - first + 1));
        }
        int index = first;
        for (size_t at = 0; at < signature.parameterCount; ++at) {
            const Parameter& parameter = signature.parameters[at];
            if (parameter.type->kind == Kind::Rest) {
                Arguments()[at] = ReadRest(index, last);
                continue;
            }
            if (!outputsGiven && overload.outputCount && IsOutput(parameter)) {
                Arguments()[at] = NewValue().Emplace(*parameter.type);
                continue;
            }
            try {
                Arguments()[at] = ReadArgument(at, index <= last ? index : 0);
            } catch (const LuaError& error) {
                const std::string name(overload.parameters[at].name);
                throw LuaError("argument " + std::to_string(index - first + 1) +
                               (name.empty() ? "" : " (" + name + ")") + ": " + error.what());
            }
            ++index;
        }
    }

    /// Answers how many results it pushed.
    int Invoke(const void* function, void* self) {
        addresses[0] = self;
        void* const* arguments = self ? addresses : addresses + 1;
        const Marshal& type = *signature.result.type;
        if (type.kind == Kind::Void) {
            overload.invoke(function, arguments, nullptr);
        } else if (signature.result.passing != Passing::Value) {
            const void* address = nullptr;
            overload.invoke(function, arguments, static_cast<void*>(&address));
            PushValue(L, type, address);
        } else {
            Temporary result;
            overload.invoke(function, arguments, result.Reserve(type));
            result.Adopt(type);
            PushValue(L, type, result.Get());
        }
        return (type.kind != Kind::Void) + PushOutputs();
    }

private:
    struct Rest {
        std::vector<LuaValue> values;
        std::vector<engine::FormatArg> views;
        engine::FormatArgs all;
    };

    void** Arguments() { return addresses + 1; }
    Temporary& NewValue() { return *new (&values[made++]) Temporary; }

    /// `index` is 0 for an argument that was left out.
    void* ReadArgument(size_t at, int index) {
        const Parameter& parameter = signature.parameters[at];
        const Marshal& type = *parameter.type;
        const auto& fallback = overload.parameters[at].fallback;
        if (index == 0 || (fallback && lua_isnil(L, index) && FitOf(L, index, type) != Fit::Good)) {
            if (fallback && fallback->empty()) return NewValue().Emplace(type);
            PushDefault(L, fallback.value_or(""));
            index = lua_gettop(L);
        }
        if (parameter.passing != Passing::Value) {
            if (void* borrowed = Borrow(L, index, type)) return borrowed;
            if (type.kind == Kind::Type) ThrowMismatch(L, index, type);
            if (lua_isnil(L, index) && IsOutput(parameter)) return NewValue().Emplace(type);
        }
        return ReadNew(L, index, type, NewValue(), Reading::Argument);
    }

    void* ReadRest(int first, int last) {
        rest = std::make_unique<Rest>();
        for (int index = first; index <= last; ++index) rest->values.push_back(ValueAccess::Make(L, index));
        rest->views = std::vector<engine::FormatArg>(rest->values.begin(), rest->values.end());
        rest->all = rest->views;
        return &rest->all;
    }

    int PushOutputs() {
        for (size_t at = 0; overload.outputCount && at < signature.parameterCount; ++at) {
            if (IsOutput(signature.parameters[at])) PushValue(L, *signature.parameters[at].type, Arguments()[at]);
        }
        return overload.outputCount;
    }

    lua_State* L;
    const Overload& overload;
    const Signature& signature;
    void* addresses[MaxParameters + 1];  // `this` first
    std::unique_ptr<Rest> rest;
    size_t made = 0;
    union {
        Temporary values[MaxParameters];
    };
};

int ConstructInstance(lua_State* L, const Overload& overload, Frame& frame) {
    ClassRecord& record = *overload.owner;
    if (record.category == Category::Value) {
        auto held = engine::Make<HeldValue>();
        frame.Invoke(overload.member->address, held->value.Reserve(record.marshal));
        held->value.Adopt(record.marshal);
        PushValue(L, record.marshal, held->value.Get());
        return 1;
    }
    if (record.category != Category::Object || !record.info) throw LuaError("scripts cannot make one");

    const Allocator& allocator = record.parts.front()->allocator;
    void* memory = allocator.allocate ? allocator.allocate(record.size) : ::operator new(record.size);
    try {
        frame.Invoke(overload.member->address, memory);
    } catch (const std::exception&) {
        allocator.release ? allocator.release(memory, record.size) : ::operator delete(memory);
        throw;
    }
    auto* object = static_cast<engine::Object*>(record.Upcast(memory, &ObjectRecord()));
    PushObject(L, *engine::Make<engine::Object>(Constructed{object}));
    return 1;
}

/// The short way for the commonest calls. Answers -1, having done nothing, if an argument is not just what is wanted.
[[gnu::always_inline]] inline int CallWithNumbers(lua_State* L, const Overload& overload, int count) {
    union Number {
        bool truth;
        lua_Integer integer;
        float single;
        double real;
    };
    const Signature& signature = *overload.signature;
    const int first = overload.takesSelf;
    if (count != first + static_cast<int>(signature.parameterCount)) return -1;

    Number numbers[MaxParameters + 1];
    void* arguments[MaxParameters + 1];
    if (first) {
        arguments[0] = ToInstance(L, 1, *overload.owner);
        if (!arguments[0]) return -1;
    }
    for (int at = first; at < count; ++at) {
        const Marshal& type = *signature.parameters[at - first].type;
        Number& number = numbers[at];
        int fits = 0;
        if (type.kind == Kind::Integer) {
            number.integer = lua_tointegerx(L, at + 1, &fits);
            fits &= FitsInteger(type, number.integer);
        } else if (type.kind == Kind::Float) {
            number.single = static_cast<float>(lua_tonumberx(L, at + 1, &fits));
        } else if (type.kind == Kind::Double) {
            number.real = lua_tonumberx(L, at + 1, &fits);
        } else {
            fits = lua_isboolean(L, at + 1);
            number.truth = lua_toboolean(L, at + 1);
        }
        if (!fits) return -1;
        arguments[at] = &number;
    }

    Number result;
    overload.invoke(Resolve(*overload.member, arguments[0], Target::Current), arguments, &result);
    if (signature.result.type->kind == Kind::Void) return 0;
    PushCommon(L, *signature.result.type, &result);
    return 1;
}

/// The sum of the arguments' fits, less a little for each one that is left out; none if one does not fit.
std::optional<int> Score(lua_State* L, const Overload& overload, int count) {
    constexpr int FitWeight = 2 * MaxParameters;
    int index = 1;
    if (overload.takesSelf) {
        const Box* box = ToBox(L, index++);
        if (!box || !box->record || !box->record->Upcast(box->data, overload.owner)) return std::nullopt;
    }
    const int given = count - overload.takesSelf;
    const bool tooMany = !overload.takesRest && given > static_cast<int>(overload.signature->parameterCount);
    if (tooMany || !overload.problem.empty()) return std::nullopt;

    const bool outputsGiven = OutputsAreGiven(overload, given);
    int score = overload.takesSelf * FitWeight * static_cast<int>(Fit::Exact) - outputsGiven * MaxParameters;
    for (size_t at = 0; at < overload.signature->parameterCount; ++at) {
        const Parameter& parameter = overload.signature->parameters[at];
        if (!outputsGiven && IsOutput(parameter)) continue;
        const bool hasDefault = overload.parameters[at].fallback.has_value();
        const Fit fit = FitOf(L, index, *parameter.type);
        if (fit == Fit::None && !(hasDefault && lua_isnoneornil(L, index))) return std::nullopt;
        score += index <= count ? FitWeight * static_cast<int>(fit) : hasDefault ? -1 : -2;
        ++index;
    }
    return score;
}

[[noreturn]] void ThrowNoOverload(lua_State* L, std::span<const Overload> overloads) {
    std::string text = "no overload takes (";
    for (int index = 1; index <= lua_gettop(L); ++index) text += (index > 1 ? ", " : "") + DescribeValue(L, index);
    text += "); there are";
    for (const Overload& overload : overloads) {
        std::string list = overload.takesSelf ? "self" : "";
        for (const Parameter& each : std::span(overload.signature->parameters, overload.signature->parameterCount)) {
            if (!IsOutput(each)) list += (list.empty() ? "" : ", ") + NameOf(*each.type);
        }
        text += " (" + list + ")";
    }
    throw LuaError(text);
}

[[gnu::noinline]] int CallWithAnything(lua_State* L, const Overload& overload, int count, Target target) {
    if (!overload.problem.empty()) throw LuaError("scripts cannot call it: " + overload.problem);
    void* self = overload.takesSelf ? ReadSelf(L, overload, target) : nullptr;
    if (overload.signature->parameterCount > 2) luaL_checkstack(L, 2 * MaxParameters + LUA_MINSTACK, nullptr);

    Frame frame(L, overload);
    frame.Read(overload.takesSelf + 1, count);
    if (overload.member->role == Role::Constructor) return ConstructInstance(L, overload, frame);
    const void* function = Resolve(*overload.member, self, target);
    return frame.Invoke(function, self);
}

int CallFunction(lua_State* L) {
    const auto& binding = At<Binding>(lua_touserdata(L, lua_upvalueindex(1)));
    try {
        if (const Overload& first = binding.overloads.front(); first.onlyNumbers && binding.overloads.size() == 1) {
            if (const int results = CallWithNumbers(L, first, lua_gettop(L)); results >= 0) return results;
        }
        return CallBest(L, binding.overloads);
    } catch (const std::exception& exception) {
        return RaiseInLua(L, binding.fullName, exception);
    }
}

}  // namespace

int CallOverload(lua_State* L, const Overload& overload, int count, Target target) {
    if (overload.onlyNumbers && target == Target::Current) {
        if (const int results = CallWithNumbers(L, overload, count); results >= 0) return results;
    }
    return CallWithAnything(L, overload, count, target);
}

int CallBest(lua_State* L, std::span<const Overload> overloads, Target target) {
    const int count = lua_gettop(L);
    if (overloads.size() == 1) return CallOverload(L, overloads.front(), count, target);

    luaL_checkstack(L, MaxParameters + LUA_MINSTACK, nullptr);
    const Overload* best = nullptr;
    std::optional<int> bestScore;
    for (const Overload& overload : overloads) {
        if (const std::optional<int> score = Score(L, overload, count); score > bestScore) {
            best = &overload;
            bestScore = score;
        }
    }
    if (!best) ThrowNoOverload(L, overloads);
    return CallOverload(L, *best, count, target);
}

void PushFunction(lua_State* L, const Binding& binding) {
    lua_pushlightuserdata(L, const_cast<Binding*>(&binding));
    lua_pushcclosure(L, CallFunction, 1);
}

int CallDelegate(lua_State* L) {
    try {
        const Box* box = ToBox(L, lua_upvalueindex(1));
        if (!box) throw LuaError("it has been collected");
        if (const std::string problem = ProblemOf(*box->type); !problem.empty()) throw LuaError(problem);

        const auto& operations = OperationsOf<DelegateOperations>(*box->type);
        const std::span parameters(operations.signature->parameters, operations.signature->parameterCount);
        Overload overload{.signature = operations.signature, .invoke = operations.invoke};
        overload.parameters.resize(parameters.size());
        overload.outputCount = static_cast<int>(std::ranges::count_if(parameters, IsOutput));

        // Like any Lua function, a callback ignores arguments that it has no use for.
        const int count = std::min(lua_gettop(L), static_cast<int>(parameters.size()));
        luaL_checkstack(L, 2 * MaxParameters + LUA_MINSTACK, nullptr);
        Frame frame(L, overload);
        frame.Read(1, count);
        return frame.Invoke(box->data, nullptr);
    } catch (const std::exception& exception) {
        return RaiseInLua(L, "a callback of the host", exception);
    }
}

int RaiseInLua(lua_State* L, std::string_view name, const std::exception& exception) {
    std::string text = name.empty() ? exception.what() : std::string(name) + ": " + exception.what();
    if (auto* error = dynamic_cast<const engine::Error*>(&exception); error && !error->Trace().empty()) {
        text += "\n" + error->Trace();
    }
    lua_settop(L, 0);
    luaL_where(L, 1);
    lua_pushlstring(L, text.data(), text.size());
    lua_concat(L, 2);
    return lua_error(L);
}

int RaiseInLua(lua_State* state, const std::exception& exception) {
    return RaiseInLua(state, {}, exception);
}

}  // namespace binding
