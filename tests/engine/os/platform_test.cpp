/*
 * Checks the services around the operating system: device facts, links, clipboard, the Android
 * bridge, crash reports and random identifiers. Fakes are installed where a test has to see what
 * would reach the system; elsewhere the desktop versions answer. Messages from other threads are
 * queued and handed over by a frame, so those tests step the engine before looking.
 */
#include <set>
#include <thread>

#include "engine/object/reset.h"
#include "engine/os/application.h"
#include "engine/os/entropy.h"
#include "engine/os/mailbox.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/fake_platform.h"

namespace engine {
namespace {

using testing_support::RecordingDevice;
using testing_support::ScriptedAndroid;
using Texts = std::vector<std::string>;
using PlatformTest = testing_support::EngineFixture;

TEST_F(PlatformTest, TheMachineIsDescribedTheSameAfterAnotherDeviceWasPlayed) {
    DeviceInfo real = Device::Info();
    EXPECT_EQ(real.uniqueId.size(), 32u);
    EXPECT_GT(real.memoryMegabytes, 0);
    EXPECT_FALSE(real.model.empty() || real.processor.empty() || real.operatingSystem.empty());

    // Replaces the description for the rest of the run until the reset, which must bring back the
    // machine's own, identifier included.
    Device::SetInfo({.uniqueId = "n/a", .family = SystemFamily::Android});
    EXPECT_FALSE(Device::IsDesktopSystem());
    ResetAll();
    EXPECT_TRUE(Device::IsDesktopSystem());
    EXPECT_EQ(Device::Info().uniqueId, real.uniqueId);
}

TEST_F(PlatformTest, OnlyAddressesAreOpenedAndTheyArePassedWhole) {
    Ref<RecordingDevice> device = RecordingDevice::Install();
    // Outer blanks are trimmed and the rest arrives unchanged, shell characters included.
    EXPECT_TRUE(Device::OpenUrl(" https://a.example/?q=$(x); y\n"));
    for (std::string_view text :
         {std::string_view(""), {"--help:"}, {"/bin/sh"}, {":x"}, {"a.example"}, {"http:\0x", 7}}) {
        EXPECT_FALSE(Device::OpenUrl(text));
        EXPECT_TRUE(TakeError("not an address"));
    }
    EXPECT_EQ(device->openedUrls, Texts{"https://a.example/?q=$(x); y"});
}

TEST_F(PlatformTest, WithoutADesktopNothingIsOpenedAndTheClipboardIsPrivate) {
    // No recording device is installed here, so opening has nowhere to go, while the clipboard
    // still hands back its text.
    EXPECT_FALSE(Device::OpenUrl("https://a.example"));
    Device::SetClipboardText("deck code");
    EXPECT_EQ(Device::ClipboardText(), "deck code");
}

TEST_F(PlatformTest, TheDesktopFormsSayWhatIsNotThere) {
    EXPECT_THROW(AndroidBridge::Current()->CurrentActivity(), AndroidError);
    EXPECT_THROW(AndroidBridge::Current()->CallStatic("Utils", "getIMEI"), AndroidError);
    EXPECT_FALSE(DesktopStore::Current()->InterfaceLanguage());
    EXPECT_THROW(ShareService::Current()->Share({}, nullptr), Error);
}

TEST_F(PlatformTest, AndroidValuesKeepTheirKinds) {
    Ref<ScriptedAndroid> script = ScriptedAndroid::Install();
    // A bare name answers calls on an object, a name with its class answers static calls; the two
    // results show that they are kept apart.
    script->Answer("GetChannelId", "11");
    script->Answer("Utils.GetChannelId", 12);

    Ref<AndroidBridge> android = AndroidBridge::Current();
    AndroidArray boxed{android->Construct("Integer", {27})};
    AndroidValue channel = android->Call(android->CurrentActivity(), "GetChannelId", {"a", true, nullptr, boxed});
    EXPECT_EQ(channel.AsText(), "11");
    // The answer was text, and "11" is not converted to a number on request. An integer, however,
    // may be read as the wider long.
    EXPECT_THROW(channel.AsInt(), AndroidError);
    EXPECT_EQ(android->CallStatic("Utils", "GetChannelId").AsLong(), 12);
    // Fetching the activity leaves no entry in the list; creating an object and calling a method
    // do.
    EXPECT_EQ(script->CallTexts(), (Texts{"Integer.new(27)", "Activity.GetChannelId(\"a\", True, null, [Integer])",
                                          "Utils.GetChannelId()"}));
}

TEST_F(PlatformTest, AndroidMessagesFromAnyThreadArriveInAFrame) {
    Ref<Mailbox> mailbox = SceneObject::Create("Inbox")->AddComponent<Mailbox>();
    // Joining first proves that the posts are complete, so an empty mailbox means they are waiting
    // for the frame. Those to an unknown object or method are dropped without holding up the rest.
    std::thread([] {
        AndroidBridge::PostMessage("Inbox", "Receive", "first");
        AndroidBridge::PostMessage("Nobody", "Receive", "lost");
        AndroidBridge::PostMessage("Inbox", "Unknown", "lost");
        AndroidBridge::PostMessage("Inbox", "Receive", "second");
    }).join();
    EXPECT_TRUE(mailbox->received.empty());
    Step();
    EXPECT_EQ(mailbox->received, (Texts{"first", "second"}));
}

TEST_F(PlatformTest, AnExceptionQuitsOnlyIfTheCrashServiceIsToldTo) {
    CrashService::Current()->EnableExceptionHandler();
    // The order matters: once the application is quitting, the false case could no longer be
    // observed.
    for (bool quit : {false, true}) {
        CrashService::Current()->SetQuitAfterReport(quit);
        Log::Exception(Error("broken"));
        EXPECT_TRUE(TakeError("broken"));
        EXPECT_EQ(Application::IsQuitting(), quit);
    }
}

TEST_F(PlatformTest, AFatalExceptionIsLoggedWithTheIds) {
    auto crash = [] {
        Log::SetConsoleEnabled(true);
        CrashService::Current()->Start("app7");
        CrashService::Current()->SetUserId("user9");
        CrashService::Current()->EnableExceptionHandler();
        // Nothing catches this on its thread, so the process ends. EXPECT_DEATH matches standard
        // error, which is why the console log is switched on above.
        std::thread([] { throw Error("fatal"); }).join();
    };
    // Runs the test program anew for the child process instead of continuing from a bare fork,
    // which copies only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(crash(), "app7.*user9.*fatal");
}

TEST_F(PlatformTest, GuidsAreWellFormedAndDrawsStayInRange) {
    std::set<std::string> guids;
    std::set<uint32_t> draws;
    for (int round = 0; round < 200; ++round) {
        std::string guid = Entropy::NewGuid();
        ASSERT_EQ(guid.size(), 32u);
        ASSERT_EQ(guid.find_first_not_of("0123456789abcdef"), guid.npos);
        // The thirteenth digit holds the version of a GUID, and 4 marks a random one.
        ASSERT_EQ(guid[12], '4');
        guids.insert(guid);
        draws.insert(Entropy::Below(3));
    }
    EXPECT_EQ(guids.size(), 200u);
    EXPECT_EQ(draws, (std::set<uint32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace engine
