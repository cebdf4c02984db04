/*
 * Drives the account binding against a local web server and checks the posts it sends, the events
 * it fires, the stored preference and what Lua listeners receive. A test puts a reply under a
 * path, makes a request and then runs frames until its effect shows, since replies are handled
 * between frames. The reply has to be in place before the request, because the server looks it up
 * when the post arrives. Requests are counted from the start of each test, with statistics posts
 * kept apart.
 */
#include <algorithm>
#include <map>
#include <mutex>

#include <gmock/gmock.h>

#include "boot/update/patcher/game_patcher.h"
#include "engine/io/preferences.h"
#include "events/qv_scope.h"
#include "net/login/login_events.h"
#include "net/login/qv_bind_account_mgr.h"
#include "support/engine/http_server.h"
#include "support/engine/wait_until.h"
#include "support/game/script_fixture.h"
#include "tables/table_string.h"

namespace QVClient {
namespace {

using testing_support::HttpServer;
using Model = QVBindAccountMgr;

// The web server's binding posts, each answered with the text that the test put under its path.
class BindAccountTest : public testing_support::ScriptFixture {
protected:
    // The sample has to be booted before events are recorded, so that boot events do not mix with
    // the test's own. The last line points the posts at the local server.
    void SetUp() override {
        ScriptFixture::SetUp();
        BootSample();
        RecordEvents();
        ZR::Framework::GamePatcher::SetwebServerUrlWithVersion(web.Url());
    }

    // A reply stays in force for every later post to its path until it is replaced. The path has
    // to match the request's target exactly, including upper and lower case.
    void Answer(const std::string& path, std::string text) {
        const std::lock_guard lock(mutex);
        answers[path] = std::move(text);
    }

    // Runs frames until this many posts other than statistics steps have been answered, and answers with the last
    // one's target and body.
    HttpServer::Request AwaitPost(size_t count) {
        // A request can be listed before its reply has gone out, hence both conditions. The count
        // is a running total for the test: AwaitPost(2) returns the second post, at index 1. It
        // does not wait until the client has handled the reply; Settle is for that.
        testing_support::RunFramesUntil([&] { return Posts().size() >= count && Settled(count); });
        return Posts().at(count - 1);
    }

    std::vector<HttpServer::Request> Posts() const {
        std::vector<HttpServer::Request> posts;
        for (const HttpServer::Request& request : web.Requests()) {
            // Statistics posts arrive at times of their own and would shift the numbering that
            // AwaitPost relies on.
            if (request.target != "/statistics") posts.push_back(request);
        }
        return posts;
    }

    // The statistics steps posted so far, in order of arrival.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const HttpServer::Request& request : web.Requests()) {
            // Keeps the body from "loginstep=" to its end, which drops the varying fields before
            // it. The field has to be present, as substr throws when find has found nothing.
            if (request.target == "/statistics") steps.push_back(request.body.substr(request.body.find("loginstep=")));
        }
        return steps;
    }

    // The count is raised by the server's handler, so it is read under the same mutex.
    bool Settled(size_t count) {
        const std::lock_guard lock(mutex);
        return answered >= count;
    }

    // Runs frames until the answer's handler has had its effect.
    static void Settle(const std::function<bool()>& done) { testing_support::RunFramesUntil(done); }
    // Until the waiting indicator that a post showed has been closed.
    void SettleWaiting() {
        std::string events;
        Settle([&] {
            // TakeEvents empties the record, and the events of one request may be spread over
            // several frames. The pieces are therefore gathered, each followed by a space, which
            // is also why expected texts end in one.
            if (std::string taken = TakeEvents(); !taken.empty()) events += taken + " ";
            return events.find("CloseCommonWaiting()") != std::string::npos;
        });
        // Replaces what an earlier wait heard, so a test checks one request at a time.
        heard = events;
    }

    std::string heard;

    // Guards the replies and the counter, which the test and the server's handler share.
    std::mutex mutex;
    std::map<std::string, std::string> answers;
    size_t answered = 0;
    // Declared last so that it is built after, and destroyed before, the mutex, map and counter
    // that its handler uses.
    HttpServer web{[this](HttpServer::Call& call) {
        std::string text;
        {
            // The lock covers just the lookup and is released before the reply is sent. A path
            // without a reply gets status 200 with an empty text.
            const std::lock_guard lock(mutex);
            const auto found = answers.find(call.target);
            text = found == answers.end() ? "" : found->second;
        }
        call.Answer(200, text);
        // Statistics posts leave the counter alone, to keep it in step with Posts(). It is raised
        // after the reply is sent, so a counted post has been answered.
        if (call.target == "/statistics") return;
        const std::lock_guard lock(mutex);
        ++answered;
    }};
};

