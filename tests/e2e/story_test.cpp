// The campaign's road as a player walks it, by pointer alone: from the home screen's campaign button to the chapter
// map, the avatar walked to a section, the story told before its stage (lines typed, auto mode, a choice that opens its
// branch, the log and a skip), the stage's battle, and the next section open afterwards.

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

#include <gmock/gmock.h>

#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/director.h"
#include "engine/text/world_text.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "net/login/qv_game_account_mgr.h"
#include "player/pve/chapter_data.h"
#include "story/dialog_log_manager.h"
#include "story/dialog_manager.h"
#include "story/pve/follow_player.h"
#include "story/pve/ui_chapter_map.h"
#include "story/pve/ui_section_item.h"
#include "support/game/driven_player.h"
#include "support/game/story_driver.h"
#include "tables/rows/pve.h"

namespace testing_support {
namespace {

class StoryTest : public StoryDriver {
protected:
    using StoryDriver::StoryDriver;

    void EnterAsWren(std::string_view language = "") {
        ASSERT_NO_FATAL_FAILURE(StartTheGame(language));
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    /// The panels that are open and the dialogues shown, for a failure's message.
    static std::string Where() {
        const std::string panels = Lua<std::string>(
            "local names = {} for name in pairs(UI.open) do names[#names + 1] = name end "
            "table.sort(names) return table.concat(names, ' ')");
        const std::string progress = Lua<std::string>(
            "return string.format('chapter %s, section %s (last %s), stage 101 %s', "
            "tostring(PVEDataMgr.GetCurrentCanFigheChapter()), tostring(PVEDataMgr.GetCurrentCanFightSection()), "
            "tostring(PVEDataMgr.GetLastFightSection()), tostring(PVEDataMgr.passedStages[101]))");
        return engine::Format("panels {0}, dialogues {1}, {2}", panels, ZR::DialogManager::Ins()->dialogList.size(),
                              progress);
    }

    /// From the home screen's campaign button until the chapter map shows the node of that section.
    void OpenTheMap(int32_t sectionId) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelChapterGame"); })) << Where();
        ASSERT_TRUE(StepUntil([sectionId] { return NodeOf(sectionId) != nullptr; })) << Where();
        ASSERT_TRUE(StepUntilNoOpening()) << Where();
        StepSeconds(1);
    }

    /// Each section's badge on the map, as its plate shows it.
    static void ExpectBadges(std::initializer_list<std::pair<int32_t, std::string_view>> expected,
                             std::string_view when) {
        for (const auto& [id, badge] : expected) {
            EXPECT_EQ(BadgeOf(NodeOf(id)), badge) << "section " << id << "'s badge " << when << "; " << Where();
        }
    }

    /// The avatar and its partners, as drawn.
    static engine::Rect Avatar() {
        std::optional<engine::Rect> seen;
        for (const Ref<ZR::UIChapterMap>& map : SceneObject::FindComponents<ZR::UIChapterMap>()) {
            const Ref<SceneObject> root = map->GetSceneObject()->FindChild("PlayerRoot");
            if (!root) continue;
            for (const Ref<engine::SpriteRenderer>& body : root->GetComponentsInChildren<engine::SpriteRenderer>()) {
                if (!body->GetSceneObject()->IsActiveInHierarchy() || !body->sprite) continue;
                const engine::Rect part = OnScreen(body->WorldBounds());
                seen = seen ? engine::Rect::Union(*seen, part) : part;
            }
        }
        return seen.value_or(engine::Rect());
    }

    /// The node that a tap at that spot of the screen reaches, as the map picks it: the first collider along the ray,
    /// near enough, that belongs to a node.
    static Ref<ZR::UISectionItem> Tapped(engine::Vec2 spot) {
        constexpr float kReach = 3;
        const Ref<engine::Camera> camera = MapCamera();
        if (!camera) return nullptr;
        for (const engine::RayHit& hit : engine::Physics::RaycastAll(camera->ScreenToRay(spot))) {
            if (!hit.collider || hit.distance > kReach) continue;
            const Ref<SceneObject> parent = hit.collider->GetSceneObject()->Parent();
            const Ref<SceneObject> grandparent = parent ? parent->Parent() : nullptr;
            if (const auto node = grandparent ? grandparent->GetComponent<ZR::UISectionItem>() : nullptr) return node;
        }
        return nullptr;
    }

    /// What the map shows, by what it is: the avatar, and the marker, badge and name of each section in view.
    using Parts = std::vector<std::pair<std::string, engine::Rect>>;
    static Parts ShownParts(std::initializer_list<int32_t> sections) {
        Parts parts{{"the avatar", Avatar()}};
        for (const int32_t id : sections) {
            const Ref<ZR::UISectionItem> node = NodeOf(id);
            if (!node || !InView(node)) continue;
            const std::string name = node->sectionName->text;
            parts.emplace_back(name + "'s marker", OnScreen(node->icon->WorldBounds()));
            parts.emplace_back(name + "'s badge", OnScreen(node->nameBg->WorldBounds()));
            parts.emplace_back(name + "'s name", OnScreen(node->sectionName->WorldBounds()));
        }
        return parts;
    }

    /// Whether the map shows the node: the drum has it in view, and it has grown to its size.
    static bool InView(const Ref<ZR::UISectionItem>& node) {
        return node->GetSceneObject()->IsActiveInHierarchy() && node->isAppear &&
               node->GetTransform()->LocalScale().x > 0.99f;
    }

    static std::string Layout(const Parts& parts) {
        std::string layout;
        for (const auto& [what, rect] : parts) layout += engine::Format("{0} at {1}; ", what, rect.ToString());
        return layout;
    }

