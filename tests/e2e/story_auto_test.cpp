// Auto mode as a player uses it, on every story of the sample that a player meets: switched on by the bar's button at
// the story's first line, it tells the story to its end by itself, through the lines that the story lets in, the
// scene that it shows, its question (answered by a click) and the branch that an answer opens, and the bar of
// whichever dialogue is on top says that it is on; switched off at a line and on again, it takes the telling on from
// that line, and the log read back at a line holds the telling while it is open and leaves auto mode on.

#include <algorithm>

#include <gmock/gmock.h>

#include "engine/sequence/director.h"
#include "engine/ui/graphics/label.h"
#include "net/login/qv_game_account_mgr.h"
#include "story/dialog_manager.h"
#include "support/game/story_driver.h"

namespace testing_support {
namespace {

/// Where a story is met, and how the player goes through it.
enum class Place { Landing, OysterBeds, Tower };

struct Telling {
    const char* name;
    Place place;
    /// The answer to the story's question, from 0; -1 for a story that asks none.
    int32_t answer;
    /// The traveller's gender on the naming window, which chooses between the ferry's two tellings.
    int32_t gender;
    /// The lines that the story and what it lets in tell, in order.
    std::vector<std::string> lines;
};

void PrintTo(const Telling& telling, std::ostream* out) {
    *out << telling.name;
}

class StoryAutoTest : public StoryDriver, public testing::WithParamInterface<Telling> {
protected:
    using StoryDriver::StoryDriver;

    static constexpr int32_t kLanding = 21;
    static constexpr int32_t kOysterBeds = 22;
    /// Frames stepped between two looks at the story, and the most of them that a telling may take.
    static constexpr int kFramesALook = 2;
    static constexpr int kMostLooks = 4000;
    /// Seconds that a line is watched with auto mode off: well past the wait after which auto mode goes on.
    static constexpr float kWatchedWithAutoOff = 4;

    static std::string Where() {
        std::string dialogues;
        for (const Ref<engine::Director>& each : ZR::DialogManager::Ins()->dialogList) {
            if (each) dialogues += engine::Format("{0} at {1}; ", each->GetSceneObject()->Name(), each->Time());
        }
        return engine::Format("dialogues: {0}line \"{1}\", auto mode {2}", dialogues, WaitingLine(),
                              ZR::DialogManager::Ins()->IsAutoMode());
    }

    /// The line that waits to go on, in whichever dialogue shows it; empty while none waits.
    static std::string WaitingLine() {
        const std::vector<Ref<engine::Director>>& shown = ZR::DialogManager::Ins()->dialogList;
        for (auto each = shown.rbegin(); each != shown.rend(); ++each) {
            if (!*each) continue;
            const Ref<SceneObject> dialogue = (*each)->GetSceneObject();
            const Ref<SceneObject> next = dialogue->FindChild("TalkUI/TalkNext");
            const Ref<SceneObject> text = dialogue->FindChild(kLineText);
            if (!next || !next->IsActiveInHierarchy() || !text) continue;
            const Ref<engine::Label> label = text->GetComponent<engine::Label>();
            if (label && !label->Text().empty()) return label->Text();
        }
        return "";
    }

    /// From the home screen to the story's first line.
    void ReachTheStory(const Telling& telling) {
        ASSERT_NO_FATAL_FAILURE(StartTheGame());
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        if (telling.gender == 1) {
            Lua<std::string>("UI.Open('UIPanelGenderSelect') return ''");
            ASSERT_TRUE(StepUntil([] { return Open("UIPanelGenderSelect"); })) << Where();
            StepSeconds(0.5f);
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelGenderSelect", "She"));
            ASSERT_TRUE(StepUntil([] { return !Open("UIPanelGenderSelect"); })) << Where();
            ASSERT_EQ(QVClient::QVGameAccountMgr::Ins()->Gender(), 1);
        }
        if (telling.place == Place::Tower) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
        } else {
            // The saltings open once the first night is won.
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
            ASSERT_NO_FATAL_FAILURE(FightOnAuto());
            ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
            const int32_t section = telling.place == Place::Landing ? kLanding : kOysterBeds;
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
            ASSERT_TRUE(StepUntil([] { return Open("UIPanelChapterGame"); })) << Where();
            ASSERT_TRUE(StepUntil([section] { return NodeOf(section) != nullptr; })) << Where();
            ASSERT_TRUE(StepUntilNoOpening()) << Where();
            StepSeconds(1);
            Mouse().Click(OnTheMap(NodeOf(section)));
            if (telling.place == Place::Landing) {
                ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 3000)) << Where();
                StepSeconds(0.5f);
                ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
            }
        }
        ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Top/Auto") && !DialogueText().empty(); }, 3000))
            << Where();
    }
};

