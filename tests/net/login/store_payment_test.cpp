// Purchases in the desktop store against the sample's web server: the posts, and how an order check ends whatever the
// server answers.

#include <algorithm>

#include <gmock/gmock.h>

#include "boot/update/patcher/game_patcher.h"
#include "login_fixture.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/platform/platform_sdk_proxy.h"
#include "net/login/qv_game_account_mgr.h"
#include "support/engine/fake_platform.h"
#include "support/engine/wait_until.h"
#include "support/game/stand_in_server.h"

namespace ZR {
namespace {

using engine::Json;
using Framework::GamePatcher;

// The texts sit at the ends of each code range: result 1 finds 1901 and 99 finds 1999, while 0,
// 100 and 106 find 1791 plus the code, and 200 and 212 find 1860 plus the code. Text 1900 takes
// the place of a missing one and shows the bare code, as for 107.
constexpr auto kStrings = R"(
    { ID = 174, Text = "Store" }, { ID = 1900, Text = "Not bought: {0}" }, { ID = 1791, Text = "General 0" },
    { ID = 1891, Text = "General 100" }, { ID = 1897, Text = "General 106" }, { ID = 1901, Text = "Result 1" },
    { ID = 1999, Text = "Result 99" }, { ID = 2060, Text = "Order 200" }, { ID = 2072, Text = "Order 212" })";

class StorePaymentTest : public LoginFixture {
protected:
    StorePaymentTest() : LoginFixture({{"Strings", kStrings}}) {
        // The version path becomes part of each request's path, so Forms() and the "web_fail"
        // order have to name it too.
        GamePatcher::SetwebServerUrlWithVersion(server.WebUrl() + "/r/0.1.0");
        QVClient::QVGameAccountMgr::Ins()->SetUIDLocal("u7");
        // This event marks the end of an order check. HeardUntil() can find it only because it is
        // listened to here.
        ListenTo({"CloseCommonWaiting"});
    }
    ~StorePaymentTest() override {
        // Both settings are static and outlive the fixture, so they are emptied for the next test.
        GamePatcher::SetwebServerUrlWithVersion("");
        GamePatcher::sdkName = "";
    }

    /// What the scripts heard until `last` came.
    std::string HeardUntil(std::string_view last) {
        // Heard() gives what came since the last call, so the pieces of several steps are joined
        // here with spaces, into one text like the one that a single call gives.
        std::string heard;
        testing_support::WaitUntil([&] {
            Step();
            if (const std::string more = Heard(); !more.empty()) heard += (heard.empty() ? "" : " ") + more;
            return heard.find(last) != std::string::npos;
        });
        return heard;
    }

    /// The form fields of the posts to `path`, in order, as "key=value".
    std::vector<std::vector<std::string>> Forms(std::string_view path) {
        std::vector<std::vector<std::string>> forms;
        // The doubled braces are literal ones for Format, so "/paysteam" asks for {"path":
        // "/r/0.1.0/paysteam"}.
        const Json requests = server.Order("web_requests", Format(R"({{"path": "/r/0.1.0{0}"}})", path));
        for (const Json& request : requests.Items()) {
            auto& fields = forms.emplace_back();
            // The members keep the order in which the form was sent, which the ElementsAre checks
            // rely on.
            for (const auto& [key, value] : request.At("form").Members()) fields.push_back(key + "=" + value.AsText());
        }
        return forms;
    }

    /// How many order-check replies the statistics counted as read.
    size_t ReadReplies() {
        // Each read reply shows up as a statistics post of its own with step 500001, so the count
        // covers the whole test so far, not just the last check.
        const auto forms = Forms("/statistics");
        return std::ranges::count_if(
            forms, [](const auto& form) { return std::ranges::find(form, "loginstep=500001") != form.end(); });
    }

    /// The order check by id alone, as the scripts call it, to its end.
    std::string Verify(std::string_view store) {
        // The store's answer has to be in place before the script starts the check. The result
        // then holds all that was heard up to the closing of the waiting, message box included.
        server.Order("web_store", store);
        Lua(R"lua(ZR.ZRNetClient.Instance:SteamPaymentVerify("o1"))lua");
        return HeardUntil("CloseCommonWaiting()");
    }

