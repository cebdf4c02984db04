// What every proxy of a publisher's platform SDK offers the bridge. A proxy lives as a component on the object of the
// plug-in message processor, and many of its answers come back later as plug-in messages of the type "PlatformSDK".

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "binding/lua_value.h"
#include "core/runtime/prelude.h"
#include "engine/codec/json.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

class PlatformSDKProxy : public Component {
public:
    /// The game shows its own account login window rather than the SDK's.
    virtual bool UseOriginLoginUI() = 0;
    /// Answered later by "OnInit" or "OnNoSDKInit".
    virtual void InitSDK(std::string paramList) = 0;
    /// Answered later by "OnLogin" or "OnNoSDKLogin".
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void AutoPurchased() = 0;
    virtual void SetPlayerInfo(std::string infoType) = 0;
    virtual void ExitGame() = 0;
    virtual void OnSwitchUser() = 0;
    virtual std::string GetUserId() = 0;
    virtual std::string GetSdkUserId() = 0;
    virtual std::string GetTimestamp() = 0;
    virtual std::string GetChannelUserId() = 0;
    virtual std::string GetChannelUserName() = 0;
    /// The login token, a signature on some channels: never to be logged.
    virtual std::string GetToken() = 0;
    virtual std::string GetGameId() = 0;
    virtual std::string GetLanguage() = 0;
    virtual std::string GetChannelCode() = 0;
    virtual std::string GetChannelType() = 0;
    virtual void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName,
                     std::string productDesc, std::string serverId, std::string payload) = 0;
    virtual bool UseSDKCloseWindow() = 0;
    /// -1 when there is no real-name data.
    virtual int32_t Age() = 0;
    virtual int32_t AntiAddiction() = 0;
    /// A "PlatformSDK" message of a type that the bridge does not handle itself.
    NO_SCRIPT virtual void ProcessMessage(const engine::Json& message) = 0;
    NO_SCRIPT virtual void OnLogin(const engine::Json& result) = 0;
    /// Answered later by "OnAgreeProtocol", "OnDisagreeProtocol" or "OnCancel".
    virtual void openPrivacyDialog() = 0;
    /// Answered later by "OnRealName".
    virtual void QueryAntiAddition() = 0;
    NO_SCRIPT virtual void OnRealNameInfo(const engine::Json& realNameInfo) = 0;
    /// A channel's own call by name; none for an unknown one.
    NO_SCRIPT virtual std::optional<engine::Json> CallFunc(std::string funcName,
                                                           std::vector<engine::Json> paramList) = 0;
    /// The same for the scripts. Numbers, booleans and texts keep their kind both ways; other values go as text.
    binding::LuaValue CallFunc(std::string funcName, std::vector<binding::LuaValue> paramList);

    /// The JSON object that the proxy keeps under this field name ("userInfo", "realName", "userIDList"), for the
    /// bridge's property readers; none for a field that it does not have.
    NO_SCRIPT virtual const engine::Json* JsonProperty(std::string_view propertyName);

    /// A JSON value as the scripts see it: its own kind where Lua has one, else its JSON text.
    NO_SCRIPT static binding::LuaValue ToScriptValue(const engine::Json& value);
    NO_SCRIPT static engine::Json FromScriptValue(const binding::LuaValue& value);

protected:
    /// Hands a message of the type "PlatformSDK" with this inner object straight to the message processor, as though
    /// the Android side had sent it.
    void LoopBack(engine::Json message);
};

}  // namespace ZR::Framework
