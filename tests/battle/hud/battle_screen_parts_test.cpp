/*
 * Covers battle screen parts that turn a player's action into a message or a change on screen:
 * leaving the result, swiping across a card, describing a card and passing a touch on to the
 * board. The result and swipe tests boot a script that records the events sent to the Lua side,
 * and Heard returns what was recorded since it was last asked, so each expectation stands for one
 * step. The PVE result tests add tables that lead to an end story. The touch tests use a simulated
 * mouse instead and count blank touches through a scope.
 */
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/panel/common_card_desc.h"
#include "battle/hud/panel/ui_battle_result.h"
#include "battle/hud/panel/ui_card_view_drag_panel.h"
#include "battle/hud/panel/ui_touch_forward.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "core/app/zr_loader.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "events/qv_scope.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "story/story_time_line.h"
#include "support/engine/ui_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "ui/widgets/components/event_touch_blank.h"

namespace ZR {
namespace {

using QVClient::BattleType;
using QVClient::Battle::BattleDataManager;
using QVClient::Scope::QVScope;

class BattleScreenPartsTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript({}, kHearingEventer);
    }

    static Ref<engine::Image> AddImage(const char* name) {
        return SceneObject::Create(name)->AddComponent<engine::Image>();
    }

    // Steps differ in x alone; y is held at 1, so the swipe cases depend on the sideways movement.
    static Ref<engine::PointerEvent> Moved(float dx) {
        Ref<engine::PointerEvent> event = Make<engine::PointerEvent>();
        event->delta = Vec2(dx, 1);
        return event;
    }
};

TEST_F(BattleScreenPartsTest, ContinueGoesBackToTheMainScreenAtOnceWithoutAnEndStory) {
    const Ref<UIBattleResult> result = Spawn<UIBattleResult>();
    struct Case {
        BattleType type;
        const char* heard;
    };
    // The expected text holds the events in the order they were sent, so for INFI the background
    // has to go before the main screen is entered.
    const Case cases[] = {
        {BattleType::PVP, "TryEnterMain{5,false}"},
        {BattleType::PVE, "TryEnterMain{5,false}"},
        {BattleType::None, "TryEnterMain{5,false}"},
        {BattleType::ARENA, "TryEnterMain{5,false}"},
        // Before any tower map the tower counts as won, which takes the tower's background away first.
        {BattleType::INFI, "Infi_ShowBG(0,0,0,0) TryEnterMain{5,true}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Sped up again for each case, so the check after OnContinue proves that the call itself
        // brings the speed back to normal.
        BattleDataManager::Ins()->SetGameSpeed(QVClient::Battle::GlobalDataDefine::BATTLE_SPEEDUP_SPEED);
        result->OnContinue(c.type);
        EXPECT_EQ(result->battleType, c.type);
        EXPECT_FALSE(BattleDataManager::Ins()->IsGameSpeedUp());
        EXPECT_EQ(Heard(), c.heard);
    }
}

// Sets up a won or lost PVE stage that has an end story. The battle record is lent to the shared
// BattleDataManager for the length of one test.
class PVEResultTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The rows form a chain: chapter 1 lists section 11, which lists stage group 111, which
        // lists stage 1101, whose EndTalkId is 5. The script wraps CSFireEvent to keep the third
        // parameter of ChangeProcedure in the global `story` and to pass on only the first two, so
        // the record stays plain text and a test can run the callback when it likes.
        BootScript({{"Chapter", R"({ ID = 1, Order = 1, Type = "Normal", SectionList = { 11 }, passStageId = 1101 })"},
                    {"Section", R"({ SectionID = 11, ID = 1, Order = 1, stageGroup = { 111 }, sectionType = "Main" })"},
                    {"StageGroup", R"({ StageGroupID = 111, stageList = { 1101 } })"},
                    {"Stage", R"({ ID = 1101, Order = 1, stageType = "Battle", EndTalkId = 5 })"}},
                   std::string(kHearingEventer) + kPlayerPlaces + R"lua(
            local fire = Eventer.CSFireEvent
            function Eventer.CSFireEvent(name, params)
                if name == "ChangeProcedure" then
                    story = params[3]
                    params = { params[1], params[2] }
                end
                fire(name, params)
            end
        )lua");
        QVClient::QVGamePVEBaseDataMgr::Ins()->Init();
        // OnContinue is told only the battle type, so the stage, and through it the end story, has
        // to be found from the selection made here.
        QVClient::QVGamePVEDataMgr::Ins()->SetCurPVESelectChapterId(1);
        QVClient::QVGamePVEDataMgr::Ins()->SetCurPVESelectStageID(1101);
        record->SaveBattleTokenInfo("battle", "room", BattleType::PVE, false);
        BattleDataManager::Ins()->SetBattleData(record);
    }
    void TearDown() override {
        // The manager lets go of the record before it returns to the pool; otherwise the manager,
        // which outlives the test, would still point at an object the pool can hand out again.
        BattleDataManager::Ins()->SetBattleData(nullptr);
        record->ReturnToPool();
        ScriptFixture::TearDown();
    }

    Ref<QVClient::Battle::QVBattleData> record = QVClient::MemObjPool<QVClient::Battle::QVBattleData>::GetObj();
};

