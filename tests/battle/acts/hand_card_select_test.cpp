// Selecting a hand card during deployment, with the hand's fans behind it: what each side's card answers, where the
// selection goes, and which detail the scripts are asked to show.

#include <gmock/gmock.h>

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/slot_events.h"
#include "card_act_fixture.h"
#include "engine/ui/canvas/canvas_group.h"
#include "lua/lua_event_extesion.h"

namespace QVClient::Battle {
namespace {

using E_CARDOP_ERROR = QVOperationData::E_CARDOP_ERROR;
using HandCardIndex = UIHandCardList::HandCardIndex;

// Every test starts with one own card (type 7, UID 51) at index 0 and two cards for the opponent,
// an ordinary one at index 0 and the hero-skill card at index 1. The indices used below are
// written as position, a flag that stays false throughout, and side.
class HandCardSelectTest : public CardActFixture {
protected:
    void SetUp() override {
        CardActFixture::SetUp();
        // A battle's start, which learns the hero-skill cards from the tables; what else it loads is not needed here.
        BattleDataManager::Ins()->InitOnBattleStart();
        // Drops whatever errors the battle start raised, so they are not counted against the test
        // that follows.
        TakeErrors();
        operation = BattleDataManager::Ins()->OperationData();
        InOwnHand(7, 51);
        InOpponentHand();
        // The opponent's hero-skill card, which the player may look at.
        const Ref<ZRCard> heroSkill = ZRCard::CreateCardByTypeId(30);
        // The UID is set by hand because the detail message repeats it, and the first test looks
        // for 77 there.
        heroSkill->CardUID = 77;
        IntoFan(2, heroSkill);
        // Empties the log of what dealing the cards sent. The tests compare whole strings, so a
        // leftover message would fail them.
        Heard();
        highlights = Hear<EventBattleFanbanSpellSelection>();
        Player(1)->SelectHero(1);
    }
    void TearDown() override {
        // Lets go of the operation data before the base fixture takes the battle down.
        operation = nullptr;
        CardActFixture::TearDown();
    }

    /// The own side's mana, out of six.
    static void Mana(int32_t current) {
        // The second argument of SetCurSp is temporary mana. It stays at 0, so the given number is
        // all the side can spend.
        Player(1)->SetMaxSp(6);
        Player(1)->SetCurSp(current, 0);
    }
    /// Whether the last showing of the put area lit any of the own slots.
    bool PutAreaLit() {
        // One lit event among those gathered is enough. False stands both for no event and for
        // events that only switch off. The list is emptied afterwards, so the next call counts new
        // events only.
        bool lit = false;
        for (const EventBattleFanbanSpellSelection& evt : *highlights) lit = lit || evt.isShow;
        highlights->clear();
        return lit;
    }

    /// Sets a tutorial hook of the board, as the scripts do.
    static void Tutorial(int32_t hook, std::string_view function) {
        // The function's text becomes the single entry of a Lua table, so "function() end" is sent
        // as "return { function() end }".
        LuaEventExtesion::FireEventFromLua(
            hook, Lua<binding::LuaTable>(std::string("return { ") + std::string(function) + " }"));
    }

    Ref<QVOperationData> operation;
    // Shared with the listener, which keeps appending to it. Clearing it starts a new count and
    // does not stop the listening.
    std::shared_ptr<std::vector<EventBattleFanbanSpellSelection>> highlights;
};

TEST_F(HandCardSelectTest, EachSideCardAnswersForItselfAndTheSelectionFollows) {
    const HandCardIndex own(0, false, 1), opponent(0, false, 2), opponentSkill(1, false, 2);
    EXPECT_EQ(operation->DoHandCardSelected(own), E_CARDOP_ERROR::SUCCESS);
    EXPECT_EQ(Heard(), "ShowBattleDetailInfo(1,7,51,0)");

    // The selection is unchanged, so the detail that is already open is not asked for again.
    EXPECT_EQ(operation->DoHandCardSelected(own), E_CARDOP_ERROR::SELECT_SAMECARD);
    EXPECT_EQ(Heard(), "");

    // An ordinary card of the opponent is refused, yet the selection has moved to it, and no detail opens.
    EXPECT_EQ(operation->DoHandCardSelected(opponent), E_CARDOP_ERROR::NOSAMESIDE_HANDCARD);
    EXPECT_TRUE(operation->CurSelectingHandCardIndex().IsEqual(opponent));
    EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("ShowBattleDetailInfo")));

