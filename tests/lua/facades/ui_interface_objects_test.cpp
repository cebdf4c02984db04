// Creating, finding, placing and sizing UI objects by handle, as the scripts do.

#include <limits>

#include "assets/asset_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/os/screen.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/ui_transform.h"
#include "lua/facades/ui_interface.h"
#include "support/engine/checked_fixture.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "tables/rows/items.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/widgets/components/ui_item_event_listener.h"

namespace QVClient::LuaInterface {
namespace {

// The numbers and omissions here are used by the tests: the card is 100 by 40 and the icon 10 by
// 10, the canvas group is registered for the card but not for the icon, and the title has a label
// but no image. Icon and Title are the keys by which scripts find the children.
constexpr auto kCard = R"({
    "components": {
        "UiTransform": {"sizeDelta": [100, 40]},
        "CanvasGroup": {},
        "Canvas": {},
        "RowLayout": {},
        "QVUIControlInfoReg": {"controlRegInfo": {"key": "Card", "sourceGo": "@",
            "m_comRegInfo": ["@:CanvasGroup", "@:Canvas"],
            "m_childCtlRegInfo": [
                {"key": "Icon", "sourceGo": "@Icon", "m_comRegInfo": ["@Icon:Image"]},
                {"key": "Title", "sourceGo": "@Title", "m_comRegInfo": ["@Title:Label"]}]}}
    },
    "children": [
        {"name": "Icon", "components": {"UiTransform": {"sizeDelta": [10, 10]}, "Image": {}}},
        {"name": "Title", "components": {"UiTransform": {}, "Label": {"text": "Hello"}}}]})";

// Has no registration block, so an object can be made from it while registering its controls
// fails.
constexpr auto kBare = R"({"components": {"UiTransform": {}}})";

class UIInterfaceObjectsTest : public testing_support::ScriptFixture {
protected:
    // The sample scripts are booted before the UI root is started. The short name UI is a Lua
    // global and not a local, because each later Lua call is a chunk of its own and would not see
    // a local.
    UIInterfaceObjectsTest() {
        BootSample();
        ui = testing_support::StartUiRoot(
            {{"cards.dat",
              {{"UI/Card", "ui/Card.template.json", kCard}, {"UI/Bare", "ui/Bare.template.json", kBare}}}});
        Lua("UI = QVClient.LuaInterface.UIInterface");
    }

    // Makes a card synchronously. The script function takes the parent before the configuration
    // bits, the reverse of this helper, which is why the placeholders are filled with parent
    // first.
    int32_t Create(int32_t cfg, int32_t parent = 0) {
        return Lua<int32_t>(Format("return UI.CreateUISceneNode(0, 'UI/Card', {0}, {1}, '', 0)", parent, cfg));
    }

    // Runs a fixed number of frames and asset updates instead of waiting for a result, so it also
    // ends in the tests that expect nothing to arrive.
    void Settle() {
        for (int tick = 0; tick < 16; ++tick) {
            Step();
            ZR::Framework::AssetManager::Update();
        }
    }

    Ref<QVUIManager> ui;
};

TEST_F(UIInterfaceObjectsTest, CreationBitsChooseTheParentAndTheCanvas) {
    const int32_t panel = Create(4);
    struct Case {
        int32_t cfg;
        int32_t parent;
        Ref<Transform> expectedParent;
        E_UICanvasType canvas;
    };
    const Ref<Transform> panelTransform = QVUIGoCacheMgr::Ins()->GetTransform(panel);
    // Read as bits: 4 attaches the object, to the given parent if there is one and otherwise to a
    // root canvas. Adding 2 leaves it without a parent even when one is named, as 6 shows. Adding
    // 8 puts it under the foreground canvas while its recorded type stays Noraml. The part from 16
    // upwards chooses the recorded canvas: 16 is Foreground, 48 is ScreenShot and 80 is
    // GirlTouchCanvas. The last two lack bit 4 and so have no parent.
    for (const Case& each : {
             Case{4, 0, ui->GetRootCanvas(E_UICanvasType::Noraml), E_UICanvasType::Noraml},
             Case{6, panel, nullptr, E_UICanvasType::Noraml},
             Case{12, 0, ui->GetRootCanvas(E_UICanvasType::Foreground), E_UICanvasType::Noraml},
             Case{4, panel, panelTransform, E_UICanvasType::Noraml},
             Case{16 + 4, 0, ui->GetRootCanvas(E_UICanvasType::Foreground), E_UICanvasType::Foreground},
             Case{48, 0, nullptr, E_UICanvasType::ScreenShot},
             Case{80, 0, nullptr, E_UICanvasType::GirlTouchCanvas},
         }) {
        SCOPED_TRACE(each.cfg);
        const int32_t handle = Create(each.cfg, each.parent);
        const Ref<QVUIGoCache> entry = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->transform()->Parent(), each.expectedParent);
        EXPECT_EQ(entry->CanvasType(), each.canvas);
        // The local scale must be one whatever the parent, so hanging an object under a canvas or
        // a panel does not leave a converted scale behind.
        EXPECT_EQ(entry->transform()->LocalScale(), (Vec3{1, 1, 1}));
    }
    // isAsync 2 is not 1: the object comes at once.
    EXPECT_NE(Lua<int32_t>("return UI.GetChildByNameKey(UI.CreateUISceneNode(2, 'UI/Card', 0, 4, '', 0), 'Icon')"), 0);
}

