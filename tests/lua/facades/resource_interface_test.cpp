// Music and interface sounds as the game-flow scripts play them, under their folders.

#include "lua/facades/resource_interface.h"

#include "assets/sound/qv_audio_mgr.h"
#include "engine/audio/audio.h"
#include "engine/object/strings.h"
#include "engine/scene/scene.h"
#include "lua/facades/ui_interface.h"
#include "support/game/bundle_data.h"
#include "support/game/script_fixture.h"
#include "support/game/sound_data.h"

namespace QVClient::LuaInterface {
namespace {

using Resources = ResourceInterface;

// Supplies a sound bundle whose clips are renamed to the paths that the facade builds, then starts
// audio and the audio manager, so that the tests can compare plain return values and logged
// errors.
class ResourceInterfaceTest : public testing_support::ScriptFixture {
protected:
    ResourceInterfaceTest() {
        // The test bundle's clip "A" serves as the music "Theme" and the interface sound "Click".
        testing_support::TestBundle sounds = testing_support::SoundBundle();
        for (testing_support::TestAsset& asset : sounds.assets) {
            // The name carries the folder because the facade puts "Sound/" before the bare music
            // name it is given: "Theme" is looked up as "Sound/Theme".
            if (asset.name == "A") asset.name = "Sound/Theme";
            if (asset.name == "B") asset.name = "Sound/UI/Click";
        }
        testing_support::UseBundles({sounds});
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVAudioMgr::Ins()->Init();
    }
};

TEST_F(ResourceInterfaceTest, MusicIsFoundUnderItsFolderAndTheResultPassesOn) {
    EXPECT_EQ(Resources::PlayProcedureBGM("Theme", 1, 1.5f), 0);
    EXPECT_EQ(Resources::PushUIBGMProc("Theme", 1, 1.5f), 1);
    EXPECT_EQ(Resources::PlayProcedureBGM("Theme", 0, 0), 1);
    // A clip that does not exist gives -1 and two errors, one from the asset lookup and one from
    // the playback. Both name the full path, not the name that was passed in.
    EXPECT_EQ(Resources::PushUIBGMProc("Nothing", 1, 0), -1);
    EXPECT_TRUE(TakeError("assetInfo not exists. Sound/Nothing"));
    EXPECT_TRUE(TakeError("PlayBGM : Sound/Nothing Failed"));
    // The two releases have no result to compare; they just have to return after the music calls
    // above.
    Resources::ReleaseBGMRef();
    Resources::ReleaseDynamicTexture();
}

TEST_F(ResourceInterfaceTest, AnEffectPlaysOnceUntilItEnds) {
    EXPECT_EQ(UIInterface::PlayOneSound("Sound/UI/Click"), 2);
    // The same sound is refused with -1 while its first run still counts as playing.
    EXPECT_EQ(UIInterface::PlayOneSound("Sound/UI/Click"), -1);
    UIInterface::StopOneShot();
    StepSeconds(2);
    EXPECT_EQ(UIInterface::PlayOneSound("Sound/UI/Click"), 2);
    // An empty path is neither a refusal nor an error: it gives 0.
    EXPECT_EQ(UIInterface::PlayOneSound(""), 0);
    // This sound set has no interface channel, so each call goes there, and is refused there.
    Resources::PlayCommonUISound("Click");
    Resources::PlayCommonUISound("Click");
    // Two equal errors show that the second call was not dropped as a repeat of the first.
    EXPECT_EQ(TakeErrors(), std::vector<std::string>(2, "Get SFX MixerGroup Failed! : UISound"));
}

// Writes two scenes of one empty object each and offers them to the scene loader. Recording starts
// last, so the events that the tests compare begin after the sample has booted.
class SceneLoadingTest : public testing_support::ScriptFixture {
protected:
    SceneLoadingTest() {
        BootSample();
        for (const char* name : {"Moor", "Fen"}) WriteContent(Format("{0}.scene.json", name), R"({"objects": [{}]})");
        engine::Scenes::AddSource(Content());
        Lua("Res = QVClient.LuaInterface.ResourceInterface");
        RecordEvents();
    }
};

TEST_F(SceneLoadingTest, WithoutAWindowOrAWaitTheSceneJustLoads) {
    Lua("Res.ShowSceneLoading('Moor', 0, '')");
    // With an empty panel name nothing holds the window, so all three events arrive without the
    // test firing anything.
    EXPECT_EQ(EventsUntil("LoadSceneComplete"), "SceneLoaded() CloseLoadingWindow() LoadSceneComplete()");
    EXPECT_EQ(engine::Scenes::Active()->Name(), "Moor");
}

TEST_F(SceneLoadingTest, AWaitForAPanelOrTheHeroHoldsTheWindow) {
    Lua("Res.ShowSceneLoading('Moor', 0, 'UIPanelMain')");
    EXPECT_EQ(EventsUntil("SceneLoaded"), "SceneLoaded()");
    // A whole second without an event shows that the window waits for the panel and does not close
    // on a short delay.
    StepSeconds(1);
    EXPECT_EQ(TakeEvents(), "");
    // The name has to match the one given to ShowSceneLoading. Closing and completion then come in
    // two separate steps.
    Lua("Eventer.FireToHost('Guide_PanelOpen', 'UIPanelMain')");
    Step();
    EXPECT_EQ(TakeEvents(), "CloseLoadingWindow()");
    Step();
    EXPECT_EQ(TakeEvents(), "LoadSceneComplete()");

    // The event's text only switches the wait on: the hero is what it waits for.
    Lua("Res.ShowSceneLoadingWithWaitEvent('Fen', 0, 'SomethingElse')");
    EXPECT_EQ(EventsUntil("SceneLoaded"), "SceneLoaded()");
    // Opening a panel of the very name that was passed as the event text releases nothing.
    Lua("Eventer.FireToHost('Guide_PanelOpen', 'SomethingElse')");
    Step();
    EXPECT_EQ(TakeEvents(), "");
    Lua("Eventer.FireToHost('OnMainSceneHeroLoaded')");
    EXPECT_EQ(EventsUntil("LoadSceneComplete"), "CloseLoadingWindow() LoadSceneComplete()");
    EXPECT_EQ(engine::Scenes::Active()->Name(), "Fen");
}

}  // namespace
}  // namespace QVClient::LuaInterface