    // The skill card is refused too, but with its own answer, and its detail opens: side 2, type
    // 30, UID 77.
    EXPECT_EQ(operation->DoHandCardSelected(opponentSkill), E_CARDOP_ERROR::NOSAMESIDE_UNIQUESKILL);
    EXPECT_TRUE(operation->CurSelectingHandCardIndex().IsEqual(opponentSkill));
    EXPECT_EQ(Heard(), "ShowBattleDetailInfo(2,30,77,0)");

    operation->ClearCurSelectingCard();
    EXPECT_FALSE(operation->CurSelectingHandCardIndex().IsValid());
}

TEST_F(HandCardSelectTest, AutoFightRefusesEveryPickAndAsksToStopEachTime) {
    const HandCardIndex own(0, false, 1);
    record->SetIsAutoFight(true);
    EXPECT_EQ(operation->DoHandCardSelected(own), E_CARDOP_ERROR::INAUTOFIGHT);
    EXPECT_EQ(Heard(), "Battle_TryStopAutoFight");
    EXPECT_EQ(operation->StartCardFollowing(own, {0, 0}), E_CARDOP_ERROR::INAUTOFIGHT);
    EXPECT_EQ(Heard(), "Battle_TryStopAutoFight");
    EXPECT_FALSE(operation->CurSelectingHandCardIndex().IsValid());
    EXPECT_FALSE(operation->IsDragCardFollowing());

    // A machine switch is refused first, without a word to the scripts.
    operation->SetinSwitchSM(true);
    // Auto-fight is still on here, so this answer shows that the switch is checked before it.
    EXPECT_EQ(operation->DoHandCardSelected(own), E_CARDOP_ERROR::IN_SWITCH_SM);
    EXPECT_EQ(Heard(), "");
    operation->SetinSwitchSM(false);
    record->SetIsAutoFight(false);
}

TEST_F(HandCardSelectTest, TheSelectionLightsThePutAreaOnlyForAnAffordableOwnCardOfAUsableKind) {
    const Ref<ZRCard> automatic = ZRCard::CreateCardByTypeId(31);
    IntoFan(1, automatic);
    Heard();
    struct Case {
        const char* what;
        HandCardIndex card;
        int32_t mana;
        bool lit;
        std::string heard;
    };
    // The own card previews 2 mana, so 3 lights the slots and 1 does not, though the preview is
    // sent both times. The opponent's card stays dark even with 6 mana and previews 0, and the
    // automatic skill's card sends no preview at all.
    for (const Case& c :
         {Case{"an own card within the mana", {0, false, 1}, 3, true, "Battle_PreviewManaEffect(2,0,0,0)"},
          Case{"an own card above it", {0, false, 1}, 1, false, "Battle_PreviewManaEffect(2,0,0,0)"},
          Case{"the opponent's card", {0, false, 2}, 6, false, "Battle_PreviewManaEffect(0,0,0,0)"},
          Case{"the card of an automatic skill", {1, false, 1}, 6, false, ""}}) {
        SCOPED_TRACE(c.what);
        Mana(c.mana);
        // The answer is ignored on purpose: the opponent's card is refused, yet it becomes the
        // selection, which is what the next step shows.
        operation->DoHandCardSelected(c.card);
        // Discards what the selection itself sent, so that the checks see only the work of
        // DoHandCardSelectedShow.
        Heard();
        highlights->clear();
        operation->DoHandCardSelectedShow();
        EXPECT_EQ(PutAreaLit(), c.lit);
        EXPECT_EQ(Heard(), c.heard);
    }
}

TEST_F(HandCardSelectTest, AFollowedCardLetsTouchesThroughUntilItIsLetGo) {
    const HandCardIndex own(0, false, 1);
    const auto forwards = Hear<ZR::EventUIBattleSwitchTouchForward>();
    struct Case {
        const char* what;
        HandCardIndex card;
        int32_t mana;
        E_CARDOP_ERROR answer;
    };
    // With 6 mana only the card's side can be the reason for refusal, and with 1 only the mana
    // can.
    for (const Case& c : {Case{"the opponent's card", {0, false, 2}, 6, E_CARDOP_ERROR::NOSAMESIDE_HANDCARD},
                          Case{"a card above the mana", own, 1, E_CARDOP_ERROR::OOM}}) {
        SCOPED_TRACE(c.what);
        Mana(c.mana);
        EXPECT_EQ(operation->StartCardFollowing(c.card, {0, 0}), c.answer);
        EXPECT_FALSE(operation->IsDragCardFollowing());
    }
    // A refused start must not have touched the forwarding of touches.
    EXPECT_TRUE(forwards->empty());

    Mana(3);
    const Ref<engine::CanvasGroup> group =
        fans.at(0)->GetHandCard(own)->GetSceneObject()->GetComponent<engine::CanvasGroup>();
    // The card has to block raycasts beforehand, or finding it not blocking later would prove
    // nothing.
    ASSERT_TRUE(group->BlocksRaycasts());
    EXPECT_EQ(operation->StartCardFollowing(own, {0, 0}), E_CARDOP_ERROR::SUCCESS);
    EXPECT_TRUE(operation->CurFollowingCardIndex().IsEqual(own));
    // The followed card stops catching raycasts, so that what lies beneath it can be hit. Letting
    // it go must restore this, or the card could no longer be touched.
    EXPECT_FALSE(group->BlocksRaycasts());
    ASSERT_EQ(forwards->size(), 1u);
    EXPECT_FALSE(forwards->at(0).active);

    operation->ClearCurFollowingCard();
    EXPECT_FALSE(operation->IsDragCardFollowing());
    EXPECT_TRUE(group->BlocksRaycasts());
}

