// Each of the sample's stories left at each of its steps, the program killed there or its window closed from outside,
// and the game started again and logged in: a story that was not told to its end is told again from its start, a
// choice made in it is kept, and the map's mark where the avatar stands answers the first click.

#include <string>
#include <string_view>

#include "net/login/qv_game_account_mgr.h"
#include "support/engine/project_paths.h"
#include "support/game/driven_player.h"
#include "support/game/other_client.h"
#include "support/game/story_driver.h"

namespace testing_support {
namespace {

enum class Left { Killed, Closed };

/// A story of the sample, and the step at which it is left.
struct Row {
    const char* name;
    /// The stages already passed, so that the story's stage is the next one.
    const char* passed;
    /// The section whose stages open the story, and the row of the stage there (0 for a map event, which the
    /// avatar's arrival tells); section 0 for the tower's entry.
    int32_t section;
    int32_t stageRow;
    /// The story's object under the UI's canvas.
    const char* story;
    /// How the story's first line begins.
    const char* firstLine;
    /// The Lua condition that holds at the step, in the program that plays on to it; and the path clicked, under the
    /// story's object whenever it shows, to go on until it holds (the line's click area otherwise).
    const char* step;
    const char* clickOn;
    Left left;
    /// Whether the traveller's choice of her was made before the story was left.
    bool named;
    /// Whether the story is the stage's end, told once its battle is won; the map tells it again when it opens.
    bool afterTheFight = false;
};

/// The chapel's end story shows its last line.
constexpr const char* kTheChapelsLastLine =
    "(function() local o = engine.SceneObject.Find('UIRoot/Canvas/S500(Clone)/TalkUI/TalkFram/Text') "
    "return o ~= nil and o:GetComponent(engine.Label).Text:find('盐沼会记住你') ~= nil end)()";

class StoryStepsTest : public WithOtherClient<StoryDriver>, public testing::WithParamInterface<Row> {
protected:
    static constexpr int32_t kChapter = 2;

    static std::string Find(std::string_view path) {
        return engine::Format("engine.SceneObject.Find('UIRoot/Canvas/{0}/{1}')", GetParam().story, path);
    }

    static std::string TheStory() {
        return engine::Format("engine.SceneObject.Find('UIRoot/Canvas/{0}')", GetParam().story);
    }

    static std::string ShownCondition(std::string_view path) {
        return engine::Format("(function() local o = {0} return o ~= nil and o.IsActiveInHierarchy end)()", Find(path));
    }

    /// The other program opens the story as a player does: at the map's section, by its stage's fight button; or at
    /// the tower's entry.
    void TheOtherOpensTheStory() {
        const Row& row = GetParam();
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
        if (row.section == 0) {
            ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelUIMain Tower", "Clicked Tower of UIPanelUIMain"));
        } else {
            ASSERT_NO_FATAL_FAILURE(
                OrderTheOther("widget UIPanelUIMain Campaign", "Clicked Campaign of UIPanelUIMain"));
            ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelChapterGame ~= nil"));
            if (row.stageRow == 0) {
                // The avatar walks to the event at a click on its marker, once the map's opening lets it, and its
                // arrival tells.
                const std::string told = engine::Format("return {0}", ShownCondition("TalkUI/TalkFram/Text"));
                for (int click = 0; click < 3 && OtherAnswers(told) != "true"; ++click) {
                    StepStillFor(4 * kFramesAWait);
                    ASSERT_NO_FATAL_FAILURE(OrderTheOther(engine::Format("section {0}", row.section),
                                                          engine::Format("Clicked section {0}", row.section)));
                    (void)UntilTheOther(told, true, 40);
                }
                ASSERT_TRUE(UntilTheOther(told, true)) << "the event's story is not told";
                return;
            }
            // The map's tap on the section where the avatar stands asks the scripts for its stages so; a map still
            // busy with its opening on a loaded machine may close them again, and is asked once more.
            const char* stagesShown = "return UI.open.UIPanelPVEMapStage ~= nil";
            for (int asked = 0; asked < 3 && OtherAnswers(stagesShown) != "true"; ++asked) {
                OtherAnswers(engine::Format("Eventer.Fire('PVEMAP_TryOpenStageInfo', {0}, {1}, 0, 0) return true",
                                            kChapter, row.section));
                (void)UntilTheOther(stagesShown, false, 120);
            }
            ASSERT_TRUE(UntilTheOther(stagesShown));
            const std::string stage = engine::Format("Stage{0}", row.stageRow);
            ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelPVEMapStage " + stage, "Clicked " + stage));
            ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelPVEMapStage Fight", "Clicked Fight"));
            if (row.afterTheFight) ASSERT_NO_FATAL_FAILURE(TheOtherWinsTheFight());
        }
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", ShownCondition("TalkUI/TalkFram/Text"))))
            << "the story is not told";
    }

