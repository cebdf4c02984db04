/*
 * Implements what the player can do in each input state: idle, card lifted, opponent's card
 * viewed, card being put, spell being aimed. Pointer handlers record the next transition in the
 * shared `QVOperationData`, and the state's procedure polls for it; `CardPutDone` has no handlers
 * and chooses its own way out once the put is done. The base class then drops the listeners, runs
 * the exit procedure and passes the transition to the machine. Selected card, chosen slot and push
 * travel between states in that same shared object, so what is cleared, and when, decides what the
 * next state can still read.
 */
#include "battle/flow/qv_battle_op_states.h"

#include "battle/flow/formation_node.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/battle_sound_manager.h"
#include "battle/scene/entity.h"
#include "engine/tween/tween_sequence.h"
#include "events/qv_scope.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/widgets/components/event_touch_blank.h"
#include "ui/widgets/tween/ui_tween_manager.h"

namespace QVClient::Battle {

namespace {

using E_STATEENUM = QVBattleOpSMBase::E_STATEENUM;
using E_TRANSITIONEVT = QVBattleOpSMBase::E_TRANSITIONEVT;
using E_CARDOP_ERROR = QVOperationData::E_CARDOP_ERROR;
using E_INTERACTIONTYPE = EventInteractionWithSlot::E_INTERACTIONTYPE;

constexpr int32_t Id(E_STATEENUM state) {
    return static_cast<int32_t>(state);
}

// The mark lets a later handler of the same pointer event see that it was taken;
// `OnHandCardEndDrag` depends on it to tell an accepted drop from a failed one.
void MarkUsed(const Ref<engine::PointerEvent>& eventData) {
    if (eventData) eventData->used = true;
}

// An interaction may arrive without pointer data; the current mouse position then stands in.
engine::Vec2 PointerPosition(const Ref<engine::PointerEvent>& eventData) {
    return eventData ? eventData->position : engine::Input::MousePosition();
}

/// The card of the unit standing at the pointer, or none: an empty slot, or a unit that is no card such as a hero.
Ref<ZRCard> CardAt(const Ref<BattleFullField>& field, BattlePosPointer pointer) {
    const Ref<Entity> entity = field ? field->GetEntity(pointer) : nullptr;
    return entity ? BattleDataManager::Ins()->GetZRCard(entity->EntityId()) : nullptr;
}

Ref<QVBattleData> Record() {
    return BattleDataManager::Ins()->BattleData();
}

/// Checks once per step whether a handler has chosen the way out; a state's procedure ends then.
Routine WaitForTransition(Ref<QVOperationData> agency) {
    while (agency && agency->CurrentTransitionEvent() == E_TRANSITIONEVT::NONE) co_yield TimingMgr::WaitEndOfFrame();
}

}  // namespace

// --- Normal ---

int32_t QVBattleOpStateNormalBase::StateTypeInt() const {
    return Id(E_STATEENUM::Normal);
}

void QVBattleOpStateNormalBase::onEnterRegisterEvent(Ref<OpWorkingData>) {
    const Ref<Scope::QVScope> scope = StateScope().Lock();
    // The lease yields nothing once the scope has gone back to the pool, and the state then
    // registers no listeners.
    if (!scope) return;
    const Ref<QVBattleOpStateNormalBase> self = this;
    scope->Listen<HandCardPointerDownEvent>(Bind(self, &QVBattleOpStateNormalBase::OnHandCardTouchDown));
    scope->Listen<EventInteractionWithSlot>(Bind(self, &QVBattleOpStateNormalBase::OnEventInteraction));
}

void QVBattleOpStateNormalBase::OnHandCardTouchDown(HandCardPointerDownEvent& evt) {
    OnHandCardSelected(evt.HandCardIndex);
}

// Turns the result of the selection into the way out. An own card leads to `CardSelecting`;
// `NOSAMESIDE_UNIQUESKILL` leads to the opponent view but still returns false, so callers do not
// go on to show it as an own selection. With any other code no transition is recorded and the
// state keeps waiting.
bool QVBattleOpStateNormalBase::OnHandCardSelected(UIHandCardList::HandCardIndex index) {
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency) return false;
    const E_CARDOP_ERROR code = agency->DoHandCardSelected(index);
    if (code == E_CARDOP_ERROR::SUCCESS) {
        SetmTransitionEvent(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    } else if (code == E_CARDOP_ERROR::NOSAMESIDE_UNIQUESKILL) {
        SetmTransitionEvent(E_TRANSITIONEVT::NORMAL_2_CARDSEL_OPPONENT);
    }
    return code == E_CARDOP_ERROR::SUCCESS;
}

// The card detail lasts as long as the press: pointer down opens it and pointer up closes it.
// Neither records a transition, so the state stays `Normal`.
void QVBattleOpStateNormalBase::OnEventInteraction(EventInteractionWithSlot& evt) {
    if (evt.opType == E_INTERACTIONTYPE::POINTER_DOWN) {
        OnEventTouchDownSlot(evt);
    } else if (evt.opType == E_INTERACTIONTYPE::POINTER_UP) {
        OnEventTouchUpSlot(evt);
    }
}

void QVBattleOpStateNormalBase::OnEventTouchDownSlot(EventInteractionWithSlot& evt) {
    const Ref<ZRCard> card = CardAt(BattleFullField(), evt.touchPtr);
    const Ref<QVOperationData> agency = OperationAgency();
    // An empty slot, or a unit that is no card, leaves the event unmarked.
    if (!card || !agency) return;
    agency->ShowBattleCardDetail(evt.touchPtr.ClientSide(), card->CardTypeID, card->CardUID);
    BattleSoundManager::Ins()->PlayInteractionSound(E_BATTLEAUDIO::CLICK_UNIT);
    MarkUsed(evt.opEvtData);
}

void QVBattleOpStateNormalBase::OnEventTouchUpSlot(EventInteractionWithSlot& evt) {
    if (const Ref<QVOperationData> agency = OperationAgency()) agency->HideBattleCardDetail();
    MarkUsed(evt.opEvtData);
}

// The base entry runs first and handles the incoming transition, so that step still sees the old
// selection. Only then are the selected card and the interaction info of the last visit cleared,
// and the hand refreshed.
void QVBattleOpStateNormalBase::onEnter(Ref<OpWorkingData> wData) {
    QVBattleOpStateBase::onEnter(wData);
    BattleAPI::FireEventUIBattleSwitchTouchForward(false);
    if (const Ref<QVOperationData> agency = OperationAgency()) {
        agency->ClearCurSelectingCard();
        agency->ClearInteractionInfo();
    }
    BattleAPI::FireEventHandCardRefreshGoList(OperationBattleSide(), false);
    if (const Ref<QVOperationData> agency = OperationAgency()) agency->HideBattleCardDetail();
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateNormal_Browsing::StateOpType() const {
    return E_STATEOPTYPE::BROWSING;
}

Routine QVBattleOpStateNormal_Browsing::DoProcedure(Ref<OpWorkingData>) {
    co_yield TimingMgr::BattleWaitUntilDone(WaitForTransition(OperationAgency()));
}

void QVBattleOpStateNormal_Browsing::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT) {}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateNormal_Operationable::StateOpType() const {
    return E_STATEOPTYPE::OPERATIONABLE;
}

void QVBattleOpStateNormal_Operationable::onEnterRegisterEvent(Ref<OpWorkingData> wData) {
    QVBattleOpStateNormalBase::onEnterRegisterEvent(wData);
    const Ref<Scope::QVScope> scope = StateScope().Lock();
    if (!scope) return;
    const Ref<QVBattleOpStateNormal_Operationable> self = this;
    scope->Listen<ZR::EventTouchBlank>(Bind(self, &QVBattleOpStateNormal_Operationable::OnDoReturnOperation));
}

// Once a way out is chosen, an undo started by a blank touch may still be running. Waiting for it
// here keeps the next state from being entered while a card is still on its way back.
Routine QVBattleOpStateNormal_Operationable::DoProcedure(Ref<OpWorkingData>) {
    const Ref<QVBattleOpStateNormal_Operationable> self = this;
    const Ref<QVOperationData> agency = OperationAgency();
    co_yield TimingMgr::BattleWaitUntilDone(WaitForTransition(agency));
    if (agency) co_yield TimingMgr::BattleWaitUntilDone(agency->WaitReturnHandler());
    QVLuaManager::GuideReturnCardDataOK();
}

// Tells the Lua guide how the last selection or aiming ended. `DONE_2_NORMAL` and
// `CARDSEL_2_NORMAL_OPPONENT` fall to the default and report nothing.
void QVBattleOpStateNormal_Operationable::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT transitionEvent) {
    switch (transitionEvent) {
        case E_TRANSITIONEVT::CARDSEL_2_NORMAL_TOUCH:
        case E_TRANSITIONEVT::CARDSEL_2_NORMAL_DROP:
        case E_TRANSITIONEVT::CARDSEL_2_NORMAL_FINISHBROWSING:
        case E_TRANSITIONEVT::CARDSEL_2_NORMAL_INVALID_CARD: QVLuaManager::GuideReturnCard(); break;
        case E_TRANSITIONEVT::SPELLSEL_2_NORMAL_CANCEL: QVLuaManager::GuideMagicCardPointing(false); break;
        case E_TRANSITIONEVT::SPELLSEL_2_NORMAL_SUCCESS: QVLuaManager::GuideMagicCardPointing(true); break;
        default: break;
    }
}

