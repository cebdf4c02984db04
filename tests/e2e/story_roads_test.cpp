// Every road through the saltings, as a player takes it by pointer alone: each section and stage of the chapter, in
// each order that a player can take them (the map's event first, the landing's fight first, a stage played again),
// each ending in its battle or back on the map with a way on; and a room asked for that comes to nothing, however it
// does, leaves the player told and on the map, where the next request is answered.

#include <string>

#include <gmock/gmock.h>

#include "engine/io/data_folders.h"
#include "engine/os/screen.h"
#include "engine/render/bitmap.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/text/world_text.h"
#include "engine/ui/graphics/label.h"
#include "story/dialog_manager.h"
#include "story/ui_avg_player.h"
#include "support/game/driven_player.h"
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

    /// The pixels of the screen as white-hot as a lamp's flame in its glass.
    static int32_t FlamePixels(const engine::Bitmap& shot) {
        int32_t hot = 0;
        for (int32_t y = 0; y < shot.Height(); ++y) {
            for (int32_t x = 0; x < shot.Width(); ++x) {
                const engine::Color c = shot.Pixel(x, y);
                if (c.r > 0.95f && c.g > 0.85f && c.b > 0.6f) ++hot;
            }
        }
        return hot;
    }

    /// The line typed under the marsh, as far as it has been typed; empty without the marsh.
    static std::string TheMarshsLine() {
        const Ref<engine::Scene> marsh = TheMarsh();
        for (const Ref<engine::Label>& label : SceneObject::FindComponents<engine::Label>()) {
            if (marsh && label->GetSceneObject()->GetScene() == marsh) return label->Text();
        }
        return "";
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

    /// The first night won, from the home screen to the chapter map, the avatar on the landing; in the language given,
    /// or the sample's own.
    void WinTheFirstNightAndOpenTheMap(std::string_view language = "") {
        ASSERT_NO_FATAL_FAILURE(StartTheGame(language));
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
        ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelChapterGame") && NodeOf(kLanding) != nullptr; })) << Where();
        ASSERT_TRUE(StepUntilNoOpening()) << Where();
        StepSeconds(1);
    }

    /// Reads the story to its end as a player does: a click on each line once it is typed out, the first answer to a
    /// question, and "he" on the naming window.
    void WatchTheStory() {
        for (int look = 0; Dialogues() > 0; ++look) {
            ASSERT_LT(look, 120) << "the story stalls at \"" << DialogueText() << "\"; " << Where();
            if (Open("UIPanelGenderSelect")) {
                ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelGenderSelect", "He"));
            } else if (ShownInDialogue("SelectGrid/Select1")) {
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

    /// A stage without a battle, whose stages show, tells its story, watched, and is passed where the map stays; the
    /// server is asked once.
    void PassTheStoryStageShown() {
        const size_t asked = Received(kCreateRoom);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
        ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << "the story stage tells nothing; " << Where();
        ASSERT_NO_FATAL_FAILURE(WatchTheStory());
        ASSERT_TRUE(StepUntil([this, asked] { return Received(kCreateRoom) > asked && Passed(kStoryStage); }, 600))
            << Where();
        ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap("the landing's story stage"));
        EXPECT_EQ(Received(kCreateRoom), asked + 1);
    }

    /// Continues from the result of a stage's battle started from the map: a won stage with a story after it tells
    /// it, watched, before the map comes back.
    void LeaveTheResultThroughAnyStory() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_TRUE(StepUntil([] { return TheMapShows() || Dialogues() > 0; }, 3000)) << Where();
        if (Dialogues() > 0) ASSERT_NO_FATAL_FAILURE(WatchTheStory());
        ASSERT_TRUE(StepUntil(TheMapShows, 3000)) << "the map does not come back; " << Where();
        ASSERT_TRUE(StepUntilNoOpening()) << Where();
        StepSeconds(1);
    }

    /// What the stages' panel lists, a row for each stage: its name and state, "*" marking the one chosen; and the
    /// fight's caption.
    static std::string Listed() {
        std::string listed;
        for (int row = 1; row <= 3; ++row) {
            const std::string key = engine::Format("Stage{0}", row);
            const Ref<SceneObject> shown = Widget("UIPanelPVEMapStage", key);
            if (!shown || !shown->IsActiveInHierarchy()) continue;
            const Ref<SceneObject> mark = Widget("UIPanelPVEMapStage", key + "Mark");
            listed +=
                engine::Format("{0}{1} ({2}); ", mark && mark->IsActiveInHierarchy() ? "*" : "",
                               Text("UIPanelPVEMapStage", key + "Name"), Text("UIPanelPVEMapStage", key + "State"));
        }
        return listed + Text("UIPanelPVEMapStage", "FightText");
    }

    /// The section's marker, badge and name, in view, lie clear of the stages' panel that shows.
    static void ExpectUncovered(int32_t section) {
        const Ref<ZR::UISectionItem> node = NodeOf(section);
        ASSERT_TRUE(node && SectionInView(section)) << "section " << section << " is out of view; " << Where();
        const engine::Rect sheet = UiOnScreen(Widget("UIPanelPVEMapStage")->FindChild("Sheet"));
        const std::pair<const char*, engine::Rect> parts[] = {{"marker", OnScreen(node->icon->WorldBounds())},
                                                              {"badge", OnScreen(node->nameBg->WorldBounds())},
                                                              {"name", OnScreen(node->sectionName->WorldBounds())}};
        for (const auto& [what, rect] : parts) {
            EXPECT_FALSE(rect.Overlaps(sheet)) << "section " << section << "'s " << what << " at " << rect.ToString()
                                               << " lies under the stages at " << sheet.ToString();
        }
    }

    /// The mark of the section where the avatar stands floats over its head, upright over it, on a section that leans
    /// on the drum as on one that stands up; and the avatar's company is drawn as figures, none a bare disc.
    static void ExpectTheMarkOverTheAvatar(int32_t section) {
        constexpr float kOverTheHead = 0.3f;
        const Ref<ZR::UISectionItem> node = NodeOf(section);
        const Ref<SceneObject> avatar = SceneObject::Find("PlayerRoot/Player");
        ASSERT_TRUE(node && node->inSectionObj && avatar) << Where();
        ASSERT_TRUE(node->inSectionObj->IsActiveInHierarchy())
            << "section " << section << " shows no mark; " << Where();
        const engine::Vec3 feet = avatar->GetTransform()->Position();
        const engine::Vec3 mark = node->inSectionObj->GetTransform()->Position();
        EXPECT_GT(mark.y, feet.y + kOverTheHead)
            << "the mark at " << mark.ToString() << ", the feet at " << feet.ToString();
        EXPECT_NEAR(mark.z, feet.z, 0.01f) << "the mark stands aside from the avatar";
        for (const Ref<engine::SpriteRenderer>& body :
             SceneObject::Find("PlayerRoot")->GetComponentsInChildren<engine::SpriteRenderer>()) {
            EXPECT_NE(body->sprite ? body->sprite->Name() : "", kDot)
                << body->GetSceneObject()->Name() << " of the avatar's company is a bare disc";
        }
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
        // The event passed, its section holds nothing more: the map shows it no longer, at once.
        const Ref<ZR::UISectionItem> beds = NodeOf(kOysterBeds);
        EXPECT_FALSE(beds && beds->GetSceneObject()->IsActiveInHierarchy())
            << "the oyster beds still show, with their badge " << BadgeOf(beds);
        // The avatar, which stood there, stands on a node that the map still shows, marked as where it is.
        bool onAShownNode = false;
        for (const Ref<ZR::UISectionItem>& node : SceneObject::FindComponents<ZR::UISectionItem>()) {
            onAShownNode = onAShownNode || (node->GetSceneObject()->IsActiveInHierarchy() && node->inSectionObj &&
                                            node->inSectionObj->IsActiveInHierarchy());
        }
        EXPECT_TRUE(onAShownNode) << "the avatar stands in empty ground; " << Where();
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

TEST_F(StoryRoadsTest, TheLandingListsBothItsStagesAndEachFirstAndAgainLeadsToItsStoryAndFightOrPasses) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    Screenshot("story-stages-landing");
    EXPECT_EQ(Listed(), "*盐沼渡口 (); wren与摆渡人 (); 开战");
    ASSERT_NO_FATAL_FAILURE(ExpectUncovered(kOysterBeds));
    // The fight first, through the ferry's story.
    ASSERT_NO_FATAL_FAILURE(FightTheStageShown(false));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
    ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
    ASSERT_NO_FATAL_FAILURE(ExpectTheMarkOverTheAvatar(kLanding));
    // Then the story stage that it leaves to fight: the ferryman asks the traveller's name.
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    EXPECT_EQ(Listed(), "盐沼渡口 (已通过); *wren与摆渡人 (); 开战");
    ASSERT_NO_FATAL_FAILURE(PassTheStoryStageShown());
    // Both again, each chosen by its row: the fight through its story to its battle, and the story told again.
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    EXPECT_EQ(Listed(), "盐沼渡口 (已通过); *Wren与摆渡人 (已通过); 再战");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Stage1"));
    StepSeconds(0.5f);
    EXPECT_EQ(Listed(), "*盐沼渡口 (已通过); Wren与摆渡人 (已通过); 再战");
    ASSERT_NO_FATAL_FAILURE(FightTheStageShown(true));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
    ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Stage2"));
    ASSERT_NO_FATAL_FAILURE(PassTheStoryStageShown());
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
        ASSERT_NO_FATAL_FAILURE(ExpectTheMarkOverTheAvatar(kChapel));
        Servers().Order("battle_scenario", engine::Format(R"({{"name": "{0}"}})", fight.scenario));
        ASSERT_NO_FATAL_FAILURE(FightTheStageShown(false));
        ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
        ASSERT_NO_FATAL_FAILURE(LeaveTheResultThroughAnyStory());
    }
    EXPECT_TRUE(Passed(204) && Passed(205)) << Where();
    EXPECT_EQ(Lua<std::string>("return tostring(Procedure.lastStory)"), "500") << "the boss's end tells no story";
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

TEST_F(StoryRoadsTest, TheMarshsLineHoldsWhereItStandsUnderTheSkipsQuestionAndTypesOnOnceItIsPutAside) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    Mouse().Click(OnTheMap(NodeOf(kOysterBeds)));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << "the event tells nothing; " << Where();
    ASSERT_NO_FATAL_FAILURE(ReadOnToTheMarsh());
    // The skip pressed as the line begins to type.
    ASSERT_TRUE(StepUntil([] { return !TheMarshsLine().empty(); }, 300)) << "the marsh types no line";
    Mouse().Click(TheScenesSkip());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 60)) << "the first skip asks nothing";
    const std::string whole = "盐沼上，灯火一盏接一盏地熄灭了。";
    const std::string asked = TheMarshsLine();
    ASSERT_NE(asked, whole) << "the line was typed out before the question";
    StepSeconds(3);
    EXPECT_EQ(TheMarshsLine(), asked) << "the line types on under the question";
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Cancel"));
    EXPECT_TRUE(StepUntil([&] { return TheMarshsLine() == whole; }, 600)) << "the line stops: " << TheMarshsLine();
    ASSERT_TRUE(StepUntil([] { return !TheMarsh(); }, 600)) << Where();
    ASSERT_NO_FATAL_FAILURE(WatchTheStory());
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap("the story told after its skip was put aside"));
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
    EXPECT_GT(FlamePixels(lit), 4) << "the marsh's lamps burn with no flame";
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

