// What a story's screens show: the tower's warden as itself, not in another role's figure; the story hidden by its
// button down to its scene, and back at a click; and its log, which covers what the story shows behind it.

#include <algorithm>

#include "engine/os/screen.h"
#include "engine/render/bitmap.h"
#include "engine/ui/graphics/raw_image.h"
#include "story/story_role_pic.h"
#include "support/game/tower_driver.h"

namespace testing_support {
namespace {

class StoryScreensTest : public TowerDriver {
protected:
    /// The landing's story told over the home screen, up to its question, which waits for an answer.
    void TellTheLandingsStoryToItsQuestion() {
        ASSERT_NO_FATAL_FAILURE(EnterAsWren());
        Lua<int>("Eventer.Fire('ChangeProcedure', 'AVG', 100) return 1");
        for (int look = 0; !ShownInDialogue("SelectGrid/Select1"); ++look) {
            ASSERT_LT(look, 120) << "the story asks nothing; " << Standing();
            if (const Ref<SceneObject> line = InDialogue("ClickArea"); line && line->IsActiveInHierarchy())
                Mouse().Click(line);
            StepSeconds(0.5f);
        }
        StepSeconds(1);
    }

    /// The colour of the screen in the middle of the figure's coat: below its head, a third of the way up.
    static engine::Color CoatOf(const engine::Bitmap& shot, const Ref<SceneObject>& figure) {
        const engine::Rect place = UiOnScreen(figure);
        return shot.Pixel(static_cast<int32_t>(place.x + place.width / 2),
                          static_cast<int32_t>(place.y + place.height / 3));
    }

    /// The portrait of the role that the story shows, once one shows.
    static Ref<SceneObject> ShownFigure() {
        for (const Ref<ZR::StoryRolePic>& role : SceneObject::FindComponents<ZR::StoryRolePic>()) {
            if (role->roleImage && role->roleImage->GetSceneObject()->IsActiveInHierarchy()) {
                return role->roleImage->GetSceneObject();
            }
        }
        return nullptr;
    }
};

TEST_F(StoryScreensTest, TheWardenAtTheTowersFootIsDrawnGreyCoatedWithItsOwnPortraitAndIcon) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 1200)) << "the entry's story does not play";
    ASSERT_TRUE(StepUntil([] { return DialogueText().find("这座塔没有顶") != std::string::npos; }, 600));
    StepSeconds(1.5f);
    const Ref<SceneObject> figure = ShownFigure();
    ASSERT_TRUE(figure) << "the story shows no one";
    const engine::Bitmap shot = Screenshot("story-warden");
    // The ferryman's coat is green; the warden's is the grey of stone, a little blue.
    const engine::Color coat = CoatOf(shot, figure);
    EXPECT_GT(coat.b, coat.g) << "the warden wears another's coat: " << coat.r << " " << coat.g << " " << coat.b;
    EXPECT_GT(coat.g, coat.r) << "the warden wears another's coat: " << coat.r << " " << coat.g << " " << coat.b;
}

TEST_F(StoryScreensTest, HiddenTheStoryShowsOnlyItsSceneAndAClickAnywhereBringsItsFrameAndButtonsBack) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Lua<int>("Eventer.Fire('ChangeProcedure', 'AVG', 100) return 1");
    ASSERT_TRUE(StepUntil([] { return !DialogueText().empty(); }, 1200)) << Standing();
    StepSeconds(0.3f);
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Hide"));
    StepSeconds(1);
    (void)Screenshot("story-hidden");
    for (const char* part : {"TalkUI/TalkFram", "TalkUI/TalkName", "TalkUI/TalkIcon", "Talk/Top/Hide"}) {
        const Ref<SceneObject> shown = InDialogue(part);
        EXPECT_TRUE(!shown->IsActiveInHierarchy() || UiOnScreen(shown).width < 1) << part << " shows on the hidden story";
    }
    Mouse().Click(engine::Vec2{static_cast<float>(engine::Screen::Width()) / 2,
                               static_cast<float>(engine::Screen::Height()) / 2});
    StepSeconds(1);
    (void)Screenshot("story-hidden-clicked");
    // And the story goes on at a click on its line.
    const std::string line = DialogueText();
    for (int look = 0; DialogueText() == line; ++look) {
        ASSERT_LT(look, 40) << "the story stays at its line after it was hidden; " << Standing();
        if (const Ref<SceneObject> area = InDialogue("ClickArea"); area && area->IsActiveInHierarchy()) Mouse().Click(area);
        StepSeconds(0.5f);
    }
    for (const char* part : {"TalkUI/TalkFram", "Talk/Top/Hide", "Talk/Top/Skip"}) {
        const Ref<SceneObject> shown = InDialogue(part);
        EXPECT_TRUE(shown->IsActiveInHierarchy() && UiOnScreen(shown).width > 10) << part << " is not back after the click";
    }
}

TEST_F(StoryScreensTest, TheLogCoversTheQuestionAndItsAnswersBehindIt) {
    ASSERT_NO_FATAL_FAILURE(TellTheLandingsStoryToItsQuestion());
    const engine::Rect answer = UiOnScreen(InDialogue("SelectGrid/Select2"));
    ASSERT_GT(answer.width, 10) << "the second answer is not shown";
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Review"));
    StepSeconds(1);
    const engine::Bitmap shot = Screenshot("story-log");
    // Where the second answer stood, below the log's two rows, the log's dark ground shows and nothing of the answer.
    float brightest = 0;
    for (auto y = static_cast<int32_t>(answer.y); y < static_cast<int32_t>(answer.y + answer.height); y += 2) {
        for (auto x = static_cast<int32_t>(answer.x); x < static_cast<int32_t>(answer.x + answer.width); x += 2) {
            const engine::Color c = shot.Pixel(x, y);
            brightest = std::max(brightest, c.r + c.g + c.b);
        }
    }
    EXPECT_LT(brightest, 0.2f) << "the answer shows through the log";
}

}  // namespace
}  // namespace testing_support
