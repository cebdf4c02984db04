// Skill hits that show a card flying between the board, the graveyard and the deck, with the hand-card widgets of a
// real HUD.

#include <gmock/gmock.h>

#include "battle/acts/main/battle_main_skill_cast.h"
#include "battle/scene/builders/misc_builders.h"
#include "card_act_fixture.h"

namespace QVClient::Battle {
namespace {

using Status = Protocol::LocationStatus;

constexpr int32_t kBackDeck = 75, kGraveToDeck = 76;
constexpr const char* kEmptyPath = "UIInteraction BuilderPath is Empty";

class SkillCardHitsTest : public CardActFixture {
protected:
    /// A skill of the unit at `caster` with one hit of that buff on `target`, which is also its victim.
    Ref<ClientAction> Skill(BattlePosPointer caster, int32_t buffId, BattlePosPointer target) {
        const Ref<ClientAction> action = Add(AttackType::Skill, {caster, target});
        action->SkillId = 41;
        const Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
        hit->bufferId = buffId;
        hit->attackerPointer = caster;
        hit->fieldPointer = target;
        hit->abilitie = MemObjPool<BattleActionAbilities>::GetObj();
        action->HitInfos()->push_back(hit);
        return action;
    }
    /// A skill of the unit at `caster` with these hits.
    Ref<ClientAction> SkillWith(BattlePosPointer caster, std::vector<Ref<BattleActionHit>> hits) {
        const Ref<ClientAction> action = Add(AttackType::Skill, {caster, hits.front()->fieldPointer});
        action->SkillId = 41;
        for (Ref<BattleActionHit>& hit : hits) {
            hit->attackerPointer = caster;
            action->HitInfos()->push_back(std::move(hit));
        }
        return action;
    }
    /// A unit of that card type standing there.
    Ref<Entity> Unit(BattlePosPointer at, int32_t typeId) {
        const Ref<Entity> unit = Stand(at, Make<FanBuilder>());
        BattleDataManager::Ins()->GetZRCard(unit->EntityId())->CardTypeID = typeId;
        return unit;
    }
    /// The own player, whose deck is known card by card, with an empty deck.
    static Ref<SeenCardPlayerData> Own() {
        const Ref<SeenCardPlayerData> own = Cast<SeenCardPlayerData>(Player(1));
        if (own) own->SyncBattleDeck({});
        return own;
    }
    /// The errors logged, but for the giant's exit skill, which these tables do not set.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors = TakeErrors();
        std::erase_if(errors, [](const std::string& error) { return error.find("HugeExitSkillID") != error.npos; });
        return errors;
    }
    static std::vector<int32_t> Deck(const Ref<SeenCardPlayerData>& player) {
        std::vector<int32_t> types;
        for (const Ref<ZRCard>& card : player->mListCardDeck) {
            for (int32_t i = 0; i < card->count; ++i) types.push_back(card->CardTypeID);
        }
        return types;
    }
};

TEST_F(SkillCardHitsTest, AUnitSentBackToTheDeckFliesThereAsACardAndOnlyAPlayerWhoseCardsAreSeenKeepsIt) {
    const Ref<SeenCardPlayerData> own = Own();
    ASSERT_TRUE(own);
    ASSERT_FALSE(Cast<SeenCardPlayerData>(Player(2))) << "the opponent's cards are hidden";
    Unit({1, 1}, 8);
    Unit({2, 1}, 8);
    const Ref<Entity> ours = Unit({1, 0}, 7);
    const Ref<Entity> theirs = Unit({2, 0}, 7);
    const auto chosen = Hear<SelChessEvent>();

    PlayToEnd<BattleMainSkillCast>(Skill({1, 1}, kBackDeck, {1, 0}));
    EXPECT_FALSE(ours->Visible());
    EXPECT_EQ(Deck(own), std::vector<int32_t>{7});
    EXPECT_THAT(Heard(), testing::HasSubstr("PlayerDeckUpdateEvent(1,1,1,0)"));
    ASSERT_EQ(chosen->size(), 1u);
    EXPECT_EQ(chosen->front().entityID, ours->EntityId());
    EXPECT_FALSE(chosen->front().card) << "no card: the unit has left the board";
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    // The opponent's buff row has no builder of its own side: the card flies all the same, with none.
    const int32_t theirDeck = Player(2)->GetDeckCardCount();
    PlayToEnd<BattleMainSkillCast>(Skill({2, 1}, kBackDeck, {2, 0}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{kEmptyPath, "Load builder failed path="}));
    EXPECT_FALSE(theirs->Visible());
    EXPECT_EQ(Player(2)->GetDeckCardCount(), theirDeck) << "a hidden player's deck is left to the server";
    EXPECT_THAT(Heard(), testing::HasSubstr("PlayerDeckUpdateEvent(2,1,1,0)"));
}

TEST_F(SkillCardHitsTest, ACardTakenFromTheGraveyardFliesBackIntoTheDeckAsAHandCard) {
    const Ref<SeenCardPlayerData> own = Own();
    ASSERT_TRUE(own);
    for (int32_t cid : {7, 8}) own->CardToGraveyard(ZRCard::CreateCardByTypeId(cid));
    Unit({1, 1}, 8);
    const Ref<ClientAction> action = Skill({1, 1}, kGraveToDeck, {1, 0});
    BattleActionCard back(60, 8, 1, false, MakeList<BattleActionSkillExpander>());
    back.locationStatus = Status::CEMETERY_TO_DECK;
    action->HitInfos()->front()->card = back;
    PlayToEnd<BattleMainSkillCast>(action);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    ASSERT_EQ(Graveyard(1), 1);
    EXPECT_EQ(Player(1)->GetGraveCards().front()->CardTypeID, 7);
    EXPECT_EQ(Deck(own), std::vector<int32_t>{8});
    EXPECT_THAT(Heard(), testing::HasSubstr("PlayerDeckUpdateEvent(1,1,1,0)"));
}

TEST_F(SkillCardHitsTest, AHandThrowAndAReturnToTheHandPlayTheirOwnProceduresWithinTheSkill) {
    InOwnHand(7, 41);
    Unit({1, 1}, 8);
    const Ref<Entity> returning = Unit({1, 2}, 7);
    const auto chosen = Hear<SelChessEvent>();
    const Ref<BattleActionHit> back = CardHit(1, 71, 7, 42, Status::ENTER_HAND);
    back->fieldPointer = BattlePosPointer(1, 2);
    PlayToEnd<BattleMainSkillCast>(SkillWith({1, 1}, {CardHit(1, 60, 7, 41, Status::HAND_TO_CEMETERY), back}));
    EXPECT_EQ(Player(1)->GetHandCardCount(), 0);
    EXPECT_EQ(FanSize(1), 0);
    EXPECT_EQ(Graveyard(1), 1);
    ASSERT_EQ(chosen->size(), 1u) << "the unit back in the hand";
    EXPECT_EQ(chosen->front().entityID, returning->EntityId());
    // This battle has no global builder, so the unit's return shows nothing, and says so.
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"GetGlobalActionSequence Failed! Builder Is Null! Tag : GLOBAL_BACKHAND"});
}

}  // namespace
}  // namespace QVClient::Battle
