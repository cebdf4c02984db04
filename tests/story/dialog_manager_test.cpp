// The stack of dialogues: shown from real templates and sequences, stacked, taken down with their end callbacks in
// every order, also from inside those callbacks, and the checks that the clips ask of it.

#include "story/dialog_manager.h"

#include <cmath>

#include <gmock/gmock.h>

#include "assets/paths/resource_manager.h"
#include "assets/sound/qv_audio_mgr.h"
#include "core/app/zr_loader.h"
#include "core/app/zr_root.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/settings/zr_user_info.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/error.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/clip_sequence.h"
#include "engine/sequence/director.h"
#include "engine/ui/canvas/canvas.h"
#include "lua/facades/ui_interface.h"
#include "story/avg_sound_player.h"
#include "story/dialog_log_manager.h"
#include "story/story_events.h"
#include "story/story_time_line.h"
#include "support/game/bundle_data.h"
#include "support/game/script_fixture.h"
#include "support/game/sound_data.h"

namespace ZR {
namespace {

using Framework::ZRStoryType;
using testing::ElementsAre;

// The canvas order of 10 is the base for the orders that the tests expect. The director does not
// start by itself, so a playing one was started by the manager, and the two children are the ones
// that the tests look up by name.
constexpr auto kBlueprint = R"({"version": 1, "components": {"UiTransform": {}, "Canvas": {"sortingOrder": 10},
    "Director": {"playAutomatically": false}},
    "children": [{"name": "Character light"}, {"name": "Talk"}]})";

// A sequence of base clips that last ten seconds, so that nothing ends by itself.
constexpr auto kPlain = R"({"version": 1, "tracks": [{"$type": "CustomTrack", "clips": [
    {"start": 0, "duration": 10, "asset": {"$type": "StoryPlayableAsset"}}]}]})";

// Two tracks, of which the second is the one that a story's actor is bound to.
constexpr auto kActor = R"({"version": 1, "tracks": [
    {"$type": "CustomTrack", "name": "Camera", "clips": [{"start": 0, "duration": 10, "asset": {"$type": "StoryPlayableAsset"}}]},
    {"$type": "CustomTrack", "name": "ActorAnimator", "clips": []}]})";

// Lines and options, by their steps: an option at 0, options at 3 and 4, a line at 5, an option at 7 and one at 9.
std::string Steps() {
    // Builds the clips as one JSON list. Start times count up by one from 0 and are independent of
    // the steps: the third entry starts at 2 and has step 4.
    std::string clips;
    double start = 0;
    for (const auto& [type, step] : std::vector<std::pair<std::string, int>>{{"StoryPlayableOption", 0},
                                                                             {"StoryPlayableOption", 3},
                                                                             {"StoryPlayableOption", 4},
                                                                             {"StoryPlayableShowText", 5},
                                                                             {"StoryPlayableOption", 7},
                                                                             {"StoryPlayableOption", 9}}) {
        if (!clips.empty()) clips += ",";
        const std::string part = type == "StoryPlayableOption" ? "OptionPart" : "TextPart";
        // Doubled braces come out as single ones. After the step, one brace closes the placeholder
        // and the other six give three, which close the part, the asset and the clip.
        clips += Format(R"({{"start": {0}, "duration": 1, "asset": {{"$type": "{1}", "part": {{"$type": "{2}",
            "EndStepIndex": {3}}}}}}})",
                        start++, type, part, step);
    }
    return Format(R"({{"version": 1, "tracks": [{{"$type": "CustomTrack", "clips": [{0}]}}]}})", clips);
}

