/*
 * Fills a map node and handles its selection in two steps. A click only triggers the opening
 * animation, plays the sound and informs the scripts; OnOpenOver then records the target and
 * starts the map's sequence. Both steps depend on SetItemData having stored the level id.
 */
#include "tower/ui/infi_map_item_new.h"

#include "assets/sound/qv_audio_mgr.h"
#include "engine/animation/animator.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics/label.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "tower/infi_map_show_service.h"
#include "tower/infi_stage_service.h"

namespace ZR {

int32_t InfiMapItemNew::LevelType() const {
    return m_levelType;
}

void InfiMapItemNew::SetColliderEnable(bool val) {
    if (reactCol) reactCol->SetEnabled(val);
}

// An unknown level changes nothing. A missing table row skips the title and the collider, but the
// id and type are stored and the Close trigger is still set.
void InfiMapItemNew::SetItemData(int32_t index, int32_t levelId) {
    const Ref<InfiStageService::LevelInfo> level = InfiStageService::Instance()->GetLevelInfoById(levelId);
    if (!level) return;
    m_levelId = level->LevelId;
    m_levelType = level->LevelType;
    const Ref<Table::InfiMapShowDefine> row =
        ZRTable::Instance()->card()->GetInfiMapShowByID(static_cast<Table::LevelType>(m_levelType));
    if (row) DiffAvailableItem(index >= 1 && index <= 3, row->IconPath(), row->TitleName());
    if (animator) animator->SetTrigger("Close");
}

void InfiMapItemNew::DiffAvailableItem(bool val, std::string, std::string titleName) {
    // Set before the label check, so a node without a label still becomes clickable or not.
    SetColliderEnable(val);
    if (!textCom) return;
    if (const Ref<Transform> frame = textCom->GetTransform()->Parent()) frame->GetSceneObject()->SetActive(val);
    if (val) textCom->SetText(std::move(titleName));
}

void InfiMapItemNew::OnPointerClick(Ref<engine::PointerEvent>) {
    // The stamp moves only on an accepted click, so repeated taps do not prolong the wait.
    if (engine::Clock::UtcTicks() - *LastClickSec < ClickTh) return;
    *LastClickSec = engine::Clock::UtcTicks();
    if (animator) animator->SetTrigger("Open");
    QVClient::QVAudioMgr::PlayCommonSFX(clickSoundPath, false);
    QVClient::QVLuaManager::FireEventToLuaInt("Infi_SelStageAnim", 1, 0, 0, 0);
}

void InfiMapItemNew::OnOpenOver() {
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    // A sequence that is already running keeps its target, because this returns before a new one
    // is recorded.
    if (show->IsDirectorPlaying()) return;
    const Ref<Transform> parent = GetTransform()->Parent();
    // The target is the LookAt child of the node's parent, or none without a parent.
    show->RecordTargetInfo(parent ? parent->FindChild("LookAt") : nullptr, m_levelId);
    show->PlayDirector();
}

}  // namespace ZR
