/*
 * Three pools turn battle events into marks over board slots. Each one subscribes in `Init` to a
 * child scope of the HUD scope and keeps its shown widgets in `dic` by board position, so a
 * repeated show finds the widget already there. A show takes a vacant widget when the position has
 * none, records it and stands it at the slot's tile; a hide drops the record and gives the widget
 * back. `OnReturnToPool` ends the subscriptions and the records, so `Init` has to run again before
 * a pool reacts to events.
 */
#include "battle/hud/widgets/battle_hud_push_arrow.h"

#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/scene/entity.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

namespace {

// Puts a widget at the slot tile of a board position; without a tile it logs and the widget stays where it is.
void PlaceAtSlotTile(BattleHUDUIBase& widget, BattlePosPointer pointer) {
    // A missing field ends in the same log as a missing tile, because both leave `tile` null.
    Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    Ref<Entity> tile = field ? field->GetFanbanEntity(pointer) : nullptr;
    if (!tile) {
        QVLog::Error("fanban entity is null! side={0} index={1}", pointer.ClientSide(), pointer.Index());
        return;
    }
    widget.GetTransform()->SetPosition(tile->Position());
}

// A mark that isn't assigned on the widget is skipped.
void SetMarkActive(const Ref<SceneObject>& mark, bool active) {
    if (mark) mark->SetActive(active);
}

}  // namespace

void BattleHUDPushArrow::ShowArrow(Vec3 direction, bool showAllow, BattlePosPointer pointer) {
    // Only the mark of this one direction changes, so an up call and then a left call for the same
    // slot leave both marks as they were set. A vector such as (0, 2, 0) matches no branch, yet
    // the widget still moves to the slot below.
    if (direction == Vec3(0, 1, 0)) {
        SetMarkActive(upAllowArrow, showAllow);
    } else if (direction == Vec3(0, -1, 0)) {
        SetMarkActive(downAllowArrow, showAllow);
    } else if (direction == Vec3(1, 0, 0)) {
        SetMarkActive(rightAllowArrow, showAllow);
    } else if (direction == Vec3(-1, 0, 0)) {
        SetMarkActive(leftAllowArrow, showAllow);
    }
    PlaceAtSlotTile(*this, pointer);
}

void BattleHUDRecommendPushArrow::ShowArrow(BattlePosPointer pointer, Ref<List<int32_t>> showList) {
    const int32_t count = arrows ? static_cast<int32_t>(arrows->size()) : 0;
    // Show lists count from 1 and `arrows` from 0: with four marks, a list of 1 and 3 turns on
    // indexes 0 and 2 and turns off 1 and 3.
    for (int32_t i = 0; i < count; ++i) SetMarkActive((*arrows)[i], showList && Contains(*showList, i + 1));
    if (!showList) return;
    PlaceAtSlotTile(*this, pointer);
}

void BattleHUDSlotSelectEffect::Show(BattlePosPointer pointer) {
    FaceToCamera = false;
    PlaceAtSlotTile(*this, pointer);
}

// --- Push arrows ---

void BattleHUDPushArrowPool::Init(Ref<Scope::QVScope> parentScope) {
    thisScope = AddPoolScope(parentScope, poolTag());
    if (!thisScope) return;
    thisScope->Listen<BattleEventShowPushArrow>(Bind(this, &BattleHUDPushArrowPool::onArrowShow));
    thisScope->Listen<BattleEventHidePushArrow>(Bind(this, &BattleHUDPushArrowPool::onArrowHide));
}

std::string BattleHUDPushArrowPool::GetPreLoadPath() {
    return BattleUtils::GetGlobalConfigString("BattleRePushArrow");
}

void BattleHUDPushArrowPool::onArrowShow(BattleEventShowPushArrow& evt) {
    Ref<BattleHUDPushArrow> arrow = dic.Find(evt.pointer);
    if (!arrow) {
        arrow = GetVacancyObj();
        // Leaving before `Set` keeps a null widget out of the records, so the next show for this
        // position tries again.
        if (!arrow) return;
        dic.Set(evt.pointer, arrow);
    }
    arrow->ShowArrow(evt.direction, evt.canPush, evt.pointer);
}

