// The working data that the two player-input machines share: everything a drag, a put, a push or a spell aim needs
// between events, and the client-side checks that keep the player from moves the server would refuse.

#pragma once

#include <optional>
#include <vector>

#include "battle/flow/qv_battle_op_sm_base.h"
#include "battle/flow/qv_battle_op_state_base.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/pooled_object.h"
#include "core/runtime/timing_mgr.h"
#include "engine/math/vec.h"
#include "engine/ui/events/ui_event.h"

namespace ZR {
class HandCard;
}

namespace QVClient::Battle {

class BattleDeploymentAction;
class BattleFullField;
class BattlePlayerData;
class ZRCard;

class QVOperationData : public PooledObject {
public:
    /// What a drag on a hand card means.
    enum class E_DRAGSTATE : int32_t {
        /// Not moved far enough.
        STABLE = 0,
        /// The finger slides along the hand.
        BROWSING = 1,
        /// The card is pulled up and follows the finger.
        DRAG_FOLLOW = 2
    };

    /// The answer of every legality check of a card operation.
    enum class E_CARDOP_ERROR : int32_t {
        SUCCESS = 0,
        INVALID_SLOT = 1,
        INVALID_SLOT_PTR = 2,
        INVALID_PUT_SLOT = 3,
        INVALID_PUSH = 4,
        /// The hand card is missing or the mana is below its cost.
        OOM = 5,
        NOSAMESIDE_HANDCARD = 6,
        NOSAMESIDE_UNIQUESKILL = 7,
        NOSAMESIDE_INTERACTIONPTR = 8,
        SPELLCARD_INVALIDTARGET = 9,
        SELECT_SAMECARD = 10,
        GUIDE_CANNTPUT = 11,
        GUIDE_CARDCANNTSELECT = 12,
        INAUTOFIGHT = 13,
        BOSSISSHOW = 14,
        INVALID_SKIll = 15,
        IN_SWITCH_SM = 16
    };

    /// A push that a drag or a put has made: the unit of that side moved from one slot index to another.
    struct CardPushInfo {
        /// Defined out of line: a default that hangs on the member initialisers would not be seen while the
        /// enclosing class is incomplete, and the optional below needs it.
        CardPushInfo();
        CardPushInfo(int32_t battleSide, int32_t originIndex, int32_t targetIndex);

        int32_t BattleSide = 0;
        int32_t OriginIndex = 0;
        int32_t TargetIndex = 0;
    };

    using HandCardIndex = UIHandCardList::HandCardIndex;
    using E_TRANSITIONEVT = QVBattleOpSMBase::E_TRANSITIONEVT;
    using E_STATEOPTYPE = QVBattleOpStateBase::E_STATEOPTYPE;

    /// Takes one from its pool.
    static Ref<QVOperationData> CreateOpData();

    // Properties and small queries
    E_TRANSITIONEVT CurrentTransitionEvent() const { return currentTransitionEvent; }
    /// A later post replaces an earlier one.
    void PostTransitionEvent(E_TRANSITIONEVT evt);
    void ResetTransitionEvent();
    /// Always the own camp, 1.
    int32_t BattleSide() const;
    Ref<BattlePlayerData> PlayerData() const;
    Ref<Battle::BattleFullField> BattleFullField() const;
    HandCardIndex CurFollowingCardIndex() const { return curFollowingCardIndex; }
    bool IsDragCardFollowing() const;
    Ref<ZR::HandCard> CurFollowingCard() const;
    HandCardIndex CurSelectingHandCardIndex() const { return curSelectingHandCardIndex; }
    Ref<ZR::HandCard> CurrentSelectHandCard() const;
    /// None when there is no such hand card.
    Ref<ZRCard> CurrentSelectCardDataModel() const;
    BattlePosPointer CurEnterSlot() const { return mCurEnterSlot; }
    engine::Vec2 LastDraggingPos() const { return mLastingDraggingPos; }
    engine::Vec2 InteractionPos() const { return interactionPos; }
    BattlePosPointer InteractionPtr() const { return interactionPtr; }
    void SetInteractionPtr(BattlePosPointer value) { interactionPtr = value; }
    /// The legal targets of the pointing skill being aimed; the board fills it when aiming starts.
    Ref<List<BattlePosPointer>> HashSpellCardSelectingPtr() const { return hashSpellCardSelectingPtr; }
    /// A script's none is refused with a logged error: the set stays as it is.
    void SetHashSpellCardSelectingPtr(Ref<List<BattlePosPointer>> value);
    /// True while the battle data singleton switches from one input machine to the other.
    bool inSwitchSM() const { return mInSwitchSM; }
    void SetinSwitchSM(bool value) { mInSwitchSM = value; }
    /// The kind of the input machine in use.
    E_STATEOPTYPE CurStateOpType() const { return curStateOpType; }
    void SetCurStateOpType(E_STATEOPTYPE value) { curStateOpType = value; }
    /// The latest deployment action of the current round, or none.
    Ref<BattleDeploymentAction> CurDeploymentData() const;
    /// `type` is the machine in use, or `COMMON`.
    bool IsSameOpType(E_STATEOPTYPE type) const;
    /// None when the side's fan does not exist or the index is invalid.
    Ref<ZR::HandCard> GetHandCardByIndex(HandCardIndex index) const;

