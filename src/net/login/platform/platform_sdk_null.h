// The SDK proxy of builds without a publisher SDK. It answers the SDK's steps itself, so that the login chain ends in
// the game's own account login window, and offers a sandbox payment for test environments.

#pragma once

#include "net/login/platform/platform_sdk_proxy.h"

namespace ZR {

class PlatformSDKNull : public Framework::PlatformSDKProxy {
public:
    /// The settings key of the signing key of sandbox orders, which must match the web server's.
    static constexpr const char* kPayDevKeySetting = "PAY_DEV_KEY";

    bool UseOriginLoginUI() override;
    void InitSDK(std::string paramList) override;
    void Login() override;
    void Logout() override;
    void AutoPurchased() override;
    void SetPlayerInfo(std::string infoType) override;
    void ExitGame() override;
    void OnSwitchUser() override;
    std::string GetUserId() override;
    std::string GetSdkUserId() override;
    std::string GetTimestamp() override;
    std::string GetChannelUserId() override;
    std::string GetChannelUserName() override;
    std::string GetToken() override;
    std::string GetGameId() override;
    /// "zh_TW" when the packaged download groups include the Taiwanese one, else "zh_CN".
    std::string GetLanguage() override;
    std::string GetChannelCode() override;
    std::string GetChannelType() override;
    /// A sandbox order through the web server, when the static configuration allows it.
    void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
             std::string serverId, std::string payload) override;
    bool UseSDKCloseWindow() override;
    int32_t Age() override;
    int32_t AntiAddiction() override;
    NO_SCRIPT void ProcessMessage(const engine::Json& message) override;
    NO_SCRIPT void OnLogin(const engine::Json& result) override;
    void openPrivacyDialog() override;
    void QueryAntiAddition() override;
    NO_SCRIPT void OnRealNameInfo(const engine::Json& realNameInfo) override;
    NO_SCRIPT std::optional<engine::Json> CallFunc(std::string funcName, std::vector<engine::Json> paramList) override;
    NO_SCRIPT const engine::Json* JsonProperty(std::string_view propertyName) override;

    /// The signed text's token: Base64 of the MD5 digest of uid, server, amount, "SandBox", payload, time and key.
    static std::string SandboxToken(std::string_view uid, std::string_view serverId, std::string_view amount,
                                    std::string_view payload, std::string_view timestamp, std::string_view key);

protected:
    void OnCreate() override;

private:
    void PlaceOrder(std::string serverId, int32_t buyNum, int32_t price, std::string payload);

    engine::Json userInfo;
    /// Read from the setting when the proxy is made, while the static configuration is still loaded.
    std::string payDevKey;
};

}  // namespace ZR
