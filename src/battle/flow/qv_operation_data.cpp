/*
 * Keeps the state of the local player's current operation: the card selected, the card following
 * the finger, the unit pushed aside and the last point touched. A drag is first sorted into
 * browsing or following, then the check methods decide whether a card may be lifted, put, pushed
 * or pointed, and return an error code that may be voiced. While a finger rests over a slot, a
 * routine polls its position and pushes the unit there, keeping one push that can be taken back.
 * ResetOperationShow undoes the show and restarts the operation machine. The object is pooled, so
 * what it holds must be cleared between battles.
 */
#include "battle/flow/qv_operation_data.h"

#include <algorithm>

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/battle_sound_manager.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/math/ray.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/ui_event_system.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/ui_transform.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {

namespace {

using engine::Vec2;
using engine::Vec3;

// Marks a position as not set. Zero would not do, since it is a real point on the screen.
constexpr float kNegativeInfinity = -std::numeric_limits<float>::infinity();
/// Within 60 degrees of straight up, a move pulls the card up to follow the finger.
constexpr float kFollowUpDot = 0.5f;
/// A sideways or downward move of at least this many pixels browses along the hand.
constexpr float kBrowsingDistance = 40.0f;
// How long a lifted card takes to close the gap between the place where it was gripped and the
// finger.
constexpr float kFollowTweenSeconds = 0.3f;
// Each detection runs under this one tag, so that a new one takes the place of the one before.
constexpr std::string_view kPushDetectingTag = "PushDetecting";

// Directions are compared with the vector's own equality and no tolerance added here, so both
// sides have to come from the same set of directions.
bool Contains(const std::vector<Vec3>& dirs, Vec3 dir) {
    return std::find(dirs.begin(), dirs.end(), dir) != dirs.end();
}

// Asked from the manager on each call, so that no reference to an earlier battle's record is kept.
// Callers below use the result directly and need a battle record to exist.
Ref<QVBattleData> Record() {
    return BattleDataManager::Ins()->BattleData();
}

/// Where the finger's screen point lies on the plane of the 2D UI canvas, seen through the UI camera.
Vec3 CanvasWorldPoint(Vec2 screenPoint) {
    // Each missing piece has its own fallback: without a canvas the screen point is used as it is,
    // without a camera it is set at the canvas depth, and a ray that misses the plane gives the
    // canvas position.
    const Ref<QVUIManager> ui = QVUIManager::Ins();
    const Ref<engine::UiTransform> root = ui->CanvasRoot2DRectTrans();
    const Ref<engine::Camera> camera = ui->UICamera();
    if (!root) return Vec3(screenPoint.x, screenPoint.y, 0);
    const Vec3 planePoint = root->Position();
    if (!camera) return Vec3(screenPoint.x, screenPoint.y, planePoint.z);
    const engine::Ray ray = camera->ScreenToRay(screenPoint);
    const std::optional<float> distance = ray.HitPlane(planePoint, root->Forward());
    return distance ? ray.PointAt(*distance) : planePoint;
}

/// Lets pointer events pass through a followed card to the board slots under it, or stops them again.
void SetCardRaycasts(const Ref<ZR::HandCard>& handCard, bool on) {
    if (!handCard) return;
    const Ref<SceneObject> node = handCard->GetSceneObject();
    if (!node) return;
    // The card's touch area is the graphic on its own node; its art below never takes raycasts.
    for (const Ref<engine::Graphic>& graphic : node->GetComponents<engine::Graphic>()) graphic->SetRaycastTarget(on);
    // A canvas group can block raycasts by itself, so the groups on the card and below it are
    // switched along with the graphics.
    for (const Ref<engine::CanvasGroup>& group : node->GetComponentsInChildren<engine::CanvasGroup>(true))
        group->SetBlocksRaycasts(on);
}

/// Ends once the machine has taken the way out that its current state was asked for, or when there is none to wait
/// for. A routine of the state left running across a restart would hand that event, or none, to the restarted
/// machine, and keep its handlers.
Routine WaitPostedExitTaken(Ref<QVBattleOpSMBase> machine) {
    constexpr int32_t kNormal = static_cast<int32_t>(QVBattleOpSMBase::E_STATEENUM::Normal);
    const Lease<FSMWorkingData<QVOperationData>> data = machine->mWorkingData();
    // Waits only while this machine is still the current one and has not come back to Normal. If
    // another machine takes over during a wait, the loop ends rather than waiting on a machine
    // that is no longer driven.
    while (data && data->CurStateId() != kNormal && BattleDataManager::Ins()->CurrentOperationSM() == machine) {
        const Ref<QVBattleOpStateBase> state = machine->GetCurrentState();
        // An exit is on its way in one of two forms: the state's routine is still running, or the
        // event already stands in the working data and the machine has yet to act on it.
        const bool handing = state && state->CurrentProc.IsRunning();
        const bool handed = data->EventId() != FSMDefine::INVALID_EVT_ID;
        // With no event asked for, or with neither form of the exit present, nothing further would
        // happen and the wait would not end by itself.
        if (machine->QueryTransitionEvent() == QVBattleOpSMBase::E_TRANSITIONEVT::NONE || (!handing && !handed)) break;
        co_yield TimingMgr::WaitEndOfFrame();
    }
}

}  // namespace

QVOperationData::CardPushInfo::CardPushInfo() = default;

QVOperationData::CardPushInfo::CardPushInfo(int32_t battleSide, int32_t originIndex, int32_t targetIndex)
    : BattleSide(battleSide), OriginIndex(originIndex), TargetIndex(targetIndex) {}

Ref<QVOperationData> QVOperationData::CreateOpData() {
    // The object may have served an earlier battle. OnGetFromPool and OnReturnToPool are the
    // places where leftovers are cleared.
    return MemObjPool<QVOperationData>::GetObj();
}

void QVOperationData::PostTransitionEvent(E_TRANSITIONEVT evt) {
    // There is room for one event only: a second post before the first is read replaces it.
    currentTransitionEvent = evt;
}

void QVOperationData::ResetTransitionEvent() {
    PostTransitionEvent(E_TRANSITIONEVT::NONE);
}

int32_t QVOperationData::BattleSide() const {
    // Operations belong to the local player, so this is a fixed camp and does not follow the
    // selected card, which may lie on the other side.
    return GlobalDataDefine::BATTLECAMP_ME();
}

Ref<BattlePlayerData> QVOperationData::PlayerData() const {
    return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(BattleSide());
}

Ref<Battle::BattleFullField> QVOperationData::BattleFullField() const {
    return BattleDataManager::Ins()->BattleFullField();
}

bool QVOperationData::IsDragCardFollowing() const {
    return curFollowingCardIndex.IsValid();
}

Ref<ZR::HandCard> QVOperationData::CurFollowingCard() const {
    // The card is looked up by index on each call and not held, so the result can become null
    // during a drag if the hand list no longer has it.
    return GetHandCardByIndex(curFollowingCardIndex);
}

Ref<ZR::HandCard> QVOperationData::CurrentSelectHandCard() const {
    return GetHandCardByIndex(curSelectingHandCardIndex);
}

Ref<ZRCard> QVOperationData::CurrentSelectCardDataModel() const {
    const Ref<ZR::HandCard> handCard = CurrentSelectHandCard();
    return handCard ? handCard->GetCard() : nullptr;
}

void QVOperationData::SetHashSpellCardSelectingPtr(Ref<List<BattlePosPointer>> value) {
    // Every check and every highlight walks this set, so it is never left absent.
    if (!value) {
        // The set held until now stays in force when the new one is refused.
        QVLog::Error("SetHashSpellCardSelectingPtr refused: no set of targets given");
        return;
    }
    hashSpellCardSelectingPtr = std::move(value);
}

Ref<BattleDeploymentAction> QVOperationData::CurDeploymentData() const {
    return Record()->GetLatesteAction();
}

bool QVOperationData::IsSameOpType(E_STATEOPTYPE type) const {
    // COMMON fits whatever operation type is current; other types have to match exactly.
    return type == curStateOpType || type == E_STATEOPTYPE::COMMON;
}

Ref<ZR::HandCard> QVOperationData::GetHandCardByIndex(HandCardIndex index) const {
    // An index that was cleared, a side without a hand list and a missing card all come out as no
    // card, so callers test for null and need no other check.
    if (!index.IsValid()) return nullptr;
    const Ref<UIHandCardList> list = GoCacheMgr::Ins()->GetHandCardList(index.BattleSide);
    if (!list) return nullptr;
    return list->GetHandCard(index);
}

// --- Drag and follow ---

void QVOperationData::RecordStartDragPosition(Ref<engine::PointerEvent> eventData) {
    if (eventData) mStartDragPoint = eventData->position;
}

// Sorts a drag by its offset from the start point. In the fan, (30, 40) has length 50 and an
// upward share of 0.8, so the card follows. (40, 10) has a share of about 0.24 and a length of
// about 41, so it browses. (10, 0) is still too short and stays STABLE.
QVOperationData::E_DRAGSTATE QVOperationData::DetectDraggingState(Ref<engine::PointerEvent> eventData, bool inTheFan) {
    if (!eventData) return E_DRAGSTATE::STABLE;
    const Vec2 delta = eventData->position - mStartDragPoint;
    const float length = delta.Length();
    // Without this test a finger that has not moved would divide by zero below.
    if (length <= 0) return E_DRAGSTATE::STABLE;
    // Outside the fan there is no hand to browse, so the smallest move lifts the card.
    if (!inTheFan) return E_DRAGSTATE::DRAG_FOLLOW;
    if (delta.y / length >= kFollowUpDot) return E_DRAGSTATE::DRAG_FOLLOW;
    if (length >= kBrowsingDistance) return E_DRAGSTATE::BROWSING;
    return E_DRAGSTATE::STABLE;
}

bool QVOperationData::UpdateBrowsingState(Ref<engine::PointerEvent> eventData) {
    if (!eventData) return false;
    // The one scratch list: browsing runs on every drag step and must not allocate.
    mBrowsingUpdateCache.clear();
    const Ref<engine::UiEventSystem> eventSystem = engine::UiEventSystem::Current();
    if (eventSystem) eventSystem->RaycastAll(eventData, mBrowsingUpdateCache);
    for (size_t i = 0; i < mBrowsingUpdateCache.size(); ++i) {
        const Ref<SceneObject> node = mBrowsingUpdateCache[i].object;
        if (!node) continue;
        // The finger is still over the card that was pressed. The event counts as handled, and no
        // second press is sent to that card.
        if (node == eventData->pressTarget) {
            eventData->used = true;
            break;
        }
        if (BattleUtils::IfHandCardSceneNode(node)) {
            // Hands the running drag over to the card now under the finger. The start point is
            // recorded anew, so the next direction test measures from this card and not from where
            // the drag began.
            eventData->pressTarget = node;
            eventData->dragTarget = node;
            RecordStartDragPosition(eventData);
            // Neither target changes by a real touch here, so the new card is sent the press it
            // would otherwise miss.
            engine::UiEvents::Send(node, &engine::PointerDownHandler::OnPointerDown, eventData);
            eventData->used = true;
            break;
        }
    }
    mBrowsingUpdateCache.clear();
    if (eventData->used) return true;
    // No hand card lies under the finger. Dropping the drag target also keeps UpdateCardFollowing
    // from moving anything for this event.
    eventData->dragTarget = nullptr;
    return false;
}

QVOperationData::E_CARDOP_ERROR QVOperationData::StartCardFollowing(HandCardIndex handCardIndex,
                                                                    Vec2 startDraggingPos) {
    // The first check that fails names the error, so their order decides what the caller reports.
    // All of them come before the index is set, and a refused card leaves the current state as it
    // was.
    if (mInSwitchSM) return E_CARDOP_ERROR::IN_SWITCH_SM;
    if (checkInAutoFight()) return E_CARDOP_ERROR::INAUTOFIGHT;
    if (!checkSide(handCardIndex.BattleSide)) return E_CARDOP_ERROR::NOSAMESIDE_HANDCARD;
    if (CheckBossShow(handCardIndex.BattleSide)) return E_CARDOP_ERROR::BOSSISSHOW;
    if (!checkCardCanSelect(handCardIndex.Index, handCardIndex.IsFree)) return E_CARDOP_ERROR::GUIDE_CARDCANNTSELECT;
    if (!checkManaCost(handCardIndex)) return E_CARDOP_ERROR::OOM;
    // This looks at the selected card and not at the index passed in, so the card has to be
    // selected before it starts to follow.
    if (handCardIndex.IsFree && !checkIsUsableSkill()) return E_CARDOP_ERROR::INVALID_SKIll;

    // Has to be set before the next line, because CurFollowingCard finds the card through this
    // index.
    curFollowingCardIndex = handCardIndex;
    const Ref<ZR::HandCard> handCard = CurFollowingCard();
    SetCardRaycasts(handCard, false);
    const Ref<Transform> cardTrans = handCard ? handCard->GetTransform() : nullptr;
    // The offset keeps the card from jumping to the finger. With the card at x 10 and the finger
    // at x 12 it starts as -2, so the card is first drawn at 12 - 2 = 10 and reaches 12 when the
    // tween has brought the offset to zero.
    draggingWorldPosDelta = cardTrans ? cardTrans->Position() - CanvasWorldPoint(startDraggingPos) : Vec3(0, 0, 0);
    // The tween holds the data weakly, so it neither keeps the object alive nor touches it once it
    // is gone.
    engine::Tweens::To(engine::Tweened<Vec3>(
                           this, [self = Weak(this)] { return self ? self->draggingWorldPosDelta : Vec3(0, 0, 0); },
                           [self = Weak(this)](Vec3 value) {
                               if (self) self->draggingWorldPosDelta = value;
                           }),
                       Vec3(0, 0, 0), kFollowTweenSeconds);
    BattleAPI::FireEventUIBattleSwitchTouchForward(false);
    return E_CARDOP_ERROR::SUCCESS;
}

void QVOperationData::UpdateCardFollowing(Ref<engine::PointerEvent> eventData) {
    if (!eventData || !eventData->dragTarget) return;
    // The offset is read anew on each drag event, while the tween is still shrinking it.
    eventData->dragTarget->GetTransform()->SetPosition(CanvasWorldPoint(eventData->position) + draggingWorldPosDelta);
}

void QVOperationData::ClearCurFollowingCard() {
    // The raycasts come back first: once the index is cleared the card can no longer be found, and
    // it would stay deaf to touches.
    SetCardRaycasts(CurFollowingCard(), true);
    curFollowingCardIndex = HandCardIndex::INVALID_INDEX;
    ResetPushData();
}

// --- Selection ---

QVOperationData::E_CARDOP_ERROR QVOperationData::DoHandCardSelected(HandCardIndex handCardIndex) {
    if (mInSwitchSM) return E_CARDOP_ERROR::IN_SWITCH_SM;
    if (checkInAutoFight()) return E_CARDOP_ERROR::INAUTOFIGHT;
    // Mana is not checked on selection. A card that costs too much can still be looked at;
    // StartCardFollowing and checkInteractionPutSuccess refuse it later.
    if (!checkCardCanSelect(handCardIndex.Index, handCardIndex.IsFree)) return E_CARDOP_ERROR::GUIDE_CARDCANNTSELECT;
    if (handCardIndex.IsEqual(curSelectingHandCardIndex)) return E_CARDOP_ERROR::SELECT_SAMECARD;

    // The card selected until now sinks back.
    if (checkSide(curSelectingHandCardIndex.BattleSide)) {
        if (const Ref<ZR::HandCard> previous = CurrentSelectHandCard()) previous->PlayHandCardSelectedTween(true);
    }
    // From here on the selection has changed, even if an error is returned below. An opponent's
    // ordinary card ends in NOSAMESIDE_HANDCARD but remains the selected index.
    curSelectingHandCardIndex = handCardIndex;

    E_CARDOP_ERROR result = E_CARDOP_ERROR::SUCCESS;
    const Ref<ZRCard> card = CurrentSelectCardDataModel();
    if (checkSide(handCardIndex.BattleSide)) {
        if (const Ref<ZR::HandCard> selected = CurrentSelectHandCard()) selected->PlayHandCardSelectedTween(false);
        BattleSoundManager::Ins()->PlayInteractionSound(E_BATTLEAUDIO::CARD_SELECTED);
    } else if (!card || !card->IsHeroSkillCard()) {
        return E_CARDOP_ERROR::NOSAMESIDE_HANDCARD;
    } else {
        // An opponent's hero skill card may be inspected: its details are shown below, but the
        // code differs from SUCCESS so that the caller can tell it from a card of one's own.
        result = E_CARDOP_ERROR::NOSAMESIDE_UNIQUESKILL;
    }
    // The ids are 0 when no card is found at the index.
    ShowBattleCardDetail(handCardIndex.BattleSide, card ? card->CardTypeID : 0, card ? card->CardUID : 0);
    return result;
}

void QVOperationData::DoHandCardSelectedShow() {
    const bool usable = checkIsUsableSkill();
    // The side is tested first, as the put area belongs to the local player and an opponent's card
    // must not open it.
    const bool affordable = checkSide(curSelectingHandCardIndex.BattleSide) &&
                            !CheckBossShow(curSelectingHandCardIndex.BattleSide) &&
                            checkManaCost(curSelectingHandCardIndex);
    if (const Ref<Battle::BattleFullField> field = BattleFullField()) {
        if (usable && affordable) {
            field->ShowAvailablePutArea(BattleSide());
        } else {
            field->HideAvailablePutArea(BattleSide());
        }
    }
    // A hero skill that cannot be used shows no cost. A usable card that is merely too expensive
    // still does, because only the put area depends on affordable.
    if (!usable) return;
    const Ref<ZRCard> card = CurrentSelectCardDataModel();
    QVLuaManager::UIBattlePreviewSPEffect(card ? card->Cost : 0);
}

void QVOperationData::ClearCurSelectingCard() {
    curSelectingHandCardIndex = HandCardIndex::INVALID_INDEX;
    ResetPushData();
}

void QVOperationData::ShowBattleCardDetail(int32_t battleSide, int32_t cardTypeId, int32_t cardUID) {
    QVLuaManager::FireEventToLuaInt("ShowBattleDetailInfo", battleSide, cardTypeId, cardUID, 0);
}

void QVOperationData::HideBattleCardDetail() {
    QVLuaManager::CloseLuaUI("UIPanelBattleDetailInfo", true);
}

// --- Checks ---

bool QVOperationData::checkInAutoFight() const {
    if (!Record()->IsAutoFight()) return false;
    QVLuaManager::UIBattleTryStopAutoFight();
    return true;
}

bool QVOperationData::checkSide(int32_t targetSide) const {
    return targetSide == BattleSide();
}

bool QVOperationData::CheckBossShow(int32_t side) const {
    return BattleDataManager::Ins()->CheckHasBoss(side);
}

bool QVOperationData::checkCardCanSelect(int32_t cardIndex, bool isFree) const {
    const Ref<Battle::BattleFullField> field = BattleFullField();
    // Without a field there is no rule to forbid the card, so it may be selected. checkPutLimit
    // treats a missing field alike, whereas checkPushOfDir refuses.
    return !field || field->CheckCardCanSelect(cardIndex, isFree);
}

bool QVOperationData::checkManaCost(HandCardIndex handCardIndex) const {
    const Ref<ZR::HandCard> handCard = GetHandCardByIndex(handCardIndex);
    // A card that cannot be found counts as not affordable, so callers report it as OOM.
    if (!handCard) return false;
    return handCard->EnoughSP(PlayerData());
}

bool QVOperationData::checkIsUsableSkill() const {
    const Ref<ZRCard> card = CurrentSelectCardDataModel();
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    // Restricts hero skill cards alone: no card at all and ordinary cards pass as usable.
    if (!card || !data->IsHeroSkillCard(card->CardTypeID)) return true;
    const int32_t heroSkillId = data->GetHeroSkillIdBySkillCardId(card->CardTypeID);
    const Ref<Table::HeroeUniqueSkillsDefine> row = ZRTable::Instance()->card()->GetHeroeUniqueSkillsByID(heroSkillId);
    // A skill without a table row passes; with a row, only the type Use can be played by hand.
    return !row || row->SkillType() == Table::SkillType::Use;
}

bool QVOperationData::checkPutInteractionIndex(int32_t targetIndex) const {
    return BattleDataManager::IsNormalUnitIndex(targetIndex);
}

bool QVOperationData::checkPutLimit(BattlePosPointer ptr) const {
    const Ref<Battle::BattleFullField> field = BattleFullField();
    return !field || field->CheckCanPutCard(ptr.ClientSide(), ptr.Index());
}

bool QVOperationData::checkPushOfDir(BattlePosPointer ptr, Vec3 pushDir) const {
    const Ref<Battle::BattleFullField> field = BattleFullField();
    if (!field) return false;
    int32_t targetIndex = GlobalDataDefine::INVALID_INDEX;
    // Two conditions: the unit can move in this direction, and the slot it would move to is
    // allowed. CanPush fills in targetIndex, so it has to be called first.
    return field->CanPush(BattleSide(), ptr.Index(), pushDir, targetIndex) && field->CheckCanPush(targetIndex);
}

namespace {

/// The direction in which a point around the slot pushes its unit; zero when there is no slot.
Vec3 ClickDirOfSlot(const Ref<BaseUnitSlot>& slot, Vec2 clickPos) {
    if (!slot) return Vec3(0, 0, 0);
    return BattleUtils::TransferClickAngleToDir(slot->EntityInitTrans(), clickPos);
}

}  // namespace

bool QVOperationData::checkPushOfTouchPoint(BattlePosPointer touchPtr, Vec2 clickPos, bool fuzzyCheck) {
    const Ref<Battle::BattleFullField> field = BattleFullField();
    const Ref<BaseUnitSlot> slot = field ? field->GetSlot(touchPtr) : nullptr;
    if (!slot) return false;
    Vec3 dir = ClickDirOfSlot(slot, clickPos);
    if (fuzzyCheck) {
        // Fills CurSlotAvailablePushDir, from which the fuzzy choice below is made. This is why a
        // check changes the object.
        precheckPush(touchPtr);
        if (!Contains(CurSlotAvailablePushDir, dir)) dir = FetchFuzzyDir(dir);
    }
    return checkPushOfDir(touchPtr, dir);
}

QVOperationData::E_CARDOP_ERROR QVOperationData::checkInteractionPutSuccess(BattlePosPointer touchPtr) {
    // The slot is judged before the card, so a touch on the opponent's side is reported as such
    // even when the card is also too expensive.
    if (!checkSide(touchPtr.ClientSide())) return E_CARDOP_ERROR::NOSAMESIDE_INTERACTIONPTR;
    if (!checkSide(curSelectingHandCardIndex.BattleSide)) return E_CARDOP_ERROR::NOSAMESIDE_HANDCARD;
    if (!checkManaCost(curSelectingHandCardIndex)) return E_CARDOP_ERROR::OOM;
    if (!checkPutInteractionIndex(touchPtr.Index())) return E_CARDOP_ERROR::INVALID_PUT_SLOT;
    if (!checkPutLimit(touchPtr)) return E_CARDOP_ERROR::GUIDE_CANNTPUT;
    if (!checkIsUsableSkill()) return E_CARDOP_ERROR::INVALID_SKIll;
    return E_CARDOP_ERROR::SUCCESS;
}

QVOperationData::E_CARDOP_ERROR QVOperationData::checkInteractionPush(BattlePosPointer touchPtr, Vec2 clickPos,
                                                                      bool ifDragging) {
    if (touchPtr.Index() == BattlePosPointer::INVALID_POINTER.Index()) return E_CARDOP_ERROR::INVALID_SLOT_PTR;
    const Ref<Battle::BattleFullField> field = BattleFullField();
    if (!field || !field->GetSlot(touchPtr)) return E_CARDOP_ERROR::INVALID_SLOT;
    // An empty slot needs no push, so the card can simply be put there.
    if (!field->GetEntity(touchPtr)) return E_CARDOP_ERROR::SUCCESS;
    // Fuzzy choice is for taps only. During a drag the finger's exact direction counts here, as
    // the player can still move it.
    return checkPushOfTouchPoint(touchPtr, clickPos, !ifDragging && FuzzyOperation) ? E_CARDOP_ERROR::SUCCESS
                                                                                    : E_CARDOP_ERROR::INVALID_PUSH;
}

QVOperationData::E_CARDOP_ERROR QVOperationData::checkSpellCardPointing(BattlePosPointer spellTargetPtr) {
    if (mInSwitchSM) return E_CARDOP_ERROR::IN_SWITCH_SM;
    // Relies on the set being present, which SetHashSpellCardSelectingPtr upholds by refusing
    // null. An empty set makes each target invalid.
    for (const BattlePosPointer& target : *hashSpellCardSelectingPtr) {
        if (target.IsEqualTo(spellTargetPtr)) return E_CARDOP_ERROR::SUCCESS;
    }
    return E_CARDOP_ERROR::SPELLCARD_INVALIDTARGET;
}

bool QVOperationData::ValidInteractionGameRule(BattlePosPointer curPtr, bool playVoice) {
    const E_CARDOP_ERROR code = checkInteractionPutSuccess(curPtr);
    // The voice is optional, so that a caller can test the same rule silently.
    if (playVoice) TryPlayVoiceByErrorCode(code);
    return code == E_CARDOP_ERROR::SUCCESS;
}

bool QVOperationData::ValidInteractionPush(BattlePosPointer curPtr, Vec2 interactionPos, bool ifDragging,
                                           bool playVoice) {
    const E_CARDOP_ERROR code = checkInteractionPush(curPtr, interactionPos, ifDragging);
    if (playVoice) TryPlayVoiceByErrorCode(code);
    return code == E_CARDOP_ERROR::SUCCESS;
}

bool QVOperationData::ValidSpellCardPointing(BattlePosPointer spellTargetPtr, bool playVoice) {
    const E_CARDOP_ERROR code = checkSpellCardPointing(spellTargetPtr);
    if (playVoice) TryPlayVoiceByErrorCode(code);
    return code == E_CARDOP_ERROR::SUCCESS;
}

void QVOperationData::TryPlayVoiceByErrorCode(E_CARDOP_ERROR errorCode) {
    E_HEROVOICE voice;
    switch (errorCode) {
        case E_CARDOP_ERROR::INVALID_PUSH: {
            const Ref<Battle::BattleFullField> field = BattleFullField();
            // The same error has two causes for the player: no room left on the whole field, or
            // just no way to push this unit.
            voice = field && field->IsMyFieldFull() ? E_HEROVOICE::Error_FieldFull : E_HEROVOICE::Error_CantPush;
            break;
        }
        case E_CARDOP_ERROR::OOM: voice = E_HEROVOICE::Error_NotEnoughMana; break;
        case E_CARDOP_ERROR::NOSAMESIDE_INTERACTIONPTR: voice = E_HEROVOICE::Error_Generic; break;
        case E_CARDOP_ERROR::SPELLCARD_INVALIDTARGET: voice = E_HEROVOICE::Error_NotAvalidTarget; break;
        // SUCCESS and the codes without a line of their own stay silent.
        default: return;
    }
    BattleAPI::FireEventHeroVoice(voice, true, 0);
}

// --- Push ---

void QVOperationData::StartPushDetection(BattlePosPointer curPtr) {
    mCurEnterSlot = curPtr;
    // Has to come before the detector starts, since each of its steps tests the finger's direction
    // against this list.
    precheckPush(curPtr);
    // Overwrite makes entering another slot replace the running detector, so two of them do not
    // push at once.
    DraggingPushDetector = TimingMgr::RunProcedureFiberSingleton(CoDetectingPush(), kPushDetectingTag,
                                                                 TagRule::Overwrite, Segment::RealTime);
}

void QVOperationData::EndPushDetection() {
    ResetPushData();
}

Routine QVOperationData::CoDetectingPush() {
    // Has no end of its own: it runs until ResetPushData stops it or a new detection overwrites
    // it. It polls the input each frame and does not depend on drag events arriving.
    while (true) {
        mLastingDraggingPos = engine::Input::MousePosition();
        DraggingPushDetection(mCurEnterSlot, mLastingDraggingPos);
        co_yield TimingMgr::WaitEndOfFrame();
    }
}

void QVOperationData::DraggingPushDetection(BattlePosPointer curPtr, Vec2 interactionPos) {
    const Ref<Battle::BattleFullField> field = BattleFullField();
    const Ref<BaseUnitSlot> slot = field ? field->GetSlot(curPtr) : nullptr;
    if (!slot) return;
    const Vec3 zero(0, 0, 0);
    Vec3 dir = ClickDirOfSlot(slot, interactionPos);
    // Nothing to do while the direction stays the same. This keeps a resting finger from pushing
    // again in each frame.
    if (dir == lastDraggingPushDir || dir == zero) return;
    if (!Contains(CurSlotAvailablePushDir, dir)) {
        // A fuzzy direction is chosen only for the first push. Say only left is free and the
        // finger points right: the first frame pushes left, and in the next, right is still not
        // free but a push stands, so it is kept.
        if (!FuzzyOperation || lastDraggingPushDir != zero) return;
        dir = FetchFuzzyDir(dir);
        if (dir == zero) return;
    }
    // The earlier push is taken back before the new one, so that the unit starts from its own slot
    // again and not from where it was pushed.
    if (lastDraggingPushDir != zero) TryRevertPush();
    // Noted before the push is tried, so a direction in which it fails is not tried again in each
    // frame.
    lastDraggingPushDir = dir;
    const int32_t targetIndex = field->DoPushCardByDirection(curPtr, dir);
    if (targetIndex == GlobalDataDefine::INVALID_INDEX) return;
    BattleAPI::FireEventShowSlotSelectEffect(curPtr);
    // The push is recorded as a player action and kept as mDragCardPushInfo, and TryRevertPush
    // needs both to undo it.
    Record()->AddPlayerPushCardAction(curPtr, targetIndex);
    mDragCardPushInfo = CardPushInfo(curPtr.ClientSide(), curPtr.Index(), targetIndex);
}

bool QVOperationData::precheckPush(BattlePosPointer curPtr) {
    // Adds to the list and does not empty it first; ResetPushData does that. The order of
    // pendingCheckDir carries over, and FetchFuzzyDir takes the first entry when it has no better
    // choice.
    for (const Vec3& dir : pendingCheckDir) {
        // Kept once each: the list is tested on every drag step and must neither grow nor allocate there.
        if (checkPushOfDir(curPtr, dir) && !Contains(CurSlotAvailablePushDir, dir))
            CurSlotAvailablePushDir.push_back(dir);
    }
    return !CurSlotAvailablePushDir.empty();
}

// Prefers the direction opposite to the finger, then the first free one, then zero for none. With
// (0, 1, 0) and (-1, 0, 0) free and the finger at (1, 0, 0), the result is (-1, 0, 0) although it
// is second in the list.
Vec3 QVOperationData::FetchFuzzyDir(Vec3 originDir) const {
    const Vec3 opposite = originDir * -1.0f;
    if (Contains(CurSlotAvailablePushDir, opposite)) return opposite;
    if (CurSlotAvailablePushDir.empty()) return Vec3(0, 0, 0);
    return CurSlotAvailablePushDir.front();
}

// Notes slot and position without starting the detector: in an empty slot there is no unit to
// push.
void QVOperationData::SetPushInfoOfEmptySlot(BattlePosPointer ptr, Vec2 pos) {
    mLastingDraggingPos = pos;
    mCurEnterSlot = ptr;
}

// Pushes once at the moment a card is put down, without the detector. An empty slot needs no push
// and returns early.
void QVOperationData::TryPushWhenPutCard(BattlePosPointer curPtr, Vec2 interactionPos) {
    const Ref<Battle::BattleFullField> field = BattleFullField();
    const Ref<BaseUnitSlot> slot = field ? field->GetSlot(curPtr) : nullptr;
    if (!slot || !field->GetEntity(curPtr)) return;
    Vec3 dir = ClickDirOfSlot(slot, interactionPos);
    if (FuzzyOperation) {
        precheckPush(curPtr);
        if (!Contains(CurSlotAvailablePushDir, dir)) dir = FetchFuzzyDir(dir);
    }
    // Zero means that the point gives no direction or that no direction is free, so the unit stays
    // where it is.
    if (dir == Vec3(0, 0, 0)) return;
    const int32_t targetIndex = field->DoPushCardByDirection(curPtr, dir);
    if (targetIndex == GlobalDataDefine::INVALID_INDEX) return;
    Record()->AddPlayerPushCardAction(curPtr, targetIndex);
    mDragCardPushInfo = CardPushInfo(curPtr.ClientSide(), curPtr.Index(), targetIndex);
}

void QVOperationData::TryRevertPush() {
    if (!mDragCardPushInfo) return;
    // Copied, because the stored push is reset at the end while its values are still needed on the
    // way.
    const CardPushInfo push = *mDragCardPushInfo;
    // The indexes are passed in reverse to send the unit home: a push from 2 to 3 is reverted as a
    // move from 3 to 2.
    BattleAPI::FireEventPushCard(push.BattleSide, push.TargetIndex, push.OriginIndex,
                                 EventCampPushSlot::E_PUSHTYPE::REVERT);
    if (const Ref<Battle::BattleFullField> field = BattleFullField()) field->ShowAvailablePutArea(BattleSide());
    Record()->RemovePushCardAction(push);
    mDragCardPushInfo.reset();
}

// Forgets the push but does not undo it: the unit stays where it was pushed. Whoever wants it back
// has to call TryRevertPush first, since afterwards origin and target are lost.
void QVOperationData::ResetPushData() {
    mDragCardPushInfo.reset();
    lastDraggingPushDir = Vec3(0, 0, 0);
    // The detector is stopped before the slot and the directions it reads are cleared.
    if (DraggingPushDetector.IsRunning()) TimingMgr::StopProcedureFiber(DraggingPushDetector);
    DraggingPushDetector = {};
    CurSlotAvailablePushDir.clear();
    mCurEnterSlot = BattlePosPointer::INVALID_POINTER;
    mLastingDraggingPos = Vec2(kNegativeInfinity, kNegativeInfinity);
}

// --- Interaction point ---

void QVOperationData::RecordInteractionInfo(BattlePosPointer pointer, Vec2 interPos) {
    // The pointer doubles as the mark of success: IsInteractionSuccess is true exactly while it is
    // valid, so record an invalid one for a miss.
    interactionPtr = pointer;
    interactionPos = interPos;
}

void QVOperationData::ClearInteractionInfo() {
    interactionPtr = BattlePosPointer::INVALID_POINTER;
    interactionPos = Vec2(kNegativeInfinity, kNegativeInfinity);
}

bool QVOperationData::IsInteractionSuccess() const {
    return interactionPtr.IsValid();
}

// Judged by the first pointing skill of the card in the latest action. A missing action, card,
// skill or target row means that it does not point at a position.
bool QVOperationData::IfCurCardPointingPosition() const {
    const Ref<BattleDeploymentAction> action = CurDeploymentData();
    const Ref<ZRCard> card = action ? action->zrCardData : nullptr;
    const Ref<Table::SkillsDefine> skill = card ? card->GetPointingSkillFirst() : nullptr;
    if (!skill) return false;
    const Ref<Table::TargetsDefine> target = ZRTable::Instance()->card()->GetTargetsByID(skill->EffectTarget());
    if (!target) return false;
    switch (target->TargetType()) {
        case Table::TargetBasicType::Creature: return true;
        // A mixed target may be something other than a creature, so it counts only once a creature
        // has been chosen.
        case Table::TargetBasicType::Mix: return action->CreatureTarget.IsValid();
        default: return false;
    }
}

// --- Return actions ---

void QVOperationData::CacheReturnHandler(RoutineHandle handle) {
    mReturnHandlers.push_back(handle);
}

Routine QVOperationData::WaitReturnHandler() {
    // Keeps the object alive across the waits below; the routine may otherwise outlast its last
    // other owner.
    const Ref<QVOperationData> self = this;
    while (!mReturnHandlers.empty()) {
        const RoutineHandle first = mReturnHandlers.front();
        // A handler that is already done is removed without waiting a frame. The list is read
        // again after each wait, so handlers added meanwhile are waited for too.
        if (first.IsValid() && first.IsRunning()) co_yield TimingMgr::WaitUntilDone(first);
        // A handler cached while this one ran is kept behind it.
        if (!mReturnHandlers.empty() && mReturnHandlers.front() == first)
            mReturnHandlers.erase(mReturnHandlers.begin());
    }
}

Routine QVOperationData::ResetOperationShow() {
    const Ref<QVOperationData> self = this;
    // Actions and highlights are cleared at once, before the first wait, so that nothing of the
    // old operation is shown while the machine winds down.
    Record()->ClearPlayerActions();
    if (const Ref<Battle::BattleFullField> field = BattleFullField()) {
        field->HideAvailableSpellSelecting(hashSpellCardSelectingPtr);
        field->HideAvailablePutArea(BattleSide());
    }
    BattleAPI::FireEventHideAllSlotSelectEffect();
    const Ref<QVBattleOpSMBase> machine = BattleDataManager::Ins()->CurrentOperationSM();
    if (!machine) co_return;
    // The order matters: the state is reset, then its posted exit is waited for, and only then is
    // the working data reset. Resetting the data earlier would take it from a state that is still
    // leaving.
    co_yield TimingMgr::BattleWaitUntilDone(machine->CoResetSMState(false), Segment::Manual);
    co_yield TimingMgr::BattleWaitUntilDone(WaitPostedExitTaken(machine), Segment::Manual);
    // The browsing machine asks its states for no way out here: a lifted card's visit would outlive the restart.
    if (const Ref<QVBattleOpStateBase> stranded = machine->GetCurrentState();
        stranded && stranded->StateTypeInt() != static_cast<int32_t>(QVBattleOpSMBase::E_STATEENUM::Normal))
        stranded->EndVisit();
    machine->ResetWorkingData();
    QVLuaManager::UIBattleSetReturnBtnState(false);
}

void QVOperationData::TryReturnHeroSkillCard() {
    const Ref<BattlePlayerData> player = PlayerData();
    const Ref<Table::HeroeUniqueSkillsDefine> row = player ? player->GetUniqueHeroSkill() : nullptr;
    // The card comes back only for a skill that has cooled down and is played by hand.
    if (!row || player->HeroSkillColdDown != 0 || row->SkillType() != Table::SkillType::Use) return;
    if (const Ref<UIHandCardList> own = GoCacheMgr::Ins()->GetHandCardList(GlobalDataDefine::BATTLECAMP_ME())) {
        for (const Ref<ZR::HandCard>& held : own->GetHandCardList()) {
            const Ref<ZRCard> heldCard = held ? held->GetCard() : nullptr;
            // One hero skill card in the hand is enough, so a second call does not create another.
            if (heldCard && heldCard->IsHeroSkillCard()) return;
        }
    }
    const Ref<ZRCard> card = ZRCard::CreateCardByTypeId(row->CardID());
    QVLuaManager::FireEventToLuaInt("SetHeroSkillCardVisible", 1, 0, 0, 0);
    TimingMgr::RunBattleFiberSingleton(BattleUtils::CreateHeroSkillCard(1, card, false, true),
                                       Format("create_card{0}", BattleSide()), TagRule::Abort);
}

void QVOperationData::ReturnPlayerCostSp() {
    const Ref<BattlePlayerData> player = PlayerData();
    if (!player) return;
    // Sets the points to the maximum instead of adding up what each card cost, and leaves the
    // temporary points as they are.
    player->SetCurSp(player->MaxSP(), player->CurTempSP());
    BattleAPI::FireEventUIBattleSelPlayerSP(BattleSide());
}

void QVOperationData::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    // Starts each use with nothing followed and nothing selected, whatever the previous battle
    // left in these two indexes.
    curFollowingCardIndex = HandCardIndex::INVALID_INDEX;
    curSelectingHandCardIndex = HandCardIndex::INVALID_INDEX;
}

void QVOperationData::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    // A battle torn down during a drag or a machine switch must leave no detector running against a board that is
    // gone, and no switch flag for the next battle.
    ResetPushData();
    mInSwitchSM = false;
}

}  // namespace QVClient::Battle
