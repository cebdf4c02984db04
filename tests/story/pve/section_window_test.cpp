// The section map window and its avatar: the chapter's map shown and kept, the scripts' events heard once, the avatar
// put on a node, the nodes in view, the stored place, and a jump to a node.

#include <gmock/gmock.h>

#include "binding/lua_handle.h"
#include "core/app/zr_root.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/ui_transform.h"
#include "lua/lua_event_extesion.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "section_map_fixture.h"
#include "story/pve/follow_player.h"
#include "story/pve/pve_map_events.h"
#include "story/pve/ui_section_select_player.h"
#include "support/engine/near.h"
#include "tables/rows/pve.h"
#include "ui/widgets/touch_area.h"
#include "ui/widgets/virtual_joystick.h"
#include "ui/windows/ui_util.h"

namespace ZR {
namespace {

// These numbers repeat the ones that the fixture's boot script gives to the same events; change
// them together.
constexpr int32_t kCloseStageInfo = 9001;
constexpr int32_t kStageEnterBattle = 9002;
constexpr int32_t kChangeChapter = 9003;

// Each test begins with the panel built and no chapter opened, and then goes one of two ways.
// Open() drives the window as the scripts do, and the window loads a map from the bundle. Avatar()
// instead joins the window and its avatar to the fixture's own `map`, whose layer and nodes a test
// can reach and tune directly.
class SectionWindowTest : public SectionMapFixture {
protected:
    void SetUp() override { StartWithWindow(); }

    /// The maps that the window has loaded, shown or not.
    static std::vector<Ref<UIChapterMap>> LoadedMaps(const Ref<UIChapterMap>& except) {
        std::vector<Ref<UIChapterMap>> found;
        // The search takes in hidden maps too. The fixture's own map is also in the scene, which
        // is why callers pass it as `except`.
        for (const Ref<UIChapterMap>& each : SceneObject::FindComponents<UIChapterMap>(true)) {
            if (each != except) found.push_back(each);
        }
        return found;
    }

    // The search goes on one character after each match, so overlapping matches count separately:
    // "aa" is found twice in "aaa". An empty part would match at every position, giving the length
    // of the text plus one.
    static int Count(const std::string& text, const std::string& part) {
        int times = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++times;
        return times;
    }

    // Returns once the load has had its time, with the error log emptied, so a test that looks for
    // an error from the opening itself cannot use this helper.
    void Open(int32_t chapter) {
        window->OpenCallBackFromLua(chapter, 0, 0);
        Settle();
        TakeErrors();  // the campaign has no partners for the avatar
    }

    // Sends the pair as a script table, so chapter 1 and section 12 become { 1, 12 }. It does not
    // wait for a load, which lets a test act while a map is still on its way; call Settle() to
    // have it arrive.
    void ChangeTo(int32_t chapter, int32_t section) {
        const binding::LuaTable param =
            Lua<binding::LuaTable>("return { " + std::to_string(chapter) + ", " + std::to_string(section) + " }");
        QVClient::LuaEventExtesion::FireEventFromLua(kChangeChapter, param);
    }

