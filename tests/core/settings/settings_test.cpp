/*
 * Checks that settings are applied, announced, stored and read back, from graphics options and
 * screen size to user values, account data and the static configuration. A second ZRSetting stands
 * for the next start of the game: it knows nothing of the first but what Preferences kept. The
 * screen tests set a display or window size first and then read what the setting made of it. The
 * configuration tests write JSON files to the application and persistent folders and call
 * InitStaticConfig to combine them.
 */
#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "core/settings/game_local_data_manager.h"
#include "core/settings/static_config.h"
#include "core/settings/zr_setting.h"
#include "core/settings/zr_user_info.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/preferences.h"
#include "engine/math/quat.h"
#include "engine/render/graphics.h"
#include "events/qv_scope.h"
#include "support/game/game_fixture.h"
#include "ui/widgets/setting_events.h"

namespace ZR {
namespace {

using engine::DataFolders::Persistent, engine::Preferences, engine::Screen, QVClient::Scope::QVScope;
using Store = GameLocalDataManager;

class SettingsTest : public testing_support::GameFixture {
protected:
    // Writes the copy that ships with the application. The outer copy, which takes precedence,
    // lies in the persistent folder under the same file name.
    static void WritePackagedConfig(std::string_view json) {
        engine::File::Write(engine::DataFolders::Application() + "/texts/StaticConfig.json", json);
    }
};

TEST_F(SettingsTest, FirstStartAppliesTheDefaultsAndTheNextWhatWasStored) {
    std::string events;
    // The listeners must be in place before InitValues, since starting already announces the
    // values.
    QVScope::Globe()->Listen<EventSwitchCharacterEffect>(
        [&](auto& event) { events += Format("effect {0}, ", event.isOn); });
    QVScope::Globe()->Listen<EventSwicthFrostedGlassBlur>(
        [&](auto& event) { events += Format("blur {0}, ", event.Tier); });
    ZRSetting setting;
    setting.InitValues();
    EXPECT_TRUE(setting.enableBattleOutline && setting.is2DLiveBoardGirl && !setting.enableBloom);
    EXPECT_EQ(setting.bgmVolume, 0.6f);
    EXPECT_EQ(Screen::VerticalSyncCount(), 2);

    setting.SetQuality(5);
    setting.SetQuality(1);
    setting.SetAntiAliasing(true);
    setting.SetCharShadow(true);
    // Undoes the effect without touching the stored choice, so the 4 found at the end must come
    // from the next start.
    engine::Graphics::SetMultisampling(0);
    ZRSetting nextRun;
    nextRun.InitValues();
    // Covers both starts and the setters between them: it opens with the defaults, False and -1,
    // and closes with the stored True and 2.
    EXPECT_EQ(events, "effect False, blur -1, blur 2, effect True, effect True, blur 2, ");
    EXPECT_TRUE(nextRun.enableBattleSceneProp);
    EXPECT_EQ(engine::Graphics::Multisampling(), 4);
}

TEST_F(SettingsTest, ResolutionLevelsScaleTheRawSizeAndNeverExceedIt) {
    Screen::SetDisplay({.native = {2400, 1080}});
    ZRSetting setting;
    const struct {
        int32_t level, width, height;
        // Level 2 asks for 480 lines: 2400 * 480 / 1080 = 1066.7, cut to 1066. Level 4 is held at
        // the raw size. Level 9 does not exist and falls back to the size of level 1. Neither of
        // the last two counts as supported.
        bool supported;
    } cases[] = {{2, 1066, 480, true}, {1, 1600, 720, true}, {4, 2400, 1080, false}, {9, 1600, 720, false}};
    for (auto [level, width, height, supported] : cases) {
        // Braces turn any int32_t into the enum, even one without an enumerator such as 9.
        setting.SetQualityResolution(QualitySetting::QualityResolution{level});
        EXPECT_EQ(std::pair(Screen::Width(), Screen::Height()), std::pair(width, height));
        EXPECT_FLOAT_EQ(setting.ResolutionScaler(), height / 1080.f);
        EXPECT_EQ(setting.IsQualityResolutionSupport(level), supported);
    }
    // Setting the level and asking whether it is supported both meet the unknown 9, but the log
    // has it once.
    EXPECT_EQ(TimesLogged("There is no resolution level 9"), 1);
    // The fallback is what gets stored, not the 9 that was asked for.
    EXPECT_EQ(Preferences::GetInt("SETTING_QUALITY_RESOLUTION"), 1);

    // A level that no longer exists, left by an older version, gives way to the standard one for good.
    Preferences::SetInt("SETTING_QUALITY_RESOLUTION", -1);
    ZRSetting nextRun;
    nextRun.InitValues();
    EXPECT_EQ(TimesLogged("There is no resolution level -1"), 1);
    EXPECT_EQ(nextRun.qualityResolution, QualitySetting::QualityResolution::Standard);
    EXPECT_EQ(Preferences::GetInt("SETTING_QUALITY_RESOLUTION"), 1);
    EXPECT_EQ(std::pair(Screen::Width(), Screen::Height()), std::pair(1600, 720));
}

TEST_F(SettingsTest, InAWindowTheLevelsKeepTheWindowsShapeRatherThanTheDisplays) {
    Screen::SetDisplay({.native = {1280, 800}});
    Screen::ReportSize(1280, 720);
    ZRSetting setting;
    setting.SetQualityResolution(QualitySetting::QualityResolution::Standard);
    // The window is 16:9 on a 16:10 display. The display's shape would give 1152 x 720 here.
    EXPECT_EQ(std::pair(Screen::Width(), Screen::Height()), std::pair(1280, 720));
    setting.SetQualityResolution(QualitySetting::QualityResolution::Low);
    // 1280 * 480 / 720 = 853.3, cut to 853.
    EXPECT_EQ(std::pair(Screen::Width(), Screen::Height()), std::pair(853, 480));
}

TEST_F(SettingsTest, AWindowChangedFromFullScreenFillsAsAChosenWindowOfThatShapeDoes) {
    struct Shape {
        int32_t width, height;
    };
    // Gives the picture size after the window takes the given shape, starting either as a window
    // or from full screen. Both ways must lead to the same size.
    const auto pictureAfter = [](bool startedFullScreen, Shape shape) {
        Screen::SetDisplay({.native = {3840, 2160}});
        Screen::ReportSize(1280, 720);
        if (startedFullScreen) Screen::SetResolution(3840, 2160, true);
        ZRSetting setting;
        setting.InitValues();
        // Comes after InitValues on purpose: it plays the part of a window resized while the game
        // runs.
        Screen::ReportSize(shape.width, shape.height);
        return std::pair(Screen::Width(), Screen::Height());
    };
    // A tall, a very wide and a square window, then one with the display's own 16:9 shape.
    for (Shape shape : {Shape{1080, 1920}, Shape{3840, 1080}, Shape{1000, 1000}, Shape{1280, 720}}) {
        SCOPED_TRACE(Format("{0} x {1}", shape.width, shape.height));
        const auto chosen = pictureAfter(false, shape);
        EXPECT_EQ(pictureAfter(true, shape), chosen);
        EXPECT_FALSE(Screen::IsFullScreen());
        // The picture keeps the window's shape, to a pixel.
        EXPECT_NEAR(static_cast<float>(chosen.first) / static_cast<float>(chosen.second),
                    static_cast<float>(shape.width) / static_cast<float>(shape.height), 0.01f);
    }
}

TEST_F(SettingsTest, UserValuesGoUnderTheirKeysAndSecretsUnderNone) {
    // Stored before the user id is saved, so it does not belong to "wren".
    ZRUserInfo::SetIs2DLiveBoardGirl(false);
    ZRUserInfo::SaveUserID("wren");
    // "wren" has no value yet, so the default true comes back, and reading it also writes it under
    // the user's key, as the next line shows.
    EXPECT_TRUE(ZRUserInfo::GetIs2DLiveBoardGirl());
    EXPECT_EQ(Preferences::GetInt("wrenIs2DLiveBoardGirl"), 1);

    EXPECT_TRUE(ZRUserInfo::LoadPVPBattleAccelerate());
    ZRUserInfo::SetPVPBattleAccelerate(2);
    // True with nothing stored, but false for a stored 2.
    EXPECT_FALSE(ZRUserInfo::LoadPVPBattleAccelerate());
    EXPECT_EQ(Preferences::GetInt("__PVP_Battle_Accelerate"), 2);

    ZRUserInfo::SaveUserPassword("hunter2");
    EXPECT_EQ(ZRUserInfo::LoadUserPassword(), "hunter2");
    // The password can be read back, yet Preferences has no entry named after it.
    EXPECT_FALSE(Preferences::HasKey("Password"));
    ZRUserInfo::RemoveUserPassword();
    EXPECT_EQ(ZRUserInfo::LoadUserPassword(), "");
}

TEST_F(SettingsTest, AccountStoreCachesWhatItReadsAndKeepsServersApart) {
    // Reading an absent key returns the default and also keeps it, which is why HasKey is true on
    // the next line.
    EXPECT_EQ(Store::GetInt("map", 3), 3);
    EXPECT_TRUE(Store::HasKey("map"));
    // The kept value is an integer, so reading it as a string logs an error and returns the
    // caller's default.
    EXPECT_EQ(Store::GetString("map", "none"), "none");
    EXPECT_TRUE(TakeError("local data : cannt parse to string !  key : map"));
    Store::DeleteKey("map");
    // Deleting removes the kept 3 as well; otherwise 3 would come back instead of the new default
    // 9.
    EXPECT_EQ(Store::GetInt("map", 9), 9);

    Framework::GamePatcher::serverTag = "s1";
    // The tag is part of the stored key, so the value kept under the former key is not seen on
    // this server.
    EXPECT_FALSE(Store::HasKey("map"));
    EXPECT_EQ(Store::FormatKey("map"), "_s1_map");
    // This key is exempt from the prefix and is the same on every server.
    EXPECT_EQ(Store::FormatKey(Store::LOCALDATA_RP_BP_RESOLUTION), "LOCALDATA_RP_BP_RESOLUTION");
}

TEST_F(SettingsTest, AccountStoreKeepsListsAndVectorsAsText) {
    Store::SetIntArray("list", {3, 1, 2});
    EXPECT_EQ(Preferences::GetString("__list"), "3,1,2");
    // The same text serves other types: a vector takes the first two of the three numbers, while a
    // quaternion read from them has w = 1.
    EXPECT_EQ(Store::GetVector2("list"), Vec2(3, 1));
    EXPECT_EQ(Store::GetQuaternion("list").w, 1);
    // A number this small would be lost if the text had a fixed count of decimals.
    Store::SetVector3("place", {0.1f, -2, 1e-7f});
    EXPECT_EQ(Store::GetVector3("place"), Vec3(0.1f, -2, 1e-7f));
    EXPECT_TRUE(Store::GetIntArray("absent").empty());
    // The two list types differ for an absent key: strings give one empty element, integers give
    // none.
    EXPECT_EQ(Store::GetStringArray("absent"), std::vector<std::string>{""});
    Store::SetString("list", "1,x");
    // The part that is no number becomes 0 and logs an error, but keeps its place in the list.
    EXPECT_EQ(Store::GetIntArray("list"), (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(TakeError("is no number"));
}

TEST_F(SettingsTest, OuterConfigurationWinsButCannotUndoTheForcedSwitches) {
    WritePackagedConfig(R"({"DEVELOP_MODE": "1", "LOG_ENTRY": "1", "PAY_SANDBOX": "1", "ENABLE_GAMELOGGER": "1"})");
    engine::File::Write(Persistent() + "/StaticConfig.json",
                        R"({"LOG_ENTRY": "true", "RUN_VIA_BUNDLES": "0", "notice": "hi"})");
    StaticConfig::InitStaticConfig();
    EXPECT_TRUE(StaticConfig::DEVELOP_MODE && StaticConfig::RUN_VIA_BUNDLES && QVClient::QVLog::ENABLE_INFO());
    // The outer "true" replaces the packaged "1", and only "1" turns this switch on.
    // RUN_VIA_BUNDLES in turn stays on although the outer file says "0".
    EXPECT_FALSE(StaticConfig::LOG_ENTRY);
    // The packaged file has no such key, so the outer one is not taken over while both files can
    // be read.
    EXPECT_FALSE(StaticConfig::GetStaticConfig("notice"));
    EXPECT_NE(StaticConfig::mergedStaticConfig->find(R"("LOG_ENTRY": "true")"), std::string::npos);

    // Not valid JSON, so the outer file now stands alone. "notice" is found, the switches named
    // only in the packaged file go off, and DEVELOP_MODE stays on though the outer file does not
    // name it.
    WritePackagedConfig("{");
    StaticConfig::InitStaticConfig();
    EXPECT_TRUE(TakeErrors().at(0).starts_with("LoadJsonConfig error: "));
    EXPECT_TRUE(StaticConfig::DEVELOP_MODE);
    EXPECT_FALSE(StaticConfig::PAY_SANDBOX || QVClient::QVLog::ENABLE_INFO());
    EXPECT_EQ(StaticConfig::GetStaticConfig("notice"), "hi");
}

TEST_F(SettingsTest, InfoSwitchIsSetAfterTheDeveloperSwitchAndBeforeTheOthers) {
    WritePackagedConfig(R"({"DEVELOP_MODE": "1", "LOG_ENTRY": "1", "ENABLE_GAMELOGGER": "1"})");
    std::string seen;
    QVClient::QVLog::GetHooks().infoSwitched = [&](bool isOn) {
        // Records the switches at the moment of the call. LOG_ENTRY is still False here and true
        // once InitStaticConfig returns, so a hook must not rely on it yet.
        seen = Format("{0} {1} {2}", isOn, StaticConfig::DEVELOP_MODE, StaticConfig::LOG_ENTRY);
    };
    StaticConfig::InitStaticConfig();
    EXPECT_EQ(seen, "True True False");
    EXPECT_TRUE(StaticConfig::LOG_ENTRY);
}

}  // namespace
}  // namespace ZR
