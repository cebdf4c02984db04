#include "net/login/qv_bind_account_mgr.h"

#include "binding/lua_vm.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/patcher/request_utils.h"
#include "core/log/qv_log.h"
#include "engine/codec/json.h"
#include "engine/fields/json_fields.h"
#include "engine/http/http_form.h"
#include "engine/io/preferences.h"
#include "engine/object/strings.h"
#include "events/qv_scope.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/login/login_events.h"
#include "net/login/platform/platform_sdk.h"
#include "tables/table_string.h"

namespace QVClient {
namespace {

using engine::Preferences;
using LuaInterface::UIInterface;
using Answer = engine::HashMap<std::string, std::string>;

constexpr std::string_view kScopeName = "globe.login.QVBindAccountMgr";

// Texts of the string table.
constexpr int32_t kTextFailed = 9;
constexpr int32_t kTitleNotice = 21;
constexpr int32_t kTitleBind = 2239;
constexpr int32_t kTextAlreadyBound = 2242;
constexpr int32_t kTextCodeSent = 2245;
constexpr int32_t kTextKeepRole = 2259;
constexpr int32_t kTitleBound = 2260;
constexpr int32_t kTextBound = 2261;

std::string CurrentAccountId() {
    return ZR::PlatformSDK::GetIns()->GetUserID();
}

std::string CurrentAccountToken() {
    return ZR::PlatformSDK::GetIns()->GetToken();
}

// A flat answer, or none when it is not a JSON object. What the answer holds is never logged: it may carry a token.
std::optional<Answer> ReadAnswer(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    try {
        Answer answer;
        for (auto& [key, value] : engine::Json::ParseFlat(*text)) answer.insert_or_assign(key, std::move(value));
        return answer;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The number under the key: none when it is absent, and also when it is not a number.
std::optional<int32_t> NumberOf(const Answer& answer, std::string_view key) {
    const auto found = answer.find(key);
    if (found == answer.end()) return std::nullopt;
    return engine::Strings::ParseInt32(found->second);
}

std::optional<std::string> TextOf(const Answer& answer, std::string_view key) {
    const auto found = answer.find(key);
    if (found == answer.end()) return std::nullopt;
    return found->second;
}

void LogFailedRequest(std::string_view path, const std::optional<std::string>& errorStr) {
    if (errorStr) QVLog::Error("bind account : {0} failed : {1}", path, *errorStr);
}

// The title's two integers, or 0 and 0 when it is not two integers and a comma.
std::pair<int32_t, int32_t> TitleNumbers(std::string_view title) {
    const size_t comma = title.find(',');
    if (comma == std::string_view::npos) return {0, 0};
    const auto first = engine::Strings::ParseInt32(title.substr(0, comma));
    const auto second = engine::Strings::ParseInt32(title.substr(comma + 1));
    if (!first || !second) return {0, 0};
    return {*first, *second};
}

Ref<binding::LuaVm> Vm() {
    return QVLuaManager::Ins()->LuaEnv();
}

constexpr std::string_view kSampleRoles = R"json({"Error": 0, "RoleInfo": [
    {"Name": "Wren", "CreateTime": 1700000000000, "Level": 12, "StaticCardCount": 140, "Cur_headPic": 3,
     "Cur_headPicEx": 0, "Cur_UserTitle": "3,7", "Cur_backGround": 2, "AccountType": "steam"},
    {"Name": "Corvid", "CreateTime": 1710000000000, "Level": 4, "StaticCardCount": 61, "Cur_headPic": 1,
     "Cur_headPicEx": 1, "Cur_UserTitle": "1,2", "Cur_backGround": 1, "AccountType": "orvo"}]})json";

}  // namespace

// Roles.

