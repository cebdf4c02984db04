// The tower's 3D map in a run, against the stand-in server: the guide round's entry tells the warden's story, its
// scene loads beside the moor, the main screen's background gives way to it, the map shows the levels within reach and
// the avatar on its platform, a click on the next level can be chosen and the one after it not yet, and gained silver
// flies from the avatar to its counter.

#include <algorithm>
#include <map>
#include <utility>

#include <gmock/gmock.h>

#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/sequence/director.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "story/dialog_manager.h"
#include "support/game/tower_driver.h"
#include "tower/infi_map_show_service.h"
#include "tower/ui/infi_map_item_new.h"

namespace testing_support {
namespace {

using ZR::InfiMapItemNew;
using ZR::InfiMapShowService;

class TowerMapTest : public TowerDriver {
protected:
    /// From the home screen through the entry and the choices before the map, to the map with its scene.
    void ReachTheMap(bool enter = true) {
        if (enter) ASSERT_NO_FATAL_FAILURE(EnterAsWren());
        Lua("Tower.Open()");
        ASSERT_TRUE(StepUntil([] { return Settled(); }, 600));
        ASSERT_NO_FATAL_FAILURE(WatchTheEntryStory("tower-story"));
        // The entry shows no button that leads nowhere: only the one that enters.
        EXPECT_THAT(ButtonsShown("UIPanelInfiEntry"), testing::ElementsAre("Confirm"));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiEntry", "Confirm"));
        ASSERT_NO_FATAL_FAILURE(TakeTheFirstChoicesOfTheRun());
        ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
        ASSERT_TRUE(StepUntil([this] { return show->IsSceneLoaded() && show->CharIns() && show->DirectorIns; }, 600))
            << "the map's scene, avatar or sequence is missing";
    }

    /// The names of the buttons that the panel shows.
    static std::vector<std::string> ButtonsShown(std::string_view panel) {
        std::vector<std::string> shown;
        const Ref<SceneObject> confirm = Widget(panel, "Confirm");
        const Ref<SceneObject> root = confirm ? confirm->Parent() : nullptr;
        if (!root) return shown;
        for (const Ref<engine::Button>& button : root->GetComponentsInChildren<engine::Button>()) {
            if (button->GetSceneObject()->IsActiveInHierarchy()) shown.emplace_back(button->GetSceneObject()->Name());
        }
        return shown;
    }

    /// The map's nodes, those that can be chosen now first.
    std::vector<Ref<InfiMapItemNew>> Nodes() const {
        const Ref<SceneObject> layout = show->LayoutIns();
        std::vector<Ref<InfiMapItemNew>> nodes =
            layout ? layout->GetComponentsInChildren<InfiMapItemNew>() : std::vector<Ref<InfiMapItemNew>>{};
        std::ranges::stable_partition(nodes, [](const auto& node) { return node->reactCol->Enabled(); });
        return nodes;
    }

    static bool BackgroundShown() {
        return Lua<bool>(R"(local main = UI.open.UIPanelInfiTower
                            return QVClient.LuaInterface.UIInterface.GameObjIsActive(main:Child("Background")))");
    }

    static std::string FloorCounter() { return Text("UIPanelInfiMap", "Floor"); }