void QVBattleOpStateNormal_Operationable::OnHandCardTouchDown(HandCardPointerDownEvent& evt) {
    if (!OnHandCardSelected(evt.HandCardIndex)) return;
    if (const Ref<QVOperationData> agency = OperationAgency()) agency->DoHandCardSelectedShow();
}

// A blank touch with nothing selected takes back the last deployment action, if there is one. No
// transition is recorded, so the state stays `Normal`; the cached handle is what `DoProcedure`
// waits for before it lets the state end.
void QVBattleOpStateNormal_Operationable::OnDoReturnOperation(ZR::EventTouchBlank&) {
    const Ref<List<Ref<BattleDeploymentAction>>> actions = Record()->GetPlayerActions();
    if (!actions || actions->empty()) return;
    const RoutineHandle undo = BattleAPI::StartReturnAction(true, OperationBattleSide(), false);
    if (const Ref<QVOperationData> agency = OperationAgency()) agency->CacheReturnHandler(undo);
}

void QVBattleOpStateNormal_Operationable::onEnter(Ref<OpWorkingData> wData) {
    QVBattleOpStateNormalBase::onEnter(wData);
    BattleAPI::FireEventUIBattleSelPlayerSP(OperationBattleSide());
    // Entering `CardSelecting` switched the start button off, and neither the put nor the aiming
    // state here switches it on again. It therefore stays off until the whole put is over.
    QVLuaManager::UIBattleSetStartBtnState(true);
}

