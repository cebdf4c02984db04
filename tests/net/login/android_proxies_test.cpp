// The proxies of the Android builds, against a scripted Android side.

#include <functional>

#include <gmock/gmock.h>

#include "boot/update/patcher/game_patcher.h"
#include "engine/object/reset.h"
#include "net/login/platform/platform_android.h"
#include "net/login/platform/platform_sdk.h"
#include "net/login/platform/platform_sdk_listener.h"
#include "net/login/platform/sdk_plugin_message_processor.h"
#include "net/login/zr_net_client.h"
#include "support/engine/fake_platform.h"
#include "support/engine/http_server.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"

namespace ZR {
namespace {

using Framework::GamePatcher;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;
using testing_support::ScriptedAndroid;

/// Notes the "PlatformSDK" messages that a proxy sends itself.
class Heard : public IMessageObserver {
public:
    // Keeps each message's inner "message" part as text, in order of arrival. A test can then
    // compare the exact JSON or parse it again for a single field.
    void ReceiveMessage(const engine::Json& message) override { texts.push_back(message["message"].ToString()); }
    std::string GetMessageType() override { return "PlatformSDK"; }
    std::vector<std::string> texts;
};

class AndroidProxiesTest : public testing_support::GameFixture {
protected:
    // sdkName is static and outlives the fixture. Left set, it would still choose a build's proxy
    // in whatever test runs next.
    ~AndroidProxiesTest() override { GamePatcher::sdkName = ""; }

    // Adds the proxy class that the test names, so the choice by GamePatcher::sdkName plays no
    // part. Tests that need that choice go through PlatformSDK::GetIns() instead.
    template <class T>
    Ref<T> Proxy() {
        return SDKPluginMessageProcessor::GetInstance()->GetSceneObject()->AddComponent<T>();
    }

