#include <gtest/gtest.h>

#include "core/app/zr_loader.h"
#include "core/app/zr_root.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/runtime/framework/timer_manager.h"
#include "dialog_screen_fixture.h"
#include "engine/object/live_objects.h"
#include "engine/render/material.h"
#include "story/clips/dialogue/story_playable_option.h"
#include "story/clips/dialogue/story_playable_show_text.h"
#include "story/dialog_log_manager.h"
#include "story/dialog_manager.h"
#include "story/story_events.h"
#include "story/story_role_pic.h"
#include "story/story_time_line.h"

namespace ZR {
namespace {

using Framework::StoryPlayableShowText;
using Framework::StoryPlayableShowTextBehaviour;

std::string Line(std::string_view text, double start, std::string_view more = "") {
    return engine::Format(R"({{"start": {0}, "duration": 2.5, "asset": {{"$type": "ZR.Framework.StoryPlayableShowText",
        "part": {{"text": "{1}", "speakerName": "Ann", "duration": 1, "pauseTime": 1.5{2}}}}}}})",
                          start, text, more);
}

class TextAndOptionClipsTest : public testing_support::DialogScreenFixture {
protected:
    TextAndOptionClipsTest() { LoadTables(); }

    std::string Shown() { return At<engine::Label>("TalkUI/TalkFram/Text")->Text(); }
    bool Active(std::string_view path) { return dialog->FindChild(path)->IsActiveInHierarchy(); }
    Ref<List<Ref<DialogLog>>> Log() { return DialogManager::Ins()->dialogLogManager->GetList(); }
};

