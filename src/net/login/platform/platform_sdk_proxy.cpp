#include "net/login/platform/platform_sdk_proxy.h"

#include "net/login/platform/sdk_plugin_message_processor.h"

namespace ZR::Framework {

const engine::Json* PlatformSDKProxy::JsonProperty(std::string_view) {
    return nullptr;
}

binding::LuaValue PlatformSDKProxy::CallFunc(std::string funcName, std::vector<binding::LuaValue> paramList) {
    std::vector<engine::Json> parameters;
    parameters.reserve(paramList.size());
    for (const binding::LuaValue& parameter : paramList) parameters.push_back(FromScriptValue(parameter));
    const std::optional<engine::Json> result = CallFunc(std::move(funcName), std::move(parameters));
    return result ? ToScriptValue(*result) : binding::LuaValue();
}

binding::LuaValue PlatformSDKProxy::ToScriptValue(const engine::Json& value) {
    switch (value.GetKind()) {
        case engine::Json::Kind::Null: return {};
        case engine::Json::Kind::Bool: return binding::LuaValue(value.AsBool());
        case engine::Json::Kind::Integer: return binding::LuaValue(value.AsInt64());
        case engine::Json::Kind::Real: return binding::LuaValue(value.AsDouble());
        default: return binding::LuaValue(value.PlainText());
    }
}

engine::Json PlatformSDKProxy::FromScriptValue(const binding::LuaValue& value) {
    switch (value.Type()) {
        case binding::LuaType::Nil: return {};
        case binding::LuaType::Boolean: return value.As<bool>();
        case binding::LuaType::Integer: return value.As<int64_t>();
        case binding::LuaType::Number: return value.As<double>();
        default: return value.ToString();
    }
}

void PlatformSDKProxy::LoopBack(engine::Json message) {
    const engine::Json whole = engine::Json::Object({{"messageType", "PlatformSDK"}, {"message", std::move(message)}});
    SDKPluginMessageProcessor::GetInstance()->OnExecutePluginMessage(whole.ToString());
}

}  // namespace ZR::Framework
