/*
 * Spawns the game's entry object over a small packaged game and checks what it sets up before the
 * updater: settings, crash reporting, the update scene and the screen. Package writes the
 * settings, the channel name and the bundles, and has to run before Spawn because the entry reads
 * them as it starts. The stored language and resolution choice are likewise put in place before
 * the code that consults them. The last test covers the loader's handling of catalogue files and
 * needs no entry.
 */
#include "core/app/game_entry.h"

#include "core/app/zr_loader.h"
#include "core/settings/game_local_data_manager.h"
#include "core/settings/static_config.h"
#include "core/settings/zr_user_info.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/preferences.h"
#include "engine/os/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine/fake_platform.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "ui/qv_game_utils.h"

namespace ZR {
namespace {

class GameEntryTest : public testing_support::EngineFixture {
protected:
    // The channel name goes into BuildInfo.json through Format, hence the doubled braces there;
    // the other texts are written as they stand. The logo's sprite lies in update.dat but its
    // atlas in atlas.dat, and no dependency is declared between the two, so the picture appears
    // only if the entry supplies the atlas itself.
    static void Package(std::string_view sdkName) {
        const std::string texts = engine::DataFolders::Application() + "/texts/";
        engine::File::Write(texts + "StaticConfig.json", R"({"DEVELOP_MODE": "1"})");
        engine::File::Write(texts + "BuildInfo.json", Format(R"({{"SdkName": "{0}"}})", sdkName));
        testing_support::InstallBundles({
            {"update.dat",
             {{"Scenes/AutoUpdating_en", "AutoUpdating_en.scene.json", R"({"objects": [{
                "name": "Logo", "components": {"SpriteRenderer": {"sprite": "logo.sprite.json"}}}]})"},
              {"Scenes/AutoUpdating", "AutoUpdating.scene.json", R"({"objects": [{"name": "PlainScreen"}]})"},
              {"", "logo.sprite.json", R"({"atlas": "BeforeUpdate", "sprite": "logo"})"}}},
            {"atlas.dat",
             {{"BeforeUpdate/BeforeUpdate", "first.atlas.json", R"({"texture": "page.png", "sprites": {"logo": {}}})"},
              {"", "page.png", testing_support::Picture(6, 2)}}},
        });
    }

    // Installed while the fixture is built, so it is in place before a test body spawns an entry.
    Ref<testing_support::RecordingCrashService> crashes = testing_support::RecordingCrashService::Install();
};

TEST_F(GameEntryTest, StartsTheUpdatersServicesOnceInARun) {
    Package("ORVO");
    Spawn<GameEntry>();
    EXPECT_TRUE(StaticConfig::DEVELOP_MODE);
    EXPECT_TRUE(SceneObject::Find("_ProcedureTiming"));
    EXPECT_EQ(crashes->applicationId, "e7c41d09ab");
    EXPECT_EQ(crashes->quitAfterReport, false);

    // A second entry in the same run must not start the services again; the start-up line is still
    // logged once.
    Spawn<GameEntry>();
    EXPECT_EQ(TimesLogged("InitBeforeUpdater. fileRootPath: "), 1);
}

TEST_F(GameEntryTest, OpensTheStoredLanguagesUpdateSceneFromItsBundleAndSuppliesItsAtlas) {
    Package("ORVO");
    engine::Preferences::SetString("Brindlemoor_Lang", "en");
    Spawn<GameEntry>();
    ASSERT_TRUE(StepUntil([] { return SceneObject::Find("Logo") != nullptr; }, 5));
    // The page picture is 6 by 2 and the logo's atlas entry gives no rectangle, so a width of 6
    // shows that the sprite really found its atlas.
    EXPECT_EQ(SceneObject::Find("Logo")->GetComponent<engine::SpriteRenderer>()->sprite->GetRect().width, 6);
}

TEST_F(GameEntryTest, ALanguageWithoutAnUpdateSceneOfItsOwnOpensTheGamesOwnAndSaysSo) {
    Package("ORVO");
    // The package has scenes for the plain name and for en. With de the entry falls back to the
    // plain one, whose object is PlainScreen, and logs the missing name once.
    engine::Preferences::SetString("Brindlemoor_Lang", "de");
    Spawn<GameEntry>();
    ASSERT_TRUE(StepUntil([] { return SceneObject::Find("PlainScreen") != nullptr; }, 5));
    EXPECT_EQ(TimesLogged("no update scene \"AutoUpdating_de\""), 1);
    EXPECT_FALSE(SceneObject::Find("Logo"));
}

TEST_F(GameEntryTest, OneChannelHasNoCrashReporting) {
    Package("DAKTU");
    Spawn<GameEntry>();
    EXPECT_FALSE(crashes->applicationId || crashes->handlerEnabled);
}