    /// The avatar on the fixture's own map, with its three holders.
    Ref<UISectionSelectPlayer> Avatar() {
        // The map gets its chapter first, because Node() finds nothing before that and the
        // window's list would be filled with nulls.
        map->SetData(Chapter());
        window->SetchapterData(Chapter());
        window->sectionItems = {Node(1), Node(2), Node(3)};
        window->cameraMove = root->FindChild("CameraMove");
        // The fixture adds no such component to "PlayerArae" itself, so this relies on the
        // window's own set-up, which runs when the panel is activated.
        const Ref<UISectionSelectPlayer> avatar = panel->FindChild("PlayerArae")->GetComponent<UISectionSelectPlayer>();
        map->uiSectionSelect = window;
        avatar->mapInfo = layer;
        avatar->uichapter = map;
        avatar->SetMapInfo();
        avatar->Init(root);
        // While no stage is cleared, no Partner row qualifies and Init logs this message. The
        // helper expects it, so a test that clears stages first has to wire the avatar by hand.
        EXPECT_TRUE(TakeError("没有找到同伴数据"));
        return avatar;
    }
};

TEST_F(SectionWindowTest, OpeningShowsTheChaptersMapOnceAndHearsEachScriptEventOnce) {
    Open(1);
    const Ref<Transform> widget = panel->GetTransform()->FindChild("ChapterWidget");
    ASSERT_EQ(widget->ChildCount(), 1);
    EXPECT_THAT(Heard(), testing::HasSubstr("PVEMAP_ChooseChapterComplete(1,0,0,0)"));

    // Opened again: the same map, and one subscription for each event of the scripts.
    Open(1);
    EXPECT_EQ(widget->ChildCount(), 1);
    // The child count alone would not show a second map that was loaded and then hidden, since a
    // hidden map is not kept under "ChapterWidget".
    EXPECT_EQ(LoadedMaps(map).size(), 1u);
    // Reading what was heard also empties it, so the count below covers just the one event fired
    // next. A second subscription left by the second opening would make that count 2.
    Heard();
    QVClient::LuaEventExtesion::FireEventFromLua(kCloseStageInfo);
    EXPECT_EQ(Count(Heard(), "UIClosePanel{UIPanelPVEMapStage,true}"), 1);
}

TEST_F(SectionWindowTest, TheTipBubbleAndTheEdgeArrowHiddenAtFirstShowWhenAsked) {
    Open(1);
    // Hiding is judged through UIUtil alone, while showing has to hold both for UIUtil and for the
    // object's own active flag.
    EXPECT_FALSE(Framework::UIUtil::IsActive(window->Tips));
    EXPECT_FALSE(Framework::UIUtil::IsActive(window->Arrow));
    window->ShowTips(true, "");
    EXPECT_TRUE(window->Tips->IsActive());
    EXPECT_TRUE(Framework::UIUtil::IsActive(window->Tips));
    window->ShowTips(false, "");
    EXPECT_FALSE(Framework::UIUtil::IsActive(window->Tips));

    // The fixture's map is tied to the window by hand, as it is the map that asks for the arrow.
    // It also needs its chapter before Node(1) exists.
    map->uiSectionSelect = window;
    map->SetData(Chapter());
    map->SetTipArrowRotation({40, 0, 0}, Node(1));
    EXPECT_TRUE(window->Arrow->IsActive());
    EXPECT_TRUE(Framework::UIUtil::IsActive(window->Arrow));
}

TEST_F(SectionWindowTest, AMapThatArrivesAfterTheChapterChangedBelongsToTheChapterItWasAskedFor) {
    // No Settle() between the two calls: both maps are still being loaded when the chapter
    // changes, which is the case under test.
    window->OpenCallBackFromLua(1, 0, 0);
    ChangeTo(2, 0);  // before the first map has arrived
    Settle();
    TakeErrors();
    const Ref<Transform> widget = panel->GetTransform()->FindChild("ChapterWidget");
    // The map of chapter 1 has arrived as well but is kept elsewhere and hidden, so the widget has
    // one child although two maps are loaded.
    ASSERT_EQ(widget->ChildCount(), 1);
    const Ref<UIChapterMap> shown = widget->Child(0)->GetSceneObject()->GetComponent<UIChapterMap>();
    EXPECT_EQ(shown->Data()->chapterInfo->ID(), 2);
    const std::vector<Ref<UIChapterMap>> loaded = LoadedMaps(map);
    ASSERT_EQ(loaded.size(), 2u);
    // The search promises no order, so the hidden map is picked out by comparing with the shown
    // one.
    const Ref<UIChapterMap> other = loaded[0] == shown ? loaded[1] : loaded[0];
    EXPECT_FALSE(other->GetSceneObject()->IsActive());

    // Going back has to bring out the map that arrived late, carrying the data of chapter 1, and
    // load nothing: the number of loaded maps stays at 2.
    ChangeTo(1, 0);
    Settle();
    TakeErrors();
    EXPECT_TRUE(other->GetSceneObject()->IsActive());
    EXPECT_EQ(other->Data()->chapterInfo->ID(), 1);
    EXPECT_FALSE(shown->GetSceneObject()->IsActive());
    EXPECT_EQ(LoadedMaps(map).size(), 2u);
}

// The first round lets the opening run to its end and the second cuts it short with the skip
// button. Both have to end in the same state: no item being opened, the guide layer hidden and one
// finish event.
TEST_F(SectionWindowTest, ANewlyFightableSectionBlocksTheMapUntilItsOpeningEndsOrIsSkipped) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        Lua(skip ? "PVEDataMgr.SetCurrentCanFightSection(3)" : "PVEDataMgr.SetCurrentCanFightSection(2)");
        Heard();
        window->OpenCallBackFromLua(1, 0, 0);
        Settle();
        TakeErrors();  // no partners, and no effects in this content
        const Ref<SceneObject> guide = panel->FindChild("GuidLayer");
        // The frames run by Settle() must not use up the opening, or there would be nothing left
        // to wait for or to skip.
        ASSERT_TRUE(window->CurrentOpenItem());
        EXPECT_TRUE(guide->IsActive());
        if (skip) {
            Step(4);
            panel->FindChild("GuidLayer/Skip")->GetComponent<engine::Button>()->onClick();
        } else {
            // The map template sets duration, stopTime and openSectionDelay to 0.5 each, 1.5
            // seconds together, so 3 seconds leave room to spare.
            StepSeconds(3);
        }
        TakeErrors();
        EXPECT_FALSE(window->CurrentOpenItem());
        EXPECT_FALSE(guide->IsActive());
        // Waits again after the end, so that a timer left running by a skipped opening would fire
        // now and bring the count of finish events to 2.
        StepSeconds(3);
        TakeErrors();
        EXPECT_EQ(Count(Heard(), "PlayBuildCameraAnimeFinish"), 1);
    }
}