void BattleHUDPushArrowPool::onArrowHide(BattleEventHidePushArrow& evt) {
    // `Take` removes the record before the widget goes back, so a later show can't find a widget
    // that the pool may have handed out elsewhere. A hide for a position without a record does
    // nothing.
    if (Ref<BattleHUDPushArrow> arrow = dic.Take(evt.pointer)) ReturnControlObj(arrow);
}

void BattleHUDPushArrowPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    ForgetPoolScope(thisScope);
    dic.Clear();
}

// --- Recommended pushes ---

void BattleHUDRecommendPushArrowPool::Init(Ref<Scope::QVScope> parentScope) {
    tscope = AddPoolScope(parentScope, poolTag());
    if (!tscope) return;
    tscope->Listen<BattleEventShowRecommendPush>(Bind(this, &BattleHUDRecommendPushArrowPool::onArrowShow));
}

std::string BattleHUDRecommendPushArrowPool::GetPreLoadPath() {
    return "UI2/Battle/Battle3DUI/Arrow_Recommend";
}

void BattleHUDRecommendPushArrowPool::onArrowShow(BattleEventShowRecommendPush& evt) {
    // An empty list still counts as a show: the widget stays recorded with all its marks off. Only
    // a null list gives the widgets back.
    if (evt.showList) {
        Ref<BattleHUDRecommendPushArrow> arrow = dic.Find(evt.pointer);
        if (!arrow) {
            arrow = GetVacancyObj();
            if (!arrow) return;
            dic.Set(evt.pointer, arrow);
        }
        arrow->ShowArrow(evt.pointer, evt.showList);
        return;
    }
    // The records stay in place during the walk and are cleared after it, since dropping them one
    // by one would shift the later ones down and the index would skip some.
    for (size_t i = 0; i < dic.Count(); ++i) {
        Ref<BattleHUDRecommendPushArrow> arrow = dic.At(i);
        if (!arrow) continue;
        arrow->ShowArrow(dic.KeyAt(i), nullptr);
        ReturnControlObj(arrow);
    }
    dic.Clear();
}

void BattleHUDRecommendPushArrowPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    ForgetPoolScope(tscope);
    dic.Clear();
}

// --- Slot selection markers ---

void BattleHUDSlotSelectEffectPool::Init(Ref<Scope::QVScope> parentScope) {
    thisScope = AddPoolScope(parentScope, poolTag());
    if (!thisScope) return;
    thisScope->Listen<BattleEventShowSlotSelectEffect>(
        Bind(this, &BattleHUDSlotSelectEffectPool::onShowSlotSelectEffect));
    thisScope->Listen<BattleEventHideSlotSelectEffect>(
        Bind(this, &BattleHUDSlotSelectEffectPool::onHideSlotSelectEffect));
    thisScope->Listen<BattleShowStartEvent>(Bind(this, &BattleHUDSlotSelectEffectPool::onBattleShowStart));
}

std::string BattleHUDSlotSelectEffectPool::GetPreLoadPath() {
    return BattleUtils::GetGlobalConfigString("BattleReSlotSelectEffect");
}

void BattleHUDSlotSelectEffectPool::onShowSlotSelectEffect(BattleEventShowSlotSelectEffect& evt) {
    // A position that already has a marker keeps it, and no second widget is taken.
    if (dic.Contains(evt.pointer)) return;
    Ref<BattleHUDSlotSelectEffect> marker = GetVacancyObj();
    if (!marker) return;
    marker->Show(evt.pointer);
    dic.Set(evt.pointer, marker);
}

void BattleHUDSlotSelectEffectPool::onHideSlotSelectEffect(BattleEventHideSlotSelectEffect& evt) {
    // With `isHideAll` set, `evt.pointer` is not read.
    if (!evt.isHideAll) {
        if (Ref<BattleHUDSlotSelectEffect> marker = dic.Take(evt.pointer)) ReturnControlObj(marker);
        return;
    }
    for (size_t i = 0; i < dic.Count(); ++i)
        if (Ref<BattleHUDSlotSelectEffect> marker = dic.At(i)) ReturnControlObj(marker);
    dic.Clear();
}

void BattleHUDSlotSelectEffectPool::onBattleShowStart(BattleShowStartEvent&) {
    // This handler leaves `dic` alone and asks for the hide through `BattleAPI`.
    BattleAPI::FireEventHideAllSlotSelectEffect();
}

void BattleHUDSlotSelectEffectPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    ForgetPoolScope(thisScope);
    dic.Clear();
}

}  // namespace QVClient::Battle