// --- CardSelecting ---

int32_t QVBattleOpStateCardSelectingBase::StateTypeInt() const {
    return Id(E_STATEENUM::CardSelecting);
}

void QVBattleOpStateCardSelectingBase::onEnterRegisterEvent(Ref<OpWorkingData>) {
    const Ref<Scope::QVScope> scope = StateScope().Lock();
    if (!scope) return;
    const Ref<QVBattleOpStateCardSelectingBase> self = this;
    scope->Listen<HandCardPointerDownEvent>(Bind(self, &QVBattleOpStateCardSelectingBase::OnHandCardTouchDown));
    scope->Listen<ZR::EventTouchBlank>(Bind(self, &QVBattleOpStateCardSelectingBase::OnTouchBlank));
    scope->Listen<HandCardPointerDragEvent>(Bind(self, &QVBattleOpStateCardSelectingBase::OnHandCardDrag));
}

Routine QVBattleOpStateCardSelectingBase::DoProcedure(Ref<OpWorkingData>) {
    co_yield TimingMgr::BattleWaitUntilDone(WaitForTransition(OperationAgency()));
}

void QVBattleOpStateCardSelectingBase::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT) {}

void QVBattleOpStateCardSelectingBase::OnHandCardTouchDown(HandCardPointerDownEvent& evt) {
    OnHandCardSelected(evt.HandCardIndex);
}

void QVBattleOpStateCardSelectingBase::OnTouchBlank(ZR::EventTouchBlank&) {
    SetmTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_TOUCH);
}

// Unlike in `Normal`, no transition is recorded: a touch on another hand card is handled within
// the same visit, and a refused one changes nothing about the state.
bool QVBattleOpStateCardSelectingBase::OnHandCardSelected(UIHandCardList::HandCardIndex index) {
    const Ref<QVOperationData> agency = OperationAgency();
    return agency && agency->DoHandCardSelected(index) == E_CARDOP_ERROR::SUCCESS;
}

// The two touch-forward switches set here are reversed in `onExit`; a change to one side needs the
// same change on the other.
void QVBattleOpStateCardSelectingBase::onEnter(Ref<OpWorkingData> wData) {
    QVBattleOpStateBase::onEnter(wData);
    BattleAPI::FireEventUIBattleSwitchTouchForward(true);
    BattleAPI::FireEventUIBattleSwitchTouchForwardSibling(false);
}

