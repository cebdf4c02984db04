// The SDK proxies of the four Android builds that carry a publisher SDK. Each turns the proxy operations into calls
// on the app's current activity, which holds the SDK's entry points, or answers them itself, and keeps what the SDK
// sends back: the login result, the real-name data, the bound user ids.

#pragma once

#include <optional>

#include "engine/os/android_bridge.h"
#include "net/login/platform/platform_sdk_proxy.h"

namespace ZR {

/// What the four share: the activity, the stored login, and reading account values out of it.
class PlatformAndroidBase : public Framework::PlatformSDKProxy {
public:
    bool UseOriginLoginUI() override;
    void AutoPurchased() override;
    void OnSwitchUser() override;
    std::string GetChannelUserId() override;
    std::string GetGameId() override;
    std::string GetChannelType() override;
    bool UseSDKCloseWindow() override;
    int32_t AntiAddiction() override;
    NO_SCRIPT void ProcessMessage(const engine::Json& message) override;
    NO_SCRIPT void OnLogin(const engine::Json& result) override;
    NO_SCRIPT void OnRealNameInfo(const engine::Json& realNameInfo) override;
    NO_SCRIPT std::optional<engine::Json> CallFunc(std::string funcName, std::vector<engine::Json> paramList) override;
    NO_SCRIPT const engine::Json* JsonProperty(std::string_view propertyName) override;

protected:
    void OnCreate() override;
    /// Reads the current activity again, from the engine's Android bridge.
    void FindActivity();
    /// Calls a method of the activity. A failure is logged and gives none.
    engine::AndroidValue CallActivity(std::string_view method, const std::vector<engine::AndroidValue>& arguments = {});
    /// A member of the stored login as text; empty, with an error logged, when there is none. The operation's name and
    /// the result are logged, unless `secret`.
    std::string UserInfoMember(std::string_view operation, std::string_view member, bool secret = false);
    void LoopBackInitOK();
    void LoopBackAgree();
    void LoopBackRealName();

    Ref<engine::AndroidObject> sdkJO;
    std::optional<engine::Json> userInfo;
    std::optional<engine::Json> realName;
    std::optional<engine::Json> userIDList;
};

class PlatformAndroidOfficial : public PlatformAndroidBase {
public:
    void InitSDK(std::string paramList) override;
    void Login() override;
    void Logout() override;
    void SetPlayerInfo(std::string infoType) override;
    void ExitGame() override;
    void OnSwitchUser() override;
    std::string GetUserId() override;
    std::string GetSdkUserId() override;
    std::string GetTimestamp() override;
    std::string GetChannelUserName() override;
    std::string GetToken() override;
    std::string GetLanguage() override;
    std::string GetChannelCode() override;
    void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
             std::string serverId, std::string payload) override;
    int32_t Age() override;
    int32_t AntiAddiction() override;
    void openPrivacyDialog() override;
    void QueryAntiAddition() override;
};

class PlatformAndroidUnion : public PlatformAndroidBase {
public:
    void InitSDK(std::string paramList) override;
    void Login() override;
    void Logout() override;
    void SetPlayerInfo(std::string infoType) override;
    void ExitGame() override;
    std::string GetUserId() override;
    std::string GetSdkUserId() override;
    std::string GetTimestamp() override;
    std::string GetChannelUserName() override;
    std::string GetToken() override;
    std::string GetLanguage() override;
    std::string GetChannelCode() override;
    void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
             std::string serverId, std::string payload) override;
    bool UseSDKCloseWindow() override;
    int32_t Age() override;
    void openPrivacyDialog() override;
    void QueryAntiAddition() override;
};

class PlatformAndroidDAKTU : public PlatformAndroidBase {
public:
    void InitSDK(std::string paramList) override;
    void Login() override;
    void Logout() override;
    void AutoPurchased() override;
    void SetPlayerInfo(std::string infoType) override;
    void ExitGame() override;
    std::string GetUserId() override;
    std::string GetSdkUserId() override;
    std::string GetTimestamp() override;
    std::string GetChannelUserName() override;
    std::string GetToken() override;
    std::string GetLanguage() override;
    std::string GetChannelCode() override;
    /// By the recharge row's store id; a product without a row fails at once.
    void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
             std::string serverId, std::string payload) override;
    int32_t Age() override;
    void openPrivacyDialog() override;
    void QueryAntiAddition() override;
};

}  // namespace ZR

/// The overseas build's proxy, which reads the activity again each time it is enabled.
class PlatformAndroidOverSea : public ZR::PlatformAndroidBase {
public:
    void InitSDK(std::string paramList) override;
    void Login() override;
    void Logout() override;
    void SetPlayerInfo(std::string infoType) override;
    void ExitGame() override;
    std::string GetUserId() override;
    std::string GetSdkUserId() override;
    std::string GetTimestamp() override;
    std::string GetChannelUserName() override;
    std::string GetToken() override;
    std::string GetLanguage() override;
    std::string GetChannelCode() override;
    void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
             std::string serverId, std::string payload) override;
    int32_t Age() override;
    void openPrivacyDialog() override;
    void QueryAntiAddition() override;
    NO_SCRIPT void ProcessMessage(const engine::Json& message) override;
    NO_SCRIPT std::optional<engine::Json> CallFunc(std::string funcName, std::vector<engine::Json> paramList) override;

protected:
    void OnEnable() override;
};
