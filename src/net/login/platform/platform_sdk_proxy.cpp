#include "net/login/platform/platform_sdk_proxy.h"

#include "net/login/platform/sdk_plugin_message_processor.h"

namespace ZR::Framework {

const engine::Json* PlatformSDKProxy::JsonProperty(std::string_view) {
    return nullptr;
}

void PlatformSDKProxy::LoopBack(engine::Json message) {
    const engine::Json whole = engine::Json::Object({{"messageType", "PlatformSDK"}, {"message", std::move(message)}});
    SDKPluginMessageProcessor::GetInstance()->OnExecutePluginMessage(whole.ToString());
}

}  // namespace ZR::Framework