void QVBattleOpStateCardSelectingBase::onExit(Ref<OpWorkingData> wData) {
    BattleAPI::FireEventUIBattleSwitchTouchForward(false);
    BattleAPI::FireEventUIBattleSwitchTouchForwardSibling(true);
    if (const Ref<QVOperationData> agency = OperationAgency()) agency->HideBattleCardDetail();
    QVBattleOpStateBase::onExit(wData);
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateCardSelecting_Browsing::StateOpType() const {
    return E_STATEOPTYPE::BROWSING;
}

// `UpdateBrowsingState` returning false means that the browsing is over, and that ends the visit.
void QVBattleOpStateCardSelecting_Browsing::OnHandCardDrag(HandCardPointerDragEvent& evt) {
    const Ref<QVOperationData> agency = OperationAgency();
    if (agency && !agency->UpdateBrowsingState(evt.opEvtData))
        SetmTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_FINISHBROWSING);
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateCardSelecting_Operationable::StateOpType() const {
    return E_STATEOPTYPE::OPERATIONABLE;
}

void QVBattleOpStateCardSelecting_Operationable::onEnterRegisterEvent(Ref<OpWorkingData> wData) {
    QVBattleOpStateCardSelectingBase::onEnterRegisterEvent(wData);
    // The base method returns silently when there is no scope, so the scope has to be checked
    // again before the three extra listeners are added.
    const Ref<Scope::QVScope> scope = StateScope().Lock();
    if (!scope) return;
    const Ref<QVBattleOpStateCardSelecting_Operationable> self = this;
    scope->Listen<HandCardPointerEndDragEvent>(
        Bind(self, &QVBattleOpStateCardSelecting_Operationable::OnHandCardEndDrag));
    scope->Listen<ZR::EventnUIBattleSwitchBackstage>(
        Bind(self, &QVBattleOpStateCardSelecting_Operationable::OnSwitchBackstage));
    scope->Listen<EventInteractionWithSlot>(
        Bind(self, &QVBattleOpStateCardSelecting_Operationable::OnEventInteractionWithSlot));
}

// Runs after the visit's listeners are gone and before the transition reaches the machine, so a
// card that still follows the pointer ends its flight back before the next state is entered. A
// card that was only lifted needs no flight.
Routine QVBattleOpStateCardSelecting_Operationable::DoExitProcedure(Ref<OpWorkingData>) {
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency || !agency->IsDragCardFollowing()) co_return;
    if (const Ref<ZR::HandCard> following = agency->CurFollowingCard()) {
        following->PlayHandCardFlyBackTween();
        // Without a tween there is nothing to wait for.
        if (following->FlyBackTween())
            co_yield TimingMgr::WaitUntilDone(TimingMgr::RunBattleFiber(
                UITweenManager::WaitForComplete(Ref<engine::Tween>(following->FlyBackTween()))));
    }
    // Comes after the wait, so the card counts as the following one until its flight has ended.
    agency->ClearCurFollowingCard();
}

// A drag starts undecided. Once the card follows the pointer, later drag events only move it and
// the detection below is no longer asked. Before that, each event is sorted into browsing through
// the hand, starting to follow, or `STABLE`, which does nothing yet.
void QVBattleOpStateCardSelecting_Operationable::OnHandCardDrag(HandCardPointerDragEvent& evt) {
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency) return;
    if (agency->IsDragCardFollowing()) {
        agency->UpdateCardFollowing(evt.opEvtData);
        return;
    }
    switch (agency->DetectDraggingState(evt.opEvtData, !evt.handCardIndex.IsFree)) {
        case QVOperationData::E_DRAGSTATE::BROWSING:
            if (!agency->UpdateBrowsingState(evt.opEvtData))
                SetmTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_FINISHBROWSING);
            break;
        case QVOperationData::E_DRAGSTATE::DRAG_FOLLOW: {
            // Starting to follow can be refused. The code goes to the voice call whatever it is,
            // and anything but `SUCCESS` also ends the selection.
            const E_CARDOP_ERROR code = agency->StartCardFollowing(evt.handCardIndex, PointerPosition(evt.opEvtData));
            agency->TryPlayVoiceByErrorCode(code);
            if (code != E_CARDOP_ERROR::SUCCESS) SetmTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_INVALID_CARD);
            break;
        }
        case QVOperationData::E_DRAGSTATE::STABLE: break;
    }
}

void QVBattleOpStateCardSelecting_Operationable::OnHandCardTouchDown(HandCardPointerDownEvent& evt) {
    if (!OnHandCardSelected(evt.HandCardIndex)) return;
    if (const Ref<QVOperationData> agency = OperationAgency()) agency->DoHandCardSelectedShow();
}

// Depends on the slot's confirm having been handled before the end of the drag. An accepted
// confirm marked the pointer event as used; a refused one left it unmarked, and the drop then
// sends the card back to the hand.
void QVBattleOpStateCardSelecting_Operationable::OnHandCardEndDrag(HandCardPointerEndDragEvent& evt) {
    if (evt.opEvtData && evt.opEvtData->used) {
        // A confirm on a slot took the drop: the put state removes the hand card.
        if (evt.opEvtData->dragTarget) evt.opEvtData->dragTarget->SetActive(false);
        return;
    }
    SetmTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_DROP);
}