TEST_F(TextAndOptionClipsTest, ALineTypesWaitsForATapAndGoesOnOnce) {
    Play({Line("L1", 0) + ", " + Line("L2", 2.5)});
    Step();
    ASSERT_EQ(Log()->size(), 1u);
    EXPECT_EQ(Log()->at(0)->content, "L1");
    EXPECT_EQ(Log()->at(0)->title, "Ann");
    EXPECT_EQ(Shown(), "");
    StepSeconds(0.75);
    EXPECT_NE(Shown(), "");
    EXPECT_NE(Shown(), "abcdefgh");
    EXPECT_EQ(At<engine::Label>("TalkUI/TalkName/TalkName")->Text(), "Ann");
    EXPECT_TRUE(Active("TalkUI/TalkName"));
    StepSeconds(1.25);
    EXPECT_EQ(Shown(), "abcdefgh");
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_TRUE(Active("TalkUI/TalkNext"));
    double held = director->Time();
    StepSeconds(3);
    EXPECT_EQ(director->Time(), held);

    Tap("ClickArea");
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_FALSE(Active("TalkUI/TalkNext"));
    EXPECT_EQ(Shown(), "");
    Step();
    // The resumed clip does not start the line again.
    EXPECT_EQ(Log()->size(), 1u);
    Tap("ClickArea");
    StepSeconds(1);
    EXPECT_EQ(Log()->size(), 2u);
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(TextAndOptionClipsTest, ALineOfADialogueWithoutItsTextNodeIsLoggedAndGoesOnByATap) {
    dialog->FindChild("TalkUI/TalkFram/Text")->Destroy();
    Step();
    Play({Line("L1", 0) + ", " + Line("L2", 2.5)});
    Step();
    EXPECT_TRUE(TakeError("TalkUI/TalkFram/Text"));
    Tap("ClickArea");
    EXPECT_TRUE(director->IsPlaying());
    StepSeconds(2);
    ASSERT_FALSE(director->IsPlaying());
    Tap("ClickArea");
    EXPECT_TRUE(director->IsPlaying());
    Tap("ClickArea");
    StepSeconds(1);
    EXPECT_EQ(Log()->size(), 2u);
    TakeErrors();
}

TEST_F(TextAndOptionClipsTest, ATapWhileTypingShowsAllAndJumpsToThePause) {
    Ref<engine::ClipSequence> sequence = Play({Line("L1", 0) + ", " + Line("L2", 2.5) + ", " + Line("L3", 5)});
    // The clips of the line's phase are ended with it.
    int phaseEnded = 0;
    auto phase = Make<Framework::StoryPlayableAsset>();
    phase->onEnd = [&] { ++phaseEnded; };
    auto line = Cast<StoryPlayableShowText>(sequence->Tracks().at(0)->Clips().at(0).asset);
    line->part->phaseList = MakeList<Ref<Framework::StoryPlayableAsset>>();
    line->part->phaseList->push_back(phase);
    StepSeconds(0.5);
    ASSERT_NE(Shown(), "abcdefgh");
    Tap("ClickArea");
    EXPECT_EQ(Shown(), "abcdefgh");
    EXPECT_EQ(phaseEnded, 1);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_TRUE(Active("TalkUI/TalkNext"));
    EXPECT_NEAR(director->Time(), 0.44 + 1.5, 0.05);
    Tap("ClickArea");
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(Shown(), "");
    // A third tap on the same line does nothing.
    Tap("ClickArea");
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(phaseEnded, 1);
}

TEST_F(TextAndOptionClipsTest, ALineThatCannotBeSkippedIgnoresTapsUntilItsPause) {
    Play({Line("L1", 0, R"(, "canJump": false)") + ", " + Line("L2", 2.5)});
    StepSeconds(0.5);
    Tap("ClickArea");
    EXPECT_NE(Shown(), "abcdefgh");
    StepSeconds(1);
    EXPECT_EQ(Shown(), "abcdefgh");
    Tap("ClickArea");
    EXPECT_TRUE(director->IsPlaying());
    StepSeconds(0.5);
    EXPECT_FALSE(director->IsPlaying());
    Tap("ClickArea");
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(TextAndOptionClipsTest, AutoModeGoesOnAfterItsWaitAndLeavingItCancels) {
    Play({Line("L1", 0) + ", " + Line("L2", 2.5)});
    StepSeconds(2);
    ASSERT_FALSE(director->IsPlaying());
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    dialogs->EnterAutoMode();
    // Taps count for nothing in auto mode.
    Tap("ClickArea");
    EXPECT_FALSE(director->IsPlaying());
    StepSeconds(0.5);
    dialogs->ExitAutoMode();
    StepSeconds(2);
    EXPECT_FALSE(director->IsPlaying());
    dialogs->EnterAutoMode();
    StepSeconds(1.1);
    EXPECT_TRUE(director->IsPlaying());
    // The next line, typed in auto mode, goes on by itself once read.
    StepSeconds(3.5);
    EXPECT_EQ(Log()->size(), 2u);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_GT(director->Time(), 4.4);
    dialogs->ExitAutoMode();
}

TEST_F(TextAndOptionClipsTest, ALineTakenDownWhileAutoModeWaitsLeavesNoAdvanceBehind) {
    engine::LiveObjects::StartCounting();
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    dialogs->EnterAutoMode();
    Play({Line("L1", 0)});
    StepSeconds(2);
    ASSERT_FALSE(director->IsPlaying());
    ASSERT_TRUE(dialogs->delayGoNextHandler.IsRunning());
    dialog->Destroy();
    Step();
    EXPECT_FALSE(dialogs->delayGoNextHandler.IsRunning());
    EXPECT_EQ(engine::LiveObjects::Count(TypeOf<StoryPlayableShowTextBehaviour>()), 0);
    dialogs->ExitAutoMode();
}

TEST_F(TextAndOptionClipsTest, NamePlatesPlayThePreviousSidesExitOnlyWhenTheSideChanges) {
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    EXPECT_EQ(
        StoryPlayableShowTextBehaviour::GetTalkNameAnimName(true, Framework::TimeLineStep::TextPartAnimType::Middle),
        "TalkNameM");
    EXPECT_EQ(
        StoryPlayableShowTextBehaviour::GetTalkNameAnimName(false, Framework::TimeLineStep::TextPartAnimType::Right),
        "TalkNameOutR");
    EXPECT_EQ(
        StoryPlayableShowTextBehaviour::GetTalkNameAnimName(true, Framework::TimeLineStep::TextPartAnimType::Aside),
        "");
    EXPECT_TRUE(StoryPlayableShowTextBehaviour::CheckSamePartType("TalkNameL", "TalkNameOutL"));
    EXPECT_FALSE(StoryPlayableShowTextBehaviour::CheckSamePartType("TalkNameL", "TalkNameOutR"));

    Play({Line("L1", 0) + ", " + Line("L2", 2.5, R"(, "animType": "Right")")});
    StepSeconds(1);
    EXPECT_TRUE(dialogs->isFramIn);
    EXPECT_EQ(dialogs->inAnimName, "TalkNameL");
    StepSeconds(1);
    Tap("ClickArea");
    StepSeconds(1);
    EXPECT_EQ(dialogs->outAnimName, "TalkNameOutL");
    EXPECT_EQ(dialogs->inAnimName, "TalkNameR");
    EXPECT_EQ(dialogs->nameFramType, Framework::TimeLineStep::TextPartAnimType::Right);
}

TEST_F(TextAndOptionClipsTest, ALineWithoutA2DRoleHidesBothIcons) {
    Play({Line("L1", 0)});
    Step();
    EXPECT_FALSE(Active("TalkUI/TalkIcon/Left"));
    EXPECT_FALSE(Active("TalkUI/TalkIcon/Right"));
}

TEST_F(TextAndOptionClipsTest, A2DSpeakersIconStandsOnItsSideWithItsExpression) {
    struct Case {
        const char* side;
        int32_t expression;
        const char* shown;
        const char* hidden;
        bool expressed;
    };
    for (auto [side, expression, shown, hidden, expressed] :
         {Case{"Left", 1, "TalkUI/TalkIcon/Left", "TalkUI/TalkIcon/Right", true},
          Case{"Right", 0, "TalkUI/TalkIcon/Right", "TalkUI/TalkIcon/Left", false}}) {
        SCOPED_TRACE(side);
        BuildDialog();
        Play({Line("L1", 0,
                   engine::Format(R"(, "is2D": true, "role2DID": 1, "role2DExpressIndex": {0}, "iconPosition": "{1}")",
                                  expression, side))});
        Step();
        EXPECT_TRUE(Active(shown));
        EXPECT_FALSE(Active(hidden));
        EXPECT_TRUE(At<engine::RawImage>(shown)->GetTexture());
        EXPECT_EQ(Active(std::string(shown) + "/Express"), expressed);
        dialog->Destroy();
        Step();
    }
}

TEST_F(TextAndOptionClipsTest, ALineGreysThe2DRolesOfEveryOtherPositionAndRestoresItsSpeakers) {
    Play({R"({"start": 0, "duration": 8, "asset": {"$type": "ZR.Framework.StoryPlayableRoleIn",
              "part": {"is2D": true, "role2DId": 1, "rolePosition": "NodeLeft"}}})",
          Line("L1", 0, R"(, "speakerPosition": "NodeMid")") + ", " +
              Line("L2", 2.5, R"(, "speakerPosition": "NodeLeft")")});
    Step();
    const Ref<engine::SceneObject> node = dialog->FindChild("Character/2DHero/NodeLeft");
    ASSERT_EQ(node->ChildCount(), 1);
    const Ref<StoryRolePic> ann = node->Child(0)->GetComponent<StoryRolePic>();
    const auto grey = [&] {
        const Ref<engine::Material> material = ann->roleImage->GetMaterial();
        return material && material->Name() == "grey";
    };
    StepSeconds(0.25);
    EXPECT_TRUE(grey());
    ASSERT_TRUE(StepUntil([&] { return !director->IsPlaying(); }, 400));
    Tap("ClickArea");
    ASSERT_TRUE(StepUntil([&] { return director->Time() >= 2.5; }, 400));
    StepSeconds(0.25);
    EXPECT_FALSE(grey());
}