TEST_F(BindAccountTest, BoundRoleCheckStoresOrForgetsTheBinding) {
    Answer("/queryBindRole", R"({"uid": "orvo-1"})");
    Model::Ins()->ReqBindRole();
    EXPECT_EQ(AwaitPost(1).body, "userid=");
    Settle([&] { return Model::IsBind(); });
    // The first value is 0 once a role is bound and 1 when none is, as the next reply shows.
    EXPECT_EQ(TakeEvents(), "BindAccount_ShowBtn(0,0,0,0)");
    EXPECT_EQ(engine::Preferences::GetString(Model::Ins()->GetLocalKey()), "orvo-1");

    // An empty "uid" is a valid answer that means no binding: the stored key is removed, not left
    // with an empty value.
    Answer("/queryBindRole", R"({"uid": ""})");
    Model::Ins()->ReqBindRole();
    Settle([&] { return !Model::IsBind(); });
    EXPECT_EQ(TakeEvents(), "BindAccount_ShowBtn(1,0,0,0)");
    EXPECT_FALSE(engine::Preferences::HasKey("BIND_"));

    // Without "uid", or without JSON, nothing changes: a later good answer is the first thing heard.
    for (std::string text : {R"({"error": 0})", "<html>"}) {
        Answer("/queryBindRole", text);
        // Counted before the post: its request may reach the server before the next line runs.
        const size_t before = Posts().size();
        Model::Ins()->ReqBindRole();
        // Waits for each bad reply to be sent before the next one replaces it; otherwise a late
        // post would pick up the wrong text.
        AwaitPost(before + 1);
    }
    Answer("/queryBindRole", R"({"uid": "orvo-2"})");
    Model::Ins()->ReqBindRole();
    Settle([&] { return Model::IsBind(); });
    EXPECT_EQ(TakeEvents(), "BindAccount_ShowBtn(0,0,0,0)");
}

TEST_F(BindAccountTest, FirstCallHearsTheHeldBackSdkLogin) {
    // This call sets up the listening, and the query itself follows the login event. Later events
    // in this test query again without a second call.
    Model::ReqBindInfo();
    Answer("/QueryBindInfo", R"({"error": 0})");
    // A failed SDK start is reported instead of leading to a query.
    Scope::GameEventService::Ins()->Fire(LoginSuspendedEvent{{}, false});
    EXPECT_TRUE(TakeError("bind account : sdk inif fail !"));

    Scope::GameEventService::Ins()->Fire(LoginSuspendedEvent{{}, true});
    // Without a publisher SDK the SDK login runs the scripts' step and the country lookup first; the lookup's request
    // and the binding's post may arrive in either order.
    AwaitPost(2);
    const std::vector<HttpServer::Request> posts = Posts();
    // Searched by target because the order of the two posts is not fixed; the index that AwaitPost
    // returns could be the country lookup.
    const auto query = std::ranges::find(posts, "/QueryBindInfo", &HttpServer::Request::target);
    ASSERT_NE(query, posts.end());
    EXPECT_EQ(query->body, "userid=&ticket=");
    SettleWaiting();
    EXPECT_EQ(heard, "StartLogin() ShowCommonWaiting() CloseCommonWaiting() UIOpenLegacyPanel(UIPanelBAInfo) ");
    // The chain's step reaches the statistics: the scripts' step before the login is done.
    testing_support::RunFramesUntil([&] { return !Steps().empty(); });
    EXPECT_THAT(Steps(), testing::ElementsAre("loginstep=400000"));

    // Error 1 here means already bound: the id in "orvoInfo" is stored as the binding. Error 0
    // above opened the info panel instead, and other codes such as 4 are reported.
    Answer("/QueryBindInfo", R"({"error": 1, "orvoInfo": "orvo-3"})");
    Scope::GameEventService::Ins()->Fire(LoginSuspendedEvent{{}, true});
    SettleWaiting();
    EXPECT_TRUE(Model::IsBind());
    EXPECT_EQ(engine::Preferences::GetString("BIND_"), "orvo-3");

    Answer("/QueryBindInfo", R"({"error": 4})");
    Scope::GameEventService::Ins()->Fire(LoginSuspendedEvent{{}, true});
    SettleWaiting();
    EXPECT_TRUE(TakeError("bind account : req bind info error ! 4"));
}

