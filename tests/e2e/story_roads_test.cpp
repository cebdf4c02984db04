// Every road through the saltings, as a player takes it by pointer alone: each section and stage of the chapter, in
// each order that a player can take them (the map's event first, the landing's fight first, a stage played again),
// each ending in its battle or back on the map with a way on; and a room asked for that comes to nothing, however it
// does, leaves the player told and on the map, where the next request is answered.

#include <string>

#include <gmock/gmock.h>

#include "engine/render/bitmap.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/ui/graphics/label.h"
#include "story/dialog_manager.h"
#include "story/ui_avg_player.h"
#include "support/game/story_driver.h"

namespace testing_support {
namespace {

class StoryRoadsTest : public StoryDriver {
protected:
    using StoryDriver::StoryDriver;

    static constexpr int32_t kLanding = 21, kOysterBeds = 22, kChapel = 23;
    static constexpr int32_t kEventStage = 203, kStoryStage = 202;
    static constexpr int32_t kCreateRoom = 10009;

    /// The panels that are open, the dialogues shown and the room asked for, for a failure's message.
    static std::string Where() {
        return Lua<std::string>(
                   "local names = {} for name in pairs(UI.open) do names[#names + 1] = name end "
                   "table.sort(names) return table.concat(names, ' ') .. ', asking ' .. "
                   "tostring(PVEDataMgr.IsAskingRoom())") +
               engine::Format(", dialogues {0}; ", Dialogues()) + Standing();
    }

    static bool Passed(int32_t stage) {
        return Lua<bool>(engine::Format("return PVEDataMgr.passedStages[{0}] == true", stage));
    }

    /// Whether the canvas of a story's inserted scene is up, with its skip.
    static bool TheSceneCanvasShows() {
        for (const Ref<ZR::UICGCanvas>& canvas : SceneObject::FindComponents<ZR::UICGCanvas>()) {
            if (canvas->GetSceneObject()->IsActiveInHierarchy()) return true;
        }
        return false;
    }

    /// The skip of the bar over a story's inserted scene, while it shows; none otherwise.
    static Ref<SceneObject> TheScenesSkip() {
        for (const Ref<ZR::UICGCanvas>& canvas : SceneObject::FindComponents<ZR::UICGCanvas>()) {
            const Ref<SceneObject> skip = canvas->GetSceneObject()->FindChild("Top/Skip");
            if (canvas->GetSceneObject()->IsActiveInHierarchy() && skip && skip->IsActiveInHierarchy()) return skip;
        }
        return nullptr;
    }

    /// The marsh that the oyster beds' story lets in, while it is loaded.
    static Ref<engine::Scene> TheMarsh() {
        for (const Ref<engine::Scene>& scene : engine::Scenes::All()) {
            if (scene && scene->Name() == "StoryMarsh" && scene->IsLoaded()) return scene;
        }
        return nullptr;
    }

    /// The director of the marsh's own sequence; none without the marsh.
    static Ref<engine::Director> TheMarshsSequence() {
        const Ref<engine::Scene> marsh = TheMarsh();
        for (const Ref<engine::Director>& each : SceneObject::FindComponents<engine::Director>()) {
            if (marsh && each->GetSceneObject()->GetScene() == marsh) return each;
        }
        return nullptr;
    }

    /// The pixels of the middle of the screen, below the bar and above the line, that are dark and blue as the marsh
    /// at night is, of those looked at; the story's sky and the map are pale.
    static float MarshShare(const engine::Bitmap& shot) {
        int32_t dark = 0, looked = 0;
        for (int32_t y = shot.Height() * 3 / 10; y < shot.Height() * 8 / 10; y += 4) {
            for (int32_t x = shot.Width() / 10; x < shot.Width() * 9 / 10; x += 4) {
                const engine::Color c = shot.Pixel(x, y);
                ++looked;
                if (c.r + c.g + c.b < 0.9f && c.b >= c.g) ++dark;
            }
        }
        return static_cast<float>(dark) / static_cast<float>(looked);
    }

    /// The pixels of the screen lit by the marsh's lamps.
    static int32_t LampPixels(const engine::Bitmap& shot) {
        int32_t lit = 0;
        for (int32_t y = shot.Height() / 5; y < shot.Height() * 4 / 5; ++y) {
            for (int32_t x = 0; x < shot.Width(); ++x) {
                const engine::Color c = shot.Pixel(x, y);
                if (c.r > 0.6f && c.g > 0.35f && c.b < 0.45f && c.r > c.b + 0.3f) ++lit;
            }
        }
        return lit;
    }