TEST_F(TextAndOptionClipsTest, TheEndClipTakesTheDialogueDownOnce) {
    Play({R"({"start": 0.5, "duration": 0.5, "asset": {"$type": "ZR.Framework.StoryPlayableEnd"}})"});
    StepSeconds(0.75);
    EXPECT_TRUE(dialog);
    StepSeconds(0.5);
    EXPECT_FALSE(dialog);
}

std::string Option(std::string_view more = "", double start = 0) {
    return engine::Format(R"({{"start": {1}, "duration": 1, "asset": {{"$type": "ZR.Framework.StoryPlayableOption",
        "part": {{"mainText": "Q", "timelineId": 100, "optionTexts": ["A1", "A2"], "optionTargets": [-1, 7],
        "animType": "Two"{0}}}}}}})",
                          more, start);
}

TEST_F(TextAndOptionClipsTest, AnOptionShowsItsAnswersAndGoesOnWithTheFirstChoice) {
    Play({Option() + ", " + Line("L2", 1)});
    Step();
    EXPECT_FALSE(director->IsPlaying());
    StepSeconds(0.35);
    EXPECT_TRUE(Active("SelectGrid/Select1"));
    EXPECT_TRUE(Active("SelectGrid/Select2"));
    EXPECT_FALSE(Active("SelectGrid/Select3"));
    EXPECT_TRUE(Active("SelectQuestion/Grid_Alpha2"));
    EXPECT_FALSE(Active("SelectQuestion/Grid_Alpha3"));
    EXPECT_EQ(At<engine::Label>("SelectQuestion/Text")->Text(), "Which way?");
    EXPECT_EQ(At<engine::Label>("SelectGrid/Select2/Text")->Text(), "Right");

    Tap("SelectGrid/Select1/SelectIcon");
    Tap("SelectGrid/Select2/SelectIcon");
    EXPECT_FALSE(Active("SelectGrid/Select2"));
    EXPECT_FALSE(At<engine::Button>("SelectGrid/Select1/SelectIcon")->Interactable());
    StepSeconds(0.8);
    EXPECT_FALSE(director->IsPlaying());
    StepSeconds(0.1);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_FALSE(Active("SelectGrid"));
    ASSERT_EQ(Log()->size(), 1u);
    EXPECT_EQ(Log()->at(0)->type, DialogLog::DialogLogType::Option);
    EXPECT_EQ(Log()->at(0)->content, "A1");
    EXPECT_EQ(Log()->at(0)->optionIndex, 0);
}

