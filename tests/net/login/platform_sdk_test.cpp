// The platform SDK bridge: its proxy, the login chain without a publisher SDK, and the messages it turns into events.

#include "net/login/platform/platform_sdk.h"

#include <gmock/gmock.h>

#include "boot/update/patcher/game_patcher.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/os/device.h"
#include "events/qv_scope.h"
#include "net/login/login_events.h"
#include "net/login/platform/mob_share.h"
#include "net/login/platform/platform_sdk_null.h"
#include "net/login/platform/platform_sdk_proxy.h"
#include "net/login/platform/sdk_plugin_message_processor.h"
#include "support/engine/fake_platform.h"
#include "support/game/script_fixture.h"

namespace ZR {
namespace {

using Framework::GamePatcher;
using QVClient::Scope::QVScope;
using testing::ElementsAre, testing::HasSubstr;

// Fixture for the bridge tests. It resets the SDK name around each test and can deliver plugin
// messages or note the bridge's events.
class PlatformSDKTest : public testing_support::ScriptFixture {
protected:
    // The name is static and outlives a test, so it is emptied before and after. A test that wants
    // another name has to set it before its own first GetIns.
    PlatformSDKTest() { GamePatcher::sdkName = ""; }
    ~PlatformSDKTest() override {
        // The listeners capture this fixture, so their scope must go before the fixture does; a
        // later event would otherwise write into a destroyed vector. Tests that never called Hear
        // have no scope to clear.
        if (listening) QVScope::Clear("globe.heard");
        GamePatcher::sdkName = "";
    }

    // Wraps the inner text in the envelope that addresses the bridge. The text is pasted in
    // unquoted, so it must itself be a complete JSON value, such as {"type":"OnInit"}.
    void Deliver(std::string_view inner) {
        SDKPluginMessageProcessor::GetInstance()->OnExecutePluginMessage(
            std::string(R"({"messageType":"PlatformSDK","message":)") + std::string(inner) + "}");
    }

    /// Notes the bridge's events as "SDKLogin", "Suspended:true" and "Share:0,7,{}".
    void Hear() {
        // Tells the destructor that there is a scope to clear.
        listening = true;
        const Ref<QVScope> scope = QVScope::Create("globe.heard");
        scope->Listen<QVClient::PlatformSDKEvent>([this](auto&) { heard.push_back("SDKLogin"); });
        scope->Listen<QVClient::LoginSuspendedEvent>([this](QVClient::LoginSuspendedEvent& evt) {
            heard.push_back(evt.loginSucessed ? "Suspended:true" : "Suspended:false");
        });
        // The code separates the outcomes: success arrives as 0, failure as 1 and cancelling as
        // -1.
        scope->Listen<QVClient::MobShareEvent>([this](QVClient::MobShareEvent& evt) {
            heard.push_back(engine::Format("Share:{0},{1},{2}", evt.code, evt.requestID, evt.result));
        });
    }