/// How a player gets through a story: by the skip and the yes to its question, by a click on each line, or on auto.
enum class Telling { Skipped, Clicked, OnAuto };

/// The landing's story stage played a first time, and then again from the stages' panel, told as the case says.
struct PlayedAgain {
    Telling first, again;
    const char* name;
};

class StoryStageAgainTest : public StoryRoadsTest, public testing::WithParamInterface<PlayedAgain> {
protected:
    /// Gets through the story over the map, as the case says, until it has gone; the naming window that a watched
    /// story or a skip opens is answered with "he".
    void Tell(Telling telling) {
        ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Top/Skip"); }, 3000)) << Where();
        StepSeconds(1);
        switch (telling) {
            case Telling::Skipped: ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Skip")); break;
            case Telling::OnAuto: ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Auto")); break;
            case Telling::Clicked: break;
        }
        for (int look = 0; Dialogues() > 0; ++look) {
            ASSERT_LT(look, 240) << "the story stalls at \"" << DialogueText() << "\"; " << Where();
            if (Open("UIPanelMessageBox")) {
                ASSERT_NO_FATAL_FAILURE(AnswerBox());
            } else if (Open("UIPanelGenderSelect")) {
                ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelGenderSelect", "He"));
            } else if (ShownInDialogue("SelectGrid/Select1")) {
                ASSERT_NO_FATAL_FAILURE(ClickInDialogue("SelectGrid/Select1"));
            } else if (const Ref<SceneObject> line = InDialogue("ClickArea");
                       telling == Telling::Clicked && line && line->IsActiveInHierarchy()) {
                Mouse().Click(line);
            }
            StepSeconds(0.5f);
        }
    }