    /// Reads the keeper's lines until the marsh shows with the skip of its bar.
    void ReadOnToTheMarsh() {
        for (int look = 0; !TheScenesSkip(); ++look) {
            ASSERT_LT(look, 120) << "the marsh shows no skip; " << Where();
            if (const Ref<SceneObject> line = InDialogue("ClickArea"); line && line->IsActiveInHierarchy())
                Mouse().Click(line);
            StepSeconds(0.5f);
        }
    }

    /// The first night won, from the home screen to the chapter map, the avatar on the landing.
    void WinTheFirstNightAndOpenTheMap() {
        ASSERT_NO_FATAL_FAILURE(EnterAsWren());
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
        ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelChapterGame") && NodeOf(kLanding) != nullptr; })) << Where();
        ASSERT_TRUE(StepUntilNoOpening()) << Where();
        StepSeconds(1);
    }

    /// Reads the story to its end as a player does: a click on each line once it is typed out, and the first answer
    /// to a question.
    void WatchTheStory() {
        for (int look = 0; Dialogues() > 0; ++look) {
            ASSERT_LT(look, 120) << "the story stalls at \"" << DialogueText() << "\"; " << Where();
            if (ShownInDialogue("SelectGrid/Select1")) {
                ASSERT_NO_FATAL_FAILURE(ClickInDialogue("SelectGrid/Select1"));
            } else if (const Ref<SceneObject> line = InDialogue("ClickArea"); line && line->IsActiveInHierarchy()) {
                Mouse().Click(line);
            }
            StepSeconds(1);
        }
    }

    /// The map is back with a way on: shown, no story over it and none beginning again, no box, the avatar and the
    /// joystick there, no canvas of a scene left over it, and no room still awaited.
    void ExpectBackOnTheMap(std::string_view after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(StepUntil(TheMapShows, 1200)) << Where();
        StepSeconds(3);
        EXPECT_EQ(Dialogues(), 0u) << "a story begins again; " << Where();
        EXPECT_FALSE(Open("UIPanelMessageBox")) << BoxText();
        EXPECT_FALSE(TheSceneCanvasShows()) << "the story's scene canvas is left up, with its skip";
        EXPECT_FALSE(Lua<bool>("return PVEDataMgr.IsAskingRoom()")) << Where();
        const Ref<SceneObject> map = Widget("UIPanelChapterGame");
        EXPECT_TRUE(map->FindChild("PlayerArae")->IsActiveInHierarchy()) << "the avatar is hidden";
    }

    /// Fights the stage whose stages show, through its story when it has one, until its battle begins.
    void FightTheStageShown(bool watch) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
        ASSERT_TRUE(StepUntil([] { return Dialogues() > 0 || Open("UIPanelBattleChangeCard"); }, 3000)) << Where();
        if (Dialogues() > 0) ASSERT_NO_FATAL_FAILURE(watch ? WatchTheStory() : SkipTheStory());
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleChangeCard"); }, 3000))
            << "the story leads into no battle; " << Where();
    }

    /// A stage without a battle, whose stages show, is passed where the map stays; the server is asked once.
    void PassTheStoryStageShown() {
        const size_t asked = Received(kCreateRoom);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
        ASSERT_TRUE(StepUntil([this, asked] { return Received(kCreateRoom) > asked && Passed(kStoryStage); }, 600))
            << Where();
        ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap("the landing's story stage"));
        EXPECT_EQ(Received(kCreateRoom), asked + 1);
    }

    /// The oyster beds' event from a click on their marker: its story is told once, watched or skipped, and the
    /// event passes where the map stays.
    void PlayTheEvent(bool watch) {
        const size_t asked = Received(kCreateRoom);
        ASSERT_TRUE(SectionInView(kOysterBeds)) << Where();
        Mouse().Click(OnTheMap(NodeOf(kOysterBeds)));
        ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << "the event tells nothing; " << Where();
        ASSERT_NO_FATAL_FAILURE(watch ? WatchTheStory() : SkipTheStory());
        ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap(watch ? "the event watched" : "the event skipped"));
        EXPECT_TRUE(Passed(kEventStage)) << Where();
        EXPECT_EQ(Received(kCreateRoom), asked + 1) << "the event's room is asked for once";
    }
};

