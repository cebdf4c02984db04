// Number and status tips over units, and the merged number tips of the flat HUD.

#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_ui_2d_tip.h"
#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/hud_tip_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "events/qv_scope.h"
#include "hud_fixture.h"

namespace QVClient::Battle {
namespace {

using Change = EventBattleHPChange::E_TYPE;
using Status = EventHUDTipStatusShow::E_TYPE;

// Each bgList entry gives a sprite, a size and a text size. Number tips use the second entry, with
// 30 by 24 and size 10. LastingTime is in battle seconds, so 0.5 is 32 frames.
constexpr auto kTip = R"({"components": {
    "UiTransform": {},
    "BattleHUDUITip": {"AddHP": "#00FF00", "SubHP": "#FF0000", "BaseText": "#FFFFFF", "textCtl": "@Text",
                       "ImageCom": "@Bg", "LastingTime": 0.5,
                       "bgList": [["UI/TipBg", [40, 20], 0], ["UI/TipBg", [30, 24], 10]]}},
    "children": [
        {"name": "Bg", "components": {"UiTransform": {}, "Image": {}}},
        {"name": "Text", "components": {"UiTransform": {}, "Label": {}}}]})";

// The flat tip has a single background and lasts 2 battle seconds, or 128 frames, long enough for
// several tips started half a second apart to be out together.
constexpr auto k2DTip = R"({"components": {
    "UiTransform": {},
    "BattleHUDUI2DTip": {"AddColor": "#00FF00", "SubColor": "#FF0000", "textCtl": "@Text", "ImageCom": "@Bg",
                         "bgInfo": ["UI/TipBg", [30, 20], 0], "LastingTime": 2}},
    "children": [
        {"name": "Bg", "components": {"UiTransform": {}, "Image": {}}},
        {"name": "Text", "components": {"UiTransform": {}, "Label": {}}}]})";

class HudTipsTest : public HudFixture {
protected:
    // The tables hold just the ids that the status texts look up. Card 8 and passive skill 12 are
    // left out so that a test can ask for a missing row.
    HudTipsTest()
        : HudFixture(
              {{"tips.dat",
                {{"Test/Tip", "hud/Tip.template.json", kTip},
                 {"Test/Tip2D", "hud/Tip2D.template.json", k2DTip},
                 {"UI/TipBg", "hud/tipbg.png", testing_support::Picture(4, 4), testing_support::AssetKind::Sprite}}}},
              {{"Strings", R"({ ID = 2078, Text = "Target lost" }, { ID = 2079, Text = "Offset" },
                                     { ID = 2080, Text = "Resisted" })"},
               {"Cards", R"({ ID = 7, Name = "Bog Hound" })"},
               {"PassiveSkills", R"({ ID = 11, Desc = "Thorns" })"}}) {
        // Each pool needs the scope to hear the tip events and a filled queue to answer them, so
        // Init and preload come before any test fires.
        tips->Init(BattleHUDManager::Ins()->mainCtlScope);
        Run(tips->PreLoad("Test/Tip"));
        flat->Init(BattleHUDManager::Ins()->mainCtlScope);
        Run(flat->PreLoad("Test/Tip2D"));
    }
    ~HudTipsTest() override {
        tips->ReturnToPool();
        flat->ReturnToPool();
    }

    void Run(Routine routine) {
        const RoutineHandle running = TimingMgr::RunBattleFiber(std::move(routine));
        for (int i = 0; i < 5 && running.IsRunning(); ++i) BattleFrames(1);
    }

    Ref<Entity> Unit(Vec3 at) {
        const Ref<CardBuilder> builder = Make<CardBuilder>();
        // Set before the entity is built from it. A tip stands this far above its unit, so a unit
        // at (4, 0, 0) has its tip at (4, 2, 0).
        builder->HUDTipHeight = 2;
        const Ref<Entity> unit = EntityManager::Ins()->CreateEntity(builder, SceneObject::Create("Unit"));
        unit->SetPosition(at);
        return unit;
    }

    /// The tips that are out of the pool, by what they say.
    std::vector<std::string> Shown() {
        // Tips waiting in a pool are switched off and the search does not find them. Unit tips
        // come first in the list, then the flat ones.
        std::vector<std::string> texts;
        for (const auto& tip : SceneObject::FindComponents<BattleHUDUITip>()) texts.push_back(tip->textCtl->Text());
        for (const auto& tip : SceneObject::FindComponents<BattleHUDUI2DTip>()) texts.push_back(tip->textCtl->Text());
        return texts;
    }

    Ref<BattleHUDTipPool> tips = MemObjPool<BattleHUDTipPool>::GetObj();
    Ref<BattleHUD2DTipPool> flat = MemObjPool<BattleHUD2DTipPool>::GetObj();
};

