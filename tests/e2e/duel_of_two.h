// A duel between this client's player, wren, and tamsin at a client of its own: matched from their home screens, both
// keeping their opening hands, and starting a round's fight with nothing deployed. `DuelBetween<F>` does the same on
// top of another fixture F derived from BattleDriver; `DuelOfTwo` is it on BattleDriver itself.
//
//   class MyDuelTest : public DuelOfTwo {};
//   ASSERT_NO_FATAL_FAILURE(BothAtHome());
//   ASSERT_NO_FATAL_FAILURE(MatchAndSwap());
//   ASSERT_NO_FATAL_FAILURE(BothStart());

#pragma once

#include <string>
#include <string_view>

#include "support/game/battle_driver.h"
#include "support/game/driven_player.h"
#include "support/game/other_client.h"

namespace testing_support {

template <class Fixture>
class DuelBetween : public WithOtherClient<Fixture> {
protected:
    static constexpr std::string_view kOther = "tamsin";

    /// The server's account of the player's seat: "step", "shown", and "untold" while the battle's end waits for it.
    engine::Json Seat(std::string_view user) { return this->Servers().BattleState("wren")["seats"][std::string(user)]; }

    /// Wren is logged in, and tamsin's client is started, through its update, and logged in to its home screen.
    void BothAtHome() {
        this->Servers().Order("web_account", R"({"name": "tamsin", "password": "moor"})");
        ASSERT_NO_FATAL_FAILURE(this->EnterAsWren());
        ASSERT_NO_FATAL_FAILURE(this->StartTheOtherAndLogIn(kOther, "moor"));
        ASSERT_TRUE(this->UntilTheOther("return UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
        ASSERT_TRUE(this->UntilTheOther("return not Network.IsWaiting()"));
    }

    /// Both are matched and see their opening hands; unless `stopAtTheSwap`, both keep them, and both are in round 1's
    /// deployment.
    void MatchAndSwap(bool stopAtTheSwap = false) {
        ASSERT_NO_FATAL_FAILURE(this->OrderTheOther("widget UIPanelUIMain Duel", "Clicked Duel of UIPanelUIMain"));
        ASSERT_TRUE(this->UntilTheOther("return UI.open.UIPanelMatching ~= nil", true));
        ASSERT_NO_FATAL_FAILURE(this->ClickWidget("UIPanelUIMain", "Duel"));
        ASSERT_NO_FATAL_FAILURE(this->StepUntilOpen("UIPanelBattleChangeCard"));
        ASSERT_TRUE(this->StepUntil([] { return Fixture::SwapShown(); })) << Fixture::Standing();
        ASSERT_TRUE(this->UntilTheOther(engine::Format("return {0}", DrivenPlayer::kSwapShown), true));
        if (stopAtTheSwap) return;
        ASSERT_NO_FATAL_FAILURE(this->ClickWidget("UIPanelBattleChangeCard", "Confirm"));
        ASSERT_NO_FATAL_FAILURE(this->OrderTheOther("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
        this->StepStillUntil([&] { return Seat("wren")["step"].AsText() == "BEFORE_DEPLOYMENT"; });
        ASSERT_TRUE(this->StepUntil([] { return Fixture::InDeployment() && Fixture::Round() == 1; }))
            << Fixture::Standing();
        ASSERT_TRUE(this->UntilTheOther(engine::Format("return {0}", DrivenPlayer::kInDeployment), true));
    }

    /// Both start round 1's fight with nothing deployed; the server then shows it to both.
    void BothStart() {
        // As a player waits for the deal to be laid out before it starts the fight.
        this->StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(this->PressStart());
        for (int tried = 1; Seat("wren")["step"].AsText() == "BEFORE_DEPLOYMENT"; ++tried) {
            ASSERT_LT(tried, 40) << "the start was not sent; " << Fixture::Standing();
            this->StepSeconds(0.25f);
        }
        ASSERT_NO_FATAL_FAILURE(this->PressTheOthersStart());
        this->StepStillUntil([&] { return Seat(kOther)["step"].AsText() != "BEFORE_DEPLOYMENT"; });
    }

    /// A Lua text that gives the text of the battle screen's tip, or "" when it shows none.
    static constexpr const char* kTip =
        "local p = UI.open.UIPanelBattle if not p or not p.tip then return '' end "
        "return QVClient.LuaInterface.UIInterface.GetUILabelText(p:Child('TipText'))";
    /// A Lua text that gives the result's title.
    static constexpr const char* kResultTitle =
        "return QVClient.LuaInterface.UIInterface.GetUILabelText(UI.open.UIPanelBattleResult:Child('Title'))";
};

using DuelOfTwo = DuelBetween<BattleDriver>;

}  // namespace testing_support