TEST_F(PVEResultTest, AWonStageWithAnEndStoryReturnsOnlyWhenTheStoryEnds) {
    using Result = QVClient::Battle::QVBattleData::E_BATTLERESULT;
    const Ref<UIBattleResult> result = Spawn<UIBattleResult>();

    // The catalogue has no story 5 yet: nothing to wait for.
    record->SyncBattleResult(Result::Win, 0);
    // The stage names story 5, but an id missing from the catalogue must not keep the player
    // waiting for a story that cannot play.
    result->OnContinue(BattleType::PVE);
    EXPECT_EQ(Heard(), "TryEnterMain{5,false}");

    auto story = Make<Framework::ZRStoryInfo>();
    story->ID = 5;
    // Adding the story to the loader's list is enough: the same result object finds it on the next
    // OnContinue and changes to the AVG procedure instead of the main screen.
    ZRLoader::Instance()->storyData->infoList->push_back(story);
    result->OnContinue(BattleType::PVE);
    EXPECT_EQ(Heard(), "ChangeProcedure{AVG,5}");
    // Runs the callback the script kept, in place of the story reaching its end. TryEnterMain goes
    // out only now, as the Heard before it held nothing but the change of procedure.
    Lua("story()");
    EXPECT_EQ(Heard(), "TryEnterMain{5,false}");

    // A lost stage goes back at once, story or not.
    record->SyncBattleResult(Result::Lose, 0);
    result->OnContinue(BattleType::PVE);
    EXPECT_EQ(Heard(), "TryEnterMain{5,false}");
}

