// The chapter map as the player left it: after a logout and a new login the avatar stands where it was, and the node
// that it stands on answers the first click as it did before.

#include "support/game/story_driver.h"

namespace testing_support {
namespace {

class MapLeftTest : public StoryDriver {
protected:
    static constexpr int32_t kChapel = 23;

    /// The map opened from the home screen, its opening over.
    void OpenTheMap() {
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelChapterGame") && NodeOf(kChapel) != nullptr; })) << Standing();
        ASSERT_TRUE(StepUntilNoOpening()) << Standing();
        StepSeconds(1);
    }

    void CloseTheStages() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Close"));
        ASSERT_TRUE(StepUntil([] { return !Open("UIPanelPVEMapStage"); }, 300)) << Standing();
        StepSeconds(2);
    }
};

TEST_F(MapLeftTest, TheNodeWhereTheAvatarWasLeftOpensItsStagesAtTheFirstClickAfterEachLogin) {
    // The first night and the landing's fight won, so that the chapel is open.
    Servers().Order("stages_passed", R"({"user": "wren", "stages": [101, 201, 202, 203]})");
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(OpenTheMap());
    ASSERT_NO_FATAL_FAILURE(TurnTheDrumTo(kChapel, false));
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kChapel));
    ASSERT_NO_FATAL_FAILURE(CloseTheStages());

    for (const int login : {1, 2}) {
        SCOPED_TRACE(login);
        ASSERT_NO_FATAL_FAILURE(LeaveTheMap());
        ASSERT_NO_FATAL_FAILURE(LogOut());
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_NO_FATAL_FAILURE(OpenTheMap());
        EXPECT_TRUE(NodeOf(kChapel)->inSectionObj->IsActiveInHierarchy()) << "the chapel shows no mark over the avatar";
        ASSERT_TRUE(SectionInView(kChapel)) << Standing();
        Mouse().Click(OnTheMap(NodeOf(kChapel)));
        EXPECT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 120))
            << "the first click on the chapel, where the avatar stands, opens nothing; " << Standing();
        if (Open("UIPanelPVEMapStage")) ASSERT_NO_FATAL_FAILURE(CloseTheStages());
    }
    ASSERT_NO_FATAL_FAILURE(LeaveTheMap());
}

}  // namespace
}  // namespace testing_support