// Runs the real manager on small templates and sequences. The end callbacks made by Note write
// their names to one shared list, so its content shows which dialogues ended, in which order and
// how often.
class DialogManagerTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        BootScript({{"GlobalDefines", R"(
                        { Key = "DefultTimeLineRoot", Value = "StoryRoot" },
                        { Key = "DefultTimeLinePath", Value = "UI/Story/Test" })"}},
                   kHearingEventer);
        // Must bear the name given as DefultTimeLineRoot above, since the manager looks its root
        // up by name; a later test renames it to make that lookup fail.
        root = SceneObject::Create("StoryRoot");
        testing_support::UseBundles({testing_support::SoundBundle(),
                                     {"story.dat",
                                      {{"UI/Story/Test", "ui/story/test.template.json", kBlueprint},
                                       {"Story/A", "story/a.sequence.json", kPlain},
                                       {"Story/B", "story/b.sequence.json", kPlain},
                                       {"Story/Steps", "story/steps.sequence.json", Steps()},
                                       {"Story/Actor", "story/actor.sequence.json", kActor}}}});
        // The loopback output is opened before the audio manager is initialised, so that sounds
        // can play without a real device.
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVClient::QVAudioMgr::Ins()->Init();
    }

    // Shows a main dialogue on the test template with the light asked for; its end callback notes
    // the given name.
    Ref<engine::Director> Main(std::string path, std::string name, ZRStoryType type = ZRStoryType::Story3D) {
        return dialogs->ShowMainDialog(std::move(path), "", "UI/Story/Test", true, true, Note(std::move(name)), type,
                                       true);
    }

    DialogManager::EndPlay Note(std::string name) {
        // Captures the list by its own reference and not through the fixture, so the callback can
        // still write to it whenever the manager runs it.
        return [ended = ended, name] { ended->push_back(name); };
    }

    // Needs a living dialogue: the canvas is read from the director's own object.
    static int32_t Order(const Ref<engine::Director>& director) {
        return director->GetSceneObject()->GetComponent<engine::Canvas>()->SortingOrder();
    }
    static bool TalkShown(const Ref<engine::Director>& director) {
        return director->GetSceneObject()->FindChild("Talk")->IsActive();
    }

    Ref<SceneObject> root;
    Ref<DialogManager> dialogs = DialogManager::Ins();
    Ref<List<std::string>> ended = MakeList<std::string>();
};

TEST_F(DialogManagerTest, AStackedMainDialogueCoversTheOneBelowAndGivesItBackItsPlaceAndItsAssets) {
    // Entered first so that showing the dialogue has a mode to switch off.
    dialogs->EnterAutoMode();
    Ref<engine::Director> outer = Main("Story/A", "outer");
    ASSERT_TRUE(outer);
    EXPECT_FALSE(dialogs->IsAutoMode());
    // The clone is named after the sequence's file, a.sequence.json, and not after the template it
    // is made from.
    EXPECT_EQ(outer->GetSceneObject()->Name(), "a(Clone)");
    EXPECT_TRUE(outer->IsPlaying());
    // No frame has been stepped yet, so this is where showing the dialogue itself put the clock:
    // just past zero.
    EXPECT_DOUBLE_EQ(outer->Time(), 0.001);
    const Ref<engine::ClipSequence> outerSequence = outer->sequence;

    Ref<engine::Director> inserted = Main("Story/B", "inserted");
    // The covered dialogue drops from the template's 10 to 9 and loses its talk frame, while the
    // new one keeps 10.
    EXPECT_EQ(Order(outer), 9);
    EXPECT_EQ(Order(inserted), 10);
    EXPECT_FALSE(TalkShown(outer));
    EXPECT_EQ(dialogs->GetCurMainDialog(), inserted);

    dialogs->DestoryDialog(inserted);
    EXPECT_THAT(*ended, ElementsAre("inserted"));
    EXPECT_EQ(Order(outer), 10);
    EXPECT_TRUE(TalkShown(outer));
    // The outer story still plays: its sequence is current, and its assets stay recorded.
    EXPECT_EQ(dialogs->curPlayableAsset, outerSequence);
    EXPECT_TRUE(dialogs->mResRefInfo);
    EXPECT_EQ(dialogs->GetCurMainDialog(), outer);

    // With nothing left below, the current sequence and the record of assets are both given up,
    // unlike after the first removal.
    dialogs->DestroyCurMainDialog();
    EXPECT_THAT(*ended, ElementsAre("inserted", "outer"));
    EXPECT_FALSE(dialogs->curPlayableAsset);
    EXPECT_FALSE(dialogs->mResRefInfo);
    // Destroyed objects go at the next step. The references are still held after it, but test as
    // false because their objects are gone.
    Step();
    EXPECT_FALSE(outer);
    EXPECT_FALSE(inserted);
}

