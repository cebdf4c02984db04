/*
 * Keeps the face-down cards on the board, one widget for each unit slot, and plays their put,
 * appear, born, disappear, die and push steps. Each widget owns a card entity built from a
 * `KouPaiBuilder`, and the pool finds the widget by board position in `mDicKouPaiCache`. Creation
 * fills a side's slots with hidden cards, and later events show them and start sequences on their
 * entities. A push first changes the records and then runs a routine that moves the entity. If the
 * card changes sides, the routine also loads the other side's builder and builds the entity anew.
 */
#include "battle/hud/widgets/battle_hud_kou_pai.h"

#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/sequence_events.h"
#include "battle/scene/unit_slots.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;
using UseType = KouPaiBuilder::KouPaiUseType;

// Marks a card or the pool as having no tip sequence to stop.
constexpr uint32_t kNoSequence = GlobalDataDefine::INVALID_ID;
constexpr float kMoveSeconds = 0.2f;

// The unit slot at a board position, or none.
Ref<UnitSlot> UnitSlotAt(BattlePosPointer pointer) {
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    // Gives nothing while there is no field, and also when the slot at the position is of another
    // kind than `UnitSlot`. The callers test for both at once.
    return field ? Cast<UnitSlot>(field->GetSlot(pointer)) : nullptr;
}

// The returned id is how a sequence is recognised or stopped later; the callers that need neither
// drop it.
uint32_t StartSequence(const Ref<Entity>& entity, Tag tag) {
    return entity->StartBattleSequnce(tag, 1.0f, true, Tag::MAX);
}

void PostGildings(BattlePosPointer pointer) {
    BattleAPI::FireEventBattleCreateKoupaiGilding(pointer, BattleUtils::GetGildingIdList(pointer.ClientSide()));
}

}  // namespace

// --- One card ---

void BattleHUDKouPai::InitKouPai(BattlePosPointer pointer, Ref<KouPaiBuilder> builder_) {
    // The builder must be stored first, because `InitEntity` may create the entity at once and
    // `CreateKoupaiEntity` builds it from this field.
    builder = std::move(builder_);
    InitEntity(pointer, false);
}

// Fits the card to a position: picks its kind, makes the entity if needed and sets it on the
// slot's anchor. It can be called again for a card in use, and an entity of the right kind is then
// kept and just placed anew.
void BattleHUDKouPai::InitEntity(BattlePosPointer pointer, bool isForceHeroCard) {
    const Ref<UnitSlot> slot = UnitSlotAt(pointer);
    if (!slot) return;
    // The caller can force the hero kind; otherwise the formation decides. A hero card is of the
    // kind `cutin`, any other is `common`.
    const bool heroCard = isForceHeroCard || BattleDataManager::Ins()->IsHeroCardWithFormation(pointer);
    CreateKoupaiEntity(heroCard ? UseType::cutin : UseType::common, pointer, false);

    const Ref<Transform> anchor = slot->KouPaiTrans();
    if (kouPaiEntity) {
        if (anchor) kouPaiEntity->InitPosition(anchor->Position(), anchor->Rotation());
        kouPaiEntity->SetBattlePos(pointer.ClientSide(), pointer.Index());
        kouPaiEntity->ChangeKoupaiRenderPos(pointer);
        // Meant for a kept entity that now stands on another side. After a fresh creation
        // `battlePointer` already equals `pointer`, so the test fails and the gildings that
        // `CreateKoupaiEntity` posted are not posted twice.
        if (!battlePointer.IsSameSide(pointer)) PostGildings(pointer);
    }
    // Set after the comparison above, which needs the old side.
    battlePointer = pointer;
    QVLog::Info("Init KouPai!! pos: {0}, builder: {1}", pointer.MakeLog(), builder ? builder->Name() : "");
    if (anchor) {
        GetTransform()->SetPosition(anchor->Position());
        GetTransform()->SetRotation(anchor->Rotation());
    }
}