    // Drag and follow
    void RecordStartDragPosition(Ref<engine::PointerEvent> eventData);
    /// A card outside the fan (the hero skill's card) has no hand to browse: any move of it pulls it out.
    E_DRAGSTATE DetectDraggingState(Ref<engine::PointerEvent> eventData, bool inTheFan = true);
    bool UpdateBrowsingState(Ref<engine::PointerEvent> eventData);
    E_CARDOP_ERROR StartCardFollowing(HandCardIndex handCardIndex, engine::Vec2 startDraggingPos);
    void UpdateCardFollowing(Ref<engine::PointerEvent> eventData);
    void ClearCurFollowingCard();

    // Selection
    E_CARDOP_ERROR DoHandCardSelected(HandCardIndex handCardIndex);
    void DoHandCardSelectedShow();
    void ClearCurSelectingCard();
    /// Opens the scripts' detail panel of a card.
    void ShowBattleCardDetail(int32_t battleSide, int32_t cardTypeId, int32_t cardUID);
    void HideBattleCardDetail();

    // Checks
    bool checkInAutoFight() const;
    bool checkSide(int32_t targetSide) const;
    bool CheckBossShow(int32_t side) const;
    /// The tutorial's hand-card filter.
    bool checkCardCanSelect(int32_t cardIndex, bool isFree) const;
    bool checkManaCost(HandCardIndex handCardIndex) const;
    bool checkIsUsableSkill() const;
    bool checkPutInteractionIndex(int32_t targetIndex) const;
    /// The tutorial's put filter.
    bool checkPutLimit(BattlePosPointer ptr) const;
    bool checkPushOfDir(BattlePosPointer ptr, engine::Vec3 pushDir) const;
    bool checkPushOfTouchPoint(BattlePosPointer touchPtr, engine::Vec2 clickPos, bool fuzzyCheck);
    E_CARDOP_ERROR checkInteractionPutSuccess(BattlePosPointer touchPtr);
    E_CARDOP_ERROR checkInteractionPush(BattlePosPointer touchPtr, engine::Vec2 clickPos, bool ifDragging);
    E_CARDOP_ERROR checkSpellCardPointing(BattlePosPointer spellTargetPtr);
    /// Each runs its check, plays the check's voice when asked, and answers whether it passed.
    bool ValidInteractionGameRule(BattlePosPointer curPtr, bool playVoice);
    bool ValidInteractionPush(BattlePosPointer curPtr, engine::Vec2 interactionPos, bool ifDragging, bool playVoice);
    bool ValidSpellCardPointing(BattlePosPointer spellTargetPtr, bool playVoice);
    void TryPlayVoiceByErrorCode(E_CARDOP_ERROR errorCode);

    // Push
    void StartPushDetection(BattlePosPointer curPtr);
    void EndPushDetection();
    Routine CoDetectingPush();
    void DraggingPushDetection(BattlePosPointer curPtr, engine::Vec2 interactionPos);
    bool precheckPush(BattlePosPointer curPtr);
    /// A substitute for a push direction that is not available; zero when there is none.
    engine::Vec3 FetchFuzzyDir(engine::Vec3 originDir) const;
    void SetPushInfoOfEmptySlot(BattlePosPointer ptr, engine::Vec2 pos);
    void TryPushWhenPutCard(BattlePosPointer curPtr, engine::Vec2 interactionPos);
    void TryRevertPush();
    void ResetPushData();

    // Interaction point
    void RecordInteractionInfo(BattlePosPointer pointer, engine::Vec2 interPos);
    void ClearInteractionInfo();
    bool IsInteractionSuccess() const;
    bool IfCurCardPointingPosition() const;

    // Return actions
    void CacheReturnHandler(RoutineHandle handle);
    Routine WaitReturnHandler();
    Routine ResetOperationShow();
    /// For the scripts' undo of a hero-skill play.
    void TryReturnHeroSkillCard();
    /// For the scripts' undo of a hero-skill play.
    void ReturnPlayerCostSp();

    /// Where the current press or drag on a hand card began, in screen pixels.
    engine::Vec2 mStartDragPoint{0, 0};
    std::vector<engine::PointerHit> mBrowsingUpdateCache;
    /// From the finger's world point to the followed card; tweened to zero when following starts.
    engine::Vec3 draggingWorldPosDelta{0, 0, 0};
    std::optional<CardPushInfo> mDragCardPushInfo;
    /// Up, down, right, left.
    std::vector<engine::Vec3> pendingCheckDir{{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
    /// Zero when the drag has made no push.
    engine::Vec3 lastDraggingPushDir{0, 0, 0};
    std::vector<engine::Vec3> CurSlotAvailablePushDir;
    RoutineHandle DraggingPushDetector;
    BattlePosPointer mCurEnterSlot = BattlePosPointer::INVALID_POINTER;
    engine::Vec2 mLastingDraggingPos{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    /// Allows a substitute push direction when the exact one is not available.
    bool FuzzyOperation = true;
    std::vector<RoutineHandle> mReturnHandlers;

protected:
    void OnGetFromPool() override;
    void OnReturnToPool() override;

private:
    E_TRANSITIONEVT currentTransitionEvent = E_TRANSITIONEVT::NONE;
    HandCardIndex curFollowingCardIndex;
    HandCardIndex curSelectingHandCardIndex;
    Ref<List<BattlePosPointer>> hashSpellCardSelectingPtr = MakeList<BattlePosPointer>();
    BattlePosPointer interactionPtr = BattlePosPointer::INVALID_POINTER;
    engine::Vec2 interactionPos{0, 0};
    bool mInSwitchSM = false;
    E_STATEOPTYPE curStateOpType = E_STATEOPTYPE::BROWSING;
};

}  // namespace QVClient::Battle