TEST_F(DialogManagerTest, ABranchHandsTheMainSequenceBackAndAllGoNewestFirst) {
    Ref<engine::Director> first = Main("Story/A", "first");
    Ref<engine::Director> second = Main("Story/A", "second");
    Ref<engine::Director> branch = dialogs->ShowSubDialog(second->GetSceneObject(), "Story/B", "", "UI/Story/Test",
                                                          true, true, Note("branch"), ZRStoryType::Story2D);
    ASSERT_TRUE(branch);
    // A branch belongs to the dialogue it was opened from. The manager remembers that owner and
    // sets its sequence aside, while the owner stays the current main dialogue and keeps its talk
    // frame.
    EXPECT_EQ(dialogs->ownerObj, second->GetSceneObject());
    EXPECT_EQ(dialogs->cachePrePlayableAsset, second->sequence);
    EXPECT_EQ(dialogs->GetCurMainDialog(), second);
    EXPECT_TRUE(TalkShown(second));

    dialogs->DestoryDialog(branch);
    // Ending the branch puts the sequence that was set aside back as the current one and empties
    // the place it was kept in.
    EXPECT_EQ(dialogs->curPlayableAsset, second->sequence);
    EXPECT_FALSE(dialogs->cachePrePlayableAsset);
    EXPECT_EQ(first->GetSceneObject()->Parent(), root);
    // The branch can still be asked for its parent because no frame has been stepped since it was
    // taken down.
    EXPECT_EQ(branch->GetSceneObject()->Parent(), root);

    dialogs->ShowSubDialog(second->GetSceneObject(), "Story/B", "", "UI/Story/Test", true, true, Note("branch"),
                           ZRStoryType::Story2D);
    dialogs->DestoryAllDialog();
    // The first "branch" comes from the single removal above, the second from taking all down,
    // which goes from the newest dialogue to the oldest.
    EXPECT_THAT(*ended, ElementsAre("branch", "branch", "second", "first"));
    EXPECT_TRUE(dialogs->dialogList.empty());
    EXPECT_FALSE(dialogs->ownerObj);
}

TEST_F(DialogManagerTest, ADialogueOpenedByAnEndCallbackKeepsWhatItNeeds) {
    Ref<engine::Director> below = Main("Story/A", "below");
    Ref<engine::Director> opened;
    // The callback refers to a variable that is only assigned when this call returns. That works
    // because the callback runs later, when the dialogue is taken down.
    Ref<engine::Director> first = dialogs->ShowMainDialog(
        "Story/A", "", "UI/Story/Test", true, true,
        [&] {
            opened = Main("Story/B", "opened");
            // Taking the ending dialogue down again, or everything, from here ends at once.
            dialogs->DestoryDialog(first);
        },
        ZRStoryType::Story3D, true);
    // Drops what was heard while the dialogues opened, so that the next check sees the calls of
    // the removal alone.
    Heard();
    dialogs->DestoryDialog(first);
    // The black screen that the new dialogue opened stays open.
    EXPECT_EQ(Heard(), "UIOpenLegacyPanel{UIPanelBlackScreen}");
    ASSERT_TRUE(opened);
    // The ending dialogue is off the list although it was asked to go twice, and the one opened by
    // its callback is there just once. A second run of the callback would have opened another.
    EXPECT_THAT(dialogs->dialogList, ElementsAre(below, opened));
    EXPECT_EQ(dialogs->curPlayableAsset, opened->sequence);
    EXPECT_TRUE(dialogs->mResRefInfo);
    // The new dialogue takes the place of the old one, just above the one below.
    EXPECT_EQ(Order(below), 9);
    EXPECT_EQ(Order(opened), 10);
    // Only now does the old object go; the removal must not take the new dialogue with it.
    Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(opened);

    dialogs->DestoryDialog(opened);
    // The first dialogue's callback notes no name and the one below is still open, so a single
    // name is expected.
    EXPECT_THAT(*ended, ElementsAre("opened"));
    EXPECT_EQ(Order(below), 10);
    EXPECT_THAT(Heard(), testing::HasSubstr("UIPanelBlackScreen"));
    dialogs->DestoryAllDialog();
}

