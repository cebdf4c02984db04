// A player on the story's roads, against the stand-in server: the chapter map's nodes and where its camera shows them,
// and the dialogues that the stories put over the screens, read and clicked by their paths.
//
//   ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
//   ASSERT_TRUE(StepUntil([] { return NodeOf(21) != nullptr; }));
//   Mouse().Click(OnTheMap(NodeOf(21)));
//   ASSERT_TRUE(StepUntil([] { return !DialogueText().empty(); }, 600));

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/sequence/director.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "player/pve/chapter_data.h"
#include "story/dialog_manager.h"
#include "story/pve/ui_section_item.h"
#include "support/game/battle_driver.h"
#include "tables/rows/pve.h"

namespace testing_support {

class StoryDriver : public BattleDriver {
protected:
    using BattleDriver::BattleDriver;

    static constexpr std::string_view kLineText = "TalkUI/TalkFram/Text";

    /// The map's node of the section with that SectionID; none while the map shows no such node.
    static Ref<ZR::UISectionItem> NodeOf(int32_t sectionId) {
        for (const Ref<ZR::UISectionItem>& item : SceneObject::FindComponents<ZR::UISectionItem>()) {
            const Ref<QVClient::SectionData> section = item->Section();
            if (section && section->sectionInfo && section->sectionInfo->SectionID() == sectionId) return item;
        }
        return nullptr;
    }

    /// The chapter map's own camera, which draws it and which the pointer's ray goes out from; none without a map.
    static Ref<engine::Camera> MapCamera() {
        for (const Ref<engine::Camera>& each : SceneObject::FindComponents<engine::Camera>()) {
            if (each->GetSceneObject()->Name() == "ScenceCamera") return each;
        }
        return nullptr;
    }

    /// A node's spot on the screen, as the map's camera shows it.
    static engine::Vec2 OnTheMap(const Ref<ZR::UISectionItem>& node) {
        const Ref<engine::Camera> camera = MapCamera();
        EXPECT_TRUE(camera) << "the map has no camera; " << Standing();
        if (!camera || !node || !node->icon) return {};
        const engine::Vec3 spot = camera->WorldToScreen(node->icon->GetTransform()->Position());
        return {spot.x, spot.y};
    }

    /// The badges of a section's state beside its marker, by the name of their picture.
    static constexpr std::string_view kFrame = "frame";  ///< the one to fight
    static constexpr std::string_view kDot = "disc";     ///< locked
    static constexpr std::string_view kTick = "check";   ///< cleared

    /// The picture that a node's badge shows; empty while it shows none.
    static std::string BadgeOf(const Ref<ZR::UISectionItem>& node) {
        if (!node || !node->nameBg || !node->nameBg->sprite) return "";
        return node->nameBg->sprite->Name();
    }

    /// Waits while the map plays the opening of a section newly reached, which holds the map's input back and takes
    /// the taps off the section's marker until its unlocking has shown.
    [[nodiscard]] testing::AssertionResult StepUntilNoOpening() {
        // The map begins an opening two frames after it is shown, and the section unlocks half a second later, while
        // the camera moves or, where it holds on the avatar's section, at once.
        constexpr float kUntilTheUnlockBegins = 0.8f;
        StepSeconds(kUntilTheUnlockBegins);
        return StepUntil(
            [] {
                const Ref<SceneObject> map = Widget("UIPanelChapterGame");
                const Ref<SceneObject> layer = map ? map->FindChild("GuidLayer") : nullptr;
                if (!layer || layer->IsActiveInHierarchy()) return false;
                for (const Ref<ZR::UISectionItem>& item : SceneObject::FindComponents<ZR::UISectionItem>()) {
                    const Ref<SceneObject> hit = item->colliderContainer;
                    const Ref<engine::BoxCollider> box = hit ? hit->GetComponent<engine::BoxCollider>() : nullptr;
                    if (box && !box->Enabled()) return false;
                }
                return true;
            },
            600);
    }

