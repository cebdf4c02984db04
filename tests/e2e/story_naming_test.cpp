// The landing's naming story as a traveller meets it: a skip before the naming asks once for the choice, and a choice
// once made stands, for the rest of the story, for the story told again, and after a new login.

#include "net/login/qv_game_account_mgr.h"
#include "support/game/story_driver.h"

namespace testing_support {
namespace {

class StoryNamingTest : public StoryDriver {
protected:
    static constexpr int32_t kNamingStory = 300;

    static void TellTheNamingStory() {
        Lua<int>(engine::Format("Eventer.Fire('ChangeProcedure', 'AVG', {0}) return 1", kNamingStory));
    }

    /// Clicks the story's lines on until the naming window opens; false if the story ends without it.
    bool ClickOnToTheNaming() {
        for (int look = 0; look < 120 && Dialogues() > 0; ++look) {
            if (Open("UIPanelGenderSelect")) return true;
            if (const Ref<SceneObject> line = InDialogue("ClickArea"); line && line->IsActiveInHierarchy())
                Mouse().Click(line);
            StepSeconds(0.5f);
        }
        return Open("UIPanelGenderSelect");
    }

    /// Reads the story to its end by clicks on its lines, and says whether the naming window opened on the way.
    bool ReadToTheEnd() {
        bool asked = false;
        for (int look = 0; Dialogues() > 0; ++look) {
            EXPECT_LT(look, 120) << "the naming story stalls at \"" << DialogueText() << "\"; " << Standing();
            if (look >= 120) return asked;
            if (Open("UIPanelGenderSelect")) {
                asked = true;
                ClickWidget("UIPanelGenderSelect", "He");
            } else if (const Ref<SceneObject> line = InDialogue("ClickArea"); line && line->IsActiveInHierarchy()) {
                Mouse().Click(line);
            }
            StepSeconds(0.5f);
        }
        return asked;
    }

    /// Clicks the story's skip, which asks nothing once the account has answered its first.
    void SkipAgain() {
        ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Top/Skip"); }, 600)) << Standing();
        ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Skip"));
    }
};

TEST_F(StoryNamingTest, AChoiceMadeInTheStoryIsNotAskedAgainByItsSkipNorAfterALogin) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    TellTheNamingStory();
    // Skipped at its first line, the question put aside: the story goes on to its naming.
    ASSERT_NO_FATAL_FAILURE(SkipAgain());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 60)) << "the first skip asks nothing";
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Cancel"));
    ASSERT_TRUE(ClickOnToTheNaming()) << "the story names nobody; " << Standing();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelGenderSelect", "She"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelGenderSelect"); }, 60)) << Standing();
    ASSERT_TRUE(StepUntil([] { return QVClient::QVGameAccountMgr::Ins()->CheckHasPlayerName(); }, 300))
        << "the server's answer names nobody";
    const std::string name = QVClient::QVGameAccountMgr::Ins()->LocalPlayerName();
    EXPECT_EQ(name, "Wren");
    ASSERT_TRUE(StepUntil([&] { return DialogueText().find(name) != std::string::npos; }, 600))
        << "the ferryman does not say the name back: " << DialogueText();

    // Skipped again after the choice: the story ends, and the naming window does not come back over the black.
    ASSERT_NO_FATAL_FAILURE(SkipAgain());
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        ASSERT_FALSE(Open("UIPanelGenderSelect")) << "the skip asks for the name again; " << Standing();
        ASSERT_FALSE(Open("UIPanelMessageBox")) << "the second skip asks again";
    }
    EXPECT_EQ(Dialogues(), 0u) << "the skip skips nothing; " << Standing();
    EXPECT_EQ(QVClient::QVGameAccountMgr::Ins()->Gender(), 1);
    EXPECT_EQ(Text("UIPanelUIMain", "Name"), name) << "the home screen shows the traveller's name";

    // Told again, and after a new login, the story goes by its naming, and keeps her telling.
    TellTheNamingStory();
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 600)) << Standing();
    EXPECT_FALSE(ReadToTheEnd()) << "the story told again asks for the name again";
    ASSERT_NO_FATAL_FAILURE(LogOut());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(QVClient::QVGameAccountMgr::Ins()->LocalPlayerName(), name);
    EXPECT_EQ(QVClient::QVGameAccountMgr::Ins()->Gender(), 1);
    TellTheNamingStory();
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 600)) << Standing();
    EXPECT_FALSE(ReadToTheEnd()) << "the story asks for the name again after a login";
}

TEST_F(StoryNamingTest, ASkipBeforeTheNamingAsksForTheChoiceOnceAndTheStoryToldAgainAsksNoMore) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    TellTheNamingStory();
    ASSERT_NO_FATAL_FAILURE(SkipAgain());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 60)) << "the first skip asks nothing";
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelGenderSelect"); }, 60)) << "the skip names nobody; " << Standing();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelGenderSelect", "He"));
    ASSERT_TRUE(StepUntil([] { return Dialogues() == 0 && !Open("UIPanelGenderSelect"); }, 300))
        << "the story stays after its naming; " << Standing();
    ASSERT_TRUE(StepUntil([] { return QVClient::QVGameAccountMgr::Ins()->CheckHasPlayerName(); }, 300));

    TellTheNamingStory();
    ASSERT_NO_FATAL_FAILURE(SkipAgain());
    ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 120)) << "the skip skips nothing; " << Standing();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ASSERT_FALSE(Open("UIPanelGenderSelect")) << "the skip asks for the name again; " << Standing();
    }
}

}  // namespace
}  // namespace testing_support