    /// The other keeps its opening hand, lets the server fight for it in the short fight that it wins, and goes on
    /// from the result as a player does, to the stage's end story.
    void TheOtherWinsTheFight() {
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kSwapShown), false, 2000))
            << "the fight does not begin";
        ASSERT_NO_FATAL_FAILURE(
            OrderTheOther("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm of UIPanelBattleChangeCard"));
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kInDeployment), false, 2000));
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattle Auto", "Clicked Auto of UIPanelBattle"));
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kAtTheResult), false, 4000))
            << "the fight does not end";
        ASSERT_EQ(OtherAnswers("return tostring(QVClient.Battle.BattleDataManager.Ins.BattleData.BattleResult)"),
                  OtherAnswers("return tostring(QVClient.Battle.QVBattleData.E_BATTLERESULT.Win)"))
            << "the short fight is lost";
        const std::string told = engine::Format("return {0}", ShownCondition("TalkUI/TalkFram/Text"));
        for (int press = 0; OtherAnswers(told) != "true"; ++press) {
            ASSERT_LT(press, 40) << "the result does not lead to the end story; " << OtherErrors();
            if (OtherAnswers(engine::Format("return {0}", DrivenPlayer::kAtTheResult)) == "true")
                other->Order("widget UIPanelBattleResult Continue");
            (void)UntilTheOther(told, false, 40);
        }
    }

    /// Clicks the object at the path in the other, and waits for the click or for the word that it is gone: a line's
    /// button or an answer can leave the screen between the look that found it and the click, and the next look
    /// finds what came instead.
    void ClickInTheOther(const std::string& path) {
        this->other->Order("click " + path);
        const std::string gone = "There is no object " + path;
        const bool answered = this->StepStillWhileTheOtherComesOn([&] {
            const std::string log = this->other->Log();
            for (const std::string& mark : {std::string("Clicked"), gone}) {
                const size_t at = log.find(mark, this->searched);
                if (at == std::string::npos) continue;
                this->searched = at + mark.size();
                return true;
            }
            return false;
        });
        if (!answered) this->FailWaitingForTheOther("\"Clicked\" after the order click " + path);
    }

    /// The other plays on, by clicks on the story's lines and the naming window's "她", until the step holds (the
    /// row's own step by default).
    void TheOtherPlaysOnToTheStep(std::string_view step = {}) {
        const Row& row = GetParam();
        if (step.empty()) step = row.step;
        for (int look = 0;; ++look) {
            ASSERT_LT(look, 200) << "the story does not reach its step " << step << "; " << OtherErrors();
            if (OtherAnswers(engine::Format("return {0}", step)) == "true") return;
            if (OtherAnswers("return UI.open.UIPanelGenderSelect ~= nil") == "true") {
                ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelGenderSelect She", "Clicked She"));
                continue;
            }
            for (const std::string_view part : {std::string_view(row.clickOn), std::string_view("ClickArea")}) {
                if (OtherAnswers(engine::Format("return {0}", ShownCondition(part))) != "true") continue;
                ASSERT_NO_FATAL_FAILURE(ClickInTheOther(engine::Format("UIRoot/Canvas/{0}/{1}", row.story, part)));
                break;
            }
            StepStillFor(kFramesAWait);
        }
    }

    void TheOtherLeaves() {
        if (GetParam().left == Left::Killed) {
            other->Kill();
            return;
        }
        other->Order("close");
        EXPECT_EQ(other->Wait(), 0) << OtherErrors();
    }

    /// At the map, the first click on the section where the avatar stands opens its stages; the stage's fight tells
    /// its story.
    void OpenTheStoryAgain() {
        const Row& row = GetParam();
        if (row.section == 0) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
        } else {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
            ASSERT_TRUE(StepUntil([&] { return Open("UIPanelChapterGame") && NodeOf(row.section) != nullptr; }))
                << Standing();
            ASSERT_TRUE(StepUntilNoOpening()) << Standing();
            StepSeconds(1);
            const Ref<ZR::UISectionItem> node = NodeOf(row.section);
            if (row.stageRow != 0)
                EXPECT_TRUE(node->inSectionObj->IsActiveInHierarchy()) << "the avatar stands elsewhere";
            ASSERT_TRUE(SectionInView(row.section)) << Standing();
            Mouse().Click(OnTheMap(node));
            if (row.stageRow == 0) {
                ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 600))
                    << "the first click on the event where the avatar stands tells nothing; " << Standing();
                ASSERT_TRUE(StepUntil([&] { return DialogueText().find(row.firstLine) != std::string::npos; }, 600))
                    << "the story is not told from its start: " << DialogueText();
                return;
            }
            ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 120))
                << "the first click on the section where the avatar stands opens nothing; " << Standing();
            StepSeconds(0.5f);
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", engine::Format("Stage{0}", row.stageRow)));
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
        }
        ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 1200)) << "the story left untold is lost; " << Standing();
        ASSERT_TRUE(StepUntil([] { return !DialogueText().empty(); }, 600)) << Standing();
        ASSERT_TRUE(StepUntil([&] { return DialogueText().find(row.firstLine) != std::string::npos; }, 600))
            << "the story is not told from its start: " << DialogueText();
    }

    /// The other, started again on the same device and logged in, opens the map: the end story that was cut off is
    /// told there from its start, and read to its end it leads back to the map, where the first click on the chapel
    /// opens its stages. Once told, the map opened again tells it no more.
    void TheOtherIsToldTheEndStoryAgain() {
        const Row& row = GetParam();
        ASSERT_NO_FATAL_FAILURE(StartTheOtherAndLogIn("wren", "moor"));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelUIMain Campaign", "Clicked Campaign of UIPanelUIMain"));
        const std::string firstLine = engine::Format(
            "return (function() local o = {0} return o ~= nil and o.IsActiveInHierarchy and "
            "o:GetComponent(engine.Label).Text:find('{1}') ~= nil end)()",
            Find("TalkUI/TalkFram/Text"), row.firstLine);
        ASSERT_TRUE(UntilTheOther(firstLine)) << "the end story left untold is lost";
        EXPECT_EQ(
            OtherAnswer("shot", "Shot", engine::Format("{0}/e2e-story-steps-{1}.png", BuildPath("pictures"), row.name)),
            "written");
        // Its last line, typed out, is clicked until the story ends; a click while it fades out would find it gone.
        ASSERT_NO_FATAL_FAILURE(TheOtherPlaysOnToTheStep(kTheChapelsLastLine));
        const std::string ended = engine::Format("return {0} == nil", TheStory());
        for (int click = 0; OtherAnswers(ended) != "true"; ++click) {
            ASSERT_LT(click, 3) << "the story does not end at its last line";
            StepStillFor(4 * kFramesAWait);
            ASSERT_NO_FATAL_FAILURE(
                OrderTheOther(engine::Format("click UIRoot/Canvas/{0}/ClickArea", row.story), "Clicked"));
            (void)UntilTheOther(ended, true, 40);
        }
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelChapterGame ~= nil and UI.open.UIPanelPVEMapStage == nil"))
            << "the story does not lead back to the map";
        StepStillFor(4 * kFramesAWait);
        ASSERT_NO_FATAL_FAILURE(OrderTheOther(engine::Format("section {0}", row.section),
                                              engine::Format("Clicked section {0}", row.section)));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelPVEMapStage ~= nil", true))
            << "the first click on the chapel opens nothing";
        ASSERT_NO_FATAL_FAILURE(
            OrderTheOther("widget UIPanelPVEMapStage Close", "Clicked Close of UIPanelPVEMapStage"));
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelChapterGame Back", "Clicked Back of UIPanelChapterGame"));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and UI.open.UIPanelChapterGame == nil"));
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelUIMain Campaign", "Clicked Campaign of UIPanelUIMain"));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelChapterGame ~= nil"));
        StepStillFor(8 * kFramesAWait);
        EXPECT_EQ(OtherAnswers(engine::Format("return {0} ~= nil", TheStory())), "false")
            << "the end story once told is told again";
        other->Order("close");
        EXPECT_EQ(other->Wait(), 0) << OtherErrors();
    }

    /// Reads the story on to its end by clicks on its lines; whether the naming window opened on the way.
    bool ReadOnToTheEnd() {
        bool asked = false;
        for (int look = 0; Dialogues() > 0; ++look) {
            EXPECT_LT(look, 160) << "the story stalls at \"" << DialogueText() << "\"; " << Standing();
            if (look >= 160) break;
            if (Open("UIPanelGenderSelect")) {
                asked = true;
                ClickWidget("UIPanelGenderSelect", "She");
            } else if (const Ref<SceneObject> line = InDialogue("ClickArea"); line && line->IsActiveInHierarchy()) {
                Mouse().Click(line);
            }
            StepSeconds(0.5f);
        }
        return asked;
    }
};

