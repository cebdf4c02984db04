// The sub-procedures of hands and special cards: a thrown hand card, a summon's hand-card effect, a unit's return to
// the hand, fatigue, a tweened move, a played spell card and the hero-skill card after a hero change.

#include <gmock/gmock.h>

#include "battle/acts/sub/battle_sub_hand.h"
#include "battle/acts/sub/battle_sub_show_cards.h"
#include "battle/acts/sub/battle_sub_summon.h"
#include "battle/acts/sub/battle_sub_tween_do_move.h"
#include "battle/hud/battle_api.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/slot_events.h"
#include "card_act_fixture.h"
#include "engine/ui/canvas/canvas.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {
namespace {

using Status = Protocol::LocationStatus;
using testing::HasSubstr;
using testing::StartsWith;

class HandSubProceduresTest : public CardActFixture {
protected:
    static int32_t FreeSeenCards() {
        return static_cast<int32_t>(BattleHUDManager::Ins()->hudSeenCardPool->hudPool.size());
    }
};

TEST_F(HandSubProceduresTest, AThrownOpponentCardIsRevealedRemovedAndGoesToTheGraveyardOnlyWhenTold) {
    InOpponentHand();
    InOpponentHand();
    const int32_t freeBefore = FreeSeenCards();
    const auto removed = Hear<BattleEventHandCardRemove>();
    FramesUntilDone(BattleAPI::StartSubHandThrow(CardHit(2, 60, 8, 90, Status::HAND_TO_CEMETERY)));
    Frames(2);
    EXPECT_EQ(Player(2)->GetHandCardCount(), 1);
    EXPECT_EQ(Graveyard(2), 1);
    EXPECT_EQ(removed->size(), 1u);
    EXPECT_EQ(FanSize(2), 1);
    EXPECT_EQ(FreeSeenCards(), freeBefore) << "the revealed copy is back";

    FramesUntilDone(BattleAPI::StartSubHandThrow(CardHit(2, 61, 8, 91, Status::LEAVE_HAND)));
    Frames(2);
    EXPECT_EQ(Player(2)->GetHandCardCount(), 0);
    EXPECT_EQ(Graveyard(2), 1);
}

TEST_F(HandSubProceduresTest, AThrownOpponentCardWithoutAFaceToRevealStillLeavesTheFan) {
    InOpponentHand();
    InOpponentHand();
    const Ref<BattleActionHit> faceless = CardHit(2, 60, 8, 90, Status::HAND_TO_CEMETERY);
    faceless->card.reset();
    FramesUntilDone(BattleAPI::StartSubHandThrow(faceless));
    Frames(2);
    EXPECT_EQ(Player(2)->GetHandCardCount(), 1);
    EXPECT_EQ(FanSize(2), 1) << "the fan keeps in step with the hand";
    EXPECT_EQ(Graveyard(2), 0);
}

TEST_F(HandSubProceduresTest, AThrownOwnCardLeavesTheFanAndBadThrowsChangeNothing) {
    InOwnHand(7, 41);
    const Ref<BattleActionHit> nowhere = CardHit(1, 60, 7, 41, Status::HAND_TO_CEMETERY);
    nowhere->fieldPointer = BattlePosPointer::INVALID_POINTER;
    for (const Ref<BattleActionHit>& bad : {nowhere, CardHit(1, 999, 7, 41, Status::HAND_TO_CEMETERY)}) {
        FramesUntilDone(BattleAPI::StartSubHandThrow(bad));
    }
    EXPECT_EQ(Player(1)->GetHandCardCount(), 1);
    FramesUntilDone(BattleAPI::StartSubHandThrow(CardHit(1, 60, 7, 55, Status::HAND_TO_CEMETERY)));
    EXPECT_TRUE(TakeError("Discard Failed!!!  UID : 55"));
    FramesUntilDone(BattleAPI::StartSubHandThrow(CardHit(1, 60, 7, 41, Status::HAND_TO_CEMETERY)));
    Frames(2);
    EXPECT_EQ(Player(1)->GetHandCardCount(), 0);
    EXPECT_EQ(Graveyard(1), 1);
    EXPECT_EQ(FanSize(1), 0);
}

TEST_F(HandSubProceduresTest, ASummonsEffectPlaysFromTheOwnFanCardOrFromACardMadeWhileTheOpponentsFanLosesOne) {
    // Buff 60 gives each side a builder; with no skill row of that id nothing is put, and the effect still plays.
    InOwnHand(7, 80);
    InOpponentHand();
    InOpponentHand();
    const int32_t freeBefore = FreeSeenCards();
    struct Case {
        int32_t side;
        int32_t uid;
        int32_t ownFan;
        int32_t opponentFan;
        int32_t freed;
    };
    // The own fan's card goes back to the pool with the first summon; a card made for a summon goes back after it.
    for (const auto& [side, uid, ownFan, opponentFan, freed] :
         {Case{1, 80, 0, 2, 1}, Case{2, 81, 0, 1, 1}, Case{1, 82, 0, 1, 1}}) {
        SCOPED_TRACE(uid);
        const Ref<BattleActionHit> hit = CardHit(side, 60, 7, uid, Status::DEFAULT_LOCATION_STATUS);
        hit->fieldPointer = BattlePosPointer(side, 1);
        FramesUntilDone(BattleAPI::StartSubSummonCo(3, 0, 60, nullptr, hit));
        Frames(2);
        EXPECT_EQ(FanSize(1), ownFan);
        EXPECT_EQ(FanSize(2), opponentFan);
        EXPECT_EQ(FreeSeenCards(), freeBefore + freed) << "the card that played is back in its pool";
    }
}

TEST_F(HandSubProceduresTest, AReturnToTheHandAimsTheCastersEffectAtTheUnitAndRefreshesItsInformation) {
    const auto selected = Hear<SelChessEvent>();
    const Ref<Entity> caster = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Caster"));
    const Ref<Entity> unit = Stand(BattlePosPointer(1, 2), Make<FanBuilder>());
    const Ref<BattleActionHit> hit = CardHit(1, 71, 7, 41, Status::ENTER_HAND);
    hit->fieldPointer = BattlePosPointer(1, 2);
    FramesUntilDone(BattleAPI::StartSubBackHand(caster, hit));
    EXPECT_EQ(caster->TargetId(), unit->EntityId());
    // This battle has no global builder, so the unit's return shows nothing, and says so.
    EXPECT_TRUE(TakeError("GetGlobalActionSequence Failed! Builder Is Null! Tag : GLOBAL_BACKHAND"));
    ASSERT_EQ(selected->size(), 1u);
    EXPECT_EQ(selected->at(0).entityID, unit->EntityId());
    EXPECT_FALSE(selected->at(0).card);
}

TEST_F(HandSubProceduresTest, AReturnWithoutAUnitAndFatigueWithoutAHeroEndAtOnce) {
    const Ref<Entity> caster = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Caster"));
    caster->SetTargetId(7);
    const Ref<BattleActionHit> hit = CardHit(1, 71, 7, 41, Status::ENTER_HAND);
    hit->fieldPointer = BattlePosPointer(1, 2);
    EXPECT_LE(FramesUntilDone(BattleAPI::StartSubBackHand(caster, hit)), 3);
    EXPECT_EQ(caster->TargetId(), 7u);
    EXPECT_LE(FramesUntilDone(BattleAPI::StartSubPullCardFatigue(2, 4, true, false)), 3);
    EXPECT_EQ(Heard(), "");
}

TEST_F(HandSubProceduresTest, FatigueShowsTheSidesEmptyDeckCardThenHurtsItsHero) {
    Stand(BattlePosPointer(2, 100), Make<HeroBuilder>());
    const Ref<BattleHUDGhostCardPool> ghosts = BattleHUDManager::Ins()->hudGhostPool;
    const size_t freeBefore = ghosts->hudPool.size();
    ASSERT_GT(freeBefore, 0u);
    const Ref<BattleHUDGhostCard> ghost = ghosts->hudPool.front();
    const auto hurt = Hear<EventBattleHPChange>();
    FramesUntilDone(BattleAPI::StartSubPullCardFatigue(2, 4, true, false));
    // Out of sight at a third of its size under the 2D root, until the opponent's effect, which is empty here.
    EXPECT_EQ(ghost->GetTransform()->Parent(), QVUIManager::Ins()->CanvasRoot2D()->GetTransform());
    EXPECT_FLOAT_EQ(ghost->GetTransform()->LocalScale().x, 0.3f);
    EXPECT_FLOAT_EQ(ghost->GetTransform()->LocalPosition().y, 9999);
    EXPECT_EQ(ghosts->hudPool.size(), freeBefore) << "the empty-deck card is back";
    EXPECT_TRUE(TakeError("GetGlobalActionSequence Failed! Builder Is Null! Tag : GLOBAL_PULLCARD_FATIGUE"));
    ASSERT_EQ(hurt->size(), 1u);
    EXPECT_TRUE(hurt->at(0).posPointer.IsEqualTo(BattlePosPointer(2, 100)));
    EXPECT_FLOAT_EQ(hurt->at(0).hpChangeValue, 4);
}

TEST_F(HandSubProceduresTest, ATweenedMoveArrivesThenCallsBackAndOneStoppedEarlyStillArrives) {
    const Ref<SceneObject> card = SceneObject::Create("Card");
    int calls = 0;
    const auto count = engine::Delegate<void()>([&calls] { ++calls; });
    const RoutineHandle first = BattleAPI::StartDoMoveSubCo(card, Vec3(0, 0, 0), Vec3(4, 0, 0), 0.5f, count,
                                                            engine::Ease::Linear, TagRule::Overwrite);
    Frames(5);
    EXPECT_GT(card->GetTransform()->Position().x, 0);
    EXPECT_LT(card->GetTransform()->Position().x, 4);
    // A second move of the object takes over; the first is cut short and leaves the object at its target.
    const RoutineHandle second = BattleAPI::StartDoMoveSubCo(card, Vec3(4, 0, 0), Vec3(4, 2, 0), 0.5f, count,
                                                             engine::Ease::Linear, TagRule::Overwrite);
    EXPECT_FALSE(first.IsRunning());
    Frames(2);
    EXPECT_FLOAT_EQ(card->GetTransform()->Position().x, 4);
    FramesUntilDone(second);
    EXPECT_FLOAT_EQ(card->GetTransform()->Position().y, 2);
    EXPECT_EQ(calls, 1);
    FramesUntilDone(BattleAPI::StartDoMoveSubCo(nullptr, Vec3(0, 0, 0), Vec3(1, 1, 1), 0.5f, count,
                                                engine::Ease::Linear, TagRule::Overwrite));
    EXPECT_EQ(calls, 1) << "no object, no call";
}

TEST_F(HandSubProceduresTest, AMagicCardShowGivesItsHandCardBack) {
    const int32_t freeBefore = FreeSeenCards();
    FramesUntilDone(BattleAPI::StarShowMagicCardAction(ZRCard::CreateCardByTypeId(9), BattlePosPointer(2, 1)));
    Frames(2);
    // The show asks for the card's element effect first, which this empty builder lacks.
    EXPECT_TRUE(TakeError("GetMagicCardShowSequence Failed! Sequence Is Null! Tag : MagicCardEffect_None"));
    EXPECT_EQ(FreeSeenCards(), freeBefore);
}

TEST_F(HandSubProceduresTest, TheHeroSkillCardFollowsTheSkillAndAJustReadySkillIsAnnounced) {
    Stand(BattlePosPointer(1, 100), Make<HeroBuilder>());
    const Ref<BattlePlayerData> player = Player(1);
    const auto show = [&](int32_t skillId, int32_t coolDown, int32_t lastCoolDown) {
        player->SetHeroSkillID(skillId);
        player->HeroSkillColdDown = coolDown;
        player->SetLastRoundHeroSkillCD(lastCoolDown);
        const Ref<BattleCoSubBase> sub = BattleAPI::StartShowHeroSkillCard(1);
        FramesUntilDone(sub->curHandler());
    };
    show(300, 2, 2);
    EXPECT_EQ(Heard(), "SetHeroSkillCardVisible(1,1,0,0)");
    show(99999, 0, 1);
    EXPECT_EQ(Heard(), "");
    // An automatic skill's card is made at once; once it is shown, nothing more is done.
    show(301, 0, 0);
    EXPECT_THAT(Heard(), StartsWith("SetHeroSkillCardVisible(1,0,0,0) CreateDynamicControl"));
    show(301, 0, 0);
    EXPECT_EQ(Heard(), "");
    // A change to a use-type skill still cooling down takes the other skill's card away and makes none.
    ASSERT_EQ(fans.at(0)->FreeChildCnt(), 1);
    show(300, 2, 2);
    const std::string replaced = Heard();
    EXPECT_THAT(replaced, HasSubstr("DestroyDynamicControl"));
    EXPECT_THAT(replaced, testing::EndsWith("SetHeroSkillCardVisible(1,1,0,0)"));
    Frames(2);
    EXPECT_EQ(fans.at(0)->FreeChildCnt(), 0);

    show(300, 0, 1);
    const std::string ready = Heard();
    EXPECT_THAT(ready, HasSubstr("UIOpenLegacyPanel{BattleSkillReady} SetHeroSkillCardVisible(1,0,0,0)"));
    EXPECT_THAT(ready, HasSubstr("CommonCardShowCardCanUseEffect"));
    const float started = TimingMgr::Ins()->BattleTime();
    while (Heard().empty() && TimingMgr::Ins()->BattleTime() - started < 1) Frames();
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - started, 0.3f, 0.1f);
    Frames(static_cast<int>(3 / kStep) + 2);
    EXPECT_EQ(Heard(), "HideBattleSkillReady(1,0,0,0)");
    // The ready voice is asked of the hero, which this player has none of.
    EXPECT_TRUE(TakeError("GetBuilderPath Failed! TypeId : 0"));
    EXPECT_TRUE(TakeError("GetBattleUnitDefine Failed! Typeid : 0"));
    // Without a hero on the board nothing is shown.
    FramesUntilDone(BattleAPI::StartShowHeroSkillCard(2)->curHandler());
    EXPECT_EQ(Heard(), "");
}

}  // namespace
}  // namespace QVClient::Battle
