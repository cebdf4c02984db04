// The login at the web server: developer login, registration, the login queue and the statistics steps.

#include <unordered_map>

#include "binding/lua_handle.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/patcher/request_utils.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/settings/zr_user_info.h"
#include "core/util/util.h"
#include "engine/codec/json.h"
#include "engine/object/strings.h"
#include "engine/object/utf.h"
#include "engine/os/device.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/connection/net_manager.h"
#include "net/login/login_events.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/qv_bind_account_mgr.h"
#include "net/login/qv_game_account_mgr.h"
#include "net/login/qv_login_mgr.h"
#include "net/login/zr_net_client.h"
#include "net/login/zr_server_list.h"
#include "tables/card.h"
#include "tables/rows/system.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/qv_game_utils.h"
#include "ui/widgets/ui_message_box.h"

namespace ZR {

using Framework::GamePatcher;
using Framework::RequestUtils;
using QVClient::QVLog;
using QVClient::QVLuaManager;
using QVClient::LuaInterface::UIInterface;

namespace {

enum class LoginStep : int32_t {
    RequestFailed = 500000,
    ReplyParsed = 500001,
    Queued = 500002,
    Succeeded = 500003,
    Code303 = 500004,
};

enum LoginCode : int32_t {
    kSuccess = 0,
    kQueued = 302,
    kCode303 = 303,
    kStoreTokenFirst = 511,
    kStoreTokenLast = 513,
    kRequestFailed = -1,
    kVersionError = -100,
    kUpParamError = -101,
    kAccountExists = -300,
    kAccountNotExists = -301,
};

constexpr int32_t kTitle = 21;
constexpr int32_t kUnknownCode = 9;
constexpr int32_t kRegisterFailed = 12;
constexpr int32_t kStoreNotBound = 127;
constexpr float kLoginErrUploadCooldown = 600;

using Reply = std::unordered_map<std::string, std::string>;

/// The members of a flat object as texts; none for a reply of "null". Anything else that is no object throws.
std::optional<Reply> ParseReply(std::string_view text) {
    if (engine::Strings::Trim(text) == "null") return std::nullopt;
    Reply reply;
    for (auto& [key, value] : engine::Json::ParseFlat(text)) reply.insert_or_assign(std::move(key), std::move(value));
    return reply;
}

std::string Member(const Reply& reply, const std::string& key) {
    const auto found = reply.find(key);
    return found == reply.end() ? std::string() : found->second;
}

int32_t NumberMember(const Reply& reply, const std::string& key) {
    const auto found = reply.find(key);
    return found == reply.end() ? 0 : engine::Strings::ToInt32(found->second);
}

void Post(std::string_view path, GamePatcher::OnWWWRequestFinish onFinish, const std::vector<std::string>& form) {
    RequestUtils::Instance()->StartTesselWebPost(GamePatcher::webServerUrlWithVersion() + std::string(path), 0, false,
                                                 std::move(onFinish), form);
}

std::string PlatformIdText() {
    return std::to_string(PlatformSDK::GetIns()->PlatformID());
}

void ShowBox(std::string text) {
    UIMessageBox::Instance()->Show(TableString::Get(kTitle), std::move(text));
}

std::string CodeFallback(int32_t code) {
    return Format("{0}({1})", TableString::Get(kUnknownCode), code);
}

std::string ErrorCodeText(int32_t code) {
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    const Ref<Table::ErrorCodeDefine> row = tables ? tables->GetErrorCodeByID(code) : nullptr;
    const std::string text = row ? row->Text() : "";
    return text.empty() ? CodeFallback(code) : text;
}

std::string StringsText(int32_t code) {
    const std::string text = TableString::Get(code);
    return text.empty() ? CodeFallback(code) : text;
}

void PostStep(LoginStep step) {
    ZRNetClient::Instance()->DeviceRecord(static_cast<int32_t>(step));
}

bool SDKLoggedIn() {
    return PlatformSDK::GetIns()->logined;
}

void UploadLoginErrorLogs(const std::string& error) {
    std::string id = PlatformSDK::GetIns()->GetUserID();
    if (id.empty()) id = ZRUserInfo::LoadUserID();
    if (id.empty()) id = "0";
    GamePatcher::UploadRecentLogFiles("loginerr", "loginerr" + Util::GetMd5Str(error), id, kLoginErrUploadCooldown);
}

/// A desktop-store account whose publisher account has to log in again.
void OnStoreTokenInvalid(const std::string& boundAccount) {
    QVLog::Error("steam login : has bind orvo , but token invalid");
    if (boundAccount.empty()) {
        UIInterface::ShowMessageBox("", TableString::Get(kStoreNotBound), nullptr, "");
        return;
    }
    QVLog::Info("[steam login] orvo token error , orvouid : {0}", boundAccount);
    const auto separator = boundAccount.find('&');
    const std::string type = boundAccount.substr(0, separator);
    const std::string account = separator == std::string::npos ? "" : boundAccount.substr(separator + 1);
    if (type.empty()) {
        QVLog::Info("[steam login] orvo token error , orvo login type null !");
        return;
    }
    const std::optional<int32_t> number = engine::Strings::ParseInt32(type);
    const Ref<QVClient::QVBindAccountMgr> binding = QVClient::QVBindAccountMgr::Ins();
    binding->orvoType = number.value_or(0);
    binding->orvoAccount = account;
    const char* panel = number == 1 ? "UIPanelORVOMobileLogin" : number == 2 ? "UIPanelORVOAccountLogin" : nullptr;
    if (!panel) {
        QVLog::Error("steam login : orvo type error ! {0}", type);
        return;
    }
    binding::LuaTable open = QVLuaManager::NewLuaTable();
    if (open) open.Set("name", account);
    QVLuaManager::OpenLuaUI(panel, open);
}

struct LoginReply {
    int32_t code = kSuccess;
    std::string token;
    int32_t queue = 0;
    int32_t queueTime = 0;
    std::string boundAccount;
};

LoginReply ReadLoginReply(ZRNetClient& client, const std::string& text) {
    LoginReply read;
    try {
        const std::optional<Reply> reply = ParseReply(text);
        if (!reply) return read;
        PostStep(LoginStep::ReplyParsed);
        read.code = NumberMember(*reply, "error");
        if (reply->contains("reason")) QVLog::Error("OnLogin reason: {0}", Member(*reply, "reason"));
        if (reply->contains("uid")) client.uid = Member(*reply, "uid");
        read.token = Member(*reply, "token");
        read.queue = NumberMember(*reply, "queue");
        read.queueTime = NumberMember(*reply, "queuetime");
        read.boundAccount = Member(*reply, "userId");
    } catch (const std::exception& exception) {
        // The reply may hold the token, so only its length is logged.
        QVLog::Error("Parse login failed. text: {0} error: {1}", engine::Utf::Length(text), exception.what());
        read = LoginReply{.code = kRequestFailed};
    }
    return read;
}

void EnterGame(ZRNetClient& client, const std::string& token) {
    if (const Ref<Framework::NetManager> transport = client.GetNetManager()) transport->ClearCache();
    PostStep(LoginStep::Succeeded);
    QVClient::QVGameAccountMgr::Ins()->SetUIDLocal(client.uid);
    ZRRoot::Instance()->loginToken = token;
    PlatformSDK::GetIns()->logined = true;
    const auto server = QVClient::ZRServerList::Instance()->GetCurrentServer();
    if (const Ref<Framework::NetManager> transport = client.GetNetManager(); transport && server) {
        transport->SetServerIPPort(server->ip, server->port);
    }
    client.isChangeIP = true;
    client.timeOutReceived = false;
    QVLuaManager::FireEventWithValues("EnterGame", {client.uid, token, Util::LoadVersion()});
    ZRRoot::Instance()->gameEventSystem->SendMessage(Make<QVClient::ZRGE_LoginOK>());
}

void ShowLoginRefused(int32_t code) {
    if (code == kSuccess) code = kUpParamError;
    if (code > 0) {
        if (code >= kStoreTokenFirst && code <= kStoreTokenLast) return;
        if (code == kCode303) {
            PostStep(LoginStep::Code303);
            if (SDKLoggedIn()) return;
        }
        ShowBox(ErrorCodeText(code));
        return;
    }
    ShowBox(StringsText(code));
    if (code == kAccountNotExists) ZRRoot::Instance()->gameEventSystem->SendMessage(Make<QVClient::ZRGE_LoginFailed>());
}

}  // namespace

void ZRNetClient::Login(std::string userName, std::string password, std::string version) {
    QVLuaManager::ShowCommonWaiting();
    Post("/logindev", Bind(Ref(this), &ZRNetClient::OnLogin),
         {"username", std::move(userName), "password", std::move(password), "serverid", GamePatcher::serverId(),
          "version", std::move(version)});
}

void ZRNetClient::SDKLogin() {
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    const engine::DeviceInfo device = engine::Device::Info();
    const std::string channel = sdk->GetChannelCode();
    QVLuaManager::ShowCommonWaiting();
    Post("/login", Bind(Ref(this), &ZRNetClient::OnLogin), {"userid",        sdk->GetUserID(),
                                                            "ticket",        "1",
                                                            "token",         sdk->GetToken(),
                                                            "timestamp",     sdk->GetTimestamp(),
                                                            "serverid",      GamePatcher::serverId(),
                                                            "version",       Util::LoadVersion(),
                                                            "phoneType",     device.model,
                                                            "playerType",    PlatformIdText(),
                                                            "channelid",     channel,
                                                            "deviceID",      device.uniqueId,
                                                            "username",      sdk->GetChannelUserName(),
                                                            "age",           std::to_string(sdk->Age()),
                                                            "antiAddiction", std::to_string(sdk->AntiAddiction()),
                                                            "channelID",     channel});
}

void ZRNetClient::Register(std::string userName, std::string password, std::string version) {
    const engine::DeviceInfo device = engine::Device::Info();
    Post("/reg", Bind(Ref(this), &ZRNetClient::OnRegister),
         {"username", std::move(userName), "password", std::move(password), "serverid", GamePatcher::serverId(),
          "version", std::move(version), "phoneType", device.model, "playerType", PlatformIdText(), "deviceID",
          device.uniqueId});
}

void ZRNetClient::Deque() {
    Post("/deque", Bind(Ref(this), &ZRNetClient::OnDeque), {"serverid", GamePatcher::serverId(), "uid", uid});
}

void ZRNetClient::DeviceRecord(int32_t step) {
    const std::string base = GamePatcher::webServerUrlWithVersion();
    if (base.empty()) {
        QVLog::Info("PostData webServerUrl is empty");
        return;
    }
    auto onFinish = [step](const std::optional<std::string>&, const std::optional<Bytes>&, int32_t,
                           const std::optional<std::string>& error) {
        if (error && !error->empty()) QVLog::Error("PostData error {0}. step={1}", *error, step);
    };
    Post("/statistics", onFinish, {"userid", QVClient::QVGameUtils::GetDeviceID(), "loginstep", std::to_string(step)});
}

void ZRNetClient::OnLogin(const std::optional<std::string>& text, const std::optional<Bytes>&, int32_t,
                          const std::optional<std::string>& errorStr) {
    QVLuaManager::CloseCommonWaiting();
    LoginReply reply;
    if (!errorStr || errorStr->empty()) {
        reply = ReadLoginReply(*this, text.value_or(""));
    } else {
        PostStep(LoginStep::RequestFailed);
        QVLog::Error(*errorStr);
        UploadLoginErrorLogs(*errorStr);
        reply.code = kRequestFailed;
    }
    QVLog::Info("OnLogin err: {0}", reply.code);

    const Ref<QVLoginMgr> queue = QVLoginMgr::Ins();
    if (reply.code == kQueued) {
        PostStep(LoginStep::Queued);
        queue->SetInQueue(true);
        UIInterface::ShowLoginQueueTip(reply.queue, reply.queueTime, [self = Ref(this)] {
            QVLoginMgr::Ins()->SetInQueue(false);
            self->Deque();
        });
        return;
    }
    queue->SetInQueue(false);
    QVLuaManager::CloseLuaUI("UIPanelMessageBox", true);

    if (!uid.empty() && reply.code == kSuccess && !reply.token.empty()) {
        EnterGame(*this, reply.token);
        return;
    }
    if (reply.code >= kStoreTokenFirst && reply.code <= kStoreTokenLast) {
        OnStoreTokenInvalid(reply.boundAccount);
        return;
    }
    ShowLoginRefused(reply.code);
}

void ZRNetClient::OnRegister(const std::optional<std::string>& text, const std::optional<Bytes>&, int32_t,
                             const std::optional<std::string>& errorStr) {
    int32_t code = kRequestFailed;
    std::string reason, userName, password;
    if (errorStr && !errorStr->empty()) {
        QVLog::Error(*errorStr);
    } else {
        const std::string body = text.value_or("");
        try {
            code = kSuccess;
            if (const std::optional<Reply> reply = ParseReply(body)) {
                code = NumberMember(*reply, "error");
                if (reply->contains("reason")) {
                    reason = Member(*reply, "reason");
                    QVLog::Error("OnRegister reason: {0}", reason);
                }
                userName = Member(*reply, "username");
                password = Member(*reply, "password");
            }
        } catch (const std::exception& exception) {
            // The reply may hold the password, so only its length is logged.
            QVLog::Error("Parse ServerInfo failed. text: {0} error: {1}", engine::Utf::Length(body), exception.what());
            code = kRequestFailed;
        }
    }
    if (userName.empty() || password.empty()) code = kUpParamError;

    if (code == kAccountExists || code == kVersionError) {
        ShowBox(StringsText(code));
    } else if (code == kSuccess) {
        ZRUserInfo::SaveUserID(userName);
        ZRUserInfo::SaveUserPassword(password);
        auto registered = Make<QVClient::ZRGE_RegisterSuccessed>();
        registered->userName = userName;
        registered->password = password;
        ZRRoot::Instance()->gameEventSystem->SendMessage(registered);
    } else {
        ShowBox(Format("{0}\n({1}: {2})", TableString::Get(kRegisterFailed), code, reason));
    }
}

void ZRNetClient::OnDeque(const std::optional<std::string>& text, const std::optional<Bytes>&, int32_t,
                          const std::optional<std::string>& errorStr) {
    if (errorStr && !errorStr->empty()) return;
    try {
        const std::optional<Reply> reply = ParseReply(text.value_or(""));
        if (reply && reply->contains("result")) QVLog::Info("[deque] : {0}", Member(*reply, "result"));
    } catch (const std::exception&) {
        // Rejected as unreadable: an answer to leaving the queue changes nothing.
    }
}

std::string ZRNetClient::idfaImei() {
    return "imei";
}

}  // namespace ZR