TEST_F(SectionWindowTest, TheAvatarOnANodeTurnsTheLayerToItAndWidensItsLimitsWithTheUnlockedSections) {
    // Section 13 stays locked on purpose, because its range of -40 to 70 would otherwise hide the
    // ranges of the other two.
    Lua("openSections[11] = true; openSections[12] = true");
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    map->selectMapRotationOffset = {5, 0, 0};
    avatar->SetPosition(Node(2), false);
    // Holder 2 is turned by 30 and the offset adds 5, which makes 35.
    EXPECT_THAT(layer->GetTransform()->LocalEulerAngles().x, testing::FloatNear(35, 1e-3));
    EXPECT_EQ(avatar->cacheData, Node(2));
    EXPECT_TRUE(Node(2)->inSectionObj->IsActive());
    // The limits are the lowest top and the highest bottom among the unlocked sections. Section 11
    // gives 0 and 20, section 12 gives -10 and 30, so the result is -10 and 30; with section 13
    // counted it would be -40 and 70.
    EXPECT_EQ(avatar->topRotate, -10);
    EXPECT_EQ(avatar->bottomRotate, 30);

    // Entering another node has to close the inside of the one before, so at most one of the two
    // is shown as entered.
    avatar->SetPosition(Node(1), false);
    EXPECT_FALSE(Node(2)->inSectionObj->IsActive());
    EXPECT_TRUE(Node(1)->inSectionObj->IsActive());
}

TEST_F(SectionWindowTest, AtASideTheVerticalPartTurnsTheLayerAndTheAvatarOnlyTurnsToFaceTheWay) {
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    avatar->SetPosition(Node(1), false);
    layer->mapRotationSpeed = 2;
    layer->moveSpeed = 1;
    const Ref<Transform> player = root->GetTransform()->FindChild("PlayerRoot/Player");
    // The avatar lies far to the right of the map's camera.
    const Ref<Transform> view = panel->GetTransform()->FindChild("ScenceCamera");
    // The view is moved 1000 to the left of the avatar, which puts the avatar beyond the right
    // edge, where it may not walk any further.
    view->SetPosition(player->Position() + engine::Vec3{-1000, 0, -10});
    const engine::Vec3 start = player->Position();

    // A push to the right moves neither the avatar nor the layer, yet the avatar still turns to
    // face that way, 90 degrees about y.
    avatar->Move({1, 0, 0});
    StepSeconds(0.1);
    EXPECT_TRUE(testing_support::Near(player->Position(), start));
    EXPECT_THAT(layer->GetTransform()->LocalEulerAngles().x, testing::FloatNear(0, 1e-3));
    EXPECT_THAT(player->LocalEulerAngles().y, testing::FloatNear(90, 1e-2));

    avatar->Move({0, 1, 0});
    // Called directly so that exactly one fixed step is taken. With a rotation speed of 2 the
    // layer goes from 0 to -2, which reads back as 358; running frames for a time would take a
    // number of steps the test does not control.
    avatar->OnFixedUpdate();
    EXPECT_TRUE(testing_support::Near(player->Position(), start));
    EXPECT_THAT(layer->GetTransform()->LocalEulerAngles().x, testing::FloatNear(358, 1e-2));
    EXPECT_THAT(player->LocalEulerAngles().y, testing::FloatNear(0, 1e-2));
    avatar->Move({});
}

