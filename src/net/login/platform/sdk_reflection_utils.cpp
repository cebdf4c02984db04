#include "net/login/platform/sdk_reflection_utils.h"

#include "core/log/qv_log.h"

namespace ZR {
namespace {

engine::AndroidValue CallHelper(std::string_view method, const engine::AndroidArguments& arguments) {
    try {
        return engine::AndroidBridge::Current()->CallStatic(SDKReflectionUtils::kHelperClass, method, arguments);
    } catch (const std::exception& error) {
        QVClient::QVLog::Error("SDKReflectionUtils::{0} failed: {1}", method, error.what());
        return {};
    }
}

}  // namespace

engine::AndroidValue SDKReflectionUtils::CallStaticFunction(std::string_view className, std::string_view methodName,
                                                            const engine::AndroidArray& args) {
    return CallHelper("callStaticFunction", {std::string(className), std::string(methodName), args});
}

engine::AndroidValue SDKReflectionUtils::CallMemberFunction(const Ref<engine::AndroidObject>& instance,
                                                            std::string_view methodName,
                                                            const engine::AndroidArray& args) {
    return CallHelper("callFunction", {instance, std::string(methodName), args});
}

}  // namespace ZR
