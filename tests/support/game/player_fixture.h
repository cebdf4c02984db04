// A player at the real windows of the sample: starting the game through its update, typing into the login window,
// clicking the scripts' panels and reading their labels. The scripts tick only in frames in which time passes, so a
// wait for what the servers and the scripts do together is a `StepUntil`.
//
//   ASSERT_NO_FATAL_FAILURE(StartTheGame());
//   ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
//   StepUntilHome();
//   ASSERT_NO_FATAL_FAILURE(LogOut());

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "assets/qv_asset_mgr.h"
#include "binding/lua_vm.h"
#include "boot/update/updater/game_updater.h"
#include "core/app/zr_root.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "lua/qv_lua_manager.h"
#include "net/login/windows/ui_login.h"
#include "support/engine/pointer_driver.h"
#include "support/game/client_driver.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_manager.h"

namespace testing_support {

class PlayerFixture : public ClientFixture {
protected:
    using ClientFixture::ClientFixture;

    template <class T>
    using Ref = engine::Ref<T>;
    using Json = engine::Json;
    using SceneObject = engine::SceneObject;
    using GameUpdater = ZR::Framework::GameUpdater;
    using Stage = GameUpdater::UpdateStage;

    /// Runs the client through its update, agreeing to the download, until the login window is up. With a language,
    /// the player picks it during the update.
    void StartTheGame(std::string_view language = "") {
        ASSERT_NO_FATAL_FAILURE(RunTheUpdate(language));
        // The preloading takes the time of frames.
        ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
    }

    void StepUntilLoginWindow() {
        ASSERT_TRUE(StepUntil([] { return Vm() && Lua<bool>("return UI ~= nil and UI.open.UILogin ~= nil"); }, 3000));
        // The window fills its inputs from the stored account in its first frame; the loading window goes after.
        ASSERT_TRUE(StepUntil([] { return Lua<bool>("return UI.open.UIPanelLoadingWindow == nil"); }, 3000));
        Step(2);
        ASSERT_TRUE(Window());
    }

    static Ref<QVClient::UILogin> Window() { return SceneObject::FindComponent<QVClient::UILogin>(); }

    /// Clicks the field, selects all it holds and types over it, as the field then shows.
    void Type(const Ref<engine::TextField>& field, std::string_view text) {
        ASSERT_TRUE(field && field->GetSceneObject()->IsActiveInHierarchy());
        Mouse().Click(field->GetSceneObject());
        engine::InputFeed::SetKey(engine::Key::LeftControl, true);
        PressKey(engine::Key::A);
        engine::InputFeed::SetKey(engine::Key::LeftControl, false);
        engine::InputFeed::TypeText(text);
        Step(2);
        EXPECT_EQ(field->Text(), text);
    }

    void Click(const Ref<engine::Component>& control) {
        ASSERT_TRUE(control && control->GetSceneObject()->IsActive());
        Mouse().Click(control->GetSceneObject());
    }

    /// Clicks a widget of a panel of the scripts, by its key.
    void ClickWidget(std::string_view panel, std::string_view key) {
        const Ref<SceneObject> widget = Widget(panel, key);
        ASSERT_TRUE(widget) << panel << " has no " << key;
        Mouse().Click(widget);
    }

    /// The object of an open panel's registered child, by its key; the panel itself for none.
    static Ref<SceneObject> Widget(std::string_view panel, std::string_view key = "") {
        const std::string child = key.empty() ? "" : engine::Format("'{0}'", key);
        const int32_t handle =
            Lua<int32_t>(engine::Format("local p = UI.open.{0} return p and p:Child({1}) or 0", panel, child));
        const Ref<QVClient::QVUIGoCache> entry = QVClient::QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
        return entry ? entry->sourceObj() : nullptr;
    }

    /// The text of a label of an open panel, as a player reads it: a label that is not seen fails the test.
    static std::string Text(std::string_view panel, std::string_view key) {
        if (Open(panel)) {
            if (const std::optional<std::string> why = ScreenSpot::WhyUnseen(Widget(panel, key)))
                ADD_FAILURE() << "A player could not read " << key << " of " << panel << ": " << *why;
        }
        return Lua<std::string>(engine::Format(
            "local p = UI.open.{0} return p and QVClient.LuaInterface.UIInterface.GetUILabelText(p:Child('{1}')) or ''",
            panel, key));
    }

    static bool Open(std::string_view panel) { return Lua<bool>(engine::Format("return UI.open.{0} ~= nil", panel)); }

    /// The message box's text, once one shows.
    std::string BoxText() {
        EXPECT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }));
        Step();
        return Text("UIPanelMessageBox", "Text");
    }

    void AnswerBox(std::string_view button = "Ok") {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelMessageBox", button));
        Step();
    }

    /// Types the account and password and presses the enter button.
    void LogIn(std::string_view name, std::string_view password) {
        const Ref<QVClient::UILogin> login = Window();
        ASSERT_TRUE(login);
        Type(login->idInput, name);
        Type(login->pwInput, password);
        Click(login->sdkEnterBtn);
    }

    /// Steps until the home screen is up and shown, and its intro, which takes no touches, is over.
    void StepUntilHome() {
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelUIMain"); }));
        ASSERT_TRUE(StepUntil([] { return ZR::ZRRoot::Instance()->isHomeAnimaEnd; }));
        ASSERT_TRUE(StepUntil([] {
            const Ref<engine::Camera> camera = QVClient::QVUIManager::Ins()->UICamera();
            const Ref<SceneObject> home = Widget("UIPanelUIMain");
            return camera && camera->GetSceneObject()->IsActiveInHierarchy() && home && home->IsActiveInHierarchy();
        })) << "the home screen is open but not shown";
        StepSeconds(1.5);
        ASSERT_EQ(ActiveScene(), "Main");
    }

    /// The web server's requests whose path ends so, such as "/logindev".
    Json WebRequests(std::string_view path) {
        Json found = Json::Array();
        const Json all = Servers().Order("web_requests", R"({"path": "/r/"})");
        for (const Json& request : all.Items()) {
            if (request["path"].AsText().ends_with(path)) found.Append(request);
        }
        return found;
    }

    /// Takes the errors logged so far, each of which must hold the text.
    void ExpectOnlyErrors(std::string_view text) {
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_FALSE(errors.empty());
        for (const std::string& error : errors) EXPECT_THAT(error, testing::HasSubstr(text));
    }

    size_t Received(int32_t id) {
        const Json received = Servers().Order("received", engine::Format(R"({{"id": {0}}})", id));
        return received.Items().size();
    }

    /// Logs out from the home screen, answering the question, and steps until the login window is back. The close that
    /// the logout asks for is a normal one, and logs no error.
    void LogOut() {
        const size_t logouts = Received(15018);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Logout"));
        ASSERT_EQ(BoxText(), "要退出登录吗？");
        ASSERT_NO_FATAL_FAILURE(AnswerBox());
        ASSERT_TRUE(StepUntil([&] { return Received(15018) == logouts + 1; }));
        ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
};

}  // namespace testing_support