TEST_F(HudTipsTest, NumberTipsAreSignedColouredAndFollowTheirUnit) {
    const Ref<Entity> unit = Unit({1, 0, 0});
    BattleAPI::FireEventShowNumHUDTip(unit->EntityId(), Change::SUB, 2.5f);
    ASSERT_EQ(Shown(), std::vector<std::string>{"-2.5"});
    const Ref<BattleHUDUITip> tip = SceneObject::FindComponent<BattleHUDUITip>();
    EXPECT_EQ(tip->textCtl->GetColor(), tip->SubHP);
    EXPECT_FALSE(tip->textCtl->Wrap());
    // The second background entry, at its own size until the tip's first frames have run.
    EXPECT_EQ(tip->ImageCom->GetUiTransform()->SizeDelta(), Vec2(30, 24));
    EXPECT_EQ(tip->textCtl->FontSize(), 10);
    // The unit has no other tip, so this one starts at once with its clock at 0.
    EXPECT_EQ(tip->mElpasedTime, 0);

    // Moved after the tip was made: the tip must read the unit's position frame by frame, not once
    // at the start.
    unit->SetPosition({4, 0, 0});
    BattleFrames(2);
    EXPECT_EQ(tip->GetTransform()->Position(), Vec3(4, 2, 0));
    // The background has grown to four characters of size 10.
    EXPECT_EQ(tip->ImageCom->GetUiTransform()->SizeDelta(), Vec2(40, 24));

    // 2 + 40 frames are past the tip's 32, so it is back in the queue, which again holds its five
    // widgets.
    BattleFrames(40);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(tips->hudPool.size(), 5u);

    BattleAPI::FireEventShowNumHUDTip(unit->EntityId(), Change::ADD, 12);
    EXPECT_EQ(Shown(), std::vector<std::string>{"+12"});
    // The earlier tip was returned and not destroyed, so its colours can still be read for the
    // comparison.
    EXPECT_EQ(SceneObject::FindComponent<BattleHUDUITip>()->textCtl->GetColor(), tip->AddHP);
}

TEST_F(HudTipsTest, AUnitsTipsStartHalfABattleSecondApart) {
    const Ref<Entity> unit = Unit({0, 0, 0});
    BattleAPI::FireEventShowNumHUDTip(unit->EntityId(), Change::SUB, 1);
    BattleAPI::FireEventShowNumHUDTip(unit->EntityId(), Change::SUB, 2);
    std::vector<Ref<BattleHUDUITip>> out;
    // The widgets are held here because the first one's time is over by the last check. If it is
    // back in the pool, a new search would miss it.
    for (const auto& tip : SceneObject::FindComponents<BattleHUDUITip>()) out.push_back(tip);
    ASSERT_EQ(out.size(), 2u);
    const auto started = [&] {
        int count = 0;
        // A tip that has to wait for its turn has a clock below 0 and counts up to its start.
        for (const auto& tip : out) count += tip->mElpasedTime >= 0;
        return count;
    };
    EXPECT_EQ(started(), 1);
    // 28 frames are short of the 32 in half a battle second; with the next 8 the total is 36, and
    // the second tip has started.
    BattleFrames(28);
    EXPECT_EQ(started(), 1);
    BattleFrames(8);
    EXPECT_EQ(started(), 2);
}

TEST_F(HudTipsTest, StatusTipsSayWhatTheirKindSays) {
    struct Case {
        Status type;
        int32_t id;
        std::string text;
    };
    // Card 8, passive skill 12, kinds that have no text and a number cast to the type all give an
    // empty text instead of an error.
    for (const auto& [type, id, text] :
         {Case{Status::CARDINFO, 7, "Bog Hound"}, Case{Status::CARDINFO, 8, ""}, Case{Status::ACTIVEINFO, 7, ""},
          Case{Status::PASSIVEINFO, 11, "Thorns"}, Case{Status::PASSIVEINFO, 12, ""},
          Case{Status::LOSINGTARGET, 0, "Target lost"}, Case{Status::INFITREASURE, 5, ""},
          Case{Status::OFFSET, 0, "Offset"}, Case{Status::SPELLRES, 0, "Resisted"}, Case{Status(9), 0, ""}}) {
        SCOPED_TRACE(static_cast<int>(type));
        EventHUDTipStatusShow evt;
        evt.Type = type;
        // One id field serves several kinds: it is read as a card for CARDINFO and as a passive
        // skill for PASSIVEINFO.
        evt.BuffId = id;
        EXPECT_EQ(BattleHUDTipPool::StatusText(evt), text);
    }
}

