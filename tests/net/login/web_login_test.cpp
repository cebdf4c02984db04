// How the web server's answers to a login, a registration and leaving the queue end, however they are malformed.

#include <algorithm>
#include <atomic>

#include <gmock/gmock.h>

#include "boot/update/patcher/game_patcher.h"
#include "core/settings/zr_user_info.h"
#include "engine/object/strings.h"
#include "login_fixture.h"
#include "net/login/login_events.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/qv_login_mgr.h"
#include "support/engine/http_server.h"
#include "support/engine/wait_until.h"

namespace ZR {
namespace {

// Codes 303, 507 and -302 have no text here, so a reply with one of them shows text 9 followed by
// the code in brackets. Text -101 serves a success reply that lacks its token.
constexpr auto kStrings = R"(
    { ID = 9, Text = "Unknown error" }, { ID = 12, Text = "Registration failed" }, { ID = 21, Text = "Notice" },
    { ID = 127, Text = "Log in with the bound account" },
    { ID = -1, Text = "The request failed" }, { ID = -100, Text = "Update first" },
    { ID = -101, Text = "Bad request" }, { ID = -300, Text = "Taken" }, { ID = -301, Text = "No such account" })";

// Most tests hand a reply straight to the client's handlers, without a server, and compare what
// the scripts then heard. The last two run a real server on loopback to see the posts as well.
class WebLoginTest : public LoginFixture {
protected:
    // Code 506 has its text in the ErrorCode table and not in Strings, so a reply with it shows
    // that both tables are searched.
    WebLoginTest()
        : LoginFixture({{"Strings", kStrings},
                        {"ErrorCode", R"({ ID = 506, Text = "Server busy" })"},
                        {"GlobalDefines", R"({ Key = "Version", Value = "1" })"}}) {}

    // A text with an empty last argument is a request that succeeded; a failed one has no text and
    // its error in that last place.
    void Reply(std::string_view text) { client->OnLogin(std::string(text), std::nullopt, 0, std::nullopt); }
    void Register(std::string_view text) { client->OnRegister(std::string(text), std::nullopt, 0, std::nullopt); }

