/*
 * Puts a card's unit on the board through one shared routine: an optional face-down card, the
 * model load, the creation event, and a callback. The variants do not repeat these steps. Their
 * parameter objects answer whether the model is replaced and whether the face-down card comes
 * first, while overrides decide the visibility at creation and what follows. The callbacks find
 * the new entity through the field by position, because the creation event hands none back, so
 * they must run after it.
 */
#include "battle/acts/sub/battle_sub_put_card.h"

#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/sequence_events.h"
#include "core/log/qv_log.h"
#include "engine/scene/async_operation.h"
#include "tables/rows/battle_unit_lookup.h"
#include "tables/rows/cards.h"

namespace QVClient::Battle {
namespace {

/// How long a face-down card put first is given before the model loads.
constexpr float kKouPaiFirstWait = 0.5f;

// A card without a table row counts as not magic. The card itself must not be null, as in the
// helpers below that read its row.
bool IsMagicCard(const Ref<ZRCard>& card) {
    const Ref<Table::CardsDefine> row = card->info();
    return row && row->IsMagic();
}

void PutKouPai(BattlePosPointer pointer, const Ref<ZRCard>& card, bool isHeroCard) {
    const Ref<Table::CardsDefine> row = card->info();
    BattleAPI::FireEventKoupaiPut(pointer, isHeroCard);
    BattleAPI::FireEventBattleShowKoupaiGilding(pointer, row ? row->GroupId() : 0);
}

}  // namespace

namespace detail {

bool IsHugeCard(const Ref<ZRCard>& card) {
    const Ref<Table::CardsDefine> row = card->info();
    return row && row->IsHuge();
}

// Decides whether the display already fits the card. Nothing shown counts as a match. Otherwise
// the uids must be equal, except that a shown hero skill card needs only the same type: with uids
// 5 and 9 and type 40 on both, it matches as a hero skill card and not as any other.
bool ShowsSameCard(const Ref<ZRCard>& shown, const Ref<ZRCard>& card) {
    if (!shown) return true;
    if (shown->CardUID == card->CardUID) return true;
    return shown->IsHeroSkillCard() && shown->CardTypeID == card->CardTypeID;
}

// Null means that there is no field yet or that no entity stands at the position, so callers need
// not tell the two apart.
Ref<ZRCard> CardStandingAt(BattlePosPointer pointer) {
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    const Ref<Entity> entity = field ? field->GetEntity(pointer) : nullptr;
    return entity ? Cast<ZRCard>(entity->GetUnitZRCard()) : nullptr;
}

}  // namespace detail

PutCardParamBase::PutCardParamBase(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card)
    : ISubPutCardParam{}, mPointer(pointer), mCardData(std::move(card)) {
    // The base is built empty, so the name is assigned here and not passed on to it.
    scopeName = std::move(sName);
}

BattlePosPointer PutCardParamBase::pointer() const {
    return mPointer;
}
void PutCardParamBase::Setpointer(BattlePosPointer value) {
    mPointer = value;
}
Ref<ZRCard> PutCardParamBase::cardData() const {
    return mCardData;
}
void PutCardParamBase::SetcardData(Ref<ZRCard> value) {
    mCardData = std::move(value);
}
// Both choices are off unless a variant's parameter overrides them: the card change does so for
// the model, the formation put for the face-down card.
bool PutCardParamBase::isReplaceModel() const {
    return false;
}
bool PutCardParamBase::isInitKouPaiFirst() const {
    return false;
}

// The run lasts until the inner routine is done, its callback included, so whoever waits for the
// put also waits for what the variant does afterwards.
Routine BattleSubPutCardBase::DoExcecute(Boxed<ISubCoParam> param) {
    co_yield TimingMgr::BattleWaitUntilDone(DoExcecuteEvent(param), curHandler(), Segment::Manual);
}

// Asked after the model has loaded, so a card born during the load is created visible.
bool BattleSubPutCardBase::GetLoadedVisible(Ref<BattleUnitDataModel> unit) {
    return unit && unit->IsBorned();
}

// An unborn card gets its face-down card at one of two points, before the load or after the
// creation event, and `isInitKouPaiFirst` picks which. A born card gets none at either. The
// choices are read from the parameter before the first wait, while the card's birth state is read
// again after it.
Routine BattleSubPutCardBase::DoExcecuteEvent(Boxed<ISubCoParam> param) {
    const ISubPutCardParam& put = param.As<ISubPutCardParam>();
    const Ref<ZRCard> card = put.cardData();
    const BattlePosPointer pointer = put.pointer();
    if (!card) co_return;
    const Ref<Table::CardsDefine> row = card->info();
    const std::string builderPath = row ? Table::CardsDefineExt::GetBuilderPath(row) : std::string();
    const bool kouPaiFirst = put.isInitKouPaiFirst();
    const bool replaceModel = put.isReplaceModel();
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(pointer.ClientSide());
    // The hero card is recognised by its type and not by its uid. Without player data for the side
    // the card is treated as an ordinary one.
    const bool isHeroCard = player && player->IsHeroCard(card->CardTypeID);

    if (kouPaiFirst && !card->isBorned) {
        PutKouPai(pointer, card, isHeroCard);
        // The filter looks only at the state, so the exit of any sequence ends this wait, not just
        // one at this position. If none comes, it ends after 0.5 and the load goes on.
        co_yield WaitEvent<ActionSeqPlayEvent>(
            kKouPaiFirstWait, [](ActionSeqPlayEvent& evt) { return evt.state == E_DURATIONSTATE::EXIT; });
    }

    const Ref<engine::AsyncOperation> load = BattleUtils::LoadAsync(builderPath);
    if (load) {
        co_yield TimingMgr::WaitUntilDone(load);
    } else if (IsMagicCard(card)) {
        // A spell card may have no model: the slot is told all the same, and makes no entity.
        co_yield TimingMgr::WaitEndOfFrame();
    } else {
        // For a card that is not magic, having no load to wait for ends the put here. No creation
        // event is fired and no callback runs, but a face-down card put earlier stays.
        QVLog::Error("Load Battle Model Failed!! Path: {0} ", builderPath);
        co_return;
    }

    // The builder is null for a spell card without a model, and the creation event below is fired
    // with it all the same.
    const Ref<ActionSeqBuilder> builder =
        load ? BattleUtils::CastObjectAsBuilder<ActionSeqBuilder>(load, builderPath) : nullptr;
    const bool visible = GetLoadedVisible(card);
    BattleAPI::FireEventCreateEntity(pointer, builder, nullptr, card, visible, replaceModel, false);
    // The face-down card follows the creation event here, so that the slot has been told about its
    // card first.
    if (!kouPaiFirst && !card->isBorned) PutKouPai(pointer, card, isHeroCard);

    co_yield TimingMgr::BattleWaitUntilDone(CallBackAfterPut(param, BattleDataManager::Ins()->BattleFullField()),
                                            Segment::Manual);
}

// The default does nothing, which is all a card change needs. The other variants override it.
Routine BattleSubPutCardBase::CallBackAfterPut(Boxed<ISubCoParam>, Ref<BattleFullField>) {
    co_return;
}

// --- Appear ---

BattleSubPutCard_Appear::Param::Param(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card,
                                      Ref<BattleActionHit> hit, bool byHuge)
    : PutCardParamBase(std::move(sName), pointer, std::move(card)), mHitData(std::move(hit)), mIsByHuge(byHuge) {}

Ref<BattleActionHit> BattleSubPutCard_Appear::Param::hitData() const {
    return mHitData;
}
void BattleSubPutCard_Appear::Param::SethitData(Ref<BattleActionHit> value) {
    mHitData = std::move(value);
}
bool BattleSubPutCard_Appear::Param::isByHuge() const {
    return mIsByHuge;
}
void BattleSubPutCard_Appear::Param::SetisByHuge(bool value) {
    mIsByHuge = value;
}

std::string BattleSubPutCard_Appear::CoTag() const {
    return "BattleSubPutCard_Appear";
}

// Turns a born card's new entity into a visible unit. The steps run from the unit itself to its
// extras: selection, model and light, boss bar, the optional entrance sequence, and buffs last.
Routine BattleSubPutCard_Appear::CallBackAfterPut(Boxed<ISubCoParam> param, Ref<BattleFullField> fullField) {
    const Param& put = param.As<Param>();
    BattlePosPointer pointer = put.pointer();
    const Ref<BattleActionHit> hit = put.hitData();
    const Ref<ZRCard> card = put.cardData();
    // An unborn card stays face down, without buffs or buff HUD.
    if (!card || !card->isBorned) co_return;
    const Ref<Entity> entity = fullField ? fullField->GetEntity(pointer) : nullptr;
    if (!entity) {
        QVLog::Error("can not find entity");
        co_return;
    }
    // The id is kept because the buff HUD at the end may be shown after a wait, and it then needs
    // no access to the entity.
    const uint32_t entityId = entity->EntityId();
    BattleAPI::FireEventSelChess(card, entityId);
    BattleUtils::ShowCard(pointer, true, true);
    BattleAPI::FireEventKoupaiAppear(pointer);
    if (detail::IsHugeCard(card)) BattleAPI::FireEventBossVisible(pointer.ClientSide(), true);
    if (put.isByHuge()) {
        if (const Ref<ActionSequence> seq =
                BattleDataManager::Ins()->GetGlobalActionSequence(ActionSeqBuilder::E_SEQTAG::GLOBAL_APPEAR_BY_HUGE)) {
            // The sequence is waited for, so the ability and the buff HUD come up only after the
            // entrance is over. If no such sequence is registered, they follow at once.
            co_yield waitCurSeqInsIdFinished(entity->StartBattleSequenceParellel(seq, 1.0f));
        }
    }
    if (hit && hit->abilitie) BattleAPI::FireEventAddBuffer(pointer, hit->abilitie);
    BattleAPI::FireEventBattleHUDBuffShow(card, entityId);
}

// --- Change card ---

BattleSubPutCard_ChangeCard::Param::Param(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card,
                                          bool replaceModel)
    : PutCardParamBase(std::move(sName), pointer, std::move(card)), mIsReplaceModel(replaceModel) {}

// The value reaches the creation event through the shared routine, and is the only thing this
// variant changes.
bool BattleSubPutCard_ChangeCard::Param::isReplaceModel() const {
    return mIsReplaceModel;
}
void BattleSubPutCard_ChangeCard::Param::SetisReplaceModel(bool value) {
    mIsReplaceModel = value;
}

std::string BattleSubPutCard_ChangeCard::CoTag() const {
    return "BattleSubPutCard_ChangeCard";
}

// --- Summon ---

BattleSubPutCard_Summon::Param::Param(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card)
    : PutCardParamBase(std::move(sName), pointer, std::move(card)) {}

std::string BattleSubPutCard_Summon::CoTag() const {
    return "BattleSubPutCard_Summon";
}

// A summoned unit is created hidden even when its card is born, and the callback below does not
// show it either. Making it visible is left to a later step.
bool BattleSubPutCard_Summon::GetLoadedVisible(Ref<BattleUnitDataModel>) {
    return false;
}

// The boss bar needs only the side, so its event is fired before the entity lookup and does not
// depend on it. The idle buff and the selection need the entity's id and are skipped when there is
// none.
Routine BattleSubPutCard_Summon::CallBackAfterPut(Boxed<ISubCoParam> param, Ref<BattleFullField> fullField) {
    const Param& put = param.As<Param>();
    BattlePosPointer pointer = put.pointer();
    const Ref<ZRCard> card = put.cardData();
    if (!card) co_return;
    if (detail::IsHugeCard(card) && card->isBorned) BattleAPI::FireEventBossVisible(pointer.ClientSide(), true);
    const Ref<Entity> entity = fullField ? fullField->GetEntity(pointer) : nullptr;
    if (!entity) {
        QVLog::Error("can not find entity");
        co_return;
    }
    // The idle buff goes to units that are not spells and have no haste.
    if (!IsMagicCard(card) && !card->HasHasteBuff()) card->AddIdleSkillBuff(entity->EntityId());
    BattleAPI::FireEventSelChess(card, entity->EntityId());
}

// --- To formation ---

BattleSubPutCard_ToFormation::Param::Param(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card, bool borned,
                                           bool initKouPaiFirst)
    : PutCardParamBase(std::move(sName), pointer, std::move(card)),
      mIsBorned(borned),
      mIsInitKouPaiFirst(initKouPaiFirst) {}

bool BattleSubPutCard_ToFormation::Param::isBorned() const {
    return mIsBorned;
}
void BattleSubPutCard_ToFormation::Param::SetisBorned(bool value) {
    mIsBorned = value;
}
// This matters only for a card that is not born yet, since the shared routine puts no face-down
// card for a born one.
bool BattleSubPutCard_ToFormation::Param::isInitKouPaiFirst() const {
    return mIsInitKouPaiFirst;
}
void BattleSubPutCard_ToFormation::Param::SetisInitKouPaiFirst(bool value) {
    mIsInitKouPaiFirst = value;
}

std::string BattleSubPutCard_ToFormation::CoTag() const {
    return "BattleSubPutCard_ToFormation";
}

// The parameter's own born flag decides here, not the card's, which the shared routine used for
// the visibility at creation. A missing entity is no error in this variant and skips only the buff
// HUD.
Routine BattleSubPutCard_ToFormation::CallBackAfterPut(Boxed<ISubCoParam> param, Ref<BattleFullField> fullField) {
    const Param& put = param.As<Param>();
    BattlePosPointer pointer = put.pointer();
    const Ref<ZRCard> card = put.cardData();
    if (!card) co_return;
    if (put.isBorned()) {
        BattleUtils::ShowCard(pointer, true, true);
        // Without an entity (its model failed to load) there is no unit to show buffs for.
        if (const Ref<Entity> entity = fullField ? fullField->GetEntity(pointer) : nullptr)
            BattleAPI::FireEventBattleHUDBuffShow(card, entity->EntityId());
    }
    // The selection is sent by position and not by entity id, so it works without an entity and
    // for unborn cards too.
    BattleAPI::FireEventSelChess(pointer, card);
}

}  // namespace QVClient::Battle