TEST_F(HudTipsTest, EveryStartedStatusTipShowsAndGoesBack) {
    // A unit without other tips starts its tip inside the registration, and an unknown one at once.
    const Ref<Entity> unit = Unit({0, 0, 0});
    // No entity has the id 777, so there is no unit to register the tip with, yet the tip must
    // still show and go back.
    for (uint32_t entity : {unit->EntityId(), 777u}) {
        SCOPED_TRACE(entity);
        BattleAPI::FireEventShowLosingTarget(entity);
        const Ref<BattleHUDUITip> tip = SceneObject::FindComponent<BattleHUDUITip>();
        ASSERT_TRUE(tip);
        EXPECT_TRUE(tip->GetSceneObject()->IsActive());
        EXPECT_EQ(tip->textCtl->Text(), "Target lost");
        EXPECT_EQ(tip->textCtl->GetColor(), tip->BaseText);
        // The last child of its parent is drawn over its siblings, so a new tip covers the older
        // ones.
        EXPECT_EQ(tip->GetTransform()->GetSceneObject()->SiblingIndex(),
                  tip->GetTransform()->Parent()->ChildCount() - 1);
        BattleFrames(40);
        EXPECT_TRUE(Shown().empty());
    }
    // Both tips were returned. One that was not would leave the queue a widget short.
    EXPECT_EQ(tips->hudPool.size(), 5u);

    // A kind without text takes no tip.
    EventHUDTipStatusShow active;
    active.EntityId = unit->EntityId();
    active.BuffId = 7;
    active.Type = Status::ACTIVEINFO;
    // Fired as an event, since the decision to take no widget is made in the pool's handler and
    // not in StatusText.
    Scope::GameEventService::Fire(active);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(HudTipsTest, FlatTipsMergeByPlaceAndChangeAndShowOneByOne) {
    const Vec3 deck{10, 0, 0};
    const Vec3 grave{20, 0, 0};
    // The first two share place and change and become one tip, 1 + 2 = 3. The third differs in
    // place and the fourth in change, so three tips wait in the queue.
    BattleAPI::FireEventShowNum2DHUDTip(deck, Change::ADD, 1, "Deck ");
    BattleAPI::FireEventShowNum2DHUDTip(deck, Change::ADD, 2, "Deck ");
    BattleAPI::FireEventShowNum2DHUDTip(grave, Change::ADD, 3, "Grave ");
    BattleAPI::FireEventShowNum2DHUDTip(deck, Change::SUB, 1, "Deck ");
    // Nothing shows within the call: the numbers are gathered first, and the first tip comes with
    // the next frame.
    EXPECT_TRUE(Shown().empty());
    BattleFrames(1);
    ASSERT_EQ(Shown(), std::vector<std::string>{"Deck +3"});
    EXPECT_EQ(SceneObject::FindComponent<BattleHUDUI2DTip>()->GetTransform()->Position(), deck);

    // One posted while the others are shown joins their queue.
    BattleAPI::FireEventShowNum2DHUDTip(deck, Change::SUB, 4, "Hand ");
    BattleFrames(1);
    // One of the first three is out, which leaves two, and the new one makes three.
    EXPECT_EQ(flat->numTipMergeDataQueue.size(), 3u);
    // Half a battle second is 32 frames.
    BattleFrames(28);
    EXPECT_EQ(Shown().size(), 1u);
    // 35 frames after the posting the second tip is out. The first lasts 128 frames, so the list
    // grows before it shrinks.
    BattleFrames(6);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Deck +3", "Grave +3"}));
    BattleFrames(32);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Deck +3", "Grave +3", "Deck -1"}));
    BattleFrames(32);
    EXPECT_EQ(Shown().back(), "Hand -4");
    // The last tip came out within the first 99 frames and lasts 128, so another 160 cover its
    // end.
    BattleFrames(160);
    EXPECT_TRUE(Shown().empty());
    // Both handles are dropped once the queue has run dry, which lets the next posting start a new
    // show.
    EXPECT_FALSE(flat->curNumTipInitHandle || flat->curNumTipMergeHandle);
}

TEST_F(HudTipsTest, AFlatPoolGivenBackMidShowShowsTipsInTheNextBattle) {
    BattleAPI::FireEventShowNum2DHUDTip({}, Change::ADD, 1, "Deck ");
    BattleAPI::FireEventShowNum2DHUDTip({1, 0, 0}, Change::ADD, 1, "Deck ");
    // Now one tip is out and the other still waits, so the pool goes back in the middle of its
    // show.
    BattleFrames(1);
    flat->ReturnToPool();
    EXPECT_FALSE(flat->curNumTipInitHandle || flat->curNumTipMergeHandle);
    EXPECT_TRUE(flat->numTipMergeDataQueue.empty());

    const Ref<BattleHUD2DTipPool> next = MemObjPool<BattleHUD2DTipPool>::GetObj();
    // The same object is handed out again, so a handle or queue entry left over from the first use
    // would reach the next battle. This also lets the destructor return the pool through flat.
    ASSERT_EQ(next, flat);
    // The return gave up the queue, so the pool is set up again as for any battle.
    next->Init(BattleHUDManager::Ins()->mainCtlScope);
    Run(next->PreLoad("Test/Tip2D"));
    BattleAPI::FireEventShowNum2DHUDTip({}, Change::SUB, 2, "Grave ");
    BattleFrames(1);
    // Only the last entry is compared, because the tip that was out at the return may still be in
    // the scene.
    EXPECT_EQ(Shown().back(), "Grave -2");
}

}  // namespace
}  // namespace QVClient::Battle