// Only a dragged card is dropped here; one that is merely lifted stays selected. A push tried out
// while hovering is undone and its detection ended, so that neither outlives the drag.
void QVBattleOpStateCardSelecting_Operationable::OnSwitchBackstage(ZR::EventnUIBattleSwitchBackstage&) {
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency || !agency->IsDragCardFollowing()) return;
    SetmTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_DROP);
    agency->TryRevertPush();
    agency->EndPushDetection();
}

void QVBattleOpStateCardSelecting_Operationable::OnEventInteractionWithSlot(EventInteractionWithSlot& evt) {
    switch (evt.opType) {
        case E_INTERACTIONTYPE::CONFIRM: OnInteractionConfirm(evt); break;
        case E_INTERACTIONTYPE::POINTER_ENTER: OnPointerEnterSlot(evt); break;
        case E_INTERACTIONTYPE::POINTER_EXIT: OnPointerExitSlot(evt); break;
        default: break;
    }
}

// A slot is accepted in two steps, first by the game rule and then by the push check. Only when
// both pass is the way to `CardPutDone` recorded. If the push check fails, the push tried for this
// slot is undone and the card stays selected.
void QVBattleOpStateCardSelecting_Operationable::OnInteractionConfirm(EventInteractionWithSlot& evt) {
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency) return;
    const bool ifDragging = evt.opEvtData && evt.opEvtData->dragging;
    // Hidden before the checks, so the slot's highlight goes even when the put is refused.
    BattleAPI::FireEventHideSlotSelectEffect(evt.touchPtr);
    // During a drag the last position tracked by the shared data is used, not the one in the
    // event.
    const engine::Vec2 position = ifDragging ? agency->LastDraggingPos() : PointerPosition(evt.opEvtData);
    if (!agency->ValidInteractionGameRule(evt.touchPtr, true)) return;
    if (agency->ValidInteractionPush(evt.touchPtr, position, ifDragging, true)) {
        SetmTransitionEvent(ifDragging ? E_TRANSITIONEVT::CARDSEL_2_Done_DROP : E_TRANSITIONEVT::CARDSEL_2_Done_TOUCH);
        // `CardPutDone` reads its slot and position from this record, and `SpellSelecting` later
        // takes the same slot as the origin of the aiming arrow.
        agency->RecordInteractionInfo(evt.touchPtr, position);
        MarkUsed(evt.opEvtData);
        return;
    }
    agency->TryRevertPush();
    agency->EndPushDetection();
}

void QVBattleOpStateCardSelecting_Operationable::OnPointerEnterSlot(EventInteractionWithSlot& evt) {
    const Ref<QVOperationData> agency = OperationAgency();
    // Once a way out is pending, hovering is ignored, so no new push can start under a put that is
    // already decided.
    if (!agency || mTransitionEvent() != E_TRANSITIONEVT::NONE) return;
    if (!agency->ValidInteractionGameRule(evt.touchPtr, false)) return;
    const Ref<Battle::BattleFullField> field = BattleFullField();
    BattlePosPointer pointer = evt.touchPtr;
    // An occupied slot needs a push to make room, so detection starts there; a pointer without a
    // slot takes the same branch. An empty slot gets its push info directly and is highlighted.
    // The entity is asked for only when the slot exists.
    if (!field || !field->GetSlot(pointer) || field->GetEntity(pointer)) {
        agency->StartPushDetection(pointer);
    } else {
        agency->SetPushInfoOfEmptySlot(pointer, PointerPosition(evt.opEvtData));
        BattleAPI::FireEventShowSlotSelectEffect(pointer);
    }
    MarkUsed(evt.opEvtData);
}

void QVBattleOpStateCardSelecting_Operationable::OnPointerExitSlot(EventInteractionWithSlot& evt) {
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency) return;
    // After an accepted confirm the pointer still leaves the chosen slot. Undoing the push at that
    // moment would take away the room made for the card, so this slot is skipped.
    if (agency->IsInteractionSuccess() && agency->InteractionPtr().IsEqualTo(evt.touchPtr)) return;
    if (!agency->ValidInteractionGameRule(evt.touchPtr, false)) return;
    // Leaving a slot takes back what entering it started: the push, its detection and the
    // highlight.
    agency->TryRevertPush();
    agency->EndPushDetection();
    BattleAPI::FireEventHideSlotSelectEffect(evt.touchPtr);
    MarkUsed(evt.opEvtData);
}

void QVBattleOpStateCardSelecting_Operationable::onEnter(Ref<OpWorkingData> wData) {
    QVBattleOpStateCardSelectingBase::onEnter(wData);
    QVLuaManager::GuideSelectCard();
    QVLuaManager::UIBattleSetStartBtnState(false);
}