TEST_F(BindAccountTest, PasswordLoginListsRolesAndTheChoiceIsPosted) {
    // Both replies are set before the login, because a good login goes on to the role query
    // without another call from the test.
    Answer("/tolvanenormal", R"({"status": 1, "userId": "orvo-7", "token": "t"})");
    // "Cur_UserTitle" is split at its comma into two numbers, so "3,7" gives 3 and 7. A text
    // without two numbers, such as "north", gives 0 and 0.
    Answer("/queryRoleBindInfo", R"({"Error": 0, "RoleInfo": [
        {"Name": "Wren", "Cur_UserTitle": "3,7", "AccountType": "steam"},
        {"Name": "Corvid", "Cur_UserTitle": "north", "AccountType": "orvo"}]})");
    // The listener has to be in place before the login, as the panel event follows from the second
    // reply.
    Lua(R"lua(
        roles = ""
        Eventer.Listen("UIOpenLegacyPanel", function(name, param)
            if name ~= "UIPanelBASelectPlayer" then return end
            for _, role in ipairs(param) do
                roles = roles .. role.Name .. ":" .. role.Cur_UserTitle1 .. "," .. role.Cur_UserTitle2 .. " "
            end
        end))lua");
    Model::CheckORVOAccount("corvid", "secret", false);
    EXPECT_EQ(AwaitPost(1).body, "account=corvid&password=secret");
    const HttpServer::Request roles = AwaitPost(2);
    EXPECT_EQ(roles.target, "/queryRoleBindInfo");
    // The second id is the one that the login has just returned; the first is empty because no
    // game user is logged in.
    EXPECT_EQ(roles.body, "userid1=&userid2=orvo-7");
    Settle([&] { return !Lua<std::string>("return roles").empty(); });
    EXPECT_EQ(Model::Ins()->orvoToken, "t");
    EXPECT_EQ(Lua<std::string>("return roles"), "Wren:3,7 Corvid:0,0 ");

    Answer("/bindAccount", R"({"error": 0})");
    // With false, the ORVO account goes out as the main one and the game's own empty id as the
    // account to bind. A good reply then stores the ORVO id as the binding.
    Model::ReqBindAccount(false);
    EXPECT_EQ(AwaitPost(3).body, "mainAccount=orvo-7&bindAccount=&maintype=orvo");
    Settle([&] { return Model::IsBind(); });
    EXPECT_EQ(engine::Preferences::GetString("BIND_"), "orvo-7");
}

TEST_F(BindAccountTest, RoleChoiceOfOneRoleAsksWhichAccountStaysMain) {
    struct Case {
        std::string roles;
        std::string body;
    };
    // With a single role there is nothing to choose from, so a confirm box replaces the panel. An
    // ORVO role makes the ORVO account main, a steam role makes the game's account main, and a
    // null list is treated like the steam case.
    const Case cases[] = {
        {R"([{"Name": "Corvid", "AccountType": "orvo"}])", "mainAccount=orvo-7&bindAccount=&maintype=orvo"},
        {R"([{"Name": "Wren", "AccountType": "steam"}])", "mainAccount=&bindAccount=orvo-7&maintype=steam"},
        {"null", "mainAccount=&bindAccount=orvo-7&maintype=steam"},
    };
    // Set directly, in place of an ORVO login.
    Model::Ins()->orvoUID = "orvo-7";
    Lua(R"lua(Eventer.Listen("ShowConfirmBoxForC", function(box) confirm = box end))lua");
    // Refusing each binding keeps the account unbound, so one case's outcome does not change the
    // next.
    Answer("/bindAccount", R"({"error": 506})");
    // Runs on across the cases: each one makes a role query and a binding post, so the third case
    // ends at 6.
    size_t posts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roles);
        // Without this the wait below would be met at once by the previous case's box.
        Lua("confirm = nil");
        Answer("/queryRoleBindInfo", R"({"Error": 0, "RoleInfo": )" + c.roles + "}");
        Model::Ins()->ReqPlayerInfo();
        AwaitPost(++posts);
        Settle([&] { return Lua<bool>("return confirm ~= nil"); });
        // Stands in for the player's press on OK; the binding post is sent from this callback.
        Lua("QVClient.LuaInterface.UIInterface.InvokeMessageBoxCallBack(confirm.okCb)");
        EXPECT_EQ(AwaitPost(++posts).body, c.body);
        SettleWaiting();
        Settle([&] { return !TakeErrors().empty(); });
        // Leftover events would let a later SettleWaiting end on an earlier request's closing
        // event.
        TakeEvents();
    }
    EXPECT_FALSE(Model::IsBind());

    // The role query spells its code "Error" with a capital, unlike the lower-case "error" of the
    // binding replies.
    Answer("/queryRoleBindInfo", R"({"Error": 3})");
    Model::Ins()->ReqPlayerInfo();
    SettleWaiting();
    EXPECT_TRUE(TakeError("bind account : req role info error ! 3"));
}

