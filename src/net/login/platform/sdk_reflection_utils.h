// Calls any static or member method of the Android side by name, through the app's helper class.
//
//   std::string model = SDKReflectionUtils::CallStaticFunction("android.os.Build", "getModel").AsText();
//
// A failure is logged and gives none.

#pragma once

#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/os/android_bridge.h"

namespace ZR {

class NO_SCRIPT SDKReflectionUtils {
public:
    static constexpr const char* kHelperClass = "cn.sh.quillmar.utils.SDKUtils";

    SDKReflectionUtils() = delete;

    static engine::AndroidValue CallStaticFunction(std::string_view className, std::string_view methodName,
                                                   const engine::AndroidArray& args = {});
    static engine::AndroidValue CallMemberFunction(const Ref<engine::AndroidObject>& instance,
                                                   std::string_view methodName, const engine::AndroidArray& args = {});
};

}  // namespace ZR
