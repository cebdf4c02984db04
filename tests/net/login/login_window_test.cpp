/*
 * Drives the login window through its public fields and buttons and checks what it posts, stores
 * and shows. Replies reach it in two ways: events sent straight to the game's event system, or a
 * local HTTP server whose address is given to GamePatcher, with frames run until the expected
 * effect appears. The stored account, the GamePatcher settings and the stall limit live outside
 * the window, so the order of steps within a test matters. Boxes are seen as recorded script
 * events, or in the log where the version check ends in quitting.
 */
#include <atomic>

#include <gtest/gtest.h>

#include "boot/update/patcher/game_patcher.h"
#include "core/app/zr_root.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/settings/zr_user_info.h"
#include "core/util/util.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "net/login/login_events.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/qv_login_mgr.h"
#include "net/login/windows/ui_login.h"
#include "net/login/zr_server_list.h"
#include "support/engine/fake_platform.h"
#include "support/engine/http_server.h"
#include "support/engine/wait_until.h"
#include "support/game/script_fixture.h"

namespace QVClient {
namespace {

using engine::Button, engine::TextField;
using ZR::ZRUserInfo;
using ZR::Framework::GamePatcher;
using Code = UILogin::WebserverErrorCode;

// The login window as the login scene holds it, made in code.
class LoginWindowTest : public testing_support::ScriptFixture {
protected:
    // Builds the object tree by name, then adds UILogin last, when the fields and buttons it works
    // with are already there. The registration window starts hidden, as the tests expect it to
    // appear on a click. The closing Step gives the new component a frame before a test touches
    // it.
    void SetUp() override {
        ScriptFixture::SetUp();
        BootSample();
        RecordEvents();
        const Ref<SceneObject> root = SceneObject::Create("UILogin");
        const Ref<SceneObject> inputs = SceneObject::Create("LoginObject", root);
        for (const char* name : {"IDInput", "PWInput"}) SceneObject::Create(name, inputs)->AddComponent<TextField>();
        for (const char* name : {"QuickLogin", "Register"}) SceneObject::Create(name, inputs)->AddComponent<Button>();
        SceneObject::Create("EnterBtn", root)->AddComponent<Button>();
        const Ref<SceneObject> registration = SceneObject::Create("RegisterWindow", root);
        for (const char* name : {"IDInput", "PWInput", "RePWInput"}) {
            SceneObject::Create(name, registration)->AddComponent<TextField>();
        }
        for (const char* name : {"OKBtn", "BackBtn"}) SceneObject::Create(name, registration)->AddComponent<Button>();
        registration->SetActive(false);
        login = root->AddComponent<UILogin>();
        Step();
    }

    // Goes through the same event system that the window listens to, so a test can play the
    // network's reply without a connection.
    static void Send(Ref<ZR::Framework::GameEvent> ge) { ZR::ZRRoot::Instance()->gameEventSystem->SendMessage(ge); }

    // The password is stored exactly as given, so callers pass the MD5 text and not the plain one.
    static void StoreAccount(std::string_view id, std::string_view password) {
        ZRUserInfo::SaveUserID(id);
        ZRUserInfo::SaveUserPassword(password);
    }