// Has three outcomes. Another kind, or a forced replacement, removes the old entity and builds a
// new one. The same kind with an entity changes nothing. The same kind without an entity builds
// one, so a card whose creation failed can try again.
void BattleHUDKouPai::CreateKoupaiEntity(KouPaiUseType type, BattlePosPointer pointer, bool isForceReplace) {
    if (type != useType || isForceReplace) {
        // The entity manager has to be told to remove the entity; clearing the field alone would
        // just drop this card's reference to it.
        if (kouPaiEntity) EntityManager::Ins()->RemoveEntity(kouPaiEntity->EntityId(), true);
        kouPaiEntity = nullptr;
    } else if (kouPaiEntity) {
        return;
    }
    useType = type;
    battlePointer = pointer;
    kouPaiEntity = EntityManager::Ins()->CreateKoupaiEntity(builder, pointer, type == UseType::cutin);
    // A `cutin` card ends here: the render controller and the gildings below are for `common`
    // cards.
    if (type == UseType::cutin || !kouPaiEntity) return;
    kouPaiEntity->AddKoupaiRenderController();
    kouPaiEntity->ChangeKoupaiRenderPos(pointer);
    PostGildings(pointer);
}

engine::RoutineHandle BattleHUDKouPai::StartMoveEntityCo(BattlePosPointer startPointer, BattlePosPointer targetPointer,
                                                         float visibleTime, float invisibleTime,
                                                         KouPaiUseType targetType, Delegate<void()> callback,
                                                         engine::Ease easyType) {
    // The routine is tied to this card's own scene object, so the two cards of an exchange each
    // run their own move.
    return TimingMgr::RunBattleFiberSingleton(MoveEntityCo(startPointer, targetPointer, visibleTime, invisibleTime,
                                                           targetType, std::move(callback), easyType),
                                              GetSceneObject(), engine::TagRule::Overwrite);
}

Routine BattleHUDKouPai::MoveEntityCo(BattlePosPointer startPointer, BattlePosPointer targetPointer, float visibleTime,
                                      float invisibleTime, KouPaiUseType targetType, Delegate<void()> callback,
                                      engine::Ease easyType) {
    // Everything the move needs is checked before anything changes, so a missing slot, entity or
    // anchor leaves the card as it was.
    const Ref<UnitSlot> from = UnitSlotAt(startPointer);
    const Ref<UnitSlot> to = UnitSlotAt(targetPointer);
    if (!from || !to || !kouPaiEntity) co_return;
    const Ref<Transform> fromAnchor = from->KouPaiTrans(), toAnchor = to->KouPaiTrans();
    if (!fromAnchor || !toAnchor) co_return;
    const Vec3 startPos = fromAnchor->Position(), targetPos = toAnchor->Position();
    const Ref<Transform> node = kouPaiEntity->Trans();
    // Read before the move starts, since the move changes the position. The card counts as visible
    // when it is shown and stands exactly on its starting anchor. The answer picks the duration
    // here and is given to the rebuilt entity at the end.
    const bool visible = node && node->Position() == startPos && kouPaiEntity->Visible();
    const float seconds = visible ? visibleTime : invisibleTime;
    // The callback goes along with the move and is not called by this routine itself.
    const RoutineHandle moving = BattleAPI::StartDoMoveSubCo(kouPaiEntity->EntityGo(), startPos, targetPos, seconds,
                                                             std::move(callback), easyType, engine::TagRule::Overwrite);

    // On the same side the card back stays right, so the entity takes its new board position at
    // once, while its figure may still be moving, and the routine ends.
    if (battlePointer.IsSameSide(targetPointer)) {
        kouPaiEntity->SetBattlePos(targetPointer.ClientSide(), targetPointer.Index());
        kouPaiEntity->ChangeKoupaiRenderPos(targetPointer);
        co_return;
    }

    // The card changes sides: once it has moved it takes the other side's card back.
    if (moving.IsValid()) co_yield TimingMgr::WaitUntilDone(moving);
    const std::string path = BattleUtils::GetKoupaiBuilderPath(targetPointer.ClientSide());
    // If the path ends with the name of the present builder, for example "Cards/Back" with a
    // builder named "Back", the card already has this card back and nothing is loaded.
    if (builder && path.ends_with(builder->Name())) co_return;
    const Ref<engine::AsyncOperation> loading = BattleUtils::LoadAsync(path);
    co_yield TimingMgr::WaitUntilDone(loading);
    if (!loading) co_return;
    // A load that brings no builder would leave the card with no card back and no entity: it keeps its old form.
    const Ref<KouPaiBuilder> loaded = BattleUtils::CastObjectAsBuilder<KouPaiBuilder>(loading, path);
    if (!loaded) {
        QVLog::Error("KouPai builder not loaded: {0}", path);
        co_return;
    }
    // Position and builder change together, and just once the load has succeeded; the creation
    // below reads the new builder.
    battlePointer = targetPointer;
    builder = loaded;
    // The replacement is forced because the kind may well be the same on both sides, and without
    // the force the entity with the old card back would be kept.
    CreateKoupaiEntity(targetType, targetPointer, true);
    // Gives the new entity the visibility found before the move, so that a hidden card does not
    // turn up after changing sides.
    if (kouPaiEntity) kouPaiEntity->SetVisible(visible);
}

// --- The pool ---

void BattleHUDKouPaiPool::Init(Ref<Scope::QVScope> parentScope) {
    thisScope = AddPoolScope(parentScope, poolTag());
    if (!thisScope) return;
    thisScope->Listen<EventBattleCreateKouPai>(Bind(this, &BattleHUDKouPaiPool::onCreateKoupai));
    thisScope->Listen<EventBattleRemoveKouPai>(Bind(this, &BattleHUDKouPaiPool::onRemoveKoupai));
    thisScope->Listen<EventBattleKoupaiPut>(Bind(this, &BattleHUDKouPaiPool::onKoupaiPut));
    thisScope->Listen<EventBattleKoupaiPush>(Bind(this, &BattleHUDKouPaiPool::onKoupaiPush));
    thisScope->Listen<EventBattleKoupaiBorn>(Bind(this, &BattleHUDKouPaiPool::onKoupaiBorn));
    thisScope->Listen<EventBattleKoupaiAppear>(Bind(this, &BattleHUDKouPaiPool::onKoupaiAppear));
    thisScope->Listen<EventBattleKoupaiDisappear>(Bind(this, &BattleHUDKouPaiPool::onKoupaiDisappear));
    thisScope->Listen<EventBattleKoupaiDie>(Bind(this, &BattleHUDKouPaiPool::onKoupaiDie));
    thisScope->Listen<EventBattleKouPaiRemainTip>(Bind(this, &BattleHUDKouPaiPool::onKoupaiRemainTip));
    // This event reports on sequences in general; `onDiePlayEnd` picks out the one it waits for by
    // its id.
    thisScope->Listen<ActionSeqPlayEvent>(Bind(this, &BattleHUDKouPaiPool::onDiePlayEnd));
}

std::string BattleHUDKouPaiPool::GetPreLoadPath() {
    return "Card/KouPai_001/KouPai";
}

bool BattleHUDKouPaiPool::TryGetKouPai(BattlePosPointer pos, Ref<BattleHUDKouPai>& card) {
    card = mDicKouPaiCache.Find(pos);
    return static_cast<bool>(card);
}

Ref<Entity> BattleHUDKouPaiPool::GetKouPaiEntity(BattlePosPointer pos) {
    const Ref<BattleHUDKouPai> card = mDicKouPaiCache.Find(pos);
    return card ? card->kouPaiEntity : nullptr;
}

void BattleHUDKouPaiPool::OnSlotMoveEnd(BattlePosPointer start, BattlePosPointer target, PushType type) {
    BattleAPI::FireEventSlotMoveEnd(start, target, type);
}

void BattleHUDKouPaiPool::onCreateKoupai(EventBattleCreateKouPai& evt) {
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    if (!field) return;
    const std::vector<Ref<BaseUnitSlot>> slots = field->GeetSlotsByCamp(evt.battleSide);
    for (const Ref<BaseUnitSlot>& slot : slots) {
        const Ref<UnitSlot> unitSlot = Cast<UnitSlot>(slot);
        // The field's list may hold slots that are not unit slots, and these get no card.
        if (!unitSlot) continue;
        const Ref<BattleHUDKouPai> card = GetVacancyObj();
        if (!card) continue;
        card->InitKouPai(unitSlot->slotPointer, evt.builder);
        // The cards are made ahead of their use and stay hidden until a put, appear or born event
        // shows them.
        if (card->kouPaiEntity) card->kouPaiEntity->SetVisible(false);
        if (mDicKouPaiCache.Contains(unitSlot->slotPointer)) {
            QVLog::Error("KouPai Duplicated !! Pointer : {0}", unitSlot->slotPointer.MakeLog());
            continue;
        }
        mDicKouPaiCache.Set(unitSlot->slotPointer, card);
    }
}

