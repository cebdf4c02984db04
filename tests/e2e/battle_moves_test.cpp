// The hero skill as a player uses it, by pointer alone: its card dragged from its own place beside the board to a
// slot, the way there sideways as a hand goes, then aimed at an enemy unit, and cast in the fight.

#include <gmock/gmock.h>

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/hand_card.h"
#include "battle/model/battle_deployment_action.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

class BattleMovesTest : public BattleDriver {
protected:
    /// The hero skill's card where the battle panel shows it, beside the board; none while it is not shown.
    static Ref<ZR::HandCard> HeroSkillCard() {
        const auto root = GoCacheMgr::Ins()->GetHeroSkillHandCardRootTrans(kOwnSide);
        if (!root || root->ChildCount() == 0) return nullptr;
        return root->Child(0)->GetSceneObject()->GetComponentInChildren<ZR::HandCard>();
    }

    /// From the home screen through the swap, which keeps the opening hand, to the first deployment.
    void StartABattle() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_TRUE(StepUntil(
            [] {
                return Lua<bool>(
                    "return UI.open.UIPanelBattleChangeCard ~= nil and QVClient.LuaInterface.UIInterface."
                    "GameObjIsActive(UI.open.UIPanelBattleChangeCard:Child('Content'))");
            },
            3000));
        StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
        ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 3000)) << Standing();
        StepSeconds(1);
    }

    /// Ends the deployment by the start button and steps until the next one, or the result.
    void FightTheRound() {
        const int32_t round = Round();
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Start"));
        ASSERT_TRUE(StepUntil(
            [round] { return (InDeployment() && Round() == round + 1) || Open("UIPanelBattleResult"); }, 6000))
            << Standing();
        StepSeconds(1);
    }

    /// The slot index of the first unit that the server shows on the side's board, or -1.
    int32_t FirstUnitOf(int32_t side) {
        const Json board = Servers().BattleState("wren")["sides"][engine::Format("{0}", side)]["board"];
        for (const Json& unit : board.Items()) {
            if (unit["materialized"].AsBool() && unit["index"].AsInt() < kSlots) return unit["index"].AsInt();
        }
        return -1;
    }

    static Ref<engine::List<Ref<QVClient::Battle::BattleDeploymentAction>>> Moves() {
        return BattleDataManager::Ins()->BattleData()->GetPlayerActions();
    }
};

TEST_F(BattleMovesTest, TheHeroSkillDraggedSidewaysFromItsPlaceToASlotAndAimedAtAnEnemyUnitIsCast) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartABattle());
    int32_t aimed = -1;
    for (int32_t rounds = 0; (aimed = FirstUnitOf(kEnemySide)) < 0; ++rounds) {
        ASSERT_LT(rounds, 6) << "the enemy put no unit to aim at";
        ASSERT_NO_FATAL_FAILURE(FightTheRound());
        ASSERT_FALSE(Open("UIPanelBattleResult"));
    }
    const Ref<ZR::HandCard> skill = HeroSkillCard();
    ASSERT_TRUE(skill) << "no hero skill's card shows";
    const auto slot = GoCacheMgr::Ins()->GetSlotFanBanInitTrans(kOwnSide, 0);
    ASSERT_TRUE(slot);
    // The card lies beside the board: the hand leaves it sideways, far enough to be more than a touch, and on to the
    // slot.
    const ScreenSpot from(skill->GetSceneObject());
    Mouse().Press(from);
    Mouse().SlideTo(ScreenSpot(from.position.x + 60, from.position.y), 6);
    Mouse().SlideTo(slot->GetSceneObject(), 14);
    Mouse().Release();
    StepSeconds(1);
    ASSERT_EQ(Moves()->size(), 1u) << "the drop made no move";
    EXPECT_EQ(Moves()->at(0)->actionType, Protocol::DeployActionSimple::ActionType::SKILL);
    const auto target = GoCacheMgr::Ins()->GetSlotFanBanInitTrans(kEnemySide, aimed);
    ASSERT_TRUE(target);
    Mouse().Click(target->GetSceneObject());
    StepSeconds(0.5f);
    Screenshot("battle-skill-aimed");
    EXPECT_TRUE(Moves()->at(0)->CreatureTarget.IsValid()) << "the skill was not aimed";
    ASSERT_NO_FATAL_FAILURE(FightTheRound());
    EXPECT_GT(Servers().BattleState("wren")["sides"]["1"]["skillCD"].AsInt(), 0) << "the server took no skill";
}

TEST_F(BattleMovesTest, ThreePressesOfTheFightButtonAskForOneRoomWhoseBattlePlaysToItsEnd) {
    constexpr int32_t kCreateRoom = 10009;
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    for (int press = 0; press < 3; ++press) ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(PlayFromTheSwap([this](int32_t) {
        StepSeconds(1);
        return false;
    }));
    EXPECT_EQ(Received(kCreateRoom), 1u);
}

}  // namespace
}  // namespace testing_support