    /// The greatest distance between two of the map's nodes as the window shows them, for the height that the
    /// window is drawn at.
    float Spread() const {
        std::vector<engine::Vec2> points;
        for (const Ref<InfiMapItemNew>& node : Nodes()) {
            const engine::Vec3 at = show->infiCam->WorldToScreen(node->GetTransform()->Position());
            points.emplace_back(at.x, at.y);
        }
        float spread = 0;
        for (const engine::Vec2 one : points)
            for (const engine::Vec2 other : points) spread = std::max(spread, (one - other).Length());
        return spread / static_cast<float>(std::max(show->infiCam->PixelHeight(), 1));
    }
    /// How near a tall window's view of the map comes to a square one's of its height.
    static constexpr float kAsLarge = 0.95f;

    Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    /// An old monitor's window, narrower than the default one.
    static constexpr int32_t kSquareWidth = 1024, kSquareHeight = 768;
};

TEST_F(TowerMapTest, TheMapFillsAWindowOfAnotherShapeAsWhenItOpenedInThatShape) {
    // The shape is set on the home screen, before the tower opens; then changed while the map shows, and back.
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    engine::Screen::ReportSize(kSquareWidth, kSquareHeight);
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ReachTheMap(false));
    StepSeconds(1);
    const auto seen = [this] {
        // The map's nodes as parts of the window's width and height, and the view's angle.
        std::vector<float> layout{show->infiCam->fieldOfView};
        for (const Ref<InfiMapItemNew>& node : Nodes()) {
            const engine::Vec3 at = show->infiCam->WorldToScreen(node->GetTransform()->Position());
            layout.insert(layout.end(), {at.x / engine::Screen::Size().x, at.y / engine::Screen::Size().y});
        }
        return layout;
    };
    ASSERT_TRUE(show->infiCam);
    const std::vector<float> opened = seen();
    ASSERT_GT(opened.size(), 1u) << "the map shows no node";
    Screenshot("tower-map-square");
    engine::Screen::ReportSize(kWidth, kHeight);
    StepSeconds(1);
    const std::vector<float> wide = seen();
    EXPECT_NE(wide.front(), opened.front()) << "the view does not fit the wider window";
    engine::Screen::ReportSize(kSquareWidth, kSquareHeight);
    StepSeconds(1);
    const std::vector<float> again = seen();
    ASSERT_EQ(again.size(), opened.size());
    for (size_t at = 0; at < opened.size(); ++at) EXPECT_NEAR(again[at], opened[at], 0.01f) << "at " << at;
    Screenshot("tower-map-square-again");