// Put area and slot highlights are removed on each way out, whether the card was put or returned.
void QVBattleOpStateCardSelecting_Operationable::onExit(Ref<OpWorkingData> wData) {
    if (const Ref<Battle::BattleFullField> field = BattleFullField())
        field->HideAvailablePutArea(OperationBattleSide());
    BattleAPI::FireEventHideAllSlotSelectEffect();
    QVBattleOpStateCardSelectingBase::onExit(wData);
}

int32_t QVBattleOpStateCardSelecting_Opponent::StateTypeInt() const {
    return Id(E_STATEENUM::CardSelecting_Opponent);
}

// Both machines register this state. With a type of its own for either machine, the base entry
// would leave it inert in the other.
QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateCardSelecting_Opponent::StateOpType() const {
    return E_STATEOPTYPE::COMMON;
}

void QVBattleOpStateCardSelecting_Opponent::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT) {}

// Dragging does nothing, so moving the pointer does not end the view of an opponent's card.
void QVBattleOpStateCardSelecting_Opponent::OnHandCardDrag(HandCardPointerDragEvent&) {}

void QVBattleOpStateCardSelecting_Opponent::OnTouchBlank(ZR::EventTouchBlank&) {
    // This is the one transition that both machines register for this state; the touch event used
    // for own cards has no edge from here.
    SetmTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_OPPONENT);
}

// --- CardPutDone ---

int32_t QVBattleOpStateDone::StateTypeInt() const {
    return Id(E_STATEENUM::CardPutDone);
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateDone::StateOpType() const {
    return E_STATEOPTYPE::OPERATIONABLE;
}

// No listeners: while the card is being put, player input cannot change the outcome.
void QVBattleOpStateDone::onEnterRegisterEvent(Ref<OpWorkingData>) {}

namespace {

/// The card's place in the player's hand, or -1 when it is not there.
int32_t HandIndexOf(const Ref<BattlePlayerData>& player, int32_t uid) {
    if (!player) return -1;
    for (int32_t i = 0; i < player->GetHandCardCount(); ++i) {
        const Ref<ZRCard> card = player->GetHandCardByIndex(i);
        if (card && card->CardUID == uid) return i;
    }
    return -1;
}

/// A put that cannot go on: the push made for it is undone with the put area that the undo shows again, and input
/// goes back to Normal, so that the round is never left waiting for this state.
void AbandonPut(const Ref<QVOperationData>& agency, const Ref<BattleFullField>& field, int32_t side) {
    agency->TryRevertPush();
    if (field) field->HideAvailablePutArea(side);
    agency->PostTransitionEvent(E_TRANSITIONEVT::DONE_2_NORMAL);
}

}  // namespace

// Carries out the put in a fixed order: push, place the model, record the action, take the card
// out of the hand, subtract its cost. The base routine passes on whatever transition is pending
// when this ends, so an abandoned put has to set one as well.
Routine QVBattleOpStateDone::DoProcedure(Ref<OpWorkingData>) {
    const Ref<QVBattleOpStateDone> self = this;
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency) co_return;
    const Ref<Battle::BattleFullField> field = BattleFullField();
    BattlePosPointer pointer = agency->InteractionPtr();
    if (!field || !field->GetSlot(pointer)) {
        AbandonPut(agency, field, OperationBattleSide());
        co_return;
    }
    // The push comes before the placement, and so its action stands in front of the put in the
    // player's list. A timed-out start counts on that order when it withholds both.
    agency->TryPushWhenPutCard(pointer, agency->InteractionPos());

    const Ref<ZR::HandCard> handCard = agency->CurrentSelectHandCard();
    const Ref<ZRCard> card = handCard ? handCard->GetCard() : nullptr;
    if (!card) {
        AbandonPut(agency, field, OperationBattleSide());
    } else {
        const Ref<Table::SkillsDefine> skill = card->GetPointingSkillFirst();
        // The put is not yet in the player's actions during this wait; it is recorded only after
        // the placement has finished.
        co_yield TimingMgr::WaitUntilDone(BattleAPI::StartPutCardToFormation(pointer, card, false, true));

        const Ref<BattleDeploymentAction> put =
            BattleUtils::CreateBattleDeployPutAction(card, pointer, card->IsHeroSkillCard());
        const Ref<BattlePlayerData> player = OperationPlayerData();
        // Has to be looked up before `Discard`. The third card of the hand gives 2; once
        // discarded, the card would no longer be found and the index would be -1.
        put->HandIndex = HandIndexOf(player, card->CardUID);
        Record()->AddPlayerAction(put);
        BattleAPI::FireEventRemoveHandCard(OperationBattleSide(), handCard->GetTransform());
        if (player) player->Discard(card->CardUID);
        BattleAPI::FireEventUIBattleSubSP(player, card->Cost);
        QVLuaManager::UIBattleSetReturnBtnState(true);
        if (BattleDataManager::IsPlayerSide(pointer.ClientSide())) {
            // If no unit stands on the slot after the placement, the notice gets id 0.
            const Ref<Entity> entity = field->GetEntity(pointer);
            BattleAPI::FireEventShowChargeNotice(entity ? entity->EntityId() : 0);
        }
        // Set after the bookkeeping, because a machine that is being left takes a pending
        // transition as the sign that the put is through. A card with a pointing skill goes on to
        // choose its target; any other card is finished.
        SetmTransitionEvent(skill ? E_TRANSITIONEVT::DONE_2_SPELLSEL : E_TRANSITIONEVT::DONE_2_NORMAL);
    }
    QVLuaManager::GuidePutCardDataOK();
}