    /// Each part is large enough to be seen, lies within the area, and overlaps no other part. With a gap, no part
    /// comes nearer than that many pixels to a part of another section, nor the avatar to one of a section other than
    /// `standing`, the name of the one where she stands, whose marker she stands just behind.
    static void ExpectApart(const Parts& parts, engine::Rect area, float gap = 0, std::string_view standing = "") {
        const std::string layout = Layout(parts);
        const auto owner = [](std::string_view what) { return what.substr(0, what.find("'s ")); };
        // Sizes as the player sees them: a picture capped below the window's height is shown stretched to fill it.
        const float shown = engine::Screen::CurrentResolution().Size().x / engine::Screen::Size().x;
        for (size_t i = 0; i < parts.size(); ++i) {
            const auto& [what, rect] = parts[i];
            EXPECT_GE(rect.width * shown, 8) << what << " is too small to be seen: " << layout;
            EXPECT_EQ(engine::Rect::Intersection(rect, area), rect) << what << " leaves the screen: " << layout;
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const std::string_view mine = owner(what), theirs = owner(parts[j].first);
                const bool near = mine == theirs || (mine == "the avatar" && theirs == standing);
                const float apart = near ? 0 : gap;
                const engine::Rect around(rect.x - apart, rect.y - apart, rect.width + 2 * apart,
                                          rect.height + 2 * apart);
                EXPECT_FALSE(around.Overlaps(parts[j].second))
                    << what << " comes within " << apart << " px of " << parts[j].first << ": " << layout;
            }
        }
    }

    /// The least gap between the parts of the map, in pixels: a fiftieth of the window's height.
    static float Gap() { return static_cast<float>(engine::Screen::Height()) / 50; }

    static engine::Rect Screen() {
        return {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    }

    /// From the home screen over the map, the landing's story skipped, to its fight won, the map again, and home.
    void WinTheLandingsFight() {
        ASSERT_NO_FATAL_FAILURE(OpenTheMap(kLanding));
        Mouse().Click(OnTheMap(NodeOf(kLanding)));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 3000)) << Where();
        StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
        ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Top/Skip"); }, 3000)) << Where();
        ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Skip"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox());
        ASSERT_NO_FATAL_FAILURE(FightOnAuto());
        ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
        ASSERT_NO_FATAL_FAILURE(LeaveTheMap());
    }

    /// An object of the chapter map by its path; none without a map.
    static Ref<SceneObject> MapObject(std::string_view path) {
        for (const Ref<ZR::UIChapterMap>& map : SceneObject::FindComponents<ZR::UIChapterMap>()) {
            if (const Ref<SceneObject> found = map->GetSceneObject()->FindChild(path)) return found;
        }
        return nullptr;
    }

    /// World units between the avatar and a partner at rest behind her, at most.
    static constexpr float kAtHeel = 0.3f;
    /// World units from the avatar's feet to her head, about; and the most that her figure may lean on the screen, in
    /// degrees from its vertical.
    static constexpr float kFigureHeight = 0.3f;
    static constexpr float kMostLean = 8;

    /// The whole road, its screens named after the language.
    void WalkTheRoad(std::string_view language);

    static constexpr int32_t kLanding = 21;
    /// Screen pixels between the middles of two rows of the log, at least: the rows are laid out one under another.
    static constexpr float kRowGap = 20;
    static constexpr int32_t kOysterBeds = 22;
    static constexpr int32_t kChapel = 23;
};