TEST_F(UIInterfaceObjectsTest, AsynchronousCreationTellsTheScriptsByRequestId) {
    // Recording starts before the request, so the completion event cannot slip by.
    RecordEvents();
    // With isAsync 1 the returned number is a request id and not an object handle. The scripts
    // match it against the first value of the completion event, and the second value there is the
    // handle.
    const int32_t request = Lua<int32_t>("return UI.CreateUISceneNode(1, 'UI/Card', 0, 4, '', 0)");
    EXPECT_NE(request, 0);
    Settle();
    const std::string events = TakeEvents();
    ASSERT_NE(events.find("UIAsyncLoadFinished("), std::string::npos) << events;
    // Finds the first comma after the event's name and reads the number behind it. From
    // UIAsyncLoadFinished(3,41,0,0) this cuts "41,0,0)", and stoi stops at the next comma, giving
    // 41.
    const int32_t handle = std::stoi(events.substr(events.find(',', events.find("UIAsyncLoadFinished(")) + 1));
    // Builds the complete event from both numbers, so the request id is checked too and not just
    // the parsed handle.
    EXPECT_NE(events.find(Format("UIAsyncLoadFinished({0},{1},0,0)", request, handle)), std::string::npos) << events;
    EXPECT_EQ(QVUIGoCacheMgr::Ins()->GetTransform(handle)->Parent(), ui->GetRootCanvas(E_UICanvasType::Noraml));

    // A template that does not exist: no event follows.
    Lua("UI.CreateUISceneNode(1, 'UI/Nothing', 0, 4, '', 0)");
    Settle();
    // Drops the errors of the failed load, which are not the subject of this check; what counts is
    // that no completion event was sent.
    TakeErrors();
    EXPECT_EQ(TakeEvents().find("UIAsyncLoadFinished"), std::string::npos);
}

TEST_F(UIInterfaceObjectsTest, SynchronousCreationOfAMissingTemplateGivesNoHandle) {
    // Zero is the value for no object, so a script can test the result without catching an error.
    EXPECT_EQ(Lua<int32_t>("return UI.CreateUISceneNode(0, 'UI/Nothing', 0, 4, '', 0)"), 0);
    EXPECT_TRUE(TakeError("UI/Nothing"));
    // Clears whatever else the missing template logged, so that the next expected error can only
    // come from the bare one.
    TakeErrors();
    // A failed registration is logged, but the object exists and its handle is returned. The
    // caller still owns something to destroy.
    EXPECT_NE(Lua<int32_t>("return UI.CreateUISceneNode(0, 'UI/Bare', 0, 4, '', 0)"), 0);
    EXPECT_TRUE(TakeError("Register UIControl Info Failed!!! "));
}

