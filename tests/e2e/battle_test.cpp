// A battle as a player plays it, by pointer alone: from the home screen's battle button through the versus show to
// the change of the opening hand.

#include <gmock/gmock.h>

#include "battle/hud/hand_card.h"
#include "battle/hud/ui_hand_card_list.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/game/player_fixture.h"

namespace testing_support {
namespace {

class BattleTest : public PlayerFixture {
protected:
    /// Logs in as Wren and steps until the home screen is up.
    void EnterAsWren() {
        ASSERT_NO_FATAL_FAILURE(StartTheGame());
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    /// Where the battle stands, for a failure's message: its phase and the panels that are open.
    static std::string Standing() {
        const auto battles = QVClient::Battle::BattleDataManager::Ins();
        const std::string panels = Lua<std::string>(
            "local names = {} for name in pairs(UI.open) do names[#names + 1] = name end "
            "table.sort(names) return table.concat(names, ' ')");
        return engine::Format(
            "phase {0}, panels {1}",
            battles->BattleProcStateMachine() ? static_cast<int>(battles->getCurProcedureStateId()) : -1, panels);
    }

    /// Steps frames, with the servers' real time passing as well, until the panel is open.
    void StepUntilOpen(std::string_view panel, int frames = 3000) {
        ASSERT_TRUE(StepUntil([panel] { return Open(panel); }, frames)) << panel << " did not open; " << Standing();
    }

    /// The own hand's card that shows the card of that unique id; none if the fan has no such card.
    static Ref<ZR::HandCard> HandCardOf(int32_t uid) {
        const auto fan = QVClient::Battle::GoCacheMgr::Ins()->GetHandCardList(kOwnSide);
        if (!fan) return nullptr;
        for (const Ref<ZR::HandCard>& card : fan->GetHandCardList()) {
            if (card && card->GetCard() && card->GetCard()->CardUID == uid) return card;
        }
        return nullptr;
    }

    /// The cheapest unit that the server's truth says the own hand can pay for: its unique id, or 0 for none.
    int32_t AffordableUnit() {
        const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", kOwnSide)];
        int32_t chosen = 0, cheapest = 0;
        for (const Json& card : own["hand"].Items()) {
            const int32_t cost = card["cost"].AsInt();
            if (card["spell"].AsBool() || cost > own["mana"].AsInt()) continue;
            if (!chosen || cost < cheapest) std::tie(chosen, cheapest) = std::pair{card["uid"].AsInt(), cost};
        }
        return chosen;
    }

    static constexpr int32_t kOwnSide = 1;
};

TEST_F(BattleTest, FromTheHomeScreensBattleButtonThroughTheVersusShowToTheSwap) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Screenshot("battle-home");

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
    StepSeconds(0.5f);
    Screenshot("battle-versus");

    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
    StepSeconds(1);
    Screenshot("battle-swap");
}

}  // namespace
}  // namespace testing_support
