// Logging in as a player does, against the stand-in web and game servers: registering, logging in with a name and a
// password, waiting in the login queue or leaving it, entering the moor's home screen with its intro, redeeming a gift
// code, logging out and in again, getting the connection back by itself, running only the scripts that the game's key
// signs, and seeing the waiting indicator's note over the frosted screen.

#include <cmath>

#include "core/app/home_animation.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "support/game/player_fixture.h"
#include "ui/qv_ui_manager.h"

namespace testing_support {
namespace {

constexpr const char* kGiftCode = "MOOR-LANTERN";

class LoginTest : public PlayerFixture {};

TEST_F(LoginTest, ANewAccountRegistersAndEntersTheHomeScreenThroughItsIntro) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    const Ref<QVClient::UILogin> login = Window();
    EXPECT_TRUE(login->loginObject->IsActive());
    EXPECT_EQ(login->idInput->Text(), "");
    Screenshot("login");

    Click(login->registerBtn);
    const Ref<QVClient::UIRegister> registration = login->uiRegister;
    ASSERT_TRUE(registration->GetSceneObject()->IsActive());
    Type(registration->idInput, "corvid");
    Type(registration->pwInput, "heath");
    Type(registration->rePWInput, "heather");
    Screenshot("login-register");
    Click(registration->okBtn);
    EXPECT_EQ(BoxText(), "两次输入的密码不一致。");
    AnswerBox();
    EXPECT_EQ(WebRequests("/reg").Items().size(), 0u);

    Type(registration->rePWInput, "heath");
    Click(registration->okBtn);
    EXPECT_EQ(BoxText(), "账号已经建好，荒原在等你。");
    // The welcome stands alone: the registration panel is gone from behind it.
    EXPECT_FALSE(registration->GetSceneObject()->IsActiveInHierarchy()) << "the registration panel frames the box";
    Screenshot("login-registered");
    EXPECT_EQ(Servers().Order("web_accounts")["corvid"].AsText(), "CD25A8CACFE77223074602DCC788C864");
    AnswerBox();

    // The new account logs in by itself, without the check of the server that the enter button makes.
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelUIMain"); }));
    const Ref<QVClient::HomeAnimation> intro = SceneObject::FindComponent<QVClient::HomeAnimation>();
    ASSERT_TRUE(intro);
    ASSERT_TRUE(intro->NoClick);
    EXPECT_TRUE(intro->NoClick->IsActive() || ZR::ZRRoot::Instance()->isHomeAnimaEnd);
    // While the star rises the UI is unseen, the login window with it; the intro brings the home screen in.
    const Ref<engine::Camera> uiCamera = QVClient::QVUIManager::Ins()->UICamera();
    EXPECT_TRUE(!uiCamera->IsActiveAndEnabled() || ZR::ZRRoot::Instance()->isHomeAnimaEnd);
    Screenshot("home-intro");
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_FALSE(intro->NoClick->IsActive());
    EXPECT_TRUE(uiCamera->IsActiveAndEnabled());
    EXPECT_EQ(WebRequests("/lver").Items().size(), 0u);
    const Json entries = Servers().Order("received", R"({"id": 10001})");
    const Json entry = entries.Items().at(0);
    EXPECT_EQ(entry["user"].AsText(), "corvid");
    EXPECT_EQ(entry["record"]["uid"].AsText(), "corvid");
    EXPECT_EQ(Text("UIPanelUIMain", "Name"), "corvid");
    EXPECT_EQ(Text("UIPanelUIMain", "Greeting"), "欢迎来到荒原，corvid");
    Screenshot("home");
}

TEST_F(LoginTest, ABoxAskedDuringTheHomeIntroIsDrawnAndTakesItsPress) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    // The intro keeps the UI's camera off while the star rises; Escape then asks whether to leave.
    const Ref<engine::Camera> uiCamera = QVClient::QVUIManager::Ins()->UICamera();
    ASSERT_TRUE(StepUntil([&] { return Open("UIPanelUIMain") && !uiCamera->IsActiveAndEnabled(); }));
    PressKey(engine::Key::Escape);
    // Read and pressed as a player does: neither takes a box that no camera draws.
    EXPECT_EQ(BoxText(), "要暂时离开荒原吗？");
    EXPECT_TRUE(uiCamera->IsActiveAndEnabled());
    Screenshot("home-intro-box");
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Cancel"));
    EXPECT_FALSE(Open("UIPanelMessageBox"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_TRUE(uiCamera->IsActiveAndEnabled());
}

TEST_F(LoginTest, AnAccountLogsInWithItsNameAndPasswordAndAWrongOneIsRefused) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "peat"));
    EXPECT_EQ(BoxText(), "没有这个账号，或者密码不对。");
    Screenshot("login-refused");
    AnswerBox();
    ExpectOnlyErrors("OnLogin reason: no such account");

    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    // The enter button asked the web server first where the game server is, then logged in there.
    EXPECT_EQ(WebRequests("/lver").Items().size(), 2u);
    const Json entries = Servers().Order("received", R"({"id": 10001})");
    const Json entry = entries.Items().at(0);
    EXPECT_EQ(entry["record"]["uid"].AsText(), "wren");
    EXPECT_EQ(Text("UIPanelUIMain", "Level"), "等级 2");
    Screenshot("home-wren");
}