TEST_F(DialogManagerTest, AnEndCallbackThatFailsIsLoggedAndItsDialogueStillGoes) {
    Ref<engine::Director> below = Main("Story/A", "below");
    Ref<engine::Director> failing = dialogs->ShowMainDialog(
        "Story/B", "", "UI/Story/Test", true, true, [] { throw engine::Error("no room for the battle"); },
        ZRStoryType::Story3D, true);
    // The exception must not leave this call: it is logged, and the steps after the callback still
    // run, so the dialogue below gets back its talk frame and its order of 10.
    dialogs->DestoryDialog(failing);
    EXPECT_TRUE(TakeError("no room for the battle"));
    EXPECT_THAT(dialogs->dialogList, ElementsAre(below));
    EXPECT_TRUE(TalkShown(below));
    EXPECT_EQ(Order(below), 10);
    dialogs->DestoryAllDialog();
    // The failing callback notes nothing, and its failure does not keep the later callback of the
    // other dialogue from running.
    EXPECT_THAT(*ended, ElementsAre("below"));
    EXPECT_TRUE(dialogs->dialogList.empty());
}

TEST_F(DialogManagerTest, AnEndCallbackThatTakesAllDownEndsAndEachCallbackRunsOnce) {
    Ref<engine::Director> below = Main("Story/A", "below");
    dialogs->ShowMainDialog(
        "Story/B", "", "UI/Story/Test", true, true,
        [this, ended = ended] {
            ended->push_back("above");
            // Called from within the outer DestoryAllDialog, while the list is being emptied. Both
            // calls must end, and neither may run a callback that the other has already run.
            dialogs->DestoryAllDialog();
        },
        ZRStoryType::Story3D, true);
    dialogs->DestoryAllDialog();
    // A callback that ran twice would show here as a repeated name.
    EXPECT_THAT(*ended, ElementsAre("above", "below"));
    EXPECT_TRUE(dialogs->dialogList.empty());
    EXPECT_TRUE(dialogs->mainDialogList.empty());
}

TEST_F(DialogManagerTest, ScriptsReachTheManagerAsAFrameworkSingleton) {
    Lua("ZR.Framework.DialogManager.Instance:EnterAutoMode()");
    // The mode was entered through Lua and is read through the C++ reference, so both must reach
    // the same object.
    EXPECT_TRUE(dialogs->IsAutoMode());
    // The leading CGCanvas is replaced by UIRoot/Canvas and the rest of the path is kept.
    EXPECT_EQ(Lua<std::string>("return ZR.Framework.DialogManager.Instance:formatPath('CGCanvas/Top')"),
              "UIRoot/Canvas/Top");
    dialogs->ExitAutoMode();
}

TEST_F(DialogManagerTest, LogoutForgetsEveryDialogueWithoutCallbacks) {
    Main("Story/A", "a");
    Main("Story/B", "b");
    // Unlike DestoryAllDialog, this empties the stack without running the end callbacks, so no
    // name is noted.
    dialogs->ClearAllDialog();
    EXPECT_TRUE(ended->empty());
    EXPECT_TRUE(dialogs->dialogList.empty());
    EXPECT_FALSE(dialogs->GetCurMainDialog());
}

TEST_F(DialogManagerTest, AutoModeIsAnnouncedWhenItChangesAndEveryMainDialogueStartsWithoutIt) {
    // Keeps the announced modes in order, so that a missing or an extra announcement shows as well
    // as a wrong one.
    struct Listener final : Object, Framework::GameEventListener {
        void OnReceive(Ref<Framework::GameEvent> ge) override {
            heard.push_back(Cast<ZRGE_DialogSwitchAutoMode>(ge)->enterAutoMode);
        }
        std::vector<bool> heard;
    };
    const Ref<Listener> listener = Make<Listener>();
    const auto events = ZRRoot::Instance()->gameEventSystem;
    events->AddListener(Framework::GameEvent::Name<ZRGE_DialogSwitchAutoMode>(), listener);

    dialogs->EnterAutoMode();
    Ref<engine::Director> main = Main("Story/A", "main");
    EXPECT_FALSE(dialogs->IsAutoMode());
    dialogs->EnterAutoMode();
    // A branch leaves auto mode as it is.
    dialogs->ShowSubDialog(main->GetSceneObject(), "Story/B", "", "UI/Story/Test", true, true, nullptr,
                           ZRStoryType::Story3D);
    EXPECT_TRUE(dialogs->IsAutoMode());
    // The first true is the entry by hand, false comes from the main dialogue that starts, and the
    // last true from entering again. The branch adds nothing.
    EXPECT_THAT(listener->heard, ElementsAre(true, false, true));
    // Taken off before auto mode is left, so the listener is not called for the clean-up and does
    // not stay registered after the test.
    events->RemoveListener(Ref<Framework::GameEventListener>(listener));
    dialogs->ExitAutoMode();
    dialogs->DestoryAllDialog();
}

