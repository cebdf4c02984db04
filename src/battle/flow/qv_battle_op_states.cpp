#include "battle/flow/qv_battle_op_states.h"

#include "battle/flow/formation_node.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_screen_events.h"
#include "battle/hud/hand_card_events.h"
#include "battle/model/unbuilt.h"
#include "tables/rows/skills.h"
#include "ui/widgets/components/event_touch_blank.h"

namespace QVClient::Battle {

int32_t QVBattleOpStateNormalBase::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleOpSMBase::E_STATEENUM::Normal);
}

void QVBattleOpStateNormalBase::onEnterRegisterEvent(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateNormalBase::OnHandCardTouchDown(HandCardPointerDownEvent&) {
    BATTLE_UNBUILT();
}

bool QVBattleOpStateNormalBase::OnHandCardSelected(UIHandCardList::HandCardIndex) {
    BATTLE_UNBUILT();
    return false;
}

void QVBattleOpStateNormalBase::OnEventInteraction(EventInteractionWithSlot&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateNormalBase::OnEventTouchDownSlot(EventInteractionWithSlot&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateNormalBase::OnEventTouchUpSlot(EventInteractionWithSlot&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateNormalBase::onEnter(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateNormal_Browsing::StateOpType() const {
    return E_STATEOPTYPE::BROWSING;
}

Routine QVBattleOpStateNormal_Browsing::DoProcedure(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleOpStateNormal_Browsing::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT) {}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateNormal_Operationable::StateOpType() const {
    return E_STATEOPTYPE::OPERATIONABLE;
}

void QVBattleOpStateNormal_Operationable::onEnterRegisterEvent(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleOpStateNormal_Operationable::DoProcedure(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleOpStateNormal_Operationable::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateNormal_Operationable::OnHandCardTouchDown(HandCardPointerDownEvent&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateNormal_Operationable::OnDoReturnOperation(ZR::EventTouchBlank&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateNormal_Operationable::onEnter(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

int32_t QVBattleOpStateCardSelectingBase::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleOpSMBase::E_STATEENUM::CardSelecting);
}

void QVBattleOpStateCardSelectingBase::onEnterRegisterEvent(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleOpStateCardSelectingBase::DoProcedure(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleOpStateCardSelectingBase::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT) {}

void QVBattleOpStateCardSelectingBase::OnHandCardTouchDown(HandCardPointerDownEvent&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelectingBase::OnTouchBlank(ZR::EventTouchBlank&) {
    SetmTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_TOUCH);
}

bool QVBattleOpStateCardSelectingBase::OnHandCardSelected(UIHandCardList::HandCardIndex) {
    BATTLE_UNBUILT();
    return false;
}

void QVBattleOpStateCardSelectingBase::onEnter(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelectingBase::onExit(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateCardSelecting_Browsing::StateOpType() const {
    return E_STATEOPTYPE::BROWSING;
}

void QVBattleOpStateCardSelecting_Browsing::OnHandCardDrag(HandCardPointerDragEvent&) {
    BATTLE_UNBUILT();
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateCardSelecting_Operationable::StateOpType() const {
    return E_STATEOPTYPE::OPERATIONABLE;
}

void QVBattleOpStateCardSelecting_Operationable::onEnterRegisterEvent(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleOpStateCardSelecting_Operationable::DoExitProcedure(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleOpStateCardSelecting_Operationable::OnHandCardDrag(HandCardPointerDragEvent&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelecting_Operationable::OnHandCardTouchDown(HandCardPointerDownEvent&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelecting_Operationable::OnHandCardEndDrag(HandCardPointerEndDragEvent&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelecting_Operationable::OnSwitchBackstage(ZR::EventnUIBattleSwitchBackstage&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelecting_Operationable::OnEventInteractionWithSlot(EventInteractionWithSlot&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelecting_Operationable::OnInteractionConfirm(EventInteractionWithSlot&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelecting_Operationable::OnPointerEnterSlot(EventInteractionWithSlot&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelecting_Operationable::OnPointerExitSlot(EventInteractionWithSlot&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelecting_Operationable::onEnter(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateCardSelecting_Operationable::onExit(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

int32_t QVBattleOpStateCardSelecting_Opponent::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleOpSMBase::E_STATEENUM::CardSelecting_Opponent);
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateCardSelecting_Opponent::StateOpType() const {
    return E_STATEOPTYPE::COMMON;
}

void QVBattleOpStateCardSelecting_Opponent::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT) {}

void QVBattleOpStateCardSelecting_Opponent::OnHandCardDrag(HandCardPointerDragEvent&) {}

void QVBattleOpStateCardSelecting_Opponent::OnTouchBlank(ZR::EventTouchBlank&) {
    SetmTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_OPPONENT);
}

int32_t QVBattleOpStateDone::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleOpSMBase::E_STATEENUM::CardPutDone);
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateDone::StateOpType() const {
    return E_STATEOPTYPE::OPERATIONABLE;
}

void QVBattleOpStateDone::onEnterRegisterEvent(Ref<OpWorkingData>) {}

Routine QVBattleOpStateDone::DoProcedure(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleOpStateDone::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateDone::onExit(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

int32_t QVBattleOpStateSpellSelecting::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleOpSMBase::E_STATEENUM::SpellSelecting);
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateSpellSelecting::StateOpType() const {
    return E_STATEOPTYPE::OPERATIONABLE;
}

void QVBattleOpStateSpellSelecting::onEnterRegisterEvent(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleOpStateSpellSelecting::DoProcedure(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleOpStateSpellSelecting::DoExitProcedure(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleOpStateSpellSelecting::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT) {}

Ref<Table::TargetsDefine> QVBattleOpStateSpellSelecting::GetCardSkillTarget(Ref<ZRCard>) const {
    BATTLE_UNBUILT();
    return nullptr;
}

void QVBattleOpStateSpellSelecting::TrySetSpellCardTarget(BattlePosPointer, Ref<ZRCard>, int32_t) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateSpellSelecting::OnEventInteractionWithSlot(EventInteractionWithSlot&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateSpellSelecting::OnInteractionBlank(ZR::EventTouchBlank&) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateSpellSelecting::onEnter(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateSpellSelecting::onExit(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