TEST_F(SectionWindowTest, TheJoystickWalksTheAvatarUntilReleasedAndADragHoldsTapsUntilTheFrameAfterItsEnd) {
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    avatar->SetPosition(Node(1), false);
    layer->mapRotationSpeed = 2;
    layer->moveSpeed = 1;
    const Ref<Transform> player = root->GetTransform()->FindChild("PlayerRoot/Player");
    const Ref<Transform> view = panel->GetTransform()->FindChild("ScenceCamera");
    view->SetPosition(player->Position() + engine::Vec3{-1000, 0, -10});
    const Ref<Framework::VirtualJoystick> joystick =
        panel->FindChild("TouchMove/MoveArea")->GetComponent<Framework::VirtualJoystick>();

    // The joystick's callbacks are called as the control itself would call them, so this part
    // needs no pointer or rectangle.
    joystick->onJoystickMove({0, 1, 0});
    avatar->OnFixedUpdate();
    EXPECT_THAT(layer->GetTransform()->LocalEulerAngles().x, testing::FloatNear(358, 1e-2));
    joystick->onJoystickEnd();
    // A second fixed step after the release must change nothing. If the direction were still held,
    // the layer would go on to 356.
    avatar->OnFixedUpdate();
    EXPECT_THAT(layer->GetTransform()->LocalEulerAngles().x, testing::FloatNear(358, 1e-2));

    // A drag on the area is the joystick's: it needs its rectangle and handle for that.
    const Ref<engine::UiTransform> handle =
        SceneObject::Create("Handle", joystick->GetSceneObject())->AddComponent<engine::UiTransform>();
    joystick->GetSceneObject()->AddComponent<engine::UiTransform>();
    joystick->SetContent(handle);
    // The fixture puts no touch area on "TouchMove", so its presence is asserted before its
    // callbacks are used.
    const Ref<Framework::TouchArea> area = panel->FindChild("TouchMove")->GetComponent<Framework::TouchArea>();
    ASSERT_TRUE(area);
    const auto press = Make<engine::PointerEvent>();
    area->onBeginDrag(press);
    EXPECT_TRUE(window->isTouchAreaDrag);
    area->onDrag(press);
    area->onEndDrag(press);
    EXPECT_TRUE(window->isTouchAreaDrag) << "a tap of the frame in which the drag ends still belongs to it";
    // The flag is dropped a frame after the drag ends, so it has to be gone once two frames have
    // run.
    Step(2);
    EXPECT_FALSE(window->isTouchAreaDrag);
}

// The way out is a script event and the way back is a message on the game's own event system, so
// the test crosses both. The avatar's object is hidden and shown again, not built anew.
TEST_F(SectionWindowTest, TheAvatarHidesWhenTheScriptsEnterABattleAndComesBackWhenAskedTo) {
    Open(1);
    const Ref<SceneObject> avatar = panel->FindChild("PlayerArae");
    ASSERT_TRUE(avatar->IsActive());
    QVClient::LuaEventExtesion::FireEventFromLua(kStageEnterBattle);
    EXPECT_FALSE(avatar->IsActive());
    ZRRoot::Instance()->gameEventSystem->SendMessage(Make<ZRGE_PVEShowPlayer>());
    EXPECT_TRUE(avatar->IsActive());
}

TEST_F(SectionWindowTest, NodesShowOnlyWithinTheLayersWindowOfAngles) {
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    // A node appears while its angle is within 20 degrees of the layer's turn. At 30 the nodes at
    // 0 and 60 are both 30 off and stay hidden. At 50 the node at 60 is 10 off and shows, while
    // the one at 30 is exactly 20 off and counts as outside.
    map->appearRotation = 20;
    map->disappearRotation = -20;
    avatar->ShowSectionNode(engine::Quat::FromEuler(30, 0, 0));
    EXPECT_FALSE(Node(1)->isAppear);
    EXPECT_TRUE(Node(2)->isAppear);
    EXPECT_FALSE(Node(3)->isAppear);
    avatar->ShowSectionNode(engine::Quat::FromEuler(50, 0, 0));
    EXPECT_FALSE(Node(2)->isAppear);
    EXPECT_TRUE(Node(3)->isAppear);
}

// Folding applies to an x above 180: 270 becomes 270 - 360 = -90, and y and z are dropped to zero
// along with it. At 90 and at exactly 180 the angles come back untouched, with y and z kept.
TEST_F(SectionWindowTest, AnglesAboveAHalfTurnAreFoldedAndKeysNameTheirChapter) {
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    struct Case {
        engine::Vec3 in, out;
    };
    for (auto [in, out] :
         {Case{{270, 10, 5}, {-90, 0, 0}}, Case{{90, 10, 5}, {90, 10, 5}}, Case{{180, 1, 2}, {180, 1, 2}}}) {
        SCOPED_TRACE(in.ToString());
        EXPECT_EQ(avatar->FormationRotation(in), out);
    }
    EXPECT_EQ(avatar->GetSaveKey("CHAPTER_MAP_ROTATION_{0}", 7), "CHAPTER_MAP_ROTATION_7");
}

