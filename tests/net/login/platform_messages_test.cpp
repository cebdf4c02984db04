// The SDK login chain and the Android side's messages, with a publisher SDK on a scripted Android side.

#include <optional>
#include <string_view>

#include <gmock/gmock.h>

#include "boot/update/patcher/game_patcher.h"
#include "core/settings/static_config.h"
#include "lua/facades/ui_interface.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/platform/platform_sdk_listener.h"
#include "net/login/platform/platform_sdk_proxy.h"
#include "net/login/platform/sdk_plugin_message_processor.h"
#include "support/engine/fake_platform.h"
#include "support/engine/http_server.h"
#include "support/engine/wait_until.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"

namespace ZR {
namespace {

using Framework::GamePatcher;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;
using testing_support::HttpServer;
using testing_support::ScriptedAndroid;

constexpr auto kStrings = R"(
    { ID = 9, Text = "Failed" }, { ID = 174, Text = "Notice" }, { ID = 1899, Text = "Not paid" },
    { ID = 1901, Text = "Paid" }, { ID = 1513, Text = "Phone" }, { ID = 1514, Text = "calls" },
    { ID = 1515, Text = "Storage" }, { ID = 1516, Text = "saves" }, { ID = 1517, Text = "Phone state" },
    { ID = 1518, Text = "the device" }, { ID = 1519, Text = "Net" }, { ID = 1520, Text = "play" },
    { ID = 1521, Text = "Permissions" }, { ID = 1522, Text = "{0}: {1}" })";

class PlatformMessagesTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        BootSample();
        testing_support::InstallTables({{"Strings", kStrings}});
        testing_support::LoadTables();
        RecordEvents();
        GamePatcher::SetwebServerUrlWithVersion(web.Url());
        android->Answer("isFirstTimeRequest", false);
    }
    void TearDown() override {
        GamePatcher::sdkName = "";
        ScriptFixture::TearDown();
    }

    Ref<PlatformSDK> Bridge(std::string sdkName) {
        GamePatcher::sdkName = std::move(sdkName);
        return PlatformSDK::GetIns();
    }

    static void Deliver(std::string_view inner) {
        SDKPluginMessageProcessor::GetInstance()->OnExecutePluginMessage(
            std::string(R"({"messageType":"PlatformSDK","message":)") + std::string(inner) + "}");
    }

    /// The activity's methods called since the last look, by name.
    std::vector<std::string> Called() {
        std::vector<std::string> names;
        for (const ScriptedAndroid::RecordedCall& call : android->calls) {
            if (call.className == "Activity") names.push_back(call.method);
        }
        android->calls.clear();
        return names;
    }

    /// Runs frames until the web server has had this many requests other than the statistics, and answers with them.
    std::vector<HttpServer::Request> AwaitPosts(size_t count) {
        testing_support::RunFramesUntil([&] { return Posts().size() >= count; });
        return Posts();
    }
    /// Runs frames until the web server has had a request for this path, which may come before or after others, and
    /// answers with the first.
    HttpServer::Request AwaitPost(std::string_view target) {
        std::optional<HttpServer::Request> found;
        testing_support::RunFramesUntil([&] {
            for (const HttpServer::Request& request : Posts()) {
                if (request.target != target) continue;
                found = request;
                return true;
            }
            return false;
        });
        return found.value_or(HttpServer::Request{});
    }
    std::vector<HttpServer::Request> Posts() const {
        std::vector<HttpServer::Request> posts;
        for (const HttpServer::Request& request : web.Requests()) {
            if (request.target != "/statistics") posts.push_back(request);
        }
        return posts;
    }
    /// Runs frames until the statistics have had this many steps, and answers with them.
    std::vector<std::string> AwaitSteps(size_t count) {
        std::vector<std::string> steps;
        testing_support::RunFramesUntil([&] {
            steps.clear();
            for (const HttpServer::Request& request : web.Requests()) {
                if (request.target == "/statistics")
                    steps.push_back(request.body.substr(request.body.find("step=") + 5));
            }
            return steps.size() >= count;
        });
        return steps;
    }

    std::mutex mutex;
    std::map<std::string, std::string> answers;
    void Answer(const std::string& path, std::string text) {
        const std::lock_guard lock(mutex);
        answers[path] = std::move(text);
    }
    HttpServer web{[this](HttpServer::Call& call) {
        std::string text;
        {
            const std::lock_guard lock(mutex);
            const std::string path = call.target.substr(0, call.target.find('?'));
            if (const auto found = answers.find(path); found != answers.end()) text = found->second;
        }
        call.Answer(200, text);
    }};
    Ref<ScriptedAndroid> android = ScriptedAndroid::Install();
};