TEST_F(TextAndOptionClipsTest, ABranchThatTheCatalogueLacksGoesOnAsIfNoneWasAsked) {
    Play({Option() + ", " + Line("L2", 1)});
    StepSeconds(0.4);
    Tap("SelectGrid/Select2/SelectIcon");
    StepSeconds(1);
    EXPECT_TRUE(TakeError("没有找到子Timeline，主ID=100,子ID=7"));
    EXPECT_TRUE(director->IsPlaying());
    ASSERT_EQ(Log()->size(), 1u);
    EXPECT_EQ(Log()->at(0)->optionIndex, 1);
}

TEST_F(TextAndOptionClipsTest, ABranchThatCannotBeShownGoesOnAsIfNoneWasAsked) {
    auto branch = Make<Framework::ZRStoryInfo>();
    branch->ID = 7;
    branch->mainId = 100;
    branch->path = "Assets/GameResource/Story/Missing.playable";
    ASSERT_TRUE(ZRLoader::Instance()->storyData);
    ZRLoader::Instance()->storyData->subInfoList->push_back(branch);
    // First no root to put the branch under, then a root but no sequence to play.
    for (bool withRoot : {false, true}) {
        SCOPED_TRACE(withRoot);
        Ref<SceneObject> canvas = withRoot ? SceneObject::Create("Canvas") : nullptr;
        Play({Option() + ", " + Line("L2", 1)});
        StepSeconds(0.4);
        Tap("SelectGrid/Select2/SelectIcon");
        StepSeconds(1);
        EXPECT_TRUE(TakeError("the branch 7 of story 100 cannot be shown"));
        TakeErrors();
        EXPECT_TRUE(director->IsPlaying());
        EXPECT_FALSE(Active("SelectGrid"));
        ASSERT_FALSE(Log()->empty());
        EXPECT_EQ(Log()->back()->optionIndex, 1);
        EXPECT_TRUE(DialogManager::Ins()->dialogList.empty());
        if (canvas) canvas->Destroy();
        dialog->Destroy();
        BuildDialog();
    }
}

TEST_F(TextAndOptionClipsTest, AnOptionOfADialogueWithoutAnAnimatorIsLoggedAndPassedOver) {
    animator->DestroyNow();
    Play({Option() + ", " + Line("L2", 1)});
    Step();
    EXPECT_FALSE(director->IsPlaying());
    StepSeconds(0.4);
    EXPECT_TRUE(TakeError("the dialogue has no animator"));
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(TextAndOptionClipsTest, ASkippedStoryLeavesItsOptionPaused) {
    Ref<engine::ClipSequence> sequence = Play({Option()});
    StepSeconds(0.4);
    ZRRoot::Instance()->gameEventSystem->SendMessage(Make<ZRGE_DialogSkip>());
    Cast<Framework::StoryPlayableOption>(sequence->Tracks().at(0)->Clips().at(0).asset)->DoEnd();
    StepSeconds(1);
    EXPECT_FALSE(director->IsPlaying());
}

TEST_F(TextAndOptionClipsTest, AnOptionEndedEarlyResumesTheStory) {
    Ref<engine::ClipSequence> sequence = Play({Option()});
    StepSeconds(0.1);
    Cast<Framework::StoryPlayableOption>(sequence->Tracks().at(0)->Clips().at(0).asset)->DoEnd();
    EXPECT_TRUE(director->IsPlaying());
}

}  // namespace
}  // namespace ZR

namespace ZR {
namespace {

TEST_F(TextAndOptionClipsTest, TakingTheDialogueDownAtAnyMomentLeavesNoTimerOrRoutineBehind) {
    const auto timers = Framework::TimerManager::Instance()->timers;
    engine::LiveObjects::StartCounting();
    for (double at : {0.05, 0.3, 0.5, 2.0}) {
        SCOPED_TRACE(at);
        Play({Line("L1", 0) + ", " + Option("", 2.5)});
        StepSeconds(at);
        Tap("ClickArea");
        ASSERT_EQ(engine::LiveObjects::Count(TypeOf<StoryPlayableShowTextBehaviour>()), 1);
        dialog->Destroy();
        StepSeconds(2);
        EXPECT_EQ(timers->size(), 0u);
        EXPECT_FALSE(DialogManager::Ins()->delayGoNextHandler.IsRunning());
        // Nothing holds the clips' behaviours once their dialogue has gone: no listener, timer or routine.
        EXPECT_EQ(engine::LiveObjects::Count(TypeOf<StoryPlayableShowTextBehaviour>()), 0);
        EXPECT_EQ(engine::LiveObjects::Count(TypeOf<Framework::StoryPlayableOptionBehaviour>()), 0);
        BuildDialog();
    }
}

}  // namespace
}  // namespace ZR
