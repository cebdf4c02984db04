/*
 * Fills a map node from the stage service and the map show table, then starts the selection
 * sequence when the node is clicked. SetItemData must succeed first, because a click passes on the
 * level id stored there. The click stamp is shared by the nodes of this class, so a click on one
 * also holds back the others.
 */
#include "tower/ui/infi_map_item.h"

#include "assets/sound/qv_audio_mgr.h"
#include "engine/object/format.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/text/world_text.h"
#include "engine/time/clock.h"
#include "tables/card.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "tower/infi_map_show_service.h"
#include "tower/infi_stage_service.h"
#include "ui/windows/ui_resource_ctrl.h"

namespace ZR {

void InfiMapItem::SetColliderEnable(bool val) {
    if (reactCol) reactCol->SetEnabled(val);
}

// An unknown level leaves the node as it was. Indexes 1 to 3 are the row right above the current
// level's slot, and only these become available.
void InfiMapItem::SetItemData(int32_t index, int32_t levelId) {
    const Ref<InfiStageService::LevelInfo> level = InfiStageService::Instance()->GetLevelInfoById(levelId);
    if (!level) return;
    m_levelId = level->LevelId;
    const Ref<Table::InfiMapShowDefine> row =
        ZRTable::Instance()->card()->GetInfiMapShowByID(static_cast<Table::LevelType>(level->LevelType));
    if (!row) return;
    if (mapItemSprite && resctl) resctl->SetSpirteRenderer(mapItemSprite, row->IconPath());
    DiffAvailableItem(index >= 1 && index <= 3, row->IconPath(), row->TitleName());
}

void InfiMapItem::DiffAvailableItem(bool val, std::string texPath, std::string titleName) {
    SetColliderEnable(val);
    // The title's parent object is switched, so whatever else sits under it appears and vanishes
    // with the title.
    if (textCom) {
        if (const Ref<Transform> frame = textCom->GetTransform()->Parent()) frame->GetSceneObject()->SetActive(val);
    }
    if (!val) return;
    if (textCom) textCom->text = std::move(titleName);
    // The overlay is made once and reused; its local position and scale are reset so that it lies
    // exactly on the node.
    if (!highlightInsCom && highlightBlueprint) {
        if (const Ref<SceneObject> overlay = engine::Instantiate(highlightBlueprint, GetSceneObject())) {
            highlightInsCom = overlay->GetComponent<engine::SpriteRenderer>();
            overlay->GetTransform()->SetLocalPosition({0, 0, 0});
            overlay->GetTransform()->SetLocalScale({1, 1, 1});
        }
    }
    if (highlightInsCom && resctl) resctl->SetSpirteRenderer(highlightInsCom, engine::Format("{0}_add", texPath));
}

void InfiMapItem::OnPointerClick(Ref<engine::PointerEvent>) {
    // A click 2 seconds after an accepted one is dropped and does not move the stamp, so the wait
    // is not prolonged.
    if (engine::Clock::UtcTicks() - *LastClickSec < ClickTh) return;
    *LastClickSec = engine::Clock::UtcTicks();
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    if (show->IsDirectorPlaying()) return;
    const Ref<Transform> parent = GetTransform()->Parent();
    // The target is the grandparent transform, or none without a parent, and it is recorded before
    // the sequence starts.
    show->RecordTargetInfo(parent ? parent->Parent() : nullptr, m_levelId);
    show->PlayDirector();
    QVClient::QVAudioMgr::PlayCommonSFX(clickSoundPath, false);
}

}  // namespace ZR