void StoryTest::WalkTheRoad(std::string_view language) {
    const bool english = language == "en";
    const std::string suffix = language.empty() ? "" : engine::Format("-{0}", language);
    const auto shot = [&suffix](std::string_view name) { Screenshot(engine::Format("story-{0}{1}", name, suffix)); };
    ASSERT_NO_FATAL_FAILURE(EnterAsWren(language));
    // The saltings open once the first night is won.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(kLanding));
    shot("map");
    const Ref<ZR::UISectionItem> landing = NodeOf(kLanding);
    const Ref<ZR::UISectionItem> chapel = NodeOf(kChapel);
    ASSERT_TRUE(landing && chapel) << Where();
    EXPECT_TRUE(landing->inSectionObj->IsActiveInHierarchy()) << "the avatar starts on the landing";
    EXPECT_TRUE(chapel->isLock) << "the chapel waits for the landing's fight";
    ExpectBadges({{kLanding, kFrame}, {kOysterBeds, kFrame}, {kChapel, kDot}}, "before the landing's fight");
    EXPECT_EQ(landing->sectionName->text, english ? "Saltmarsh Landing" : "盐沼渡口") << "named in the language";
    const Ref<SceneObject> back = Widget("UIPanelChapterGame")->FindChild("Back/Label");
    ASSERT_TRUE(back) << Where();
    EXPECT_EQ(back->GetComponent<engine::Label>()->Text(), english ? "Back" : "返回");

    // The avatar walks off the landing along the shore, and a tap on the landing brings it back there, with the
    // landing's stages.
    ASSERT_NO_FATAL_FAILURE(Walk({70, 0}, 0.6f));
    EXPECT_FALSE(landing->inSectionObj->IsActiveInHierarchy()) << "the avatar has left the landing";
    shot("walk");
    Mouse().Click(OnTheMap(landing));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 3000)) << Where();
    StepSeconds(0.5f);
    EXPECT_TRUE(landing->inSectionObj->IsActiveInHierarchy()) << "the avatar stands on the landing again";
    shot("stage");

    // The stage's story comes before its fight, its lines typed out a character at a time.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << Where();
    ASSERT_TRUE(StepUntil([] { return !DialogueText().empty(); }, 600)) << Where();
    StepSeconds(0.3f);
    const std::string typing = DialogueText();
    StepSeconds(1.2f);
    const std::string typed = DialogueText();
    EXPECT_LT(typing.size(), typed.size()) << "the line is typed out: " << typing << " | " << typed;
    EXPECT_THAT(typed, testing::StartsWith(typing));
    for (const auto& [button, chinese, inEnglish] : {std::tuple{"Review", "回顾", "Log"},
                                                     {"Hide", "隐藏", "Hide"},
                                                     {"Auto", "自动", "Auto"},
                                                     {"Skip", "跳过", "Skip"}}) {
        EXPECT_EQ(DialogueText(engine::Format("Talk/Top/{0}/Label", button)), english ? inEnglish : chinese)
            << "the bar's buttons are named in the language";
    }
    shot("line");

    // Auto mode runs the lines on by itself, up to the question after the second line.
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Auto"));
    Step();
    EXPECT_TRUE(ZR::DialogManager::Ins()->IsAutoMode()) << Where();
    EXPECT_TRUE(ShownInDialogue("Talk/Top/AutoOff"));
    shot("auto");
    ASSERT_TRUE(StepUntil([] { return ShownInDialogue("SelectGrid/Select2"); }, 1200)) << Where();
    StepSeconds(0.5f);
    shot("choice");

    // The second answer leads into the branch, and the log keeps the lines and the answer chosen.
    const auto answer = []() -> Ref<ZR::DialogLog> {
        for (const Ref<ZR::DialogLog>& entry : *ZR::DialogManager::Ins()->dialogLogManager->GetList()) {
            if (entry->type == ZR::DialogLog::DialogLogType::Option) return entry;
        }
        return nullptr;
    };
    EXPECT_GE(ZR::DialogManager::Ins()->dialogLogManager->GetList()->size(), 2u) << "both lines are in the log";
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("SelectGrid/Select2"));
    ASSERT_TRUE(StepUntil([&] { return answer() != nullptr; }, 600)) << "the answer is logged; " << Where();
    EXPECT_EQ(answer()->optionIndex, 1);
    StepSeconds(1.5f);
    shot("branch");
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Review"));
    ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Review"); }, 300)) << Where();
    EXPECT_FALSE(ZR::DialogManager::Ins()->IsAutoMode()) << "the log stops auto mode";
    StepSeconds(0.3f);
    // Each line and the answer have a row that is seen, with its text, on the screen.
    const Ref<SceneObject> rows = InDialogue("Talk/Review/Scroll/Viewport/Grid");
    ASSERT_TRUE(rows) << Where();
    size_t seen = 0;
    std::string rowsSeen;
    std::optional<float> rowAbove;
    bool oneUnderAnother = true;
    for (const Ref<SceneObject>& row : rows->Children()) {
        const Ref<SceneObject> content = row->FindChild("Content");
        const Ref<engine::Label> label = content ? content->GetComponent<engine::Label>() : nullptr;
        const engine::Vec2 spot = ScreenSpot(row).position;
        rowsSeen += engine::Format("{0} {1} \"{2}\" at {3}, {4}; ", row->Name(), row->IsActiveInHierarchy(),
                                   label ? label->Text() : "-", spot.x, spot.y);
        if (row->IsActiveInHierarchy() && label && !label->Text().empty() && spot.x > 0 && spot.y > 0 &&
            spot.x < engine::Screen::Width() && spot.y < engine::Screen::Height()) {
            ++seen;
        }
        if (rowAbove && spot.y > *rowAbove - kRowGap) oneUnderAnother = false;  // y counts up from the bottom
        rowAbove = spot.y;
    }
    EXPECT_EQ(seen, ZR::DialogManager::Ins()->dialogLogManager->GetList()->size())
        << "the log shows every entry: " << rowsSeen;
    EXPECT_TRUE(oneUnderAnother) << "each row lies under the one before it: " << rowsSeen;
    shot("log");
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Review/Back"));
    StepSeconds(0.3f);
    EXPECT_FALSE(ShownInDialogue("Talk/Review"));

    // A skip asks first, and then ends the story, whose fight starts.
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Skip"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 300)) << Where();
    Step();
    shot("skip");
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 600)) << Where();
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    shot("won");
    ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
    ASSERT_NO_FATAL_FAILURE(LeaveTheMap());

    // The chapel is open now, on the map that the campaign button shows.
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(kChapel));
    shot("next");
    EXPECT_TRUE(Lua<bool>("return PVEDataMgr.CheckSectionUnlock(23)")) << Where();
    const Ref<ZR::UISectionItem> opened = NodeOf(kChapel);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->isLock);
    // The landing's fight is won and the chapel is the one to fight now.
    ExpectBadges({{kLanding, kTick}, {kOysterBeds, kFrame}, {kChapel, kFrame}}, "after the landing's fight");
}

TEST_F(StoryTest, FromTheHomeScreenOverTheMapThroughTheStoryAndTheFightToTheNextSection) {
    ASSERT_NO_FATAL_FAILURE(WalkTheRoad(""));
}

TEST_F(StoryTest, TheSameRoadInEnglish) {
    ASSERT_NO_FATAL_FAILURE(WalkTheRoad("en"));
}

TEST_F(StoryTest, UntilTheFirstNightIsWonTheCampaignButtonSaysSoAndTheHomeScreenStays) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
    EXPECT_EQ(BoxText(), "赢下荒原初夜，盐沼才会开放。");
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    EXPECT_FALSE(Open("UIPanelChapterGame"));
    EXPECT_TRUE(Widget("UIPanelUIMain")->IsActiveInHierarchy());
}