TEST_F(SectionWindowTest, TheStoredPlaceAndLayerTurnComeBackForTheirChapter) {
    Lua("openSections[11] = true; openSections[12] = true");
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    const Ref<Transform> player = root->GetTransform()->FindChild("PlayerRoot/Player");
    avatar->SetPosition(Node(2), false);
    const engine::Vec3 placed = player->Position();
    const engine::Quat turned = layer->GetTransform()->LocalRotation();
    // The place is stored under chapter 1 while the avatar stands on node 2. It is moved to node 1
    // before the restore, so a restore that did nothing would be noticed.
    avatar->SaveLocalMapInfo(1);

    avatar->SetPosition(Node(1), false);
    avatar->InitPlayerPosition(1);
    EXPECT_TRUE(testing_support::Near(player->Position(), placed));
    EXPECT_TRUE(testing_support::Near(layer->GetTransform()->LocalRotation().ToEuler(), turned.ToEuler()));
    avatar->InitPlayerPosition(2);  // nothing stored for that chapter: the zero place and no turn
    EXPECT_TRUE(testing_support::Near(player->LocalPosition(), {}));
}

TEST_F(SectionWindowTest, TheAvatarsPlaceIsKeptAsSoonAsItComesToRestOrTheMapIsLeftForABattle) {
    // The opening sets the window up for a chapter, and Avatar() then turns the avatar over to the
    // fixture's map, where its transform can be moved by hand.
    Open(1);
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    const Ref<Transform> player = root->GetTransform()->FindChild("PlayerRoot/Player");
    const std::string key =
        avatar->GetSaveKey(std::string(GameLocalDataManager::CHAPTER_PLAYER_POSITION), Chapter()->chapterInfo->ID());
    const Ref<Framework::VirtualJoystick> joystick =
        panel->FindChild("TouchMove/MoveArea")->GetComponent<Framework::VirtualJoystick>();
    // The small shifts below take the avatar off the place that this call gives it. A value stored
    // earlier would then be 0.05 away from the one expected, so each of the two checks proves a
    // store of its own.
    avatar->SetPosition(Node(2), false);
    // Walked, and let go: the place is stored then, with no close of the map to come, as a killed program has none.
    player->SetPosition(player->Position() + engine::Vec3{0.05f, 0, 0});
    joystick->onJoystickEnd();
    EXPECT_TRUE(testing_support::Near(GameLocalDataManager::GetVector3(key), player->Position()));
    // Moved on and left for a battle: the place is stored as the map is hidden.
    player->SetPosition(player->Position() + engine::Vec3{0.05f, 0, 0});
    QVClient::LuaEventExtesion::FireEventFromLua(kStageEnterBattle);
    EXPECT_TRUE(testing_support::Near(GameLocalDataManager::GetVector3(key), player->Position()));
}

TEST_F(SectionWindowTest, AMapWithoutTheAvatarsNodeLeavesTheMapBeforeAlone) {
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    const Ref<Transform> player = root->GetTransform()->FindChild("PlayerRoot/Player");
    // A place away from zero, so that a move to the zero place can be told from no move at all.
    player->SetLocalPosition({4, 0, 2});
    // Init on a map without the avatar's node has to let go of the one it held before. The restore
    // that follows then finds nothing to move, and the earlier map's avatar stays where it was.
    avatar->Init(SceneObject::Create("BareMap"));
    EXPECT_TRUE(TakeError("no PlayerRoot/Player"));
    avatar->InitPlayerPosition(2);  // nothing stored: a controller still held would go to the zero place
    EXPECT_TRUE(testing_support::Near(player->LocalPosition(), {4, 0, 2}));
}

TEST_F(SectionWindowTest, AJumpRefusesTheTitleBackAndThenAsksForTheNodesStages) {
    Lua("openSections[11] = true");
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    // The two delays add up to 0.4 seconds, so the 0.5 run below is enough for the jump to end and
    // the stages to be asked for.
    window->jumpSectionDelayTime = 0.2f;
    window->jumpSectionOpenInfoDelayTime = 0.2f;
    Heard();
    avatar->OnFastJump(Node(1));
    EXPECT_TRUE(avatar->isJumping);
    // During the jump the title's back button must do nothing. The same call after the jump closes
    // the panel, even though the section's info is then showing.
    window->OnClickTitleBack();
    EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("UIPanelChapterGame")));
    StepSeconds(0.5);
    EXPECT_FALSE(avatar->isJumping);
    EXPECT_EQ(avatar->cacheData, Node(1));
    EXPECT_TRUE(window->isSectionInfoShow);
    EXPECT_THAT(Heard(), testing::HasSubstr("PVEMAP_TryOpenStageInfo(1,11,0,0)"));
    window->OnClickTitleBack();
    EXPECT_THAT(Heard(), testing::HasSubstr("UIClosePanel{UIPanelChapterGame,true}"));
}

