// A logout while a battle shows cards on their way: the opening hand being dealt, the kept hand going in, a card
// drawn. The logout closes the battle's screen at once, and the battle itself is left only once the moor's scene has
// loaded; meanwhile what was showing a card ends quietly with its hand, and the login window comes back. The server
// keeps the battle, begun or not, and the next login takes it up.

#include <gmock/gmock.h>

#include "battle/hud/hand/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/scene/scene_object.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

using Phase = QVClient::Battle::QVBattleStateMachineBase::E_STATEENUM;

constexpr int32_t kBattleReady = 25001, kBattleStart = 25002;

class BattleTeardownTest : public BattleDriver {
protected:
    using BattleDriver::BattleDriver;

    static Ref<QVClient::Battle::BattlePlayerData> Own() {
        return BattleDataManager::Ins()->IfInBattlePhaseNow()
                   ? BattleDataManager::Ins()->GetBattlePlayerDataByCamp(kOwnSide)
                   : nullptr;
    }
    static bool InPhase(Phase phase) {
        const Ref<BattleDataManager> battles = BattleDataManager::Ins();
        return battles->IfInBattlePhaseNow() && battles->BattleProcStateMachine() &&
               battles->getCurProcedureStateId() == phase;
    }
    /// Whether an own card shows that is not in the own hand yet: one dealt, or drawn and on its way.
    static bool OwnCardOnItsWay() {
        const Ref<QVClient::Battle::BattlePlayerData> own = Own();
        if (!own) return false;
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>()) {
            if (card->BattleSide != kOwnSide || !card->GetCard() || !card->GetSceneObject()->IsActiveInHierarchy())
                continue;
            bool inHand = false;
            for (int32_t i = 0; i < own->GetHandCardCount(); ++i)
                inHand = inHand || own->GetHandCardByIndex(i) == card->GetCard();
            if (!inHand) return true;
        }
        return false;
    }

    /// Logs out as the logout's question does once answered, and steps until the login window is back. Only the
    /// socket's close may be logged.
    void LogOutNow() {
        const size_t logouts = Received(15018);
        Lua("ZR.ZRRoot.Instance:Logout()");
        ASSERT_TRUE(StepUntil([&] { return Received(15018) == logouts + 1; }));
        ASSERT_TRUE(StepUntil([] { return !BattleDataManager::Ins()->IfInBattlePhaseNow(); })) << Standing();
        ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
};

TEST_F(BattleTeardownTest, ALogoutWhileTheOpeningHandIsDealtEndsTheDealQuietly) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    // The first card has been dealt; the others wait their turn.
    ASSERT_TRUE(StepUntil([] { return InPhase(Phase::ChangeCard) && OwnCardOnItsWay(); })) << Standing();
    ASSERT_FALSE(SwapShown()) << "the deal is over";
    ASSERT_NO_FATAL_FAILURE(LogOutNow());
}

TEST_F(BattleTeardownTest, ALogoutWhileTheKeptHandGoesInEndsItsCardsQuietly) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); })) << Standing();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
    // The first card is in the hand; the others are still on their way.
    ASSERT_TRUE(StepUntil([] { return InPhase(Phase::ChangeCard) && Own()->GetHandCardCount() > 0; })) << Standing();
    ASSERT_TRUE(OwnCardOnItsWay()) << "the hand is in";
    ASSERT_NO_FATAL_FAILURE(LogOutNow());
}

TEST_F(BattleTeardownTest, ALogoutWhileACardIsDrawnEndsTheDrawQuietly) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(PressStart());
    // The second round opens with a draw.
    ASSERT_TRUE(StepUntil([] { return InPhase(Phase::Deal) && Round() == 2 && OwnCardOnItsWay(); }, 6000))
        << Standing();
    ASSERT_NO_FATAL_FAILURE(LogOutNow());
}

TEST_F(BattleTeardownTest, ABattleLeftBeforeItBeganIsTakenUpAtTheNextLoginAndShowsItsPlayersOnceItStarts) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // The battle's room is made, but the ready that would start it is lost, and the player logs out meanwhile.
    Servers().Order("ignore", engine::Format(R"({{"id": {0}}})", kBattleReady));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_TRUE(StepUntil([&] { return Received(kBattleReady) == 1; })) << Standing();
    ASSERT_NO_FATAL_FAILURE(LogOutNow());

    // The entry names the waiting battle, whose field loads; the reconnection finds the battle not yet begun and
    // sends the ready again, and the start is held back. Until it comes, nobody is known to show.
    Servers().Order("delay", engine::Format(R"({{"id": {0}}})", kBattleStart));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() != "Main" && Received(kBattleReady) == 2; })) << Standing();
    StepSeconds(6);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_FALSE(Open("UIPanelBattleStartVs")) << Standing();

    // The start tells who fights, and the versus show names them before the opening hand is dealt.
    Servers().Order("release");
    ASSERT_TRUE(StepUntil([] {
        return Open("UIPanelBattleStartVs") && !Text("UIPanelBattleStartVs", "MyName").empty();
    })) << Standing();
    ASSERT_TRUE(StepUntil([] { return SwapShown(); })) << Standing();
}

TEST_F(BattleTeardownTest, ABattleLeftInItsDeploymentIsTakenUpAtTheNextLoginOnItsOwnScreen) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();
    ASSERT_NO_FATAL_FAILURE(LogOutNow());

    // No versus show covers the battle that goes on: the player starts its fight.
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Open("UIPanelBattle"); })) << Standing();
    StepSeconds(2);
    EXPECT_FALSE(Open("UIPanelBattleStartVs")) << Standing();
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(StepUntil([] { return !InDeployment(); })) << Standing();
}

TEST_F(BattleTeardownTest, ABattleLeftAtItsSwapIsTakenUpThereWithTheSkillCardsYetToComeAsForOneWhoStayed) {
    // The heroes' skill cards come with the first deal: the swap shows their frames empty.
    const auto skillCards = [] {
        int32_t shown = 0;
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            const Ref<engine::Transform> root =
                QVClient::Battle::GoCacheMgr::Ins()->GetHeroSkillHandCardRootTrans(side);
            for (int32_t i = 0; root && i < root->ChildCount(); ++i)
                shown += root->Child(i)->GetSceneObject()->IsActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    };
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); })) << Standing();
    StepSeconds(1);
    ASSERT_EQ(skillCards(), 0) << "the swap shows a skill card";
    ASSERT_NO_FATAL_FAILURE(LogOutNow());

    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_TRUE(StepUntil([] { return InPhase(Phase::ChangeCard) && SwapShown(); })) << Standing();
    StepSeconds(1);
    EXPECT_EQ(skillCards(), 0) << "the swap taken up shows a skill card";
    Screenshot("swap-taken-up");
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();
    StepSeconds(1);
    EXPECT_GT(skillCards(), 0) << "the first deployment shows no skill card";
}

}  // namespace
}  // namespace testing_support