    /// The story stage chosen on the landing's panel and fought: its story told, it passes where the map stays, and
    /// the server is asked for its room once.
    void PlayTheStoryStage(Telling telling) {
        ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Stage2"));
        StepSeconds(0.5f);
        const size_t asked = Received(kCreateRoom);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
        ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << "the story stage tells nothing; " << Where();
        ASSERT_NO_FATAL_FAILURE(Tell(telling));
        ASSERT_TRUE(StepUntil([this, asked] { return Received(kCreateRoom) > asked && Passed(kStoryStage); }, 600))
            << "the stage is not asked for after its story; " << Where();
        ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMap("the landing's story stage"));
        EXPECT_EQ(Received(kCreateRoom), asked + 1);
    }
};

TEST_P(StoryStageAgainTest, TheLandingsStoryStagePlayedAgainIsToldAsThePlayerChoosesAndLeadsBackToTheMap) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    ASSERT_NO_FATAL_FAILURE(FightTheStageShown(false));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
    ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
    {
        SCOPED_TRACE("first");
        ASSERT_NO_FATAL_FAILURE(PlayTheStoryStage(GetParam().first));
    }
    {
        SCOPED_TRACE("again");
        ASSERT_NO_FATAL_FAILURE(PlayTheStoryStage(GetParam().again));
    }
    // And once more on the map, the landing's fight begins through its story.
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Stage1"));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(FightTheStageShown(false));
}