    /// Whether the map shows the section's node: the drum has it in view, and it has grown to its size.
    static bool SectionInView(int32_t section) {
        const Ref<ZR::UISectionItem> node = NodeOf(section);
        return node && node->GetSceneObject()->IsActiveInHierarchy() && node->isAppear &&
               node->GetTransform()->LocalScale().x > 0.99f;
    }

    /// Pushes the map's joystick up or down until the drum brings the section into view.
    void TurnTheDrumTo(int32_t section, bool up) {
        if (SectionInView(section)) return;
        const Ref<SceneObject> stick = Widget("UIPanelChapterGame")->FindChild("TouchMove/MoveArea");
        ASSERT_TRUE(stick) << Standing();
        const engine::Vec2 middle = ScreenSpot(stick).position;
        auto mouse = Mouse();
        mouse.Press(middle);
        mouse.SlideTo(middle + engine::Vec2{0, up ? 70.f : -70.f}, 10);
        const bool seen = StepUntil([section] { return SectionInView(section); }, 600);
        mouse.Release();
        StepSeconds(1);
        ASSERT_TRUE(seen) << "the drum does not bring section " << section << " into view; " << Standing();
    }

    /// Pushes the map's joystick from its middle by that many pixels and holds it so for a while.
    void Walk(engine::Vec2 push, float seconds) {
        const Ref<SceneObject> stick = Widget("UIPanelChapterGame")->FindChild("TouchMove/MoveArea");
        ASSERT_TRUE(stick) << Standing();
        const engine::Vec2 middle = ScreenSpot(stick).position;
        auto mouse = Mouse();
        mouse.Press(middle);
        mouse.SlideTo(middle + push, 10);
        StepSeconds(seconds);
        mouse.Release();
        StepSeconds(0.5f);
    }