    // Filled in the order of firing, which lets ElementsAre check both the order and that nothing
    // else fired.
    std::vector<std::string> heard;
    bool listening = false;
};

TEST_F(PlatformSDKTest, WithoutAnSDKTheChainRunsThroughToTheGamesOwnLogin) {
    // The sample game brings the scripts, whose step lets the chain go on to the login. Without it
    // the chain waits, as the test with no configuration shows.
    BootSample();
    // Recording has to be on before InitSDK, because StartLogin is fired from within that call.
    RecordEvents();
    Hear();
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    EXPECT_EQ(sdk->PlatformID(), 0);
    // An empty SDK name selects the null proxy, and the platform number is then 0.
    EXPECT_TRUE(Cast<PlatformSDKNull>(sdk->Proxy()));
    EXPECT_TRUE(sdk->IsUseOriginLoginUI());

    // The two entries are treated differently in the log: the name PAY_SANDBOX must show up once,
    // while the value of PAY_DEV_KEY must not show up at all.
    sdk->InitSDK(R"({"PAY_SANDBOX":"1","PAY_DEV_KEY":"SECRET-KEY-0000"})");
    EXPECT_THAT(heard, ElementsAre("SDKLogin"));
    EXPECT_EQ(TimesLogged("SECRET-KEY-0000"), 0);
    EXPECT_EQ(TimesLogged("PAY_SANDBOX"), 1);
    EXPECT_THAT(TakeEvents(), HasSubstr("StartLogin()"));
    EXPECT_EQ(TimesLogged("CallSDKLogin: "), 1);
    // The chain also passes the real-name step, which on this path logs that it gives no simulated
    // answer.
    EXPECT_EQ(TimesLogged("PlatformSDK::OnRealName skips the simulated answer"), 1);
    // No login is left held back once the chain has run through.
    EXPECT_FALSE(sdk->needSuspend);
    // The scripts' step is heard once per chain.
    Lua("Eventer.FireToHost('BeforeLoginProcFinished')");
    EXPECT_EQ(TimesLogged("CallSDKLogin: "), 1);
    // The desktop has no Android side, which the permission helper notes once, and not as a warning.
    EXPECT_EQ(TimesLogged("PermissionHelper: this device has no Android side"), 1);
    EXPECT_EQ(TimesLogged("PermissionHelper::IsFirstTimeRequest"), 0);
    // Whatever errors remain are turned into failures that carry their own text, so an unexpected
    // one is named in the result.
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << error;
}

TEST_F(PlatformSDKTest, WithItsProxyGoneTheChainStopsBeforeTheSDKLogin) {
    BootSample();
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    // Destroys the proxy while the bridge still lives, so the chain runs into a missing proxy
    // halfway and not at its start.
    sdk->Proxy()->DestroyNow();
    // Agreeing to the protocol and the scripts' step together bring the chain to CallSDKLogin;
    // here both are sent by hand, as InitSDK is never called.
    Deliver(R"({"type":"OnAgreeProtocol"})");
    Lua("Eventer.FireToHost('BeforeLoginProcFinished')");
    // The line is still logged, with null in both places, and the error follows. The missing proxy
    // is thus noticed inside CallSDKLogin and does not stop the steps before it.
    EXPECT_EQ(TimesLogged("CallSDKLogin: null null"), 1);
    EXPECT_TRUE(TakeError("PlatformSDK::CallSDKLogin there is no SDK proxy to log in with"));
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << error;
}

TEST_F(PlatformSDKTest, ANoneConfigurationStartsTheSDKToo) {
    Hear();
    // An absent configuration is accepted and logged as an empty text after the method's name.
    PlatformSDK::GetIns()->InitSDK(std::nullopt);
    EXPECT_EQ(TimesLogged("PlatformSDK::InitSDK "), 1);
    EXPECT_EQ(TimesLogged("CallSDKLogin: "), 0);  // without the scripts' step the chain waits
    // Takes the logged errors without judging them; this test is about the log lines above.
    TakeErrors();
}

TEST_F(PlatformSDKTest, AnSDKNameOfAnotherCaseIsNoneOfTheKnownOnes) {
    // Set before GetIns, since the name is checked when the bridge is first fetched. The match is
    // by exact case, so this one is reported and the null proxy stands in.
    GamePatcher::sdkName = "orvo";
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    EXPECT_TRUE(TakeError("Invalid sdkName: orvo"));
    EXPECT_EQ(sdk->PlatformID(), 0);
    EXPECT_TRUE(Cast<PlatformSDKNull>(sdk->Proxy()));
    // From here on come the answers of the null proxy, which callers get as plain values and not
    // as errors.
    EXPECT_EQ(sdk->Age(), 18);
    EXPECT_EQ(sdk->GetChannelCode(), "0");
    EXPECT_EQ(sdk->GetToken(), "");
    EXPECT_EQ(sdk->GetLanguage(), "zh_CN");
}

TEST_F(PlatformSDKTest, ThePropertyReadersReachTheProxysStoredLogin) {
    BootSample();
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    // The first name picks a field of the proxy, the second a member inside it, and the value
    // comes back as text even where it reads as a number.
    EXPECT_EQ(sdk->GetStringFromProperty("userInfo", "b"), "378442371");
    // This member is itself JSON held as text. GetStringFromProperty returns it untouched, and
    // GetDictFromProperty parses the same text into a dictionary.
    EXPECT_EQ(sdk->GetStringFromProperty("userInfo", "j"), R"({"b":0,"e":0,"c":0,"a":-1})");
    const auto dict = sdk->GetDictFromProperty("userInfo", "j");
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->at("a").As<int32_t>(), -1);
    // Checks that the numbers reach Lua as integers. The sum binds tighter than the joining dots,
    // so a = -1 and b = 0 give "integer -1"; floats would give "float -1.0".
    EXPECT_EQ(Lua<std::string>("local j = ZR.PlatformSDK.GetIns():GetDictFromProperty('userInfo', 'j') "
                               "return math.type(j.a) .. ' ' .. j.a + j.b"),
              "integer -1");