TEST_F(PlatformMessagesTest, TheUnionChainRunsFromInitToTheWebLogin) {
    const Ref<PlatformSDK> sdk = Bridge("ORVO");
    sdk->InitSDK("{}");
    EXPECT_THAT(Called(), ElementsAre("InitSDK"));
    // The privacy agreement answers itself, and the sample's scripts end their step at once.
    Deliver(R"({"type":"OnInit","code":1})");
    EXPECT_THAT(TakeEvents(), HasSubstr("StartLogin()"));
    EXPECT_THAT(Called(), ElementsAre("Login"));

    Deliver(R"({"type":"OnLogin","code":"0","result":{"userID":"u9","sdkUserID":"s9","token":"TOKEN-SECRET"}})");
    EXPECT_THAT(Called(), ElementsAre("queryAntiAddiction"));
    Deliver(R"({"type":"OnRealName","result":{"isRealname":true,"age":20}})");
    EXPECT_EQ(sdk->GetStringFromProperty("realName", "age"), "20");
    // The country lookup goes out beside the login, and either may arrive first.
    const HttpServer::Request login = AwaitPost("/login");
    EXPECT_THAT(login.body, testing::StartsWith("userid=u9&ticket=1&token=TOKEN-SECRET&"));
    EXPECT_THAT(login.body, HasSubstr("&age=18&antiAddiction=0"));
    EXPECT_THAT(AwaitSteps(3), testing::UnorderedElementsAre("400000", "400001", "400004"));
    EXPECT_EQ(TimesLogged("TOKEN-SECRET"), 0);
    // The stand-in answers the login with nothing.
    for (const std::string& error : TakeErrors()) {
        EXPECT_THAT(error, testing::AnyOf(HasSubstr("ersion"), HasSubstr("Parse login failed"))) << error;
    }
}

TEST_F(PlatformMessagesTest, InitCodesAreComparedAsText) {
    Bridge("ORVOOfficial");
    Deliver(R"({"type":"OnInit","code":1})");
    Deliver(R"({"type":"OnInit","code":"1"})");
    EXPECT_THAT(Called(), ElementsAre("openPrivacyDialog", "openPrivacyDialog"));

    Deliver(R"({"type":"OnInit","code":"0"})");
    EXPECT_THAT(Called(), IsEmpty());
    EXPECT_THAT(TakeEvents(), HasSubstr("ShowMessageBox(Notice,Failed: code 0)"));
    EXPECT_THAT(AwaitSteps(1), ElementsAre("400009"));
    TakeErrors();
}

TEST_F(PlatformMessagesTest, AFirstPhoneStateRequestIsExplainedBeforeItIsAsked) {
    android->Answer("getInstance", Make<engine::AndroidObject>("Helper"));
    android->On("isFirstTimeRequest", [](const engine::AndroidArguments& arguments) {
        return engine::AndroidValue(arguments.at(0).AsText() == "android.permission.READ_PHONE_STATE");
    });
    std::vector<std::string> asked;
    android->On("requestPermission", [&](const engine::AndroidArguments& arguments) {
        asked.push_back(arguments.at(0).AsText() + " " + arguments.at(2).AsText());
        SDKPluginMessageProcessor::GetInstance()->OnExecutePluginMessage(
            R"({"messageType":"PERMISSION","message":{"type":"OnDenied"}})");
        return engine::AndroidValue();
    });
    Lua(R"lua(Eventer.Listen("ShowMessageBox", function(title, text, onYes) box = {title, text, onYes} end))lua");
    const Ref<PlatformSDK> sdk = Bridge("");
    sdk->Login(false);
    EXPECT_EQ(Lua<std::string>("return box[1]"), "Permissions");
    EXPECT_EQ(Lua<std::string>("return box[2]"), "Phone: calls\nStorage: saves\nPhone state: the device\nNet: play");
    // The sample's box is pressed at once; a refusal goes on like a grant.
    EXPECT_THAT(asked, ElementsAre("android.permission.READ_PHONE_STATE Phone state: the device"));
    const std::string events = TakeEvents();
    EXPECT_LT(events.find("ShowMessageBox(Permissions"), events.find("StartLogin()"));
    EXPECT_NE(events.find("StartLogin()"), std::string::npos);
    EXPECT_EQ(TimesLogged("CallSDKLogin: "), 1);
}