TEST_F(SectionWindowTest, AMapEventWithoutAStoryStartsItsBattleAsSoonAsTheAvatarArrives) {
    // Section 13 leads through group 131 to stage 1301, the one stage whose type is "Map" and not
    // "Battle".
    Lua("openSections[13] = true");
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    Heard();
    avatar->OnFastJump(Node(3));
    StepSeconds(0.5);
    // The stage is selected directly on arrival, so the selected stage ID is the sign that the
    // battle was started without the stage list.
    EXPECT_EQ(QVClient::QVGamePVEDataMgr::Ins()->CurPVESelectStageID(), 1301);
    EXPECT_FALSE(window->isSectionInfoShow);  // its stages are never asked for
    EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("PVEMAP_TryOpenStageInfo")));
}

TEST_F(SectionWindowTest, TheChapterShownIsTheAskedOneIfOpenElseTheSelectedNormalOneElseTheStoredOneElseTheLast) {
    struct Case {
        int32_t asked, selected, stored, shown;
    };
    // Chapter 3 is of a type other than normal, and not open; no chapter is cleared, so the last is the first open.
    for (const auto [asked, selected, stored, shown] :
         {Case{2, -1, 0, 2}, Case{0, 1, 0, 1}, Case{3, 1, 0, 1}, Case{0, 3, 2, 2}, Case{0, 3, 0, 1}}) {
        // The cases go down the order of choice. Chapter 2 is open and asked for, so it wins. With
        // nothing asked, the selected chapter 1 is taken, and it is also taken when the closed
        // chapter 3 is asked for. A selected chapter 3 is not normal, so the stored chapter 2 is
        // used, and with nothing stored the choice falls to chapter 1.
        SCOPED_TRACE(Format("asked {0}, selected {1}, stored {2}", asked, selected, stored));
        Lua(Format("PVEDataMgr.SetCurPVESelectChapterId({0})", selected));
        // Removed in every round, as the value 2 stored for the fourth case would otherwise decide
        // the fifth, which has to find nothing stored.
        GameLocalDataManager::DeleteKey(GameLocalDataManager::CHAPTER_CURRENT_SELECTED);
        if (stored != 0) GameLocalDataManager::SetInt(GameLocalDataManager::CHAPTER_CURRENT_SELECTED, stored);
        Open(asked);
        ASSERT_TRUE(window->chapterData());
        EXPECT_EQ(window->chapterData()->chapterInfo->ID(), shown);
    }
}

TEST_F(SectionWindowTest, ShowingANewChaptersMapClearsItsRedPointOnce) {
    // The red point is set for chapter 2. Opening chapter 1 has to leave it alone, and opening
    // chapter 2 reports it and deletes the key, so a later opening finds nothing to clear.
    GameLocalDataManager::SetInt(GameLocalDataManager::RP_NEWCHAPTER, 2);
    Heard();
    Open(1);
    EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("UpdateRedPointManually")));
    EXPECT_TRUE(GameLocalDataManager::HasKey(GameLocalDataManager::RP_NEWCHAPTER));
    Open(2);
    EXPECT_THAT(Heard(), testing::HasSubstr("UpdateRedPointManually(102,0,0,0)"));
    EXPECT_FALSE(GameLocalDataManager::HasKey(GameLocalDataManager::RP_NEWCHAPTER));
}

TEST_F(SectionWindowTest, AnOpenSectionAskedForShowsItsStagesAndAChangeFromTheScriptsJumpsOrSwitchesChapter) {
    Lua("openSections[12] = true");
    Heard();
    // The section is named by its SectionID, 12, and not by its ID, 2. The last argument, 7, has
    // to reach the scripts unchanged as the third value of the event.
    window->OpenCallBackFromLua(1, 12, 7);
    Settle();
    TakeErrors();  // the campaign has no partners for the avatar
    EXPECT_THAT(Heard(), testing::HasSubstr("PVEMAP_TryOpenStageInfo(1,12,7,0)"));
    // Closes the info opened by the first request, so that the next opening does not start with it
    // still showing.
    window->CloseSectionInfo();

    // A locked section is not asked for: the avatar is placed as usual.
    window->OpenCallBackFromLua(1, 11, 7);
    Settle();
    TakeErrors();
    EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("PVEMAP_TryOpenStageInfo")));

    const Ref<UISectionSelectPlayer> avatar = panel->FindChild("PlayerArae")->GetComponent<UISectionSelectPlayer>();
    // The chapter is the one already shown, so the avatar jumps within the map and nothing is
    // loaded. With another chapter, as further down, the same event switches maps.
    ChangeTo(1, 12);
    EXPECT_TRUE(avatar->isJumping);
    StepSeconds(1);
    EXPECT_EQ(avatar->cacheData->Section()->sectionInfo->SectionID(), 12);

    // Deleted first, so that the 2 read at the end can have been stored by this change alone.
    GameLocalDataManager::DeleteKey(GameLocalDataManager::CHAPTER_CURRENT_SELECTED);
    ChangeTo(2, 0);
    Settle();
    TakeErrors();
    EXPECT_EQ(window->chapterData()->chapterInfo->ID(), 2);
    EXPECT_EQ(GameLocalDataManager::GetInt(GameLocalDataManager::CHAPTER_CURRENT_SELECTED), 2);
    // The place on the chapter left is kept for coming back.
    EXPECT_TRUE(GameLocalDataManager::HasKey(
        avatar->GetSaveKey(std::string(GameLocalDataManager::CHAPTER_PLAYER_POSITION), 1)));
}

