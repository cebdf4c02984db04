// The sample's stories from the built packs: the keeper's story, with its marsh shown beside it and the ferryman's
// dialogue let in, the naming story, whose window the scripts open and close with the traveller's choice, and the
// black screen that stories fade, and the option bar and the log of a story and of a branch.

#include <optional>

#include "assets/sound/qv_audio_mgr.h"
#include "binding/lua_vm.h"
#include "core/app/zr_loader.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/login/qv_game_account_mgr.h"
#include "sample_packs.h"
#include "story/dialog_log_manager.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"
#include "story/ui_avg_review.h"
#include "support/engine/render_fixture.h"

namespace ZR {
namespace {

using Framework::DialogManager;
using Framework::ZRStoryType;
using QVClient::QVLuaManager;
using testing_support::IsColor;

class SampleStoriesTest : public testing_support::RenderFixture {
protected:
    SampleStoriesTest() : RenderFixture(1136, 640) {
        OpenPacks();
        StartSampleUi();
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVClient::QVAudioMgr::Ins()->Init();
        QVLuaManager::Ins()->Init();
        EXPECT_TRUE(ZRLoader::Instance()->InitStory());
        EXPECT_TRUE(ZRLoader::Instance()->InitStoryBGData());
        Step();
    }
    ~SampleStoriesTest() override { ClosePacks(); }

    template <class T = binding::LuaValue>
    static T Lua(std::string_view text) {
        const std::vector<binding::LuaValue> results = QVLuaManager::Ins()->LuaEnv()->Run(text, "test");
        return results.empty() ? T() : results.front().As<T>();
    }

    Ref<engine::Director> Show(std::string_view story, ZRStoryType type) {
        const std::string path =
            Framework::StoryTimeLine::GetPathWithoutAsset(Format("Assets/GameResource/Story/Main/{0}.playable", story));
        return DialogManager::Ins()->ShowMainDialog(path, "", "", true, true, [this] { ++ended; }, type, true);
    }

    int ended = 0;
};

TEST_F(SampleStoriesTest, TheKeeperComesOutOfTheBlackTheMarshShowsBesideTheStoryAndTheStoryEnds) {
    const Ref<engine::Director> story = Show("S200", ZRStoryType::Story3D);
    ASSERT_TRUE(story);
    DialogManager::Ins()->EnterAutoMode();
    bool keeperShown = false;
    bool marshShown = false;
    bool blackShown = false;
    bool ferrymanCalled = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (DialogManager::Ins()->mainDialogList.size() > 1) {
                ferrymanCalled = true;
                // A dialogue let in starts out of auto mode, and the player turns it on again.
                if (!DialogManager::Ins()->IsAutoMode()) DialogManager::Ins()->EnterAutoMode();
            }
            blackShown = blackShown || Lua<bool>("return UI.open.UIPanelBlackScreen ~= nil");
            const Ref<SceneObject> stand =
                story ? story->GetSceneObject()->FindChild("Character/Hero/NodeMid") : nullptr;
            keeperShown = keeperShown || (stand && stand->ChildCount() > 0);
            const Ref<engine::Scene> marsh = engine::Scenes::Find("StoryMarsh");
            marshShown = marshShown || (marsh && marsh->IsLoaded());
            return ended > 0;
        },
        3000));
    EXPECT_TRUE(keeperShown);
    EXPECT_TRUE(marshShown);
    EXPECT_TRUE(blackShown) << "the story opens from black";
    EXPECT_TRUE(ferrymanCalled) << "the ferryman's dialogue is let in";
    Step(2);
    EXPECT_FALSE(Lua<bool>("return UI.open.UIPanelBlackScreen ~= nil"));
    EXPECT_FALSE(engine::Scenes::Find("StoryMarsh"));
    EXPECT_EQ(ended, 1);
}

TEST_F(SampleStoriesTest, TheNamingStoryWaitsForTheNamingWindowAndGoesOnWithTheChoice) {
    ASSERT_TRUE(Show("S300", ZRStoryType::Story2D));
    DialogManager::Ins()->EnterAutoMode();
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return UI.open.UIPanelGenderSelect ~= nil"); }, 1000));
    StepSeconds(1);
    EXPECT_EQ(ended, 0);  // the story waits for the choice
    // The window binds "He" and then "She", and trigger ids grow: the last one is hers.
    Lua(R"(
        local last = 0
        for id in pairs(UI.open.UIPanelGenderSelect.triggers) do last = math.max(last, id) end
        Eventer.Fire("TriggerUIOpEvents", last))");
    EXPECT_FALSE(Lua<bool>("return UI.open.UIPanelGenderSelect ~= nil"));
    EXPECT_EQ(QVClient::QVGameAccountMgr::Ins()->Gender(), 1) << "her telling of the stories";
    QVClient::QVGameAccountMgr::Ins()->SetGenderLocal(0);
    EXPECT_TRUE(StepUntil([&] { return ended > 0; }, 1000));
}

