/*
 * Carries out one summon from a hit record, either into the hand or onto the board. For the board,
 * SpecialSummon clears the position and starts a hidden put, an optional hand-card show follows,
 * and then the effect entity plays at the new unit. Only after that is the unit revealed, given
 * its ability and played through its call sequence into idle. The order matters because the effect
 * takes its target and place from the unit, which must therefore exist before it is seen.
 */
#include "battle/acts/sub/battle_sub_summon.h"

#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "tables/card.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {
namespace {

Ref<Entity> EntityAt(BattlePosPointer pointer) {
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    return field ? field->GetEntity(pointer) : nullptr;
}

/// The first path of the list, or empty.
std::string FirstPath(const Ref<List<std::string>>& paths) {
    // An absent list and an empty one give the same result, which PlayHandCardEffect takes as
    // having no show.
    return paths && !paths->empty() ? paths->front() : std::string();
}

}  // namespace

BattleSubSummon::Param::Param(std::string sName, int32_t skillId, Ref<Entity> efx, Ref<BattleActionHit> hit)
    : ISubCoParam{{std::move(sName)}}, efxEntity(std::move(efx)), SkillId(skillId), hitInfo(std::move(hit)) {}

std::string BattleSubSummon::CoTag() const {
    return "BattleSubSummon";
}

// An empty handle means that no put was started, and the caller must check for it before waiting.
// An unknown skill leaves the board untouched, but a known skill without a card still clears the
// position.
RoutineHandle BattleSubSummon::SpecialSummon(int32_t SkillId, BattlePosPointer summoneePtr,
                                             std::optional<BattleActionCard> card) {
    if (!ZRTable::Instance()->card()->GetSkillsByID(SkillId)) return {};
    if (EntityAt(summoneePtr)) BattleUtils::RemoveFromBattleField(summoneePtr);
    if (!card) return {};
    const Ref<ZRCard> summoned = ZRCard::CreateByBattleActionCard(*card);
    // Set before the put starts, because a card that is not born would be put with its face-down
    // card.
    summoned->isBorned = true;
    return BattleAPI::StartPutCardSpecialSummon(summoneePtr, summoned);
}

Routine BattleSubSummon::DoExcecute(Boxed<ISubCoParam> param) {
    const Param& summon = param.As<Param>();
    const Ref<BattleActionHit> hit = summon.hitInfo;
    if (!hit) {
        QVLog::Error("BattleSubSummon: skill {0} summons without a hit", summon.SkillId);
        co_return;
    }
    // The same id is used as a buff here and as a skill in SpecialSummon. Without a buff row the
    // summon goes to the board and has no hand-card show.
    const Ref<Table::BuffersDefine> buff = ZRTable::Instance()->card()->GetBuffersByID(summon.SkillId);
    const bool toHand = buff && buff->ActiveEffect() == Table::ActiveEffect::SummonHand;
    // A hand summon ends here only if its card has a location other than the default. Otherwise it
    // carries on to the board, though without the hand-card show.
    if (toHand && hit->card && hit->card->locationStatus != Protocol::LocationStatus::DEFAULT_LOCATION_STATUS) {
        co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubHandThrow(hit));
        co_return;
    }

    // The member hands the position to PlayHandCardEffect. The local copy keeps the rest of this
    // routine on one position across its waits.
    summoneePointer = hit->fieldPointer;
    const BattlePosPointer pointer = summoneePointer;
    const RoutineHandle put = SpecialSummon(summon.SkillId, pointer, hit->card);
    if (put.IsValid()) co_yield TimingMgr::WaitUntilDone(put);

    if (buff && !toHand) co_yield TimingMgr::BattleWaitUntilDone(PlayHandCardEffect(buff, hit), Segment::Manual);

    // The unit is looked up again after every wait: it may have left the board meanwhile.
    Ref<Entity> summonee = EntityAt(pointer);
    const Ref<Entity> efx = summon.efxEntity;
    // Target, side and position are set before the effect starts, so that it plays at the unit
    // from its first frame.
    if (efx && summonee) {
        efx->SetTargetId(summonee->EntityId());
        efx->SetBattlePos(pointer.ClientSide(), pointer.Index());
        efx->InitPosition(summonee->Position(), std::nullopt);
        const RoutineHandle play = efx->StartEfxEntityPlay();
        // An effect that does not ask for the wait keeps playing while the unit is revealed.
        if (efx->WaitEfxFinishedIfSummon()) co_yield TimingMgr::WaitUntilDone(play);
    }

    // The summon put created the unit hidden, so it becomes visible only here.
    BattleUtils::ShowCard(pointer, true, false);
    summonee = EntityAt(pointer);
    if (!summonee) co_return;
    using Tag = ActionSeqBuilder::E_SEQTAG;
    const uint32_t call = summonee->StartBattleSequnce(Tag::CALL, 1.0f, true, Tag::MAX);
    // Added after the call sequence has started and before the wait, so the ability arrives during
    // the call and not after it.
    if (hit->abilitie) BattleAPI::FireEventAddBuffer(pointer, hit->abilitie);
    co_yield waitCurSeqInsIdFinished(call);
    if (const Ref<Entity> unit = EntityAt(pointer)) unit->StartBattleSequnce(Tag::IDLE, 1.0f, true, Tag::MAX);
}

Routine BattleSubSummon::PlayHandCardEffect(Ref<Table::BuffersDefine> buff, Ref<BattleActionHit> hit) {
    const BattlePosPointer pointer = summoneePointer;
    const int32_t side = pointer.ClientSide();
    const bool own = BattleDataManager::IsPlayerSide(side);
    const std::string path = FirstPath(own ? buff->MyUIInteractionBuilder() : buff->OpponentUIInteractionBuilder());
    // Leaves before either fan is touched, so a buff without a show for this side takes no card
    // out of the hand.
    if (path.empty()) co_return;

    const Ref<UIHandCardList> fan = GoCacheMgr::Ins()->GetHandCardList(side);
    Ref<ZR::HandCard> handCard;
    if (own) {
        if (fan && hit->card) handCard = fan->GetHandCardBySID(hit->card->uid);
    } else if (fan) {
        // The opponent's fan just loses its last card, whichever that is, and the summoned card is
        // shown on a borrowed one instead.
        fan->RemoveLastChild();
    }
    // Recorded before the fallback fills handCard, because it decides how the card is disposed of:
    // one from the fan is removed from the fan, a borrowed one is returned. An own card that is
    // not found by its uid also takes the borrowed route.
    const bool fromFan = static_cast<bool>(handCard);
    if (!handCard) {
        const Ref<engine::Canvas> canvas = QVUIManager::Ins()->CanvasRoot2D();
        handCard = ZR::HandCard::CreateHandCard(canvas ? canvas->GetTransform() : nullptr, true, true);
        if (handCard) {
            handCard->Sel(hit->card ? ZRCard::CreateByBattleActionCard(*hit->card) : nullptr,
                          BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side));
        }
    }
    co_yield TimingMgr::WaitUntilDone(
        BattleAPI::StartSubUIInteraction(handCard, path, pointer, false, 0, 0, false, false));
    if (!handCard) co_return;
    if (fromFan) {
        if (fan) fan->RemoveChild(handCard->GetTransform());
    } else {
        BattleHUDManager::Ins()->ReturnHandCardCom(handCard, false);
    }
}

// summoneePointer may keep its old value, since DoExcecute assigns it before it is read.
void BattleSubSummon::OnReturnToPool() {
    BattleCoSubBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
