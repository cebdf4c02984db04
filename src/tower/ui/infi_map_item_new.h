// One clickable level node of the tower's 3D map: the level kind's title, a click accepted only while the level can
// be chosen (and at most once in 3 seconds across all nodes), and the selection sequence once its "Open" animation
// is over.
//
//   node->SetItemData(slot, levelId);   // slots 1 to 3 are choosable
//   // the authored "Open" clip calls node->OnOpenOver()

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/reset.h"
#include "engine/ui/events/handlers.h"
#include "tower/ui/panel_infi_tower_control.h"

namespace engine {
class Animator;
class BoxCollider;
class Label;
}  // namespace engine

namespace ZR {

class InfiMapItemNew : public PanelInfiTowerControl, public engine::PointerClickHandler {
public:
    static constexpr const char* clickSoundPath = "Sound/UI/ui_combat_010";

    int32_t LevelType() const;
    void SetColliderEnable(bool val);
    /// Binds the node to a level; `index` is the map slot.
    void SetItemData(int32_t index, int32_t levelId);
    /// Switches the collider and the title frame; `texPath` is not used by this form.
    void DiffAvailableItem(bool val, std::string texPath, std::string titleName);
    void OnPointerClick(Ref<engine::PointerEvent> event) override;
    /// Starts the selection once the node's open animation is over, unless one plays already.
    void OnOpenOver();

    AUTHORED Ref<engine::BoxCollider> reactCol;
    /// The title; its parent is the title's frame.
    AUTHORED Ref<engine::Label> textCom;
    AUTHORED Ref<engine::Animator> animator;

    /// The least gap between accepted clicks: 3 seconds in 100-nanosecond ticks.
    static constexpr int64_t ClickTh = 30'000'000;

private:
    /// The last accepted click of any node of this class, in 100-nanosecond ticks of the UTC clock.
    static inline constinit engine::Resettable<int64_t> LastClickSec{engine::ResetStage::Game};
    int32_t m_levelId = 0;
    int32_t m_levelType = 0;
};

}  // namespace ZR
