// The player-input states: Normal (nothing selected), CardSelecting (a card lifted or dragged, own or the
// opponent's), Done (a card being put) and SpellSelecting (a put card waiting for its target). Their handlers only
// record the next transition; the frame hands it to the machine when the state's routine ends.

#pragma once

#include "battle/flow/qv_battle_op_state_base.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/board/battle_pos_pointer.h"

namespace QVClient {
struct HandCardPointerDownEvent;
struct HandCardPointerDragEvent;
struct HandCardPointerEndDragEvent;
}  // namespace QVClient

namespace ZR {
struct EventTouchBlank;
struct EventnUIBattleSwitchBackstage;
}  // namespace ZR

namespace Table {
class TargetsDefine;
}

namespace QVClient::Battle {

struct EventInteractionWithSlot;
class ZRCard;

class QVBattleOpStateNormalBase : public QVBattleOpStateBase {
public:
    int32_t StateTypeInt() const override;
    void onEnterRegisterEvent(Ref<OpWorkingData> wData) override;
    virtual void OnHandCardTouchDown(HandCardPointerDownEvent& evt);

    /// Selects the card; posts the move to CardSelecting, own or the opponent's. Answers whether it succeeded.
    bool OnHandCardSelected(UIHandCardList::HandCardIndex index);
    void OnEventInteraction(EventInteractionWithSlot& evt);
    /// Shows the detail of the card under the finger.
    void OnEventTouchDownSlot(EventInteractionWithSlot& evt);
    void OnEventTouchUpSlot(EventInteractionWithSlot& evt);

protected:
    void onEnter(Ref<OpWorkingData> wData) override;
};

class QVBattleOpStateNormal_Browsing : public QVBattleOpStateNormalBase {
public:
    E_STATEOPTYPE StateOpType() const override;
    Routine DoProcedure(Ref<OpWorkingData> wData) override;
    void onEnterHandleTransition(Ref<OpWorkingData> wData, E_TRANSITIONEVT transitionEvent) override;
};

class QVBattleOpStateNormal_Operationable : public QVBattleOpStateNormalBase {
public:
    E_STATEOPTYPE StateOpType() const override;
    void onEnterRegisterEvent(Ref<OpWorkingData> wData) override;
    Routine DoProcedure(Ref<OpWorkingData> wData) override;
    void onEnterHandleTransition(Ref<OpWorkingData> wData, E_TRANSITIONEVT transitionEvent) override;
    void OnHandCardTouchDown(HandCardPointerDownEvent& evt) override;
    /// A blank tap undoes the round's last deployment action, with a mana refund.
    void OnDoReturnOperation(ZR::EventTouchBlank& evt);

protected:
    void onEnter(Ref<OpWorkingData> wData) override;
};

class QVBattleOpStateCardSelectingBase : public QVBattleOpStateBase {
public:
    int32_t StateTypeInt() const override;
    void onEnterRegisterEvent(Ref<OpWorkingData> wData) override;
    Routine DoProcedure(Ref<OpWorkingData> wData) override;
    void onEnterHandleTransition(Ref<OpWorkingData> wData, E_TRANSITIONEVT transitionEvent) override;
    virtual void OnHandCardDrag(HandCardPointerDragEvent& evt) = 0;
    virtual void OnHandCardTouchDown(HandCardPointerDownEvent& evt);
    virtual void OnTouchBlank(ZR::EventTouchBlank& evt);

    /// Selects the card; posts nothing. Answers whether it succeeded.
    bool OnHandCardSelected(UIHandCardList::HandCardIndex index);

protected:
    void onEnter(Ref<OpWorkingData> wData) override;
    void onExit(Ref<OpWorkingData> wData) override;
};

class QVBattleOpStateCardSelecting_Browsing : public QVBattleOpStateCardSelectingBase {
public:
    E_STATEOPTYPE StateOpType() const override;
    /// Slides along the hand; posts the end of browsing once the finger leaves it.
    void OnHandCardDrag(HandCardPointerDragEvent& evt) override;
};

class QVBattleOpStateCardSelecting_Operationable : public QVBattleOpStateCardSelectingBase {
public:
    E_STATEOPTYPE StateOpType() const override;
    void onEnterRegisterEvent(Ref<OpWorkingData> wData) override;
    Routine DoExitProcedure(Ref<OpWorkingData> wData) override;
    void OnHandCardDrag(HandCardPointerDragEvent& evt) override;
    void OnHandCardTouchDown(HandCardPointerDownEvent& evt) override;

    void OnHandCardEndDrag(HandCardPointerEndDragEvent& evt);
    /// The application lost focus while a card was held.
    void OnSwitchBackstage(ZR::EventnUIBattleSwitchBackstage& evt);
    void OnEventInteractionWithSlot(EventInteractionWithSlot& evt);
    void OnInteractionConfirm(EventInteractionWithSlot& evt);
    void OnPointerEnterSlot(EventInteractionWithSlot& evt);
    void OnPointerExitSlot(EventInteractionWithSlot& evt);

protected:
    void onEnter(Ref<OpWorkingData> wData) override;
    void onExit(Ref<OpWorkingData> wData) override;
};

/// Registered in both machines: an opponent's card lifted for viewing.
class QVBattleOpStateCardSelecting_Opponent : public QVBattleOpStateCardSelectingBase {
public:
    int32_t StateTypeInt() const override;
    E_STATEOPTYPE StateOpType() const override;
    void onEnterHandleTransition(Ref<OpWorkingData> wData, E_TRANSITIONEVT transitionEvent) override;
    /// Nothing.
    void OnHandCardDrag(HandCardPointerDragEvent& evt) override;
    void OnTouchBlank(ZR::EventTouchBlank& evt) override;
};

/// A card being put on the board; its procedure does the work.
class QVBattleOpStateDone : public QVBattleOpStateBase {
public:
    int32_t StateTypeInt() const override;
    E_STATEOPTYPE StateOpType() const override;
    /// Registers nothing.
    void onEnterRegisterEvent(Ref<OpWorkingData> wData) override;
    Routine DoProcedure(Ref<OpWorkingData> wData) override;
    void onEnterHandleTransition(Ref<OpWorkingData> wData, E_TRANSITIONEVT transitionEvent) override;

protected:
    void onExit(Ref<OpWorkingData> wData) override;
};

/// A put card waits for the player to tap its spell target.
class QVBattleOpStateSpellSelecting : public QVBattleOpStateBase {
public:
    int32_t StateTypeInt() const override;
    E_STATEOPTYPE StateOpType() const override;
    void onEnterRegisterEvent(Ref<OpWorkingData> wData) override;
    Routine DoProcedure(Ref<OpWorkingData> wData) override;
    Routine DoExitProcedure(Ref<OpWorkingData> wData) override;
    /// Nothing.
    void onEnterHandleTransition(Ref<OpWorkingData> wData, E_TRANSITIONEVT transitionEvent) override;

    /// The targets row of the card's pointing skill; none without a card, a pointing skill or the row.
    Ref<Table::TargetsDefine> GetCardSkillTarget(Ref<ZRCard> card) const;
    void TrySetSpellCardTarget(BattlePosPointer spellTargetPtr, Ref<ZRCard> curSelectedZRCard, int32_t targetGenericID);
    void OnEventInteractionWithSlot(EventInteractionWithSlot& evt);
    /// A blank tap cancels the aim.
    void OnInteractionBlank(ZR::EventTouchBlank& evt);

protected:
    void onEnter(Ref<OpWorkingData> wData) override;
    void onExit(Ref<OpWorkingData> wData) override;
};

}  // namespace QVClient::Battle