binding::LuaTable QVBindAccountMgr::RoleInfoData::GetLuaTableData() {
    const Ref<binding::LuaVm> vm = Vm();
    if (!vm) return {};
    ClearLuaTabel();
    tab = vm->NewTable();
    tab.Set("Name", Name);
    tab.Set("CreateTime", CreateTime);
    tab.Set("Level", Level);
    tab.Set("StaticCardCount", StaticCardCount);
    tab.Set("Cur_headPic", Cur_headPic);
    tab.Set("Cur_headPicEx", Cur_headPicEx);
    tab.Set("Cur_backGround", Cur_backGround);
    tab.Set("AccountType", AccountType);
    const auto [title1, title2] = TitleNumbers(Cur_UserTitle);
    tab.Set("Cur_UserTitle1", title1);
    tab.Set("Cur_UserTitle2", title2);
    return tab;
}

void QVBindAccountMgr::RoleInfoData::ClearLuaTabel() {
    if (tab) std::exchange(tab, nullptr).Release();
}

void QVBindAccountMgr::RoleInfoResult::Clear() {
    if (!RoleInfo) return;
    for (const Ref<RoleInfoData>& role : *RoleInfo) {
        if (role) role->ClearLuaTabel();
    }
    RoleInfo->clear();
    RoleInfo = nullptr;
}

bool QVBindAccountMgr::RoleInfoResult::HasORVORole() const {
    if (!RoleInfo) return false;
    for (const Ref<RoleInfoData>& role : *RoleInfo) {
        if (role && role->AccountType == "orvo") return true;
    }
    return false;
}

// The model.

QVBindAccountMgr::QVBindAccountMgr() {
    scope = Scope::QVScope::Create(kScopeName);
    scope->Listen<LoginSuspendedEvent>(Bind(this, &QVBindAccountMgr::OnSDKGet));
}

void QVBindAccountMgr::Post(std::string_view path,
                            std::initializer_list<std::pair<std::string_view, std::string>> fields, bool waiting,
                            Handler handler) {
    const auto form = Make<engine::HttpForm>();
    for (const auto& [name, value] : fields) form->AddField(name, value);
    if (waiting) QVLuaManager::ShowCommonWaiting();
    const Weak<QVBindAccountMgr> self = Ref<QVBindAccountMgr>(this);
    const std::string url = ZR::Framework::GamePatcher::webServerUrlWithVersion() + std::string(path);
    ZR::Framework::RequestUtils::Instance()->StartTesselWebPost(
        url, form, 0, false,
        [self, waiting, handler](const std::optional<std::string>& text, const std::optional<Bytes>&, int32_t,
                                 const std::optional<std::string>& errorStr) {
            if (waiting) QVLuaManager::CloseCommonWaiting();
            if (const Ref<QVBindAccountMgr> model = self.Lock()) ((*model).*handler)(text, errorStr);
        });
}

void QVBindAccountMgr::ReqBindInfo() {
    // Reaching the model first makes sure that somebody hears the SDK's answer.
    Ins();
    ZR::PlatformSDK::GetIns()->Login(true);
}

void QVBindAccountMgr::CheckORVOAccount(std::string account, std::string password, bool tokenUpdate) {
    const Ref<QVBindAccountMgr> model = Ins();
    model->needTokenUpdate = tokenUpdate;
    model->Post("/tolvanenormal", {{"account", std::move(account)}, {"password", std::move(password)}}, true,
                &QVBindAccountMgr::ParserORVOLogin);
}

void QVBindAccountMgr::SendMobileCode(std::string mobile) {
    Ins()->Post("/tolvanesendsms", {{"mobile", std::move(mobile)}}, false, &QVBindAccountMgr::ParserSendCode);
}

void QVBindAccountMgr::CheckORVOMobile(std::string account, std::string verifycode, bool tokenUpdate) {
    const Ref<QVBindAccountMgr> model = Ins();
    model->needTokenUpdate = tokenUpdate;
    model->Post("/tolvanemobile", {{"account", std::move(account)}, {"verifycode", std::move(verifycode)}}, true,
                &QVBindAccountMgr::ParserORVOLogin);
}

void QVBindAccountMgr::ReqBindAccount(bool isSteam) {
    const Ref<QVBindAccountMgr> model = Ins();
    const std::string current = CurrentAccountId();
    std::string mainAccount = isSteam ? current : model->orvoUID;
    std::string bindAccount = isSteam ? model->orvoUID : current;
    model->Post("/bindAccount",
                {{"mainAccount", std::move(mainAccount)},
                 {"bindAccount", std::move(bindAccount)},
                 {"maintype", isSteam ? "steam" : "orvo"}},
                true, &QVBindAccountMgr::ParserBindAccount);
}