void BattleHUDKouPaiPool::onRemoveKoupai(EventBattleRemoveKouPai& evt) {
    if (Ref<BattleHUDKouPai> card = mDicKouPaiCache.Take(evt.posPointer)) ReturnControlObj(card);
}

void BattleHUDKouPaiPool::onKoupaiPut(EventBattleKoupaiPut& evt) {
    const Ref<BattleHUDKouPai> card = mDicKouPaiCache.Find(evt.posPointer);
    if (!card) return;
    // May replace the entity when the kind changes, so the entity is tested and used after this
    // call, never before it.
    card->InitEntity(evt.posPointer, evt.isHeroCard);
    if (!card->kouPaiEntity) return;
    card->kouPaiEntity->SetVisible(true);
    StartSequence(card->kouPaiEntity, Tag::KOUPAI_PUT);
}

void BattleHUDKouPaiPool::onKoupaiAppear(EventBattleKoupaiAppear& evt) {
    const Ref<BattleHUDKouPai> card = mDicKouPaiCache.Find(evt.posPointer);
    if (!card) return;
    // Works like a put, except that nothing is forced: the formation alone decides whether this is
    // a hero card.
    card->InitEntity(evt.posPointer, false);
    if (!card->kouPaiEntity) return;
    card->kouPaiEntity->SetVisible(true);
    StartSequence(card->kouPaiEntity, Tag::KOUPAI_APPEAR);
}

void BattleHUDKouPaiPool::onKoupaiBorn(EventBattleKoupaiBorn& evt) {
    const Ref<BattleHUDKouPai> card = mDicKouPaiCache.Find(evt.posPointer);
    // Uses the entity as it stands, without fitting it to the slot again, so a card that has none
    // is passed over.
    if (!card || !card->kouPaiEntity) return;
    card->kouPaiEntity->SetVisible(true);
    StartSequence(card->kouPaiEntity, Tag::KOUPAI_BORN);
}

void BattleHUDKouPaiPool::onKoupaiDisappear(EventBattleKoupaiDisappear& evt) {
    const Ref<BattleHUDKouPai> card = mDicKouPaiCache.Find(evt.posPointer);
    if (!card) return;
    // The numbers belong to the unit on the field, not to the card's entity, so they are removed
    // by the unit's id. This comes before the test of the card's entity, and the numbers go even
    // if that is missing.
    if (evt.needRemoveAPDP) {
        const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
        if (const Ref<Entity> unit = field ? field->GetEntity(evt.posPointer) : nullptr)
            BattleAPI::FireEventRemoveChessInfo(unit->EntityId());
    }
    if (!card->kouPaiEntity) {
        QVLog::Error("[onKoupaiDisappear] entity is null");
        return;
    }
    card->kouPaiEntity->SetVisible(false);
    StartSequence(card->kouPaiEntity, Tag::KOUPAI_DISAPPEAR);
}

void BattleHUDKouPaiPool::onKoupaiDie(EventBattleKoupaiDie& evt) {
    const Ref<BattleHUDKouPai> card = mDicKouPaiCache.Find(evt.posPointer);
    if (!card) return;
    // Keeps the entity and the sequence id together: the entity is to be hidden when that sequence
    // ends, and by then the event carries an id but no card.
    dieEntity = card->kouPaiEntity;
    if (dieEntity) koupaiDieID = StartSequence(dieEntity, Tag::KOUPAI_DIE);
}

void BattleHUDKouPaiPool::onDiePlayEnd(ActionSeqPlayEvent& evt) {
    // Acts on the exit of the remembered sequence alone, so the card stays in view while it plays;
    // other sequences and other states pass by.
    if (evt.InsId == koupaiDieID && evt.state == E_DURATIONSTATE::EXIT && dieEntity) dieEntity->SetVisible(false);
}

