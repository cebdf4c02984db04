/*
 * Plays the status, mana, hand cost and card text acts on a prepared battle and checks the events
 * they fire and the model state they leave. A test adds an action, fills its hits or heroes, then
 * plays it alone or lets the walk run the whole action list. Listeners from Hear are set up before
 * the act is played, because several acts do their work inside the starting call. The returned
 * handle tells the two kinds apart: it has already stopped for an act that needs no frame, and
 * still runs for one that moves a unit or pauses.
 */
#include "act_fixture.h"
#include "battle/acts/main/battle_main_status_acts.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/continued_efx_events.h"
#include "battle/scene/slot_events.h"
#include "card_act_fixture.h"

namespace QVClient::Battle {
namespace {

using ChangeType = EventBattleChangeBuff::E_TYPE;

class StatusActsTest : public ActFixture {
protected:
    /// A hit on that position, with a card when `uid` is given.
    static Ref<BattleActionHit> Hit(BattlePosPointer pointer,
                                    std::optional<std::pair<int32_t, int32_t>> uidAndCost = {}) {
        Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
        hit->fieldPointer = pointer;
        // Tests push skill expanders straight into this object, so it has to exist even for hits
        // that leave it empty.
        hit->abilitie = Make<BattleActionAbilities>();
        // The pair is the card's unique id and its cost, while the card type is fixed at 7: {11,
        // 3} makes card 11 with cost 3.
        if (uidAndCost) hit->card = BattleActionCard(uidAndCost->first, 7, uidAndCost->second, false, nullptr);
        return hit;
    }
    /// Plays the act of the action as the walk would, with the following actions still to come.
    template <class T>
    RoutineHandle PlayAt(const Ref<ClientAction>& action) {
        // Set before the act starts, since the act may run to its end within PlayFiber. For an
        // action at index 0 the current index becomes 1, the place of the next action.
        list->SetCurPlayIndex(action->Index + 1);
        return BattleAPI::PlayFiber<T>(action, list, false)->CurrentHandler();
    }
};

// The first hit names slot 0, where the unit stands, and the second names slot 3. The first
// removal needs no move and is told at once; the second has to wait until the unit has been
// brought to slot 3, so the act outlives its starting call.
TEST_F(StatusActsTest, AStatusRemovalMovesAUnitWhosePositionChangedFirst) {
    const auto buffs = Hear<EventBattleChangeBuff>();
    const auto ended = Hear<EventEntityRemoveContinuedEfx>();
    const Ref<Entity> unit = Stand(BattlePosPointer(1, 0), Make<FanBuilder>());
    const Ref<ClientAction> action = Add(AttackType::ChangeStatus, {BattlePosPointer(1, 0)});
    action->HitInfos()->push_back(Hit(BattlePosPointer(1, 0)));
    action->HitInfos()->push_back(Hit(BattlePosPointer(1, 3)));
    const RoutineHandle act = PlayAt<BattleMainChangeStatus>(action);
    // No frame has passed yet, so whatever is counted here was fired by the starting call.
    ASSERT_EQ(buffs->size(), 1u) << "the hit in place at once";
    EXPECT_EQ(buffs->at(0).changeType, ChangeType::REMOVE);
    EXPECT_TRUE(buffs->at(0).posPointer.IsEqualTo(BattlePosPointer(1, 0)));
    ASSERT_EQ(ended->size(), 1u) << "the control effect ends before the move";
    EXPECT_EQ(ended->at(0).EntityId, unit->EntityId());
    EXPECT_EQ(ended->at(0).type, E_ContinuedEfxType::CONTROL);
    EXPECT_TRUE(act.IsRunning());
    FramesUntilDone(act, 60);
    ASSERT_EQ(buffs->size(), 2u);
    EXPECT_TRUE(buffs->at(1).posPointer.IsEqualTo(BattlePosPointer(1, 3))) << "removed where the unit now stands";
}

// The hits count how many additions are told but do not say where. Of the three, the invalid one
// is dropped, and the other two, at (1,0) and (2,5), both give an event for (2,2), the position of
// the action itself.
TEST_F(StatusActsTest, AStatusAdditionGoesToTheActingUnitOncePerValidHit) {
    const auto buffs = Hear<EventBattleChangeBuff>();
    const Ref<ClientAction> action = Add(AttackType::ChangeStatusAddBuff, {BattlePosPointer(2, 2)});
    action->HitInfos()->push_back(Hit(BattlePosPointer(1, 0)));
    action->HitInfos()->push_back(Hit(BattlePosPointer::INVALID_POINTER));
    action->HitInfos()->push_back(Hit(BattlePosPointer(2, 5)));
    EXPECT_FALSE(PlayAt<BattleMainChangeStatusAddBuff>(action).IsRunning());
    ASSERT_EQ(buffs->size(), 2u);
    for (const EventBattleChangeBuff& evt : *buffs) {
        EXPECT_EQ(evt.changeType, ChangeType::ADD);
        EXPECT_TRUE(evt.posPointer.IsEqualTo(BattlePosPointer(2, 2)));
    }
}

// The players start with 2 mana plus 1 temporary and a maximum of 5, while the heroes of the
// action carry 4, 2 and 8. The effect event must show the action's numbers, and the player data
// must still hold its own afterwards.
TEST_F(StatusActsTest, ManaChangesAreShownThenThePlayersKeepTheirOwnValues) {
    for (int32_t side : {1, 2}) {
        const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        ASSERT_TRUE(player);
        player->SelectHero(1);
        player->SetMaxSp(5);
        player->SetCurSp(2, 1);
    }
    const Ref<ClientAction> action = Add(AttackType::ChangeMana);
    for (int32_t netSide : {1, 2}) {
        BattleActionHero hero;
        hero.SetHeroSide(netSide);
        // Both sides get the same three numbers, so the two expected texts differ in the side
        // alone, and each number is unlike the others, so a swapped pair would show.
        hero.curMana = 4;
        hero.tmpMana = 2;
        hero.maxMana = 8;
        action->AddBattleActionHero(hero);
    }
    const RoutineHandle act = PlayAt<BattleMainChangeMana>(action);
    const std::string heard = Heard();
    EXPECT_NE(heard.find("Battle_ActionManaEffect(1,4,2,8)"), std::string::npos) << heard;
    EXPECT_NE(heard.find("Battle_ActionManaEffect(2,4,2,8)"), std::string::npos) << heard;
    for (int32_t side : {1, 2}) {
        const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        // The total includes the temporary part: 2 + 1 = 3.
        EXPECT_EQ(player->CurTotalSP(), 3);
        EXPECT_EQ(player->CurTempSP(), 1);
        EXPECT_EQ(player->MaxSP(), 5);
    }
    const float started = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(act);
    // The pause is measured in battle time and can end only on a frame, hence the tolerance of two
    // steps.
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - started, 0.7f, 2 * kStep);
}

// The 0.7 second pause does not depend on there being a hero to show.
TEST_F(StatusActsTest, AManaChangeWithoutHeroesOnlyPauses) {
    const RoutineHandle act = PlayAt<BattleMainChangeMana>(Add(AttackType::ChangeMana));
    EXPECT_EQ(Heard(), "");
    const float started = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(act);
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - started, 0.7f, 2 * kStep);
}