// Stages 1101 and 1201 are cleared, so rows 1 and 2 of the Partner table qualify and row 3, which
// needs 1301, does not. Row 2 is the last that does, and it brings a leader and three partners.
// Avatar() is not used here, as it expects the error for a missing team.
TEST_F(SectionWindowTest, TheTeamIsTheLastRowWhoseStageIsClearedWithEachPartnerFollowingTheOneBefore) {
    const Ref<QVClient::QVGamePVEDataMgr> progress = QVClient::QVGamePVEDataMgr::Ins();
    progress->GetStage(1101)->SetisClear(true);
    progress->GetStage(1201)->SetisClear(true);
    map->SetData(Chapter());
    window->SetchapterData(Chapter());
    window->sectionItems = {Node(1), Node(2), Node(3)};
    const Ref<UISectionSelectPlayer> avatar = panel->FindChild("PlayerArae")->GetComponent<UISectionSelectPlayer>();
    avatar->mapInfo = layer;
    avatar->uichapter = map;
    const Ref<Transform> player = root->GetTransform()->FindChild("PlayerRoot/Player");
    // Partners are siblings of the player under "PlayerRoot", while the leader is the player's
    // child. They are told from other siblings by their FollowPlayer component.
    const auto partners = [&] {
        std::vector<Ref<FollowPlayer>> found;
        for (int32_t i = 0; i < player->Parent()->ChildCount(); ++i) {
            if (const auto follower = player->Parent()->Child(i)->GetSceneObject()->GetComponent<FollowPlayer>()) {
                found.push_back(follower);
            }
        }
        return found;
    };

    // The second round calls Init again on the same map: the old team has to be replaced, so the
    // counts stay the same and do not double.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        avatar->Init(root);
        Step();                              // the team of the round before goes at the end of the frame
        ASSERT_EQ(player->ChildCount(), 2);  // "Player_1" and the leader
        const Ref<SceneObject> leader = player->Child(1)->GetSceneObject();
        EXPECT_EQ(leader->Name(), "Map/Leader");
        EXPECT_TRUE(testing_support::Near(leader->GetTransform()->LocalPosition(), {}));
        const std::vector<Ref<FollowPlayer>> team = partners();
        ASSERT_EQ(team.size(), 3u);
        // The partners form a chain: the first follows the leader, and each later one follows the
        // partner in front of it.
        EXPECT_EQ(team[0]->target, leader);
        EXPECT_EQ(team[1]->target, team[0]->GetSceneObject());
        EXPECT_EQ(team[2]->target, team[1]->GetSceneObject());
        for (const Ref<FollowPlayer>& follower : team) {
            EXPECT_TRUE(testing_support::Near(follower->GetTransform()->LocalScale(), {0.3f, 0.3f, 0.3f}));
        }
        // Put where it follows from: behind its target by the map's partner distance.
        EXPECT_TRUE(testing_support::Near(team[0]->GetTransform()->Position(), player->Position() - Vec3{0, 0, 0.05f}));
    }

    // A partner catches up with the leader as it walks away.
    const Ref<FollowPlayer> first = partners().front();
    // The first partner is 0.05 behind, so a step of 1 aside makes the gap about 1.001. After 2
    // seconds of following it has to be under a tenth of that.
    player->SetPosition(player->Position() + Vec3{1, 0, 0});
    const float before = Vec3::Distance(first->GetTransform()->Position(), player->Position());
    StepSeconds(2);
    EXPECT_LT(Vec3::Distance(first->GetTransform()->Position(), player->Position()), before / 10);
}