TEST_F(StoryTest, TheMapFillsAWindowOfAnotherShapeAsWhenItOpenedInThatShape) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    // The view's angle and where the landing stands, as parts of the window's width and height.
    const auto seen = [] {
        const engine::Vec2 landing = OnTheMap(NodeOf(kLanding)), window = engine::Screen::Size();
        const Ref<engine::Camera> camera = MapCamera();
        return std::tuple(camera ? camera->fieldOfView : 0.f, landing.x / window.x, landing.y / window.y);
    };
    // The shape is set on the home screen, before the map opens; then changed while the map shows, and back.
    constexpr int32_t kSquareWidth = 1024, kSquareHeight = 768;
    engine::Screen::ReportSize(kSquareWidth, kSquareHeight);
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(kLanding));
    const auto [view, x, y] = seen();
    ASSERT_GT(view, 0) << "the map has no camera";
    Screenshot("story-map-square");
    engine::Screen::ReportSize(kWidth, kHeight);
    StepSeconds(1.5f);
    Screenshot("story-map-wide");
    engine::Screen::ReportSize(kSquareWidth, kSquareHeight);
    StepSeconds(1.5f);
    const auto [againView, againX, againY] = seen();
    EXPECT_NEAR(againView, view, 0.01f);
    EXPECT_NEAR(againX, x, 0.01f);
    EXPECT_NEAR(againY, y, 0.01f);
    Screenshot("story-map-square-again");

    // The shapes that desktops have, from 9:16 through a square to 32:9, changed while the map shows: the landing
    // stands in view, the map's buttons whole in the window, and its stages open there with theirs.
    const auto expectWhole = [](std::string_view panel, std::string_view key) {
        const Ref<SceneObject> widget = Widget(panel, key);
        ASSERT_TRUE(widget && widget->IsActiveInHierarchy()) << panel << " " << key << " does not show";
        const engine::Rect shown = UiOnScreen(widget);
        const engine::Vec2 window = engine::Screen::Size();
        EXPECT_TRUE(shown.x >= -0.5f && shown.y >= -0.5f && shown.XMax() <= window.x + 0.5f &&
                    shown.YMax() <= window.y + 0.5f)
            << panel << " " << key << " stands at " << shown.ToString() << ", outside the window";
    };
    for (const auto& [width, height] :
         {std::pair(720, 1280), std::pair(1000, 1000), std::pair(2000, 1000), std::pair(2560, 1080),
          std::pair(3840, 1080), std::pair(2560, 720), std::pair(480, 360)}) {
        const std::string shape = engine::Format("{0}x{1}", width, height);
        SCOPED_TRACE(shape);
        engine::Screen::ReportSize(width, height);
        StepSeconds(1.5f);
        const auto [shownView, shownX, shownY] = seen();
        EXPECT_TRUE(shownX > 0.02f && shownX < 0.98f && shownY > 0.02f && shownY < 0.98f)
            << "the landing stands at " << shownX << ", " << shownY << " of the window";
        for (const char* key : {"Back", "Deck"}) expectWhole("UIPanelChapterGame", key);
        ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
        for (const char* key : {"Name", "Stage1", "Fight", "Close"}) expectWhole("UIPanelPVEMapStage", key);
        Screenshot("story-map-stages-" + shape);
        ExpectApart(ShownParts({kLanding, kOysterBeds, kChapel}), Screen(), Gap(), NodeOf(kLanding)->sectionName->text);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Close"));
        ASSERT_TRUE(StepUntil([] { return !Open("UIPanelPVEMapStage"); }, 300)) << Where();
    }
}

TEST_F(StoryTest, AStoryFillsAWindowChangedWhileItTellsAsAStoryOpenedInThatShape) {
    constexpr int32_t kNarrowWidth = 480, kNarrowHeight = 360;
    // Red, green and blue summed, below which a point shows nothing.
    static constexpr float kNothingDrawn = 0.04f;
    // Red, green and blue summed, above which a point is not under the log's shade.
    static constexpr float kDimmed = 0.5f;
    // The dialogue's frame, its buttons and its line as parts of the window's width and height, and the height and
    // size of the background rig behind them.
    const auto layout = [] {
        std::map<std::string, engine::Rect> parts;
        const engine::Vec2 window = engine::Screen::Size();
        for (const char* path : {"TalkUI/TalkFram", "Talk/Top/Review", "Talk/Top/Auto", "Talk/Top/Skip"}) {
            const Ref<SceneObject> part = InDialogue(path);
            if (!part || !part->IsActiveInHierarchy()) continue;
            const engine::Rect shown = UiOnScreen(part);
            parts[path] = {shown.x / window.x, shown.y / window.y, shown.width / window.x, shown.height / window.y};
        }
        if (const Ref<SceneObject> rig = InDialogue("Character")) {
            const Ref<SceneObject> back = InDialogue("Character/CameraController/BGRoot");
            parts["background"] = {rig->GetTransform()->LocalPosition().y,
                                   back ? back->GetTransform()->LocalScale().x : 0, 0, 0};
        }
        return parts;
    };
    const auto expectTheSame = [](const std::map<std::string, engine::Rect>& seen,
                                  const std::map<std::string, engine::Rect>& expected, std::string_view what) {
        SCOPED_TRACE(what);
        std::string shown;
        for (const auto& [path, rect] : seen) shown += " " + path;
        ASSERT_EQ(seen.size(), 5u) << "the dialogue does not show its frame, its buttons and its background:" << shown;
        for (const auto& [path, rect] : expected) {
            const engine::Rect& other = seen.at(path);
            EXPECT_TRUE(std::abs(other.x - rect.x) < 0.01f && std::abs(other.y - rect.y) < 0.01f &&
                        std::abs(other.width - rect.width) < 0.01f && std::abs(other.height - rect.height) < 0.01f)
                << path << " stands at " << other.ToString() << " where it stood at " << rect.ToString();
        }
    };
    // The story's scene reaches every edge of the window: no point of its frame shows the black that nothing drawn
    // leaves.
    const auto expectTheEdgesFilled = [](const engine::Bitmap& picture, std::string_view what) {
        const engine::Vec2 size = engine::Screen::Size();
        int32_t empty = 0, looked = 0;
        const auto look = [&](float x, float y) {
            const engine::Color seen = picture.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            ++looked;
            empty += seen.r + seen.g + seen.b < kNothingDrawn;
        };
        for (float x = 1; x < size.x - 1; x += 8) {
            look(x, 0);
            look(x, size.y - 1);
        }
        for (float y = 1; y < size.y - 1; y += 8) {
            look(0, y);
            look(size.x - 1, y);
        }
        EXPECT_EQ(empty, 0) << what << ": of " << looked << " points of the window's frame, " << empty
                            << " show nothing drawn";
    };
    const auto told = [] { return ShownInDialogue("Talk/Top/Skip") && !DialogueText().empty(); };
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());

    // The landing's story before its fight, opened in the default window and changed to a narrower one while it tells.
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(kLanding));
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
    ASSERT_TRUE(StepUntil(told, 3000)) << Where();
    StepSeconds(1.5f);
    const auto wide = layout();
    expectTheEdgesFilled(Screenshot("story-shape-wide"), "wide");
    engine::Screen::ReportSize(kNarrowWidth, kNarrowHeight);
    StepSeconds(1.5f);
    const auto changed = layout();
    expectTheEdgesFilled(Screenshot("story-shape-changed"), "changed");

    // The shapes that desktops have, from 9:16 through a square to 32:9: the scene reaches every edge, the frame and
    // the buttons stand whole in the window, and the log's shade dims the window to its edges.
    const auto expectFitted = [&](std::initializer_list<std::pair<int32_t, int32_t>> shapes, std::string_view what) {
        for (const auto& [width, height] : shapes) {
            const std::string shape = engine::Format("{0}{1}x{2}", what, width, height);
            SCOPED_TRACE(shape);
            engine::Screen::ReportSize(width, height);
            StepSeconds(1.5f);
            expectTheEdgesFilled(Screenshot("story-shape-" + shape), shape);
            const auto parts = layout();
            EXPECT_GE(parts.size(), 4u) << "the dialogue does not show its frame and its buttons";
            for (const auto& [path, part] : parts) {
                if (path == "background") continue;
                EXPECT_TRUE(part.x >= -0.001f && part.y >= -0.001f && part.XMax() <= 1.001f && part.YMax() <= 1.001f)
                    << path << " stands at " << part.ToString() << " of the window";
                // The frame and the buttons keep to the window's foot and top, whatever its shape, rather than float
                // in a strip at its middle.
                EXPECT_LT(std::min(part.y, 1 - part.YMax()), 0.15f)
                    << path << " floats at " << part.ToString() << " of the window";
            }
            ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Review"));
            StepSeconds(0.5f);
            const engine::Bitmap log = Screenshot("story-log-" + shape);
            const engine::Vec2 size = engine::Screen::Size();
            int32_t bright = 0;
            for (const engine::Vec2 point : {engine::Vec2(1, 1), engine::Vec2(1, size.y / 2),
                                             engine::Vec2(size.x - 2, 1), engine::Vec2(size.x - 2, size.y / 2),
                                             engine::Vec2(size.x / 2, 1), engine::Vec2(size.x / 2, size.y - 2)}) {
                const engine::Color seen = log.Pixel(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
                bright += seen.r + seen.g + seen.b > kDimmed;
            }
            EXPECT_EQ(bright, 0) << "the log leaves the window's edges undimmed at " << bright << " points";
            // Its lines start under its way back, at the top, rather than at the middle of a tall window.
            const Ref<SceneObject> lines = InDialogue("Talk/Review/Scroll/Viewport/Grid");
            ASSERT_TRUE(lines);
            const engine::Rect list = UiOnScreen(lines);
            EXPECT_LT(1 - list.YMax() / size.y, 0.2f) << "the log's lines start at " << list.ToString();
            ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Review/Back"));
            StepSeconds(0.5f);
        }
    };
    expectFitted({{2560, 1080}, {720, 1280}, {1000, 1000}, {3840, 1080}, {2100, 900}, {2560, 720}}, "");
    engine::Screen::ReportSize(kNarrowWidth, kNarrowHeight);
    StepSeconds(1.5f);
    expectTheSame(layout(), changed, "back in the narrower window");
    // The branch that the second answer leads into stands over the story as the story does, at the shapes furthest
    // from the design's.
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Auto"));
    ASSERT_TRUE(StepUntil([] { return ShownInDialogue("SelectGrid/Select2"); }, 1200)) << Where();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("SelectGrid/Select2"));
    ASSERT_TRUE(StepUntil([&] { return Dialogues() > 1 && told(); }, 1200)) << "no branch tells; " << Where();
    if (ShownInDialogue("Talk/Top/AutoOff")) ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/AutoOff"));
    StepSeconds(0.5f);
    expectFitted({{720, 1280}, {2560, 1080}}, "branch-");
    engine::Screen::ReportSize(kNarrowWidth, kNarrowHeight);
    StepSeconds(1.5f);
    ASSERT_NO_FATAL_FAILURE(SkipTheStory());
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
    ASSERT_NO_FATAL_FAILURE(LeaveTheMap());

    // The tower's story, opened in the narrower window, shows as the landing's did once changed to it; and changed
    // back to the default window, as the landing's did when it opened there.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil(told, 3000)) << Where();
    StepSeconds(1.5f);
    expectTheEdgesFilled(Screenshot("story-shape-narrow"), "narrow");
    expectTheSame(layout(), changed, "opened in the narrower window");
    engine::Screen::ReportSize(kWidth, kHeight);
    StepSeconds(1.5f);
    expectTheEdgesFilled(Screenshot("story-shape-back"), "back");
    expectTheSame(layout(), wide, "changed back to the default window");
}

