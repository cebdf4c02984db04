#include "net/login/windows/ui_login.h"

#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/game_updater.h"
#include "core/app/zr_root.h"
#include "core/log/game_logger.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/settings/static_config.h"
#include "core/settings/zr_setting.h"
#include "core/settings/zr_user_info.h"
#include "core/util/util.h"
#include "engine/codec/json.h"
#include "engine/fields/json_fields.h"
#include "engine/object/strings.h"
#include "engine/routine/component_routines.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "events/qv_scope.h"
#include "lua/qv_lua_manager.h"
#include "net/login/login_events.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/qv_login_mgr.h"
#include "net/login/zr_net_client.h"
#include "net/login/zr_server_list.h"
#include "tables/card.h"
#include "tables/rows/system.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/qv_game_utils.h"
#include "ui/widgets/ui_message_box.h"
#include "ui/windows/ui_util.h"

namespace QVClient {
namespace {

using ZR::ZRRoot;
using ZR::ZRUserInfo;
using ZR::Framework::GameEvent;
using ZR::Framework::GamePatcher;
using ZR::Framework::GameUpdater;
using ZR::Framework::UIUtil;

// Texts of the string table.
constexpr std::string_view kNoSDKLoginScope = "globe.login.OnNoSDKLogin";
constexpr int32_t kTextFailed = 9;
constexpr int32_t kTitleWelcome = 11;
constexpr int32_t kTextNoAccount = 15;
constexpr int32_t kTextNoPassword = 16;
constexpr int32_t kTextPasswordsDiffer = 17;
constexpr int32_t kTextRegistered = 20;
constexpr int32_t kTitleNotice = 21;

constexpr int32_t kLoginWindowStep = 300000;
constexpr int32_t kQuickStartLength = 16;
constexpr std::string_view kUnskippableTestServer = "CHANNEL_TEST";
constexpr std::string_view kMaintainState = "maintain2";

template <class T>
Ref<T> ComponentAt(const Ref<SceneObject>& root, std::string_view path) {
    const Ref<SceneObject> found = root ? root->FindChild(path) : nullptr;
    if (!found) {
        QVLog::Error("login window : no object at {0}", path);
        return nullptr;
    }
    return found->GetComponent<T>();
}

void ShowBox(int32_t title, int32_t text) {
    ZR::UIMessageBox::Instance()->Show(TableString::Get(title), TableString::Get(text));
}

Ref<ZR::Framework::GameEventSystem> RootEvents() {
    const Ref<ZRRoot> root = ZRRoot::Instance();
    return root ? root->gameEventSystem : nullptr;
}

std::optional<int32_t> PortOf(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    const std::optional<int32_t> port = engine::Strings::ParseInt32(*text);
    if (!port) throw std::invalid_argument("the port is not a number: " + *text);
    return port;
}

/// The retry of a login that the publisher's SDK made: the same for every window.
void StartSDKLogin() {
    ZR::ZRNetClient::Instance()->SDKLogin();
}

}  // namespace

// The login window.

void UILogin::OnInitUI() {
    ZR::ZRNetClient::Instance()->DeviceRecord(kLoginWindowStep);
    const Ref<SceneObject> self = GetSceneObject();
    loginObject = self->FindChild("LoginObject");
    idInput = ComponentAt<engine::TextField>(self, "LoginObject/IDInput");
    pwInput = ComponentAt<engine::TextField>(self, "LoginObject/PWInput");
    quickEnterBtn = ComponentAt<engine::Button>(self, "LoginObject/QuickLogin");
    registerBtn = ComponentAt<engine::Button>(self, "LoginObject/Register");
    sdkEnterBtn = ComponentAt<engine::Button>(self, "EnterBtn");
    if (sdkEnterBtn) sdkEnterBtn->GetSceneObject()->SetActive(true);
    if (const Ref<SceneObject> panel = self->FindChild("RegisterWindow")) {
        uiRegister = panel->GetOrAddComponent<UIRegister>();
        uiRegister->uiLogin = Ref<UILogin>(this);
    } else {
        QVLog::Error("login window : no object at RegisterWindow");
    }
    if (GamePatcher::serverName == kUnskippableTestServer) {
        if (quickEnterBtn) UIUtil::SetActive(quickEnterBtn->GetSceneObject(), false, 1);
        if (registerBtn) UIUtil::SetActive(registerBtn->GetSceneObject(), false, 1);
    }
    if (quickEnterBtn) quickEnterBtn->onClick += Bind(this, &UILogin::OnQuickLogin);
    if (registerBtn) registerBtn->onClick += Bind(this, &UILogin::OnRegister);
    if (idInput) idInput->onValueChanged += Bind(this, &UILogin::OnAccountChange);
    if (pwInput) pwInput->onValueChanged += Bind(this, &UILogin::OnPasswordChange);
    if (sdkEnterBtn) sdkEnterBtn->onClick += Bind(this, &UILogin::OnBtnLogin);

    Rect safeArea;
    if (QVGameUtils::GetAndroidOScreenInfo(safeArea)) {
        QVLog::Info("login window : safe area {0},{1} {2}x{3}", safeArea.x, safeArea.y, safeArea.width,
                    safeArea.height);
    }
    if (loginObject) loginObject->SetActive(ZR::PlatformSDK::GetIns()->IsUseOriginLoginUI());

    if (const auto events = RootEvents()) {
        const Ref<GameEventListener> listener = Ref<UILogin>(this);
        for (const std::string& name : {GameEvent::Name<ZRGE_RegisterSuccessed>(), GameEvent::Name<ZRGE_LoginOK>(),
                                        GameEvent::Name<ZRGE_LoginFailed>()}) {
            events->AddListener(name, listener);
        }
        listening = true;
    }
    if (const Ref<ZRRoot> root = ZRRoot::Instance(); root && root->setting) root->setting->SetVolume();
}

void UILogin::OnStartUI() {
    Sel();
}

void UILogin::OnDestroyUI() {
    // The event system keeps its listeners alive; a destroyed window must not hear a late login.
    if (listening) {
        if (const auto events = RootEvents()) events->RemoveListener(Ref<GameEventListener>(Ref<UILogin>(this)));
        listening = false;
    }
}

void UILogin::Sel() {
    if (idInput) idInput->SetText(ZRUserInfo::LoadUserID());
    if (pwInput) {
        const bool hasAccount = idInput && !idInput->Text().empty();
        pwInput->SetText(hasAccount ? std::string(StoredPasswordMask) : "");
    }
    isPasswordChange = false;
}

void UILogin::OnAccountChange(std::string text) {
    if (text.empty() && pwInput) pwInput->SetText("");
}

void UILogin::OnPasswordChange(std::string) {
    isPasswordChange = true;
}

void UILogin::OnRegister() {
    if (uiRegister) uiRegister->Show();
}

void UILogin::OnQuickLogin() {
    if (ZRUserInfo::LoadUserID().empty()) {
        isQuickStart = true;
        const std::string account = Util::GetRandomStr(kQuickStartLength);
        cacheQuickStartPassword = Util::GetRandomStr(kQuickStartLength);
        ZR::ZRNetClient::Instance()->Register(account, Util::GetMd5Str(cacheQuickStartPassword), Util::LoadVersion());
        return;
    }
    PostStoredLogin();
}

void UILogin::PostStoredLogin() {
    storedPairPosted = true;
    // A queued login repeats this same post.
    ZR::QVLoginMgr::Ins()->onLogin = Bind(Ref(this), &UILogin::PostStoredLogin);
    ZR::ZRNetClient::Instance()->Login(ZRUserInfo::LoadUserID(), ZRUserInfo::LoadUserPassword(), Util::LoadVersion());
}

void UILogin::OnBtnLogin() {
    PrepareForLogin(Bind(this, &UILogin::OnLogin));
}

void UILogin::PrepareForLogin(Delegate<void()> doLogin) {
    if (GamePatcher::newVersion.empty()) {
        doLogin();
        return;
    }
    QVLuaManager::ShowCommonWaiting();
    const std::string url = Format("{0}/lver?k={1}.{2}", GamePatcher::webServerUrlWithVersion(),
                                   GamePatcher::serverName, GamePatcher::GetMajorVer(GamePatcher::newVersion));
    const Weak<UILogin> self = Ref<UILogin>(this);
    engine::StartRoutine(
        Ref<UILogin>(this),
        GamePatcher::TesselWebGet(url, 0, false,
                                  [self, doLogin](const std::optional<std::string>& text, const std::optional<Bytes>&,
                                                  int32_t, const std::optional<std::string>& errorStr) {
                                      if (const Ref<UILogin> login = self.Lock()) {
                                          login->OnServerChecked(doLogin, text, errorStr);
                                      }
                                  }));
}

void UILogin::OnServerChecked(Delegate<void()> doLogin, const std::optional<std::string>& text,
                              const std::optional<std::string>& errorStr) {
    if (errorStr) {
        LoginPrepareError(*errorStr, WebserverErrorCode::REQUEST_FAILED);
        return;
    }
    if (!text || text->empty()) {
        LoginPrepareError("", WebserverErrorCode::EMPTY_RESULT);
        return;
    }
    Ref<GameUpdater::ServerInfo> info;
    std::optional<int32_t> port, pport;
    try {
        info = engine::FromJson<GameUpdater::ServerInfo>(engine::Json::Parse(*text), {.tolerant = true});
        if (!info) throw std::invalid_argument("the answer is null");
        port = PortOf(info->port);
        pport = PortOf(info->pport);
    } catch (const std::exception& e) {
        LoginPrepareError(e.what(), WebserverErrorCode::GENERAL_EXCEPTION);
        return;
    }
    if (info->ver.value_or("") != GamePatcher::newVersion) {
        LoginPrepareError("", WebserverErrorCode::VERSION_CHANGED);
        return;
    }
    if (!info->host.value_or("").empty() && port) {
        GamePatcher::serverHost = *info->host;
        GamePatcher::serverPort = *port;
    } else {
        GamePatcher::serverHost = info->phost.value_or("");
        if (pport) GamePatcher::serverPort = *pport;
    }
    GamePatcher::serverState = info->state.value_or("");
    if (GamePatcher::serverState == kMaintainState) {
        LoginPrepareError("", WebserverErrorCode::SERVER_MAINTAIN2);
        if (!GamePatcher::CanSkipMaintain()) return;
    }
    if (GamePatcher::serverHost.empty() || GamePatcher::serverPort == 0) {
        LoginPrepareError("", WebserverErrorCode::MISSING_DATA);
        return;
    }
    ZR::Framework::GameLogger::Log(
        Format("PrepareForLogin host: {0} port: {1}", GamePatcher::serverHost, GamePatcher::serverPort));
    QVLuaManager::CloseCommonWaiting();
    ZRServerList::Instance()->UpdateCurServer();
    doLogin();
}

void UILogin::LoginPrepareError(std::string, WebserverErrorCode errCode) {
    QVLuaManager::CloseCommonWaiting();
    const int32_t code = static_cast<int32_t>(errCode);
    const Ref<Table::ErrorCodeDefine> row = ZRTable::Instance()->card()->GetErrorCodeByID(code);
    std::string text = row ? row->Text() : "";
    if (text.empty()) text = Format("{0}({1})", TableString::Get(kTextFailed), code);
    const std::string title = TableString::Get(kTitleNotice);
    if (errCode == WebserverErrorCode::VERSION_CHANGED) {
        ZR::UIMessageBox::Instance()->Show(title, text, [] {
            if (const Ref<ZRRoot> root = ZRRoot::Instance()) root->OnExitGameOK();
        });
    } else {
        ZR::UIMessageBox::Instance()->Show(title, text);
    }
}

void UILogin::OnLogin() {
    // Whichever login this step posts (the SDK's or the typed account's), a success stores the inputs as written.
    storedPairPosted = false;
    if (!ZR::PlatformSDK::GetIns()->IsUseOriginLoginUI()) {
        // The publisher's own screen logs in; a queued login repeats only the web step.
        ZR::QVLoginMgr::Ins()->onLogin = &StartSDKLogin;
    } else {
        ZR::QVLoginMgr::Ins()->onLogin = Bind(Ref(this), &UILogin::OnDownloadVersionOK);
        const Weak<UILogin> self = Ref<UILogin>(this);
        Scope::QVScope::Create(kNoSDKLoginScope)->Listen<PlatformSDKEvent>([self](PlatformSDKEvent&) {
            Scope::QVScope::Clear(kNoSDKLoginScope);
            if (const Ref<UILogin> window = self.Lock()) window->OnDownloadVersionOK();
        });
    }
    ZR::PlatformSDK::GetIns()->InitSDK(ZR::StaticConfig::mergedStaticConfig);
}

void UILogin::OnDownloadVersionOK() {
    const std::string account = idInput ? idInput->Text() : "";
    if (account.empty()) {
        ShowBox(kTitleNotice, kTextNoAccount);
        return;
    }
    std::string password;
    if (isPasswordChange) {
        const std::string typed = pwInput ? pwInput->Text() : "";
        if (typed.empty()) {
            ShowBox(kTitleNotice, kTextNoPassword);
            return;
        }
        password = Util::GetMd5Str(typed);
    } else {
        password = ZRUserInfo::LoadUserPassword();
    }
    storedPairPosted = false;
    ZR::QVLoginMgr::Ins()->onLogin = Bind(Ref(this), &UILogin::OnLogin);
    ZR::ZRNetClient::Instance()->Login(account, password, Util::LoadVersion());
}

void UILogin::OnReceive(Ref<GameEvent> ge) {
    if (const auto registered = Cast<ZRGE_RegisterSuccessed>(ge)) {
        const Weak<UILogin> self = Ref<UILogin>(this);
        const std::string userName = registered->userName;
        // The registration is done with: its panel goes before the welcome shows, rather than framing the box.
        if (uiRegister) uiRegister->GetSceneObject()->SetActive(false);
        ZR::UIMessageBox::Instance()->Show(TableString::Get(kTitleWelcome), TableString::Get(kTextRegistered),
                                           [self, userName] {
                                               const Ref<UILogin> login = self.Lock();
                                               if (!login) return;
                                               if (login->isQuickStart) {
                                                   login->QuickStartRegistered(userName);
                                               } else {
                                                   login->RegisterSuccess();
                                               }
                                           });
    } else if (Cast<ZRGE_LoginOK>(ge)) {
        // A quick login or a quick start posted the stored pair, whatever the inputs hold by now.
        if (storedPairPosted) return;
        ZRUserInfo::SaveUserID(idInput ? idInput->Text() : "");
        if (isPasswordChange && pwInput) ZRUserInfo::SaveUserPassword(Util::GetMd5Str(pwInput->Text()));
    } else if (Cast<ZRGE_LoginFailed>(ge)) {
        ZRUserInfo::RemoveUserID();
        ZRUserInfo::RemoveUserPassword();
        Sel();
    }
}

void UILogin::QuickStartRegistered(std::string userName) {
    if (idInput) idInput->SetText(std::move(userName));
    if (pwInput) pwInput->SetText(cacheQuickStartPassword);
    PostStoredLogin();
}

void UILogin::RegisterSuccess() {
    if (uiRegister) uiRegister->GetSceneObject()->SetActive(false);
    Sel();
    OnLogin();
}

// The registration panel.

void UIRegister::OnInitUI() {
    const Ref<SceneObject> self = GetSceneObject();
    idInput = ComponentAt<engine::TextField>(self, "IDInput");
    pwInput = ComponentAt<engine::TextField>(self, "PWInput");
    rePWInput = ComponentAt<engine::TextField>(self, "RePWInput");
    okBtn = ComponentAt<engine::Button>(self, "OKBtn");
    backBtn = ComponentAt<engine::Button>(self, "BackBtn");
    if (okBtn) okBtn->onClick += Bind(this, &UIRegister::OnRegister);
    if (backBtn) backBtn->onClick += Bind(this, &UIRegister::OnClose);
}

void UIRegister::Show() {
    GetSceneObject()->SetActive(true);
    for (const Ref<engine::TextField>& input : {idInput, pwInput, rePWInput}) {
        if (input) input->SetText("");
    }
}

void UIRegister::OnRegister() {
    const std::string account = idInput ? idInput->Text() : "";
    const std::string password = pwInput ? pwInput->Text() : "";
    const std::string repeated = rePWInput ? rePWInput->Text() : "";
    if (account.empty()) {
        ShowBox(kTitleNotice, kTextNoAccount);
    } else if (password.empty()) {
        ShowBox(kTitleNotice, kTextNoPassword);
    } else if (password != repeated) {
        ShowBox(kTitleNotice, kTextPasswordsDiffer);
    } else {
        if (const Ref<UILogin> login = uiLogin.Lock()) login->isQuickStart = false;
        ZR::ZRNetClient::Instance()->Register(account, Util::GetMd5Str(password), Util::LoadVersion());
    }
}

void UIRegister::OnClose() {
    GetSceneObject()->SetActive(false);
}

// The gift-code panel.

void UIGiftCodeWindow::OnInitUI() {
    if (button) button->onClick += Bind(this, &UIGiftCodeWindow::OnClick);
    if (btnClose) btnClose->onClick += Bind(this, &UIGiftCodeWindow::OnClose);
}

void UIGiftCodeWindow::OnStartUI() {
    if (const auto events = RootEvents()) {
        events->AddListener(GameEvent::Name<ZRGE_GetGiftCodeSuccess>(), Ref<UIGiftCodeWindow>(this));
        listening = true;
    }
}

void UIGiftCodeWindow::OnDestroyUI() {
    if (!listening) return;
    if (const auto events = RootEvents()) {
        events->RemoveListener(GameEvent::Name<ZRGE_GetGiftCodeSuccess>(), Ref<UIGiftCodeWindow>(this));
    }
    listening = false;
}

void UIGiftCodeWindow::OnClick() {
    const std::string code(engine::Strings::Trim(input ? input->Text() : ""));
    ZR::ZRNetClient::Instance()->GetGiftCodePrize(code);
}

void UIGiftCodeWindow::OnClose() {
    UIUtil::SetActive(GetSceneObject(), false, 1);
}

void UIGiftCodeWindow::OnReceive(Ref<GameEvent>) {
    OnClose();
}

}  // namespace QVClient
