// The host part of the tower's map panel: a level layout drawn at random (never the last one twice), one node per
// occupied slot, the hero avatar on the start platform, the selection sequence, the floor counter and a help button.
//
//   panel->ShowUI();
//   panel->SetPanelData();   // builds the map from InfiStageService

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "tower/ui/panel_infi_tower_base.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace ZR {

class InfiMapItemNew;

class UIPanelInfiMap : public PanelInfiTowerBase, public Framework::GameEventListener {
public:
    UIPanelInfiMap();

    void SetPanelData() override;
    /// Wires the help button and marks the map as entered.
    void OnShowUI() override;
    void OnInfiStartUI() override;
    /// Destroys the nodes, the avatar, the layout and the sequence.
    void OnDisableUI() override;
    /// Rebuilds the map when the 3D map scene "ReVivuZo" has loaded.
    void OnReceive(Ref<Framework::GameEvent> ge) override;

    /// The floor counter.
    AUTHORED Ref<engine::Label> CurLevel;
    /// The selection sequence's template.
    AUTHORED std::string CharAssetPath;
    AUTHORED engine::Vec3 CharInitPos{};
    /// The layouts; the one used last is moved to the end.
    AUTHORED std::vector<Ref<SceneObject>> LevelLayoutBlueprint;
    /// The node template of each level kind, at `LevelType` - 1.
    AUTHORED std::vector<Ref<SceneObject>> LevelItemBlueprint;
    AUTHORED Ref<SceneObject> helpPanelObj;
    AUTHORED Ref<engine::Button> helpBtn;

private:
    void DialogFinish();
    void CreateEnv();
    void OnSceneCompleted();
    void rerollLayout();
    void AddExistItem(Ref<SceneObject> layout);
    Ref<InfiMapItemNew> CreateMapItem(Ref<SceneObject> blueprint, Ref<Transform> trans, int32_t index, bool isBoss,
                                      Ref<Transform>& parent);
    void SetStartRole(Ref<SceneObject> layout);
    void CheckBigFloorChange();
    void OpenHelpPanel();

    /// Picked by the last layout draw; -1 for none yet.
    int32_t CurLayoutIndex = -1;
    /// The node of each map slot.
    std::map<int32_t, Ref<InfiMapItemNew>> m_dicMapItem;
    std::string itemFormat = "Platform{0}";
    /// Counts the avatar requests of this panel: only the latest of the current showing places its avatar.
    int32_t avatarRequest = 0;
};

}  // namespace ZR
