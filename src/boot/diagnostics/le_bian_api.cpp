/*
 * Each operation is one row of strings, a method name and its log messages, handed to a shared
 * caller together with a fallback value and a reader for the answer's type. The caller finds the
 * SDK's class through the Android bridge, passes the current activity to the static method and
 * converts what comes back. Class and activity are held in one shared record, so that later
 * operations reuse them.
 */
#include "boot/diagnostics/le_bian_api.h"

#include <optional>

#include "core/log/game_logger.h"
#include "core/settings/static_config.h"
#include "engine/object/reset.h"
#include "engine/os/android_bridge.h"

namespace ZR::Framework {

namespace {

/// Both are looked up on first use and kept for the run; a class that was not there stays missing.
struct Handles {
    Ref<engine::AndroidObject> s_ActivityContext;
    std::optional<std::string> s_Lebian;
    // Tells a class not yet looked up from one looked up and missing, since `s_Lebian` is empty in
    // both cases.
    bool classLookedUp = false;
};

engine::Resettable<Handles> handles{engine::ResetStage::Game};

/// What one operation calls and logs.
struct Operation {
    std::string_view method;
    std::string_view classNotFound;
    std::string_view failed;
    /// Logged around the call, for the two operations that have them.
    std::string_view start = {};
    std::string_view finish = {};
};

/// The SDK's class, or none when it is missing.
const std::optional<std::string>& Lebian() {
    if (!handles->classLookedUp) {
        handles->classLookedUp = true;
        const std::string className = LeBianAPI::SdkClassName();
        if (!className.empty() && engine::AndroidBridge::Current()->HasClass(className)) handles->s_Lebian = className;
    }
    return handles->s_Lebian;
}

const Ref<engine::AndroidObject>& ActivityContext() {
    // Unlike a missing class, a null activity is not remembered: the next call asks the bridge
    // again.
    if (!handles->s_ActivityContext) handles->s_ActivityContext = engine::AndroidBridge::Current()->CurrentActivity();
    return handles->s_ActivityContext;
}

/// Calls the SDK's static method with the activity, answering `fallback` on any failure.
template <class T, class Read>
T CallSdk(const Operation& operation, T fallback, Read read) {
    const std::optional<std::string>& lebian = Lebian();
    if (!lebian) {
        GameLogger::Error(operation.classNotFound);
        return fallback;
    }
    try {
        // Logged only once the class is known, so a missing class leaves just its own error line.
        if (!operation.start.empty()) GameLogger::Log(operation.start);
        const engine::AndroidValue answer =
            engine::AndroidBridge::Current()->CallStatic(*lebian, operation.method, {ActivityContext()});
        // Converted inside the try, so that an answer of the wrong type that throws ends in
        // `fallback` as a failed call does.
        T result = read(answer);
        if (!operation.finish.empty()) GameLogger::Log(operation.finish);
        return result;
    } catch (const std::exception& error) {
        GameLogger::Error(std::string(operation.failed) + error.what());
        return fallback;
    }
}

bool ReadBool(const engine::AndroidValue& value) {
    return value.AsBool();
}

int64_t ReadLong(const engine::AndroidValue& value) {
    return value.AsLong();
}

// Gives `CallSdk` a value to return for operations without an answer; their callers drop it.
bool ReadNothing(const engine::AndroidValue&) {
    return true;
}

}  // namespace

std::string LeBianAPI::SdkClassName() {
    return StaticConfig::GetStaticConfig("RESOURCE_SDK_CLASS").value_or("");
}

void LeBianAPI::downloadFullRes() {
    CallSdk({"downloadFullRes", "downloadFullRes class not found.", "downloadFullRes error: ", "downloadFullRes start",
             "downloadFullRes finish"},
            false, &ReadNothing);
}

bool LeBianAPI::isDownloadFinished() {
    // With both fallbacks true, `isSmallPkg() && !isDownloadFinished()` comes to false, and no
    // download is requested where the SDK is missing.
    return CallSdk({"isDownloadFinished", "isDownloadFinished class not found.", "isDownloadFinished error: "}, true,
                   &ReadBool);
}

int64_t LeBianAPI::getCurrentDlSize() {
    // The type is spelled out because a plain 0 would make `T` an int, which cannot hold sizes
    // above 2,147,483,647.
    return CallSdk<int64_t>({"getCurrentDlSize", "getCurrentDlSize class not found.", "getCurrentDlSize error: "}, 0,
                            &ReadLong);
}

int64_t LeBianAPI::getTotalSize() {
    return CallSdk<int64_t>({"getTotalSize", "getTotalSize class not found.", "getTotalSize error: "}, 0, &ReadLong);
}

bool LeBianAPI::isSmallPkg() {
    return CallSdk({"isSmallPkg", "isSmallPkg class not found.", "isSmallPkg error: "}, true, &ReadBool);
}

void LeBianAPI::twiceLoad() {
    CallSdk({"twiceLoad", "twiceLoad class not found.", "twiceLoad error: ", "twiceLoad start", "twiceLoad finish"},
            false, &ReadNothing);
}

}  // namespace ZR::Framework