void QVBindAccountMgr::TestShowSelRoleInfo() {
    Ins()->ShowRoles(engine::FromJson<RoleInfoResult>(engine::Json::Parse(kSampleRoles), {.tolerant = true}));
}

bool QVBindAccountMgr::IsBind() {
    const Ref<QVBindAccountMgr> model = Ins();
    model->isBind = !Preferences::GetString(model->GetLocalKey()).empty();
    return model->isBind;
}

void QVBindAccountMgr::ReqBindRole() {
    Post("/queryBindRole", {{"userid", CurrentAccountId()}}, false, &QVBindAccountMgr::ParserBindRole);
}

void QVBindAccountMgr::ReqPlayerInfo() {
    Post("/queryRoleBindInfo", {{"userid1", CurrentAccountId()}, {"userid2", orvoUID}}, true,
         &QVBindAccountMgr::ParserRoleInfo);
}

void QVBindAccountMgr::ReqUpdateToken() {
    Post("/UpdateTolvaneInfo",
         {{"userid", orvoUID}, {"tolvanetoken", orvoToken}, {"clienttype", std::to_string(orvoType)}}, false,
         &QVBindAccountMgr::ParserUpdateToken);
}

std::string QVBindAccountMgr::GetLocalKey() const {
    return Format(bindKey, CurrentAccountId());
}

void QVBindAccountMgr::UpdateLocalData(std::string_view uid) {
    Preferences::SetString(GetLocalKey(), uid.empty() ? std::string_view(orvoUID) : uid);
}

void QVBindAccountMgr::DeleteLocalData() {
    const std::string key = GetLocalKey();
    if (Preferences::HasKey(key)) Preferences::DeleteKey(key);
}

void QVBindAccountMgr::CloseUI() {
    for (std::string_view panel : {"UIPanelORVOMobileLogin", "UIPanelORVOAccountLogin", "UIPanelBASelectPlayer"}) {
        QVLuaManager::CloseLuaUI(panel, true);
    }
}

// Answers.

void QVBindAccountMgr::OnSDKGet(LoginSuspendedEvent& evt) {
    if (!evt.loginSucessed) {
        QVLog::Error("bind account : sdk inif fail !");
        return;
    }
    Post("/QueryBindInfo", {{"userid", CurrentAccountId()}, {"ticket", CurrentAccountToken()}}, true,
         &QVBindAccountMgr::ParserBindInfo);
}

void QVBindAccountMgr::ParserBindRole(std::optional<std::string> text, std::optional<std::string> errorStr) {
    LogFailedRequest("/queryBindRole", errorStr);
    const std::optional<Answer> answer = ReadAnswer(text);
    if (!answer) return;
    const std::optional<std::string> uid = TextOf(*answer, "uid");
    if (!uid) return;
    isBind = !uid->empty();
    if (isBind) {
        UpdateLocalData(*uid);
    } else {
        DeleteLocalData();
    }
    QVLuaManager::RefreshBindAccountShow(isBind ? 0 : 1);
}

void QVBindAccountMgr::ParserBindInfo(std::optional<std::string> text, std::optional<std::string> errorStr) {
    LogFailedRequest("/QueryBindInfo", errorStr);
    const std::optional<Answer> answer = ReadAnswer(text);
    if (!answer) return;
    const std::optional<int32_t> error = NumberOf(*answer, "error");
    if (!error) return;
    if (*error == 1) {
        isBind = true;
        UIInterface::ShowMessageBox(TableString::Get(kTitleNotice), TableString::Get(kTextAlreadyBound), {}, "");
        UpdateLocalData(TextOf(*answer, "orvoInfo").value_or(""));
        QVLuaManager::RefreshBindAccountShow(0);
    } else if (*error == 0) {
        isBind = false;
        QVLuaManager::OpenLuaUI("UIPanelBAInfo");
    } else {
        QVLog::Error("bind account : req bind info error ! {0}", *error);
    }
}

