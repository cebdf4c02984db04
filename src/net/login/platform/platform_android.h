// The SDK proxies of the four Android builds that carry a publisher SDK. Each turns the proxy operations into calls
// on the app's current activity, which holds the SDK's entry points, or answers them itself, and keeps what the SDK
// sends back: the login result, the real-name data, the bound user ids.

#pragma once

#include <optional>
#include <string_view>

#include "engine/os/android_bridge.h"
#include "net/login/platform/platform_sdk_proxy.h"

namespace ZR {

/// Where one build's SDK keeps the account values in its login result. An empty name is a value that the build does
/// not have: its getter gives the empty text without reading.
struct NO_SCRIPT AndroidLoginMembers {
    std::string_view userId;
    std::string_view sdkUserId;
    std::string_view timestamp;
    std::string_view userName;
    std::string_view token;
};

/// What the four share: the activity, the stored answers, reading account values out of them, and the operations that
/// most builds answer alike (each build overrides where it differs).
class PlatformAndroidBase : public Framework::PlatformSDKProxy {
public:
    bool UseOriginLoginUI() override;
    /// Android "InitSDK"().
    void InitSDK(std::string paramList) override;
    /// Android call of the build's login method.
    void Login() override;
    /// The game root's logout.
    void Logout() override;
    void AutoPurchased() override;
    void SetPlayerInfo(std::string infoType) override;
    /// Android "OnGameQuit"().
    void ExitGame() override;
    void OnSwitchUser() override;
    std::string GetUserId() override;
    std::string GetSdkUserId() override;
    std::string GetTimestamp() override;
    std::string GetChannelUserId() override;
    std::string GetChannelUserName() override;
    std::string GetToken() override;
    std::string GetGameId() override;
    std::string GetLanguage() override;
    std::string GetChannelCode() override;
    std::string GetChannelType() override;
    bool UseSDKCloseWindow() override;
    /// -1: no real-name data.
    int32_t Age() override;
    int32_t AntiAddiction() override;
    NO_SCRIPT void ProcessMessage(const engine::Json& message) override;
    NO_SCRIPT void OnLogin(const engine::Json& result) override;
    /// Accepts at once.
    void openPrivacyDialog() override;
    /// Answers at once with an empty real-name reply.
    void QueryAntiAddition() override;
    NO_SCRIPT void OnRealNameInfo(const engine::Json& realNameInfo) override;
    NO_SCRIPT std::optional<engine::Json> CallFunc(std::string funcName, std::vector<engine::Json> paramList) override;
    NO_SCRIPT const engine::Json* JsonProperty(std::string_view propertyName) override;

protected:
    /// What differs between the builds in the operations above.
    struct Build {
        std::string_view loginMethod;
        AndroidLoginMembers members;
        std::string_view language;
        /// Whether `OnRealNameInfo` keeps the answer.
        bool keepsRealName = false;
    };
    virtual const Build& Describe() const = 0;

    void OnCreate() override;
    /// Reads the current activity again, from the engine's Android bridge.
    void FindActivity();
    /// Calls a method of the activity. A failure is logged and gives none.
    engine::AndroidValue CallActivity(std::string_view method, const std::vector<engine::AndroidValue>& arguments = {});
    /// Calls a method of the activity that answers a text. A failure or an answer of another kind is logged and gives
    /// the empty text.
    std::string CallActivityText(std::string_view method);
    /// A member of the stored login as text; empty, with an error logged, when there is none. The operation's name and
    /// the result are logged, unless `secret`.
    std::string UserInfoMember(std::string_view operation, std::string_view member, bool secret = false);
    void LoopBackInitOK();

    Ref<engine::AndroidObject> sdkJO;
    std::optional<engine::Json> userInfo;
    std::optional<engine::Json> realName;
    std::optional<engine::Json> userIDList;
};

class PlatformAndroidOfficial : public PlatformAndroidBase {
public:
    void InitSDK(std::string paramList) override;
    void SetPlayerInfo(std::string infoType) override;
    void OnSwitchUser() override;
    std::string GetChannelCode() override;
    void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
             std::string serverId, std::string payload) override;
    int32_t Age() override;
    int32_t AntiAddiction() override;
    void openPrivacyDialog() override;

protected:
    const Build& Describe() const override;
};

class PlatformAndroidUnion : public PlatformAndroidBase {
public:
    void Logout() override;
    void SetPlayerInfo(std::string infoType) override;
    void ExitGame() override;
    std::string GetChannelCode() override;
    void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
             std::string serverId, std::string payload) override;
    bool UseSDKCloseWindow() override;
    int32_t Age() override;
    void QueryAntiAddition() override;

protected:
    const Build& Describe() const override;
};

class PlatformAndroidDAKTU : public PlatformAndroidBase {
public:
    void InitSDK(std::string paramList) override;
    void AutoPurchased() override;
    void ExitGame() override;
    std::string GetChannelCode() override;
    /// By the recharge row's store id; a product without a row fails at once.
    void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
             std::string serverId, std::string payload) override;

protected:
    const Build& Describe() const override;
};

}  // namespace ZR

/// The overseas build's proxy, which reads the activity again each time it is enabled.
class PlatformAndroidOverSea : public ZR::PlatformAndroidBase {
public:
    void SetPlayerInfo(std::string infoType) override;
    void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
             std::string serverId, std::string payload) override;
    int32_t Age() override;
    void QueryAntiAddition() override;
    NO_SCRIPT void ProcessMessage(const engine::Json& message) override;
    NO_SCRIPT std::optional<engine::Json> CallFunc(std::string funcName, std::vector<engine::Json> paramList) override;

protected:
    const Build& Describe() const override;
    void OnCreate() override;
    void OnEnable() override;
};