TEST_F(PlatformMessagesTest, AnswersOfTheAndroidSideBecomeActions) {
    Bridge("ORVO");
    struct Case {
        const char* message;
        std::vector<std::string> calls;
        std::string shown;
    };
    for (const Case& c : {
             Case{R"({"type":"OnPay","code":0})", {}, "Paid"},
             Case{R"({"type":"OnPay","code":"1"})", {}, "Not paid"},
             Case{R"({"type":"OnSwitchUser","code":"0"})", {"Logout"}, ""},
             Case{R"({"type":"OnSwitchUser","code":"1"})", {}, ""},
             Case{R"({"type":"OnCancel"})", {}, ""},
             Case{R"({"type":"OnLogin","code":"-2"})", {}, ""},
         }) {
        SCOPED_TRACE(c.message);
        Deliver(c.message);
        EXPECT_EQ(Called(), c.calls);
        const std::string events = TakeEvents();
        if (c.shown.empty()) {
            EXPECT_THAT(events, testing::Not(HasSubstr("ShowMessageBox(")));
        } else {
            EXPECT_THAT(events, HasSubstr("ShowMessageBox(Notice," + c.shown + ")"));
        }
    }
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, HasSubstr("ersion")) << error;
}

TEST_F(PlatformMessagesTest, TheListenerActsOnTheAndroidSidesCallsAndKeepsTheLoginValuesOutOfTheLog) {
    const Ref<PlatformSDK> sdk = Bridge("ORVO");
    const Ref<PlatformSDKListener> listener = PlatformSDKListener::Instance();
    EXPECT_EQ(listener->GetSceneObject()->Name(), "PlatformSDK");

    listener->OnPayOK("order 7 paid");
    EXPECT_THAT(TakeEvents(), HasSubstr("ShowMessageBox(充值回调,order 7 paid)"));
    // A switch of user goes through the bridge, so this build's SDK is told.
    listener->OnSwitchUser("");
    EXPECT_THAT(Called(), ElementsAre("Logout"));

    listener->OnInitOK("ready");
    listener->OnInitFailed("no network");
    listener->OnLoginFailed("cancelled");
    EXPECT_EQ(TimesLogged("______ OnInitOK : ready"), 1);
    EXPECT_EQ(TimesLogged("______ OnInitFailed : no network"), 1);
    EXPECT_EQ(TimesLogged("______ OnLoginFailed : cancelled"), 1);
    EXPECT_THAT(Posts(), IsEmpty());

    // The web login reads the values that the SDK's own login stored. Its answer, a refusal, is waited for, so that
    // it is read within the test however fast the server answers.
    Answer("/login", R"({"error":-302})");
    sdk->Proxy()->OnLogin(engine::Json::Parse(R"({"userID":"u9","token":"LOGIN-SECRET"})"));
    listener->OnLoginOK(R"({"token":"LOGIN-SECRET"})");
    EXPECT_EQ(TimesLogged("______ OnLoginOK : "), 1);
    EXPECT_THAT(AwaitPost("/login").body, testing::StartsWith("userid=u9&"));
    testing_support::RunFramesUntil([&] { return TimesLogged("OnLogin err: -302") == 1; });
    EXPECT_EQ(TimesLogged("OnLogin err: -302"), 1);
    EXPECT_EQ(TimesLogged("LOGIN-SECRET"), 0);
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, HasSubstr("ersion")) << error;
}

TEST_F(PlatformMessagesTest, MilestonesReachTheSDKByName) {
    const Ref<PlatformSDK> sdk = Bridge("ORVOOfficial");
    for (const char* dataType : {"6", "11", "", "01", "10"}) sdk->SetPlayerData(dataType);
    ASSERT_EQ(android->calls.size(), 1u);
    EXPECT_EQ(android->calls[0].method, "submitExtraData");
    EXPECT_EQ(
        android->calls[0].arguments.at(0).AsText(),
        R"({"serverId":"102","serverName":"","roleId":"","roleName":"","level":"0", "infoType":"EV-VipLevelUp"})");
}