TEST_F(LoginTest, AQueuedLoginIsRepeatedUntilItGetsInAndMayBeLeft) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("queued", "moor"));
    EXPECT_EQ(BoxText(), "你前面还有 2 人，大约要等 6 秒。");
    Screenshot("login-queue");
    // Leaving the queue tells the web server, and the login stops.
    AnswerBox();
    ASSERT_TRUE(StepUntil([&] { return WebRequests("/deque").Items().size() == 1; }));
    StepSeconds(4);
    EXPECT_EQ(WebRequests("/logindev").Items().size(), 1u);
    EXPECT_FALSE(Open("UIPanelMessageBox"));

    // The second time the player waits: the login is posted again every three seconds until it gets in.
    Click(Window()->sdkEnterBtn);
    EXPECT_EQ(BoxText(), "你前面还有 2 人，大约要等 6 秒。");
    StepSeconds(3.2);
    ASSERT_TRUE(StepUntil([&] { return WebRequests("/logindev").Items().size() == 3; }));
    EXPECT_EQ(BoxText(), "你前面还有 1 人，大约要等 3 秒。");
    StepSeconds(3.2);
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(WebRequests("/logindev").Items().size(), 4u);
    EXPECT_FALSE(Open("UIPanelMessageBox"));
    Screenshot("home-after-queue");
}

TEST_F(LoginTest, AGiftCodeIsRedeemedOnceAndItsGoldArrives) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(Text("UIPanelUIMain", "Gold"), "金币 0");

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "GiftCode"));
    Step(2);
    Ref<QVClient::UIGiftCodeWindow> gift = SceneObject::FindComponent<QVClient::UIGiftCodeWindow>();
    ASSERT_TRUE(gift);
    Type(gift->input, "  MOOR-NOTHING ");
    Click(gift->button);
    EXPECT_EQ(BoxText(), "这个礼包码无效。");
    AnswerBox();
    const Json codes = Servers().Order("received", R"({"id": 10036})");
    EXPECT_EQ(codes.Items().at(0)["record"]["giftCode"].AsText(), "MOOR-NOTHING");

    Type(gift->input, kGiftCode);
    Screenshot("gift-code");
    Click(gift->button);
    EXPECT_EQ(BoxText(), "礼包码兑换成功，奖励已经送到。");
    Screenshot("gift-code-redeemed");
    AnswerBox();
    EXPECT_EQ(Text("UIPanelUIMain", "Gold"), "金币 500");

    // Once only.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "GiftCode"));
    Step(2);
    gift = SceneObject::FindComponent<QVClient::UIGiftCodeWindow>();
    Type(gift->input, kGiftCode);
    Click(gift->button);
    EXPECT_EQ(BoxText(), "这个礼包码已经用过了。");
    AnswerBox();
    Click(gift->btnClose);
    Step(2);
    Screenshot("home-gold");
}