TEST_F(StoryTest, TheLandingsStoryStageWhichHasNoFightIsPassedWhereTheMapStaysAndItsBackButtonLeadsHome) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    // The map's deck button opens the deck, as the collection's does, and the map is there again after it.
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(kLanding));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelChapterGame", "Deck"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelDeck"); }, 300)) << Where();
    StepSeconds(0.5f);
    Screenshot("story-deck");
    EXPECT_EQ(Text("UIPanelDeck", "Title"), Lua<std::string>("return DeckMgr.GetList()[1].deckName"));
    EXPECT_FALSE(Open("UIPanelDeckBuild")) << "the deck stands in for the builder";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelDeck", "Close"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelDeck"); }, 300)) << Where();
    ASSERT_TRUE(Open("UIPanelChapterGame")) << Where();

    // The landing's fight first, after its story.
    Mouse().Click(OnTheMap(NodeOf(kLanding)));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 3000)) << Where();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << Where();
    ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Top/Skip"); }, 600)) << Where();
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Skip"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
    ASSERT_NO_FATAL_FAILURE(LeaveTheMap());

    // The map after that first win: the chapel's opening has played, the landing's fight is ticked, and the chapel
    // is the one to fight.
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(kLanding));
    Screenshot("story-badges");
    const auto moved = {
        std::pair<int32_t, std::string_view>{kLanding, kTick}, {kOysterBeds, kFrame}, {kChapel, kFrame}};
    ExpectBadges(moved, "after the landing's fight");
    EXPECT_FALSE(NodeOf(kChapel)->isLock) << Where();

    // Then its story stage: the ferryman asks the traveller's name, no fight comes, the stage is passed, and the map
    // stays to go on from.
    Mouse().Click(OnTheMap(NodeOf(kLanding)));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 3000)) << Where();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << "the story stage tells nothing; " << Where();
    for (int look = 0; Dialogues() > 0; ++look) {
        ASSERT_LT(look, 120) << "the naming story stalls at \"" << DialogueText() << "\"; " << Where();
        if (Open("UIPanelGenderSelect")) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelGenderSelect", "He"));
        } else if (const Ref<SceneObject> line = InDialogue("ClickArea"); line && line->IsActiveInHierarchy()) {
            Mouse().Click(line);
        }
        StepSeconds(1);
    }
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return PVEDataMgr.passedStages[202] == true"); }, 600)) << Where();
    StepSeconds(1);
    EXPECT_FALSE(Open("UIPanelBattleChangeCard"));
    const Ref<SceneObject> map = Widget("UIPanelChapterGame");
    ASSERT_TRUE(map && map->IsActiveInHierarchy()) << Where();
    // Both stages passed, a tap on the landing still shows its stages, and they close again.
    Mouse().Click(OnTheMap(NodeOf(kLanding)));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 600)) << "the landing opens nothing; " << Where();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Close"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelPVEMapStage"); }, 300)) << Where();

    // A click on the chapel walks the avatar there, where its stages open: the drum has turned it to the top, the
    // sections turned over the top have gone, and what is left stands apart and clear of the stages.
    ASSERT_TRUE(InView(NodeOf(kChapel))) << Where();
    Mouse().Click(OnScreen(NodeOf(kChapel)->icon->WorldBounds()).Center());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 3000)) << Where();
    StepSeconds(1);
    Screenshot("story-chapel");
    EXPECT_TRUE(NodeOf(kChapel)->inSectionObj->IsActiveInHierarchy()) << "the avatar stands at the chapel";
    EXPECT_EQ(Text("UIPanelPVEMapStage", "Name"), "沉没的礼拜堂");
    const Parts atTheChapel = ShownParts({kLanding, kOysterBeds, kChapel});
    EXPECT_TRUE(InView(NodeOf(kChapel))) << Layout(atTheChapel);
    ExpectApart(atTheChapel, Screen());
    const Ref<SceneObject> sheet = Widget("UIPanelPVEMapStage")->FindChild("Sheet");
    ASSERT_TRUE(sheet);
    const engine::Rect stages = UiOnScreen(sheet);
    for (const auto& [what, rect] : atTheChapel) {
        EXPECT_FALSE(rect.Overlaps(stages))
            << what << " lies under the stages at " << stages.ToString() << ": " << Layout(atTheChapel);
    }
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Close"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelPVEMapStage"); }, 300)) << Where();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelChapterGame", "Back"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    // At the next login the map shows where the server's progress stands, and tells of no place newly reached.
    ASSERT_NO_FATAL_FAILURE(LogOut());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
    ASSERT_TRUE(StepUntil([] { return NodeOf(kChapel) != nullptr; })) << Where();
    const Ref<SceneObject> guide = Widget("UIPanelChapterGame")->FindChild("GuidLayer");
    ASSERT_TRUE(guide);
    EXPECT_FALSE(guide->IsActiveInHierarchy()) << "the chapel's opening plays again; " << Where();
    StepSeconds(1);
    ExpectBadges(moved, "at the next login");

    // The program started anew, on a data folder of its own, finds the progress where the server has it: the chapel
    // is the one to fight, and no opening is due.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelChapterGame", "Back"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(LogOut());
    const std::string package = TempFolder() + "/package", data = TempFolder() + "/data";
    InstallPackage(BuiltSample(true), package, Servers().WebUrl());
    DrivenPlayer restarted(package, data, data + ".log");
    ASSERT_TRUE(restarted.StartAndLogIn("wren", "moor")) << restarted.Errors();
    ASSERT_TRUE(restarted.Until("UI.open.UIPanelUIMain ~= nil")) << restarted.Errors();
    ASSERT_TRUE(restarted.Do("widget UIPanelUIMain Campaign", "Clicked Campaign of UIPanelUIMain"))
        << restarted.Errors();
    ASSERT_TRUE(restarted.Until("UI.open.UIPanelChapterGame ~= nil")) << restarted.Errors();
    EXPECT_EQ(restarted.Ask("return PVEDataMgr.GetCurrentCanFightSection() .. '/' .. PVEDataMgr.GetLastFightSection()"),
              "3/3");
    EXPECT_EQ(restarted.Ask("return PVEDataMgr.CheckSectionUnlock(23)"), "true");
    EXPECT_EQ(restarted.Process().Stop(), 0) << restarted.Errors();
}

