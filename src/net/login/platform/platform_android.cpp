/*
 * Carries out the proxy operations of four Android builds, either by calling a method of the
 * current activity by name or by sending a message back to the game through `LoopBack`. The shared
 * base takes the login method, the language and the names of the login members from `Describe`,
 * and a build overrides only what works differently. `OnLogin` has to store a result before the
 * account getters can read from it; `OnRealNameInfo` and `ProcessMessage` fill the other stored
 * answers. Failures of the Android calls are caught and logged here, so callers get an empty or
 * default value and no exception.
 */
#include "net/login/platform/platform_android.h"

#include "boot/update/patcher/game_patcher.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "engine/object/strings.h"
#include "engine/os/android_bridge.h"
#include "net/login/qv_game_account_mgr.h"
#include "net/login/zr_server_list.h"
#include "tables/card.h"
#include "tables/rows/shops.h"
#include "tables/zr_table.h"

namespace ZR {
namespace {

using QVClient::QVLog;

/// The account values that the SDKs are told.
struct Role {
    std::string uid;
    std::string playerName;
    int32_t level = 0;
    int32_t money = 0;
    std::string createTime;
    // Two different fields of the server entry: this one is its `name` and goes into the
    // player-info JSON, while the title is its `servername` and goes into the payment calls.
    std::string serverName;
    std::string serverTitle;
};

// Reads the values afresh on each call, so a payment or report carries the level and money of that
// moment.
Role CurrentRole() {
    Role role;
    const Ref<QVClient::QVGameAccountMgr> account = QVClient::QVGameAccountMgr::Ins();
    role.uid = account->UID();
    role.playerName = account->LocalPlayerName();
    role.level = account->Level();
    role.money = account->money();
    role.createTime = std::to_string(account->AccountCreateTime());
    // With no current server both server texts stay empty, and the caller still sends its call.
    if (const auto server = QVClient::ZRServerList::Instance()->GetCurrentServer()) {
        role.serverName = server->name;
        role.serverTitle = server->servername;
    }
    return role;
}

// Gives the text as a JSON string, quoted and escaped, so a player name with a quote in it cannot
// break the JSON built below. The patterns therefore put no quotes around their places.
std::string JsonText(std::string_view text) {
    return engine::Json(text).ToString();
}

}  // namespace

void PlatformAndroidBase::OnCreate() {
    FindActivity();
}

void PlatformAndroidBase::FindActivity() {
    try {
        sdkJO = engine::AndroidBridge::Current()->CurrentActivity();
    } catch (const std::exception& error) {
        // `GetType` names the actual build in the log, although the code is shared.
        QVLog::Warning("{0}: no Android activity: {1}", GetType().Name(), error.what());
        // Drops the activity held before, so a failed read does not leave an old one in use.
        sdkJO = nullptr;
    }
}

// The one way from these proxies to the activity's methods. Arguments go by position, so each list
// must keep the order and kinds that the Java method takes.
engine::AndroidValue PlatformAndroidBase::CallActivity(std::string_view method,
                                                       const std::vector<engine::AndroidValue>& arguments) {
    try {
        return engine::AndroidBridge::Current()->Call(sdkJO, method, arguments);
    } catch (const std::exception& error) {
        QVLog::Error("{0}::{1} failed: {2}", GetType().Name(), method, error.what());
        return {};
    }
}

std::string PlatformAndroidBase::CallActivityText(std::string_view method) {
    const engine::AndroidValue answer = CallActivity(method);
    // The conversion needs its own `try`, because the one in `CallActivity` covers only the call.
    try {
        return answer.AsText();
    } catch (const engine::AndroidError& error) {
        QVLog::Error("{0}::{1} failed: {2}", GetType().Name(), method, error.what());
        return {};
    }
}

std::string PlatformAndroidBase::UserInfoMember(std::string_view operation, std::string_view member, bool secret) {
    // Comes before the logging, so a value that the build does not have leaves no line in the log.
    if (member.empty()) return {};
    std::string result;
    try {
        // Thrown into the `catch` below, so that a missing login and an unreadable member end the
        // same way: an error in the log and an empty result.
        if (!userInfo) throw engine::Error("there is no login yet");
        result = userInfo->At(member).PlainText();
    } catch (const std::exception& error) {
        QVLog::Error("{0}::{1} {2}", GetType().Name(), operation, error.what());
    }
    // Keeps the value itself out of the log; `GetToken` asks for this.
    if (secret) {
        QVLog::Info("{0}::{1}", GetType().Name(), operation);
    } else {
        QVLog::Info("{0}::{1} {2}", GetType().Name(), operation, result);
    }
    return result;
}

// Stands in for the SDK's answer in builds whose `InitSDK` makes no Android call.
void PlatformAndroidBase::LoopBackInitOK() {
    LoopBack(engine::Json::Object({{"type", "OnInit"}, {"result", ""}, {"code", 1}}));
}

bool PlatformAndroidBase::UseOriginLoginUI() {
    return false;
}
// The parameter list is not passed on; the activity's method takes no arguments.
void PlatformAndroidBase::InitSDK(std::string) {
    CallActivity("InitSDK");
}
void PlatformAndroidBase::Login() {
    CallActivity(Describe().loginMethod);
}
// Ends the game's session without calling the activity. The union build replaces this with a call
// to its SDK.
void PlatformAndroidBase::Logout() {
    ZRRoot::Instance()->Logout();
}
void PlatformAndroidBase::AutoPurchased() {}
void PlatformAndroidBase::SetPlayerInfo(std::string) {}
void PlatformAndroidBase::ExitGame() {
    CallActivity("OnGameQuit");
}
void PlatformAndroidBase::OnSwitchUser() {}

std::string PlatformAndroidBase::GetUserId() {
    return UserInfoMember("GetUserId", Describe().members.userId);
}
std::string PlatformAndroidBase::GetSdkUserId() {
    return UserInfoMember("GetSdkUserId", Describe().members.sdkUserId);
}
// The union and DAKTU descriptions name no timestamp and no user name, so both getters give the
// empty text there.
std::string PlatformAndroidBase::GetTimestamp() {
    return UserInfoMember("GetTimestamp", Describe().members.timestamp);
}
std::string PlatformAndroidBase::GetChannelUserId() {
    return {};
}
std::string PlatformAndroidBase::GetChannelUserName() {
    return UserInfoMember("GetChannelUserName", Describe().members.userName);
}
std::string PlatformAndroidBase::GetToken() {
    return UserInfoMember("GetToken", Describe().members.token, true);
}
std::string PlatformAndroidBase::GetGameId() {
    return {};
}
std::string PlatformAndroidBase::GetLanguage() {
    return std::string(Describe().language);
}
std::string PlatformAndroidBase::GetChannelCode() {
    return {};
}
std::string PlatformAndroidBase::GetChannelType() {
    return {};
}
bool PlatformAndroidBase::UseSDKCloseWindow() {
    return false;
}
int32_t PlatformAndroidBase::Age() {
    return -1;
}
int32_t PlatformAndroidBase::AntiAddiction() {
    return 0;
}
void PlatformAndroidBase::ProcessMessage(const engine::Json&) {}

// Replaces the earlier result as a whole. No method here clears it, so the getters keep answering
// from the last login, also after `Logout`.
void PlatformAndroidBase::OnLogin(const engine::Json& result) {
    userInfo = result;
}

void PlatformAndroidBase::openPrivacyDialog() {
    LoopBack(engine::Json::Object({{"type", "OnAgreeProtocol"}}));
}

void PlatformAndroidBase::QueryAntiAddition() {
    LoopBack(engine::Json::Object({{"type", "OnRealName"}, {"result", engine::Json::Object()}}));
}

// Kept for the union and DAKTU builds; the others drop the answer, and "realName" then stays null
// in `JsonProperty`.
void PlatformAndroidBase::OnRealNameInfo(const engine::Json& realNameInfo) {
    if (Describe().keepsRealName) realName = realNameInfo;
}

// No value means that the function gives no result. The overseas build is the one that handles
// names here.
std::optional<engine::Json> PlatformAndroidBase::CallFunc(std::string, std::vector<engine::Json>) {
    return std::nullopt;
}

// Returns a pointer into the proxy's own member, not a copy: it must not outlive the proxy, and a
// later answer changes what it shows. Null means an unknown name or an answer that has not come
// yet.
const engine::Json* PlatformAndroidBase::JsonProperty(std::string_view propertyName) {
    const auto held = [](const std::optional<engine::Json>& json) { return json ? &*json : nullptr; };
    if (propertyName == "userInfo") return held(userInfo);
    if (propertyName == "realName") return held(realName);
    if (propertyName == "userIDList") return held(userIDList);
    return nullptr;
}

// The official build.

const PlatformAndroidBase::Build& PlatformAndroidOfficial::Describe() const {
    // Static, because `Describe` returns a reference to it. The method name is looked up by its
    // text, so it must match the Java method letter for letter. User id and SDK user id come from
    // the same member.
    static constexpr Build kBuild{
        .loginMethod = "lauchPhoneModelLogin",
        .members = {.userId = "userId",
                    .sdkUserId = "userId",
                    .timestamp = "timestamp",
                    .userName = "userName",
                    .token = "sign"},
        .language = "zh_CN",
    };
    return kBuild;
}

void PlatformAndroidOfficial::InitSDK(std::string) {
    LoopBackInitOK();
}

void PlatformAndroidOfficial::SetPlayerInfo(std::string infoType) {
    const Role role = CurrentRole();
    // Doubled braces stand for literal ones. Numbers are turned into text first, so level 12 is
    // sent as "level":"12" and not as a bare 12.
    const std::string json = engine::Format(
        R"({{"serverId":"102","serverName":{0},"roleId":{1},"roleName":{2},"level":{3}, "infoType":{4}}})",
        JsonText(role.serverName), JsonText(role.uid), JsonText(role.playerName), JsonText(std::to_string(role.level)),
        JsonText(infoType));
    CallActivity("submitExtraData", {json});
}

void PlatformAndroidOfficial::OnSwitchUser() {
    CallActivity("SwitchLoginAccount");
}
std::string PlatformAndroidOfficial::GetChannelCode() {
    return CallActivityText("GetChannelId");
}

void PlatformAndroidOfficial::Pay(std::string productId, int32_t buyNum, int32_t price, std::string productName,
                                  std::string, std::string serverId, std::string payload) {
    const Role role = CurrentRole();
    // The activity gets the total and not the unit price: 3 pieces at 6 give 18.
    CallActivity("Pay", {serverId, role.serverTitle, role.uid, role.playerName, productId, buyNum * price, productName,
                         payload, 1, 0});
}

// Reads the age from the login result, under "realNameInfo", and not from the separate real-name
// answer. A missing login or member gives -1.
int32_t PlatformAndroidOfficial::Age() {
    try {
        if (!userInfo) throw engine::Error("there is no login yet");
        return userInfo->At("realNameInfo").At("age").AsInt();
    } catch (const std::exception& error) {
        QVLog::Error("PlatformAndroidOfficial::Age {0}", error.what());
        return -1;
    }
}

int32_t PlatformAndroidOfficial::AntiAddiction() {
    try {
        if (!userInfo) throw engine::Error("there is no login yet");
        // Turns the login's boolean into 1 or 0. The 0 is also the answer when there is no login
        // or no such member, with an error logged.
        return userInfo->At("antiAddiction").AsBool() ? 1 : 0;
    } catch (const std::exception& error) {
        QVLog::Error("PlatformAndroidOfficial::AntiAddiction {0}", error.what());
        return 0;
    }
}

// Replaces the base's immediate agreement, so no "OnAgreeProtocol" is sent from here.
void PlatformAndroidOfficial::openPrivacyDialog() {
    CallActivity("openPrivacyDialog");
}

// The union build.

const PlatformAndroidBase::Build& PlatformAndroidUnion::Describe() const {
    // User id and SDK user id are separate members in this build. The members left out stay empty,
    // which `UserInfoMember` takes as not available.
    static constexpr Build kBuild{
        .loginMethod = "Login",
        .members = {.userId = "userID", .sdkUserId = "sdkUserID", .token = "token"},
        .language = "zh_CN",
        .keepsRealName = true,
    };
    return kBuild;
}

// Does not call the game root's logout as the base does; only the activity is told.
void PlatformAndroidUnion::Logout() {
    CallActivity("Logout");
}

void PlatformAndroidUnion::SetPlayerInfo(std::string infoType) {
    const Role role = CurrentRole();
    // The two raw strings join into one pattern. Place {6} occurs twice, so seven arguments fill
    // eight places, and both time members carry the account's creation time.
    const std::string json = engine::Format(
        R"({{"money":{0},"roleID":{1},"roleName":{2},"roleLevel":{3},"serverID":"1","serverName":{4},)"
        R"("dataType":{5},"createTime":{6},"levelUpTime":{6}}})",
        JsonText(std::to_string(role.money)), JsonText(role.uid), JsonText(role.playerName),
        JsonText(std::to_string(role.level)), JsonText(role.serverName), JsonText(infoType), JsonText(role.createTime));
    CallActivity("submitExtraData", {json});
}

void PlatformAndroidUnion::ExitGame() {
    CallActivity("ExitGame");
}
std::string PlatformAndroidUnion::GetChannelCode() {
    return CallActivityText("GetChannelId");
}

void PlatformAndroidUnion::Pay(std::string productId, int32_t, int32_t price, std::string productName,
                               std::string productDesc, std::string serverId, std::string payload) {
    const Role role = CurrentRole();
    // `buyNum` is not used, and the price is multiplied by 100, so 6 is sent as 600. The last
    // argument is an explicit empty string, since a bare {} would make a value that is none and
    // not a text.
    CallActivity("Pay", {1, role.money, payload, price * 100, productId, productName, productDesc, role.uid, role.level,
                         role.playerName, serverId, role.serverTitle, std::string()});
}

bool PlatformAndroidUnion::UseSDKCloseWindow() {
    const engine::AndroidValue answer = CallActivity("UseSDKCloseWindow");
    // The kind is tested before `AsBool`, so a failed call, which gives none, or an answer that is
    // not a boolean means false without an exception.
    return !answer.IsNone() && std::holds_alternative<bool>(answer.Get()) && answer.AsBool();
}

int32_t PlatformAndroidUnion::Age() {
    try {
        if (!realName) throw engine::Error("there is no real-name answer yet");
        // The age is read only when "isRealname" is true. An account without a verified name gives
        // -1 with no error logged, while a missing answer gives -1 and an error.
        return realName->At("isRealname").AsBool() ? realName->At("age").AsInt() : -1;
    } catch (const std::exception& error) {
        QVLog::Error("PlatformAndroidUnion::Age {0}", error.what());
        return -1;
    }
}

// Only starts the query. `Age` has something to read once `OnRealNameInfo` has stored an answer.
void PlatformAndroidUnion::QueryAntiAddition() {
    CallActivity("queryAntiAddiction");
}

// The DAKTU build.

const PlatformAndroidBase::Build& PlatformAndroidDAKTU::Describe() const {
    // The real-name answer is kept for `JsonProperty`; `Age` is not overridden in this build and
    // stays at the base's -1.
    static constexpr Build kBuild{
        .loginMethod = "Login",
        .members = {.userId = "userID", .sdkUserId = "userID", .token = "token"},
        .language = "zh_TW",
        .keepsRealName = true,
    };
    return kBuild;
}

void PlatformAndroidDAKTU::InitSDK(std::string) {
    LoopBackInitOK();
}

// The build that gives this operation an effect; in the base it does nothing.
void PlatformAndroidDAKTU::AutoPurchased() {
    QVLog::Info("自动补单 checkPurchased");
    CallActivity("checkPurchased");
}

// Makes no Android call: the game itself is told to exit, by message.
void PlatformAndroidDAKTU::ExitGame() {
    LoopBack(engine::Json::Object({{"type", "OnExitGame"}}));
}
std::string PlatformAndroidDAKTU::GetChannelCode() {
    return "11";
}

void PlatformAndroidDAKTU::Pay(std::string productId, int32_t, int32_t, std::string, std::string, std::string,
                               std::string) {
    Ref<Table::RechargeDefine> row;
    // The product id must be the decimal text of a recharge id. A text that is not a number leaves
    // `row` null, the same as an id without a row, so one check below handles both.
    if (const std::optional<int32_t> id = engine::Strings::ParseInt32(productId)) {
        row = ZRTable::Instance()->card()->GetRechargeByID(*id);
    }
    if (!row) {
        // The activity is not called on this path, so this message is the only answer that the
        // payment gets. The code is sent as a text, not as a number.
        LoopBack(engine::Json::Object({{"type", "OnPay"}, {"code", "1"}}));
        QVLog::Error("PlatformAndroiddaktu::Pay productId={0} is not exits.", productId);
        return;
    }
    QVLog::Info("充值 product.googleTWID：{0}", row->googleTWID());
    // Only the store's own product id goes to the SDK; price, names, server and payload are not
    // passed on.
    CallActivity("Pay", {row->googleTWID()});
}

}  // namespace ZR

