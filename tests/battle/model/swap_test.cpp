/*
 * Exercises the card exchange kept in a player's data: selecting, applying the server's choice,
 * walking the selected cards and clearing up. Clicks name positions in the shown list, whereas the
 * server names unique ids, and the tests read the result back through getPlayIndex or a walk.
 */
#include <vector>

#include "battle/hud/hand/hand_card.h"
#include "battle/model/players/side_player_data.h"
#include "battle/model/units/zr_card.h"
#include "engine/scene/scene_object.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

// A shown card without the hand's presentation, which the exchange's bookkeeping does not need.
class BareHandCard : public ZR::HandCard {
protected:
    void OnCreate() override {}
};

class SwapTest : public testing_support::GameFixture {
protected:
    /// Shows `count` cards with the unique ids 11, 12, ... at the swap positions 0, 1, ...
    void Show(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            Ref<ZR::HandCard> shown = SceneObject::Create("SwapCard", nullptr)->AddComponent<BareHandCard>();
            Ref<ZRCard> card = Make<ZRCard>();
            // The id is always the position plus 11, so position 3 holds card 14.
            card->CardUID = 11 + i;
            shown->SetCard(card);
            shown->SwapCardIndex = i;
            player->SwapCardSceneNodeList().push_back(shown);
        }
    }

    std::vector<int32_t> Walk(BattlePlayerData::HandCardSequence next) {
        std::vector<int32_t> ids;
        while (Ref<ZR::HandCard> shown = next()) ids.push_back(shown->GetCard()->CardUID);
        return ids;
    }

    Ref<SeenCardPlayerData> player = Make<SeenCardPlayerData>();
};

TEST_F(SwapTest, ClickingTogglesAndKeepsTheSelectionOrder) {
    player->SwitchPlayerSelectedCard(3);
    player->SwitchPlayerSelectedCard(3);
    // With nothing selected, a slot gives back its own number.
    EXPECT_EQ(player->getPlayIndex(0), 0);
    player->SwitchPlayerSelectedCard(3);
    player->SwitchPlayerSelectedCard(1);
    EXPECT_EQ(player->getPlayIndex(0), 3);
    EXPECT_EQ(player->getPlayIndex(1), 1);
    // The selection is 3, 1, so slot 2 lies past its end and again yields itself.
    EXPECT_EQ(player->getPlayIndex(2), 2);
}

TEST_F(SwapTest, TheServersSelectionMarksOnlyShownCards) {
    Show(5);
    player->SyncSelectedCard({14, 99, 11});
    // Selection follows the shown order, not the wire's.
    EXPECT_EQ(player->getPlayIndex(0), 0);
    // Ids 14 and 11 stand at positions 3 and 0, and 99 matches no card, so the selection becomes
    // 0, 3.
    EXPECT_EQ(player->getPlayIndex(1), 3);
    EXPECT_EQ(player->getPlayIndex(2), 2);
}

TEST_F(SwapTest, DroppedCardsLeaveTheirPositionsEmptyAsTheWalkGoesOn) {
    Show(5);
    player->SwitchPlayerSelectedCard(4);
    player->SwitchPlayerSelectedCard(0);
    auto next = player->ForEachSelectedCardOfSwapPhase();
    Ref<ZR::HandCard> first = next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetCard()->CardUID, 15);
    // A position is emptied only when the walk moves on, so the card just handed out is still in
    // the list here.
    EXPECT_TRUE(player->SwapCardSceneNodeList()[4]);
    EXPECT_EQ(next()->GetCard()->CardUID, 11);
    EXPECT_FALSE(player->SwapCardSceneNodeList()[4]);
    // This last call returns nothing but is still needed, as it empties position 0; stopping the
    // walk early would leave that card in place.
    EXPECT_FALSE(next());
    EXPECT_FALSE(player->SwapCardSceneNodeList()[0]);
    EXPECT_EQ(Walk(player->ForEachAllCards()), (std::vector<int32_t>{12, 13, 14}));
}

TEST_F(SwapTest, ClearingTheExchangeForgetsEverything) {
    Show(5);
    player->SwitchPlayerSelectedCard(2);
    player->RecordAddedToHandListCount(2);
    player->ClearSwapPhaseData();
    EXPECT_TRUE(player->SwapCardSceneNodeList().empty());
    // Before clearing, slot 0 would have given 2, so 0 shows that the selection is gone.
    EXPECT_EQ(player->getPlayIndex(0), 0);
    EXPECT_FALSE(player->PullSwapCard());
}

}  // namespace
}  // namespace QVClient::Battle