void QVBindAccountMgr::ParserORVOLogin(std::optional<std::string> text, std::optional<std::string>) {
    const std::optional<Answer> answer = ReadAnswer(text);
    if (!answer) return;
    const std::optional<int32_t> status = NumberOf(*answer, "status");
    if (!status) return;
    if (*status != 1) {
        QVLog::Error("bind account : orvo login error ! {0}", *status);
        QVLuaManager::PlayOSD(TableString::Get(kTextFailed));
        return;
    }
    if (auto uid = TextOf(*answer, "userId")) orvoUID = std::move(*uid);
    if (auto token = TextOf(*answer, "token")) orvoToken = std::move(*token);
    if (needTokenUpdate) {
        CloseUI();
        return;
    }
    QVLuaManager::CloseLuaUI("UIPanelORVOMobileLogin", true);
    QVLuaManager::CloseLuaUI("UIPanelORVOAccountLogin", true);
    ReqPlayerInfo();
}

void QVBindAccountMgr::ParserSendCode(std::optional<std::string> text, std::optional<std::string>) {
    const std::optional<Answer> answer = ReadAnswer(text);
    if (answer && NumberOf(*answer, "status") == 1) QVLuaManager::PlayOSD(TableString::Get(kTextCodeSent));
}

void QVBindAccountMgr::ParserRoleInfo(std::optional<std::string> text, std::optional<std::string> errorStr) {
    LogFailedRequest("/queryRoleBindInfo", errorStr);
    if (!text) return;
    Ref<RoleInfoResult> result;
    try {
        result = engine::FromJson<RoleInfoResult>(engine::Json::Parse(*text), {.tolerant = true});
    } catch (const std::exception& e) {
        QVLog::Error("bind account : the role list cannot be read : {0}", e.what());
        return;
    }
    if (result) ShowRoles(result);
}

void QVBindAccountMgr::ShowRoles(Ref<RoleInfoResult> result) {
    if (result->Error != 0) {
        QVLog::Error("bind account : req role info error ! {0}", result->Error);
        return;
    }
    if (result->RoleInfo && result->RoleInfo->size() > 1) {
        const Ref<binding::LuaVm> vm = Vm();
        if (!vm) return;
        const binding::LuaTable roles = vm->NewTable();
        int32_t index = 0;
        for (const Ref<RoleInfoData>& role : *result->RoleInfo) {
            if (role) roles.Set(++index, role->GetLuaTableData());
        }
        QVLuaManager::OpenLuaUI("UIPanelBASelectPlayer", roles);
        result->Clear();
        roles.Release();
        return;
    }
    const bool isSteam = !result->HasORVORole();
    UIInterface::ShowConfirmBox(
        TableString::Get(kTitleBind), TableString::Get(kTextKeepRole), [isSteam] { ReqBindAccount(isSteam); }, {}, "",
        "");
}

void QVBindAccountMgr::ParserBindAccount(std::optional<std::string> text, std::optional<std::string>) {
    const std::optional<Answer> answer = ReadAnswer(text);
    if (!answer) return;
    const std::optional<int32_t> error = NumberOf(*answer, "error");
    if (!error) return;
    if (*error != 0) {
        UIInterface::ShowErrorMessageBox(*error);
        QVLog::Error("bind account : req bind account error ! {0}", *error);
        return;
    }
    UpdateLocalData("");
    QVLuaManager::RefreshBindAccountShow(0);
    UIInterface::ShowConfirmBox(TableString::Get(kTitleBound), TableString::Get(kTextBound), {}, {}, "", "");
    CloseUI();
}

void QVBindAccountMgr::ParserUpdateToken(std::optional<std::string> text, std::optional<std::string> errorStr) {
    LogFailedRequest("/UpdateTolvaneInfo", errorStr);
    const std::optional<Answer> answer = ReadAnswer(text);
    if (!answer) return;
    const std::optional<int32_t> error = NumberOf(*answer, "error");
    if (!error) return;
    if (*error == 0) {
        CloseUI();
    } else {
        QVLog::Error("bind account : update token error ! {0}", *error);
    }
}

}  // namespace QVClient
