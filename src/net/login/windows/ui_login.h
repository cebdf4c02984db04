// The host's own windows of the login scene: the login window with the developer login's inputs, its registration
// panel, the scene's root panel and the gift-code panel. Their objects are authored in the scene.
//
//   login->Sel();                   // refill the inputs from the stored account
//   login->sdkEnterBtn->onClick();  // check the server, start the SDK, post the login

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/runtime/framework/game_event.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class TextField;
}  // namespace engine

namespace QVClient {

class UIRegister;

class UILogin : public ZR::Framework::UIController, public ZR::Framework::GameEventListener {
public:
    /// Why the check before the login failed.
    enum class WebserverErrorCode : int32_t {
        REQUEST_FAILED = 501,
        EMPTY_RESULT = 502,
        MISSING_DATA = 503,
        GENERAL_EXCEPTION = 504,
        SERVER_MAINTAIN1 = 505,
        SERVER_MAINTAIN2 = 506,
        VERSION_CHANGED = 507,
    };

    static constexpr std::string_view StoredPasswordMask = "******";

    void OnInitUI() override;
    void OnStartUI() override;
    void OnDestroyUI() override;

    /// Fills the inputs from the stored account, and counts the password as unchanged.
    void Sel();
    /// The registration box's OK: hides the panel and logs in with the new account.
    void RegisterSuccess();
    void OnReceive(Ref<ZR::Framework::GameEvent> ge) override;

    /// Set on the authored object; the window does not read it.
    AUTHORED float logoShowTime = 0;
    /// The password input was edited since it was last filled from the stored account.
    bool isPasswordChange = false;
    /// The pending registration is a quick start.
    bool isQuickStart = false;

    Ref<SceneObject> loginObject;
    Ref<engine::TextField> idInput;
    Ref<engine::TextField> pwInput;
    Ref<engine::Button> quickEnterBtn;
    Ref<engine::Button> registerBtn;
    Ref<engine::Button> sdkEnterBtn;
    Ref<UIRegister> uiRegister;

    // Handlers of the inputs and buttons.
    NO_SCRIPT void OnAccountChange(std::string text);
    NO_SCRIPT void OnPasswordChange(std::string text);
    NO_SCRIPT void OnRegister();
    NO_SCRIPT void OnQuickLogin();
    NO_SCRIPT void OnBtnLogin();
    /// Checks the server with "/lver" when this run was updated to a version, then runs `doLogin`.
    NO_SCRIPT void PrepareForLogin(Delegate<void()> doLogin);
    NO_SCRIPT void LoginPrepareError(std::string errStr, WebserverErrorCode errCode);
    /// Arms the login queue's retry and starts the SDK, which leaves the account login to this window or not.
    NO_SCRIPT void OnLogin();
    /// The developer login with the typed account.
    NO_SCRIPT void OnDownloadVersionOK();

private:
    NO_SCRIPT void OnServerChecked(Delegate<void()> doLogin, const std::optional<std::string>& text,
                                   const std::optional<std::string>& errorStr);
    /// Posts the stored account; a queued login repeats this very post.
    NO_SCRIPT void PostStoredLogin();
    NO_SCRIPT void QuickStartRegistered(std::string userName);

    std::string cacheQuickStartPassword;
    /// The login in flight posted the stored pair, so a success must not store the inputs over it.
    bool storedPairPosted = false;
    bool listening = false;
};

/// The registration panel "RegisterWindow" inside the login window.
class UIRegister : public ZR::Framework::UISubController {
public:
    void OnInitUI() override;
    /// Opens the panel with empty inputs.
    void Show();

    Weak<UILogin> uiLogin;

    Ref<engine::TextField> idInput;
    Ref<engine::TextField> pwInput;
    Ref<engine::TextField> rePWInput;
    Ref<engine::Button> okBtn;
    Ref<engine::Button> backBtn;

    NO_SCRIPT void OnRegister();
    NO_SCRIPT void OnClose();
};

/// The login scene's root panel; it has no behaviour of its own.
class UILoginRoot : public ZR::Framework::UISubController {};

/// A small panel in which the player redeems a gift code.
class UIGiftCodeWindow : public ZR::Framework::UISubController, public ZR::Framework::GameEventListener {
public:
    void OnInitUI() override;
    void OnStartUI() override;
    void OnDestroyUI() override;
    /// Any event it hears means the code was granted: the panel closes.
    void OnReceive(Ref<ZR::Framework::GameEvent> ge) override;

    AUTHORED Ref<engine::TextField> input;
    AUTHORED Ref<engine::Button> button;
    AUTHORED Ref<engine::Button> btnClose;

    NO_SCRIPT void OnClick();
    NO_SCRIPT void OnClose();

private:
    bool listening = false;
};

}  // namespace QVClient