TEST_F(LoginTest, LoggingOutReturnsToTheLoginWindowWithTheStoredAccountWhichLogsInAgain) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "GiftCode"));
    Step(2);
    const Ref<QVClient::UIGiftCodeWindow> gift = SceneObject::FindComponent<QVClient::UIGiftCodeWindow>();
    ASSERT_TRUE(gift);
    Type(gift->input, kGiftCode);
    Click(gift->button);
    EXPECT_EQ(BoxText(), "礼包码兑换成功，奖励已经送到。");
    AnswerBox();
    Click(gift->btnClose);
    Step(2);

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Logout"));
    EXPECT_EQ(BoxText(), "要退出登录吗？");
    Screenshot("logout-question");
    AnswerBox();
    ASSERT_TRUE(StepUntil([&] { return Received(15018) == 1; }));
    ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
    // The close that the logout asked for is a normal one, and no error.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_FALSE(Open("UIPanelUIMain"));
    const Ref<QVClient::UILogin> login = Window();
    EXPECT_EQ(login->idInput->Text(), "wren");
    EXPECT_EQ(login->pwInput->Text(), "******");
    Screenshot("login-again");

    // The stored password logs the account in again.
    Click(login->sdkEnterBtn);
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(Received(10001), 2u);
    EXPECT_EQ(Text("UIPanelUIMain", "Name"), "wren");
    // What the account owns comes back with it.
    EXPECT_EQ(Text("UIPanelUIMain", "Gold"), "金币 500");
}

TEST_F(LoginTest, ACutConnectionComesBackByItselfAndTheGameGoesOn) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    Servers().Order("cut");
    ASSERT_TRUE(StepUntil([&] { return Received(10011) == 1; }));
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return Connection.trouble == nil and not Network.IsWaiting()"); }));
    EXPECT_TRUE(Open("UIPanelUIMain"));
    // The socket thread tells the cut, then the close's status; the client logs whichever it reads first.
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_FALSE(errors.empty());
    for (const std::string& error : errors) {
        EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("WebSocket Error WebSocket(client)\n1006"),
                                          testing::HasSubstr("WebSocket Error WebSocket(client)\nThe server cut the "
                                                             "connection")));
    }

    // The reconnected channel carries requests again.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "GiftCode"));
    Step(2);
    const Ref<QVClient::UIGiftCodeWindow> gift = SceneObject::FindComponent<QVClient::UIGiftCodeWindow>();
    Type(gift->input, kGiftCode);
    Click(gift->button);
    EXPECT_EQ(BoxText(), "礼包码兑换成功，奖励已经送到。");
    AnswerBox();
    EXPECT_EQ(Text("UIPanelUIMain", "Gold"), "金币 500");
    Screenshot("home-reconnected");
}

TEST_F(LoginTest, APushedScriptRunsOnlyWhenTheGamesKeySignsIt) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    const std::string show = R"lua("source": "UI.ShowMessage(nil, '远处的山脊上亮着一盏灯。')")lua";
    Servers().Order("push_client_script", "{" + show + R"(, "signed": false})");
    Servers().Order("push", R"({"id": 15041, "record": {"get": {"money": {"gold": 7}}}})");
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return QVClient.QVGameAccountMgr.Ins.money == 7"); }));
    Step(2);
    EXPECT_FALSE(Open("UIPanelMessageBox"));

    Servers().Order("push_client_script", "{" + show + "}");
    EXPECT_EQ(BoxText(), "远处的山脊上亮着一盏灯。");
    Screenshot("pushed-script");
    AnswerBox();
}

TEST_F(LoginTest, APlayerWhoChoseEnglishLogsInInEnglish) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame("en"));
    EXPECT_EQ(Text("UILogin", "EnterText"), "Enter the moor");
    Screenshot("login-english");
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "peat"));
    EXPECT_EQ(BoxText(), "There is no such account, or the password is wrong.");
    EXPECT_EQ(Text("UIPanelMessageBox", "Title"), "Notice");
    EXPECT_EQ(Text("UIPanelMessageBox", "OkText"), "OK");
    AnswerBox();
    ExpectOnlyErrors("OnLogin reason: no such account");

    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(Text("UIPanelUIMain", "Greeting"), "Welcome to the moor, wren");
    EXPECT_EQ(Text("UIPanelUIMain", "LogoutText"), "Log out");
    Screenshot("home-english");
}