TEST_P(StoryStepsTest, TheStoryLeftAtItsStepIsToldAgainFromItsStartAndAChoiceMadeStands) {
    const Row& row = GetParam();
    Servers().Order("stages_passed", engine::Format(R"({{"user": "wren", "stages": [{0}]}})", row.passed));
    if (row.afterTheFight) Servers().Order("battle_scenario", R"({"name": "short"})");
    ASSERT_NO_FATAL_FAILURE(StartTheOtherAndLogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(TheOtherOpensTheStory());
    ASSERT_NO_FATAL_FAILURE(TheOtherPlaysOnToTheStep());
    if (row.named) {
        ASSERT_TRUE(UntilTheOther("return QVClient.QVGameAccountMgr.Ins:CheckHasPlayerName()"))
            << "the server's answer to the choice names nobody";
    }
    ASSERT_NO_FATAL_FAILURE(TheOtherLeaves());
    if (row.afterTheFight) {
        // The end story's telling is kept on the device: the same device finds it again.
        ASSERT_NO_FATAL_FAILURE(TheOtherIsToldTheEndStoryAgain());
        return;
    }

    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    EXPECT_EQ(QVClient::QVGameAccountMgr::Ins()->CheckHasPlayerName(), row.named);
    EXPECT_EQ(QVClient::QVGameAccountMgr::Ins()->Gender(), row.named ? 1 : 0);
    ASSERT_NO_FATAL_FAILURE(OpenTheStoryAgain());
    Screenshot(engine::Format("story-steps-{0}", row.name));
    if (std::string_view(row.story).starts_with("S30")) {
        EXPECT_EQ(ReadOnToTheEnd(), !row.named)
            << (row.named ? "the choice made is asked again" : "the naming left unanswered is not asked");
    }
}

// The stories' places: the landing's fight (its story asks whether to board, and the second answer lets the river's
// branch in), the landing's naming, the oyster beds' event (its story lets the marsh in, and then the ferryman's
// call), the tower's entry, and the end of the chapel's fight with the bell-ringer.
constexpr const char* kAtTheLanding = "101";
constexpr const char* kAtTheNaming = "101, 201";
constexpr const char* kBeforeTheChapel = "101, 201, 202, 203, 204";
constexpr const char* kQuestion =
    "(function() local o = engine.SceneObject.Find('UIRoot/Canvas/S100(Clone)/SelectGrid/"
    "Select2') return o ~= nil and o.IsActiveInHierarchy end)()";

constexpr const char* kNameSaidBack =
    "(function() local o = engine.SceneObject.Find('UIRoot/Canvas/S300(Clone)/TalkUI/TalkFram/Text') "
    "return o ~= nil and o:GetComponent(engine.Label).Text:find('好名字') ~= nil end)()";
constexpr const char* kTheWardensLastLine =
    "(function() local o = engine.SceneObject.Find('UIRoot/Canvas/S400(Clone)/TalkUI/TalkFram/Text') "
    "return o ~= nil and o:GetComponent(engine.Label).Text:find('一层一层') ~= nil end)()";
constexpr const char* kTheMarsh =
    "(function() for _, path in ipairs({'UIRoot/Canvas/CGCanvas/Top/Skip', 'UIRoot/Canvas/CGCanvas(Clone)/Top/Skip'}) "
    "do local o = engine.SceneObject.Find(path) if o ~= nil and o.IsActiveInHierarchy then return true end end "
    "return false end)()";

const Row kRows[] = {
    {"ferry-first-line", kAtTheLanding, 21, 1, "S100(Clone)", "雾又起了", "true", "ClickArea", Left::Killed, false},
    {"ferry-question", kAtTheLanding, 21, 1, "S100(Clone)", "雾又起了", kQuestion, "ClickArea", Left::Closed, false},
    {"ferry-river", kAtTheLanding, 21, 1, "S100(Clone)", "雾又起了",
     "engine.SceneObject.Find('UIRoot/Canvas/S110(Clone)') ~= nil", "SelectGrid/Select2", Left::Killed, false},
    {"naming-first-line", kAtTheNaming, 21, 2, "S300(Clone)", "告诉我", "true", "ClickArea", Left::Closed, false},
    {"naming-window", kAtTheNaming, 21, 2, "S300(Clone)", "告诉我", "UI.open.UIPanelGenderSelect ~= nil", "ClickArea",
     Left::Killed, false},
    {"naming-answered", kAtTheNaming, 21, 2, "S300(Clone)", "告诉我",
     "QVClient.QVGameAccountMgr.Ins:CheckHasPlayerName()", "ClickArea", Left::Closed, true},
    {"naming-last-line", kAtTheNaming, 21, 2, "S300(Clone)", "告诉我", kNameSaidBack, "ClickArea", Left::Killed, true},
    {"beds-first-line", kAtTheLanding, 22, 0, "S200(Clone)", "钟声从沉没的中殿传来", "true", "ClickArea", Left::Killed,
     false},
    {"beds-marsh", kAtTheLanding, 22, 0, "S200(Clone)", "钟声从沉没的中殿传来", kTheMarsh, "ClickArea", Left::Closed,
     false},
    {"beds-ferryman", kAtTheLanding, 22, 0, "S200(Clone)", "钟声从沉没的中殿传来",
     "engine.SceneObject.Find('UIRoot/Canvas/S120(Clone)') ~= nil", "ClickArea", Left::Killed, false},
    {"warden-first-line", "101", 0, 0, "S400(Clone)", "这座塔没有顶", "true", "ClickArea", Left::Closed, false},
    {"warden-last-line", "101", 0, 0, "S400(Clone)", "这座塔没有顶", kTheWardensLastLine, "ClickArea", Left::Killed,
     false},
    {"chapel-first-line", kBeforeTheChapel, 23, 2, "S500(Clone)", "钟不再响了", "true", "ClickArea", Left::Closed,
     false, true},
    {"chapel-last-line", kBeforeTheChapel, 23, 2, "S500(Clone)", "钟不再响了", kTheChapelsLastLine, "ClickArea",
     Left::Killed, false, true},
};

INSTANTIATE_TEST_SUITE_P(Steps, StoryStepsTest, testing::ValuesIn(kRows), [](const testing::TestParamInfo<Row>& info) {
    std::string name = info.param.name;
    std::erase(name, '-');
    return name;
});

}  // namespace
}  // namespace testing_support