TEST_F(BattleScreenPartsTest, OnlyOneFastStepDecidesTheSwipe) {
    const Ref<UICardViewDragPanel> panel = Spawn<UICardViewDragPanel>();
    struct Case {
        std::vector<float> steps;
        const char* heard;
    };
    // Single steps count, not their sum: the first case travels 39 in all, but no step is larger
    // than 5, so nothing is sent. The first step that is fast enough fixes the direction. In the
    // second case 8 gives 1 and the later -30 cannot turn it round; in the third -6 gives -1 in
    // spite of the 30 after it.
    const Case cases[] = {
        {{4, 5, 5, 5, 5, 5, 5, 5}, ""},
        {{2, 8, -30}, "SetDeckBuildCardViewDrag(1,0,0,0)"},
        {{-6, 30}, "SetDeckBuildCardViewDrag(-1,0,0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        panel->OnBeginDrag(Moved(0));
        for (float step : c.steps) panel->OnDrag(Moved(step));
        // The end of the drag sends the message and puts isDrag and flipValue back, so the one
        // panel can serve the next case.
        panel->OnEndDrag(Moved(0));
        EXPECT_FALSE(panel->isDrag);
        EXPECT_EQ(panel->flipValue, 0);
        EXPECT_EQ(Heard(), c.heard);
    }
}

TEST_F(BattleScreenPartsTest, ASecondBeginDragKeepsTheFirstStart) {
    const Ref<UICardViewDragPanel> panel = Spawn<UICardViewDragPanel>();
    Ref<engine::PointerEvent> first = Moved(0);
    first->position = Vec2(10, 20);
    Ref<engine::PointerEvent> second = Moved(0);
    second->position = Vec2(300, 20);
    panel->OnBeginDrag(first);
    panel->OnBeginDrag(second);
    // The second begin, at 300, is ignored while a drag is running.
    EXPECT_EQ(panel->startPos, Vec2(10, 20));
    panel->OnEndDrag(second);
    // A second end finds no drag to finish. The first was silent too, as no step had decided a
    // direction.
    panel->OnEndDrag(second);
    EXPECT_EQ(Heard(), "");
}

TEST_F(BattleScreenPartsTest, ADragCutOffByThePanelGoingAwayLeavesTheNextOneHeard) {
    const Ref<UICardViewDragPanel> panel = Spawn<UICardViewDragPanel>();
    panel->OnBeginDrag(Moved(0));
    // A step of 30 has already decided on a swipe, but that would be sent only when the drag ends.
    panel->OnDrag(Moved(30));
    // Switched off, the panel hears no end of that drag.
    panel->GetSceneObject()->SetActive(false);
    panel->GetSceneObject()->SetActive(true);
    EXPECT_EQ(Heard(), "");

    Ref<engine::PointerEvent> start = Moved(0);
    start->position = Vec2(50, 0);
    panel->OnBeginDrag(start);
    // Switching the panel off must have dropped the old drag. Were it still running, this begin
    // would be ignored, as in the test above, and the start would not be 50.
    EXPECT_EQ(panel->startPos, Vec2(50, 0));
    panel->OnDrag(Moved(-30));
    panel->OnEndDrag(Moved(0));
    // The direction of the lost drag is forgotten as well: kept, it would have made this 1 instead
    // of -1.
    EXPECT_EQ(Heard(), "SetDeckBuildCardViewDrag(-1,0,0,0)");
}

TEST_F(BattleScreenPartsTest, ADescriptionLineTakesTheColoursOfItsCardsRarity) {
    // Rarity 2 has one readable colour and one that is not, so both outcomes show on a single
    // card. Card 8 has rarity 9, for which there is no row.
    testing_support::InstallTables({
        {"RareStat", R"({ ID = 2, DesFramRGB = "FF0000", DesLineRGB = "not a colour" })"},
        {"Cards",
         R"({ ID = 7, Rarity = 2, Desc = "Burns {a hidden note}twice" }, { ID = 8, Rarity = 9, Desc = "Plain" })"},
    });
    testing_support::LoadTables();
    const Ref<CommonCardDesc> line = Spawn<CommonCardDesc>();
    line->DescBak = AddImage("Frame");
    line->DescLine = AddImage("Line");
    line->DescText = SceneObject::Create("Text")->AddComponent<engine::Label>();
    const engine::Color template_ = engine::Color{0.5f, 0.5f, 0.5f, 1};
    line->DescBak->SetColor(template_);
    line->DescLine->SetColor(template_);

    line->SetDesc(7);
    // The part in braces is cut out together with the braces, which leaves the blank before it and
    // the word after it.
    EXPECT_EQ(line->DescText->Text(), "Burns twice");
    EXPECT_EQ(line->DescBak->GetColor(), (engine::Color{1, 0, 0, 1}));
    // The unreadable colour leaves the line at the grey it was given, without stopping the frame
    // from taking FF0000 as full red.
    EXPECT_EQ(line->DescLine->GetColor(), template_);

    // A card of a rarity without a row shows its text and leaves the colours; an unknown card changes nothing.
    line->SetDesc(8);
    EXPECT_EQ(line->DescText->Text(), "Plain");
    line->SetDesc(99);
    EXPECT_EQ(line->DescText->Text(), "Plain");
    EXPECT_EQ(line->DescBak->GetColor(), (engine::Color{1, 0, 0, 1}));
}

/// Counts the clicks that reach it, and takes them when asked.
class BoardSpot : public Component, public engine::PointerClickHandler {
public:
    void OnPointerClick(Ref<engine::PointerEvent> event) override {
        ++clicks;
        // Marking the event used is how a target tells the sender that the click has been dealt
        // with.
        if (takes) event->used = true;
    }
    int clicks = 0;
    bool takes = false;
};

class TouchForwardTest : public testing_support::UiFixture {
protected:
    TouchForwardTest() {
        testing_support::StartGameServices();
        // The listener captures this, so the scope has to be cleared in the destructor before
        // `blanks` is gone.
        QVScope::Create("globe.test")->Listen<EventTouchBlank>([this](EventTouchBlank&) { ++blanks; });
    }
    ~TouchForwardTest() override { QVScope::Clear("globe.test"); }

    int blanks = 0;
};

TEST_F(TouchForwardTest, AClickPassesToTheBoardBelowAndOnlyAnUnusedOneIsBlank) {
    // Three images of the same size are stacked, with the forwarding layer added last, so one
    // click lies over them all. The board alone is given the battlefield layer; the spot on
    // `other` checks that a target outside that layer is passed over, even though it covers the
    // same place.
    const Ref<engine::Image> board = Add<engine::Image>({0, 0, 400, 300});
    board->GetSceneObject()->SetLayer(QVClient::Battle::GlobalDataDefine::BATTLEFIELD_3D_LAYERINT());
    const Ref<BoardSpot> spot = AddBeside<BoardSpot>(board);
    const Ref<engine::Image> other = Add<engine::Image>({0, 0, 400, 300});
    const Ref<BoardSpot> otherSpot = AddBeside<BoardSpot>(other);
    const Ref<engine::Image> layer = Add<engine::Image>({0, 0, 400, 300});
    const Ref<UITouchForward> forward = AddBeside<UITouchForward>(layer);

    mouse.Click(layer);
    EXPECT_EQ(spot->clicks, 1);
    EXPECT_EQ(otherSpot->clicks, 0);
    // The spot heard the click but left it unused, so it still counts as a touch on nothing.
    EXPECT_EQ(blanks, 1);

    spot->takes = true;
    mouse.Click(layer);
    EXPECT_EQ(spot->clicks, 2);
    // Now the spot takes the click, and the count of blank touches stays at 1.
    EXPECT_EQ(blanks, 1);

    board->GetSceneObject()->SetActive(false);
    mouse.Click(layer);
    // With the board inactive nothing can receive the click, so it is blank again and the count
    // goes from 1 to 2.
    EXPECT_EQ(blanks, 2);
}

}  // namespace
}  // namespace ZR