TEST_F(LoginTest, APlayerChoosesEnglishOnTheLoginWindowAndReadsItThereAtOnceAndAtHome) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    EXPECT_EQ(Text("UILogin", "EnterText"), "进入荒原");
    EXPECT_EQ(Lua<std::string>("return UI.ErrorText(-311)"), "你的账号在别处登录了。");
    const Ref<SceneObject> menu = Widget("UILogin", "Language");
    ASSERT_TRUE(menu && menu->IsActiveInHierarchy());
    const Ref<engine::DropDown> languages = menu->GetComponent<engine::DropDown>();
    ASSERT_TRUE(languages);
    // Each language is named in itself, so that a player who reads no Chinese finds English.
    EXPECT_EQ(languages->Options(), (std::vector<std::string>{"中文", "English"}));
    EXPECT_EQ(languages->Caption()->Text(), "中文");

    // Escape closes the open menu, and leaves the program alone.
    Mouse().Click(menu);
    Step(2);
    ASSERT_TRUE(languages->IsOpen());
    PressKey(engine::Key::Escape);
    Step(2);
    EXPECT_FALSE(languages->IsOpen());
    EXPECT_FALSE(Open("UIPanelMessageBox"));
    // With the menu closed, Escape asks whether to leave.
    PressKey(engine::Key::Escape);
    EXPECT_EQ(BoxText(), "要暂时离开荒原吗？");
    AnswerBox("Cancel");
    ASSERT_FALSE(Open("UIPanelMessageBox"));

    // The player opens the menu, and clicks English in its list.
    Mouse().Click(menu);
    Step(2);
    ASSERT_TRUE(languages->IsOpen());
    Ref<engine::Label> english;
    for (const Ref<engine::Label>& label : SceneObject::FindComponents<engine::Label>()) {
        if (label->Text() == "English" && label != languages->Caption()) english = label;
    }
    ASSERT_TRUE(english);
    Mouse().Click(english);
    Step(2);
    EXPECT_FALSE(languages->IsOpen());
    EXPECT_EQ(QVClient::QVAssetMgr::Ins()->I18N_TAG, "en");
    // The window that stays up speaks English at once, its menu too.
    EXPECT_EQ(Text("UILogin", "EnterText"), "Enter the moor");
    EXPECT_EQ(Text("UILogin", "AccountCaption"), "Account");
    EXPECT_EQ(Text("UILogin", "QuickLoginText"), "Quick login");
    EXPECT_EQ(languages->Options(), (std::vector<std::string>{"中文", "English"}));
    EXPECT_EQ(languages->Caption()->Text(), "English");
    Screenshot("login-chosen-english");

    // The host's own boxes speak it too, their title with them.
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "peat"));
    EXPECT_EQ(BoxText(), "There is no such account, or the password is wrong.");
    EXPECT_EQ(Text("UIPanelMessageBox", "Title"), "Notice");
    EXPECT_EQ(Text("UIPanelMessageBox", "OkText"), "OK");
    AnswerBox();
    ExpectOnlyErrors("OnLogin reason: no such account");

    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(Text("UIPanelUIMain", "Greeting"), "Welcome to the moor, wren");
    EXPECT_EQ(Text("UIPanelUIMain", "LogoutText"), "Log out");
    // A text that the login window first read in Chinese, as the screens after it show it.
    EXPECT_EQ(Lua<std::string>("return UI.Text(90015)"), "Back");
    // So does a result code's text, which a box that the server's refusal brings shows.
    EXPECT_EQ(Lua<std::string>("return UI.ErrorText(-311)"), "Your account has logged in somewhere else.");
}