TEST_F(StoryRoadsTest, TheEventFirstThenTheLandingsFightAndItsStoryStagePlayedTwiceEachLeadOn) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    // The chapel, still locked, says why.
    ASSERT_TRUE(SectionInView(kChapel)) << Where();
    Mouse().Click(OnTheMap(NodeOf(kChapel)));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 600)) << "the locked chapel says nothing";
    EXPECT_EQ(BoxText(), "这一段仍笼罩在雾中：先赢下它前面的一战。");
    ASSERT_NO_FATAL_FAILURE(AnswerBox());

    ASSERT_NO_FATAL_FAILURE(PlayTheEvent(true));
    // Then the landing's fight, through its story to its battle, whose end leads back to the map.
    ASSERT_NO_FATAL_FAILURE(TurnTheDrumTo(kLanding, true));
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    ASSERT_NO_FATAL_FAILURE(FightTheStageShown(true));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
    ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
    EXPECT_TRUE(NodeOf(kLanding)->inSectionObj->IsActiveInHierarchy()) << "the avatar is where the player was";
    // The landing's story stage, played twice: each time it passes where the map stays, and is answered.
    for (const char* time : {"first", "again"}) {
        SCOPED_TRACE(time);
        ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
        ASSERT_NO_FATAL_FAILURE(PassTheStoryStageShown());
    }
    ASSERT_NO_FATAL_FAILURE(LeaveTheMap());
}

TEST_F(StoryRoadsTest, TheFightFirstThenTheEventSkippedAndTheChapelsTwoFightsEachLeadOn) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    ASSERT_NO_FATAL_FAILURE(FightTheStageShown(false));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
    ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
    if (Open("UIPanelPVEMapStage")) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Close"));
        ASSERT_TRUE(StepUntil([] { return !Open("UIPanelPVEMapStage"); }, 300)) << Where();
        StepSeconds(1);
    }
    ASSERT_NO_FATAL_FAILURE(PlayTheEvent(false));
    // The chapel, open since the landing's fight, and both of its fights, each leading back to the map. Each is fought
    // on auto as the server sets it, to its end, whoever wins; the boss, whose giant strikes the hero from the first
    // round, is then fought again in a short fight that the player wins, so that the chapel is passed.
    struct Fight {
        const char* name;
        const char* scenario;
    };
    for (const Fight fight :
         {Fight{"the nave", "plain"}, Fight{"the boss", "plain"}, Fight{"the boss again", "short"}}) {
        SCOPED_TRACE(fight.name);
        ASSERT_NO_FATAL_FAILURE(TurnTheDrumTo(kChapel, false));
        ASSERT_NO_FATAL_FAILURE(OpenTheStages(kChapel));
        Servers().Order("battle_scenario", engine::Format(R"({{"name": "{0}"}})", fight.scenario));
        ASSERT_NO_FATAL_FAILURE(FightTheStageShown(false));
        ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
        ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
    }
    EXPECT_TRUE(Passed(204) && Passed(205)) << Where();
    ASSERT_NO_FATAL_FAILURE(LeaveTheMap());
}

TEST_F(StoryRoadsTest, TheEventsStorySkippedFromItsInsertedSceneLeadsBackToTheMapAndTheLandingsFightBegins) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    const size_t asked = Received(kCreateRoom);
    ASSERT_TRUE(SectionInView(kOysterBeds)) << Where();
    Mouse().Click(OnTheMap(NodeOf(kOysterBeds)));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << "the event tells nothing; " << Where();
    // The keeper's lines are read until the marsh shows, with the skip of its bar.
    for (int look = 0; !TheScenesSkip(); ++look) {
        ASSERT_LT(look, 120) << "the marsh shows no skip; " << Where();
        if (const Ref<SceneObject> line = InDialogue("ClickArea"); line && line->IsActiveInHierarchy())
            Mouse().Click(line);
        StepSeconds(0.5f);
    }
    Screenshot("story-scene-skip");
    const Ref<engine::Label> caption = TheScenesSkip()->FindChild("Label")->GetComponent<engine::Label>();
    EXPECT_EQ(caption ? caption->Text() : "", "跳过");
    Mouse().Click(TheScenesSkip());
    if (StepUntil([] { return Open("UIPanelMessageBox"); }, 60)) {
        StepSeconds(0.5f);
        Screenshot("story-scene-skip-asks");
        ASSERT_NO_FATAL_FAILURE(AnswerBox());
    }
    // The whole story is skipped, as the dialogue's own skip does: the event passes where the map stays.
    ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 120)) << "the skip skips nothing; " << Where();
    // The marsh goes with the story, and does not type its line on over the map.
    EXPECT_TRUE(StepUntil([] { return !TheMarsh(); }, 20)) << "the marsh plays on after the skip";
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap("the story skipped from its scene"));
    EXPECT_TRUE(Passed(kEventStage)) << Where();
    EXPECT_EQ(Received(kCreateRoom), asked + 1) << "the event's room is asked for once";
    ASSERT_NO_FATAL_FAILURE(TurnTheDrumTo(kLanding, true));
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    ASSERT_NO_FATAL_FAILURE(FightTheStageShown(false));
}