    /// Where a box of the scene shows on the screen, as the map's camera draws it.
    static engine::Rect OnScreen(const engine::Bounds& box) {
        const Ref<engine::Camera> camera = MapCamera();
        if (!camera) return {};
        std::optional<engine::Rect> seen;
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 half = box.HalfSize();
            const engine::Vec3 point =
                box.center + engine::Vec3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                          (corner & 4) ? half.z : -half.z);
            const engine::Vec3 spot = camera->WorldToScreen(point);
            const engine::Rect dot(spot.x, spot.y, 0, 0);
            seen = seen ? engine::Rect::Union(*seen, dot) : dot;
        }
        return *seen;
    }

    /// Where a widget's rectangle shows on the screen, through its canvas's camera.
    static engine::Rect UiOnScreen(const Ref<SceneObject>& widget) {
        engine::Canvas::UpdateAll();
        const Ref<engine::UiTransform> rect = Cast<engine::UiTransform>(widget->GetTransform());
        const Ref<engine::Canvas> canvas = engine::Canvas::Around(widget);
        if (!rect || !canvas) return {};
        std::optional<engine::Rect> seen;
        for (const engine::Vec3& corner : rect->WorldCorners()) {
            const engine::Vec2 spot = engine::UiTransform::WorldToScreen(corner, canvas->EventCamera());
            const engine::Rect dot(spot.x, spot.y, 0, 0);
            seen = seen ? engine::Rect::Union(*seen, dot) : dot;
        }
        return seen.value_or(engine::Rect());
    }

    /// Clicks the section's marker until its stages show: a click on a section away walks the avatar there first.
    void OpenTheStages(int32_t section) {
        for (int click = 0; click < 3 && !Open("UIPanelPVEMapStage"); ++click) {
            ASSERT_TRUE(SectionInView(section)) << "section " << section << " is out of view; " << Standing();
            Mouse().Click(OnTheMap(NodeOf(section)));
            (void)StepUntil([] { return Open("UIPanelPVEMapStage"); }, 400);
        }
        ASSERT_TRUE(Open("UIPanelPVEMapStage")) << "section " << section << " shows no stages; " << Standing();
        StepSeconds(0.5f);
    }

    /// Skips the story by its button, agreeing to the question that the first skip of an account asks.
    void SkipTheStory() {
        ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Top/Skip"); }, 3000)) << Standing();
        StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Skip"));
        if (StepUntil([] { return Open("UIPanelMessageBox"); }, 60)) ASSERT_NO_FATAL_FAILURE(AnswerBox());
        ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 600)) << Standing();
    }

    /// Whether the chapter map is up and shown, with no story over it.
    static bool TheMapShows() {
        const Ref<SceneObject> map = Open("UIPanelChapterGame") ? Widget("UIPanelChapterGame") : nullptr;
        return map && map->IsActiveInHierarchy() && Dialogues() == 0;
    }

    /// Continues from the result of a stage's battle started from the map, which leads back to that map.
    void LeaveTheResultForTheMap() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_TRUE(StepUntil(TheMapShows, 3000)) << "the map does not come back; " << Standing();
        ASSERT_TRUE(StepUntilNoOpening()) << Standing();
        StepSeconds(1);
    }

    /// From the map, with any stages that it shows closed first, back to the home screen by its back button.
    void LeaveTheMap() {
        if (Open("UIPanelPVEMapStage")) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Close"));
            ASSERT_TRUE(StepUntil([] { return !Open("UIPanelPVEMapStage"); }, 300)) << Standing();
        }
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelChapterGame", "Back"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    static size_t Dialogues() { return ZR::DialogManager::Ins()->dialogList.size(); }

    /// An object of the dialogue on top, the main one or its branch, by its path under the dialogue's root; none
    /// without one.
    static Ref<SceneObject> InDialogue(std::string_view path) {
        const std::vector<Ref<engine::Director>>& shown = ZR::DialogManager::Ins()->dialogList;
        return shown.empty() || !shown.back() ? nullptr : shown.back()->GetSceneObject()->FindChild(path);
    }

    static bool ShownInDialogue(std::string_view path) {
        const Ref<SceneObject> object = InDialogue(path);
        return object && object->IsActiveInHierarchy() && object->GetTransform()->LocalScale().x > 0.5f;
    }

    void ClickInDialogue(std::string_view path) {
        const Ref<SceneObject> object = InDialogue(path);
        ASSERT_TRUE(object && object->IsActiveInHierarchy()) << "the dialogue shows no " << path << "; " << Standing();
        Mouse().Click(object);
    }

    /// What a label of the dialogue on top shows, the line being told by default; empty without one.
    static std::string DialogueText(std::string_view path = kLineText) {
        const Ref<SceneObject> object = InDialogue(path);
        const Ref<engine::Label> label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->Text() : "";
    }

    /// The tower's first entry tells the warden's story over the entry panel; its lines run on by themselves once auto
    /// mode is on, and it ends by itself.
    void WatchTheEntryStory(std::string_view picture) {
        ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 1200)) << "the entry's story does not play";
        ASSERT_TRUE(StepUntil([] { return DialogueText().find("这座塔没有顶") != std::string::npos; }, 600))
            << DialogueText();
        StepSeconds(1.5f);
        Screenshot(picture);
        ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Auto"));
        ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 2400)) << "the entry's story does not end";
    }

    /// A new run's choices before its map, as a player who takes what each screen marks first: the class, the hero
    /// and the difficulty, each by its button once the server has answered the one before, and the start shop left
    /// without buying.
    void TakeTheFirstChoicesOfTheRun() {
        for (const char* panel : {"UIPanelInfiSelClass", "UIPanelInfiSelHero", "UIPanelInfiSelDifficulty"}) {
            ASSERT_TRUE(StepUntil([panel] { return Open(panel) && !Lua<bool>("return Network.IsWaiting()"); }, 1200))
                << panel << " did not open";
            ASSERT_NO_FATAL_FAILURE(ClickWidget(panel, "Confirm"));
        }
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiShop") && !Lua<bool>("return Network.IsWaiting()"); }, 1200))
            << "the start shop did not open";
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Leave"));
    }
};

}  // namespace testing_support