INSTANTIATE_TEST_SUITE_P(Tellings, StoryStageAgainTest,
                         testing::Values(PlayedAgain{Telling::Skipped, Telling::Skipped, "SkippedThenSkipped"},
                                         PlayedAgain{Telling::Clicked, Telling::Skipped, "ClickedThenSkipped"},
                                         PlayedAgain{Telling::Skipped, Telling::Clicked, "SkippedThenClicked"},
                                         PlayedAgain{Telling::Clicked, Telling::OnAuto, "ClickedThenOnAuto"}),
                         [](const testing::TestParamInfo<PlayedAgain>& info) { return std::string(info.param.name); });

/// A window of a player's own size, and the language that the player reads.
struct PanelWindow {
    int32_t width, height;
    const char* language;
    const char* name;
};

class StagePanelTest : public StoryRoadsTest, public testing::WithParamInterface<PanelWindow> {
protected:
    StagePanelTest() : StoryRoadsTest(GetParam().width, GetParam().height) {}
};

TEST_P(StagePanelTest, TheLandingsStagesShowBesideTheOysterBedsAndLeaveThemInView) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap(GetParam().language));
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    StepSeconds(0.5f);
    Screenshot(engine::Format("story-stages-{0}", GetParam().name));
    ASSERT_NO_FATAL_FAILURE(ExpectUncovered(kOysterBeds));
    // The panel lies within the window, and so does each of its rows and buttons.
    const engine::Rect window(0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height()));
    for (const char* key : {"Stage1", "Stage2", "Fight", "Close"}) {
        const engine::Rect part = UiOnScreen(Widget("UIPanelPVEMapStage", key));
        EXPECT_EQ(engine::Rect::Intersection(part, window), part) << key << " leaves the window: " << part.ToString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, StagePanelTest,
                         testing::Values(PanelWindow{480, 360, "en", "narrow_en"}, PanelWindow{1280, 720, "", "large"}),
                         [](const testing::TestParamInfo<PanelWindow>& info) { return std::string(info.param.name); });

/// In another client, the program itself: the nave's fight begun from the map, until the swap of its battle shows.
/// The chapel is asked for as the scripts' jumps ask for a section, which walks the avatar there and shows its stages,
/// the nave's first.
void BeginTheNavesFight(DrivenPlayer& player) {
    EXPECT_EQ(player.Ask("Eventer.FireToHost('PVEMAP_ChangeChapterAndSectionFromLua', 2, 23) return 1"), "1");
    ASSERT_TRUE(player.Until("UI.open.UIPanelPVEMapStage ~= nil")) << player.Errors();
    ASSERT_TRUE(player.Do("widget UIPanelPVEMapStage Stage1", "Clicked Stage1 of UIPanelPVEMapStage"))
        << player.Errors();
    ASSERT_TRUE(player.Do("widget UIPanelPVEMapStage Fight", "Clicked Fight of UIPanelPVEMapStage")) << player.Errors();
    ASSERT_TRUE(player.Until(DrivenPlayer::kSwapShown)) << "the nave's battle does not begin; " << player.Errors();
}