TEST_F(StoryTest, AJoystickWalkKeepsTheAvatarUprightOnTheMapWithTheHoundAtHeelAndTheKnobComesBack) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    ASSERT_NO_FATAL_FAILURE(WinTheLandingsFight());
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(kLanding));
    const Ref<SceneObject> knob = Widget("UIPanelChapterGame")->FindChild("TouchMove/MoveArea/Handle");
    ASSERT_TRUE(knob);
    struct Push {
        engine::Vec2 by;
        float seconds;
        const char* name;
    };
    for (const Push& push :
         {Push{{0, -70}, 2, "down"}, Push{{70, 0}, 3, "right"}, Push{{0, 70}, 3, "up"}, Push{{-70, 0}, 3, "left"}}) {
        SCOPED_TRACE(push.name);
        ASSERT_NO_FATAL_FAILURE(Walk(push.by, push.seconds));
        StepSeconds(1);
        Screenshot(engine::Format("story-joystick-{0}", push.name));
        EXPECT_EQ(Cast<engine::UiTransform>(knob->GetTransform())->AnchoredPosition(), engine::Vec2::Zero())
            << "the knob is back in the middle";
        // She walks no further than the screen's edges, where the drum turns instead, and stands upright, whichever
        // way she faces, with the hound at her heel once she stands still.
        const Ref<SceneObject> leader = MapObject("PlayerRoot/Player");
        ASSERT_TRUE(leader);
        const engine::Vec3 feet = MapCamera()->WorldToScreen(leader->GetTransform()->Position());
        EXPECT_TRUE(Screen().Contains({feet.x, feet.y})) << "the avatar leaves the screen: " << Avatar().ToString();
        EXPECT_GT(engine::Vec3::Dot(leader->GetTransform()->Rotation() * engine::Vec3::Up(), engine::Vec3::Up()),
                  0.999f);
        // As drawn: the figure stands up on the screen, and all of it is on the screen.
        const engine::Vec3 head =
            MapCamera()->WorldToScreen(leader->GetTransform()->Position() +
                                       leader->GetTransform()->Rotation() * engine::Vec3::Up() * kFigureHeight);
        const float lean = std::atan2(std::abs(head.x - feet.x), head.y - feet.y) * 180 / std::numbers::pi_v<float>;
        EXPECT_LT(lean, kMostLean) << "the avatar is drawn leaning, from " << feet.x << ", " << feet.y << " to "
                                   << head.x << ", " << head.y;
        EXPECT_EQ(engine::Rect::Intersection(Avatar(), Screen()), Avatar())
            << "the avatar is drawn off the screen: " << Avatar().ToString();
        for (const Ref<ZR::FollowPlayer>& hound : SceneObject::FindComponents<ZR::FollowPlayer>()) {
            EXPECT_LT(engine::Vec3::Distance(hound->GetTransform()->Position(), leader->GetTransform()->Position()),
                      kAtHeel)
                << "the hound lags";
        }
    }
    ASSERT_EQ(SceneObject::FindComponents<ZR::FollowPlayer>().size(), 1u) << "the landing's win brings the hound";
    // Pushed back up at the screen's edge, the drum turned back as far as the landing, and no further: the sections
    // are in view again, apart from one another.
    EXPECT_TRUE(InView(NodeOf(kLanding))) << Where();
    Parts sections = ShownParts({kLanding, kOysterBeds, kChapel});
    sections.erase(sections.begin());
    ExpectApart(sections, Screen());
}