TEST_P(StoryAutoTest, TellsTheStoryToItsEndByItselfAndTakesItOnWhereItStoodWhenSwitchedOffAndOn) {
    const Telling& telling = GetParam();
    ASSERT_NO_FATAL_FAILURE(ReachTheStory(telling));
    const Ref<engine::Director> story = ZR::DialogManager::Ins()->dialogList.front();
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Auto"));

    std::vector<std::string> told;
    bool answered = false;
    size_t switchedOffAndOn = 0;
    std::string barSaysOff, barGone, autoWentOff;
    int looks = 0;
    const auto listed = [&story] {
        const std::vector<Ref<engine::Director>>& shown = ZR::DialogManager::Ins()->dialogList;
        return std::ranges::find(shown, story) != shown.end();
    };
    double storyTime = 0;
    for (; looks < kMostLooks && listed(); ++looks) {
        Step(kFramesALook);
        if (!listed()) break;
        // The telling goes on, and never back to an earlier line.
        ASSERT_GE(story->Time(), storyTime) << "the telling went back; " << Where();
        storyTime = story->Time();
        // The bar on top, where it shows, says that auto mode is on.
        if (ShownInDialogue("Talk/Top") && barSaysOff.empty() &&
            (!ShownInDialogue("Talk/Top/AutoOff") || ShownInDialogue("Talk/Top/Auto"))) {
            barSaysOff = Where();
        }
        if (!ZR::DialogManager::Ins()->IsAutoMode() && autoWentOff.empty()) autoWentOff = Where();
        if (const std::string line = WaitingLine(); !line.empty() && (told.empty() || told.back() != line)) {
            told.push_back(line);
            // Each line has the bar over it, to switch auto mode or skip the story with.
            if (!ShownInDialogue("Talk/Top") && barGone.empty()) barGone = Where();
            if (told.size() == 1) {
                // The log, read back at the first line: the telling waits while it is open, and goes on by itself
                // again once the player has gone back from it.
                ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Review"));
                StepSeconds(0.5f);
                EXPECT_TRUE(ShownInDialogue("Talk/Review")) << Where();
                EXPECT_FALSE(ZR::DialogManager::Ins()->IsAutoMode()) << "the story runs on under its log";
                const double at = story->Time();
                StepSeconds(kWatchedWithAutoOff);
                EXPECT_EQ(WaitingLine(), line) << "the line went on while the log was read; " << Where();
                EXPECT_EQ(story->Time(), at) << Where();
                ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Review/Back"));
                Step();
                EXPECT_FALSE(ShownInDialogue("Talk/Review")) << Where();
                EXPECT_TRUE(ZR::DialogManager::Ins()->IsAutoMode()) << "the log's way back left auto mode off";
                EXPECT_TRUE(ShownInDialogue("Talk/Top/AutoOff") && !ShownInDialogue("Talk/Top/Auto")) << Where();
            } else if (told.size() >= 2) {
                // Off while the line waits, in the story itself or in a dialogue that it lets in: it stays, and goes
                // on once auto mode is on again.
                ++switchedOffAndOn;
                ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/AutoOff"));
                const double at = story->Time();
                StepSeconds(kWatchedWithAutoOff);
                EXPECT_EQ(WaitingLine(), line) << "the line went on with auto mode off; " << Where();
                EXPECT_EQ(story->Time(), at) << Where();
                EXPECT_TRUE(ShownInDialogue("Talk/Top/Auto")) << Where();
                ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Auto"));
            }
        }
        if (telling.answer >= 0 && !answered &&
            ShownInDialogue(engine::Format("SelectGrid/Select{0}", telling.answer + 1))) {
            answered = true;
            StepSeconds(0.5f);
            Screenshot(engine::Format("story-auto-question-{0}", telling.name));
            ASSERT_NO_FATAL_FAILURE(ClickInDialogue(engine::Format("SelectGrid/Select{0}", telling.answer + 1)));
        }
    }
    ASSERT_LT(looks, kMostLooks) << "the story stalls; " << Where();
    EXPECT_EQ(told, telling.lines);
    EXPECT_EQ(switchedOffAndOn, telling.lines.size() - 1);
    EXPECT_EQ(answered, telling.answer >= 0);
    EXPECT_EQ(barSaysOff, "") << "a bar showed auto mode off while it was on";
    EXPECT_EQ(barGone, "") << "a line had no bar over it";
    EXPECT_EQ(autoWentOff, "") << "auto mode went off by itself";

    // What comes after the story.
    if (telling.place == Place::Landing) {
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleChangeCard"); }, 1200)) << Where();
    } else if (telling.place == Place::Tower) {
        ASSERT_TRUE(StepUntil([] { return Widget("UIPanelInfiEntry", "Confirm") != nullptr; }, 600)) << Where();
    }
}

/// The ferry's lines, to a traveller whom the ferryman calls him (0) or her (1), and the river's after them when the
/// player stops to listen. Her telling was chosen in the naming window, which named the traveller with a capital.
std::vector<std::string> Ferry(int32_t gender, bool river) {
    std::vector<std::string> lines = {
        engine::Format("雾又起了，{0}。你要过河吗？", gender == 1 ? "Wren" : "wren"),
        engine::Format("<color=#7fd0ff>芦苇</color>会告诉{0}该往哪里走。", gender == 1 ? "她" : "他")};
    if (river) lines.emplace_back("河水低语，像一首很老的歌。");
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Stories, StoryAutoTest,
    testing::Values(Telling{"FerryGoingOn", Place::Landing, 0, 0, Ferry(0, false)},
                    Telling{"FerryListeningToTheRiver", Place::Landing, 1, 0, Ferry(0, true)},
                    Telling{"FerryInHerTellingGoingOn", Place::Landing, 0, 1, Ferry(1, false)},
                    Telling{"FerryInHerTellingListeningToTheRiver", Place::Landing, 1, 1, Ferry(1, true)},
                    Telling{"SunkenBellWithTheFerrymansCall",
                            Place::OysterBeds,
                            -1,
                            0,
                            {"钟声从沉没的中殿传来。", "wren，<color=#ffd27f>灯</color>还亮着——他还在等你。",
                             "潮水退了，跟我来。", "喂——守灯人！渡船在等着呢！"}},
                    Telling{"TowersWarden",
                            Place::Tower,
                            -1,
                            0,
                            {"wren，这座塔没有顶。每一层都换一副面孔。",
                             "带上你的牌，一层一层地爬吧——走不动的时候，塔会送你回来。"}}),
    [](const testing::TestParamInfo<Telling>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