TEST_F(SampleStoriesTest, TheBlackScreenCoversTheSceneAndFadesAwayAndBack) {
    using QVClient::LuaInterface::UIInterface;
    MakePixelCamera(Color::White());
    const auto middle = [] { return ScreenPixel(568, 320); };
    Step();
    ASSERT_TRUE(IsColor(middle(), Color::White()));

    UIInterface::OpenBlackScreen();
    Step();
    ASSERT_TRUE(Lua<bool>("return UI.open.UIPanelBlackScreen ~= nil"));
    EXPECT_TRUE(IsColor(middle(), Color::Black())) << "the panel opens black";

    UIInterface::SetBlackScreenAlpha(0);
    Step();
    EXPECT_TRUE(IsColor(middle(), Color::White()));

    UIInterface::BlackScreenStartFade(1, 0, 0, FadePicture::FadeType::In);
    StepSeconds(0.5f);
    const float halfway = middle().r;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    SavePicture("black_screen_fading_in");
    StepSeconds(1);
    EXPECT_TRUE(IsColor(middle(), Color::Black())) << "a fade in ends black";

    UIInterface::BlackScreenStartFade(0, 0, 0.5f, FadePicture::FadeType::Out);
    StepSeconds(1);
    EXPECT_TRUE(IsColor(middle(), Color::White())) << "a fade out ends clear";
    UIInterface::SetBlackScreenAlpha(1);  // shows the black again after a fade out hid it
    Step();
    EXPECT_TRUE(IsColor(middle(), Color::Black()));

    QVClient::LuaInterface::UIInterface::CloseBlackScreen();
    Step(2);  // the panel's object goes at the end of the frame
    EXPECT_FALSE(Lua<bool>("return UI.open.UIPanelBlackScreen ~= nil"));
    EXPECT_TRUE(IsColor(middle(), Color::White()));
    UIInterface::SetBlackScreenAlpha(1);  // with the panel closed there is nothing to show
    Step();
    EXPECT_TRUE(IsColor(middle(), Color::White()));
}

TEST_F(SampleStoriesTest, TheBarOfAStoryAndOfItsBranchIsNamedInTheLanguageAndItsLogShowsEachEntryOneUnderAnother) {
    for (const char* blueprint : {"UI/Story/Main/StoryBlueprint", "UI/Story/Select/SelectBlueprint"}) {
        SCOPED_TRACE(blueprint);
        const std::string path =
            Framework::StoryTimeLine::GetPathWithoutAsset("Assets/GameResource/Story/Main/S100.playable");
        const Ref<engine::Director> story =
            DialogManager::Ins()->ShowMainDialog(path, "", blueprint, true, true, nullptr, ZRStoryType::Story2D, true);
        ASSERT_TRUE(story);
        // The story's own first line may be logged already: the log holds just these.
        const Ref<Framework::DialogLogManager> log = DialogManager::Ins()->dialogLogManager;
        log->Init();
        log->Add(Framework::DialogLog::DialogLogType::Text, "STORY_100_FERRYMAN", "STORY_100_LINE_1", 0);
        log->Add(Framework::DialogLog::DialogLogType::Text, "STORY_100_FERRYMAN", "STORY_100_LINE_2", 0);
        log->Add(Framework::DialogLog::DialogLogType::Option, "STORY_100_FERRYMAN", "STORY_100_LINE_1", 1);
        const Ref<SceneObject> dialog = story->GetSceneObject();
        const Ref<UIAVGReview> review = dialog->GetComponentInChildren<UIAVGReview>(true);
        ASSERT_TRUE(review);
        // The scripts name the bar's buttons and the log's way back in the player's language.
        for (const auto& [path, text] : {std::pair{"Talk/Top/Review/Label", "回顾"},
                                         {"Talk/Top/Skip/Label", "跳过"},
                                         {"Talk/Review/Back/Label", "返回"}}) {
            const Ref<SceneObject> label = dialog->FindChild(path);
            ASSERT_TRUE(label) << path;
            EXPECT_EQ(label->GetComponent<engine::Label>()->Text(), text) << path;
        }
        review->Open();
        ASSERT_EQ(review->objList->size(), 3u);
        Step();

        // Each copy is shown, and so wakes as the entry it is; the column lays them out from the top down.
        const Ref<Transform> viewport = dialog->FindChild("Talk/Review/Scroll/Viewport")->GetTransform();
        const engine::Rect view = viewport->GetSceneObject()->GetComponent<engine::UiTransform>()->RectIn(viewport);
        std::optional<engine::Rect> above;
        for (const Ref<SceneObject>& row : *review->objList) {
            SCOPED_TRACE(row->Name());
            EXPECT_TRUE(row->IsActiveInHierarchy());
            EXPECT_EQ(row->Name().find("(Clone)"), std::string::npos);
            const engine::Rect rect = row->GetComponent<engine::UiTransform>()->RectIn(viewport);
            EXPECT_GE(rect.y, view.y);
            EXPECT_LE(rect.YMax(), view.YMax());
            if (above) EXPECT_LE(rect.YMax(), above->y + 0.01f) << "below the row before it";
            above = rect;
        }
        EXPECT_EQ(review->objList->at(2)->GetComponent<UIAVGReviewItem>()->brunchText->Text(), "选项二")
            << "the answer chosen, counted in the language";
        DialogManager::Ins()->DestoryAllDialog();
        Step(2);
    }
}

TEST_F(SampleStoriesTest, TheFerrysSkyAndReedsShowOverTheBlackThatHidesTheScreensBehindTheStory) {
    const Ref<engine::Director> story = Show("S100", ZRStoryType::Story2D);
    ASSERT_TRUE(story);
    StepSeconds(2.5f);
    ASSERT_TRUE(Lua<bool>("return UI.open.UIPanelBlackScreen ~= nil"));
    // High above the ferryman, the grey sky; low at the edge, a reed.
    const Color sky = ScreenPixel(568, 560);
    EXPECT_GT(sky.b, 0.5f) << "the sky, not the black: " << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_TRUE(IsColor(ScreenPixel(30, 60), Color(58 / 255.f, 66 / 255.f, 44 / 255.f, 1), 0.05f))
        << "a reed before the sky";
    SavePicture("ferry_over_the_black");
}

}  // namespace
}  // namespace ZR