/// An answer to the ferryman's question, the first going on with his story and the second telling the river's first,
/// and the telling of the story: his (0) or hers (1), as the traveller chose on the naming window.
struct Telling {
    int32_t answer;
    int32_t gender;
    const char* name;
};

class AutoModeTest : public StoryTest, public testing::WithParamInterface<Telling> {};

TEST_P(AutoModeTest, TellsTheFerrysStoryThroughTheAnswerChosenToItsEndAndTheFight) {
    const auto [answer, gender, name] = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    if (gender == 1) {
        // The traveller chooses "she" on the naming window, which the ferry's other telling follows.
        Lua<std::string>("UI.Open('UIPanelGenderSelect') return ''");
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelGenderSelect"); })) << Where();
        StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelGenderSelect", "She"));
        ASSERT_TRUE(StepUntil([] { return !Open("UIPanelGenderSelect"); })) << Where();
        ASSERT_EQ(QVClient::QVGameAccountMgr::Ins()->Gender(), 1);
    }
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(kLanding));
    Mouse().Click(OnTheMap(NodeOf(kLanding)));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 3000)) << Where();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
    ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Top/Auto"); }, 3000)) << Where();
    EXPECT_THAT(ZR::DialogManager::Ins()->dialogList.back()->GetSceneObject()->Name(),
                testing::StartsWith(gender == 1 ? "S102" : "S100"))
        << "the telling that the traveller's choice asks for";
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Auto"));
    ASSERT_TRUE(StepUntil([] { return ShownInDialogue("SelectGrid/Select2"); }, 1200)) << Where();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue(engine::Format("SelectGrid/Select{0}", answer + 1)));

    // The second answer tells the river's line over the ferry's story, in the ferryman's voice, and then the ferry's
    // story goes on.
    if (answer == 1) {
        ASSERT_TRUE(StepUntil([] { return DialogueText().find("河水低语") != std::string::npos; }, 600)) << Where();
        EXPECT_EQ(Dialogues(), 2u) << "the river's line is a branch over the ferry's story";
        StepSeconds(1);
        Screenshot(engine::Format("story-river-{0}", name));
        EXPECT_EQ(DialogueText("TalkUI/TalkName/TalkName"), "摆渡人") << "the river's line is the ferryman's";
        EXPECT_TRUE(ZR::DialogManager::Ins()->IsAutoMode()) << Where();
    }
    // Auto mode runs on to the story's end, and its fight begins.
    ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 1200))
        << "the story stalls at \"" << DialogueText() << "\"; " << Where();
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleChangeCard"); }, 1200)) << Where();
    EXPECT_EQ(TimesLogged("has no parameter"), 0) << "the dialogues' animations are asked for what they lack";
}

INSTANTIATE_TEST_SUITE_P(Answers, AutoModeTest,
                         testing::Values(Telling{0, 0, "GoingOn"}, Telling{1, 0, "ListeningToTheRiver"},
                                         Telling{0, 1, "GoingOnInHerTelling"},
                                         Telling{1, 1, "ListeningToTheRiverInHerTelling"}),
                         [](const testing::TestParamInfo<Telling>& info) { return std::string(info.param.name); });

/// A window's size and language, and a name for them.
struct WindowSize {
    int32_t width, height;
    const char* name;
    const char* language = "";
};

class MapInViewTest : public StoryTest, public testing::WithParamInterface<WindowSize> {
protected:
    MapInViewTest() : StoryTest(GetParam().width, GetParam().height) {}
};