// Both cost actions are handled together, the newer one first, and a cost already told for the
// same side and card is not told again. Card 11 of side 1 therefore gets 6 and never the older 3.
TEST_F(StatusActsTest, ACardPricedByTwoCostChangesInARowEndsWithTheNewerCost) {
    const auto costs = Hear<ZR::EventHandCardRefreshCost>();
    const Ref<ClientAction> older = Add(AttackType::ChangeHandCost);
    older->HitInfos()->push_back(Hit(BattlePosPointer(1, 0), std::pair{11, 3}));
    older->HitInfos()->push_back(Hit(BattlePosPointer(1, 0), std::pair{12, 4}));
    older->HitInfos()->push_back(Hit(BattlePosPointer(1, 0)));  // no card: no cost to tell
    const Ref<ClientAction> newer = Add(AttackType::ChangeHandCost);
    newer->HitInfos()->push_back(Hit(BattlePosPointer(1, 0), std::pair{11, 6}));
    // The invalid position makes this hit drop out, so its 9 does not hide the older cost 4 of
    // card 12 on side 1.
    newer->HitInfos()->push_back(Hit(BattlePosPointer::INVALID_POINTER, std::pair{12, 9}));
    // The same card id on the other side is a different card: both this cost 1 and the older 4 of
    // side 1 are told.
    newer->HitInfos()->push_back(Hit(BattlePosPointer(2, 0), std::pair{12, 1}));
    Add(AttackType::DealStep);  // not gathered
    FramesUntilDone(Walk(), 5);
    struct Told {
        int32_t side, sid, cost;
    };
    // The order matters as well: the two costs from the newer action, then what is left of the
    // older one.
    const std::vector<Told> expected = {{1, 11, 6}, {2, 12, 1}, {1, 12, 4}};
    ASSERT_EQ(costs->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(costs->at(i).Side, expected[i].side);
        EXPECT_EQ(costs->at(i).Sid, expected[i].sid);
        EXPECT_EQ(costs->at(i).NewCost, expected[i].cost);
    }
}

