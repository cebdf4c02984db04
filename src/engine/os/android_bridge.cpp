#include "engine/os/android_bridge.h"

#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/os/internal/service_slot.h"
#include "engine/os/worker.h"
#include "engine/scene/messages.h"

namespace engine {
namespace {

// Questions about what is there get "no", while attempts to use it throw, so callers can ask
// `IsPresent` first.
class NoAndroid final : public AndroidBridge {
public:
    bool IsPresent() const override { return false; }
    bool HasClass(std::string_view) override { return false; }
    Ref<AndroidObject> CurrentActivity() override { Fail("the current activity"); }
    Ref<AndroidObject> Construct(std::string_view className, const AndroidArguments&) override { Fail(className); }

    AndroidValue CallStatic(std::string_view className, std::string_view method, const AndroidArguments&) override {
        Fail(Format("{0}.{1}", className, method));
    }

    AndroidValue Call(const Ref<AndroidObject>&, std::string_view method, const AndroidArguments&) override {
        Fail(method);
    }

private:
    // Being `[[noreturn]]`, it lets the callers above end without returning a value.
    [[noreturn]] static void Fail(std::string_view wanted) {
        throw AndroidError(Format("Cannot reach {0}: this device has no Android side", wanted));
    }
};

// Belongs to the last stage, so whatever is dropped in earlier stages can still reach the bridge.
Resettable<detail::ServiceSlot<AndroidBridge, NoAndroid>> bridge{ResetStage::Devices};

/// The message leaves the value out, because it may be a token.
template <class T>
const T& Required(const AndroidValue& value, std::string_view kind) {
    // The held type must match exactly; nothing is converted. The returned reference points into
    // `value`.
    const T* held = std::get_if<T>(&value.Get());
    if (!held) throw AndroidError(Format("The Android side's answer is not {0}", kind));
    return *held;
}

struct Describe {
    std::string operator()(std::monostate) const { return "null"; }
    // The quotes tell the text "null" from a missing value.
    std::string operator()(const std::string& text) const { return '"' + text + '"'; }
    std::string operator()(const AndroidArray& array) const { return '[' + Strings::Join(array, ", ") + ']'; }
    std::string operator()(const auto& other) const { return ToText(other); }
};

}  // namespace

AndroidObject::AndroidObject(std::string className) : className(std::move(className)) {}

std::string AndroidObject::ToString() const {
    return className;
}

bool AndroidValue::IsNone() const {
    const auto* object = std::get_if<Ref<AndroidObject>>(&value);
    // A null object reference counts as none, just like an empty value.
    return object ? !*object : std::holds_alternative<std::monostate>(value);
}

bool AndroidValue::AsBool() const {
    return Required<bool>(*this, "a boolean");
}

int32_t AndroidValue::AsInt() const {
    return Required<int32_t>(*this, "an integer");
}

int64_t AndroidValue::AsLong() const {
    // Widens a 32-bit answer, but `AsInt` does not take a 64-bit one, which might not fit.
    return std::holds_alternative<int64_t>(value) ? std::get<int64_t>(value) : AsInt();
}

std::string AndroidValue::AsText() const {
    // None becomes empty text, so callers who must tell the two apart need `IsNone`.
    return IsNone() ? "" : Required<std::string>(*this, "a text");
}

Ref<AndroidObject> AndroidValue::AsObject() const {
    return IsNone() ? nullptr : Required<Ref<AndroidObject>>(*this, "an object");
}

std::string AndroidValue::ToString() const {
    // None is handled first, so that a null object is shown as "null" and never reaches `ToText`.
    return IsNone() ? Describe()(std::monostate()) : std::visit(Describe(), value);
}

Ref<AndroidBridge> AndroidBridge::Current() {
    return bridge->Get();
}

void AndroidBridge::Install(Ref<AndroidBridge> replacement) {
    // Lasts until `ResetAll` drops the slot; after that it must be installed again.
    bridge->installed = std::move(replacement);
}

void AndroidBridge::PostMessage(std::string objectName, std::string method, std::string text) {
    // The lambda holds copies of all three strings, because it may run after this call has
    // returned.
    MainThread::Post([=] { DeliverMessage(objectName, method, text); });
}

}  // namespace engine