// Runs during entry, before the procedure starts, while the selected card and its slot are still
// those of the confirm.
void QVBattleOpStateDone::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT transitionEvent) {
    if (transitionEvent != E_TRANSITIONEVT::CARDSEL_2_Done_TOUCH &&
        transitionEvent != E_TRANSITIONEVT::CARDSEL_2_Done_DROP)
        return;
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency) return;
    const Ref<ZRCard> card = agency->CurrentSelectCardDataModel();
    QVLuaManager::GuidePutCardOk(card && card->GetPointingSkillFirst(), agency->InteractionPtr().Index());
}

void QVBattleOpStateDone::onExit(Ref<OpWorkingData> wData) {
    // The selection is kept until here because the procedure reads the hand card through it. The
    // interaction record is left alone, since `SpellSelecting` still needs the slot.
    if (const Ref<QVOperationData> agency = OperationAgency()) agency->ClearCurSelectingCard();
    QVBattleOpStateBase::onExit(wData);
}

// --- SpellSelecting ---

int32_t QVBattleOpStateSpellSelecting::StateTypeInt() const {
    return Id(E_STATEENUM::SpellSelecting);
}

QVBattleOpStateBase::E_STATEOPTYPE QVBattleOpStateSpellSelecting::StateOpType() const {
    return E_STATEOPTYPE::OPERATIONABLE;
}

// Hand cards are not listened to, so no other card can be picked until the target is chosen or the
// aiming is cancelled.
void QVBattleOpStateSpellSelecting::onEnterRegisterEvent(Ref<OpWorkingData>) {
    const Ref<Scope::QVScope> scope = StateScope().Lock();
    if (!scope) return;
    const Ref<QVBattleOpStateSpellSelecting> self = this;
    scope->Listen<ZR::EventTouchBlank>(Bind(self, &QVBattleOpStateSpellSelecting::OnInteractionBlank));
    scope->Listen<EventInteractionWithSlot>(Bind(self, &QVBattleOpStateSpellSelecting::OnEventInteractionWithSlot));
}

// Shows the valid targets around the put card and then waits for a choice. The collection passed
// here is the same one the exit procedure passes when it hides them.
Routine QVBattleOpStateSpellSelecting::DoProcedure(Ref<OpWorkingData>) {
    const Ref<QVBattleOpStateSpellSelecting> self = this;
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency) co_return;
    const Ref<BattleDeploymentAction> action = agency->CurDeploymentData();
    if (const Ref<Battle::BattleFullField> field = BattleFullField()) {
        field->ShowAvailableSpellSelecting(agency->InteractionPtr(), action ? action->zrCardData : nullptr,
                                           agency->HashSpellCardSelectingPtr());
    }
    co_yield TimingMgr::BattleWaitUntilDone(WaitForTransition(agency));
}

// The target display is removed on both ways out. Only a cancel goes further: the put is already
// in the player's actions, so it is undone, and that is waited for before `Normal` is entered.
Routine QVBattleOpStateSpellSelecting::DoExitProcedure(Ref<OpWorkingData>) {
    const Ref<QVBattleOpStateSpellSelecting> self = this;
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency) co_return;
    if (const Ref<Battle::BattleFullField> field = BattleFullField())
        field->HideAvailableSpellSelecting(agency->HashSpellCardSelectingPtr());
    if (agency->CurrentTransitionEvent() != E_TRANSITIONEVT::SPELLSEL_2_NORMAL_CANCEL) co_return;
    co_yield TimingMgr::WaitUntilDone(BattleAPI::StartReturnAction(true, OperationBattleSide(), false));
}

void QVBattleOpStateSpellSelecting::onEnterHandleTransition(Ref<OpWorkingData>, E_TRANSITIONEVT) {}

