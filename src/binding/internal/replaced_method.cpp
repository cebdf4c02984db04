/*
 * Lets a Lua function run in place of a C++ method, or after a constructor. A patched entry leads
 * to RunReplaced, which finds the ReplacedMethod and calls Run; that chooses the function, or
 * falls back to the original body. RunScript pushes the arguments and reads the answer into a
 * Temporary, and Deliver then writes it in the form the C++ caller expects. The entry is switched
 * on only while there is a patch or a script.
 */
#include "binding/internal/replaced_method.h"

#include <deque>

#include "binding/internal/access.h"
#include "binding/internal/call.h"
#include "binding/internal/script_routine.h"
#include "binding/internal/transfer.h"
#include "engine/object/log.h"

namespace binding {
namespace {

/// What a result refers or points to, if that is an object.
const Marshal* ObjectBehind(const Parameter& result) {
    const Marshal& type = result.type->kind == Kind::Pointer ? *result.type->element : *result.type;
    return type.kind == Kind::Class && RecordOf(type).category != Category::Value ? &type : nullptr;
}

/// The type in which a script's answer is held until it is delivered.
const Marshal& AnswerType(const Parameter& result) {
    // The answer must outlive the Lua stack. An object is held by a counted reference, and text as
    // a string of its own, because a view would point into memory that Lua may free.
    if (ObjectBehind(result)) return *MarshalOf<AnyRef>();
    const bool isText = result.type->kind == Kind::StringView || result.type->kind == Kind::CString;
    return isText ? *MarshalOf<std::string>() : *result.type;
}

bool ReturnsRoutine(const Signature& signature) {
    return signature.result.type->kind == Kind::Class && IsRoutine(RecordOf(*signature.result.type));
}

}  // namespace

// Gives the first obstacle found, or empty text if the method can be replaced.
std::string ProblemOfReplacing(const Overload& overload) {
    if (!overload.member->number) return "it belongs to the engine, or has no body in a source file";
    if (!overload.member->address) return "it is declared but not defined";
    if (!overload.problem.empty()) return overload.problem;
    const Category category = overload.owner->category;
    if (overload.member->role != Role::Function && category != Category::Object && category != Category::Value) {
        return "its class can be neither counted nor copied";
    }
    // The kind is judged after AnswerType has had its say. A C string is held as a string and
    // passes, as does a pointer to an object, but a pointer to a plain number stays a pointer and
    // is refused.
    const Kind answer = AnswerType(overload.signature->result).kind;
    const bool isView =
        answer == Kind::ByteView || answer == Kind::Span || answer == Kind::Pointer || answer == Kind::Type;
    return isView ? "a script cannot give its result" : "";
}

void detail::RunReplaced(void* const* arguments, void* result) {
    At<ReplacedMethod>(EntryPatch::Arrived()).Run(arguments, result);
}

// The entry is given this object's address, which RunReplaced gets back, so the object must not
// move while the entry exists.
ReplacedMethod::ReplacedMethod(const Overload& overload)
    : overload(overload), entry(overload.member->address, At<Callable>(overload.member->type).thunk, this) {}

void ReplacedMethod::SetPatch(LuaFunction function) {
    patch = std::move(function);
    Refresh();
}

void ReplacedMethod::SetScript(LuaFunction function) {
    script = std::move(function);
    Refresh();
}

// The entry is switched only when the need for it changes, so exchanging one function for another
// leaves it alone. Turning it off also lets go of the results kept for callers.
void ReplacedMethod::Refresh() {
    if (!patch) patch = nullptr;
    if (!script) script = nullptr;
    if (const bool wanted = patch || script; wanted != isOn) {
        entry.Switch(wanted);
        isOn = wanted;
    }
    if (!isOn) recentResults = {};
}

void ReplacedMethod::Run(void* const* arguments, void* result) {
    // Other threads get the C++ body, since scripts run only on the main one.
    if (std::this_thread::get_id() != mainThread) return RunOriginal(arguments, result);
    // A patch wins over a script, which takes over again once the patch is cleared. The copy keeps
    // the function alive even if the script replaces it during the call.
    const LuaFunction function = patch ? patch : script;
    // An object whose destructor has begun must not reach a script, which could keep it.
    engine::Object* self = overload.takesSelf ? SelfAsObject(arguments) : nullptr;
    // Being destroyed is not enough to bypass the script: an object that can still be locked has
    // not begun its destructor.
    if (!function || (self && self->IsDestroyed() && !AnyWeak(self).Lock().Identity()))
        return RunOriginal(arguments, result);
    if (overload.member->role == Role::Constructor) return RunConstructor(function, arguments);

    Temporary answer;
    const bool answered = engine::Guarded([&] {
        function.Vm()->WithState([&](lua_State* L) {
            HandleAccess::Push(L, function);
            RunScript(L, arguments, answer);
        });
    });
    if (!result) return;
    if (answered) return Deliver(answer, result);
    // The caller needs a result even when the script failed, so it gets a default one, such as
    // empty text or a null pointer.
    Deliver(Temporary(AnswerType(overload.signature->result)), result);
}

engine::Object* ReplacedMethod::SelfAsObject(void* const* arguments) const {
    return static_cast<engine::Object*>(overload.owner->Upcast(arguments[0], &ObjectRecord()));
}

void ReplacedMethod::RunOriginal(void* const* arguments, void* result) const {
    // Calling the method's own address would arrive at the patch again, so the original entry is
    // used.
    overload.invoke(OriginalEntry(overload.member->address), arguments, result);
}

void ReplacedMethod::RunConstructor(const LuaFunction& function, void* const* arguments) const {
    // The constructor may move from what it is given by value.
    std::deque<Temporary> copies;
    // Slot 0 is the object under construction and the parameters follow, so two parameters make
    // three pointers. Only those passed by value are redirected to copies. A deque does not move
    // its elements as it grows, so the pointers into it stay good.
    std::vector<void*> kept(arguments, arguments + 1 + overload.signature->parameterCount);
    for (size_t at = 0; at < overload.signature->parameterCount; ++at) {
        const Parameter& parameter = overload.signature->parameters[at];
        if (parameter.passing == Passing::Value)
            kept[at + 1] = copies.emplace_back(*parameter.type, kept[at + 1]).Get();
    }
    // The object is fully built before the script sees it.
    RunOriginal(arguments, nullptr);

    engine::Guarded([&] {
        HandleAccess::VmFor(function)->WithState([&](lua_State* L) {
            Temporary nothing;
            HandleAccess::Push(L, function);
            RunScript(L, kept.data(), nothing);
        });
    });
}

void ReplacedMethod::RunScript(lua_State* L, void* const* arguments, Temporary& answer) const {
    const Signature& signature = *overload.signature;
    engine::Object* object = HasSelf() ? SelfAsObject(arguments) : nullptr;
    if (object) {
        PushObject(L, *object);
    } else if (HasSelf()) {
        PushStruct(L, *overload.owner, arguments[0]);
    }

    if (ReturnsRoutine(signature)) {
        // Adding the bool skips the pointer to self when there is one. The function lies at the
        // bottom of the stack, so everything above it counts as an argument: with self and two
        // arguments the top is 4 and the count is 3.
        PushArguments(L, signature, arguments + HasSelf());
        At<engine::Routine>(answer.Emplace(*signature.result.type)) = MakeScriptRoutine(L, lua_gettop(L) - 1);
        return;
    }
    CallScript(L, HasSelf(), signature, arguments + HasSelf());
    if (HasSelf() && !object && !(overload.member->flags & Member::ReadOnly)) {
        // An object is pushed as itself, but a struct has to be read back for the script's changes
        // to reach the caller's. Methods marked as read-only leave it untouched.
        ReadValue(L, 2, overload.owner->marshal, arguments[0], Reading::Stored);
    }

    if (signature.result.type->kind == Kind::Void) return;
    const Marshal* objectType = ObjectBehind(signature.result);
    // The answer is held as a reference to any object, so this is the last place where its class
    // can be checked against the declared one.
    if (objectType && !lua_isnil(L, -1) && !Borrow(L, -1, *objectType)) ThrowMismatch(L, -1, *objectType);
    ReadNew(L, -1, AnswerType(signature.result), answer, Reading::Answer);
}

// A result by value is constructed directly in the caller's storage, which holds no value yet.
void ReplacedMethod::Deliver(const Temporary& answer, void* result) {
    const Parameter& wanted = overload.signature->result;
    if (wanted.passing == Passing::Value && &answer.Type() == wanted.type) {
        return CopyConstruct(answer.Type(), result, answer.Get());
    }

    const auto held = engine::Make<HeldValue>(answer.Type(), answer.Get());
    // A reference, pointer or view needs something that outlives the call. The slots are used in
    // turn: with n of them, a result lasts until n more have been kept or the method is switched
    // off.
    recentResults[resultCount++ % recentResults.size()] = held;
    void* value = held->value.Get();
    if (const Marshal* objectType = ObjectBehind(wanted)) {
        const AnyRef& object = At<AnyRef>(value);
        if (!object && wanted.type->kind == Kind::Pointer) return void(At<void*>(result) = nullptr);
        // The cast finds the start of the whole object, which its own record needs to reach the
        // base that the caller wants.
        At<void*>(result) = RecordOf(*object).Upcast(dynamic_cast<void*>(object.Get()), &RecordOf(*objectType));
    } else if (wanted.type->kind == Kind::StringView) {
        At<std::string_view>(result) = At<std::string>(value);
    } else {
        // What is left is a C string, taken from the held text, or a reference, which is passed as
        // the address of the held value.
        At<const void*>(result) = wanted.type->kind == Kind::CString ? At<std::string>(value).c_str() : value;
    }
}

}  // namespace binding
