// An account in the game in two clients at once: the older client is told, in words, that the account logged in
// elsewhere, and goes back to its login window, from which it can enter again. The newer client is the program itself
// in a child process, driven by orders.

#include <gmock/gmock.h>

#include "net/login/windows/ui_login.h"
#include "support/game/other_client.h"
#include "support/game/player_fixture.h"

namespace testing_support {
namespace {

constexpr std::string_view kLoggedInElsewhere = "你的账号在别处登录了。";
constexpr std::string_view kSessionLapsed = "登录已失效，请重新登录。";
constexpr int32_t kPing = 7;
constexpr int32_t kReconnect = 10011;
constexpr int32_t kLogout = 15018;

class LoggedInElsewhereTest : public WithOtherClient<PlayerFixture> {
protected:
    /// The text of the message box that shows, and how many wait behind it.
    static std::pair<std::string, int32_t> Boxes() {
        return {Open("UIPanelMessageBox") ? Text("UIPanelMessageBox", "Text") : "",
                Lua<int32_t>("return UI.WaitingBoxes()")};
    }
};

TEST_F(LoggedInElsewhereTest, ASecondLoginSendsTheFirstClientBackToItsLoginWindowWithTheReasonAndItEntersAgain) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    // The same refusal, again and again, stands in one box with its words.
    Lua("boxesAskedFor = 0 Eventer.Listen('ShowMessageBox', function() boxesAskedFor = boxesAskedFor + 1 end)");
    Servers().Order("reject", engine::Format(R"({{"id": {0}, "error": "SESSION_NOT_FIND", "count": 3}})", kPing));
    ASSERT_TRUE(StepUntil([] { return Lua<int32_t>("return boxesAskedFor") == 3; }));
    Step(2);
    EXPECT_EQ(Boxes(), std::pair(std::string(kSessionLapsed), 0));
    Screenshot("refused-in-one-box");
    AnswerBox();
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelMessageBox"); }));

    // The same account logs in from a second client.
    ASSERT_NO_FATAL_FAILURE(StartTheOther());
    ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("login wren moor", "Logged in as wren"));
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil"));
    EXPECT_EQ(BoxText(), kLoggedInElsewhere);
    EXPECT_EQ(Text("UIPanelMessageBox", "Title"), "提示");
    Screenshot("logged-in-elsewhere");
    // While the player reads it, the client neither connects again nor asks the server anything, and no other box
    // comes.
    Lua("sent = 0 local send = Network.Send Network.Send = function(...) sent = sent + 1 return send(...) end");
    StepSeconds(8);
    EXPECT_EQ(Lua<int32_t>("return sent"), 0);
    EXPECT_EQ(Received(kReconnect), 0u);
    EXPECT_EQ(Boxes(), std::pair(std::string(kLoggedInElsewhere), 0));
    // A ping sent after the server's word, as a timer may send one in a real window, goes nowhere: a connection that
    // it opened would carry it to a server that refuses it, with a box behind this one, and the refusal would let the
    // lost connection be reconnected.
    constexpr std::string_view kNotSent = "The server has ended the session, so PINGPONG is not sent";
    const int notSent = TimesLogged(kNotSent);
    Lua("connected = 0 Eventer.Listen('StartPing', function() connected = connected + 1 end)");
    Lua(engine::Format("Network.Send({0}, 'PingPong', {{}})", kPing));
    StepSeconds(8);
    EXPECT_GT(TimesLogged(kNotSent), notSent);
    EXPECT_EQ(Lua<int32_t>("return connected"), 0);
    EXPECT_FALSE(Lua<bool>("return ZR.ZRNetClient.Instance:GetNetManager().isConnected"))
        << "a session that ended connects again";
    EXPECT_EQ(Received(kReconnect), 0u);
    EXPECT_EQ(Boxes(), std::pair(std::string(kLoggedInElsewhere), 0));
    // A request that awaits its answer, as a screen's timer may make one, goes nowhere either and is given up at
    // once: left awaited, it would hold every later request behind it, the next login's entry too.
    Lua("answered = false Network.Request('EditDeck', 10005, { deck = { did = 1 } }, function(reply) "
        "answered = reply == nil end)");
    EXPECT_TRUE(StepUntil([] { return Lua<bool>("return answered"); }, 30)) << "the request is still awaited";
    EXPECT_FALSE(Lua<bool>("return Network.IsWaiting()"));
    EXPECT_EQ(Boxes(), std::pair(std::string(kLoggedInElsewhere), 0));

    // The logout asks nothing of the session that ended, so no refusal follows the player to the login window.
    const size_t logouts = Received(kLogout);
    AnswerBox();
    ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
    StepSeconds(2);
    EXPECT_EQ(Received(kLogout), logouts);
    // The server's close is a normal one, and no error.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_FALSE(Open("UIPanelUIMain"));
    EXPECT_FALSE(Open("UIPanelMessageBox"));
    Screenshot("logged-in-elsewhere-login");

    // The stored account enters again, and now the other client is the older one.
    Click(Window()->sdkEnterBtn);
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(Text("UIPanelUIMain", "Name"), "wren");
    EXPECT_FALSE(Open("UIPanelMessageBox"));
    EXPECT_TRUE(UntilTheOther(engine::Format(
        "return UI.open.UIPanelMessageBox ~= nil and "
        "QVClient.LuaInterface.UIInterface.GetUILabelText(UI.open.UIPanelMessageBox:Child('Text')) == '{0}'",
        kLoggedInElsewhere)));
}

}  // namespace
}  // namespace testing_support