TEST_F(UIInterfaceObjectsTest, DestroyedHandlesGiveTheDefaults) {
    const int32_t card = Create(4 + 1);
    // The global card keeps the number of an object that is gone, the usual case of a script
    // holding on to an old handle.
    Lua(Format("card = {0} UI.Destroy(card, 1)", card));
    // Tries a destroyed handle, zero, a negative one and one not given out. A handle yields 21
    // values, so the 26 compared are all those of the destroyed card and the first five of handle
    // 0; for the rest it is enough that no call raises. ipairs stops at the first nil, so a
    // missing result would shorten the list, and this is why the last call is compared with nil
    // and adds a boolean. Note that the default scale is 1 and the tip position 6,0,0, not zeros.
    EXPECT_EQ(Lua<std::string>(R"(
        local parts = {}
        local function add(...) for _, v in ipairs({...}) do parts[#parts + 1] = tostring(v) end end
        for _, h in ipairs({card, 0, -5, 123456789}) do
            UI.SetLocalPosition(h, 1, 2, 3)
            add(UI.GetLocalPosition(h))
            add(UI.GetLocalScale(h))
            add(UI.GetEquipTipsPosition(h))
            add(UI.GetSceneNodeNameById(h) == "", UI.GameObjIsActive(h), UI.SetCActive(h, true))
            add(UI.GetWidth(h), UI.GetSiblingIndex(h), UI.GetChildByNameKey(h, "Icon"), UI.CheckUIInScreen(h))
            add(UI.SetImageSizeByTextLabel(h, h, 10, 0, 0))
            add(UI.CalculateAroundPos(h, 4).Count, UI.GetOpeartionEventData(h, 1) == nil)
        end
        return table.concat(parts, " ", 1, 26))"),
              "0.0 0.0 0.0 1.0 1.0 1.0 6.0 0.0 0.0 true false false 0.0 0 0 0 -1 0.0 0.0 0 true "
              "0.0 0.0 0.0 1.0 1.0");
}

TEST_F(UIInterfaceObjectsTest, TransformsReadBackAsTheScriptsExpect) {
    Lua(Format("card = {0}", Create(4)));
    // The rotation is set in degrees but read back as the x, y and z of a quaternion. A turn of 90
    // degrees about y therefore gives sin 45, about 0.7071, in the middle.
    EXPECT_EQ(Lua<std::string>(R"(
        UI.SetLocalRotation(card, 0, 90, 0)
        local x, y, z = UI.GetLocalRotation(card)
        return string.format("%.4f %.4f %.4f", x, y, z))"),
              "0.0000 0.7071 0.0000");
    // The getters return several plain numbers, which the braces gather into tables. The anchored
    // position carries a third value, its depth, and it must come back as well.
    EXPECT_EQ(Lua<std::string>(R"(
        UI.SetLocalScale(card, 2, 3, 4)
        UI.SetAnchoredPosition(card, 5, 6, 7)
        local a = {UI.GetLocalScale(card)}
        local b = {UI.GetAnchoredPosition(card)}
        UI.SetSizeDelta(card, 30, 20)
        local w, h = UI.GetSizeDelta(card)
        return table.concat(a, ",") .. " " .. table.concat(b, ",") .. " " .. w .. "," .. h)"),
              "2.0,3.0,4.0 5.0,6.0,7.0 30.0,20.0");

    // Both forms of GetPosition: three numbers for a handle, a vector for a tip's rect; out vectors come back too.
    EXPECT_EQ(Lua<std::string>(R"(
        UI.SetPosition(card, 1, 2, 3)
        local x, y, z = UI.GetPosition(card)
        local tip = UI.GetPosition(nil, engine.Vec2(0, 0))
        local start, finish = UI.GetPointsByGOID(12345, card, card, 0, false)
        return string.format("%g %g %g %g %g %d", x, y, z, tip.x, start.x + finish.y,
            UI.CalculateAroundPos(card, 7).Count))"),
              "1 2 3 0 0 7");

    // SetParent to a handle without an object: the top of the scene, with a fresh local pose.
    const Ref<Transform> card = QVUIGoCacheMgr::Ins()->GetTransform(Lua<int32_t>("return card"));
    Lua("UI.SetParent(card, 987654)");
    EXPECT_EQ(card->Parent(), nullptr);
    // The scale was 2,3,4 and the position 1,2,3 before the move, so ones and zeros here prove a
    // reset and not a pose that was never changed.
    EXPECT_EQ(card->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(card->LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(UIInterfaceObjectsTest, PaddingRoundsUpOneSide) {
    Lua(Format("card = {0}", Create(4)));
    // The card's template has a RowLayout, and asking for the base type LayoutGroup finds it.
    const Ref<engine::LayoutGroup> group = QVUIGoCacheMgr::Ins()
                                               ->GetTransform(Lua<int32_t>("return card"))
                                               ->GetSceneObject()
                                               ->GetComponent<engine::LayoutGroup>();
    // Side 2 is right and 3 is top, and 5 names no side. Rounding goes up towards the larger
    // number: 3.2 becomes 4, but -1.5 becomes -1 and not -2.
    Lua("UI.SetLayoutGroupPadding(card, 2, 3.2) UI.SetLayoutGroupPadding(card, 3, -1.5) "
        "UI.SetLayoutGroupPadding(card, 5, 9)");
    EXPECT_EQ(group->Padding().right, 4);
    EXPECT_EQ(group->Padding().top, -1);
    // Left and bottom have not been set yet, so a sum of zero shows that the call with side 5
    // changed neither.
    EXPECT_EQ(group->Padding().left + group->Padding().bottom, 0);
    // What does not fit takes the nearest whole number that does; no number gives 0.
    Lua("UI.SetLayoutGroupPadding(card, 1, 1e30) UI.SetLayoutGroupPadding(card, 4, 0/0)");
    EXPECT_EQ(group->Padding().left, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(group->Padding().bottom, 0);
}

TEST_F(UIInterfaceObjectsTest, AnItemTipCarriesItsRowAndCount) {
    // This table goes in after the sample was booted, so the tables are loaded again before the
    // item can be found.
    testing_support::InstallTables({{"Item", R"({ ID = 1, ItemType = "Gold", ItemIcon = "a/b/c", Rarity = 2 })"}});
    testing_support::LoadTables();
    const Ref<engine::Image> icon = SceneObject::Create("Icon")->AddComponent<engine::Image>();
    // Switched off beforehand so that the later check proves AddItemTip turns it on; an image that
    // ignores pointer rays would not receive the pointer.
    icon->SetRaycastTarget(false);
    LuaInterface::UIInterface::AddItemTip(icon, 1, 3);
    const Ref<ZR::UIItemEventListener> listener = icon->GetSceneObject()->GetComponent<ZR::UIItemEventListener>();
    ASSERT_TRUE(listener);
    EXPECT_TRUE(icon->RaycastTarget());
    ASSERT_TRUE(listener->itemInfo);
    EXPECT_EQ(listener->itemInfo->ID(), 1);
    EXPECT_EQ(listener->count, 3);
    // An unknown item leaves the tip without a row, which then shows nothing.
    LuaInterface::UIInterface::AddItemTip(icon, 9, 1);
    // The second call used the same listener and cleared its row, so the item of the earlier call
    // cannot remain on show.
    EXPECT_FALSE(listener->itemInfo);
    // Adding a tip to an icon that has one reuses the component; a second listener would answer
    // the same pointer twice.
    EXPECT_EQ(icon->GetSceneObject()->GetComponents<ZR::UIItemEventListener>().size(), 1u);
}

TEST_F(UIInterfaceObjectsTest, CanvasGroupShowsAndHidesByHandle) {
    Lua(Format("card = {0}", Create(4)));
    const Ref<SceneObject> card = QVUIGoCacheMgr::Ins()->GetTransform(Lua<int32_t>("return card"))->GetSceneObject();
    // Returns whether a canvas group was found for the handle. Hiding works by setting its alpha
    // to 0, so the object itself stays active, which the next two checks confirm.
    EXPECT_TRUE(Lua<bool>("return UI.SetCActive(card, false)"));
    EXPECT_EQ(card->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    EXPECT_TRUE(card->IsActive());
    // The icon has no registered canvas group.
    EXPECT_FALSE(Lua<bool>("return UI.SetCActive(UI.GetChildByNameKey(card, 'Icon'), false)"));
    // Both values are written through the handle, then read back in two ways: the order through
    // the facade and the alpha from the component itself.
    Lua("UI.SetCanvasSortingOrder(card, 7) UI.SetCanvasGroupAlpha(card, 0.5)");
    EXPECT_EQ(Lua<int32_t>("return UI.GetCanvasSortingOrder(card)"), 7);
    EXPECT_FLOAT_EQ(card->GetComponent<engine::CanvasGroup>()->Alpha(), 0.5f);
}

TEST_F(UIInterfaceObjectsTest, ImageSizesToItsLabel) {
    Lua(Format("card = {0} icon = UI.GetChildByNameKey(card, 'Icon') title = UI.GetChildByNameKey(card, 'Title')",
               Create(4)));
    // The first result is a status, with 0 for success, and the size follows. The icon was 10 wide
    // in the template, so a width of 5 shows that the image was really resized and not just
    // measured.
    EXPECT_EQ(Lua<std::string>(R"(
        local result, x, y = UI.SetImageSizeByTextLabel(icon, title, 1, 4, 2)
        return result .. " " .. x .. " " .. UI.GetWidth(icon))"),
              "0 5.0 5.0");
    // The title has a label but no image to resize, so the status is -1.
    EXPECT_EQ(Lua<int32_t>("return UI.SetImageSizeByTextLabel(title, title, 1, 4, 2)"), -1);
    // The source's scale counts and the offsets are added after it: the card is 100 wide at scale
    // 2, plus 1, which gives 201, and 40 high at scale 1, plus 0, which gives 40.
    EXPECT_EQ(Lua<std::string>(R"(
        UI.SetLocalScale(card, 2, 1, 1)
        local result, x, y = UI.SetImageSizeByGO(icon, card, 0, 1, 0)
        return result .. " " .. x .. " " .. y)"),
              "0 201.0 40.0");
}

TEST_F(UIInterfaceObjectsTest, ATipSitsLeftOfAndAboveThePointUnlessThatLeavesTheCanvas) {
    const Ref<engine::UiTransform> canvas = ui->CanvasRoot2DRectTrans();
    const Ref<engine::UiTransform> tip = QVUIGoCacheMgr::Ins()->GetRectTransform(Create(4));  // 100 wide and 40 high
    const Vec2 half = canvas->GetRect().Size() / 2.0f;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    struct Case {
        Vec2 screen;
        float dx, dy;  // the tip's centre from the point
    };
    // With the tip 100 by 40, its centre lies 50 to the left of and 20 above the point, so its
    // lower right corner touches the point. One pixel from the left edge there is no room on that
    // side and the offset becomes +50; one pixel from the top it becomes -20. The last case shows
    // that the two axes flip independently.
    for (const Case& each : {Case{{width / 2, height / 2}, -50, 20}, Case{{1, height / 2}, 50, 20},
                             Case{{width / 2, height - 1}, -50, -20}, Case{{1, height - 1}, 50, -20}}) {
        SCOPED_TRACE(testing::Message() << each.screen.x << "," << each.screen.y);
        // Converts the screen point with the same UI camera and canvas, because offsets are
        // measured in canvas units and not in pixels.
        const Vec2 p = *canvas->ScreenToLocal(each.screen, ui->UICamera());
        // Confirms that the point lies within the canvas width; outside it the expected offsets
        // would mean nothing.
        ASSERT_LT(std::abs(p.x), half.x);
        const Vec3 placed = UIInterface::GetPosition(tip, each.screen);
        EXPECT_NEAR(placed.x, p.x + each.dx, 0.01f);
        EXPECT_NEAR(placed.y, p.y + each.dy, 0.01f);
        EXPECT_EQ(placed.z, 0);
    }
}

TEST_F(UIInterfaceObjectsTest, ANameCachedTwiceRaisesToTheScriptAndKeepsTheFirstNode) {
    Lua(Format("first = {0} second = {1}", Create(4), Create(4)));
    // The function is handed to pcall with its arguments instead of being called first, so that an
    // error raised inside is caught.
    EXPECT_TRUE(Lua<bool>("return pcall(UI.CacheLuaUINode, first, 'Swap')"));
    // match keeps just the fixed phrase, so a position or stack text around it does not matter. If
    // the phrase were absent, match would give nil and joining it to the string would raise.
    EXPECT_EQ(Lua<std::string>(R"(
        local ok, problem = pcall(UI.CacheLuaUINode, second, 'Swap')
        return tostring(ok) .. " " .. tostring(problem):match("already cached under the name Swap"))"),
              "false already cached under the name Swap");
    // The refused call must have changed nothing: the name still leads to the first card.
    EXPECT_EQ(Battle::GoCacheMgr::Ins()->GetLuaUINode("Swap"),
              QVUIGoCacheMgr::Ins()->GetTransform(Lua<int32_t>("return first")));
}

TEST_F(UIInterfaceObjectsTest, AScriptMayDestroyAnObjectFromInsideItsOwnRoutine) {
    Lua(Format("card = {0}", Create(4)));
    // Both calls are in one chunk with no frame between them, so the object is destroyed while the
    // routine started by ActiveAgain may still have work left for later frames.
    Lua("UI.ActiveAgain(card) UI.Destroy(card, 1)");
    Settle();
    // The card was the one object created in this test, so a count of zero means that the routine
    // neither kept it nor brought it back into the cache.
    EXPECT_EQ(QVUIGoCacheMgr::Ins()->Count(), 0);
}

}  // namespace
}  // namespace QVClient::LuaInterface
