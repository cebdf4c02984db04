#include "battle/flow/qv_operation_data.h"

#include "battle/model/global_data_define.h"
#include "battle/model/unbuilt.h"
#include "core/runtime/mem_obj_pool.h"

namespace QVClient::Battle {

QVOperationData::CardPushInfo::CardPushInfo() = default;

QVOperationData::CardPushInfo::CardPushInfo(int32_t battleSide, int32_t originIndex, int32_t targetIndex)
    : BattleSide(battleSide), OriginIndex(originIndex), TargetIndex(targetIndex) {}

Ref<QVOperationData> QVOperationData::CreateOpData() {
    return MemObjPool<QVOperationData>::GetObj();
}

void QVOperationData::PostTransitionEvent(E_TRANSITIONEVT evt) {
    currentTransitionEvent = evt;
}

void QVOperationData::ResetTransitionEvent() {
    PostTransitionEvent(E_TRANSITIONEVT::NONE);
}

int32_t QVOperationData::BattleSide() const {
    return GlobalDataDefine::BATTLECAMP_ME();
}

Ref<BattlePlayerData> QVOperationData::PlayerData() const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Battle::BattleFullField> QVOperationData::BattleFullField() const {
    BATTLE_UNBUILT();
    return nullptr;
}

bool QVOperationData::IsDragCardFollowing() const {
    return curFollowingCardIndex.IsValid();
}

Ref<ZR::HandCard> QVOperationData::CurFollowingCard() const {
    return GetHandCardByIndex(curFollowingCardIndex);
}

Ref<ZR::HandCard> QVOperationData::CurrentSelectHandCard() const {
    return GetHandCardByIndex(curSelectingHandCardIndex);
}

Ref<ZRCard> QVOperationData::CurrentSelectCardDataModel() const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattleDeploymentAction> QVOperationData::CurDeploymentData() const {
    BATTLE_UNBUILT();
    return nullptr;
}

bool QVOperationData::IsSameOpType(E_STATEOPTYPE type) const {
    return type == curStateOpType || type == E_STATEOPTYPE::COMMON;
}

Ref<ZR::HandCard> QVOperationData::GetHandCardByIndex(HandCardIndex) const {
    BATTLE_UNBUILT();
    return nullptr;
}

void QVOperationData::RecordStartDragPosition(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

QVOperationData::E_DRAGSTATE QVOperationData::DetectDraggingState(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
    return E_DRAGSTATE::STABLE;
}

bool QVOperationData::UpdateBrowsingState(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
    return false;
}

QVOperationData::E_CARDOP_ERROR QVOperationData::StartCardFollowing(HandCardIndex, engine::Vec2) {
    BATTLE_UNBUILT();
    return E_CARDOP_ERROR::OOM;
}

void QVOperationData::UpdateCardFollowing(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

void QVOperationData::ClearCurFollowingCard() {
    BATTLE_UNBUILT();
}

QVOperationData::E_CARDOP_ERROR QVOperationData::DoHandCardSelected(HandCardIndex) {
    BATTLE_UNBUILT();
    return E_CARDOP_ERROR::NOSAMESIDE_HANDCARD;
}

void QVOperationData::DoHandCardSelectedShow() {
    BATTLE_UNBUILT();
}

void QVOperationData::ClearCurSelectingCard() {
    BATTLE_UNBUILT();
}

void QVOperationData::ShowBattleCardDetail(int32_t, int32_t, int32_t) {
    BATTLE_UNBUILT();
}

void QVOperationData::HideBattleCardDetail() {
    BATTLE_UNBUILT();
}

bool QVOperationData::checkInAutoFight() const {
    BATTLE_UNBUILT();
    return false;
}

bool QVOperationData::checkSide(int32_t targetSide) const {
    return targetSide == BattleSide();
}

bool QVOperationData::CheckBossShow(int32_t) const {
    BATTLE_UNBUILT();
    return false;
}

bool QVOperationData::checkCardCanSelect(int32_t, bool) const {
    BATTLE_UNBUILT();
    return false;
}

bool QVOperationData::checkManaCost(HandCardIndex) const {
    BATTLE_UNBUILT();
    return false;
}

bool QVOperationData::checkIsUsableSkill() const {
    BATTLE_UNBUILT();
    return false;
}

bool QVOperationData::checkPutInteractionIndex(int32_t) const {
    BATTLE_UNBUILT();
    return false;
}

bool QVOperationData::checkPutLimit(BattlePosPointer) const {
    BATTLE_UNBUILT();
    return false;
}

bool QVOperationData::checkPushOfDir(BattlePosPointer, engine::Vec3) const {
    BATTLE_UNBUILT();
    return false;
}

bool QVOperationData::checkPushOfTouchPoint(BattlePosPointer, engine::Vec2, bool) {
    BATTLE_UNBUILT();
    return false;
}

QVOperationData::E_CARDOP_ERROR QVOperationData::checkInteractionPutSuccess(BattlePosPointer) {
    BATTLE_UNBUILT();
    return E_CARDOP_ERROR::INVALID_PUT_SLOT;
}

QVOperationData::E_CARDOP_ERROR QVOperationData::checkInteractionPush(BattlePosPointer, engine::Vec2, bool) {
    BATTLE_UNBUILT();
    return E_CARDOP_ERROR::INVALID_SLOT;
}

QVOperationData::E_CARDOP_ERROR QVOperationData::checkSpellCardPointing(BattlePosPointer) {
    BATTLE_UNBUILT();
    return E_CARDOP_ERROR::SPELLCARD_INVALIDTARGET;
}

bool QVOperationData::ValidInteractionGameRule(BattlePosPointer, bool) {
    BATTLE_UNBUILT();
    return false;
}

bool QVOperationData::ValidInteractionPush(BattlePosPointer, engine::Vec2, bool, bool) {
    BATTLE_UNBUILT();
    return false;
}

bool QVOperationData::ValidSpellCardPointing(BattlePosPointer, bool) {
    BATTLE_UNBUILT();
    return false;
}

void QVOperationData::TryPlayVoiceByErrorCode(E_CARDOP_ERROR) {
    BATTLE_UNBUILT();
}

void QVOperationData::StartPushDetection(BattlePosPointer) {
    BATTLE_UNBUILT();
}

void QVOperationData::EndPushDetection() {
    BATTLE_UNBUILT();
}

Routine QVOperationData::CoDetectingPush() {
    BATTLE_UNBUILT();
    co_return;
}

void QVOperationData::DraggingPushDetection(BattlePosPointer, engine::Vec2) {
    BATTLE_UNBUILT();
}

bool QVOperationData::precheckPush(BattlePosPointer) {
    BATTLE_UNBUILT();
    return false;
}

engine::Vec3 QVOperationData::FetchFuzzyDir(engine::Vec3) const {
    BATTLE_UNBUILT();
    return {0, 0, 0};
}

void QVOperationData::SetPushInfoOfEmptySlot(BattlePosPointer, engine::Vec2) {
    BATTLE_UNBUILT();
}

void QVOperationData::TryPushWhenPutCard(BattlePosPointer, engine::Vec2) {
    BATTLE_UNBUILT();
}

void QVOperationData::TryRevertPush() {
    BATTLE_UNBUILT();
}

void QVOperationData::ResetPushData() {
    BATTLE_UNBUILT();
}

void QVOperationData::RecordInteractionInfo(BattlePosPointer pointer, engine::Vec2 interPos) {
    interactionPtr = pointer;
    interactionPos = interPos;
}

void QVOperationData::ClearInteractionInfo() {
    interactionPtr = BattlePosPointer::INVALID_POINTER;
    interactionPos = {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
}

bool QVOperationData::IsInteractionSuccess() const {
    return interactionPtr.IsValid();
}

bool QVOperationData::IfCurCardPointingPosition() const {
    BATTLE_UNBUILT();
    return false;
}

void QVOperationData::CacheReturnHandler(RoutineHandle handle) {
    mReturnHandlers.push_back(handle);
}

Routine QVOperationData::WaitReturnHandler() {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVOperationData::ResetOperationShow() {
    BATTLE_UNBUILT();
    co_return;
}

void QVOperationData::TryReturnHeroSkillCard() {
    BATTLE_UNBUILT();
}

void QVOperationData::ReturnPlayerCostSp() {
    BATTLE_UNBUILT();
}

void QVOperationData::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    curFollowingCardIndex = HandCardIndex::INVALID_INDEX;
    curSelectingHandCardIndex = HandCardIndex::INVALID_INDEX;
}

void QVOperationData::OnReturnToPool() {
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle
