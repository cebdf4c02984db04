#include "net/login/platform/platform_sdk.h"

#include <algorithm>

#include "boot/update/patcher/game_patcher.h"
#include "boot/update/patcher/request_utils.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/os/android_bridge.h"
#include "engine/os/application.h"
#include "engine/os/crash_service.h"
#include "engine/os/device.h"
#include "events/game_event_service.h"
#include "events/lua_game_event.h"
#include "events/qv_scope.h"
#include "lua/facades/ui_interface.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "net/login/login_events.h"
#include "net/login/platform/mob_share.h"
#include "net/login/platform/permission_helper.h"
#include "net/login/platform/platform_android.h"
#include "net/login/platform/platform_sdk_null.h"
#include "net/login/platform/platform_sdk_proxy.h"
#include "net/login/platform/sdk_utils.h"
#include "net/login/zr_net_client.h"
#include "tables/table_string.h"

namespace ZR {
namespace {

using Framework::GamePatcher;
using QVClient::QVLog;
using QVClient::QVLuaManager;

engine::Resettable<Ref<PlatformSDK>> instance{engine::ResetStage::Game};

constexpr std::string_view kBeforeLoginScope = "globe.login.BeforeLogin";
constexpr std::string_view kPhoneState = "android.permission.READ_PHONE_STATE";
constexpr std::string_view kPhoneUtilsClass = "cn.sh.quillmar.utils.PhoneUtils";
constexpr int32_t kTitle = 174;
constexpr int32_t kPermissionTitle = 1521;
constexpr int32_t kPermissionLine = 1522;

// Steps of the login statistics.
constexpr int32_t kStepSdkInitFailed = 400009;
constexpr int32_t kStepBeforeLoginDone = 400000;
constexpr int32_t kStepSdkLoginOk = 400001;
constexpr int32_t kStepSdkLoginFailed = 400002;
constexpr int32_t kStepHandOver = 400004;

constexpr std::pair<const char*, const char*> kStoreLanguages[] = {
    {"arabic", "ar"},   {"bulgarian", "bg"}, {"schinese", "zh_CN"}, {"tchinese", "zh_TW"}, {"czech", "cs"},
    {"danish", "da"},   {"dutch", "nl"},     {"english", "en"},     {"finnish", "fi"},     {"french", "fr"},
    {"german", "de"},   {"greek", "el"},     {"hungarian", "hu"},   {"italian", "it"},     {"japanese", "ja"},
    {"koreana", "ko"},  {"norwegian", "no"}, {"polish", "pl"},      {"portuguese", "pt"},  {"brazilian", "pt_BR"},
    {"romanian", "ro"}, {"russian", "ru"},   {"spanish", "es"},     {"latam", "es-419"},   {"swedish", "sv"},
    {"thai", "th"},     {"turkish", "tr"},   {"ukrainian", "uk"},   {"vietnamese", "vn"},
};

constexpr const char* kMilestones[] = {
    "EV-FinishLaunch", "EV-SelectServer", "EV-CreateRole",    "EV-RoleLogin",    "EV-FinishGuide", "EV-RoleLogout",
    nullptr,           "EV-RoleLevelUp",  "EV-EnterInstance", "EV-QuitInstance", "EV-VipLevelUp",
};

constexpr const char* kIphoneX[] = {"iPhone10,3", "iPhone10,6", "iPhone11,8", "iPhone11,2", "iPhone11,6"};

/// Codes are compared as text, so that the number 1 and the text "1" are the same code.
std::string Code(const engine::Json& inner) {
    return inner["code"].PlainText();
}

void RecordStep(int32_t step) {
    ZRNetClient::Instance()->DeviceRecord(step);
}

void ShowBox(std::string text) {
    QVClient::LuaInterface::UIInterface::ShowMessageBox(TableString::Get(kTitle), std::move(text), nullptr, "");
}

/// The configuration as it may be logged: the values of settings that hold keys are masked.
std::string WithoutKeys(std::string_view configuration) {
    try {
        engine::Json parsed = engine::Json::Parse(configuration);
        if (!parsed.IsObject()) return std::string(configuration);
        for (engine::JsonMember& member : parsed.Members()) {
            std::string upper = member.key;
            std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
            if (upper.find("KEY") != std::string::npos || upper.find("TOKEN") != std::string::npos ||
                upper.find("PASSWORD") != std::string::npos) {
                member.value = "******";
            }
        }
        return parsed.ToIndentedString();
    } catch (const engine::Error&) {
        return engine::Format("({0} characters that are no JSON object)", configuration.size());
    }
}

Ref<Framework::PlatformSDKProxy> ChooseProxy(std::string_view sdkName, int32_t& platformID) {
    const Ref<SceneObject> host = SDKPluginMessageProcessor::GetInstance()->GetSceneObject();
    if (sdkName == "ORVO") {
        platformID = PlatformSDK::PlatformORVO;
        return host->AddComponent<PlatformAndroidUnion>();
    }
    if (sdkName == "ORVOOfficial") {
        platformID = PlatformSDK::PlatformORVO_OFFICIAL;
        return host->AddComponent<PlatformAndroidOfficial>();
    }
    if (sdkName == "ORVOOverSea") {
        platformID = PlatformSDK::PlatformORVO_OVERSEA;
        return host->AddComponent<PlatformAndroidOverSea>();
    }
    if (sdkName == "DAKTU") {
        platformID = PlatformSDK::PlatformDAKTU;
        return host->AddComponent<PlatformAndroidDAKTU>();
    }
    if (!sdkName.empty()) QVLog::Error("Invalid sdkName: {0}", sdkName);
    platformID = 0;
    return host->AddComponent<PlatformSDKNull>();
}

}  // namespace

Ref<PlatformSDK> PlatformSDK::GetIns() {
    if (!*instance) {
        Ref<PlatformSDK> made = Make<PlatformSDK>();
        *instance = made;
        made->Create();
    }
    return *instance;
}

void PlatformSDK::Create() {
    for (const auto& [name, tag] : kStoreLanguages) language.emplace(name, tag);
    SDKPluginMessageProcessor::GetInstance()->AddMessageObserver(Ref<PlatformSDK>(this));
    platformID = 0;
    QVLog::Info("GamePatcher.sdkName: {0}", GamePatcher::sdkName);
    proxy = ChooseProxy(GamePatcher::sdkName, platformID);
}

bool PlatformSDK::IsUseOriginLoginUI() {
    return proxy->UseOriginLoginUI();
}
std::string PlatformSDK::GetChannelCode() {
    return proxy->GetChannelCode();
}
std::string PlatformSDK::GetToken() {
    return proxy->GetToken();
}
std::string PlatformSDK::GetLanguage() {
    return proxy->GetLanguage();
}
std::string PlatformSDK::GetUserID() {
    return proxy->GetUserId();
}
std::string PlatformSDK::GetSdkUserId() {
    return proxy->GetSdkUserId();
}
std::string PlatformSDK::GetTimestamp() {
    return proxy->GetTimestamp();
}
std::string PlatformSDK::GetChannelUserName() {
    return proxy->GetChannelUserName();
}
bool PlatformSDK::UseSDKCloseWindow() {
    return proxy->UseSDKCloseWindow();
}
int32_t PlatformSDK::AntiAddiction() {
    return proxy->AntiAddiction();
}

int32_t PlatformSDK::Age() {
    return proxy->AntiAddiction() == 0 ? 18 : proxy->Age();
}

bool PlatformSDK::CanSupportPlatform() {
    return true;
}

void PlatformSDK::InitSDK(std::optional<std::string> paramList) {
    SDKUtils::LogFormat("PlatformSDK::InitSDK {0}", WithoutKeys(paramList.value_or("")));
    proxy->InitSDK(paramList.value_or(""));
}

void PlatformSDK::Login(bool suspend) {
    needSuspend = suspend;
    proxy->openPrivacyDialog();
}

void PlatformSDK::Logout() {
    QVLog::Info("PlatformSDK::Logout");
    proxy->Logout();
}

void PlatformSDK::ExitGame() {
    QVLog::Info("PlatformSDK::ExitGame");
    proxy->ExitGame();
}

void PlatformSDK::AutoPurchased() {
    proxy->AutoPurchased();
}

void PlatformSDK::Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName,
                      std::string productDesc, std::string payload) {
    proxy->Pay(std::move(productId), buyNum, price, std::move(productName), std::move(productDesc),
               GamePatcher::serverId(), std::move(payload));
}

void PlatformSDK::SetPlayerData(std::string dataType) {
    for (size_t number = 0; number < std::size(kMilestones); ++number) {
        if (dataType != std::to_string(number)) continue;
        if (kMilestones[number]) proxy->SetPlayerInfo(kMilestones[number]);
        return;
    }
}

std::string PlatformSDK::GetMessageType() {
    return messageName;
}

void PlatformSDK::ReceiveMessage(const engine::Json& message) {
    SDKUtils::LogFormat("PlatformSDK::ReceiveMessage {0}", SDKUtils::MaskedMessage(message.ToString()));
    const engine::Json& inner = message["message"];
    const std::string type = inner["type"].PlainText();
    if (type == "OnInit") {
        OnInit(inner);
    } else if (type == "OnNoSDKInit") {
        Login(false);
    } else if (type == "OnAgreeProtocol") {
        AskPhoneState();
    } else if (type == "OnDisagreeProtocol") {
        engine::Application::Quit();
    } else if (type == "OnCancel") {
    } else if (type == "OnLogin") {
        OnLoginAnswer(inner);
    } else if (type == "OnNoSDKLogin") {
        OnNoSDKLogin();
    } else if (type == "OnRealName") {
        OnRealName(inner);
    } else if (type == "OnLogout") {
        ZRRoot::Instance()->Logout();
    } else if (type == "OnSwitchUser") {
        if (Code(inner) == "0") Logout();
    } else if (type == "OnExitGame") {
        ZRRoot::ExitGame();
    } else if (type == "OnPay") {
        ShowBox(TableString::Get(Code(inner) == "0" ? 1901 : 1899));
    } else if (type == "OnShareSuccess") {
        FireShare(inner, 0);
    } else if (type == "OnShareFail") {
        FireShare(inner, 1);
    } else if (type == "OnShareCancel") {
        FireShare(inner, -1);
    } else {
        proxy->ProcessMessage(message);
    }
}

void PlatformSDK::OnInit(const engine::Json& inner) {
    const std::string code = Code(inner);
    if (code == "1") {
        Login(false);
        return;
    }
    ShowBox(engine::Format("{0}: code {1}", TableString::Get(9), code));
    GamePatcher::UploadRecentLogFiles("sdk_init", "sdk_init_failures", engine::Device::Info().uniqueId, 600);
    RecordStep(kStepSdkInitFailed);
}

void PlatformSDK::AskPhoneState() {
    const Ref<PermissionHelper> permissions = PermissionHelper::GetInstance();
    const Ref<PlatformSDK> self(this);
    if (!permissions->IsFirstTimeRequest(std::string(kPhoneState))) {
        StartBeforeLogin();
        return;
    }
    std::string text;
    for (auto [name, usage] : {std::pair{1513, 1514}, {1515, 1516}, {1517, 1518}, {1519, 1520}}) {
        if (!text.empty()) text += "\n";
        text += engine::Format(TableString::Get(kPermissionLine), TableString::Get(name), TableString::Get(usage));
    }
    QVClient::LuaInterface::UIInterface::ShowMessageBox(
        TableString::Get(kPermissionTitle), text,
        [self] {
            PermissionHelper::GetInstance()->RequestPermissions({std::string(kPhoneState)}, {1517, 1518},
                                                                [self] { self->StartBeforeLogin(); });
        },
        "");
}

void PlatformSDK::StartBeforeLogin() {
    const Ref<QVClient::Scope::QVScope> scope = QVClient::Scope::QVScope::Create(kBeforeLoginScope);
    QVClient::LuaEventExtesion::ListenLua(scope, "BeforeLoginProcFinished",
                                          Bind(this, &PlatformSDK::OnBeforeLoginFinished));
    QVLuaManager::FireEventToLua("StartLogin");
}

void PlatformSDK::OnBeforeLoginFinished(QVClient::LuaGameEvent&) {
    QVClient::Scope::QVScope::Clear(kBeforeLoginScope);
    GetCountry([](std::optional<std::string> country, std::optional<std::string> ip, std::optional<std::string> city) {
        QVLog::Info("/{0} /{1} /{2}", country.value_or(""), ip.value_or(""), city.value_or(""));
    });
    RecordStep(kStepBeforeLoginDone);
    QVLog::Info("PlatformSDK::Login");
    const Ref<PermissionHelper> permissions = PermissionHelper::GetInstance();
    if (!permissions->IsFirstTimeRequest("STORAGE")) {
        CallSDKLogin();
        return;
    }
    const Ref<PlatformSDK> self(this);
    permissions->RequestPermissions({"STORAGE", "android.permission.MOUNT_UNMOUNT_FILESYSTEMS"},
                                    {1513, 1514, 1515, 1516}, [self] { self->CallSDKLogin(); });
}

void PlatformSDK::CallSDKLogin() {
    if (!proxy) {
        // The proxy's object is gone, so nobody could answer the login: say so rather than fail on it.
        QVLog::Info("CallSDKLogin: {0} {1}", "null", "null");
        QVLog::Error("PlatformSDK::CallSDKLogin there is no SDK proxy to log in with");
        return;
    }
    QVLog::Info("CallSDKLogin: {0} {1}", proxy->ToString(), proxy->GetType().Name());
    proxy->Login();
}

bool PlatformSDK::EndSuspended(bool succeeded) {
    if (!needSuspend) return false;
    needSuspend = false;
    QVClient::Scope::GameEventService::Fire(QVClient::LoginSuspendedEvent{.loginSucessed = succeeded});
    return true;
}

void PlatformSDK::OnLoginAnswer(const engine::Json& inner) {
    const std::string code = Code(inner);
    if (code == "0") {
        proxy->OnLogin(inner["result"]);
        RecordStep(kStepSdkLoginOk);
        if (GamePatcher::sdkName != "DAKTU") engine::CrashService::Current()->SetUserId(GetSdkUserId());
        proxy->QueryAntiAddition();
        return;
    }
    EndSuspended(false);
    RecordStep(kStepSdkLoginFailed);
    if (code == "-3") ZRRoot::Instance()->Logout();
}

void PlatformSDK::OnNoSDKLogin() {
    proxy->QueryAntiAddition();
    AskOverlay([] {
        QVLog::Info("PlatformSDK: the login goes on without an SDK");
        QVClient::Scope::GameEventService::Fire(QVClient::PlatformSDKEvent{});
    });
}

void PlatformSDK::OnRealName(const engine::Json& inner) {
    if (inner.Has("sim")) {
        QVLog::Info("PlatformSDK::OnRealName skips the simulated answer");
        return;
    }
    proxy->OnRealNameInfo(inner["result"]);
    const Ref<PlatformSDK> self(this);
    AskOverlay([self] { self->HandOver(); });
}

void PlatformSDK::AskOverlay(Delegate<void()> then) {
    const Ref<PermissionHelper> permissions = PermissionHelper::GetInstance();
    if (permissions->IsFirstTimeRequest("DRAW_OVERLAYS")) {
        permissions->RequestPermissionOverlay(then, then);
    } else {
        then();
    }
}

void PlatformSDK::HandOver() {
    if (EndSuspended(true)) return;
    RecordStep(kStepHandOver);
    ZRNetClient::Instance()->SDKLogin();
}

void PlatformSDK::FireShare(const engine::Json& inner, int32_t code) {
    QVClient::MobShareEvent evt;
    evt.code = code;
    evt.requestID = engine::Strings::ToInt32(inner.At("id").PlainText());
    evt.result = inner["result"].PlainText();
    QVClient::Scope::GameEventService::Fire(std::move(evt));
}

int32_t PlatformSDK::DoMobShare(std::string title, std::string desc, Ref<SceneObject> sharePanel,
                                std::string imagePathOrUrl, std::vector<int32_t> platforms, bool isUrl) {
    return MobShare::Instance()->Share(std::move(title), std::move(desc), std::move(sharePanel),
                                       std::move(imagePathOrUrl), std::move(platforms), isUrl);
}

void PlatformSDK::ShowMobPolicy() {
    MobShare::Instance()->OpenPolicyInBrowser([] {});
}

std::optional<std::string> PlatformSDK::GetSteamUILanguage() {
    return std::nullopt;
}

std::optional<std::string> PlatformSDK::GetCurrentGameLanguage() {
    return std::nullopt;
}

std::optional<std::string> PlatformSDK::SteamAPILang2WebLang(std::optional<std::string> apiLang) {
    if (!apiLang) return std::nullopt;
    if (const auto known = language.find(*apiLang); known != language.end()) return known->second;
    std::ranges::replace(*apiLang, '-', '_');
    return apiLang;
}

bool PlatformSDK::IsIphoneX() {
    const std::string& model = engine::Device::Info().model;
    return std::ranges::any_of(kIphoneX, [&](const char* name) { return model == name; });
}

std::string PlatformSDK::GetIMEIOrIDFA() {
    std::string id;
    try {
        id = engine::AndroidBridge::Current()->CallStatic(kPhoneUtilsClass, "getIMEI").AsText();
    } catch (const std::exception& error) {
        QVLog::Info("PlatformSDK::GetIMEIOrIDFA {0}", error.what());
    }
    QVLog::Info("PlatformSDK::GetIMEIOrIDFA id={0}", id);
    return id;
}

std::optional<std::string> PlatformSDK::GetStringFromProperty(std::string propertyName, std::string key) {
    try {
        const engine::Json* property = proxy->JsonProperty(propertyName);
        if (!property) throw engine::Error(engine::Format("The SDK proxy has no field {0}", propertyName));
        return property->At(key).PlainText();
    } catch (const std::exception& error) {
        QVLog::Error("PlatformSDK::GetStringFromProperty {0}", error.what());
        return std::nullopt;
    }
}

std::optional<engine::OrderedMap<std::string, binding::LuaValue>> PlatformSDK::GetDictFromProperty(
    std::string propertyName, std::string key) {
    try {
        const engine::Json* property = proxy->JsonProperty(propertyName);
        if (!property) throw engine::Error(engine::Format("The SDK proxy has no field {0}", propertyName));
        engine::OrderedMap<std::string, binding::LuaValue> members;
        for (const engine::JsonMember& member : property->At(key).Members()) {
            members.emplace(member.key, Framework::PlatformSDKProxy::ToScriptValue(member.value));
        }
        return members;
    } catch (const std::exception& error) {
        QVLog::Error("PlatformSDK::GetDictFromProperty {0}", error.what());
        return std::nullopt;
    }
}

void PlatformSDK::GetCountry(
    Delegate<void(std::optional<std::string>, std::optional<std::string>, std::optional<std::string>)> onGetIPInfo) {
    const Ref<PlatformSDK> self(this);
    const auto answer = [self, onGetIPInfo] {
        std::optional<std::string> country, ip, city;
        const auto& info = *self->ipInfo;
        if (const auto found = info.find("country_short"); found != info.end()) {
            country = found->second == "-" ? "CN" : found->second;
        }
        if (const auto found = info.find("city"); found != info.end() && found->second != "-") city = found->second;
        if (const auto found = info.find("ip"); found != info.end()) ip = found->second;
        if (onGetIPInfo) onGetIPInfo(country, ip, city);
    };
    if (ipInfo) {
        answer();
        return;
    }
    const std::string url = engine::Format("{0}/ip?k=country_short&k=city", GamePatcher::webServerUrlWithVersion());
    Framework::RequestUtils::Instance()->StartTesselWebGet(
        url, 0, false,
        [self, onGetIPInfo, answer](const std::optional<std::string>& text, const std::optional<Bytes>&, int32_t,
                                    const std::optional<std::string>& errorStr) {
            const auto fallBack = [&] {
                if (onGetIPInfo) onGetIPInfo(std::string("CN"), std::nullopt, std::nullopt);
            };
            if ((errorStr && !errorStr->empty()) || !text || text->empty()) return fallBack();
            try {
                const engine::Json reply = engine::Json::Parse(*text);
                engine::OrderedMap<std::string, std::string> members;
                for (const engine::JsonMember& member : reply.Members())
                    members.emplace(member.key, member.value.AsText());
                self->ipInfo = std::move(members);
            } catch (const std::exception& error) {
                QVLog::Warning("PlatformSDK::GetCountry {0}", error.what());
                return fallBack();
            }
            answer();
        });
}

}  // namespace ZR