TEST_F(LoginTest, WhileTheGameIsEnteredTheWaitingIndicatorTakesASecondPressOfTheEnterButtonAndTheEnterKey) {
    constexpr int32_t kEnterGame = 10001, kEnterGameReply = 10002;
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    Servers().Order("delay", engine::Format(R"({{"id": {0}}})", kEnterGameReply));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_TRUE(StepUntil([&] { return Received(kEnterGame) == 1; }));
    Step(2);
    EXPECT_TRUE(Open("UIPanelWaiting"));
    // Neither a click nor the keyboard's submit, which went to the button pressed last, reaches it.
    PressKey(engine::Key::Enter);
    Click(Window()->sdkEnterBtn);
    StepSeconds(1);
    Servers().Order("release");
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_FALSE(Open("UIPanelWaiting"));
    EXPECT_EQ(WebRequests("/logindev").Items().size(), 1u);
    EXPECT_EQ(Received(kEnterGame), 1u);
}

// The window shapes that the waiting indicator is looked at in: the design's own and one twice as wide as it is high.
struct WindowShape {
    int32_t width;
    int32_t height;
    const char* name;
};

class WaitingShapeTest : public PlayerFixture, public testing::WithParamInterface<WindowShape> {
protected:
    WaitingShapeTest() : PlayerFixture(GetParam().width, GetParam().height) {}

    /// Of the pixels of the widget's rectangle on the screen, how many show the colour.
    static int32_t PixelsLike(const engine::Bitmap& picture, const Ref<SceneObject>& widget, engine::Color color) {
        engine::Canvas::UpdateAll();
        const Ref<engine::UiTransform> rect = engine::Cast<engine::UiTransform>(widget->GetTransform());
        const Ref<engine::Canvas> canvas = engine::Canvas::Around(widget);
        if (!rect || !canvas) return 0;
        engine::Vec2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
        for (const engine::Vec3& corner : rect->WorldCorners()) {
            const engine::Vec2 spot = engine::UiTransform::WorldToScreen(corner, canvas->EventCamera());
            low = engine::Vec2::Min(low, spot);
            high = engine::Vec2::Max(high, spot);
        }
        int32_t like = 0;
        for (auto y = static_cast<int32_t>(low.y); y < static_cast<int32_t>(high.y); ++y) {
            for (auto x = static_cast<int32_t>(low.x); x < static_cast<int32_t>(high.x); ++x) {
                const engine::Color seen = picture.Pixel(x, y);
                like += std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b) < 0.15f;
            }
        }
        return like;
    }
};

TEST_P(WaitingShapeTest, TheWaitingIndicatorsNoteIsDrawnSharpOverTheBlurredScreen) {
    constexpr int32_t kEnterGame = 10001, kEnterGameReply = 10002;
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    Servers().Order("delay", engine::Format(R"({{"id": {0}}})", kEnterGameReply));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_TRUE(StepUntil([&] { return Received(kEnterGame) == 1; }));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelWaiting"); }));
    StepSeconds(0.5f);
    const Ref<SceneObject> note = Widget("UIPanelWaiting", "Text");
    ASSERT_TRUE(note);
    const Ref<engine::Label> label = note->GetComponent<engine::Label>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), "请稍候……");
    // The indicator lies on the foreground: the screen behind it is seen through the frosted glass, which is the
    // backdrop of the panel and not a cover over it.
    const Ref<engine::RawImage> glass = QVClient::QVUIManager::Ins()->ForegroundCanvasInfo()->canvasRawImage;
    ASSERT_TRUE(glass);
    EXPECT_TRUE(glass->Enabled());
    const engine::Bitmap picture = Screenshot(engine::Format("login-waiting-{0}", GetParam().name));
    // The letters' strokes, in the note's own colour, over the sheet behind them.
    EXPECT_GT(PixelsLike(picture, note, label->GetColor()), 20) << "the note is not seen";
    Servers().Order("release");
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
}

INSTANTIATE_TEST_SUITE_P(Shapes, WaitingShapeTest,
                         testing::Values(WindowShape{640, 360, "wide"}, WindowShape{720, 360, "wider"}),
                         [](const testing::TestParamInfo<WindowShape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