    // The queue manager is a single shared object, so the tests see the same queue state that the
    // client's reply handler changes.
    const Ref<QVLoginMgr> queue = QVLoginMgr::Ins();
};

TEST_F(WebLoginTest, ASuccessNeedsAUserIdAndAToken) {
    Reply(R"({"error": 0, "uid": "u7", "token": ""})");
    EXPECT_EQ(Heard(), "ShowMessageBox(Notice,Bad request,nil,)");
    // The user id is taken over even though the login itself fails for want of a token. The next
    // reply has no "uid" and depends on this one.
    EXPECT_EQ(client->uid, "u7");
    EXPECT_EQ(root->loginToken, "");

    // A reply without "uid" goes on with the one from before.
    Reply(R"({"error": 0, "token": "s3cr3t"})");
    EXPECT_EQ(root->loginToken, "s3cr3t");
    EXPECT_TRUE(client->isChangeIP);
    // Only the start is compared, up to the user id and the token; the arguments after them are
    // left open.
    EXPECT_THAT(Heard(), testing::StartsWith("EnterGame(u7,s3cr3t,"));
    EXPECT_EQ(TimesLogged("s3cr3t"), 0);
}

TEST_F(WebLoginTest, EveryMalformedAnswerEndsInAMessage) {
    struct Case {
        const char* reply;
        const char* shown;
        const char* logged;
    };
    // The log gives the length of an unreadable reply and not its text: 36 is the whole first
    // reply, 17 the page. That keeps a token inside a broken reply out of the log. A JSON null can
    // be read but brings no token, so it ends like a success without one.
    for (auto [reply, shown, logged] : {
             Case{R"({"error": "soon", "token": "s3cr3t"})", "The request failed", "Parse login failed. text: 36 "},
             Case{"<html>down</html>", "The request failed", "Parse login failed. text: 17 "},
             Case{R"([1, 2])", "The request failed", "Parse login failed"},
             Case{R"({"error": 99999999999})", "The request failed", "is not a 32-bit integer"},
             Case{"null", "Bad request", nullptr},
             Case{R"({"error": 506})", "Server busy", nullptr},
             Case{R"({"error": 507})", "Unknown error(507)", nullptr},
             Case{R"({"error": -302})", "Unknown error(-302)", nullptr},
         }) {
        SCOPED_TRACE(reply);
        Reply(reply);
        EXPECT_EQ(Heard(), Format("ShowMessageBox(Notice,{0},nil,)", shown));
        // A null pointer marks the replies that could be read; their codes are shown to the player
        // and no error is expected for them.
        if (logged) EXPECT_TRUE(TakeError(logged));
    }
    // The first case carried a token next to its unreadable error code, and it must be neither
    // logged nor kept.
    EXPECT_EQ(TimesLogged("s3cr3t"), 0);
    EXPECT_EQ(root->loginToken, "");

    // A request that failed has no text at all. The player sees the same message as for an
    // unreadable reply, and the cause goes to the log.
    client->OnLogin(std::nullopt, std::nullopt, 0, std::string("Timeout was reached"));
    EXPECT_EQ(Heard(), "ShowMessageBox(Notice,The request failed,nil,)");
    EXPECT_TRUE(TakeError("Timeout was reached"));
}

TEST_F(WebLoginTest, OnlyAnUnknownAccountTellsTheWindowsAndCode303IsQuietOnceTheSDKIsIn) {
    // Counts how often the event of a failed login is sent, whatever it carries.
    struct Sent : Object, Framework::GameEventListener {
        void OnReceive(Ref<Framework::GameEvent>) override { ++count; }
        int count = 0;
    };
    const Ref<Sent> failed = Make<Sent>();
    root->gameEventSystem->AddListener(Framework::GameEvent::Name<QVClient::ZRGE_LoginFailed>(), failed);
    Reply(R"({"error": 0, "uid": "u7", "token": ""})");
    Reply(R"({"error": -300})");
    EXPECT_EQ(Heard(), "ShowMessageBox(Notice,Bad request,nil,) ShowMessageBox(Notice,Taken,nil,)");
    // Both replies showed a message, but neither a missing token nor code -300 sends the event.
    EXPECT_EQ(failed->count, 0);
    Reply(R"({"error": -301})");
    EXPECT_EQ(Heard(), "ShowMessageBox(Notice,No such account,nil,)");
    // Code -301 shows its message and sends the event as well.
    EXPECT_EQ(failed->count, 1);
    root->gameEventSystem->RemoveListener(failed);

    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    // The flag is set by hand in place of a real SDK login. The SDK object is shared, so the flag
    // is cleared again before the second reply with the same code.
    sdk->logined = true;
    Reply(R"({"error": 303})");
    EXPECT_EQ(Heard(), "");
    sdk->logined = false;
    Reply(R"({"error": 303})");
    EXPECT_EQ(Heard(), "ShowMessageBox(Notice,Unknown error(303),nil,)");
}

TEST_F(WebLoginTest, AQueuedLoginIsPostedAgainUntilAnotherAnswerComes) {
    int posts = 0;
    // This callback stands in for the post of the login, so the counter shows how often the queue
    // repeats it.
    queue->onLogin = [&] { ++posts; };
    Reply(R"({"error": 302, "queue": 15, "queuetime": 60})");
    // The handle is kept because the queue's own member changes later, and the timer itself must
    // be seen to stop.
    const engine::RoutineHandle timer = queue->onLoginCo;
    Reply(R"({"error": 302, "queue": 14, "queuetime": 56})");
    // A second answer from the queue updates the numbers but leaves the running timer alone. A new
    // timer for each answer would post the login more and more often.
    EXPECT_EQ(queue->onLoginCo, timer);
    EXPECT_TRUE(queue->InQueue());
    EXPECT_EQ(Heard(), "OnShowLoginQueue(15,60,callback) OnShowLoginQueue(14,56,callback)");

    // The first repeat falls within these 3.5 seconds and the second does not.
    StepSeconds(3.5);
    EXPECT_EQ(posts, 1);

    // Code -301 stands for any answer other than 302: the queue is left, the timer stops and the
    // callback is dropped, so nothing can post this login again.
    Reply(R"({"error": -301})");
    EXPECT_FALSE(queue->InQueue());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(queue->onLogin);
    EXPECT_EQ(Heard(), "ShowMessageBox(Notice,No such account,nil,)");
    // One post came within 3.5 seconds before, so a timer that had survived would have posted
    // again within these 6.
    StepSeconds(6);
    EXPECT_EQ(posts, 1);
}

TEST_F(WebLoginTest, AQueueWithoutACallbackRepeatsNothingAndCancellingLeavesIt) {
    // With no login callback set there is nothing to repeat, so no timer is started.
    queue->SetInQueue(true);
    EXPECT_FALSE(queue->onLoginCo.IsValid());
    queue->SetInQueue(false);

    // The place in the queue and the waiting time are missing, yet code 302 alone is enough to
    // enter the queue.
    Reply(R"({"error": 302, "uid": "u9"})");
    EXPECT_TRUE(queue->InQueue());
    Lua("heard = {}");
    // The tip's cancel leaves the queue and tells the server, whose answer, good or bad, changes nothing.
    Lua(R"lua(Eventer.Listen("OnShowLoginQueue", function(_, _, cancel) cancel() end))lua");
    // The listener cancels at once, while the reply is still being handled, so the queue has been
    // entered and left again by the time Reply() returns.
    Reply(R"({"error": 302})");
    EXPECT_FALSE(queue->InQueue());
    client->OnDeque(std::string(R"({"result": "left"})"), std::nullopt, 0, std::nullopt);
    EXPECT_EQ(TimesLogged("[deque] : left"), 1);
    // Leaving was already settled on the client's side. An answer that is not JSON and a request
    // that failed must both pass through the handler without an exception.
    client->OnDeque(std::string("not json"), std::nullopt, 0, std::nullopt);
    client->OnDeque(std::nullopt, std::nullopt, 0, std::string("refused"));
}

TEST_F(WebLoginTest, AStoreAccountBoundElsewhereOpensItsLogin) {
    struct Case {
        const char* bound;
        const char* heard;
    };
    // The user id holds a type and a name parted by "&". "2&wren" opens the account login with the
    // name filled in, and "1" opens the mobile login with an empty name. With an empty or unknown
    // type no panel opens, and an id that is empty altogether shows the message instead.
    for (auto [bound, heard] : {Case{"2&wren", "UIOpenLegacyPanel(UIPanelORVOAccountLogin,{name=wren})"},
                                Case{"1", "UIOpenLegacyPanel(UIPanelORVOMobileLogin,{name=})"}, Case{"&wren", ""},
                                Case{"x&wren", ""}, Case{"", "ShowMessageBox(,Log in with the bound account,nil,)"}}) {
        SCOPED_TRACE(bound);
        Reply(Format(R"({{"error": 512, "userId": "{0}"}})", bound));
        EXPECT_EQ(Heard(), heard);
        // Each of the cases logs this error, also the ones that open a panel.
        EXPECT_TRUE(TakeError("but token invalid"));
    }
    // The unknown type is named in an error of its own, in addition to the one taken in the loop.
    EXPECT_TRUE(TakeError("orvo type error ! x"));
}

TEST_F(WebLoginTest, ARegistrationNeedsBothTheNameAndThePassword) {
    struct Case {
        const char* reply;
        const char* shown;
    };
    // Without a name and a password the reply's own code is not looked at: -300 comes out as -101,
    // just as for a text that cannot be read. With both present, -300 finds its text, while 4 has
    // none and is shown with its number and the server's reason.
    for (auto [reply, shown] :
         {Case{R"({"error": -300})", "Registration failed\n(-101: )"},
          Case{R"({"error": -300, "username": "a", "password": "b"})", "Taken"},
          Case{R"({"error": 4, "reason": "full", "username": "a", "password": "b"})", "Registration failed\n(4: full)"},
          Case{"{broken", "Registration failed\n(-101: )"}}) {
        SCOPED_TRACE(reply);
        Register(reply);
        EXPECT_EQ(Heard(), Format("ShowMessageBox(Notice,{0},nil,)", shown));
    }
    EXPECT_TRUE(TakeError("OnRegister reason: full"));
    // The 7 is the length of "{broken"; the text itself is not logged.
    EXPECT_TRUE(TakeError("Parse ServerInfo failed. text: 7"));

    // A registration that succeeds shows nothing. Its name and password are saved for later
    // logins, and the password stays out of the log.
    Register(R"({"error": 0, "username": "wren", "password": "0cc175b9"})");
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(ZRUserInfo::LoadUserID(), "wren");
    EXPECT_EQ(ZRUserInfo::LoadUserPassword(), "0cc175b9");
    EXPECT_EQ(TimesLogged("0cc175b9"), 0);
}

TEST_F(WebLoginTest, TheSDKsLoginIsPostedWithEveryFieldInOrderAndItsReplyHandled) {
    // Every request gets this same answer, whatever its path, so other posts that the client makes
    // on the way do no harm.
    testing_support::HttpServer web([](testing_support::HttpServer::Call& call) {
        call.Answer(200, R"({"error": 0, "uid": "sdk-9", "token": "sdk-s3cr3t"})");
    });
    Framework::GamePatcher::SetwebServerUrlWithVersion(web.Url());
    client->SDKLogin();
    testing_support::RunFramesUntil([&] { return root->loginToken == "sdk-s3cr3t"; });
    // Reset before the checks, because a failed ASSERT returns early and would leave the static
    // address pointing at a server that is gone.
    Framework::GamePatcher::SetwebServerUrlWithVersion("");

    const auto posts = web.Requests();
    // The client may have posted other things too, so the login is looked up by its path and not
    // by its position.
    const auto login =
        std::find_if(posts.begin(), posts.end(), [](const auto& post) { return post.target == "/login"; });
    ASSERT_NE(login, posts.end());
    std::vector<std::string> keys;
    for (const std::string& pair : engine::Strings::Split(login->body, "&"))
        keys.push_back(pair.substr(0, pair.find('=')));
    // The order is part of the check, and the case of the letters as well: "channelid" and
    // "channelID" are two separate fields.
    EXPECT_EQ(keys, (std::vector<std::string>{"userid", "ticket", "token", "timestamp", "serverid", "version",
                                              "phoneType", "playerType", "channelid", "deviceID", "username", "age",
                                              "antiAddiction", "channelID"}));
    // The "&" on both sides pins the whole value, so "ticket=10" would not pass.
    EXPECT_NE(login->body.find("&ticket=1&"), std::string::npos) << login->body;
    EXPECT_EQ(client->uid, "sdk-9");
    EXPECT_EQ(TimesLogged("sdk-s3cr3t"), 0);
}

TEST_F(WebLoginTest, TheLoginPostsItsFormAndTheStatisticsStepsOfEachOutcome) {
    // Atomic, because the server's handler counts on another thread than the test's.
    std::atomic<int> logins = 0;
    testing_support::HttpServer web([&](testing_support::HttpServer::Call& call) {
        // Only the report of step 500003 is refused, which gives the test a failed statistics post
        // to look for in the log.
        if (call.target == "/statistics") return call.Answer(call.body.ends_with("=500003") ? 404 : 200, "");
        if (call.target != "/logindev") return call.Answer(200, "{}");
        // The first login is put in the queue, the second succeeds, and each later one gets status
        // 500.
        static constexpr const char* kReplies[] = {R"({"error": 302, "queue": 4, "queuetime": 30})",
                                                   R"({"error": 0, "uid": "u1", "token": "s3cr3t"})"};
        const int login = logins++;
        if (login < 2) return call.Answer(200, kReplies[login]);
        call.Answer(500, "down");
    });
    Framework::GamePatcher::SetwebServerUrlWithVersion(web.Url());
    // Collects the bodies posted to one path. They are sorted because the order in which separate
    // posts arrive is not fixed.
    const auto posted = [&](std::string_view target) {
        std::vector<std::string> bodies;
        for (const auto& request : web.Requests()) {
            if (request.target == target) bodies.push_back(request.body);
        }
        std::sort(bodies.begin(), bodies.end());
        return bodies;
    };
    // Waits for at least that many reports, then cuts the step out of each body; the 10 is the
    // length of "loginstep=". The codes come in the order of the sorted bodies, not of arrival.
    const auto steps = [&](size_t count) {
        testing_support::RunFramesUntil([&] { return posted("/statistics").size() >= count; });
        std::vector<std::string> codes;
        for (const std::string& body : posted("/statistics"))
            codes.push_back(body.substr(body.find("loginstep=") + 10));
        return codes;
    };

    for (int login = 0; login < 3; ++login) {
        client->Login("wren", "0cc175b9", "7");
        // Each outcome lets the scripts hear something: the queue's tip, the entry into the game
        // or a message box. Waiting for it keeps the three logins from overlapping, so each meets
        // its intended answer.
        testing_support::RunFramesUntil([&] { return !Heard().empty(); });
    }
    EXPECT_EQ(posted("/logindev")[0],
              Format("username=wren&password=0cc175b9&serverid={0}&version=7", Framework::GamePatcher::serverId()));
    EXPECT_EQ(steps(5), (std::vector<std::string>{"500000", "500001", "500001", "500002", "500003"}));
    EXPECT_EQ(root->loginToken, "s3cr3t");
    EXPECT_TRUE(TakeError("HTTP status 500"));
    // The server has recorded the report before the client has seen the 404, so the log needs a
    // wait of its own.
    testing_support::RunFramesUntil([&] { return TimesLogged("PostData error") > 0; });
    EXPECT_TRUE(TakeError("PostData error HTTP status 404. step=500003"));

    Framework::GamePatcher::SetwebServerUrlWithVersion("");
    // With no web address the step is dropped with a log line, and no request is tried.
    client->DeviceRecord(300000);
    EXPECT_EQ(TimesLogged("PostData webServerUrl is empty"), 1);
    EXPECT_EQ(TimesLogged("s3cr3t"), 0);
    EXPECT_EQ(TimesLogged("0cc175b9"), 0);
}

}  // namespace
}  // namespace ZR