TEST_F(SectionWindowTest, ATapOnTheNodeTheAvatarStandsInAsksForItsStagesAndAFarNodeIsJumpedTo) {
    Lua("openSections[11] = true; openSections[12] = true");
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    avatar->SetPosition(Node(1), false);
    const Ref<Transform> view = panel->GetTransform()->FindChild("ScenceCamera");
    // Taps through the map's camera, close in front of a node.
    const auto tap = [&](const Ref<UISectionItem>& node) {
        const engine::Vec3 at = node->colliderContainer->GetTransform()->Position();
        // The camera is set 2 in front of the node's collider container with no turn, so it looks
        // straight along z at it. The node's place is then projected to the screen, and the mouse
        // is put there.
        view->SetPosition(at - engine::Vec3{0, 0, 2});
        view->SetRotation(engine::Quat::Identity());
        const engine::Vec3 screen = view->GetSceneObject()->GetComponent<engine::Camera>()->WorldToScreen(at);
        engine::InputFeed::MoveMouse({screen.x, screen.y});
        // A frame has to pass before the click, so that the input has taken in the new mouse
        // position.
        Step();
        avatar->OnMapClick();
        return Heard();
    };
    // Neighbouring containers are 2 * 5 * sin(15), about 2.59, apart. A limit of 1 makes node 2 a
    // far node for an avatar at node 1, and the limit of 10 used later makes it a near one.
    layer->maxDistance = 1;
    Heard();

    // A tap in the frame in which a drag ends selects nothing.
    window->isTouchAreaDrag = true;
    // Not even the start event is heard, so a tap that belongs to a drag is dropped before
    // anything else happens.
    EXPECT_EQ(tap(Node(1)), "");
    window->isTouchAreaDrag = false;

    EXPECT_EQ(tap(Node(1)), "OpenSectionStageInfoStart PVEMAP_TryOpenStageInfo(1,11,0,0)");
    EXPECT_TRUE(window->isSectionInfoShow);
    // Closed again, so that the taps below do not start with the stage info open.
    window->CloseSectionInfo();
    Heard();

    // A locked node in reach says so; a locked far node is not jumped to.
    Lua("openSections[11] = nil");
    // "Locked" is row 48 of the Strings table. The start event comes before the lock is looked at,
    // so it is heard for locked nodes as well.
    EXPECT_EQ(tap(Node(1)), "OpenSectionStageInfoStart ShowOSDContent{Locked}");
    Lua("openSections[12] = nil");
    EXPECT_EQ(tap(Node(2)), "OpenSectionStageInfoStart ShowOSDContent{Locked}");
    EXPECT_FALSE(avatar->isJumping);

    // A node that is not the current one is only jumped to when it is far enough.
    Lua("openSections[12] = true");
    layer->maxDistance = 10;
    // The text heard is the same for both limits, so the jumping flag is what tells the two
    // outcomes apart.
    EXPECT_EQ(tap(Node(2)), "OpenSectionStageInfoStart");
    EXPECT_FALSE(avatar->isJumping);
    layer->maxDistance = 1;
    EXPECT_EQ(tap(Node(2)), "OpenSectionStageInfoStart");
    EXPECT_TRUE(avatar->isJumping);
}

TEST_F(SectionWindowTest, AMapScaledWithTheWindowsCanvasKeepsTheAvatarsPlaceAndReachInItsOwnUnits) {
    Lua("openSections[11] = true; openSections[12] = true");
    const Ref<UISectionSelectPlayer> avatar = Avatar();
    const Ref<Transform> player = root->FindChild("PlayerRoot/Player")->GetTransform();
    avatar->SetPosition(Node(1), false);
    // Both values are taken at full size, before the scaling: the avatar's place in its parent's
    // units, and its distance to node 2, which at this point is the same in world and map units.
    const engine::Vec3 standing = player->LocalPosition();
    const float apart = (Node(2)->GetTransform()->Position() - player->Position()).Length();

    // A window of another shape draws the map a quarter of the size it was opened at.
    constexpr float kScale = 0.25f;
    // Scaling the root shrinks every world distance in the map to a quarter while the local ones
    // stay as they are. Placing the avatar again must therefore give the same local position.
    root->GetTransform()->SetLocalScale({kScale, kScale, kScale});
    avatar->SetPosition(Node(1), false);
    EXPECT_TRUE(testing_support::Near(player->LocalPosition(), standing)) << "the avatar is put elsewhere on its node";

    // A node as far away as the map's reach, in its units, is walked to however small the map is drawn.
    layer->maxDistance = apart * 0.9f;
    const Ref<Transform> view = panel->GetTransform()->FindChild("ScenceCamera");
    const engine::Vec3 at = Node(2)->colliderContainer->GetTransform()->Position();
    // The camera's gap shrinks with the map, from 2 to 0.5, so that it keeps the same place in
    // front of the node as at full size.
    view->SetPosition(at - engine::Vec3{0, 0, 2 * kScale});
    view->SetRotation(engine::Quat::Identity());
    const engine::Vec3 screen = view->GetSceneObject()->GetComponent<engine::Camera>()->WorldToScreen(at);
    engine::InputFeed::MoveMouse({screen.x, screen.y});
    Step();
    Heard();
    avatar->OnMapClick();
    EXPECT_EQ(Heard(), "OpenSectionStageInfoStart");
    EXPECT_TRUE(avatar->isJumping);
}

}  // namespace
}  // namespace ZR