TEST_F(DialogManagerTest, ATouchSceneKeepsTheLogAndShowsNoBlackScreen) {
    dialogs->dialogLogManager->Init();
    dialogs->dialogLogManager->Add(DialogLog::DialogLogType::Text, "speaker", "line", 0);
    // Clears the calls made so far, since the check below compares the whole text and not a part
    // of it.
    Heard();
    Ref<engine::Director> touch =
        dialogs->ShowGirlTouchDialog("Story/A", "", "UI/Story/Test", true, true, Note("touch"), true);
    ASSERT_TRUE(touch);
    EXPECT_EQ(dialogs->dialogLogManager->GetList()->size(), 1u);
    // A touch scene counts as a main dialogue, so it is the current one and goes with all the
    // others.
    EXPECT_EQ(dialogs->GetCurMainDialog(), touch);
    EXPECT_TRUE(touch->GetSceneObject()->FindChild("Character light")->IsActive());
    // Opened as for every main dialogue, and closed again at once.
    EXPECT_EQ(Heard(), "UIOpenLegacyPanel{UIPanelBlackScreen} UIClosePanel{UIPanelBlackScreen,true}");
    dialogs->DestoryAllDialog();
    EXPECT_THAT(*ended, ElementsAre("touch"));
}

TEST_F(DialogManagerTest, BlushColoursComeBackWhenTheDialogueGoesAndTheFirstRecordedWins) {
    Ref<engine::Director> story = Main("Story/A", "story");
    const Ref<engine::MeshRenderer> face = SceneObject::Create("Face")->AddComponent<engine::MeshRenderer>();
    const Ref<engine::MeshRenderer> cheek = SceneObject::Create("Cheek")->AddComponent<engine::MeshRenderer>();
    // Reads the tint from the renderer's property block, which is where the recorded colours are
    // written back, and not from its material.
    const auto tint = [](const Ref<engine::MeshRenderer>& renderer) {
        const Ref<engine::PropertyBlock> block = Make<engine::PropertyBlock>();
        renderer->GetPropertyBlock(block);
        return block->GetColor("_TintColor");
    };
    dialogs->AddBlushMaterial(face, Color{0, 0, 1, 1});
    // Comes second for the same renderer and is ignored: the first record, blue, is the colour to
    // go back to, and a later one may already be a blush.
    dialogs->AddBlushMaterial(face, Color{1, 0, 0, 1});
    dialogs->AddBlushMaterial(cheek, Color{0, 1, 0, 1});
    // With null nothing is reset, and both records stay for the removal of the dialogue to use.
    dialogs->ResetBlushMaterial(nullptr);
    EXPECT_EQ(dialogs->blushRendererDic.size(), 2u);

    dialogs->DestoryDialog(story);
    EXPECT_EQ(tint(face), (Color{0, 0, 1, 1}));
    EXPECT_EQ(tint(cheek), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(dialogs->blushRendererDic.empty());
}

TEST_F(DialogManagerTest, ScenesOutsideTheStackPauseTogetherAndStayListed) {
    // Plays a sequence on a director of its own without asking the manager to show it, so the
    // manager knows it only once it is registered.
    const auto playing = [](std::string name) {
        const Ref<engine::Director> director = SceneObject::Create(name)->AddComponent<engine::Director>();
        director->Play(Cast<engine::ClipSequence>(Framework::ResourceManager::Load("Story/A")));
        return director;
    };
    const Ref<engine::Director> rain = playing("Rain");
    const Ref<engine::Director> waves = playing("Waves");
    const Ref<engine::Director> left = playing("Left");
    for (const auto& director : {rain, waves, left}) dialogs->RegisterUnControlTimeline(director);
    // Removed before the stop, so this one must go on playing.
    dialogs->RemoveUnControlTimeline(left);
    dialogs->StopUnControlTimeline();
    EXPECT_FALSE(rain->IsPlaying());
    EXPECT_FALSE(waves->IsPlaying());
    EXPECT_TRUE(left->IsPlaying());
    // Stopping does not remove the entries; they stay in the order of their registration, and the
    // test has to take them off itself.
    EXPECT_THAT(dialogs->unControlTimelines, ElementsAre(rain, waves));
    dialogs->RemoveUnControlTimeline(rain);
    dialogs->RemoveUnControlTimeline(waves);
}

TEST_F(DialogManagerTest, TheActorIsBoundToItsOwnTrackOnly) {
    const Ref<engine::Animator> actor = SceneObject::Create("Actor")->AddComponent<engine::Animator>();
    Ref<engine::Director> plain = Main("Story/A", "plain");
    dialogs->PrepareDialogActorAnimator(plain, actor);
    // Story/A has no track of that name, so preparing it must leave nothing bound.
    EXPECT_FALSE(plain->GetBinding("ActorAnimator"));
    Ref<engine::Director> acted = Main("Story/Actor", "acted");
    dialogs->PrepareDialogActorAnimator(acted, actor);
    EXPECT_EQ(acted->GetBinding("ActorAnimator"), actor);
    EXPECT_FALSE(acted->GetBinding("Camera"));
    // Must simply return when there is no director.
    dialogs->PrepareDialogActorAnimator(nullptr, actor);
    dialogs->DestoryAllDialog();
}

TEST_F(DialogManagerTest, ABackgroundSoundPlaysItsClipAtTheSoundEffectVolume) {
    const Ref<SceneObject> river = SceneObject::Create("River");
    const Ref<engine::AudioSource> source = river->AddComponent<engine::AudioSource>();
    source->playAutomatically = true;
    // Added after the source, because it picks up the source on its own object as it is added and
    // turns off its automatic start, leaving the start to Play.
    const Ref<Framework::AVGSoundPlayer> player = river->AddComponent<Framework::AVGSoundPlayer>();
    EXPECT_EQ(player->audioSource, source);
    EXPECT_FALSE(source->playAutomatically);

    player->Play();
    // Without a clip, Play does nothing.
    EXPECT_FALSE(source->IsPlaying());
    // Saved before Play, which hands the volume, the loop flag and the clip to the source.
    ZRUserInfo::SaveSEVolume(0.25f);
    player->clip = Cast<engine::AudioClip>(Framework::ResourceManager::Load("A"));
    ASSERT_TRUE(player->clip);
    player->loop = true;
    player->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->Clip(), player->clip);
}

