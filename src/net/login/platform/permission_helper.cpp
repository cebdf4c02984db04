/*
 * Passes permission requests to a Java helper object and runs a stored action when the answer
 * arrives as a plug-in message. There is one slot for each of the three answers, so a new request
 * replaces the actions of the one before, and code that runs an action copies it first. A list of
 * permissions is asked in turn: each answer, of whichever kind, leads back into `NextPermission`
 * until the list is used up. Where Android is absent or a request's call throws, the denied action
 * runs inside the request itself, so callers must be ready for an answer before the request
 * returns.
 */
#include "net/login/platform/permission_helper.h"

#include "core/log/qv_log.h"
#include "engine/codec/json.h"
#include "engine/object/reset.h"
#include "engine/os/android_bridge.h"
#include "tables/table_string.h"

namespace ZR {
namespace {

using QVClient::QVLog;

// `GetInstance` tests this holder each time, so an emptied holder leads to a new helper that is
// registered and connected again.
engine::Resettable<Ref<PermissionHelper>> instance{engine::ResetStage::Game};

// String table ids for the dialog. The explanation is a pattern with two places, the permission's
// name and then its use.
constexpr int32_t kTitle = 1521;
constexpr int32_t kExplanation = 1522;
constexpr int32_t kAllow = 1400;
constexpr int32_t kRefuse = 1401;

std::string String(int32_t id) {
    return ::TableString::Get(id);
}

/// A desktop has no Android side, and nothing there needs asking: that is said once, when the helper is made.
bool HasAndroid() {
    return engine::AndroidBridge::Current()->IsPresent();
}

/// One run of `RequestPermissions`: its own index, so that a later run does not disturb it.
struct Sequence : Object {
    std::vector<std::string> permissions;
    // Read in pairs: permission 0 uses entries 0 and 1, permission 1 uses entries 2 and 3.
    std::vector<int32_t> ids;
    Delegate<void()> onPermissions;
    // The next permission to ask for; equal to the list's size once all have been asked.
    size_t index = 0;
};

// Asks for one permission and hands itself on as the answer to it. If each request is refused at
// once, the calls nest, and `onPermissions` has run before `RequestPermissions` returns.
void NextPermission(Weak<PermissionHelper> helper, Ref<Sequence> sequence) {
    if (sequence->index >= sequence->permissions.size()) {
        // An empty list comes here on the first call, so its action still runs.
        const Delegate<void()> done = sequence->onPermissions;
        if (done) done();
        return;
    }
    // The index moves on before the request, because an answer may come inside it and ask for the next one.
    const size_t at = sequence->index++;
    const std::string& permission = sequence->permissions[at];
    QVLog::Info("RequestPermissions=== {0}", permission);
    // With `at` = 1 these read entries 2 and 3. A list that is too short gives id 0 instead of a
    // read past its end.
    const int32_t nameId = 2 * at < sequence->ids.size() ? sequence->ids[2 * at] : 0;
    const int32_t usageId = 2 * at + 1 < sequence->ids.size() ? sequence->ids[2 * at + 1] : 0;
    // Granted, denied and denied forever all continue the same way. The sequence is held strongly,
    // which keeps it alive between a request and its answer.
    const auto next = [helper, sequence] { NextPermission(helper, sequence); };
    // The helper keeps these actions, so they hold it weakly.
    helper->RequestPermission(permission, next, next, [next](bool) { next(); }, nameId, usageId);
}

}  // namespace

Ref<PermissionHelper> PermissionHelper::GetInstance() {
    if (!*instance) {
        Ref<PermissionHelper> made = Make<PermissionHelper>();
        *instance = made;
        // The holder is already filled here, so a nested `GetInstance` during registration finds
        // this helper and does not make a second.
        SDKPluginMessageProcessor::GetInstance()->AddMessageObserver(made);
        made->javaHelperInstance = made->ObtainHelper();
    }
    return *instance;
}

Ref<engine::AndroidObject> PermissionHelper::ObtainHelper() {
    if (!HasAndroid()) {
        QVLog::Info("PermissionHelper: this device has no Android side, so no permission is asked for");
        return nullptr;
    }
    // A failure ends here with a null helper, so `GetInstance` still returns a usable observer.
    try {
        const Ref<engine::AndroidBridge> android = engine::AndroidBridge::Current();
        android->Construct(kAndroidClass);
        return android->CallStatic(kAndroidClass, "getInstance").AsObject();
    } catch (const std::exception& error) {
        QVLog::Warning("PermissionHelper: no Android helper: {0}", error.what());
        return nullptr;
    }
}

void PermissionHelper::RunDenied(std::string_view call, const std::exception& error) {
    QVLog::Error("PermissionHelper::{0} failed: {1}", call, error.what());
    RunDenied();
}

void PermissionHelper::RunDenied() {
    // A copy, since the action may start another request, as `NextPermission` does, and so assign
    // `OnDenied` while it is still running.
    const Delegate<void()> denied = OnDenied;
    if (denied) denied();
}

void PermissionHelper::RequestPermission(std::string permission, Delegate<void()> onGranted, Delegate<void()> onDenied,
                                         Delegate<void(bool)> onDeniedForever, int32_t nameStrId, int32_t usageStrId) {
    // Stored before anything can answer: `RunDenied` reads `OnDenied`, and a reply may arrive
    // during the Android call.
    OnGranted = std::move(onGranted);
    OnDenied = std::move(onDenied);
    OnDeniedForever = std::move(onDeniedForever);
    if (!HasAndroid()) return RunDenied();
    try {
        // Inside the `try`, so that a failed text lookup or format also ends as a denial.
        const std::string explanation = engine::Format(String(kExplanation), String(nameStrId), String(usageStrId));
        engine::AndroidBridge::Current()->Call(
            javaHelperInstance, "requestPermission",
            {permission, String(kTitle), explanation, String(kAllow), String(kRefuse)});
    } catch (const std::exception& error) {
        RunDenied("RequestPermission", error);
    }
}

void PermissionHelper::RequestPermissions(std::vector<std::string> permissions, std::vector<int32_t> permissionStrId,
                                          Delegate<void()> onPermissions) {
    Ref<Sequence> sequence = Make<Sequence>();
    sequence->permissions = std::move(permissions);
    sequence->ids = std::move(permissionStrId);
    sequence->onPermissions = std::move(onPermissions);
    NextPermission(Weak<PermissionHelper>(this), sequence);
}

// False covers three cases: asked before, no Android side, and a failed call. Only the last is
// logged here.
bool PermissionHelper::IsFirstTimeRequest(std::string permission) {
    if (!HasAndroid()) return false;
    try {
        return engine::AndroidBridge::Current()->Call(javaHelperInstance, "isFirstTimeRequest", {permission}).AsBool();
    } catch (const std::exception& error) {
        QVLog::Warning("PermissionHelper::IsFirstTimeRequest {0}: {1}", permission, error.what());
        return false;
    }
}

void PermissionHelper::RequestPermissionOverlay(Delegate<void()> onGranted, Delegate<void()> onDenied) {
    OnGranted = std::move(onGranted);
    OnDenied = std::move(onDenied);
    if (!HasAndroid()) return RunDenied();
    try {
        const Ref<engine::AndroidBridge> android = engine::AndroidBridge::Current();
        // Fetches the Java object again and keeps it, so later permission requests use this one
        // too.
        javaHelperInstance = android->CallStatic(kAndroidClass, "getInstance").AsObject();
        android->Call(javaHelperInstance, "requestDrawOverlays");
    } catch (const std::exception& error) {
        RunDenied("RequestPermissionOverlay", error);
    }
}

std::string PermissionHelper::GetMessageType() {
    return MESSAGE_TYPE;
}

void PermissionHelper::ReceiveMessage(const engine::Json& message) {
    QVLog::Info("PermissionHelper::ReceiveMessage {0}", message.ToString());
    // The answer sits one level down, under "message". A type other than the three below is logged
    // and otherwise ignored.
    const engine::Json& inner = message["message"];
    const std::string type = inner["type"].PlainText();
    // Copies, because an action may start the next request, which replaces them.
    if (type == "OnGranted") {
        const Delegate<void()> action = OnGranted;
        if (action) action();
    } else if (type == "OnDenied") {
        const Delegate<void()> action = OnDenied;
        if (action) action();
    } else if (type == "OnDeniedForever") {
        const Delegate<void(bool)> action = OnDeniedForever;
        const engine::Json& firstTime = inner["firstTime"];
        // Accepts a JSON boolean or the exact text "true"; another text, such as "1", counts as
        // false.
        const bool first = firstTime.IsBool() ? firstTime.AsBool() : firstTime.PlainText() == "true";
        if (action) action(first);
    }
}

}  // namespace ZR