TEST_F(StoryRoadsTest, TheMarshsSkipAnsweredLateHoldsTheStoryWhileItAsksAndThenSkipsItWithItsScene) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    const size_t asked = Received(kCreateRoom);
    ASSERT_TRUE(SectionInView(kOysterBeds)) << Where();
    Mouse().Click(OnTheMap(NodeOf(kOysterBeds)));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << "the event tells nothing; " << Where();
    ASSERT_NO_FATAL_FAILURE(ReadOnToTheMarsh());
    Mouse().Click(TheScenesSkip());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 60)) << "the first skip asks nothing";
    Screenshot("story-scene-skip-asks");
    // The box names what is skipped.
    EXPECT_THAT(BoxText(), testing::HasSubstr("故事")) << BoxText();
    const Ref<engine::Director> story = ZR::DialogManager::Ins()->dialogList.front();
    const Ref<engine::Director> marsh = TheMarshsSequence();
    ASSERT_TRUE(marsh) << "the marsh has no sequence";
    const double storyAt = story->Time(), marshAt = marsh->Time();
    // A player reads the question for a while: the marsh and the story beneath it wait for the answer.
    StepSeconds(5);
    EXPECT_TRUE(Open("UIPanelMessageBox"));
    EXPECT_TRUE(TheMarsh()) << "the marsh ended under the question";
    EXPECT_EQ(marsh->Time(), marshAt) << "the marsh ran on under the question";
    EXPECT_EQ(story->Time(), storyAt) << "the story ran on under the question";
    EXPECT_EQ(Dialogues(), 1u) << "the story let in another dialogue under the question; " << Where();
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    // The yes skips the whole story, and the marsh with it.
    ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 60)) << "the late yes skips nothing; " << Where();
    EXPECT_TRUE(StepUntil([] { return !TheMarsh(); }, 20)) << "the marsh plays on after the skip";
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap("the story skipped late from its scene"));
    EXPECT_TRUE(Passed(kEventStage)) << Where();
    EXPECT_EQ(Received(kCreateRoom), asked + 1) << "the event's room is asked for once";
}

TEST_F(StoryRoadsTest, TheMarshsSkipPutAsideLetsTheMarshAndTheStoryGoOnToTheirEnd) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    Mouse().Click(OnTheMap(NodeOf(kOysterBeds)));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << "the event tells nothing; " << Where();
    ASSERT_NO_FATAL_FAILURE(ReadOnToTheMarsh());
    Mouse().Click(TheScenesSkip());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 60)) << "the first skip asks nothing";
    StepSeconds(2);
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Cancel"));
    // The marsh goes on from where it stood, ends, and gives the story back, which is told to its end.
    ASSERT_TRUE(StepUntil([] { return !TheMarsh(); }, 600)) << "the marsh stays after the question; " << Where();
    EXPECT_EQ(Dialogues(), 1u) << Where();
    ASSERT_NO_FATAL_FAILURE(WatchTheStory());
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap("the story told after its skip was put aside"));
    EXPECT_TRUE(Passed(kEventStage)) << Where();
}

TEST_F(StoryRoadsTest, TheOysterBedsStoryDrawsTheKeeperAndTheMarshWhoseLampsGoOut) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    Mouse().Click(OnTheMap(NodeOf(kOysterBeds)));
    ASSERT_TRUE(StepUntil([] { return DialogueText().find("钟声") != std::string::npos; }, 3000)) << Where();
    StepSeconds(2);
    // The keeper stands in the middle, above the talk frame: her coat green, her face pale.
    const engine::Bitmap keeper = Screenshot("story-keeper");
    const engine::Color coat = keeper.Pixel(keeper.Width() / 2, keeper.Height() * 36 / 100);
    const engine::Color face = keeper.Pixel(keeper.Width() / 2, keeper.Height() * 55 / 100);
    EXPECT_GT(coat.g, coat.r + 0.08f) << "no coat where the keeper stands";
    EXPECT_GT(coat.g, coat.b + 0.1f) << "no coat where the keeper stands";
    EXPECT_GT(face.r, 0.8f) << "no face where the keeper stands";
    EXPECT_GT(face.r, face.b + 0.15f) << "no face where the keeper stands";

    for (int look = 0; !TheMarsh(); ++look) {
        ASSERT_LT(look, 240) << "the marsh never shows; " << Where();
        if (const Ref<SceneObject> line = InDialogue("ClickArea"); line && line->IsActiveInHierarchy())
            Mouse().Click(line);
        StepSeconds(0.25f);
    }
    // The marsh at night fills the screen over the story, both lamps lit; then they go out, one and then the other.
    StepSeconds(1);
    const engine::Bitmap lit = Screenshot("story-marsh-lamps-lit");
    EXPECT_GT(MarshShare(lit), 0.6f) << "the marsh is not drawn over the story";
    EXPECT_GT(LampPixels(lit), 20) << "no lamps on the marsh";
    StepSeconds(2.5f);
    ASSERT_TRUE(TheMarsh()) << "the marsh ended early";
    const engine::Bitmap dark = Screenshot("story-marsh-lamps-out");
    EXPECT_GT(MarshShare(dark), 0.6f) << "the marsh is not drawn over the story";
    EXPECT_EQ(LampPixels(dark), 0) << "the lamps stay lit";
    ASSERT_NO_FATAL_FAILURE(WatchTheStory());
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap("the oyster beds' story watched"));
}

