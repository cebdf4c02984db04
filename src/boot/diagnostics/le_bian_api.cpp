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
    bool classLookedUp = false;
};

engine::Resettable<Handles> handles{engine::ResetStage::Game};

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
    if (!handles->s_ActivityContext) handles->s_ActivityContext = engine::AndroidBridge::Current()->CurrentActivity();
    return handles->s_ActivityContext;
}

/// Calls the SDK's static method of that name with the activity, answering `fallback` on any failure.
template <class T, class Read>
T CallSdk(std::string_view method, T fallback, Read read, bool announce = false) {
    const std::optional<std::string>& lebian = Lebian();
    if (!lebian) {
        GameLogger::Error(Format("{0} class not found.", method));
        return fallback;
    }
    try {
        if (announce) GameLogger::Log(Format("{0} start", method));
        const engine::AndroidValue answer =
            engine::AndroidBridge::Current()->CallStatic(*lebian, method, {ActivityContext()});
        T result = read(answer);
        if (announce) GameLogger::Log(Format("{0} finish", method));
        return result;
    } catch (const std::exception& error) {
        GameLogger::Error(Format("{0} error: {1}", method, error.what()));
        return fallback;
    }
}

void CallSdkWithoutResult(std::string_view method) {
    CallSdk(method, false, [](const engine::AndroidValue&) { return true; }, true);
}

}  // namespace

std::string LeBianAPI::SdkClassName() {
    return StaticConfig::GetStaticConfig("RESOURCE_SDK_CLASS").value_or("");
}

void LeBianAPI::downloadFullRes() {
    CallSdkWithoutResult("downloadFullRes");
}

bool LeBianAPI::isDownloadFinished() {
    return CallSdk("isDownloadFinished", true, [](const engine::AndroidValue& v) { return v.AsBool(); });
}

int64_t LeBianAPI::getCurrentDlSize() {
    return CallSdk<int64_t>("getCurrentDlSize", 0, [](const engine::AndroidValue& v) { return v.AsLong(); });
}

int64_t LeBianAPI::getTotalSize() {
    return CallSdk<int64_t>("getTotalSize", 0, [](const engine::AndroidValue& v) { return v.AsLong(); });
}

bool LeBianAPI::isSmallPkg() {
    return CallSdk("isSmallPkg", true, [](const engine::AndroidValue& v) { return v.AsBool(); });
}

void LeBianAPI::twiceLoad() {
    CallSdkWithoutResult("twiceLoad");
}

}  // namespace ZR::Framework