void BattleHUDKouPaiPool::onKoupaiRemainTip(EventBattleKouPaiRemainTip& evt) {
    const Ref<BattleHUDKouPai> card = mDicKouPaiCache.Find(evt.posPointer);
    if (!card) return;
    if (evt.isShow) {
        if (!card->kouPaiEntity) return;
        // Every unborn card of the formation may carry the tip at once, so each keeps its own sequence.
        card->remainSeqId = StartSequence(card->kouPaiEntity, Tag::KOUPAI_REMAIN);
        remianSeqId = card->remainSeqId;
        return;
    }
    // A card whose tip is not playing has nothing to stop, so hiding the tip twice does no harm.
    if (card->remainSeqId == kNoSequence) return;
    ActionSequenceService::Ins()->Stop(card->remainSeqId);
    // The pool's id names the tip started last and is cleared if it is this one. If one card
    // started 11 and another then 12, hiding the first stops 11 and leaves the pool's 12 alone.
    if (remianSeqId == card->remainSeqId) remianSeqId = kNoSequence;
    card->remainSeqId = kNoSequence;
}

// Handles both a push onto another card, where the two change places, and a push onto a position
// without one. The records change at once and the figures follow, so later events find each card
// at its new position while it is still moving.
void BattleHUDKouPaiPool::onKoupaiPush(EventBattleKoupaiPush& evt) {
    startPointer = evt.posPointer;
    targetPointer = evt.targetPointer;
    pushType = evt.pushType;
    const Ref<BattleHUDKouPai> pushed = mDicKouPaiCache.Find(evt.posPointer);
    if (!pushed) return;
    // The end of this push's move names this push, whatever pushes follow before it ends.
    const Delegate<void()> moveEnd = [pool = Weak(this), start = evt.posPointer, target = evt.targetPointer,
                                      type = evt.pushType] {
        if (pool) pool->OnSlotMoveEnd(start, target, type);
    };

    if (const Ref<BattleHUDKouPai> other = mDicKouPaiCache.Find(evt.targetPointer)) {
        // Both kinds are read before either move starts, because a change of sides rewrites
        // `useType`. Each card gets the kind of the other, so the kind stays with the position.
        const UseType pushedType = pushed->useType, otherType = other->useType;
        mDicKouPaiCache.Set(evt.posPointer, other);
        mDicKouPaiCache.Set(evt.targetPointer, pushed);
        // The pushed card alone carries `moveEnd`, so an exchange reports one end and not two.
        // Visible cards take 0.2 seconds, hidden ones no time.
        pushed->StartMoveEntityCo(evt.posPointer, evt.targetPointer, kMoveSeconds, 0, otherType, moveEnd,
                                  engine::Ease::OutExpo);
        other->StartMoveEntityCo(evt.targetPointer, evt.posPointer, kMoveSeconds, 0, pushedType, nullptr,
                                 engine::Ease::OutExpo);
        return;
    }
    // Taken out under the old position before it is set under the new one, so that the card is
    // never recorded twice.
    mDicKouPaiCache.Take(evt.posPointer);
    mDicKouPaiCache.Set(evt.targetPointer, pushed);
    // Without a unit slot at the target there is no anchor to move to: the card is recorded there,
    // but no move starts.
    if (!UnitSlotAt(evt.targetPointer)) return;
    // Here a hidden card takes the same 0.2 seconds as a visible one, and the card keeps its own
    // kind.
    pushed->StartMoveEntityCo(evt.posPointer, evt.targetPointer, kMoveSeconds, kMoveSeconds, pushed->useType, moveEnd,
                              engine::Ease::OutExpo);
}

void BattleHUDKouPaiPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    ForgetPoolScope(thisScope);
    // The card entities belong to the entity manager and have to be removed there one by one. This
    // must happen before the records are cleared, as they are the way to reach the cards. Clearing
    // `kouPaiEntity` keeps a reused card from holding on to a removed entity.
    for (size_t i = 0; i < mDicKouPaiCache.Count(); ++i) {
        const Ref<BattleHUDKouPai> card = mDicKouPaiCache.At(i);
        if (card && card->kouPaiEntity) {
            EntityManager::Ins()->RemoveEntity(card->kouPaiEntity->EntityId(), true);
            card->kouPaiEntity = nullptr;
        }
    }
    mDicKouPaiCache.Clear();
    // The last dying entity is held outside the records, so its reference is dropped separately;
    // `onDiePlayEnd` then does nothing if the sequence's end still arrives.
    dieEntity = nullptr;
}

}  // namespace QVClient::Battle