TEST_P(MapInViewTest, EachSectionsMarkerItsNameAndTheAvatarStandApartAtEveryStopAndATapOnAMarkerReachesIt) {
    const WindowSize size = GetParam();
    const bool english = std::string_view(size.language) == "en";
    ASSERT_NO_FATAL_FAILURE(EnterAsWren(size.language));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(kLanding));
    StepSeconds(1);
    Screenshot(engine::Format("story-map-{0}", size.name));

    // Everything that the map shows, by what it is: no two of them overlap, and each lies on the screen.
    std::vector<std::pair<int32_t, Ref<ZR::UISectionItem>>> shown;
    for (const int32_t id : {kLanding, kOysterBeds, kChapel}) {
        const Ref<ZR::UISectionItem> node = NodeOf(id);
        ASSERT_TRUE(node) << Where();
        if (InView(node)) shown.emplace_back(id, node);
    }
    EXPECT_EQ(shown.size(), 3u) << "the landing shows all three sections of the saltings";
    const Parts parts = ShownParts({kLanding, kOysterBeds, kChapel});
    const std::string layout = Layout(parts);
    ExpectApart(parts, Screen());
    // A tall window draws the map larger than the design's width would, where a marker is some 4% of the window's
    // width across.
    if (size.width < size.height) {
        EXPECT_GE(OnScreen(NodeOf(kLanding)->icon->WorldBounds()).width / Screen().width, 0.052f)
            << "the map is small in a tall window: " << layout;
    }
    if (english) EXPECT_EQ(NodeOf(kLanding)->sectionName->text, "Saltmarsh Landing");

    // A tap on the middle of a marker reaches its node, and one on a name or the avatar reaches none.
    for (const auto& [id, node] : shown) {
        const std::string name = node->sectionName->text;
        EXPECT_EQ(Tapped(OnScreen(node->icon->WorldBounds()).Center()), node) << name << "'s marker; " << layout;
        EXPECT_FALSE(Tapped(OnScreen(node->sectionName->WorldBounds()).Center())) << name << "'s name; " << layout;
    }
    EXPECT_FALSE(Tapped(Avatar().Center())) << "the avatar; " << layout;

    // A tap on the chapel, still locked, says why, in the player's language.
    Mouse().Click(OnScreen(NodeOf(kChapel)->icon->WorldBounds()).Center());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 600)) << "the locked chapel says nothing";
    EXPECT_EQ(BoxText(), english ? "This section is still shrouded in mist: first win the fight before it."
                                 : "这一段仍笼罩在雾中：先赢下它前面的一战。");
    ASSERT_NO_FATAL_FAILURE(AnswerBox());

    // As a player taps them: the landing where the avatar stands shows its stages; the oyster beds, further off and
    // open, take the avatar there, where their story on the map begins.
    Mouse().Click(OnScreen(NodeOf(kLanding)->icon->WorldBounds()).Center());
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 600)) << Where();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Close"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelPVEMapStage"); }, 300)) << Where();
    StepSeconds(1.5f);
    const Ref<ZR::UISectionItem> oysters = NodeOf(kOysterBeds);
    Mouse().Click(OnScreen(oysters->icon->WorldBounds()).Center());
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 3000)) << Where();
    EXPECT_TRUE(oysters->inSectionObj->IsActiveInHierarchy()) << "the avatar went elsewhere";
    EXPECT_FALSE(NodeOf(kLanding)->inSectionObj->IsActiveInHierarchy()) << "the avatar stayed on the landing";

    // Where each stop leaves the avatar, what the map shows stands apart: once the oyster beds' story is skipped,
    // their event passed, they leave the map and the avatar steps back to the landing, the nearest open node, where
    // it stands behind the landing's marker; and at the chapel, which the landing's fight opens, beside the stages
    // that it shows.
    ASSERT_NO_FATAL_FAILURE(SkipTheStory());
    ASSERT_TRUE(StepUntil(TheMapShows, 600)) << Where();
    StepSeconds(1.5f);
    Screenshot(engine::Format("story-map-{0}-oysters", size.name));
    EXPECT_TRUE(NodeOf(kLanding)->inSectionObj->IsActiveInHierarchy())
        << "the avatar did not step back to the landing; " << Where();
    ExpectApart(ShownParts({kLanding, kOysterBeds, kChapel}), Screen(), Gap(), NodeOf(kLanding)->sectionName->text);
    ASSERT_NO_FATAL_FAILURE(TurnTheDrumTo(kLanding, true));
    ASSERT_NO_FATAL_FAILURE(OpenTheStages(kLanding));
    Servers().Order("battle_scenario", R"({"name": "short"})");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
    ASSERT_NO_FATAL_FAILURE(SkipTheStory());
    ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
    ASSERT_NO_FATAL_FAILURE(LeaveTheResultForTheMap());
    if (Open("UIPanelPVEMapStage")) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Close"));
        ASSERT_TRUE(StepUntil([] { return !Open("UIPanelPVEMapStage"); }, 300)) << Where();
        StepSeconds(1.5f);
    }
    ASSERT_NO_FATAL_FAILURE(TurnTheDrumTo(kChapel, false));
    // As the sample's guide tells it: one click on the chapel, away from the avatar, sends the avatar there and shows
    // the chapel's stages once it has arrived; and with them closed, one click where it stands shows them at once.
    for (const bool away : {true, false}) {
        SCOPED_TRACE(away ? "a click away" : "a click where the avatar stands");
        Mouse().Click(OnTheMap(NodeOf(kChapel)));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 600)) << "no stages show; " << Where();
        StepSeconds(0.5f);
        EXPECT_TRUE(NodeOf(kChapel)->inSectionObj->IsActiveInHierarchy()) << "the avatar is not at the chapel";
        EXPECT_EQ(Text("UIPanelPVEMapStage", "Name"), NodeOf(kChapel)->sectionName->text);
        if (away) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Close"));
            ASSERT_TRUE(StepUntil([] { return !Open("UIPanelPVEMapStage"); }, 300)) << Where();
            StepSeconds(1.5f);
        }
    }
    StepSeconds(1);
    Screenshot(engine::Format("story-map-{0}-chapel", size.name));
    const Parts atTheChapel = ShownParts({kLanding, kOysterBeds, kChapel});
    ExpectApart(atTheChapel, Screen(), Gap(), NodeOf(kChapel)->sectionName->text);
    const engine::Rect stages = UiOnScreen(Widget("UIPanelPVEMapStage")->FindChild("Sheet"));
    for (const auto& [what, rect] : atTheChapel) {
        EXPECT_FALSE(rect.Overlaps(stages))
            << what << " lies under the stages at " << stages.ToString() << ": " << Layout(atTheChapel);
    }
}

// The default window's shape, a phone's wider one and an old monitor's narrower one, which the longer English names
// try hardest, a large window in English, whose longer names reach furthest towards the chapel and its stages, and tall
// ones, in which the map closes in as far as its sections' names let it: the English names reach furthest.
INSTANTIATE_TEST_SUITE_P(Windows, MapInViewTest,
                         testing::Values(WindowSize{640, 360, "wide"}, WindowSize{800, 360, "wider"},
                                         WindowSize{480, 360, "narrow"}, WindowSize{480, 360, "narrowInEnglish", "en"},
                                         WindowSize{1280, 720, "largeInEnglish", "en"},
                                         WindowSize{720, 1280, "tallInEnglish", "en"}, WindowSize{720, 1280, "tall"},
                                         WindowSize{1080, 1920, "tallerInEnglish", "en"},
                                         WindowSize{540, 720, "portraitInEnglish", "en"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
