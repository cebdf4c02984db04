#include "net/login/platform/platform_sdk_null.h"

#include "boot/update/patcher/client_dlc.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/patcher/request_utils.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/settings/static_config.h"
#include "core/util/util.h"
#include "engine/io/data_folders.h"
#include "engine/scene/scene_object.h"
#include "engine/time/date_time.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/login/qv_game_account_mgr.h"
#include "ui/widgets/ui_message_box.h"

namespace ZR {
namespace {

using Framework::GamePatcher;
using QVClient::QVLog;

/// What an SDK's login answer looks like, so that the property readers have something to read.
constexpr std::string_view kSampleLogin = R"({"messageType":"PlatformSDK","message":{"type":"OnLogin","code":"1",)"
                                          R"("result":{"g":"0","c":"12","d":"1589167029536",)"
                                          R"("e":"Qm4Rk8TnXw2Hj6Ly0PsBdE==","a":"ecm378442371",)"
                                          R"("j":{"b":0,"e":0,"c":0,"a":-1},"f":"0","b":"378442371"}}})";

constexpr std::string_view kSandboxTitle = "[测试环境充值]";
constexpr std::string_view kSandboxCurrency = "SandBox";
constexpr int32_t kTaiwanGroup = 102;

}  // namespace

void PlatformSDKNull::OnCreate() {
    userInfo = engine::Json::Parse(kSampleLogin).At("message").At("result");
    GetSceneObject()->MakePersistent();
    payDevKey = StaticConfig::GetStaticConfig(kPayDevKeySetting).value_or("");
}

bool PlatformSDKNull::UseOriginLoginUI() {
    return true;
}

void PlatformSDKNull::InitSDK(std::string) {
    LoopBack(engine::Json::Object({{"type", "OnNoSDKInit"}}));
}

void PlatformSDKNull::Login() {
    LoopBack(engine::Json::Object({{"type", "OnNoSDKLogin"}}));
}

void PlatformSDKNull::Logout() {
    ZRRoot::Instance()->Logout();
}

void PlatformSDKNull::AutoPurchased() {}
void PlatformSDKNull::SetPlayerInfo(std::string) {}
void PlatformSDKNull::ExitGame() {}
void PlatformSDKNull::OnSwitchUser() {}

std::string PlatformSDKNull::GetUserId() {
    return {};
}
std::string PlatformSDKNull::GetSdkUserId() {
    return {};
}
std::string PlatformSDKNull::GetTimestamp() {
    return {};
}
std::string PlatformSDKNull::GetChannelUserId() {
    return {};
}
std::string PlatformSDKNull::GetChannelUserName() {
    return {};
}
std::string PlatformSDKNull::GetToken() {
    return {};
}
std::string PlatformSDKNull::GetGameId() {
    return {};
}

std::string PlatformSDKNull::GetLanguage() {
    try {
        const std::optional<std::string> text = engine::DataFolders::PackagedText("ClientDLC");
        if (!text) return "zh_CN";
        const Ref<Framework::ClientDLC::ClientDLCDict> groups = Framework::ClientDLC::FromJsonText(*text);
        return groups->contains(kTaiwanGroup) ? "zh_TW" : "zh_CN";
    } catch (const std::exception& error) {
        QVLog::Warning("PlatformSDKNull::GetLanguage {0}", error.what());
        return "zh_CN";
    }
}

std::string PlatformSDKNull::GetChannelCode() {
    return "0";
}
std::string PlatformSDKNull::GetChannelType() {
    return {};
}

void PlatformSDKNull::Pay(std::string, int32_t buyNum, int32_t price, std::string productName, std::string productDesc,
                          std::string serverId, std::string payload) {
    QVClient::QVLuaManager::CloseCommonWaiting();
    if (!StaticConfig::PAY_SANDBOX) {
        UIMessageBox::Instance()->Show("", "PC版充值SANDBOX未开启");
        return;
    }
    const Ref<PlatformSDKNull> self(this);
    UIMessageBox::Instance()->ShowConfirmBox(
        std::string(kSandboxTitle) + productName, productDesc,
        [self, serverId, buyNum, price, payload] { self->PlaceOrder(serverId, buyNum, price, payload); }, nullptr);
}

std::string PlatformSDKNull::SandboxToken(std::string_view uid, std::string_view serverId, std::string_view amount,
                                          std::string_view payload, std::string_view timestamp, std::string_view key) {
    const std::string signedText =
        engine::Format("{0}&{1}&{2}&{3}&{4}&{5}&{6}", uid, serverId, amount, kSandboxCurrency, payload, timestamp, key);
    return Util::GetBase64ByMD5(engine::ToBytes(signedText));
}

void PlatformSDKNull::PlaceOrder(std::string serverId, int32_t buyNum, int32_t price, std::string payload) {
    const std::string uid = QVClient::QVGameAccountMgr::Ins()->UID();
    const std::string amount = std::to_string(static_cast<int64_t>(buyNum) * price);
    const std::string timestamp = std::to_string(Util::GetUTCTime(engine::DateTime::UtcNow()));
    // The proxy is made before the static configuration is read, so the key is taken when an order is placed.
    payDevKey = StaticConfig::GetStaticConfig(kPayDevKeySetting).value_or("");
    const std::string token = SandboxToken(uid, serverId, amount, payload, timestamp, payDevKey);
    Framework::RequestUtils::Instance()->StartTesselWebPost(
        GamePatcher::webServerUrlWithVersion() + "/paydev", 0, false,
        [](const std::optional<std::string>& text, const std::optional<Bytes>&, int32_t,
           const std::optional<std::string>& errorStr) {
            std::string shown = text.value_or("");
            if (errorStr && !errorStr->empty()) shown += "error: " + *errorStr;
            QVLog::Info("paydev result: {0}", shown);
            const bool accepted = shown.find(R"("error":"0")") != std::string::npos;
            UIMessageBox::Instance()->Show(std::string(kSandboxTitle), accepted ? "订单已提交" : shown);
        },
        {"uid", uid, "serverid", serverId, "amount", amount, "currency", std::string(kSandboxCurrency), "extension",
         payload, "timestamp", timestamp, "token", token});
}

bool PlatformSDKNull::UseSDKCloseWindow() {
    return false;
}
int32_t PlatformSDKNull::Age() {
    return 0;
}
int32_t PlatformSDKNull::AntiAddiction() {
    return 0;
}

void PlatformSDKNull::ProcessMessage(const engine::Json&) {}
void PlatformSDKNull::OnLogin(const engine::Json&) {}

void PlatformSDKNull::openPrivacyDialog() {
    LoopBack(engine::Json::Object({{"type", "OnAgreeProtocol"}}));
}

void PlatformSDKNull::QueryAntiAddition() {
    LoopBack(engine::Json::Object({{"type", "OnRealName"}, {"sim", 1}}));
}

void PlatformSDKNull::OnRealNameInfo(const engine::Json&) {}

std::optional<engine::Json> PlatformSDKNull::CallFunc(std::string, std::vector<engine::Json>) {
    return std::nullopt;
}

const engine::Json* PlatformSDKNull::JsonProperty(std::string_view propertyName) {
    return propertyName == "userInfo" ? &userInfo : nullptr;
}

}  // namespace ZR