TEST_F(StatusActsTest, ACardTextChangeReachesAUnitOnTheBoard) {
    const Ref<Entity> unit = Stand(BattlePosPointer(1, 0), Make<FanBuilder>());
    const Ref<ZRCard> card = BattleDataManager::Ins()->GetZRCard(unit->EntityId());
    ASSERT_TRUE(card);
    // The hit finds the unit's card by this unique id, so it must equal the 31 given to the hit
    // below.
    card->CardUID = 31;
    const Ref<ClientAction> action = Add(AttackType::ExplanChange);
    const Ref<BattleActionHit> hit = Hit(BattlePosPointer(1, 0), std::pair{31, 0});
    BattleActionSkillExpander expander;
    expander.skillID = 5;
    expander.expander = 8;
    hit->abilitie->skillExpanders.push_back(expander);
    action->HitInfos()->push_back(hit);
    action->HitInfos()->push_back(Hit(BattlePosPointer(1, 1)));                    // no card: passed over
    action->HitInfos()->push_back(Hit(BattlePosPointer(1, 1), std::pair{77, 0}));  // nowhere: passed over
    EXPECT_FALSE(PlayAt<BattleMainExplanChange>(action).IsRunning());
    // The text change is stored under the skill id, 5, with the expander value 8 beside it.
    ASSERT_TRUE(card->mDictSkillExpander.contains(5));
    EXPECT_EQ(card->mDictSkillExpander.at(5).expander, 8);
}

// Hand cards and their widgets come from CardActFixture, so this test cannot share the suite
// above.
class CardTextActTest : public CardActFixture {};

TEST_F(CardTextActTest, ACardTextChangeReachesAnOwnHandCardAndRedrawsIt) {
    InOwnHand(7, 41);
    InOwnHand(8, 42);
    // A unit whose card has the same unique id as hand card 42, but the hit brings no abilities for it.
    const Ref<Entity> unit = Stand(BattlePosPointer(1, 0), Make<FanBuilder>());
    const Ref<ZRCard> onBoard = BattleDataManager::Ins()->GetZRCard(unit->EntityId());
    onBoard->CardUID = 42;
    // Takes out what was heard while the hand was being filled, so the text searched at the end
    // comes from the act.
    Heard();
    const Ref<ClientAction> action = Add(AttackType::ExplanChange);
    Ref<BattleActionHit> withText = MemObjPool<BattleActionHit>::GetObj();
    withText->fieldPointer = BattlePosPointer(1, 0);
    withText->card = BattleActionCard(41, 7, 2, false, nullptr);
    withText->abilitie = Make<BattleActionAbilities>();
    BattleActionSkillExpander expander;
    expander.skillID = 5;
    expander.expander = 8;
    withText->abilitie->skillExpanders.push_back(expander);
    // Its abilities are left unset on purpose: card 42 has to be redrawn although there is no new
    // text to store.
    Ref<BattleActionHit> withoutText = MemObjPool<BattleActionHit>::GetObj();
    withoutText->fieldPointer = BattlePosPointer(1, 0);
    withoutText->card = BattleActionCard(42, 8, 3, false, nullptr);
    action->HitInfos()->push_back(withText);
    action->HitInfos()->push_back(withoutText);
    list->SetCurPlayIndex(action->Index + 1);
    EXPECT_FALSE(BattleAPI::PlayFiber<BattleMainExplanChange>(action, list, false)->CurrentHandler().IsRunning());
    const Ref<ZRCard> inHand = fans.at(0)->GetHandCardBySID(41)->GetCard();
    ASSERT_TRUE(inHand->mDictSkillExpander.contains(5));
    EXPECT_EQ(inHand->mDictSkillExpander.at(5).expander, 8);
    const std::string heard = Heard();
    EXPECT_NE(heard.find("CommonCardInit("), std::string::npos) << heard;
    // The text holds card type 8 followed by unique id 42. Finding the unit with that id on the
    // board must not keep the act from going on to the hand.
    EXPECT_NE(heard.find(",8,42,"), std::string::npos) << "the hand card behind the unit is redrawn: " << heard;
}

}  // namespace
}  // namespace QVClient::Battle