// None without a card or without a pointing skill; the caller then stores the target as a plain
// position.
Ref<Table::TargetsDefine> QVBattleOpStateSpellSelecting::GetCardSkillTarget(Ref<ZRCard> card) const {
    const Ref<Table::SkillsDefine> skill = card ? card->GetPointingSkillFirst() : nullptr;
    if (!skill) return nullptr;
    return ZRTable::Instance()->card()->GetTargetsByID(skill->EffectTarget());
}

// Stores the target in one of two forms, as a unit with its id or as a bare position. A `Mix`
// skill aimed at an occupied slot records the unit; aimed at an empty one, it drops to the last
// line and records the position. A `Creature` skill records the unit form without looking at the
// slot. A pointer outside the unit indices, or a skill without a target row, also ends as a
// position.
void QVBattleOpStateSpellSelecting::TrySetSpellCardTarget(BattlePosPointer spellTargetPtr,
                                                          Ref<ZRCard> curSelectedZRCard, int32_t targetGenericID) {
    const Ref<QVOperationData> agency = OperationAgency();
    const Ref<BattleDeploymentAction> action = agency ? agency->CurDeploymentData() : nullptr;
    if (!action) return;
    const Ref<Table::TargetsDefine> row = GetCardSkillTarget(curSelectedZRCard);
    if (row && BattleDataManager::IsTotalUnitIndex(spellTargetPtr.Index())) {
        const Ref<Battle::BattleFullField> field = BattleFullField();
        switch (row->TargetType()) {
            case Table::TargetBasicType::Mix:
                // This `break` leaves only the switch, so the position is still stored below.
                if (!field || !field->GetEntity(spellTargetPtr)) break;
                action->SetCreatureTargetInfo(spellTargetPtr, targetGenericID);
                return;
            case Table::TargetBasicType::Creature:
                action->SetCreatureTargetInfo(spellTargetPtr, targetGenericID);
                return;
            default: break;
        }
    }
    action->GenericFieldPtr = spellTargetPtr;
}

void QVBattleOpStateSpellSelecting::OnEventInteractionWithSlot(EventInteractionWithSlot& evt) {
    if (evt.opType != E_INTERACTIONTYPE::CONFIRM) return;
    const Ref<QVOperationData> agency = OperationAgency();
    if (!agency) return;
    if (!agency->ValidSpellCardPointing(evt.touchPtr, true)) {
        // While the machines are being switched the refusal stays silent, as the aiming is about
        // to be ended anyway.
        if (agency->inSwitchSM()) return;
        // A place that the card may not aim at, a hero among them, is refused with a word of why; the click is no
        // click on nothing, which would take the card back.
        QVLuaManager::FireEventToLuaInt("Battle_SpellTargetRefused", evt.touchPtr.ClientSide(), evt.touchPtr.Index());
        MarkUsed(evt.opEvtData);
        return;
    }
    BattlePosPointer caster = agency->InteractionPtr();
    BattlePosPointer target = evt.touchPtr;
    BattleSceneManager::Ins()->CreateArrowPointer(
        BattleUtils::CastArrowTrans(caster, false),
        BattleUtils::CastArrowTrans(target, agency->IfCurCardPointingPosition()));
    const Ref<ZRCard> targetCard = CardAt(BattleFullField(), evt.touchPtr);
    const Ref<BattleDeploymentAction> action = agency->CurDeploymentData();
    // The id is 0 when the target has no card, such as an empty slot or a hero. The target is
    // written before the success is recorded, so the action is complete by the time the state
    // ends.
    TrySetSpellCardTarget(evt.touchPtr, action ? action->zrCardData : nullptr, targetCard ? targetCard->CardUID : 0);
    SetmTransitionEvent(E_TRANSITIONEVT::SPELLSEL_2_NORMAL_SUCCESS);
    MarkUsed(evt.opEvtData);
}

// Reached by a touch on blank space and also by the return button, which fires the same event. The
// card goes back in the exit procedure, not here.
void QVBattleOpStateSpellSelecting::OnInteractionBlank(ZR::EventTouchBlank&) {
    SetmTransitionEvent(E_TRANSITIONEVT::SPELLSEL_2_NORMAL_CANCEL);
}

void QVBattleOpStateSpellSelecting::onEnter(Ref<OpWorkingData> wData) {
    QVBattleOpStateBase::onEnter(wData);
    BattleAPI::FireEventUIBattleSwitchTouchForward(true);
    BattleAPI::FireIsShowSelRecommend(true);
}

// Touch forwarding, switched on at entry, is not switched off here: both edges lead to `Normal`,
// whose entry does it.
void QVBattleOpStateSpellSelecting::onExit(Ref<OpWorkingData> wData) {
    QVBattleOpStateBase::onExit(wData);
    BattleAPI::FireIsShowSelRecommend(false);
}

}  // namespace QVClient::Battle