// The overseas build.

const ZR::PlatformAndroidBase::Build& PlatformAndroidOverSea::Describe() const {
    // The login members are those of the official build, but login goes through another method of
    // the activity.
    static constexpr Build kBuild{
        .loginMethod = "autoLogin",
        .members = {.userId = "userId",
                    .sdkUserId = "userId",
                    .timestamp = "timestamp",
                    .userName = "userName",
                    .token = "sign"},
        .language = "zh_CN",
    };
    return kBuild;
}

// The activity is read when the proxy is enabled, which its addition does too.
void PlatformAndroidOverSea::OnCreate() {}

// Runs on each enabling, so later calls go to the activity that is current then and not to one
// read earlier.
void PlatformAndroidOverSea::OnEnable() {
    FindActivity();
}

void PlatformAndroidOverSea::SetPlayerInfo(std::string) {
    // This class lies outside the namespace `ZR`, so the helpers above need the prefix.
    const ZR::Role role = ZR::CurrentRole();
    // Sends the values as separate arguments, with the level as a number, where the official and
    // union builds send one JSON text. The info type is not used.
    CallActivity("CommitInfo",
                 {ZR::Framework::GamePatcher::serverId(), role.serverTitle, role.uid, role.playerName, role.level});
}

void PlatformAndroidOverSea::Pay(std::string productId, int32_t, int32_t, std::string productName,
                                 std::string productDesc, std::string serverId, std::string payload) {
    const ZR::Role role = ZR::CurrentRole();
    // The description comes before the name here, the reverse of the union build's order. Count
    // and price are not sent.
    CallActivity("Pay", {serverId, role.serverTitle, role.uid, role.playerName, productDesc, productName, productId,
                         std::string(), payload});
}