    testing_support::StandInServer server;
};

TEST_F(StorePaymentTest, TheScriptsPostEachCallWithItsFieldsInOrderAndGetTheReply) {
    // Each callback keeps its text and its error, parted by a bar. A nil error becomes an empty
    // string, so an entry that ends in the bar had none.
    Lua(R"lua(
        replies = {}
        local function keep(text, bytes, size, error) replies[#replies + 1] = text .. "|" .. tostring(error or "") end
        local client = ZR.ZRNetClient.Instance
        client:SteamPayment("7656", "gem60", 2, 600, "Sixty & gems", "english", keep)
        client:SteamPaymentCanceled(keep)
        client:SteamPaymentVerify("7656", "store-9", keep)
    )lua");
    // The three replies may come in any order, so the wait is for their number, and they are
    // sorted before they are compared.
    testing_support::WaitUntil([&] {
        Step();
        return Lua<int>("return #replies") == 3;
    });
    const std::string server_id = "serverId=" + GamePatcher::serverId();
    EXPECT_THAT(Forms("/paysteam"), testing::ElementsAre(testing::ElementsAre(
                                        "language=english", "uid=u7", server_id, "steamid=7656", "itemcount=2",
                                        "itemid=gem60", "amount=600", "description=Sixty & gems")));
    EXPECT_THAT(Forms("/giveuppaysteam"), testing::ElementsAre(testing::ElementsAre("uid=u7")));
    // With three arguments the account and the order come from the script, so this check needs no
    // login of the platform SDK.
    EXPECT_THAT(Forms("/Checkpaysteam"),
                testing::ElementsAre(testing::ElementsAre("uid=u7", "steamid=7656", "orderId=store-9", server_id)));
    // The replies are the scripts' own: nothing is shown for them.
    const std::string replies = Lua<std::string>("table.sort(replies); return table.concat(replies, ' ')");
    // In the sorted list the longer payment reply comes first, because its comma sorts before the
    // closing brace of the shorter one.
    EXPECT_EQ(replies, R"({"error": "0", "orderId": "store-gem60-2"}| {"error": "0"}| {"result": 1}|)");
    // Not even the closing of the waiting is heard, though the fixture listens for it.
    EXPECT_EQ(Heard(), "");
}

TEST_F(StorePaymentTest, AnOrderCheckByIdShowsTheStoresVerdict) {
    // The order is the store account's that the platform SDK logged in.
    GamePatcher::sdkName = "ORVOOfficial";
    const Ref<testing_support::ScriptedAndroid> android = testing_support::ScriptedAndroid::Install();
    // The user id given here is what the checks below must post as "steamid", since the script
    // passes just the order id.
    PlatformSDK::GetIns()->Proxy()->OnLogin(Json::Parse(R"({"userId":"7656","sign":"S1GN","timestamp":"9"})"));

    struct Case {
        int32_t result;
        const char* shown;
    };
    // The codes stand at the edges of the ranges: 99, 106 and 212 still have texts of their own,
    // while 107 and 213, one past the end, fall back to "Not bought" with the number.
    for (auto [result, shown] : {Case{1, "Result 1"}, Case{99, "Result 99"}, Case{0, "General 0"},
                                 Case{100, "General 100"}, Case{106, "General 106"}, Case{107, "Not bought: 107"},
                                 Case{200, "Order 200"}, Case{212, "Order 212"}, Case{213, "Not bought: 213"}}) {
        SCOPED_TRACE(result);
        // The order matters: the message box is shown first and the waiting is closed after it.
        EXPECT_EQ(Verify(Format(R"({{"result": {0}}})", result)),
                  Format("ShowMessageBox(Store,{0},nil,) CloseCommonWaiting()", shown));
    }
    EXPECT_EQ(TimesLogged("ZRNetClient::SteamPaymentVerify code=107 transCode=0"), 1);
    EXPECT_EQ(TimesLogged(R"(ZRNetClient::SteamPaymentVerify text={"result": 1} bytes= )"), 1);

    const auto checks = Forms("/Checkpaysteam");
    // One post for each of the nine cases. The assertion stops the test before an empty list could
    // be indexed below.
    ASSERT_EQ(checks.size(), 9u);
    EXPECT_THAT(checks[0],
                testing::ElementsAre("uid=u7", "steamid=7656", "orderId=o1", testing::StartsWith("serverId")));
    // Each reply that is an object counts as a step of the statistics.
    testing_support::WaitUntil([&] {
        // The statistics are posted apart from the check itself, so they may still be on their way
        // when the last verdict is shown.
        Step();
        return Forms("/statistics").size() >= 9;
    });
    EXPECT_THAT(Forms("/statistics")[0], testing::Contains("loginstep=500001"));
}

TEST_F(StorePaymentTest, AFailedOrUnreadableCheckStillClosesTheWaiting) {
    struct Case {
        const char* store;
        const char* error;
    };
    // "text" makes the store answer with exactly that body. The first five are reported as errors;
    // an object without a result and a JSON null end quietly, which the null pointer stands for.
    for (auto [store, error] : {
             Case{R"({"text": "<html>down</html>"})", "SteamPaymentVerify Error: "},
             Case{R"({"text": "[1, 2]"})", "SteamPaymentVerify Error: "},
             Case{R"({"text": "{\"result\": \"soon\"}"})", "SteamPaymentVerify Error: "},
             Case{R"({"text": "{\"result\": 1.5}"})", "SteamPaymentVerify Error: "},
             Case{R"({"text": "{\"result\": 99999999999}"})", "is not a 32-bit integer"},
             Case{R"({"text": "{\"status\": 1}"})", nullptr},
             Case{R"({"text": "null"})", nullptr},
         }) {
        SCOPED_TRACE(store);
        // None of these answers brings up a message box, but the waiting has to close for each, or
        // the player would be stuck behind it.
        EXPECT_EQ(Verify(store), "CloseCommonWaiting()");
        if (error) EXPECT_TRUE(TakeError(error));
    }
    // Every reply that is an object counts as read, also when its result then proves unreadable; the others do not.
    testing_support::WaitUntil([&] {
        Step();
        // Four of the seven bodies are objects: the results "soon", 1.5 and 99999999999, and the
        // one with "status". The page, the array and null add nothing.
        return ReadReplies() >= 4;
    });

    server.Order("web_fail", R"({"path": "/r/0.1.0/Checkpaysteam", "status": 500})");
    const std::string heard = Verify(R"({"result": 1})");
    // The reason comes from the failed request and its wording is left open; it only must not be
    // empty.
    EXPECT_THAT(heard, testing::MatchesRegex("ShowMessageBox\\(Store,Not bought: .+,nil,\\) CloseCommonWaiting\\(\\)"));
    // The count stays at four, because a request that failed gave no reply to read.
    EXPECT_EQ(ReadReplies(), 4);

    server.Order("web_down");
    // Verify() still orders a store answer after "web_down", but the check can no longer fetch it
    // and ends as a failed request.
    EXPECT_THAT(Verify(R"({"result": 1})"), testing::StartsWith("ShowMessageBox(Store,Not bought: "));
    // A failed request is told to the player and not logged as an error, unlike the unreadable
    // answers above, whose errors were taken in the loop.
    EXPECT_EQ(TakeErrors().size(), 0u);
}

}  // namespace
}  // namespace ZR
