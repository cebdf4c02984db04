// Plays the tower as a player does: its procedure's state as the scripts see it, the run as the server keeps it, and
// the map's levels chosen by clicking them where the map's camera shows them.
//
//   ASSERT_NO_FATAL_FAILURE(ChooseLevel(2, kEvent));  // the map's next level, reached in the event's state

#pragma once

#include "engine/codec/json.h"
#include "engine/scene/physics/collider.h"
#include "engine/sequence/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/ui_transform.h"
#include "support/game/story_driver.h"
#include "tower/infi_map_show_service.h"
#include "tower/ui/infi_event_option.h"
#include "tower/ui/infi_map_item_new.h"

namespace testing_support {

class TowerDriver : public StoryDriver {
protected:
    using StoryDriver::StoryDriver;

    /// The state of the tower's procedure.
    static int State() { return Lua<int>("return QVClient.LuaInterface.InfiInterface.GetCurProcedure().Value"); }
    /// No request of the scripts is on its way.
    static bool Settled() { return Lua<bool>("return not Network.IsWaiting()"); }

    /// The panel's "Confirm" may be pressed.
    static bool ConfirmEnabled(std::string_view panel) {
        const Ref<SceneObject> confirm = Widget(panel, "Confirm");
        return confirm && confirm->GetComponent<engine::Button>()->Interactable();
    }

    /// The run as the server keeps it.
    engine::Json Run() { return Servers().Order("tower", R"({"user": "wren"})"); }

    /// The 3D map stands with its camera, its layout and the walk that goes with the avatar.
    static bool MapBuilt() {
        const Ref<ZR::InfiMapShowService> show = ZR::InfiMapShowService::Instance();
        return show->infiCam && show->IfMapLayoutCreated() && show->IfDirectorCreated();
    }

    /// Clicks the map's node that can be chosen now, where the map camera shows it, until the walk to it starts; the
    /// walk's end sends the level's selection. A click within 3 seconds of the last one is not taken: the player
    /// clicks again.
    void ClickTheNextLevel() {
        const Ref<ZR::InfiMapShowService> show = ZR::InfiMapShowService::Instance();
        Ref<ZR::InfiMapItemNew> next;
        const auto shown = [&] {
            next = nullptr;
            if (!MapBuilt()) return false;
            for (const Ref<ZR::InfiMapItemNew>& node :
                 show->LayoutIns()->GetComponentsInChildren<ZR::InfiMapItemNew>()) {
                if (node->reactCol && node->reactCol->Enabled()) next = node;
            }
            return next != nullptr;
        };
        ASSERT_TRUE(StepUntil(shown, 600))
            << "the map shows no level that can be chosen: camera " << static_cast<bool>(show->infiCam) << ", walk "
            << show->IfDirectorCreated() << ", layout " << show->IfMapLayoutCreated() << ", state " << State();
        for (int tried = 0; tried < kClickTries; ++tried) {
            Mouse().Click(engine::UiTransform::WorldToScreen(next->GetTransform()->Position(), show->infiCam));
            if (StepUntil([&] { return show->IsDirectorPlaying(); }, 30)) return;
            StepSeconds(0.5f);
        }
        FAIL() << "clicks on the next level start no walk";
    }

    /// The map's floor counter as it reads now: the floor where the avatar stands, or walks to once a level is chosen.
    static std::string MapFloor() { return Text("UIPanelInfiMap", "Floor"); }

    /// The button of the event's option shown at that place; none while fewer show. The panel hides an option by
    /// shrinking it to nothing.
    static Ref<SceneObject> OptionButton(size_t place) {
        std::vector<Ref<SceneObject>> shown;
        for (const Ref<ZR::InfiEventOption>& option : SceneObject::FindComponents<ZR::InfiEventOption>()) {
            const Ref<SceneObject> item = option->GetSceneObject();
            if (option->Btn && option->Btn->GetSceneObject()->IsActiveInHierarchy() &&
                item->GetTransform()->LocalScale().x > 0.5f)
                shown.push_back(option->Btn->GetSceneObject());
        }
        return place < shown.size() ? shown[place] : nullptr;
    }

    /// The next level, chosen on the map: the run reaches that level and state.
    void ChooseLevel(int32_t level, int expected) {
        ASSERT_NO_FATAL_FAILURE(ClickTheNextLevel());
        const auto reached = [level, expected] {
            return Lua<int>("return ZR.InfiStageService.Instance:GetCurLevelId()") == level && State() == expected &&
                   Settled();
        };
        ASSERT_TRUE(StepUntil(reached, 1200)) << "level " << level << " left the state at " << State();
    }

    /// The procedure's states.
    static constexpr int kEntry = 0, kMap = 5, kShop = 6, kCamp = 7, kEvent = 8, kChest = 9, kBattleResult = 10;
    static constexpr int kClickTries = 8;
};

}  // namespace testing_support