    // As a member initializer this runs before the test body, so a proxy finds the scripted side
    // from its first call. A test that resets the engine has to install it again.
    Ref<ScriptedAndroid> android = ScriptedAndroid::Install();
};

// Goes through PlatformSDK rather than a named proxy class, so it checks both the choice made from
// sdkName and the values that the chosen proxy passes up.
TEST_F(AndroidProxiesTest, EachSDKNameChoosesItsProxyAndPlatform) {
    struct Case {
        const char* name;
        int32_t platform;
        std::string language, channel;
    };
    android->Answer("GetChannelId", std::string("77"));
    // The scripted channel "77" shows where the code comes from: the first two builds pass it on,
    // while ORVOOverSea gives an empty code and DAKTU gives "11" whatever the Android side would
    // say.
    for (const auto& [name, platform, language, channel] :
         {Case{"ORVO", 1, "zh_CN", "77"}, Case{"ORVOOfficial", 102, "zh_CN", "77"},
          Case{"ORVOOverSea", 104, "zh_CN", ""}, Case{"DAKTU", 105, "zh_TW", "11"}}) {
        SCOPED_TRACE(name);
        // Each case starts from a reset engine, so the previous name's choice does not carry over.
        // The scripted side and its answer are set up again after the reset and before GetIns() is
        // asked.
        engine::ResetAll();
        android = ScriptedAndroid::Install();
        android->Answer("GetChannelId", std::string("77"));
        GamePatcher::sdkName = name;
        const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
        EXPECT_EQ(sdk->PlatformID(), platform);
        EXPECT_FALSE(sdk->IsUseOriginLoginUI());
        EXPECT_EQ(sdk->GetLanguage(), language);
        EXPECT_EQ(sdk->GetChannelCode(), channel);
        // Nobody has logged in here, yet PlatformSDK reports 18. The official proxy's own Age()
        // gives -1 in the same state, as the next test shows.
        EXPECT_EQ(sdk->Age(), 18);
    }
}

TEST_F(AndroidProxiesTest, BeforeAnyLoginTheGettersAreEmptyAndSayWhy) {
    const Ref<PlatformAndroidOfficial> official = Proxy<PlatformAndroidOfficial>();
    EXPECT_EQ(official->GetUserId(), "");
    EXPECT_EQ(official->GetToken(), "");
    EXPECT_EQ(official->Age(), -1);
    // Three getters were asked without a login and three errors are due. Taking them here also
    // keeps them apart from what the rest of the test logs.
    EXPECT_EQ(TakeErrors().size(), 3u);

    // The login answer feeds getters whose names differ from its keys: "sign" becomes the token,
    // the age sits one level down in "realNameInfo", and the boolean "antiAddiction" comes out as
    // the number 1.
    official->OnLogin(engine::Json::Parse(R"({"userId":"u1","sign":"SIGNED-SECRET","timestamp":"99","userName":"ann",)"
                                          R"("realNameInfo":{"age":15},"antiAddiction":true})"));
    EXPECT_EQ(official->GetUserId(), "u1");
    EXPECT_EQ(official->GetSdkUserId(), "u1");
    EXPECT_EQ(official->GetToken(), "SIGNED-SECRET");
    EXPECT_EQ(official->GetTimestamp(), "99");
    EXPECT_EQ(official->Age(), 15);
    EXPECT_EQ(official->AntiAddiction(), 1);
    // The token has been read through its getter by now, so this also covers a getter that logs
    // its result.
    EXPECT_EQ(TimesLogged("SIGNED-SECRET"), 0);
}

TEST_F(AndroidProxiesTest, EachBuildAsksItsAndroidSideOrAnswersItself) {
    // Per operation: the Android call made, or the loop-back message sent, as "call" or "back:<type>".
    struct Case {
        // Creation is put off until the loop reaches the case, so that one proxy is made and
        // exercised before the next one exists.
        std::function<Ref<PlatformAndroidBase>()> make;
        // Each list is the complete expected result of one operation. An empty list, as for the
        // overseas real-name query, means that the operation makes no Android call and sends no
        // message.
        std::vector<std::string> initSDK, login, privacy, realName, exit;
    };
    const std::vector<Case> cases = {
        {[this] { return Ref<PlatformAndroidBase>(Proxy<PlatformAndroidOfficial>()); },
         {"back:OnInit"},
         {"Activity.lauchPhoneModelLogin()"},
         {"Activity.openPrivacyDialog()"},
         {"back:OnRealName"},
         {"Activity.OnGameQuit()"}},
        {[this] { return Ref<PlatformAndroidBase>(Proxy<PlatformAndroidUnion>()); },
         {"Activity.InitSDK()"},
         {"Activity.Login()"},
         {"back:OnAgreeProtocol"},
         {"Activity.queryAntiAddiction()"},
         {"Activity.ExitGame()"}},
        {[this] { return Ref<PlatformAndroidBase>(Proxy<PlatformAndroidDAKTU>()); },
         {"back:OnInit"},
         {"Activity.Login()"},
         {"back:OnAgreeProtocol"},
         {"back:OnRealName"},
         {"back:OnExitGame"}},
        {[this] { return Ref<PlatformAndroidBase>(Proxy<PlatformAndroidOverSea>()); },
         {"Activity.InitSDK()"},
         {"Activity.autoLogin()"},
         {"back:OnAgreeProtocol"},
         {},
         {"Activity.OnGameQuit()"}},
    };
    const Ref<Heard> heard = Make<Heard>();
    // The observer is registered once, before the first proxy is made, and serves all the cases;
    // its texts are cleared before each operation.
    SDKPluginMessageProcessor::GetInstance()->AddMessageObserver(heard);
    for (const Case& c : cases) {
        const Ref<PlatformAndroidBase> proxy = c.make();
        SCOPED_TRACE(proxy->GetType().Name());
        // Runs one operation and gives back its traces as one list. Both records are cleared
        // first, because creating the proxy or an earlier operation may have left entries that
        // would be counted as this one's.
        const auto did = [&](auto operation) {
            android->calls.clear();
            heard->texts.clear();
            operation();
            // Android calls come first and loop-back messages after them, whatever their real
            // order was. That loses nothing here, as no expected list mixes the two kinds.
            std::vector<std::string> seen = android->CallTexts();
            for (const std::string& text : heard->texts) {
                // Only the type is kept, so a message such as {"type":"OnInit", ...} becomes
                // "back:OnInit" and its other fields do not matter to this test.
                seen.push_back("back:" + engine::Json::Parse(text).At("type").AsText());
            }
            return seen;
        };
        EXPECT_EQ(did([&] { proxy->InitSDK("{}"); }), c.initSDK);
        EXPECT_EQ(did([&] { proxy->Login(); }), c.login);
        EXPECT_EQ(did([&] { proxy->openPrivacyDialog(); }), c.privacy);
        EXPECT_EQ(did([&] { proxy->QueryAntiAddition(); }), c.realName);
        EXPECT_EQ(did([&] { proxy->ExitGame(); }), c.exit);
        // These values are the same for all four builds, so they stand outside the case table.
        EXPECT_FALSE(proxy->UseOriginLoginUI());
        EXPECT_EQ(proxy->GetChannelUserId(), "");
        EXPECT_EQ(proxy->GetGameId(), "");
        EXPECT_EQ(proxy->GetChannelType(), "");
    }
}

TEST_F(AndroidProxiesTest, TheLoginResultGivesEachBuildsAccountValues) {
    // "userId", "userID" and "sdkUserID" differ in value on purpose: the letter that a getter
    // returns tells which key its build reads. Likewise "sign" and "token" tell the two token
    // sources apart.
    const auto login = engine::Json::Parse(R"({"userId":"a","userID":"b","sdkUserID":"c","timestamp":"9",)"
                                           R"("userName":"ann","sign":"SIGN-SECRET","token":"TOKEN-SECRET"})");
    struct Case {
        Ref<PlatformAndroidBase> proxy;
        std::string userId, sdkUserId, timestamp, userName, token;
    };
    // The official and overseas builds read "userId" and "sign" and use the one id for both
    // getters. Union takes "userID" and "sdkUserID", DAKTU takes "userID" twice, and both use
    // "token". Those two also leave the timestamp and user name empty although the answer carries
    // them.
    for (const auto& [proxy, userId, sdkUserId, timestamp, userName, token] :
         {Case{Proxy<PlatformAndroidOfficial>(), "a", "a", "9", "ann", "SIGN-SECRET"},
          Case{Proxy<PlatformAndroidUnion>(), "b", "c", "", "", "TOKEN-SECRET"},
          Case{Proxy<PlatformAndroidDAKTU>(), "b", "b", "", "", "TOKEN-SECRET"},
          Case{Proxy<PlatformAndroidOverSea>(), "a", "a", "9", "ann", "SIGN-SECRET"}}) {
        SCOPED_TRACE(proxy->GetType().Name());
        proxy->OnLogin(login);
        EXPECT_EQ(proxy->GetUserId(), userId);
        EXPECT_EQ(proxy->GetSdkUserId(), sdkUserId);
        EXPECT_EQ(proxy->GetTimestamp(), timestamp);
        EXPECT_EQ(proxy->GetChannelUserName(), userName);
        EXPECT_EQ(proxy->GetToken(), token);
    }
    // Both token texts end in "SECRET", so this one search covers all four builds.
    EXPECT_EQ(TimesLogged("SECRET"), 0);
    // The getter's call is logged by name while its value stays out of the log. The SDK user id,
    // checked next, is logged together with its value.
    EXPECT_EQ(TimesLogged("PlatformAndroidOverSea::GetToken"), 1);
    EXPECT_EQ(TimesLogged("PlatformAndroidUnion::GetSdkUserId c"), 1);
}

TEST_F(AndroidProxiesTest, UnionAndDaktuKeepTheRealNameAnswer) {
    const auto answer = engine::Json::Parse(R"({"isRealname":true,"age":20})");
    const Ref<PlatformAndroidUnion> union_ = Proxy<PlatformAndroidUnion>();
    // -1 stands for an unknown age. Before any answer it comes with an error; a negative answer
    // further down gives the same -1.
    EXPECT_EQ(union_->Age(), -1);
    EXPECT_TRUE(TakeError("PlatformAndroidUnion::Age there is no real-name answer yet"));
    union_->OnRealNameInfo(answer);
    EXPECT_EQ(union_->Age(), 20);
    // The flag decides before the age does: with "isRealname" false the 20 is ignored and the age
    // goes back to -1.
    union_->OnRealNameInfo(engine::Json::Parse(R"({"isRealname":false,"age":20})"));
    EXPECT_EQ(union_->Age(), -1);

    const Ref<PlatformAndroidDAKTU> daktu = Proxy<PlatformAndroidDAKTU>();
    // DAKTU stores the answer under "realName" but does not take its age from there, so Age()
    // stays -1 even with a 20 in the stored answer.
    daktu->OnRealNameInfo(answer);
    ASSERT_NE(daktu->JsonProperty("realName"), nullptr);
    EXPECT_EQ(daktu->JsonProperty("realName")->At("age").AsInt(), 20);
    EXPECT_EQ(daktu->Age(), -1);

    const Ref<PlatformAndroidOfficial> official = Proxy<PlatformAndroidOfficial>();
    // The official build drops this answer. Its age comes with the login, under "realNameInfo".
    official->OnRealNameInfo(answer);
    EXPECT_EQ(official->JsonProperty("realName"), nullptr);
}

TEST_F(AndroidProxiesTest, AChannelCodeThatIsNoTextIsEmpty) {
    const Ref<PlatformAndroidUnion> union_ = Proxy<PlatformAndroidUnion>();
    // The number 77, not the text "77" that the other tests script. A wrong type is reported and
    // yields an empty code instead of being converted.
    android->Answer("GetChannelId", 77);
    EXPECT_EQ(union_->GetChannelCode(), "");
    EXPECT_TRUE(TakeError("PlatformAndroidUnion::GetChannelId failed: The Android side's answer is not a text"));
    // A call that fails outright ends the same way, with an empty code and an error that names the
    // proxy's class and carries the failure's own text.
    android->Fail("GetChannelId");
    EXPECT_EQ(Proxy<PlatformAndroidOfficial>()->GetChannelCode(), "");
    EXPECT_TRUE(TakeError("PlatformAndroidOfficial::GetChannelId failed: scripted failure"));
}

// All three get the same arguments with distinct texts, so a value in the wrong position shows up
// in the recorded call.
TEST_F(AndroidProxiesTest, PaymentsPassTheirArgumentsInTheChannelsOrder) {
    Proxy<PlatformAndroidUnion>()->Pay("p7", 3, 6, "Gems", "Many gems", "s1", "load");
    Proxy<PlatformAndroidOfficial>()->Pay("p7", 3, 6, "Gems", "Many gems", "s1", "load");
    Proxy<PlatformAndroidOverSea>()->Pay("p7", 3, 6, "Gems", "Many gems", "s1", "load");
    // From the given 3 and 6, Union sends 600 (6 x 100), the official build sends 18 (3 x 6), and
    // the overseas build sends neither number. The overseas call also carries the product id "p7"
    // after the two texts, where the official one puts it before the 18.
    EXPECT_THAT(android->CallTexts(),
                ElementsAre(R"(Activity.Pay(1, 0, "load", 600, "p7", "Gems", "Many gems", "", 0, "", "s1", "", ""))",
                            R"(Activity.Pay("s1", "", "", "", "p7", 18, "Gems", "load", 1, 0))",
                            R"(Activity.Pay("s1", "", "", "", "Many gems", "Gems", "p7", "", "load"))"));
}

TEST_F(AndroidProxiesTest, DaktuPaysOnlyForAProductWithARechargeRow) {
    const Ref<PlatformAndroidDAKTU> daktu = Proxy<PlatformAndroidDAKTU>();
    const Ref<Heard> heard = Make<Heard>();
    SDKPluginMessageProcessor::GetInstance()->AddMessageObserver(heard);
    // A product id that is no number can match no recharge row. The payment ends inside the proxy:
    // it sends itself an OnPay message with code "1" and logs the id, and the Android side is not
    // called.
    daktu->Pay("not a number", 1, 1, "", "", "", "");
    EXPECT_THAT(heard->texts, ElementsAre(R"({"type":"OnPay","code":"1"})"));
    EXPECT_TRUE(TakeError("PlatformAndroiddaktu::Pay productId=not a number is not exits."));
    EXPECT_THAT(android->CallTexts(), IsEmpty());
}

TEST_F(AndroidProxiesTest, OverseaAnswersItsOwnCallsByName) {
    const Ref<PlatformAndroidOverSea> oversea = Proxy<PlatformAndroidOverSea>();
    // One flag is a real boolean and the other a text that means neither true nor false. The
    // unreadable one counts as not bound and is reported by its key.
    oversea->OnLogin(engine::Json::Parse(R"({"isBindGoogle":true,"isBindFacebook":"maybe"})"));
    EXPECT_EQ(oversea->CallFunc("IsBindGoogle", {}), engine::Json(true));
    EXPECT_EQ(oversea->CallFunc("IsBindFB", {}), engine::Json(false));
    EXPECT_TRUE(TakeError("isBindFacebook is not a boolean"));

    // The text "2" reaches Android as the number 2. "two" cannot be converted and makes no call,
    // which is why the list below has three entries for these four operations.
    oversea->CallFunc("GetBindingUserIDWithType", {engine::Json("2")});
    oversea->CallFunc("GetBindingUserIDWithType", {engine::Json("two")});
    oversea->CallFunc("LoginWithUserID", {engine::Json("42")});
    oversea->SetPlayerInfo("EV-RoleLogin");
    EXPECT_THAT(android->CallTexts(),
                ElementsAre("Activity.GetBindingUserIDWithType(2)", R"(Activity.LoginWithUserID("userid"))",
                            R"(Activity.CommitInfo("", "", "", "", 0))"));

    // The answer comes back as a message through the processor's route, and its "result" is kept
    // whole under "userIDList" for later readers.
    oversea->ProcessMessage(engine::Json::Parse(R"({"message":{"type":"OnGetBindingUserID","result":{"1":"a"}}})"));
    ASSERT_NE(oversea->JsonProperty("userIDList"), nullptr);
    EXPECT_EQ(oversea->JsonProperty("userIDList")->ToString(), R"({"1":"a"})");
}

TEST_F(AndroidProxiesTest, ScriptsCallByNameWithTheirOwnValues) {
    // Held by its base type, so that CallFunc takes Lua values here rather than the JSON arguments
    // of the test above.
    const Ref<Framework::PlatformSDKProxy> oversea = Proxy<PlatformAndroidOverSea>();
    // The text "TRUE" is accepted as a boolean, unlike "maybe" in the test above.
    oversea->OnLogin(engine::Json::Parse(R"({"isBindGoogle":"TRUE"})"));
    using Values = std::vector<binding::LuaValue>;
    const binding::LuaValue bound = oversea->CallFunc("IsBindGoogle", Values{});
    ASSERT_EQ(bound.Type(), binding::LuaType::Boolean);
    EXPECT_TRUE(bound.As<bool>());
    // An integer is accepted as well as a numeric text. The call has no result of its own, so the
    // script gets nil.
    EXPECT_TRUE(oversea->CallFunc("GetBindingUserIDWithType", Values{binding::LuaValue(int64_t{3})}).IsNil());
    oversea->CallFunc("GetBindingUserIDWithType", Values{binding::LuaValue(std::string("4"))});
    // A boolean is no usable type number, and "Unknown" names no function. Neither reaches
    // Android, so the list below holds just the 3 and the 4.
    oversea->CallFunc("GetBindingUserIDWithType", Values{binding::LuaValue(true)});
    oversea->CallFunc("Unknown", Values{});
    EXPECT_THAT(android->CallTexts(),
                ElementsAre("Activity.GetBindingUserIDWithType(3)", "Activity.GetBindingUserIDWithType(4)"));
    // The qualified name picks the base class's version that takes Lua values, without virtual
    // dispatch. For this proxy the name yields nil rather than false.
    EXPECT_TRUE(Proxy<PlatformAndroidUnion>()->PlatformSDKProxy::CallFunc("IsBindGoogle", Values{}).IsNil());
}

TEST_F(AndroidProxiesTest, OfficialLoginChainGoesOnFromItsOwnAnswers) {
    GamePatcher::sdkName = "ORVOOfficial";
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    // This answer has to be scripted before InitSDK, because the chain runs on from the official
    // build's own OnInit message without another call from the test.
    android->Answer("isFirstTimeRequest", false);
    sdk->InitSDK("{}");
    // Contains rather than an exact list, as the chain may make other Android calls on its way to
    // the dialog.
    EXPECT_THAT(android->CallTexts(), testing::Contains("Activity.openPrivacyDialog()"));
    // The chain has stopped at the privacy dialog: no login answer has come, so there is no user
    // info yet.
    EXPECT_TRUE(sdk->Proxy()->JsonProperty("userInfo") == nullptr);
}

TEST_F(AndroidProxiesTest, AnSDKLoginPostsTheWebLoginWithTheBridgesValues) {
    testing_support::HttpServer web([](testing_support::HttpServer::Call& call) { call.Answer(200, "{}"); });
    // The web login goes to this address, so it has to be set before the login answer starts the
    // post.
    GamePatcher::SetwebServerUrlWithVersion(web.Url());
    GamePatcher::sdkName = "ORVOOfficial";
    android->Answer("GetChannelId", std::string("77"));
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    // Puts the account values into the proxy without starting anything. The web login reads them
    // from there, as the listener's own answer below is an empty object.
    sdk->Proxy()->OnLogin(engine::Json::Parse(R"({"userId":"u1","sign":"SIGNED-SECRET","timestamp":"99",)"
                                              R"("userName":"ann","realNameInfo":{"age":15},"antiAddiction":true})"));
    // The SDK's own login answer starts the web login.
    PlatformSDKListener::Instance()->OnLoginOK("{}");
    // The post travels over a real connection and arrives some frames later; reading the requests
    // at once could find none.
    testing_support::RunFramesUntil([&] { return !web.Requests().empty(); });
    const testing_support::HttpServer::Request login = web.Requests().front();
    EXPECT_EQ(login.target, "/login");
    // The body is checked in three pieces, because the values between them, such as the server and
    // device ids, are not fixed by this test. The proxy's "sign" goes out as "token".
    EXPECT_THAT(login.body, testing::StartsWith("userid=u1&ticket=1&token=SIGNED-SECRET&timestamp=99&serverid="));
    // 102 is the platform number that the name ORVOOfficial stands for in the first test, and 77
    // is the scripted channel.
    EXPECT_THAT(login.body, HasSubstr("&playerType=102&channelid=77&deviceID="));
    EXPECT_THAT(login.body, testing::EndsWith("&username=ann&age=15&antiAddiction=1&channelID=77"));
    // The token has to be in the post but not in the log, even though a whole request was built
    // from it.
    EXPECT_EQ(TimesLogged("SIGNED-SECRET"), 0);
    // This fixture loads no tables, so the client's version is unknown: only that is reported.
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, HasSubstr("ersion")) << error;
}

}  // namespace
}  // namespace ZR