TEST_F(HandCardSelectTest, NoCardFollowsTheFingerWhileTheOwnSideHasABossOnTheBoard) {
    // Full mana, so that the boss is the only reason left for a refusal.
    Mana(6);
    const Ref<Entity> boss = Stand(BattlePosPointer(1, 98), Make<FanBuilder>());
    ASSERT_TRUE(BattleDataManager::Ins()->CheckHasBoss(1));
    EXPECT_EQ(operation->StartCardFollowing({0, false, 1}, {0, 0}), E_CARDOP_ERROR::BOSSISSHOW);
    operation->DoHandCardSelected({0, false, 1});
    // Only the showing that follows is judged, not the selection before it.
    highlights->clear();
    operation->DoHandCardSelectedShow();
    EXPECT_FALSE(PutAreaLit());
}

TEST_F(HandCardSelectTest, APutIsRefusedForTheFirstRuleItBreaks) {
    IntoFan(1, ZRCard::CreateCardByTypeId(31));
    // The tutorial lets no card be put on own node 2.
    Tutorial(5001, "function(side, node) return node == 2 and 1 or 0 end");
    struct Case {
        const char* what;
        HandCardIndex card;
        int32_t mana;
        BattlePosPointer slot;
        E_CARDOP_ERROR answer;
    };
    const HandCardIndex own(0, false, 1), opponent(0, false, 2), automatic(1, false, 1);
    // Several cases break two rules at once to pin the order of the checks. The first has both an
    // enemy slot and too little mana, and the slot is reported. The third has too little mana and
    // the hero's slot, and the mana is reported. On node 2 the hook returns 1, and that outranks
    // the card being an automatic skill's. The last case must stay last, because it leaves the own
    // card selected for the checks after the loop.
    for (const Case& c :
         {Case{"an enemy slot, above the mana", own, 1, {2, 0}, E_CARDOP_ERROR::NOSAMESIDE_INTERACTIONPTR},
          Case{"the opponent's card", opponent, 6, {1, 0}, E_CARDOP_ERROR::NOSAMESIDE_HANDCARD},
          Case{"above the mana", own, 1, {1, 100}, E_CARDOP_ERROR::OOM},
          Case{"the own hero", own, 3, {1, 100}, E_CARDOP_ERROR::INVALID_PUT_SLOT},
          Case{"a node the tutorial keeps", automatic, 6, {1, 2}, E_CARDOP_ERROR::GUIDE_CANNTPUT},
          Case{"an automatic skill's card", automatic, 6, {1, 0}, E_CARDOP_ERROR::INVALID_SKIll},
          Case{"an own node", own, 3, {1, 0}, E_CARDOP_ERROR::SUCCESS}}) {
        SCOPED_TRACE(c.what);
        Mana(c.mana);
        operation->DoHandCardSelected(c.card);
        EXPECT_EQ(operation->checkInteractionPutSuccess(c.slot), c.answer);
    }
    Heard();

    // The tutorial lets only the first card be picked: the others are neither selected nor dragged.
    Tutorial(5005, "function(index, free) return index == 0 end");
    // The automatic card sits at index 1, so the hook returns false for it. Unlike a refused pick
    // of an opponent's card, this one leaves the selection where it was.
    EXPECT_EQ(operation->DoHandCardSelected(automatic), E_CARDOP_ERROR::GUIDE_CARDCANNTSELECT);
    EXPECT_EQ(operation->StartCardFollowing(automatic, {0, 0}), E_CARDOP_ERROR::GUIDE_CARDCANNTSELECT);
    EXPECT_TRUE(operation->CurSelectingHandCardIndex().IsEqual(own));
    EXPECT_FALSE(operation->IsDragCardFollowing());
}

}  // namespace
}  // namespace QVClient::Battle