TEST_F(DialogManagerTest, TheLightIsOnOnlyForA3DStoryThatAsksForIt) {
    struct Case {
        ZRStoryType type;
        bool useLight;
        bool on;
    };
    // Each of the two conditions is missing once: a 2D story that asks for the light and a 3D
    // story that does not both stay dark.
    for (auto [type, useLight, on] : {Case{ZRStoryType::Story3D, true, true}, Case{ZRStoryType::Story2D, true, false},
                                      Case{ZRStoryType::Story3D, false, false}}) {
        Ref<engine::Director> shown =
            dialogs->ShowMainDialog("Story/A", "", "UI/Story/Test", true, useLight, nullptr, type, false);
        EXPECT_EQ(shown->GetSceneObject()->FindChild("Character light")->IsActive(), on);
        dialogs->DestoryDialog(shown);
    }
}

TEST_F(DialogManagerTest, ADialogueStandsUprightAtItsRootsMiddle) {
    Ref<engine::Director> shown = Main("Story/A", "A");
    const Ref<Transform> dialog = shown->GetSceneObject()->GetTransform();
    EXPECT_EQ(dialog->Parent(), root->GetTransform());
    // A unit quaternion means no rotation when w is 1 or -1, hence the absolute value.
    EXPECT_NEAR(std::abs(dialog->Rotation().w), 1, 1e-6);
    EXPECT_NEAR(dialog->LocalPosition().Length(), 0, 1e-6);
    dialogs->DestoryDialog(shown);
}

