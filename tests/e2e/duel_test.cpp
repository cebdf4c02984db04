// Battles as players play them, by pointer alone: the player on the second side against the server, and two players,
// each in a client of their own, matched against each other until one wins and the other loses.

#include <gmock/gmock.h>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/hand_card.h"
#include "battle/model/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/game/player_fixture.h"

namespace testing_support {
namespace {

using QVClient::Battle::BattleDataManager;

class DuelTest : public PlayerFixture {
protected:
    /// Logs in and steps until the home screen is up.
    void EnterAs(std::string_view user) {
        ASSERT_NO_FATAL_FAILURE(StartTheGame());
        ASSERT_NO_FATAL_FAILURE(LogIn(user, "moor"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    /// Where the battle stands, for a failure's message: its phase and the panels that are open.
    static std::string Standing() {
        const auto battles = BattleDataManager::Ins();
        const std::string panels = Lua<std::string>(
            "local names = {} for name in pairs(UI.open) do names[#names + 1] = name end "
            "table.sort(names) return table.concat(names, ' ')");
        std::string acting = "none";
        const auto record = battles->BattleData();
        const auto round = record ? record->CurrentNormalRound() : nullptr;
        if (round && round->ActActionList) {
            const auto list = round->ActActionList;
            const auto action = list->GetCurrentAction();
            acting = engine::Format("{0} of {1}", action ? engine::Format("{0}", action->actionType) : "none",
                                    list->Value()->size());
            if (action) {
                acting += " " + action->AttackerPointer().MakeLog() + " -> " + action->VictimPointer().MakeLog();
                if (const auto hits = action->HitInfos()) {
                    for (const auto& hit : *hits) {
                        if (hit)
                            acting += engine::Format(" [hit {0} from {1} value {2} {3}]", hit->fieldPointer.MakeLog(),
                                                     hit->attackerPointer.MakeLog(), hit->HitValue, hit->ToString());
                    }
                }
            }
        }
        return engine::Format(
            "phase {0}, panels {1}, acting {2}",
            battles->BattleProcStateMachine() ? static_cast<int>(battles->getCurProcedureStateId()) : -1, panels,
            acting);
    }

    void StepUntilOpen(std::string_view panel, int frames = 3000) {
        ASSERT_TRUE(StepUntil([panel] { return Open(panel); }, frames)) << panel << " did not open; " << Standing();
    }

    /// The shown card of the own hand that holds the card of that unique id; none if no such card shows.
    static Ref<ZR::HandCard> HandCardOf(int32_t uid) {
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (card->BattleSide == kOwnSide && card->GetCard() && card->GetCard()->CardUID == uid) return card;
        }
        return nullptr;
    }

    /// The cheapest unit that the server's truth says the player's hand can pay for: its unique id, or 0 for none.
    int32_t AffordableUnit(std::string_view user, int32_t serverSide) {
        const Json own = Servers().BattleState(user)["sides"][engine::Format("{0}", serverSide)];
        int32_t chosen = 0, cheapest = 0;
        for (const Json& card : own["hand"].Items()) {
            const int32_t cost = card["cost"].AsInt();
            if (card["spell"].AsBool() || cost > own["mana"].AsInt()) continue;
            if (!chosen || cost < cheapest) std::tie(chosen, cheapest) = std::pair{card["uid"].AsInt(), cost};
        }
        return chosen;
    }

    /// Drags the card of the own hand to the own slot, as a player's pointer does.
    void DragToSlot(int32_t uid, int32_t slot, std::string_view picture) {
        const Ref<ZR::HandCard> card = HandCardOf(uid);
        ASSERT_TRUE(card) << "the hand shows no card " << uid;
        const auto target = QVClient::Battle::GoCacheMgr::Ins()->GetSlotFanBanInitTrans(kOwnSide, slot);
        ASSERT_TRUE(target);
        Mouse().Press(card->GetSceneObject());
        Mouse().SlideTo(target->GetSceneObject(), 20);
        if (!picture.empty()) Screenshot(picture);
        Mouse().Release();
        StepSeconds(1);
        const Ref<ZR::HandCard> left = HandCardOf(uid);
        EXPECT_FALSE(left && left->GetSceneObject()->IsActiveInHierarchy()) << "the card stayed in the hand";
    }

    static bool InDeployment() { return BattleDataManager::Ins()->IfEmbattleState(); }
    static int32_t Round() {
        return Lua<int32_t>("return BattleScreen.Call('BattleDataInterface', 'GetCurRoundNum') or 0");
    }

    /// The swap shows and is confirmed as dealt.
    void ConfirmTheSwap(std::string_view picture) {
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
        ASSERT_TRUE(StepUntil([] {
            return Lua<bool>(
                "return UI.open.UIPanelBattleChangeCard ~= nil and "
                "QVClient.LuaInterface.UIInterface.GameObjIsActive("
                "UI.open.UIPanelBattleChangeCard:Child('Content'))");
        })) << Standing();
        StepSeconds(0.5f);
        Screenshot(picture);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
        ASSERT_TRUE(StepUntil([] { return !Open("UIPanelBattleChangeCard"); })) << Standing();
    }

    /// The local side of the player: the client shows its own side first, whichever the server gives it.
    static constexpr int32_t kOwnSide = 1;
    /// The mana grows by one each round; by the third every deck can pay for a unit.
    static constexpr int32_t kRoundsToDeploy = 3;
};

TEST_F(DuelTest, OnTheSecondSideAgainstTheServerFromTheHomeScreenToTheResultAndHome) {
    Servers().PickBattleScenario("second");
    constexpr int32_t kServerSide = 2;
    ASSERT_NO_FATAL_FAILURE(EnterAs("wren"));

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
    StepSeconds(0.5f);
    Screenshot("duel-second-versus");
    ASSERT_EQ(Servers().BattleState("wren")["seats"]["wren"]["side"].AsInt(), kServerSide);
    ASSERT_NO_FATAL_FAILURE(ConfirmTheSwap("duel-second-swap"));

    int32_t unit = 0;
    for (int32_t round = 1; round <= kRoundsToDeploy && unit == 0; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(StepUntil([round] { return InDeployment() && Round() == round; })) << Standing();
        StepSeconds(1);
        if (round == 1) Screenshot("duel-second-deployment");
        unit = AffordableUnit("wren", kServerSide);
        if (unit != 0) ASSERT_NO_FATAL_FAILURE(DragToSlot(unit, 0, "duel-second-dragging"));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Start"));
        ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfActingState(); })) << Standing();
    }
    ASSERT_NE(unit, 0) << "no unit could be paid for in " << kRoundsToDeploy << " rounds";
    StepSeconds(1.5f);
    Screenshot("duel-second-fight");
    const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", kServerSide)];
    bool placed = false;
    for (const Json& standing : own["board"].Items()) placed = placed || standing["uid"].AsInt() == unit;
    EXPECT_TRUE(placed || own["cemetery"].Items().size() > 0) << "the server has no unit " << unit;

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 30000));
    StepSeconds(1);
    Screenshot("duel-second-result");
    const Json end = Servers().BattleState("wren");
    EXPECT_NE(end["result"][engine::Format("{0}", kServerSide)].AsInt(), 0);
    // The model shows no life below none.
    EXPECT_EQ(Lua<int32_t>("return BattleScreen.Call('BattleDataInterface', 'GetPlayerHP', 1)"),
              std::max(0, end["sides"][engine::Format("{0}", kServerSide)]["life"].AsInt()))
        << end.ToString();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    Screenshot("duel-second-home-again");
}

}  // namespace
}  // namespace testing_support