// A fixed age, so neither a login nor a real-name answer is needed.
int32_t PlatformAndroidOverSea::Age() {
    return 18;
}
// Sends nothing, so the base's empty "OnRealName" reply does not occur in this build.
void PlatformAndroidOverSea::QueryAntiAddition() {}

void PlatformAndroidOverSea::ProcessMessage(const engine::Json& message) {
    const engine::Json& inner = message["message"];
    // Keeps the list for `JsonProperty` under "userIDList"; each new answer replaces the one
    // before. Other message types are ignored.
    if (inner["type"].PlainText() == "OnGetBindingUserID") userIDList = inner["result"];
}

// The two binding questions are answered at once from the stored login. The other functions only
// start an Android call and return no value.
std::optional<engine::Json> PlatformAndroidOverSea::CallFunc(std::string funcName,
                                                             std::vector<engine::Json> paramList) {
    // False means not bound, but also no login, a missing member or a text that is not a boolean.
    // Those failures are logged, so the log tells them apart.
    const auto bound = [&](std::string_view member) -> engine::Json {
        try {
            if (!userInfo) throw engine::Error("there is no login yet");
            // Read as text and then parsed, so a flag that the SDK sends as a text is understood.
            const std::optional<bool> flag = engine::Strings::ParseBool(userInfo->At(member).PlainText());
            if (!flag) throw engine::Error(engine::Format("{0} is not a boolean", member));
            return *flag;
        } catch (const std::exception& error) {
            QVClient::QVLog::Error("PlatformAndroidOverSea::CallFunc {0} {1}", funcName, error.what());
            return false;
        }
    };
    if (funcName == "IsBindFB") return bound("isBindFacebook");
    if (funcName == "IsBindGoogle") return bound("isBindGoogle");
    if (funcName == "GetBindingUserIDWithType") {
        const std::optional<int32_t> type =
            paramList.empty() ? std::nullopt : engine::Strings::ParseInt32(paramList.front().PlainText());
        // Without a parameter, or with one that is not a number, no call is made and nothing is
        // logged. The parameter "2" is passed on as the number 2.
        if (type) CallActivity("GetBindingUserIDWithType", {*type});
    } else if (funcName == "LoginWithUserID") {
        CallActivity("LoginWithUserID", {std::string("userid")});
    }
    // Reached for unknown names as well, so a caller cannot tell them from a call that was
    // started.
    return std::nullopt;
}