TEST_F(PlatformMessagesTest, TheDeviceIdComesFromThePhoneUtilities) {
    const Ref<PlatformSDK> sdk = Bridge("");
    android->Answer("cn.sh.quillmar.utils.PhoneUtils.getIMEI", std::string("861234"));
    EXPECT_EQ(sdk->GetIMEIOrIDFA(), "861234");
    android->Fail("cn.sh.quillmar.utils.PhoneUtils.getIMEI", "no permission");
    EXPECT_EQ(sdk->GetIMEIOrIDFA(), "");
    EXPECT_EQ(TimesLogged("PlatformSDK::GetIMEIOrIDFA no permission"), 1);
    EXPECT_EQ(TimesLogged("PlatformSDK::GetIMEIOrIDFA id="), 2);
}

TEST_F(PlatformMessagesTest, TheCountryLookupKeepsItsFirstAnswer) {
    const Ref<PlatformSDK> sdk = Bridge("");
    std::vector<std::string> answers;
    const auto ask = [&] {
        const size_t before = answers.size();
        sdk->GetCountry(
            [&](std::optional<std::string> country, std::optional<std::string> ip, std::optional<std::string> city) {
                answers.push_back(engine::Format("{0}/{1}/{2}", country.value_or("none"), ip.value_or("none"),
                                                 city.value_or("none")));
            });
        testing_support::RunFramesUntil([&] { return answers.size() > before; });
    };
    Answer("/ip", "");
    ask();
    Answer("/ip", "not json");
    ask();
    Answer("/ip", R"({"country_short":"-","city":"-"})");
    ask();
    Answer("/ip", R"({"country_short":"TW","city":"Tainan","ip":"10.0.0.1"})");
    ask();
    EXPECT_THAT(answers, ElementsAre("CN/none/none", "CN/none/none", "CN/none/none", "CN/none/none"));
    EXPECT_EQ(web.Requests().size(), 3u);
    EXPECT_EQ(web.Requests().front().target, "/ip?k=country_short&k=city");
}

TEST_F(PlatformMessagesTest, ASandboxOrderIsSignedAndItsAnswerShown) {
    const Ref<PlatformSDK> sdk = Bridge("");
    Lua(R"lua(Eventer.Listen("ShowConfirmBoxForC", function(box) confirm = box end))lua");
    StaticConfig::PAY_SANDBOX = false;
    sdk->Pay("p1", 2, 30, "Gems", "A bag of gems", "load");
    EXPECT_THAT(TakeEvents(), HasSubstr("ShowMessageBox(,PC版充值SANDBOX未开启)"));

    StaticConfig::PAY_SANDBOX = true;
    struct Case {
        const char* reply;
        std::string shown;
    };
    size_t orders = 0;
    for (const Case& c : {Case{R"({"x":1,"error":"0"})", "订单已提交"}, Case{R"({"error":0})", R"({"error":0})"}}) {
        SCOPED_TRACE(c.reply);
        Answer("/paydev", c.reply);
        Lua("confirm = nil");
        sdk->Pay("p1", 2, 30, "Gems", "A bag of gems", "load");
        ASSERT_TRUE(Lua<bool>("return confirm ~= nil"));
        EXPECT_EQ(Lua<std::string>("return confirm.title"), "[测试环境充值]Gems");
        EXPECT_EQ(Lua<std::string>("return confirm.text"), "A bag of gems");
        TakeEvents();
        Lua("QVClient.LuaInterface.UIInterface.InvokeMessageBoxCallBack(confirm.okCb)");
        const HttpServer::Request order = AwaitPosts(++orders).back();
        EXPECT_EQ(order.target, "/paydev");
        EXPECT_THAT(order.body, testing::MatchesRegex(
                                    "uid=&serverid=[^&]*&amount=60&currency=SandBox&extension=load&timestamp=[0-9]+&"
                                    "token=[^&]+"));
        std::string events;
        testing_support::RunFramesUntil([&] {
            events += TakeEvents();
            return events.find("ShowMessageBox(") != std::string::npos;
        });
        EXPECT_THAT(events, HasSubstr("ShowMessageBox([测试环境充值]," + c.shown + ")"));
    }
    StaticConfig::PAY_SANDBOX = false;
}

}  // namespace
}  // namespace ZR
