/*
 * Tests a help window that shows one piece of content at a time and closes when its trigger is
 * clicked. The fixture registers two windows with the window manager, one with a trigger and one
 * without, and supplies two content templates. Show opens a window by name and steps one frame
 * before a test uses it. SetHelpPanelObj then swaps the content held in curPanelObj, and
 * oncloseDele tells how often a close was reported.
 */
#include "ui/widgets/components/help_panel.h"

#include "assets/paths/resource_manager.h"
#include "engine/ui/events/event_trigger.h"
#include "support/game/ui_root_fixture.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {
namespace {

using Framework::ResourceManager;
using Framework::UIControllerManager;

// A help window whose whole screen closes it, saved closed as the tower's is.
constexpr auto kHelpPanel = R"({"active": false, "components": {
        "UiTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "HelpPanel": {"triggerCtl": "@Back"}},
    "children": [{"name": "Back", "components": {
        "UiTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "Image": {}, "EventTrigger": {}}}]})";

constexpr auto kNoTrigger = R"({"components": {"UiTransform": {}, "HelpPanel": {}}})";

// Both content templates use this text, so the tests tell them apart by the object handles and not
// by what is in them.
constexpr auto kContent = R"({"components": {"UiTransform": {}}, "children": [{"name": "Page"}]})";

class HelpPanelTest : public testing_support::UiRootFixture {
protected:
    HelpPanelTest()
        : UiRootFixture({{"ui.dat",
                          {{"UI/Test/HelpPanel", "ui/HelpPanel.template.json", kHelpPanel},
                           {"UI/Test/NoTrigger", "ui/NoTrigger.template.json", kNoTrigger},
                           {"UI/Test/TowerHelp", "ui/TowerHelp.template.json", kContent},
                           {"UI/Test/MapHelp", "ui/MapHelp.template.json", kContent}}}}) {
        windows->RegisterUI("HelpPanel", "UI/Test/HelpPanel");
        windows->RegisterUI("NoTrigger", "UI/Test/NoTrigger");
    }

    Ref<HelpPanel> Show(std::string_view name) {
        const Ref<HelpPanel> help = Cast<HelpPanel>(windows->ShowUI(std::string(name)));
        Step();  // the window's first frame
        return help;
    }

    static Ref<SceneObject> Template(std::string_view path) { return Cast<SceneObject>(ResourceManager::Load(path)); }

    // Fetched after the base fixture is built and before the constructor body, which registers the
    // windows with it.
    Ref<UIControllerManager> windows = UIControllerManager::Instance();
};

TEST_F(HelpPanelTest, ShowsOneContentAtATimeUnderTheWindow) {
    const Ref<HelpPanel> help = Show("HelpPanel");
    ASSERT_TRUE(help);
    help->SetHelpPanelObj(Template("UI/Test/TowerHelp"));
    const Ref<SceneObject> tower = help->curPanelObj;
    ASSERT_TRUE(tower);
    EXPECT_EQ(tower->Parent(), help->GetSceneObject());
    EXPECT_TRUE(tower->FindChild("Page"));

    help->SetHelpPanelObj(Template("UI/Test/MapHelp"));
    const Ref<SceneObject> map = help->curPanelObj;
    // The replaced content goes away by the next frame; its handle then tests false although this
    // test still holds it.
    Step();
    EXPECT_FALSE(tower) << "the earlier content is destroyed";
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Parent(), help->GetSceneObject());

    // Passing null is reported as an error, but it still removes the content shown so far.
    help->SetHelpPanelObj(nullptr);
    EXPECT_TRUE(TakeError("HelpPanel: no help content to show"));
    EXPECT_FALSE(help->curPanelObj);
    Step();
    EXPECT_FALSE(map);
}

TEST_F(HelpPanelTest, AClickAnywhereClosesItEveryTimeItIsShown) {
    int32_t closes = 0;
    const Ref<HelpPanel> help = Show("HelpPanel");
    ASSERT_TRUE(help);
    help->oncloseDele = [&closes] { ++closes; };
    // The trigger is stretched over the whole window, so a click near one edge closes it just as
    // the one near another edge does below.
    mouse.Click(Vec2(20, 600));
    EXPECT_FALSE(help->GetSceneObject()->IsActive());
    EXPECT_EQ(closes, 2) << "by CloseThis, and again as the window is disabled";

    ASSERT_EQ(Show("HelpPanel"), help) << "the closed window is shown again";
    help->oncloseDele = [&closes] { ++closes; };
    mouse.Click(Vec2(1100, 30));
    EXPECT_FALSE(help->GetSceneObject()->IsActive());
    // The second round adds two calls to the first two. Showing the window again must not hook up
    // its trigger twice.
    EXPECT_EQ(closes, 4) << "one close for each click";
    // The listener refers to a local counter, and disabling the window also calls it, so it is
    // removed before the counter goes out of scope.
    help->oncloseDele = nullptr;
}

TEST_F(HelpPanelTest, AWindowWithoutItsTriggerSaysSoAndStaysOpen) {
    const Ref<HelpPanel> help = Show("NoTrigger");
    ASSERT_TRUE(help);
    EXPECT_TRUE(TakeError("HelpPanel: NoTrigger has no event trigger"));
    // A missing trigger does not stop the window from opening; it only leaves clicks without
    // effect.
    mouse.Click(Vec2(500, 300));
    EXPECT_TRUE(help->GetSceneObject()->IsActive());
}

}  // namespace
}  // namespace ZR
