// A box that asks, opened while a battle shows something over its board: the opening's versus show covers the
// battle's screen for seconds, and a question asked then (Escape's "离开荒原") must stand above it, with its buttons
// taking the player's press at once.

#include <gmock/gmock.h>

#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

class BattleBoxesTest : public BattleDriver {};

TEST_F(BattleBoxesTest, EscapeDuringTheVersusShowAsksAboveTheShowAndItsAnswerIsTakenThere) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    // The show's first frames, while the battle still loads behind it.
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleStartVs") && !Open("UIPanelBattle"); })) << Standing();
    PressKey(engine::Key::Escape);
    ASSERT_EQ(BoxText(), "要暂时离开荒原吗？");
    // However long the show goes on, the box's buttons are reached where they are drawn: the battle opens its screen
    // and the show again on its way, which must not bring the show over the box.
    int frame = 0;
    for (; Open("UIPanelBattleStartVs") && (frame < 20 || !Open("UIPanelBattle")) && frame < 3000; ++frame) {
        SCOPED_TRACE(frame);
        for (const char* button : {"Ok", "Cancel"}) {
            const Ref<SceneObject> widget = Widget("UIPanelMessageBox", button);
            ASSERT_TRUE(widget) << button;
            ASSERT_FALSE(ScreenSpot::WhyUnseen(widget)) << button;
            ASSERT_TRUE(PressReaches(widget)) << button << " is covered";
        }
        Step();
    }
    ASSERT_TRUE(Open("UIPanelBattleStartVs") && Open("UIPanelBattle")) << "the show ended too soon to be tried";
    Screenshot("battle-box-over-the-versus-show");
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Cancel"));
    EXPECT_FALSE(Open("UIPanelMessageBox"));
    // The battle goes on to its swap, where the question stands above the opening hand as well.
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelBattleStartVs"); })) << Standing();
    PressKey(engine::Key::Escape);
    ASSERT_EQ(BoxText(), "要暂时离开荒原吗？");
    EXPECT_TRUE(PressReaches(Widget("UIPanelMessageBox", "Cancel")));
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Cancel"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
}

}  // namespace
}  // namespace testing_support
