// The one gateway to the publisher's platform SDK of the build: it picks the proxy for the build's SDK name, runs the
// SDK login chain up to the web login, and turns the Android side's "PlatformSDK" messages into game actions.
//
//   PlatformSDK::GetIns()->InitSDK(config);      // ... the chain goes on from the answers
//   std::string token = PlatformSDK::GetIns()->GetToken();

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "binding/lua_value.h"
#include "engine/object/map.h"
#include "net/login/platform/sdk_plugin_message_processor.h"

namespace QVClient {
struct LuaGameEvent;
}

namespace ZR {
namespace Framework {
class PlatformSDKProxy;
}

class PlatformSDK : public IMessageObserver {
public:
    static constexpr int32_t PlatformORVO = 1;
    static constexpr int32_t PlatformORVO_IOS = 101;
    static constexpr int32_t PlatformORVO_OFFICIAL = 102;
    static constexpr int32_t Platform_STEAM = 103;
    static constexpr int32_t PlatformORVO_OVERSEA = 104;
    static constexpr int32_t PlatformDAKTU = 105;

    /// Made on first use, with its proxy, and kept for the run.
    static Ref<PlatformSDK> GetIns();

    bool IsUseOriginLoginUI();
    std::string GetChannelCode();
    /// Never to be logged.
    std::string GetToken();
    std::string GetLanguage();
    std::string GetUserID();
    std::string GetSdkUserId();
    std::string GetTimestamp();
    std::string GetChannelUserName();
    bool UseSDKCloseWindow();
    int32_t AntiAddiction();
    /// 18 unless the anti-addiction rules apply.
    int32_t Age();
    int32_t PlatformID() const { return platformID; }
    bool CanSupportPlatform();

    /// Takes the merged static configuration as JSON text, or none.
    void InitSDK(std::optional<std::string> paramList);
    /// With `needSuspend` the chain ends in `LoginSuspendedEvent` rather than in a web login.
    void Login(bool needSuspend);
    void Logout();
    void ExitGame();
    void AutoPurchased();
    void Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
             std::string payload);

    /// Reports a role milestone by its number ("0" to "10").
    void SetPlayerData(std::string dataType);
    NO_SCRIPT void ReceiveMessage(const engine::Json& message) override;
    std::string GetMessageType() override;
    std::optional<std::string> GetSteamUILanguage();
    std::optional<std::string> GetCurrentGameLanguage();
    std::optional<std::string> SteamAPILang2WebLang(std::optional<std::string> apiLang);
    bool IsIphoneX();
    std::string GetIMEIOrIDFA();
    /// A member of a JSON object that the proxy keeps; none, with an error logged, when there is no such member.
    std::optional<std::string> GetStringFromProperty(std::string propertyName, std::string key);
    /// Numbers, booleans and texts keep their kind; arrays and objects come as their JSON text.
    std::optional<engine::OrderedMap<std::string, binding::LuaValue>> GetDictFromProperty(std::string propertyName,
                                                                                          std::string key);
    /// The share's request id, -1 when it did not start; the answer comes later as `MobShareEvent`.
    int32_t DoMobShare(std::string title, std::string desc, Ref<SceneObject> sharePanel, std::string imagePathOrUrl,
                       std::vector<int32_t> platforms, bool isUrl);
    void ShowMobPolicy();
    /// The callback gets country, ip and city. The first answer is kept for the run.
    void GetCountry(
        Delegate<void(std::optional<std::string>, std::optional<std::string>, std::optional<std::string>)> onGetIPInfo);

    NO_SCRIPT Ref<Framework::PlatformSDKProxy> Proxy() const { return proxy; }

    bool logined = false;
    bool needSuspend = false;
    std::string messageName = "PlatformSDK";

private:
    void Create();
    void OnInit(const engine::Json& inner);
    void AskPhoneState();
    void StartBeforeLogin();
    void OnBeforeLoginFinished(QVClient::LuaGameEvent& evt);
    void CallSDKLogin();
    void OnLoginAnswer(const engine::Json& inner);
    void OnNoSDKLogin();
    void OnRealName(const engine::Json& inner);
    void AskOverlay(Delegate<void()> then);
    void HandOver();
    void FireShare(const engine::Json& inner, int32_t code);
    /// Fires `LoginSuspendedEvent` when the login was held back, and answers whether it was.
    bool EndSuspended(bool succeeded);

    Ref<Framework::PlatformSDKProxy> proxy;
    int32_t platformID = 0;
    std::map<std::string, std::string> language;
    std::optional<engine::OrderedMap<std::string, std::string>> ipInfo;
};

}  // namespace ZR
