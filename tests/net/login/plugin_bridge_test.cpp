// The Android side's messages, the reflection calls and the permission requests.

#include <gmock/gmock.h>

#include "engine/codec/json.h"
#include "engine/object/format.h"
#include "net/login/platform/permission_helper.h"
#include "net/login/platform/sdk_plugin_message_processor.h"
#include "net/login/platform/sdk_reflection_utils.h"
#include "support/engine/fake_platform.h"
#include "support/game/game_fixture.h"

namespace ZR {
namespace {

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;
using testing_support::ScriptedAndroid;

/// Notes what it hears, and may deliver another message from inside its own.
class Listener : public IMessageObserver {
public:
    Listener(std::string type, std::string name) : type(std::move(type)), name(std::move(name)) {}

    // Notes the message first, then runs the nested action, then fails. A listener that throws
    // therefore still appears in the list.
    void ReceiveMessage(const engine::Json& message) override {
        heard.push_back(name + ":" + message["message"]["type"].PlainText());
        if (inside) {
            // The action is taken out of the member before it runs, because it may deliver a
            // message that comes back to this same listener. Left in place, it would be started
            // again by its own message.
            const auto action = std::move(inside);
            action();
        }
        // Thrown last, to let a test see what the processor does with the observers that come
        // after this one.
        if (fail) throw engine::Error("listener broke");
    }
    std::string GetMessageType() override { return type; }

    std::string type;
    std::string name;
    std::function<void()> inside;
    bool fail = false;
    // One list for all listeners, so that the order between them can be checked. Being static it
    // survives a test, and the fixture has to clear it.
    inline static std::vector<std::string> heard;
};

// Builds the envelope; doubled braces stand for single ones in the format. Further members go in
// as raw text with a leading comma, so ,"firstTime":true yields
// {"type":"OnDeniedForever","firstTime":true} as the inner message.
std::string Message(std::string_view type, std::string_view event, std::string_view more = "") {
    return engine::Format(R"({{"messageType":"{0}","message":{{"type":"{1}"{2}}}}})", type, event, more);
}

class PluginBridgeTest : public testing_support::GameFixture {
protected:
    PluginBridgeTest() { Listener::heard.clear(); }

