/*
 * Implements the recording fakes, which share one way of installing themselves. Calls to the
 * scripted Android side, static, on an object or constructing, all meet in `CallStatic`, which
 * records them and then looks for a script. The share service keeps each request's callback so
 * that a test can answer it later through `Report`.
 */
#include "support/engine/fake_platform.h"

#include "engine/object/strings.h"

namespace testing_support {

using namespace engine;

namespace {

// Registers the fake under its service type but returns it as its own type, so that the test can
// reach the recorded fields.
template <class Fake, class Service>
Ref<Fake> Installed() {
    Ref<Fake> fake = Make<Fake>();
    Service::Install(fake);
    return fake;
}

}  // namespace

Ref<ScriptedAndroid> ScriptedAndroid::Install() {
    return Installed<ScriptedAndroid, AndroidBridge>();
}

// A second script for the same method replaces the first.
void ScriptedAndroid::On(std::string method, Script script) {
    scripts[std::move(method)] = std::move(script);
}

void ScriptedAndroid::Answer(std::string method, AndroidValue result) {
    On(std::move(method), [result](const AndroidArguments&) { return result; });
}

// The lambda spells out its return type because a body that only throws would be deduced as void,
// which does not fit `Script`.
void ScriptedAndroid::Fail(std::string method, std::string message) {
    On(std::move(method), [message](const AndroidArguments&) -> AndroidValue { throw AndroidError(message); });
}

std::vector<std::string> ScriptedAndroid::CallTexts() const {
    std::vector<std::string> texts;
    texts.reserve(calls.size());
    for (const auto& [className, method, arguments] : calls) {
        texts.push_back(Format("{0}.{1}({2})", className, method, Strings::Join(arguments, ", ")));
    }
    return texts;
}

bool ScriptedAndroid::HasClass(std::string_view className) {
    return !missingClasses.contains(className);
}

// Goes through `CallStatic` as the method "new", so constructions are recorded and can be scripted
// too. Without an object from a script, the caller gets a plain one of the class.
Ref<AndroidObject> ScriptedAndroid::Construct(std::string_view className, const AndroidArguments& arguments) {
    Ref<AndroidObject> scripted = CallStatic(className, "new", arguments).AsObject();
    return scripted ? scripted : Make<AndroidObject>(std::string(className));
}

// A missing class throws before anything is recorded, while a call whose script throws is already
// in `calls`. For `Activity` and `GetChannelId`, the script "Activity.GetChannelId" is tried
// first, then "GetChannelId".
AndroidValue ScriptedAndroid::CallStatic(std::string_view className, std::string_view method,
                                         const AndroidArguments& arguments) {
    if (!HasClass(className)) throw AndroidError(Format("There is no class {0}", className));
    calls.push_back({std::string(className), std::string(method), arguments});
    auto found = scripts.find(Format("{0}.{1}", className, method));
    if (found == scripts.end()) found = scripts.find(std::string(method));
    // A copy, because a script may replace itself.
    return found == scripts.end() ? AndroidValue() : Script(found->second)(arguments);
}

AndroidValue ScriptedAndroid::Call(const Ref<AndroidObject>& object, std::string_view method,
                                   const AndroidArguments& arguments) {
    if (!object) throw AndroidError(Format("{0} was called on no object", method));
    return CallStatic(object->ClassName(), method, arguments);
}

Ref<RecordingDevice> RecordingDevice::Install() {
    return Installed<RecordingDevice, DeviceServices>();
}

bool RecordingDevice::OpenUrl(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

Ref<FakeStore> FakeStore::Install() {
    return Installed<FakeStore, DesktopStore>();
}

Ref<RecordingCrashService> RecordingCrashService::Install() {
    return Installed<RecordingCrashService, CrashService>();
}

Ref<RecordingShareService> RecordingShareService::Install() {
    return Installed<RecordingShareService, ShareService>();
}

// Id 2 picks `sharers[1]`; an id that was never given out makes `at` throw. The callback stays in
// the list.
void RecordingShareService::Report(const ShareResult& result) {
    sharers.at(result.requestId - 1)(result);
}

// Both lists grow together, so the new size is the id: the first request gets 1.
int32_t RecordingShareService::Share(const ShareRequest& request, Delegate<void(ShareResult)> onResult) {
    requests.push_back(request);
    sharers.push_back(std::move(onResult));
    return static_cast<int32_t>(requests.size());
}

// Answers before it returns, so the callback runs inside the caller's own call.
void RecordingShareService::RequestPolicyUrl(std::string_view language, Delegate<void(std::string)> onUrl) {
    policyLanguages.emplace_back(language);
    onUrl(policyUrl);
}

}  // namespace testing_support