/// The battle taken up at the login, played on auto to its result, after which the player continues: whether the map
/// comes back rather than the home screen, what the scripts hold of the way back at the result, and the section
/// whose stages the map then shows, by its ID ("none" when it shows none), whose panel is closed again.
void TakeUpTheBattle(DrivenPlayer& player, bool& backOnTheMap, std::string& atTheResult, std::string& stagesShown) {
    ASSERT_TRUE(player.StartAndLogIn("wren", "moor")) << player.Errors();
    ASSERT_TRUE(player.Until(std::string(DrivenPlayer::kSwapShown) + " or " + DrivenPlayer::kInDeployment))
        << player.Errors();
    if (player.Ask(std::string("return tostring(") + DrivenPlayer::kSwapShown + ")") == "true") {
        ASSERT_TRUE(player.Do("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm")) << player.Errors();
        ASSERT_TRUE(player.Until(DrivenPlayer::kInDeployment)) << player.Errors();
    }
    ASSERT_TRUE(player.Do("widget UIPanelBattle Auto", "Clicked Auto of UIPanelBattle")) << player.Errors();
    ASSERT_TRUE(player.Until(DrivenPlayer::kAtTheResult)) << player.Errors();
    atTheResult = player.Ask(
        "local result = UI.open.UIPanelBattleResult return string.format('the way back to chapter %s, the battle %s "
        "of the kind %s', tostring(Campaign.fightFrom), tostring(QVClient.Battle.BattleDataManager.Ins.BattleData."
        "EnemyID), tostring(result and result.battleType))");
    ASSERT_TRUE(player.Do("widget UIPanelBattleResult Continue", "Clicked Continue of UIPanelBattleResult"))
        << player.Errors();
    ASSERT_TRUE(player.Until("UI.open.UIPanelChapterGame ~= nil or UI.open.UIPanelUIMain ~= nil")) << player.Errors();
    backOnTheMap = player.Ask("return tostring(UI.open.UIPanelChapterGame ~= nil)") == "true";
    stagesShown = "none";
    if (!backOnTheMap || !player.Until("UI.open.UIPanelPVEMapStage ~= nil")) return;
    stagesShown = player.Ask("return tostring(UI.open.UIPanelPVEMapStage.section)");
    ASSERT_TRUE(player.Do("widget UIPanelPVEMapStage Close", "Clicked Close of UIPanelPVEMapStage")) << player.Errors();
    ASSERT_TRUE(player.Until("UI.open.UIPanelPVEMapStage == nil")) << player.Errors();
}

/// A battle begun from the map and cut off by the end of the program, as a player meets it in another run of the
/// program: on this machine after the run before ended without closing the map, and on another device.
class TakenUpStageBattleTest : public StoryRoadsTest {
protected:
    static constexpr const char* kAvatarPlace =
        "local avatar = engine.SceneObject.Find('PlayerRoot/Player') if not avatar then return 'none' end "
        "local p = avatar:GetTransform().Position return string.format('%.2f,%.2f,%.2f', p.x, p.y, p.z)";