TEST_F(BindAccountTest, OrvoLoginFailureAndTokenRenewal) {
    // For the ORVO logins status 1 is success; another status shows the player a text and logs the
    // number.
    Answer("/tolvanemobile", R"({"status": 2})");
    Model::CheckORVOMobile("13800000000", "1234", false);
    SettleWaiting();
    EXPECT_NE(heard.find("ShowOSDContent(" + TableString::Get(9) + ")"), std::string::npos) << heard;
    EXPECT_TRUE(TakeError("bind account : orvo login error ! 2"));

    Answer("/tolvanemobile", R"({"status": 1, "userId": "orvo-8", "token": "fresh"})");
    // With true, the login just renews the stored id and token. The total of two posts below, one
    // for each login, shows that no role query follows.
    Model::CheckORVOMobile("13800000000", "1234", true);
    Settle([&] { return Model::Ins()->orvoToken == "fresh"; });
    EXPECT_EQ(Model::Ins()->orvoUID, "orvo-8");
    EXPECT_EQ(Posts().size(), 2u);

    Answer("/tolvanesendsms", R"({"status": 1})");
    Model::SendMobileCode("13800000000");
    Settle([&] { return TakeEvents() == "ShowOSDContent(" + TableString::Get(2245) + ")"; });
}

TEST_F(BindAccountTest, TokenUpdatePostsTheOrvoAccountAndClosesTheBindingWindowsOnlyOnSuccess) {
    // The fields are set directly, and the body below shows where each one goes: the id, the
    // token, and the type 2 as "clienttype".
    Model::Ins()->orvoUID = "orvo-9";
    Model::Ins()->orvoToken = "tk";
    Model::Ins()->orvoType = 2;
    Answer("/UpdateTolvaneInfo", R"({"error": 0})");
    Model::Ins()->ReqUpdateToken();
    const HttpServer::Request update = AwaitPost(1);
    EXPECT_EQ(update.target, "/UpdateTolvaneInfo");
    EXPECT_EQ(update.body, "userid=orvo-9&tolvanetoken=tk&clienttype=2");
    std::string events;
    // Waits for the role panel's event while gathering all the others. The two login panels have
    // to be in the text by then, so they come before it or within the same frame.
    Settle([&] {
        events += TakeEvents();
        return events.find("UIPanelBASelectPlayer") != std::string::npos;
    });
    for (const char* panel : {"UIPanelORVOMobileLogin", "UIPanelORVOAccountLogin"})
        EXPECT_NE(events.find(panel), std::string::npos) << events;

    Answer("/UpdateTolvaneInfo", R"({"error": 7})");
    Model::Ins()->ReqUpdateToken();
    AwaitPost(2);
    // The logged error marks the point at which the reply has been handled. Checking sooner that
    // no panel was closed would prove nothing.
    Settle([&] { return TakeError("bind account : update token error ! 7"); });
    EXPECT_EQ(TakeEvents().find("UIPanelBASelectPlayer"), std::string::npos);
}

TEST_F(BindAccountTest, TheSampleRoleChoiceShowsASteamAndAnOrvoRole) {
    Lua(R"lua(
        roles = ""
        Eventer.Listen("UIOpenLegacyPanel", function(name, param)
            if name ~= "UIPanelBASelectPlayer" then return end
            for _, role in ipairs(param) do roles = roles .. role.Name .. ":" .. role.AccountType .. " " end
        end))lua");
    // Shows built-in sample roles through the same panel event as a real query. The empty list of
    // posts at the end proves that no server is asked.
    Model::TestShowSelRoleInfo();
    Settle([&] { return !Lua<std::string>("return roles").empty(); });
    EXPECT_EQ(Lua<std::string>("return roles"), "Wren:steam Corvid:orvo ");
    EXPECT_TRUE(Posts().empty());
}

}  // namespace
}  // namespace QVClient