    Ref<SDKPluginMessageProcessor> processor = SDKPluginMessageProcessor::GetInstance();
};

TEST_F(PluginBridgeTest, ObserversOfTheTypeHearInTheOrderAdded) {
    const Ref<Listener> first = Make<Listener>("PlatformSDK", "first");
    const Ref<Listener> second = Make<Listener>("PlatformSDK", "second");
    const Ref<Listener> other = Make<Listener>("PERMISSION", "other");
    // The first listener is added twice on purpose. It must hear a message once, and a single
    // removal further down must be enough to silence it.
    for (const auto& observer : {first, second, first, other}) processor->AddMessageObserver(observer);
    EXPECT_EQ(processor, SDKPluginMessageProcessor::GetInstance());
    EXPECT_EQ(processor->GetSceneObject()->Name(), "PluginMessageProcessor");

    processor->OnExecutePluginMessage(Message("PlatformSDK", "OnInit"));
    EXPECT_THAT(Listener::heard, ElementsAre("first:OnInit", "second:OnInit"));

    Listener::heard.clear();
    processor->RemoveMessageObserver(first);
    processor->OnExecutePluginMessage(Message("PlatformSDK", "OnLogin"));
    // Nobody observes this type, so the message passes without a trace in the list.
    processor->OnExecutePluginMessage(Message("Nobody", "OnLogin"));
    EXPECT_THAT(Listener::heard, ElementsAre("second:OnLogin"));
}

TEST_F(PluginBridgeTest, AMessageSentFromInsideAnotherReachesEveryoneAndTheLoopGoesOn) {
    const Ref<Listener> first = Make<Listener>("PlatformSDK", "first");
    const Ref<Listener> late = Make<Listener>("PlatformSDK", "late");
    processor->AddMessageObserver(first);
    // While the outer message is being handed round, this adds an observer and sends a second
    // message, which changes the observer list under the running loop.
    first->inside = [&] {
        processor->AddMessageObserver(late);
        processor->OnExecutePluginMessage(Message("PlatformSDK", "Inner"));
    };
    processor->OnExecutePluginMessage(Message("PlatformSDK", "Outer"));
    // The inner message reaches both listeners, as the late one is already added by then. The
    // outer one does not reach it, because it joined after that round had begun.
    EXPECT_THAT(Listener::heard, ElementsAre("first:Outer", "first:Inner", "late:Inner"));
}

TEST_F(PluginBridgeTest, AFailedDeliveryLogsTwoLinesWithoutTheSecrets) {
    const Ref<Listener> broken = Make<Listener>("PlatformSDK", "broken");
    const Ref<Listener> after = Make<Listener>("PlatformSDK", "after");
    processor->AddMessageObserver(broken);
    processor->AddMessageObserver(after);
    broken->fail = true;

    processor->OnExecutePluginMessage(Message("PlatformSDK", "OnLogin", R"(,"result":{"token":"SECRET-TOKEN"})"));
    // The exception ends this round: the listener behind the broken one hears nothing. It does not
    // leave the processor, so the Android side's caller never sees it.
    EXPECT_THAT(Listener::heard, ElementsAre("broken:OnLogin"));
    EXPECT_TRUE(TakeError("OnExecutePluginMessage error:listener broke"));
    // The second line names the observers by type and class, which helps to find the culprit
    // without printing the message.
    EXPECT_TRUE(TakeError(R"(OnExecutePluginMessage: SerializeObject {"PlatformSDK":["Listener","Listener"]})"));
    EXPECT_EQ(TimesLogged("SECRET-TOKEN"), 0);

    // Text that cannot be parsed cannot have its secrets masked, so the log gives just its length:
    // "not json " is 9 characters and the token 12, which makes 21.
    processor->OnExecutePluginMessage("not json SECRET-TOKEN");
    EXPECT_TRUE(TakeError("Message=(21 characters that are no JSON object)"));
    EXPECT_TRUE(TakeError("SerializeObject"));
    EXPECT_EQ(TimesLogged("SECRET-TOKEN"), 0);
}

TEST_F(PluginBridgeTest, ReflectionCallsGoThroughTheHelperClassAndFailToNone) {
    const Ref<ScriptedAndroid> android = ScriptedAndroid::Install();
    // The scripted answer is tied to the helper's method name, not to the "go" that the caller
    // wants to reach.
    android->Answer("callStaticFunction", std::string("answer"));
    EXPECT_EQ(SDKReflectionUtils::CallStaticFunction("a.B", "go").AsText(), "answer");
    // The class and function names travel as arguments, and a call without arguments of its own
    // still passes an empty list.
    EXPECT_THAT(android->CallTexts(),
                ElementsAre(R"(cn.sh.quillmar.utils.SDKUtils.callStaticFunction("a.B", "go", []))"));

    android->Fail("callFunction", "no such method");
    // A failing Android call is caught and logged, and callers receive none in place of an
    // exception.
    EXPECT_TRUE(SDKReflectionUtils::CallMemberFunction(nullptr, "go").IsNone());
    EXPECT_TRUE(TakeError("no such method"));
}

class PermissionTest : public PluginBridgeTest {
protected:
    std::vector<std::string> done;
    // Makes an action that notes a word when run. The word is copied into it, as the action
    // outlives this call; the fixture must outlive the action.
    std::function<void()> Note(std::string what) {
        return [this, what] { done.push_back(what); };
    }
    // Plays the Android side's reply, which comes as an ordinary plugin message and not as a
    // return value.
    void Answer(std::string_view type, std::string_view more = "") {
        processor->OnExecutePluginMessage(Message("PERMISSION", type, more));
    }
};

TEST_F(PermissionTest, AnswersRunTheActionsOfTheRequestInProgress) {
    const Ref<ScriptedAndroid> android = ScriptedAndroid::Install();
    // Scripted before the helper is fetched, so that it finds an Android object to call; "Helper"
    // is the name under which its calls are then listed.
    android->Answer("getInstance", Make<engine::AndroidObject>("Helper"));
    const Ref<PermissionHelper> helper = PermissionHelper::GetInstance();
    helper->RequestPermission(
        "CAMERA", Note("granted"), Note("denied"),
        [this](bool first) { done.push_back(first ? "forever first" : "forever"); }, 5, 6);
    EXPECT_THAT(android->CallTexts(), testing::Contains(HasSubstr("Helper.requestPermission(\"CAMERA\"")));
    // An answer does not use up the actions, so a second OnGranted runs the same one again. The
    // unknown type runs none.
    for (auto type : {"OnGranted", "OnGranted", "OnDenied", "Other"}) Answer(type);
    // The firstTime member is handed on as the argument of the last action.
    Answer("OnDeniedForever", R"(,"firstTime":true)");
    EXPECT_THAT(done, ElementsAre("granted", "granted", "denied", "forever first"));
}

TEST_F(PermissionTest, WithoutAnAndroidSideEachRequestGoesOnAsRefusedAndTheLogSaysSoOnce) {
    const Ref<PermissionHelper> helper = PermissionHelper::GetInstance();
    for (auto permission : {"android.permission.READ_PHONE_STATE", "STORAGE", "DRAW_OVERLAYS"}) {
        EXPECT_FALSE(helper->IsFirstTimeRequest(permission));
    }
    // With no one to ask, the denied action runs at once, within the call. Leaving out the action
    // for a lasting refusal is allowed.
    helper->RequestPermission("CAMERA", Note("granted"), Note("denied"), nullptr, 1, 2);
    helper->RequestPermissionOverlay(Note("overlay granted"), Note("overlay denied"));
    EXPECT_THAT(done, ElementsAre("denied", "overlay denied"));

    done.clear();
    // Six texts serve three permissions, two apiece. Each is refused on the spot, yet the sequence
    // goes on to its end and runs the closing action once.
    helper->RequestPermissions({"A", "B", "C"}, {1, 2, 3, 4, 5, 6}, Note("all asked"));
    EXPECT_THAT(done, ElementsAre("all asked"));
    EXPECT_EQ(TimesLogged("no Android side"), 1);
    EXPECT_EQ(TimesLogged("PermissionHelper: this device has no Android side"), 1);
}

TEST_F(PermissionTest, AFailedAndroidCallIsAnErrorAndGoesOnAsRefused) {
    const Ref<ScriptedAndroid> android = ScriptedAndroid::Install();
    android->Answer("getInstance", Make<engine::AndroidObject>("Helper"));
    const Ref<PermissionHelper> helper = PermissionHelper::GetInstance();
    // Here the Android side exists but its methods fail, which is logged as an error per request
    // and not as the single note for a device without one.
    android->Fail("requestPermission", "no such method");
    android->Fail("requestDrawOverlays", "no such method");
    android->Fail("isFirstTimeRequest", "no such method");
    EXPECT_FALSE(helper->IsFirstTimeRequest("STORAGE"));
    EXPECT_EQ(TimesLogged("PermissionHelper::IsFirstTimeRequest STORAGE"), 1);
    helper->RequestPermission("CAMERA", Note("granted"), Note("denied"), nullptr, 1, 2);
    EXPECT_TRUE(TakeError("PermissionHelper::RequestPermission failed"));
    helper->RequestPermissionOverlay(Note("overlay granted"), Note("overlay denied"));
    EXPECT_TRUE(TakeError("PermissionHelper::RequestPermissionOverlay failed"));
    // The game is never left waiting: a failed call still ends in the denied action.
    EXPECT_THAT(done, ElementsAre("denied", "overlay denied"));
}

TEST_F(PermissionTest, ASequenceAsksEachWithItsTwoTextsWhateverTheAnswers) {
    const Ref<ScriptedAndroid> android = ScriptedAndroid::Install();
    android->Answer("getInstance", Make<engine::AndroidObject>("Helper"));
    const Ref<PermissionHelper> helper = PermissionHelper::GetInstance();
    // The handler below holds this list by reference, so it must stay alive as long as requests
    // can be made.
    std::vector<std::string> asked;
    // The first is answered inside its own request, the second later.
    android->On("requestPermission", [&](const engine::AndroidArguments& arguments) {
        asked.push_back(arguments.at(0).AsText());
        // Answers A before its request has returned, so the sequence has to be ready for a reply
        // from the moment it asks.
        if (asked.size() == 1) Answer("OnDenied");
        return engine::AndroidValue();
    });
    // A is refused, which leads straight on to B. B has no answer yet, so both are asked but the
    // closing action has not run until the OnGranted below.
    helper->RequestPermissions({"A", "B"}, {11, 12, 13, 14}, Note("all asked"));
    EXPECT_THAT(asked, ElementsAre("A", "B"));
    EXPECT_THAT(done, IsEmpty());
    Answer("OnGranted");
    EXPECT_THAT(done, ElementsAre("all asked"));

    done.clear();
    // An empty sequence has no answer to wait for and runs its closing action directly.
    helper->RequestPermissions({}, {}, Note("nothing to ask"));
    EXPECT_THAT(done, ElementsAre("nothing to ask"));
}

}  // namespace
}  // namespace ZR