TEST_F(GameEntryTest, UpdateSceneFollowsTheLanguage) {
    // No language and zh_CN share the scene without a suffix; zh_TW is appended to the name as it
    // is.
    for (auto [language, scene] :
         {std::pair{"", "AutoUpdating"}, {"zh_CN", "AutoUpdating"}, {"zh_TW", "AutoUpdating_zh_TW"}}) {
        StaticConfig::LOCALIZATION = language;
        EXPECT_EQ(GameEntry::UpdateSceneName(), scene);
    }
}

TEST_F(GameEntryTest, DesktopTakesTheLargestResolutionUnlessOneHasBeenChosen) {
    Package("ORVO");
    const Ref<GameEntry> entry = Spawn<GameEntry>();
    // This display lists no modes, so there is no largest one to take and the window keeps its 640
    // by 360.
    engine::Screen::SetDisplay({.native = {1920, 1080}});
    engine::Screen::SetResolution(640, 360, false);
    entry->InitResolution();
    EXPECT_EQ(engine::Screen::Width(), 640);

    engine::Screen::SetDisplay({.native = {1920, 1080}, .modes = {{800, 600}, {1920, 1080}}});
    engine::Screen::SetResolution(640, 360, false);
    entry->InitResolution();
    EXPECT_EQ(engine::Screen::Size(), Vec2(1920, 1080));
    EXPECT_TRUE(engine::Screen::IsFullScreen());

    engine::Screen::SetResolution(640, 360, false);
    // Once a choice is stored, the same display and window that went full screen above are left
    // alone.
    GameLocalDataManager::SetInt(GameLocalDataManager::LOCALDATA_RP_BP_RESOLUTION, 1);
    entry->InitResolution();
    EXPECT_EQ(engine::Screen::Width(), 640);
}

TEST_F(GameEntryTest, TheProgramsFirstStartFillsTheScreenAndAChosenWindowStaysAWindow) {
    Package("ORVO");
    // The first start has to come before the chosen window, because the stored choice would still
    // be there for a later pass.
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "chosen" : "first start");
        engine::Screen::SetDisplay({.native = {2560, 1080}, .modes = {{1280, 720}, {2560, 1080}}});
        engine::Screen::SetResolution(1280, 720, false);
        if (chosen) GameLocalDataManager::SetInt(GameLocalDataManager::LOCALDATA_RP_BP_RESOLUTION, 1);
        const Ref<GameEntry> entry = Spawn<GameEntry>();
        EXPECT_EQ(engine::Screen::IsFullScreen(), !chosen);
        EXPECT_EQ(engine::Screen::Size(), chosen ? Vec2(1280, 720) : Vec2(2560, 1080));
        // The safe area is taken in the screen's size that the entry chose.
        EXPECT_EQ(QVClient::QVGameUtils::GetSafeArea().width, chosen ? 1280 : 2560);
        // The old entry has to be gone before the next pass spawns its own and chooses the screen
        // afresh.
        entry->GetSceneObject()->Destroy();
        Step();
    }
}

TEST_F(GameEntryTest, TheWindowThatThePlayerChoseIsAsHighAsTheStoredResolutionLevel) {
    EXPECT_EQ(GameEntry::ChosenWindow(), (engine::Resolution{1280, 720}));
    struct Case {
        int32_t level, width, height;
    };
    // The level picks a height and the width follows at 16 to 9: level 2 is 480 high, and 480 * 16
    // / 9 = 853.3 gives 853. A level outside the known ones, such as 9, gives the same 1280 by 720
    // as no stored level.
    for (auto [level, width, height] :
         {Case{1, 1280, 720}, Case{2, 853, 480}, Case{3, 1920, 1080}, Case{4, 2560, 1440}, Case{9, 1280, 720}}) {
        SCOPED_TRACE(level);
        ZRUserInfo::SetQualityResolution(level);
        EXPECT_EQ(GameEntry::ChosenWindow(), (engine::Resolution{width, height}));
    }
}

using ZRLoaderTest = testing_support::GameFixture;

TEST_F(ZRLoaderTest, AMissingCatalogueIsEmptyAndABrokenOneIsLoggedToo) {
    // A game without stories has no such file: that is no fault.
    EXPECT_TRUE(ZRLoader::LoadCatalogue<Object>("Table/Story.json"));
    EXPECT_EQ(TimesLogged("Table/Story.json"), 0);

    // Text that cannot be parsed also yields a usable catalogue, but unlike a missing file it
    // leaves an error with the path.
    testing_support::InstallDataFile("Table/StoryBG.json", engine::ToBytes("not an object graph"));
    EXPECT_TRUE(ZRLoader::LoadCatalogue<Object>("Table/StoryBG.json"));
    EXPECT_TRUE(TakeError("The catalogue \"Table/StoryBG.json\" cannot be loaded: "));
}

}  // namespace
}  // namespace ZR