TEST_F(DialogManagerTest, AStoryOfTheCatalogueShowsItsSceneUnderTheCanvasOnTheDefaultTemplate) {
    auto story = Make<Framework::ZRStoryInfo>();
    story->ID = 42;
    // The catalogue stores a project path. Its leading folders and its extension have to go before
    // it names the resource Story/A.
    story->path = "Assets/GameResource/Story/A.playable";
    ZRLoader::Instance()->storyData->infoList->push_back(story);
    // A story from the catalogue is placed under UIRoot/Canvas and not under StoryRoot, so that
    // path has to exist first.
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas", SceneObject::Create("UIRoot"));

    QVClient::LuaInterface::UIInterface::ShowStory(42, Note("story"));
    ASSERT_EQ(dialogs->dialogList.size(), 1u);
    const Ref<engine::Director> shown = dialogs->GetCurMainDialog();
    EXPECT_EQ(shown->GetSceneObject()->GetTransform()->Parent(), canvas->GetTransform());
    EXPECT_EQ(dialogs->curPlayableAsset, Framework::ResourceManager::Load("Story/A"));
    // The callback waits for the end of the story; it must not run as soon as the scene is shown.
    EXPECT_TRUE(ended->empty());
    dialogs->DestoryAllDialog();
    EXPECT_THAT(*ended, ElementsAre("story"));
}

TEST_F(DialogManagerTest, AMissingStoryOrTemplateIsLoggedAndNothingWaits) {
    EXPECT_FALSE(Main("Story/None", "none"));
    EXPECT_TRUE(TakeError("Story/None"));
    EXPECT_FALSE(dialogs->ShowMainDialog("Story/A", "", "UI/None", true, true, nullptr, ZRStoryType::Story3D, true));
    EXPECT_TRUE(TakeError("UI/None"));
    // Empties the log, so that the check on the catalogue's story below cannot be met by an error
    // from the calls above.
    TakeErrors();
    EXPECT_TRUE(dialogs->dialogList.empty());

    // A story of the catalogue whose scene is missing ends at once for the scripts that asked for it.
    auto story = Make<Framework::ZRStoryInfo>();
    story->ID = 40;
    story->path = "Assets/GameResource/Story/None.playable";
    ZRLoader::Instance()->storyData->infoList->push_back(story);
    SceneObject::Create("Canvas", SceneObject::Create("UIRoot"));
    QVClient::LuaInterface::UIInterface::ShowStory(40, Note("none"));
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("The story sequence \"Story/None\"")));
    EXPECT_THAT(*ended, ElementsAre("none"));
    // No entry has the id 41. Here the callback is not run, so the list still holds only the name
    // from before.
    QVClient::LuaInterface::UIInterface::ShowStory(41, Note("absent"));
    EXPECT_THAT(*ended, ElementsAre("none"));

    // A branch needs a root: without one it is refused, and the option goes on without it.
    Ref<engine::Director> main = Main("Story/A", "main");
    // The main dialogue is already open; the new name only makes the next lookup of the root fail.
    root->SetName("Elsewhere");
    EXPECT_FALSE(dialogs->ShowSubDialog(main->GetSceneObject(), "Story/B", "", "UI/Story/Test", true, true, nullptr,
                                        ZRStoryType::Story2D));
    EXPECT_EQ(TimesLogged("can not find root"), 1);
    EXPECT_THAT(dialogs->dialogList, ElementsAre(main));
    dialogs->DestoryAllDialog();
}

TEST_F(DialogManagerTest, TheTalkFrameComesBackAfterAnOptionUnlessItOpensTheStoryOrAnotherOptionFollows) {
    // Only looked at, not played: its clips' behaviours are none of this test's business.
    dialogs->curPlayableAsset = Cast<engine::ClipSequence>(Framework::ResourceManager::Load("Story/Steps"));
    ASSERT_TRUE(dialogs->curPlayableAsset);
    // Step 0 opens the story and step 3 is followed by the option at 4, so both answer false. Step
    // 4 is followed by a line. Step 7 answers true although the next clip is an option, because
    // that option has step 9 and not 8. Step 5 is no option at all.
    for (auto [step, answer] :
         std::vector<std::pair<int, bool>>{{0, false}, {3, false}, {4, true}, {7, true}, {9, true}, {5, true}}) {
        EXPECT_EQ(dialogs->CanShowTalkFramIn(step), answer) << step;
    }
    // The sequence was set by hand and no dialogue will clear it, so the test does.
    dialogs->curPlayableAsset = nullptr;
}

}  // namespace
}  // namespace ZR
