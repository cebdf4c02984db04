// The sprite form of a tower map node, with an icon and a highlight overlay. No host code makes or feeds it; the
// scripts may. It throttles its clicks apart from the other form.
//
//   node->SetItemData(slot, levelId);

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/reset.h"
#include "engine/ui/events/handlers.h"
#include "tower/ui/panel_infi_tower_control.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace ZR {

class InfiMapItem : public PanelInfiTowerControl, public engine::PointerClickHandler {
public:
    static constexpr const char* clickSoundPath = "Sound/UI/ui_click";

    void SetColliderEnable(bool val);
    void SetItemData(int32_t index, int32_t levelId);
    /// An available node gets its title and the overlay "<texPath>_add".
    void DiffAvailableItem(bool val, std::string texPath, std::string titleName);
    void OnPointerClick(Ref<engine::PointerEvent> event) override;

    /// The highlight overlay's template.
    AUTHORED Ref<SceneObject> highlightBlueprint;
    AUTHORED Ref<engine::BoxCollider> reactCol;
    AUTHORED Ref<engine::SpriteRenderer> mapItemSprite;
    AUTHORED Ref<engine::WorldText> textCom;

    /// The least gap between accepted clicks: 3 seconds in 100-nanosecond ticks.
    static constexpr int64_t ClickTh = 30'000'000;

private:
    /// The last accepted click of any node of this class, in 100-nanosecond ticks of the UTC clock.
    static inline constinit engine::Resettable<int64_t> LastClickSec{engine::ResetStage::Game};
    int32_t m_levelId = 0;
    /// Made on first need.
    Ref<engine::SpriteRenderer> highlightInsCom;
};

}  // namespace ZR