    // The sweep of shapes that desktops have: every node in view, the floor counter and the help along the top. A
    // window taller than wide shows the map as large as a square window of its height does, not shrunk to a strip
    // across its middle.
    std::map<std::pair<int32_t, int32_t>, float> spreads;
    for (const auto& [width, height] :
         {std::pair(720, 1280), std::pair(1000, 1000), std::pair(2000, 1000), std::pair(2560, 1080),
          std::pair(3840, 1080), std::pair(2560, 720), std::pair(480, 360), std::pair(kSquareWidth, kSquareHeight)}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        engine::Screen::ReportSize(width, height);
        StepSeconds(1);
        const std::vector<float> layout = seen();
        ASSERT_EQ(layout.size(), opened.size());
        for (size_t at = 1; at < layout.size(); ++at)
            EXPECT_TRUE(layout[at] > 0.02f && layout[at] < 0.98f) << "a node stands at " << layout[at] << ", at " << at;
        spreads[{width, height}] = Spread();
        for (const char* top : {"Floor", "Help"}) {
            const engine::Ref<SceneObject> widget = Widget("UIPanelInfiMap", top);
            ASSERT_TRUE(widget) << top;
            engine::Canvas::UpdateAll();
            const auto rect = engine::Cast<engine::UiTransform>(widget->GetTransform());
            const engine::Vec2 middle =
                engine::UiTransform::WorldToScreen(rect->LocalToWorldPoint(engine::Vec3(rect->GetRect().Center())),
                                                   engine::Canvas::Around(widget)->EventCamera());
            EXPECT_GT(middle.y / engine::Screen::Size().y, 0.85f) << top << " floats below the top";
            EXPECT_TRUE(middle.x > 0 && middle.x < engine::Screen::Size().x) << top << " is off the window";
        }
        Screenshot(engine::Format("tower-map-{0}x{1}", width, height));
    }
    const float tall = spreads[{720, 1280}], square = spreads[{1000, 1000}];
    EXPECT_GE(tall, kAsLarge * square) << "the map is small in a tall window";
    const std::vector<float> last = seen();
    for (size_t at = 0; at < opened.size(); ++at) EXPECT_NEAR(last[at], opened[at], 0.01f) << "at " << at;
}

TEST_F(TowerMapTest, TheMapSceneLoadsAndTheMapShowsItsLevelsInPlaceOfTheBackground) {
    ASSERT_NO_FATAL_FAILURE(ReachTheMap());
    EXPECT_TRUE(engine::Scenes::Find("ReVivuZo"));
    ASSERT_TRUE(show->infiCam);
    EXPECT_FALSE(BackgroundShown());
    EXPECT_EQ(FloorCounter(), "1/7");
    // The next floor's level can be chosen; the one after it is shown, but not yet.
    const std::vector<Ref<InfiMapItemNew>> nodes = Nodes();
    ASSERT_EQ(nodes.size(), 2u);
    const Ref<InfiMapItemNew> next = nodes[0];
    EXPECT_EQ(next->LevelType(), 1);
    EXPECT_TRUE(next->reactCol->Enabled());
    EXPECT_FALSE(nodes[1]->reactCol->Enabled());
    EXPECT_EQ(nodes[1]->LevelType(), 4);
    StepSeconds(0.5f);
    Screenshot("tower-map-nodes");
    // A level's name stands centred over its node.
    for (const Ref<InfiMapItemNew>& node : nodes) {
        const Ref<engine::Label> title = node->textCom;
        if (!title || !title->GetSceneObject()->IsActiveInHierarchy()) continue;
        const engine::Rect ink = title->TextBounds();
        const engine::Vec3 inkCentre = title->GetTransform()->LocalToWorldPoint({ink.Center().x, ink.Center().y, 0});
        const float inkX = engine::UiTransform::WorldToScreen(inkCentre, show->infiCam).x;
        const float nodeX = engine::UiTransform::WorldToScreen(node->GetTransform()->Position(), show->infiCam).x;
        EXPECT_NEAR(inkX, nodeX, 3) << title->Text() << " stands beside its node";
        // And it reads as its own level's: no other level's node stands nearer to it on the screen.
        const engine::Vec2 ink2 = engine::UiTransform::WorldToScreen(inkCentre, show->infiCam);
        const auto away = [&](const Ref<InfiMapItemNew>& each) {
            return (engine::UiTransform::WorldToScreen(each->GetTransform()->Position(), show->infiCam) - ink2)
                .Length();
        };
        for (const Ref<InfiMapItemNew>& other : nodes) {
            if (other != node) EXPECT_LT(away(node), away(other)) << title->Text() << " stands by another level";
        }
    }

    // Gained silver flies from the avatar to its counter.
    Lua("ZR.InfiMapShowService.Instance:PushEFXTask(ZR.InfiMapShowService.E_EFXTYPE.SILVER)");
    ASSERT_TRUE(StepUntil([this] { return show->EfxFlags[0] == InfiMapShowService::E_EFXSTATE::PLAYING; }, 120));
    StepSeconds(0.3f);
    Screenshot("tower-map-silver-flight");
    ASSERT_TRUE(StepUntil([this] { return show->EfxFlags[0] == InfiMapShowService::E_EFXSTATE::IDLE; }, 600));

    for (const std::string& error : TakeErrors()) ADD_FAILURE() << error;
}

TEST_F(TowerMapTest, TheAvatarStandingOnALevelLeavesItsNameInSight) {
    ASSERT_NO_FATAL_FAILURE(ReachTheMap());
    const Ref<InfiMapItemNew> next = Nodes().at(0);
    ASSERT_NO_FATAL_FAILURE(ClickTheNextLevel());
    // At the walk's end the avatar stands on the level's stone, under its name.
    ASSERT_TRUE(StepUntil([this] { return !show->IsDirectorPlaying(); }, 600)) << "the walk does not end";
    const Ref<engine::Label> title = next->textCom;
    ASSERT_TRUE(title && title->GetSceneObject()->IsActiveInHierarchy()) << "the level shows no name";
    engine::Rect ink = title->TextBounds();
    const auto onScreen = [this](Ref<engine::Transform> from, engine::Vec2 point) {
        return engine::UiTransform::WorldToScreen(from->LocalToWorldPoint({point.x, point.y, 0}), show->infiCam);
    };
    const engine::Vec2 low = onScreen(title->GetTransform(), ink.Min()),
                       high = onScreen(title->GetTransform(), ink.Max());
    ink = engine::Rect::FromMinMax(engine::Vec2::Min(low, high), engine::Vec2::Max(low, high));
    std::optional<engine::Vec2> least, most;
    for (const float x : {0.f, 1.f}) {
        for (const float y : {0.f, 1.f}) {
            const auto corner = ScreenSpot::Drawn(show->CharIns(), {x, y, 0.5f});
            if (!corner) continue;
            least = least ? engine::Vec2::Min(*least, corner->position) : corner->position;
            most = most ? engine::Vec2::Max(*most, corner->position) : corner->position;
        }
    }
    ASSERT_TRUE(least) << "the avatar is not drawn";
    const engine::Rect avatar = engine::Rect::FromMinMax(*least, *most);
    Screenshot("tower-map-arrived");
    EXPECT_FALSE(avatar.Overlaps(ink)) << "the avatar at " << avatar.Min().ToString() << " to "
                                       << avatar.Max().ToString() << " covers the name \"" << title->Text() << "\" at "
                                       << ink.Min().ToString() << " to " << ink.Max().ToString();
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << error;
}

}  // namespace
}  // namespace testing_support