    /// The landing's fight won, which opens the chapel, and the avatar walked off the landing and let be; this client
    /// then never closes the map, as a program that is killed does not. Answers with where the avatar was left.
    void OpenTheChapelAndLeaveTheAvatarOffTheLanding(std::string& left) {
        ASSERT_NO_FATAL_FAILURE(WinTheFirstNightAndOpenTheMap());
        // The battles from here on are watched only for where they lead: the server makes them short, each stage's
        // enemy still its own.
        Servers().Order("battle_scenario", R"({"name": "short"})");
        ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
        ASSERT_NO_FATAL_FAILURE(FightTheStageShown(false));
        ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
        ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
        if (Open("UIPanelPVEMapStage")) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Close"));
            ASSERT_TRUE(StepUntil([] { return !Open("UIPanelPVEMapStage"); }, 300)) << Where();
            // The joystick shows again once the camera is back.
            StepSeconds(2);
        }
        ASSERT_NO_FATAL_FAILURE(Walk({70, 0}, 2));
        StepSeconds(1);
        left = Lua<std::string>(kAvatarPlace);
        ASSERT_NE(left, "none");
    }

    /// The same machine's next run, on the same data folder, finds the avatar where it was left; a battle begun from
    /// the map there is cut off by the end of the program.
    void BeginTheNavesFightInTheNextRun(const std::string& left) {
        DrivenPlayer again(Package(), Data(), TempFolder() + "/again.log");
        ASSERT_TRUE(again.StartAndLogIn("wren", "moor")) << again.Errors();
        ASSERT_TRUE(again.Until("UI.open.UIPanelUIMain ~= nil")) << again.Errors();
        ASSERT_TRUE(again.Do("widget UIPanelUIMain Campaign", "Clicked Campaign of UIPanelUIMain")) << again.Errors();
        ASSERT_TRUE(
            again.Until("UI.open.UIPanelChapterGame ~= nil and engine.SceneObject.Find('PlayerRoot/Player') ~= nil"))
            << again.Errors();
        EXPECT_EQ(again.Ask(kAvatarPlace), left) << "the avatar is not where it was left";
        ASSERT_NO_FATAL_FAILURE(BeginTheNavesFight(again));
        again.Process().Kill();
    }

    /// This client, whose account logged in elsewhere, is told so.
    void AnswerTheLoginElsewhere() {
        if (StepUntil([] { return Open("UIPanelMessageBox"); }, 300)) ASSERT_NO_FATAL_FAILURE(AnswerBox());
        (void)TakeErrors();
    }

    static std::string Package() { return engine::DataFolders::Application(); }
    static std::string Data() { return engine::DataFolders::Persistent(); }
};

TEST_F(TakenUpStageBattleTest, TheAvatarStaysWhereItWasLeftAndABattleTakenUpAtTheNextLoginLeadsBackToTheMap) {
    std::string left;
    ASSERT_NO_FATAL_FAILURE(OpenTheChapelAndLeaveTheAvatarOffTheLanding(left));
    ASSERT_NO_FATAL_FAILURE(BeginTheNavesFightInTheNextRun(left));
    // Taken up at the next login on this machine, the battle leads back to the map, where the nave's fight can be
    // begun again.
    DrivenPlayer back(Package(), Data(), TempFolder() + "/back.log");
    bool backOnTheMap = false;
    std::string atTheResult, stagesShown;
    ASSERT_NO_FATAL_FAILURE(TakeUpTheBattle(back, backOnTheMap, atTheResult, stagesShown));
    EXPECT_TRUE(backOnTheMap) << "the battle taken up on this machine leads home; at its result " << atTheResult;
    // The nave's battle, whose enemy the oyster beds' event names too, is the chapel's: the map shows the chapel's
    // stages, as after a battle begun in this run.
    EXPECT_EQ(stagesShown, "3") << "at its result " << atTheResult;
    ASSERT_NO_FATAL_FAILURE(BeginTheNavesFight(back));
    back.Process().Kill();
    ASSERT_NO_FATAL_FAILURE(AnswerTheLoginElsewhere());
}

TEST_F(TakenUpStageBattleTest, ABattleBegunFromTheMapAndTakenUpOnAnotherDeviceLeadsBackToTheMap) {
    std::string left;
    ASSERT_NO_FATAL_FAILURE(OpenTheChapelAndLeaveTheAvatarOffTheLanding(left));
    ASSERT_NO_FATAL_FAILURE(BeginTheNavesFightInTheNextRun(left));
    DrivenPlayer elsewhere(Package(), TempFolder() + "/elsewhere", TempFolder() + "/elsewhere.log");
    bool backOnTheMap = false;
    std::string atTheResult, stagesShown;
    ASSERT_NO_FATAL_FAILURE(TakeUpTheBattle(elsewhere, backOnTheMap, atTheResult, stagesShown));
    EXPECT_TRUE(backOnTheMap) << "the battle taken up on another device leads home; at its result " << atTheResult;
    EXPECT_EQ(stagesShown, "3") << "at its result " << atTheResult;
    EXPECT_EQ(elsewhere.Process().Stop(), 0) << elsewhere.Errors();
    ASSERT_NO_FATAL_FAILURE(AnswerTheLoginElsewhere());
}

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