/// The oyster beds' story skipped at one of its lines, counted from 1; the last is the ferryman's call, in the dialogue
/// that the story lets in.
class OysterBedsSkipTest : public StoryRoadsTest, public testing::WithParamInterface<int> {};

TEST_P(OysterBedsSkipTest, SkippedAtALineTheStoryEndsWithNothingOfItLeftAndTheEventPasses) {
    static const std::vector<std::string> kLines = {"钟声从沉没的中殿传来。", "wren，<color=#ffd27f>灯</color>还亮着",
                                                    "潮水退了，跟我来。", "喂——守灯人！渡船在等着呢！"};
    const std::string& at = kLines.at(GetParam() - 1);
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    Mouse().Click(OnTheMap(NodeOf(kOysterBeds)));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << "the event tells nothing; " << Where();
    for (int look = 0; DialogueText().find(at) == std::string::npos; ++look) {
        ASSERT_LT(look, 240) << "the story never tells \"" << at << "\"; " << Where();
        if (const Ref<SceneObject> line = InDialogue("ClickArea");
            line && line->IsActiveInHierarchy() && !TheScenesSkip() && ShownInDialogue("TalkUI/TalkNext"))
            Mouse().Click(line);
        StepSeconds(0.25f);
    }
    ASSERT_NO_FATAL_FAILURE(SkipTheStory());
    EXPECT_TRUE(StepUntil([] { return !TheMarsh(); }, 20)) << "the marsh plays on after the skip";
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap(at));
    EXPECT_TRUE(Passed(kEventStage)) << Where();
}

INSTANTIATE_TEST_SUITE_P(Lines, OysterBedsSkipTest, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& info) { return "Line" + std::to_string(info.param); });

/// A way that the request for a stage's room comes to nothing, by the server's order that brings it about.
struct Failure {
    const char* order;
    const char* arguments;
    const char* told;
    bool reconnects;
    const char* name;
};

class RoomRequestTest : public StoryRoadsTest, public testing::WithParamInterface<Failure> {};

TEST_P(RoomRequestTest, ThatComesToNothingLeavesThePlayerToldOnTheMapAndTheNextIsAnswered) {
    const Failure failure = GetParam();
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    Servers().Order(failure.order, failure.arguments);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
    ASSERT_NO_FATAL_FAILURE(SkipTheStory());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 3000)) << "the player is told nothing; " << Where();
    EXPECT_EQ(BoxText(), failure.told);
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    // A request left unanswered is given up with the connection, which the client makes again: one that the server
    // cut is logged as an error, one that the client closed itself as a normal close.
    if (failure.reconnects) {
        for (const std::string& error : TakeErrors())
            EXPECT_THAT(error, testing::HasSubstr("WebSocket Error WebSocket(client)"));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap("the room came to nothing"));
    EXPECT_FALSE(Open("UIPanelBattleChangeCard")) << Where();
    // Asked again, the room is answered: the story is told again before its battle.
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    ASSERT_NO_FATAL_FAILURE(FightTheStageShown(false));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RoomRequestTest,
    testing::Values(Failure{"refuse", R"({"id": 10009, "error": "BATTLE_NOT_EXIST"})",
                            "这一关没能开始：这场战斗已经不在了。", false, "RefusedInItsReply"},
                    Failure{"reject", R"({"id": 10009})", "这一关没能开始：守门人没有回应，请稍后再试。", false,
                            "RefusedByACommonError"},
                    Failure{"ignore", R"({"id": 10009})", "这一关没能开始：守门人没有回应，请稍后再试。", true,
                            "NotAnswered"},
                    Failure{"cut_request", R"({"id": 10009})", "这一关没能开始：守门人没有回应，请稍后再试。", true,
                            "LostWithTheConnection"}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
