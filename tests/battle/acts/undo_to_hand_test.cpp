// The undo of a card put during the deployment: the card goes back to the end of the hand, in the hand data and in
// the fan, the slot is emptied, and its mana comes back only when the undo refunds it.

#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "card_act_fixture.h"

namespace QVClient::Battle {
namespace {

using DeployType = Protocol::DeployActionSimple::ActionType;

// Both tests push a deployment action into the record by hand and place its unit themselves, so
// the mana read just before the undo is the baseline for the refund.
class UndoToHandTest : public CardActFixture {
protected:
    // Player 1 starts with 3 mana out of 5, which leaves room for exactly one refund of 2. Each
    // test refunds in only one of its two passes, so the maximum is not exceeded.
    void SetUp() override {
        CardActFixture::SetUp();
        record->SetCurrentNormalRoundNum(1);
        list->SetCurPlayIndex(QVActionList::UNCONFIRMED);
        Player(1)->SelectHero(1);
        Player(1)->SetMaxSp(5);
        Player(1)->SetCurSp(3, 0);
    }

    /// The hound (cost 2), unique id 41, put on the own first slot after a card already in the hand.
    void PutTheHound() {
        // Card 40 stays in the hand during the undo, so the returned card 41 has something to land
        // behind.
        InOwnHand(8, 40);
        Ref<ZRCard> hound = ZRCard::CreateCardByTypeId(7);
        hound->CardUID = 41;
        Stand(BattlePosPointer(1, 0), Make<ActionSeqBuilder>());
        Ref<BattleDeploymentAction> put = MemObjPool<BattleDeploymentAction>::GetObj();
        put->actionType = DeployType::PUT;
        // Index 0 is the slot where the unit was stood above; the test later expects that slot to
        // be empty.
        put->GenericIndex = 0;
        put->zrCardData = hound;
        record->GetPlayerActions()->push_back(put);
    }

    // Unique ids in hand order, so a comparison checks the position of a returned card as well as
    // its presence.
    std::vector<int32_t> HandData() {
        std::vector<int32_t> uids;
        for (int32_t i = 0; i < Player(1)->GetHandCardCount(); ++i)
            uids.push_back(Player(1)->GetHandCardByIndex(i)->CardUID);
        return uids;
    }
};

TEST_F(UndoToHandTest, AnUndonePutReturnsItsCardToTheEndOfTheHandAndItsSlotEmpties) {
    for (const bool refund : {true, false}) {
        SCOPED_TRACE(refund ? "refunded" : "kept");
        PutTheHound();
        // Read afresh in each pass, because the refunded pass leaves the total 2 higher for the
        // next one.
        const int32_t mana = Player(1)->CurTotalSP();
        FramesUntilDone(BattleAPI::StartReturnAction(refund, 1, false), 240);
        Frames(2);
        EXPECT_TRUE(record->GetPlayerActions()->empty());
        EXPECT_EQ(HandData(), (std::vector<int32_t>{40, 41}));
        const Ref<ZR::HandCard> shown = fans[0]->GetHandCardBySID(41);
        ASSERT_TRUE(shown) << "the fan shows the card again";
        EXPECT_TRUE(shown->GetSceneObject()->IsActiveInHierarchy());
        EXPECT_EQ(FanSize(1), 2);
        BattlePosPointer slot(1, 0);
        EXPECT_FALSE(Board()->GetEntity(slot)) << "the unit left its slot";
        EXPECT_EQ(Player(1)->CurTotalSP(), mana + (refund ? 2 : 0));
        // The next case starts from an empty hand.
        for (const int32_t uid : {40, 41}) {
            // The fan and the hand data are emptied separately. With only the data cleared, the
            // old cards would still be in the fan and the next pass would miss its expected size
            // of 2.
            if (const Ref<ZR::HandCard> card = fans[0]->GetHandCardBySID(uid))
                BattleAPI::FireEventRemoveHandCard(1, card->trans);
            Player(1)->Discard(uid);
        }
        Frames(2);
    }
}

TEST_F(UndoToHandTest, AnUndoneHeroSkillGivesItsManaBackBeforeItsCardReturnsToTheHand) {
    Player(1)->SetHeroSkillID(302);
    const auto added = Hear<BattleEventHandCardAdd>();
    std::vector<int32_t> manaWhenAdded;
    // The order shows only at the moment of the event, so this listener notes the mana while the
    // card is being added. After the undo the total would be the same whichever came first.
    Scope::QVScope::Create("globe.test.acts.skillUndo")->Listen<BattleEventHandCardAdd>([&](BattleEventHandCardAdd&) {
        manaWhenAdded.push_back(Player(1)->CurTotalSP());
    });
    BattlePosPointer skillNode(1, BattleDataManager::Ins()->HERO_SKILL_NODE_INDEX);
    for (const bool refund : {false, true}) {
        SCOPED_TRACE(refund ? "refunded" : "kept");
        added->clear();
        manaWhenAdded.clear();
        Stand(skillNode, Make<ActionSeqBuilder>());
        Ref<BattleDeploymentAction> used = MemObjPool<BattleDeploymentAction>::GetObj();
        used->actionType = DeployType::SKILL;
        used->GenericIndex = skillNode.Index();
        record->GetPlayerActions()->push_back(used);
        const int32_t mana = Player(1)->CurTotalSP();

        FramesUntilDone(BattleAPI::StartReturnAction(refund, 1, false), 240);
        EXPECT_TRUE(record->GetPlayerActions()->empty());
        EXPECT_FALSE(Board()->GetEntity(skillNode)) << "the skill's unit left the field";
        EXPECT_EQ(Player(1)->CurTotalSP(), mana + (refund ? 2 : 0));
        if (refund) {
            ASSERT_EQ(added->size(), 1u) << "the skill's card comes back to the hand";
            EXPECT_EQ(added->at(0).card->CardTypeID, 32);
            // Comparing the whole vector checks both the count and the value: from a total of 3 it
            // must be exactly {5}.
            EXPECT_EQ(manaWhenAdded, std::vector<int32_t>{mana + 2}) << "the mana is back first";
        } else {
            EXPECT_TRUE(added->empty()) << "an undo without refund gives no card back";
        }
    }
}

}  // namespace
}  // namespace QVClient::Battle