    Ref<UILogin> login;
};

TEST_F(LoginWindowTest, StoredAccountFillsTheInputsWithAMask) {
    EXPECT_EQ(login->idInput->Text(), "");
    EXPECT_EQ(login->pwInput->Text(), "");
    StoreAccount("wren", Util::GetMd5Str("lantern"));
    // Sel loads the stored pair into the inputs. The mask has six characters although "lantern"
    // has seven letters, so it gives away neither the password nor its length, and the flag stays
    // false because nobody has typed.
    login->Sel();
    EXPECT_EQ(login->idInput->Text(), "wren");
    EXPECT_EQ(login->pwInput->Text(), "******");
    EXPECT_FALSE(login->isPasswordChange);

    // Any edit of the password marks it as typed. Emptying the account then clears the password
    // too: "moth" is gone although only the other field was touched.
    login->pwInput->SetText("moth");
    EXPECT_TRUE(login->isPasswordChange);
    login->idInput->SetText("");
    EXPECT_EQ(login->pwInput->Text(), "");
}

TEST_F(LoginWindowTest, TypedLoginIsStoredButAQuickLoginKeepsTheStoredPair) {
    const std::string stored = Util::GetMd5Str("lantern");
    StoreAccount("wren", stored);
    login->Sel();
    // Edited inputs, then quick login: the stored pair was posted, so it stays.
    login->idInput->SetText("corvid");
    login->pwInput->SetText("never-tried");
    // A quick login uses the stored pair whatever the fields hold. The LoginOK that follows must
    // therefore not save "corvid", which was never posted.
    login->quickEnterBtn->onClick();
    Send(Make<ZRGE_LoginOK>());
    EXPECT_EQ(ZRUserInfo::LoadUserID(), "wren");
    EXPECT_EQ(ZRUserInfo::LoadUserPassword(), stored);

    // A typed login stores what was typed.
    login->OnDownloadVersionOK();
    // The fields still hold "corvid" and "never-tried" from above. This time they are what was
    // posted, so the success stores them, with the password as its MD5.
    Send(Make<ZRGE_LoginOK>());
    EXPECT_EQ(ZRUserInfo::LoadUserID(), "corvid");
    EXPECT_EQ(ZRUserInfo::LoadUserPassword(), Util::GetMd5Str("never-tried"));

    // So does a login that the enter button starts after a quick login.
    login->quickEnterBtn->onClick();
    login->idInput->SetText("heron");
    // The enter button has to undo the quick mode left by the click two lines up. If that mode
    // stayed on, the success below would keep "corvid" instead of storing "heron".
    login->sdkEnterBtn->onClick();
    Send(Make<ZRGE_LoginOK>());
    EXPECT_EQ(ZRUserInfo::LoadUserID(), "heron");

    // An unknown account is forgotten, and the inputs empty.
    Send(Make<ZRGE_LoginFailed>());
    EXPECT_EQ(ZRUserInfo::LoadUserID(), "");
    EXPECT_EQ(ZRUserInfo::LoadUserPassword(), "");
    EXPECT_EQ(login->idInput->Text(), "");
}

TEST_F(LoginWindowTest, QuickStartFillsTheNewAccountAndKeepsWhatTheRegistrationStored) {
    // With no account stored, the quick button starts a registration instead of a login, and
    // isQuickStart remembers that until the reply arrives.
    login->quickEnterBtn->onClick();
    EXPECT_TRUE(login->isQuickStart);
    // The registration reply has stored the new pair; the box's OK (answered at once without a screen) logs in.
    StoreAccount("QUICK", Util::GetMd5Str("typed-by-nobody"));
    auto registered = Make<ZRGE_RegisterSuccessed>();
    registered->userName = "QUICK";
    Send(registered);
    EXPECT_EQ(login->idInput->Text(), "QUICK");
    // The window fills in a 16-character password of its own, which differs from the stored one.
    // It counts as changed, yet the LoginOK below must not replace the stored MD5 with that of the
    // field, or the account could not be entered again.
    const std::string generated = login->pwInput->Text();
    EXPECT_EQ(generated.size(), 16u);
    EXPECT_TRUE(login->isPasswordChange);
    Send(Make<ZRGE_LoginOK>());
    EXPECT_EQ(ZRUserInfo::LoadUserPassword(), Util::GetMd5Str("typed-by-nobody"));
    TakeEvents();
}

TEST_F(LoginWindowTest, AQueuedQuickLoginOrQuickStartPostsTheStoredPairAgain) {
    // The web server queues the first post of each login and refuses the second; it registers every account as
    // "QUICK".
    std::atomic<int> posts = 0;
    testing_support::HttpServer web([&](testing_support::HttpServer::Call& call) {
        if (call.target == "/reg") return call.Answer(200, R"({"error": 0, "username": "QUICK", "password": "p"})");
        if (call.target != "/logindev") return call.Answer(200, "{}");
        // The count runs across both halves of the test: posts 1 and 3 are odd and get the queue
        // answer, posts 2 and 4 are even and get the refusal that ends the queue.
        call.Answer(200, ++posts % 2 ? R"({"error": 302, "queue": 3, "queuetime": 9})" : R"({"error": 506})");
    });
    GamePatcher::SetwebServerUrlWithVersion(web.Url());
    // Counts login posts for one account by the start of the body. The "&" closes the name, so an
    // account that merely begins with the same letters is not counted.
    const auto logins = [&](std::string_view account) {
        int count = 0;
        for (const auto& request : web.Requests()) {
            count += request.target == "/logindev" && request.body.starts_with(Format("username={0}&", account));
        }
        return count;
    };
    StoreAccount("wren", Util::GetMd5Str("lantern"));
    login->Sel();
    // The field names another account than the stored one, so a post for "corvid" would show that
    // the window had read the inputs.
    login->idInput->SetText("corvid");
    const Ref<ZR::QVLoginMgr> queue = ZR::QVLoginMgr::Ins();
    // Follows one login through the queue: wait until it is queued, check that there is a callback
    // to repeat, let time pass for the repeat, then wait until the queue is left. Two posts are
    // expected, the first and its repeat; without a callback the helper gives up early, as no
    // second post could come.
    const auto queuedAgain = [&](std::string_view account) {
        testing_support::RunFramesUntil([&] { return queue->InQueue(); });
        // Only a callback set before the post makes the queue repeat it.
        if (!queue->onLoginCo.IsRunning()) return ADD_FAILURE() << account << " is queued with nothing to repeat";
        StepSeconds(3.5);
        testing_support::RunFramesUntil([&] { return !queue->InQueue(); });
        EXPECT_EQ(logins(account), 2);
    };
    login->quickEnterBtn->onClick();
    queuedAgain("wren");
    EXPECT_EQ(logins("corvid"), 0);

    // Without a stored pair the same button registers first, and the login is then posted for the
    // name in the reply, "QUICK".
    ZRUserInfo::RemoveUserID();
    ZRUserInfo::RemoveUserPassword();
    login->quickEnterBtn->onClick();
    queuedAgain("QUICK");
    // The address is a setting outside the fixture, so it is taken back before the local server
    // goes away with the test.
    GamePatcher::SetwebServerUrlWithVersion("");
    TakeEvents();
}

TEST_F(LoginWindowTest, ALoginThatNeverGetsAnAnswerEndsInTheFailureBoxAndTheNextOneGoesThrough) {
    // The web server takes the first login and then says nothing.
    std::atomic<int> posts = 0;
    testing_support::HttpServer web([&](testing_support::HttpServer::Call& call) {
        if (call.target != "/logindev") return call.Answer(200, "{}");
        if (++posts == 1) return call.Stall();
        call.Answer(200, R"({"error": 0, "uid": "u7", "token": "s3cr3t"})");
    });
    GamePatcher::SetwebServerUrlWithVersion(web.Url());
    // Shortens the wait for a silent server to 0.3 seconds. The limit applies to the engine as a
    // whole, so it is put back before the second login.
    engine::SetDefaultStallLimit(0.3f);
    login->idInput->SetText("wren");
    login->pwInput->SetText("lantern");
    // Runs frames and gathers events until the wanted one is among them. TakeEvents hands over
    // what has come since the last call, so the pieces are joined; the whole text is returned for
    // checks on what came before.
    const auto heardUntil = [](std::string_view event) {
        std::string heard;
        testing_support::RunFramesUntil([&] {
            heard += TakeEvents();
            return heard.find(event) != std::string::npos;
        });
        return heard;
    };

    login->OnBtnLogin();
    // Closing the waiting cover is the last thing awaited, so the text up to it must already hold
    // the cover's opening and the failure box, and no EnterGame.
    const std::string failed = heardUntil("CloseCommonWaiting()");
    EXPECT_NE(failed.find("ShowCommonWaiting()"), std::string::npos) << failed;
    EXPECT_NE(failed.find("ShowMessageBox("), std::string::npos) << failed;
    EXPECT_EQ(failed.find("EnterGame"), std::string::npos) << failed;
    EXPECT_TRUE(TakeError("sent nothing for 0.3 seconds"));
    // The typed password must not reach the log, even when the login fails.
    EXPECT_EQ(TimesLogged("lantern"), 0);

    engine::SetDefaultStallLimit(engine::kDefaultStallSeconds);
    login->OnBtnLogin();
    heardUntil("EnterGame(u7,s3cr3t,");
    // One stalled post and one answered post make two: the window did not retry by itself after
    // the failure.
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(ZR::ZRRoot::Instance()->loginToken, "s3cr3t");
    GamePatcher::SetwebServerUrlWithVersion("");
}

TEST_F(LoginWindowTest, EmptyInputsAreRefusedWithABox) {
    // Both fields are empty here, and the account is the one asked for first. The second call has
    // an account and so gets as far as the password.
    login->OnDownloadVersionOK();
    login->idInput->SetText("wren");
    login->pwInput->SetText("");
    login->isPasswordChange = true;
    login->OnDownloadVersionOK();
    const std::string events = TakeEvents();
    EXPECT_NE(events.find("请输入账号。"), std::string::npos) << events;
    EXPECT_NE(events.find("请输入密码。"), std::string::npos) << events;

    const Ref<UIRegister> registration = login->uiRegister;
    login->registerBtn->onClick();
    EXPECT_TRUE(registration->GetSceneObject()->IsActive());
    registration->idInput->SetText("wren");
    registration->pwInput->SetText("a");
    registration->rePWInput->SetText("b");
    // Set by hand to see when the form clears it. Passwords that differ ("a" and "b") stop at the
    // box and leave the flag alone; once they match, the form goes ahead and the flag falls.
    login->isQuickStart = true;
    registration->okBtn->onClick();
    EXPECT_NE(TakeEvents().find("两次输入的密码不一致。"), std::string::npos);
    EXPECT_TRUE(login->isQuickStart);
    registration->rePWInput->SetText("a");
    registration->okBtn->onClick();
    EXPECT_FALSE(login->isQuickStart);
    registration->backBtn->onClick();
    EXPECT_FALSE(registration->GetSceneObject()->IsActive());
}

TEST_F(LoginWindowTest, ServerCheckSetsTheGameServerOrShowsItsCode) {
    std::string answer;
    // Guards `answer`, which the test rewrites between cases while the server's handler reads it.
    std::mutex mutex;
    testing_support::HttpServer web([&](testing_support::HttpServer::Call& call) {
        const std::lock_guard lock(mutex);
        call.Answer(200, answer);
    });
    GamePatcher::SetwebServerUrlWithVersion(web.Url());
    GamePatcher::serverName = "moor";
    GamePatcher::newVersion = "3.4.5";
    GamePatcher::serverPort = 0;
    // `host` and `port` are what GamePatcher holds after the check, which may come from an earlier
    // case. No code means that the login goes on.
    struct Case {
        std::string answer;
        std::optional<Code> code;
        std::string host;
        int32_t port;
    };
    const Case cases[] = {
        {R"({"ver": "3.4.5", "host": "10.0.0.1", "port": "7001"})", std::nullopt, "10.0.0.1", 7001},
        {R"({"ver": "3.4.5", "host": "10.0.0.1", "port": "", "phost": "10.0.0.2", "pport": ""})", std::nullopt,
         "10.0.0.2", 7001},
        {R"({"ver": "3.4.5", "host": "10.0.0.3", "port": "north"})", Code::GENERAL_EXCEPTION, "10.0.0.2", 7001},
        {"not json", Code::GENERAL_EXCEPTION, "10.0.0.2", 7001},
        {"", Code::EMPTY_RESULT, "10.0.0.2", 7001},
        {R"({"ver": "3.4.5", "phost": ""})", Code::MISSING_DATA, "", 7001},
        {R"({"ver": "3.4.5", "host": "10.0.0.4", "port": "7004", "state": "maintain2"})", Code::SERVER_MAINTAIN2,
         "10.0.0.4", 7004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        {
            const std::lock_guard lock(mutex);
            answer = c.answer;
        }
        int logins = 0;
        login->PrepareForLogin([&] { ++logins; });
        std::string heard;
        // The waiting cover closes after a success as well as after a failure, so it marks the end
        // of the check for both.
        testing_support::RunFramesUntil([&] {
            heard += TakeEvents();
            return heard.find("CloseCommonWaiting()") != std::string::npos;
        });
        EXPECT_EQ(logins, c.code ? 0 : 1);
        EXPECT_EQ(GamePatcher::serverHost, c.host);
        EXPECT_EQ(GamePatcher::serverPort, c.port);
        if (c.code) {
            // The error table's text where it has a row, else the failure text and the number.
            const std::string shown = c.code == Code::SERVER_MAINTAIN2
                                          ? "荒原正在维护"
                                          : "(" + std::to_string(static_cast<int32_t>(*c.code)) + ")";
            EXPECT_NE(heard.find(shown), std::string::npos) << heard;
        } else {
            EXPECT_EQ(ZRServerList::Instance()->GetCurrentServer()->ip, c.host);
        }
    }
    GamePatcher::newVersion = "";
    int logins = 0;
    // No frames run between this call and the check, so the callback has to be called inside
    // PrepareForLogin itself.
    login->PrepareForLogin([&] { ++logins; });
    EXPECT_EQ(logins, 1);
}

TEST_F(LoginWindowTest, ChangedVersionOffersOnlyQuitting) {
    testing_support::HttpServer web([](testing_support::HttpServer::Call& call) {
        call.Answer(200, R"({"ver": "3.4.6", "host": "h", "port": "1"})");
    });
    GamePatcher::SetwebServerUrlWithVersion(web.Url());
    GamePatcher::newVersion = "3.4.5";
    GamePatcher::serverHost = "";
    int logins = 0;
    // The server says 3.4.6 and the client has 3.4.5. The login callback must not run, and the
    // host "h" from the same answer must not be taken over.
    login->PrepareForLogin([&] { ++logins; });
    // With no screen to show it, the box answers OK at once, and the game quits.
    testing_support::RunFramesUntil([&] { return TimesLogged("游戏有新版本了") > 0; });
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(GamePatcher::serverHost, "");
}

// The same window where a publisher's SDK has a login screen of its own.
class PublisherLoginWindowTest : public LoginWindowTest {
protected:
    // The Android proxy and the SDK's name are set before the base class makes the window, so that
    // it is made with the publisher's SDK already chosen.
    void SetUp() override {
        android = testing_support::ScriptedAndroid::Install();
        GamePatcher::sdkName = "ORVOOfficial";
        LoginWindowTest::SetUp();
    }

    Ref<testing_support::ScriptedAndroid> android;
};

TEST_F(PublisherLoginWindowTest, AQueuedLoginRepeatsTheSDKsWebLogin) {
    // The rest makes sense only if the SDK brings its own login screen, so the test stops here
    // otherwise.
    ASSERT_FALSE(ZR::PlatformSDK::GetIns()->IsUseOriginLoginUI());
    testing_support::HttpServer web([](testing_support::HttpServer::Call& call) { call.Answer(200, "{}"); });
    GamePatcher::SetwebServerUrlWithVersion(web.Url());
    login->OnLogin();
    // Calls the queue's repeat callback directly, without a queue, to see that OnLogin has set it
    // to the SDK's login. That one posts to "/login", not to the "/logindev" of the window's own
    // inputs.
    ZR::QVLoginMgr::Ins()->onLogin();
    const auto loginPosted = [&] {
        for (const auto& request : web.Requests()) {
            if (request.target == "/login") return true;
        }
        return false;
    };
    testing_support::RunFramesUntil(loginPosted);
    GamePatcher::SetwebServerUrlWithVersion("");
    EXPECT_TRUE(loginPosted());
    // The proxy has no SDK login behind it here, so each value that the post reads says so.
    for (const std::string& error : TakeErrors())
        EXPECT_NE(error.find("there is no login yet"), std::string::npos) << error;
}

TEST_F(LoginWindowTest, DestroyedWindowHearsNoLateLogin) {
    login->idInput->SetText("corvid");
    login->GetSceneObject()->Destroy();
    // Gives the destruction a frame to finish. If the window still listened after that, the
    // LoginOK would store "corvid" from its input.
    Step();
    Send(Make<ZRGE_LoginOK>());
    EXPECT_EQ(ZRUserInfo::LoadUserID(), "");
}

}  // namespace
}  // namespace QVClient