    // Three ways to fail, each with none as the answer and its own error: a member that is
    // missing, a field the proxy lacks, and a text that is no dictionary.
    EXPECT_EQ(sdk->GetStringFromProperty("userInfo", "missing"), std::nullopt);
    EXPECT_TRUE(TakeError("PlatformSDK::GetStringFromProperty"));
    EXPECT_EQ(sdk->GetStringFromProperty("realName", "b"), std::nullopt);
    EXPECT_TRUE(TakeError("The SDK proxy has no field realName"));
    EXPECT_EQ(sdk->GetDictFromProperty("userInfo", "b"), std::nullopt);
    EXPECT_TRUE(TakeError("PlatformSDK::GetDictFromProperty"));
}

TEST_F(PlatformSDKTest, ShareAnswersBecomeEventsAndABadIdFiresNone) {
    // The result is dropped because the call is made for its effect: the bridge has to exist
    // before the messages arrive.
    PlatformSDK::GetIns();
    Hear();
    // The id may come as text or as a number, so "7" here and 8 below both work. The result is a
    // JSON text with escaped quotes, which reaches the event unescaped as {"a":1}.
    Deliver(R"({"type":"OnShareSuccess","id":"7","result":"{\"a\":1}"})");
    Deliver(R"({"type":"OnShareFail","id":8,"result":"x"})");
    // No result is given, so the event's last part stays empty: "Share:-1,9,".
    Deliver(R"({"type":"OnShareCancel","id":"9"})");
    // "seven" cannot be read as a number. The delivery fails with the processor's two error lines,
    // and no event is fired with a made-up id.
    Deliver(R"({"type":"OnShareSuccess","id":"seven"})");
    EXPECT_THAT(heard, ElementsAre(R"(Share:0,7,{"a":1})", "Share:1,8,x", "Share:-1,9,"));
    EXPECT_TRUE(TakeError("OnExecutePluginMessage error:"));
    EXPECT_TRUE(TakeError("SerializeObject"));
}

TEST_F(PlatformSDKTest, AShareComesBackAsItsEvent) {
    const Ref<testing_support::RecordingShareService> service = testing_support::RecordingShareService::Install();
    const Ref<testing_support::RecordingDevice> device = testing_support::RecordingDevice::Install();
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    Hear();
    const Ref<SceneObject> panel = SceneObject::Create("SharePanel");
    // The returned id is the link between the request and its later answer, so the reports below
    // must carry it.
    const int32_t id = sdk->DoMobShare("T", "D", panel, "/tmp/shot.png", {1, 22}, false);
    ASSERT_EQ(service->requests.size(), 1u);
    EXPECT_EQ(service->requests[0].imagePath, "/tmp/shot.png");
    EXPECT_EQ(service->requests[0].kind, engine::ShareKind::Image);
    EXPECT_THAT(service->requests[0].platforms, ElementsAre(1, 22));

    // The details hold escaped quotes, and they have to reach the event exactly as given, without
    // being unescaped or wrapped again.
    service->Report({.requestId = id, .state = engine::ShareState::Succeeded, .details = R"({"say":"a \"quote\""})"});
    // A share that has merely begun fires nothing, which is why one event is expected after two
    // reports.
    service->Report({.requestId = id, .state = engine::ShareState::Began});
    EXPECT_THAT(heard, ElementsAre(engine::Format(R"(Share:0,{0},{{"say":"a \"quote\""}})", id)));

    // Without a panel no request is made: the answer is -1, which no caller should wait on, and
    // the reason is logged.
    EXPECT_EQ(sdk->DoMobShare("T", "D", nullptr, "x", {}, false), -1);
    EXPECT_TRUE(TakeError("MobShare::Share failed. message: the share panel is gone"));

    sdk->ShowMobPolicy();
    EXPECT_THAT(device->openedUrls, ElementsAre("https://share.example/policy"));
}

TEST_F(PlatformSDKTest, ThePolicyIsAskedForInEnglishAndItsActionRunsOnce) {
    const Ref<testing_support::RecordingShareService> service = testing_support::RecordingShareService::Install();
    const Ref<testing_support::RecordingDevice> device = testing_support::RecordingDevice::Install();
    int shown = 0;
    MobShare::Instance()->OpenPolicyInBrowser([&] { ++shown; });
    EXPECT_THAT(service->policyLanguages, ElementsAre("en"));
    EXPECT_THAT(device->openedUrls, ElementsAre("https://share.example/policy"));
    EXPECT_EQ(shown, 1);
    // A second address opens as well, but the action was for the first one only.
    MobShare::Instance()->OnGetMobPolicy("https://share.example/again");
    EXPECT_EQ(device->openedUrls.size(), 2u);
    EXPECT_EQ(shown, 1);
    // Both ways of submitting end in the same service call, so the two choices appear there in the
    // order given.
    MobShare::Instance()->SubmitPolicyGrantResult(true);
    MobShare::Instance()->SubmitPolicyChoice(false);
    EXPECT_THAT(service->policyChoices, ElementsAre(true, false));
}

TEST_F(PlatformSDKTest, OnlyTheNamedModelsCountAsAnIphoneX) {
    // The device record is global, so the original is kept and put back at the end. The checks in
    // the loop are EXPECTs, which lets a failing model still reach that restore.
    const engine::DeviceInfo original = engine::Device::Info();
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    // The model must match a listed name exactly: a lower-case letter, a trailing space or an
    // unlisted neighbour such as iPhone11,4 all count as no.
    for (const auto& [model, expected] : std::initializer_list<std::pair<const char*, bool>>{
             {"iPhone10,3", true},
             {"iPhone10,6", true},
             {"iPhone11,8", true},
             {"iPhone11,2", true},
             {"iPhone11,6", true},
             {"iPhone11,4", false},
             {"iphone10,3", false},
             {"iPhone10,3 ", false},
             {"", false},
         }) {
        SCOPED_TRACE(model);
        engine::DeviceInfo device = original;
        device.model = model;
        engine::Device::SetInfo(device);
        EXPECT_EQ(sdk->IsIphoneX(), expected);
    }
    engine::Device::SetInfo(original);
}

TEST_F(PlatformSDKTest, AFailedSDKLoginReleasesAHeldBackLoginOnce) {
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    Hear();
    // Stands for a login that is being held back; a failed SDK login must release it.
    sdk->needSuspend = true;
    // The code is accepted as text and as a number. The first failure fires the event and clears
    // the flag, so the second finds nothing to release and stays silent.
    Deliver(R"({"type":"OnLogin","code":"5","result":{"token":"T0KEN-XYZ"}})");
    Deliver(R"({"type":"OnLogin","code":5})");
    EXPECT_THAT(heard, ElementsAre("Suspended:false"));
    EXPECT_FALSE(sdk->needSuspend);
    EXPECT_EQ(TimesLogged("T0KEN-XYZ"), 0);
}

TEST_F(PlatformSDKTest, StoreLanguagesMapToTags) {
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    struct Case {
        std::optional<std::string> name, tag;
    };
    // Known store names map to a fixed tag. Others pass through with their hyphens turned into
    // underscores, so "pt-BR-x" becomes "pt_BR_x" and "klingon" stays. The lookup heeds case, as
    // "English" shows, and none stays none.
    for (const auto& [name, tag] :
         {Case{"latam", "es-419"}, Case{"vietnamese", "vn"}, Case{"schinese", "zh_CN"}, Case{"pt-BR-x", "pt_BR_x"},
          Case{"klingon", "klingon"}, Case{"English", "English"}, Case{std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(name.value_or("none"));
        EXPECT_EQ(sdk->SteamAPILang2WebLang(name), tag);
    }
    // This build has no desktop store to ask: the assets keep their own language, and every platform is served.
    EXPECT_EQ(sdk->GetSteamUILanguage(), std::nullopt);
    EXPECT_EQ(sdk->GetCurrentGameLanguage(), std::nullopt);
    EXPECT_TRUE(sdk->CanSupportPlatform());
}

TEST_F(PlatformSDKTest, TheEditionsLanguageFollowsThePackagedDownloadGroups) {
    const std::string packaged = engine::Format("{0}/texts/ClientDLC.json", engine::DataFolders::Application());
    const Ref<PlatformSDK> sdk = PlatformSDK::GetIns();
    struct Case {
        const char* record;
        const char* language;
    };
    // Group 102 in the record gives zh_TW; a record without it, or one that cannot be parsed,
    // gives zh_CN. The same bridge answers differently after each write, so the language is not
    // remembered between calls.
    for (const auto& [record, language] :
         {Case{R"({"1":{"patchVersion":"1.0.0"},"102":{}})", "zh_TW"},
          Case{R"({"101":{"patchVersion":"1.0.0"}})", "zh_CN"}, Case{"not json", "zh_CN"}}) {
        SCOPED_TRACE(record);
        engine::File::Write(packaged, record);
        EXPECT_EQ(sdk->GetLanguage(), language);
    }
    // Clears the errors logged so far, the broken record being one of the inputs.
    TakeErrors();
    // With no record at all the answer is the same default as for a broken one.
    engine::File::Delete(packaged);
    EXPECT_EQ(sdk->GetLanguage(), "zh_CN");
}

TEST_F(PlatformSDKTest, TheSandboxTokenSignsTheOrderInItsOrder) {
    // The two calls differ in the last argument alone, so unequal tokens show that the key takes
    // part in the result.
    const std::string token = PlatformSDKNull::SandboxToken("42", "s1", "60", "load", "1700000000", "KEY");
    EXPECT_EQ(token.size(), 24u);
    EXPECT_NE(token, PlatformSDKNull::SandboxToken("42", "s1", "60", "load", "1700000000", "OTHER"));
}

}  // namespace
}  // namespace ZR
