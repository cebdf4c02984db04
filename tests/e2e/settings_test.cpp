// The settings screen, reached from the login window and from the home screen: the window, which fills the screen or
// takes one of the 16:9 sizes, and the language, each named in itself; both hold at once and are kept for the next
// start.

#include <string>
#include <vector>

#include "core/app/game_entry.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/preferences.h"
#include "engine/os/screen.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/graphics/label.h"
#include "support/game/player_fixture.h"

namespace testing_support {
namespace {

using engine::Screen;

class SettingsScreenTest : public PlayerFixture {
protected:
    static Ref<engine::DropDown> Menu(std::string_view key) {
        const Ref<SceneObject> menu = Widget("UIPanelGameSettings", key);
        return menu ? menu->GetComponent<engine::DropDown>() : nullptr;
    }

    /// Opens the menu where it is drawn and clicks the choice in its list, as a player does.
    void Choose(std::string_view key, std::string_view choice) {
        const Ref<engine::DropDown> menu = Menu(key);
        ASSERT_TRUE(menu && menu->GetSceneObject()->IsActiveInHierarchy()) << key;
        Mouse().Click(menu->GetSceneObject());
        Step(2);
        ASSERT_TRUE(menu->IsOpen()) << key;
        Ref<engine::Label> item;
        for (const Ref<engine::Label>& label : SceneObject::FindComponents<engine::Label>()) {
            if (label->Text() == choice && label != menu->Caption() && label->GetSceneObject()->IsActiveInHierarchy())
                item = label;
        }
        ASSERT_TRUE(item) << choice << " is not in the list of " << key;
        Mouse().Click(item);
        Step(2);
        EXPECT_FALSE(menu->IsOpen());
        EXPECT_EQ(menu->Caption()->Text(), choice);
    }

    static std::string StoredFile() {
        EXPECT_TRUE(engine::Preferences::Save());
        return engine::File::ReadText(engine::DataFolders::Persistent() + "/settings/preferences.json");
    }
};

TEST_F(SettingsScreenTest, ThePlayerChoosesTheWindowAndTheLanguageFromTheLoginAndFromHome) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    EXPECT_EQ(Text("UILogin", "SettingsText"), "设置");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UILogin", "Settings"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelGameSettings"); }));
    Step(2);
    EXPECT_EQ(Text("UIPanelGameSettings", "Title"), "设置");
    ASSERT_TRUE(Menu("Window") && Menu("Language"));
    // The client here stands as a window chosen at the standard level; each language is named in itself.
    EXPECT_EQ(Menu("Window")->Options(),
              (std::vector<std::string>{"全屏", "853 x 480", "1280 x 720", "1920 x 1080", "2560 x 1440"}));
    EXPECT_EQ(Menu("Window")->Caption()->Text(), "1280 x 720");
    EXPECT_EQ(Menu("Language")->Options(), (std::vector<std::string>{"中文", "English"}));
    Screenshot("settings-login");

    // English holds at once, on the settings screen and on the login window under it.
    ASSERT_NO_FATAL_FAILURE(Choose("Language", "English"));
    EXPECT_EQ(Text("UIPanelGameSettings", "Title"), "Settings");
    EXPECT_EQ(Text("UIPanelGameSettings", "WindowCaption"), "Window");
    EXPECT_EQ(Menu("Window")->Options().front(), "Full screen");
    EXPECT_EQ(Text("UILogin", "EnterText"), "Enter the moor");

    // Filling the screen forgets the window, so that the next start fills it too; a window of a size is a window
    // chosen, and the next start opens it so.
    ASSERT_NO_FATAL_FAILURE(Choose("Window", "Full screen"));
    EXPECT_TRUE(Screen::IsFullScreen());
    EXPECT_FALSE(engine::Preferences::HasKey("LOCALDATA_RP_BP_RESOLUTION"));
    ASSERT_NO_FATAL_FAILURE(Choose("Window", "853 x 480"));
    EXPECT_FALSE(Screen::IsFullScreen());
    EXPECT_TRUE(engine::Preferences::HasKey("LOCALDATA_RP_BP_RESOLUTION"));
    EXPECT_EQ(engine::Preferences::GetInt("SETTING_QUALITY_RESOLUTION"), 2);
    EXPECT_EQ(ZR::GameEntry::ChosenWindow(), (engine::Resolution{853, 480}));
    ASSERT_NO_FATAL_FAILURE(Choose("Window", "1920 x 1080"));
    EXPECT_FALSE(Screen::IsFullScreen());
    EXPECT_EQ(ZR::GameEntry::ChosenWindow(), (engine::Resolution{1920, 1080}));
    const std::string stored = StoredFile();
    EXPECT_NE(stored.find("\"LOCALDATA_RP_BP_RESOLUTION\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"SETTING_QUALITY_RESOLUTION\": 3"), std::string::npos) << stored;
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelGameSettings", "Close"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelGameSettings"); }));

    // The home screen reaches the same screen, which shows what was chosen; Chinese again relabels the home screen.
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(Text("UIPanelUIMain", "SettingsText"), "Settings");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Settings"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelGameSettings"); }));
    Step(2);
    EXPECT_EQ(Menu("Window")->Caption()->Text(), "1920 x 1080");
    EXPECT_EQ(Menu("Language")->Caption()->Text(), "English");
    Screenshot("settings-home");
    ASSERT_NO_FATAL_FAILURE(Choose("Language", "中文"));
    EXPECT_EQ(Text("UIPanelGameSettings", "Title"), "设置");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelGameSettings", "Close"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelGameSettings"); }));
    EXPECT_EQ(Text("UIPanelUIMain", "SettingsText"), "设置");
    EXPECT_EQ(Text("UIPanelUIMain", "LogoutText"), "退出登录");
    EXPECT_EQ(StoredFile().find("\"SETTING_QUALITY_RESOLUTION\": 3") != std::string::npos, true);
}

}  // namespace
}  // namespace testing_support
