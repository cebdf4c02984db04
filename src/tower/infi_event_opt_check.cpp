/*
 * Decides whether an event option can be taken and, if not, which code explains the refusal.
 * `DoCheck` finds the option's row and looks up a handler for each of its two effects in the map
 * that the constructor gives to the base class. The handlers choose among the shared tests at the
 * end, and each of those turns one answer of `InfiAssetService` into SUCCESS or a refusal. Nothing
 * is stored or changed here, so a result holds only for the assets at the moment of the call.
 */
#include "tower/infi_event_opt_check.h"

#include "tables/card.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "tower/infi_asset_service.h"

namespace ZR {
namespace {

using Table::ChoiceEffect;
using Table::InfiEvtChkCode;

Ref<InfiAssetService> Assets() {
    return InfiAssetService::Instance();
}

/// Both tests have been asked; the first one's refusal wins.
InfiEvtChkCode Either(InfiEvtChkCode first, InfiEvtChkCode second) {
    return first != InfiEvtChkCode::SUCCESS ? first : second;
}

}  // namespace

// The effect kinds that are checked; every other kind passes.
InfiEventOptCheck::InfiEventOptCheck()
    : InfiEventTypeBase({
          {ChoiceEffect::GiveTreasure, &InfiEventOptCheck::GiveTreasure},
          {ChoiceEffect::LostRandCoin, &InfiEventOptCheck::LostRandCoin},
          {ChoiceEffect::LostCoin, &InfiEventOptCheck::LostCoin},
          {ChoiceEffect::GiveCard, &InfiEventOptCheck::GiveCard},
          {ChoiceEffect::UpdateCard, &InfiEventOptCheck::UpdateCard},
          {ChoiceEffect::DeleCard, &InfiEventOptCheck::DeleCard},
          {ChoiceEffect::ChangeCard, &InfiEventOptCheck::ChangeCard},
          {ChoiceEffect::CopyCard, &InfiEventOptCheck::CopyCard},
          {ChoiceEffect::UpdateRandCard, &InfiEventOptCheck::UpdateRandCard},
          {ChoiceEffect::DeleRandCard, &InfiEventOptCheck::DeleRandCard},
          {ChoiceEffect::ChangeRandCard, &InfiEventOptCheck::ChangeRandCard},
          {ChoiceEffect::CopyRandCard, &InfiEventOptCheck::CopyRandCard},
          {ChoiceEffect::GetCard, &InfiEventOptCheck::GetCard},
          {ChoiceEffect::GetRandCard, &InfiEventOptCheck::GetRandCard},
          {ChoiceEffect::GiveDesTreasure, &InfiEventOptCheck::GiveDesTreasure},
          {ChoiceEffect::GiveDesCard, &InfiEventOptCheck::GiveDesCard},
          {ChoiceEffect::PurifyRandBadSoul, &InfiEventOptCheck::PurifyRandBadSoul},
          {ChoiceEffect::PurifyBadSoul, &InfiEventOptCheck::PurifyBadSoul},
          {ChoiceEffect::PurifyChoiceBadSoul, &InfiEventOptCheck::PurifyChoiceBadSoul},
          {ChoiceEffect::PurifyRandSoul, &InfiEventOptCheck::PurifyRandSoul},
          {ChoiceEffect::PurifySoul, &InfiEventOptCheck::PurifySoul},
          {ChoiceEffect::PurifyChoiceSoul, &InfiEventOptCheck::PurifyChoiceSoul},
      }) {}

InfiEvtChkCode InfiEventOptCheck::DoCheck(Ref<InfiEventService::InfiEvtOptData> runtimeData) {
    if (!runtimeData) return InfiEvtChkCode::SUCCESS;
    const Ref<Table::InfiEventOptDefine> row =
        ZRTable::Instance()->card()->GetInfiEventOptByID(runtimeData->eventOptID);
    // Comes before the server's flag: an option without a row passes even when the server has
    // marked it invalid.
    if (!row) return InfiEvtChkCode::SUCCESS;
    if (!runtimeData->serverValid) return InfiEvtChkCode::SERVER_INVALID;
    // `QueryFuncByType` returns a pointer to the member function pointer, or null for a kind
    // outside the map; hence the two stars in the call.
    const auto check = [this](ChoiceEffect kind, int32_t param) {
        const InfiEventCheckHandler* handler = QueryFuncByType(kind);
        return handler ? (this->**handler)(param) : InfiEvtChkCode::SUCCESS;
    };
    const InfiEvtChkCode first = check(row->ChoiceEffectA(), runtimeData->param1);
    // The second effect is not tested after a refusal, so the player gets the reason that belongs
    // to effect A.
    if (first != InfiEvtChkCode::SUCCESS) return first;
    // Each effect has its own parameter: `param1` goes with A, `param2` with B.
    return check(row->ChoiceEffectB(), runtimeData->param2);
}

InfiEvtChkCode InfiEventOptCheck::GiveTreasure(int32_t p) {
    return treasureExists(p);
}

// Held to the same test as `LostCoin`: the silver must cover the whole of `p`.
InfiEvtChkCode InfiEventOptCheck::LostRandCoin(int32_t p) {
    return coinEnough(p);
}

InfiEvtChkCode InfiEventOptCheck::LostCoin(int32_t p) {
    return coinEnough(p);
}

InfiEvtChkCode InfiEventOptCheck::GiveCard(int32_t p) {
    return handCardExist(p);
}

InfiEvtChkCode InfiEventOptCheck::UpdateCard(int32_t) {
    // The order picks the message: an empty deck is reported as HAND_IS_ZERO, whatever the upgrade
    // test says. Both questions reach the scripts in either case.
    return Either(noMoreHandCard(), allCardIsUpgradTop());
}

InfiEvtChkCode InfiEventOptCheck::DeleCard(int32_t) {
    return noMoreHandCard();
}

InfiEvtChkCode InfiEventOptCheck::ChangeCard(int32_t) {
    return noMoreHandCard();
}

InfiEvtChkCode InfiEventOptCheck::CopyCard(int32_t) {
    // A full deck is reported ahead of an empty one. The parameter plays no part, as the tests
    // concern the deck as a whole.
    return Either(cardCountLimitation(), noMoreHandCard());
}

// Unlike `UpdateCard`, this kind comes with a particular card in `p`, so only that card's presence
// counts and its upgrade level is not asked for.
InfiEvtChkCode InfiEventOptCheck::UpdateRandCard(int32_t p) {
    return handCardExist(p);
}

InfiEvtChkCode InfiEventOptCheck::DeleRandCard(int32_t p) {
    return handCardExist(p);
}

InfiEvtChkCode InfiEventOptCheck::ChangeRandCard(int32_t p) {
    return handCardExist(p);
}

InfiEvtChkCode InfiEventOptCheck::CopyRandCard(int32_t p) {
    const InfiEvtChkCode held = handCardExist(p);
    // The card comes first here, and the limit is asked only when the card is there; `CopyCard`
    // asks for both and puts the limit first.
    return held != InfiEvtChkCode::SUCCESS ? held : cardCountLimitation();
}

InfiEvtChkCode InfiEventOptCheck::GetCard(int32_t) {
    return cardCountLimitation();
}

// Adding a card needs room in the deck; which card it would be does not matter, so the parameter
// is ignored.
InfiEvtChkCode InfiEventOptCheck::GetRandCard(int32_t) {
    return cardCountLimitation();
}

InfiEvtChkCode InfiEventOptCheck::GiveDesTreasure(int32_t p) {
    return treasureExists(p);
}

InfiEvtChkCode InfiEventOptCheck::GiveDesCard(int32_t p) {
    return handCardExist(p);
}

// Any bad soul will do here, while `PurifyBadSoul` insists on the one with the id `p`.
InfiEvtChkCode InfiEventOptCheck::PurifyRandBadSoul(int32_t) {
    return hasBadSoul();
}

InfiEvtChkCode InfiEventOptCheck::PurifyBadSoul(int32_t p) {
    return hasBadSoulByID(p);
}

InfiEvtChkCode InfiEventOptCheck::PurifyChoiceBadSoul(int32_t) {
    return hasBadSoul();
}

InfiEvtChkCode InfiEventOptCheck::PurifyRandSoul(int32_t) {
    return hasSoul();
}

InfiEvtChkCode InfiEventOptCheck::PurifySoul(int32_t p) {
    return hasSoulByID(p);
}

InfiEvtChkCode InfiEventOptCheck::PurifyChoiceSoul(int32_t) {
    return hasSoul();
}

InfiEvtChkCode InfiEventOptCheck::treasureExists(int32_t id) {
    return Assets()->IfTreasureExist(id) ? InfiEvtChkCode::SUCCESS : InfiEvtChkCode::TREASURE_NOT_EXIST;
}

InfiEvtChkCode InfiEventOptCheck::coinEnough(int32_t n) {
    // The exact amount is enough: for a price of 30, a count of 30 passes and 29 is refused.
    return Assets()->Silver() < n ? InfiEvtChkCode::SILVER_NOT_ENOUGH : InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::handCardExist(int32_t id) {
    return Assets()->IfHandCardExist(id) ? InfiEvtChkCode::SUCCESS : InfiEvtChkCode::HAND_NOT_EXIST;
}

InfiEvtChkCode InfiEventOptCheck::noMoreHandCard() {
    // A single card is enough to pass.
    return Assets()->GetCurCardCount() < 1 ? InfiEvtChkCode::HAND_IS_ZERO : InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::allCardIsUpgradTop() {
    // A true answer is the refusal here, the reverse of the existence tests: with every card at
    // its top there is nothing left to upgrade.
    return Assets()->IfAllCardUpgradeToMost() ? InfiEvtChkCode::NO_UPGRADABLE_CARD : InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::cardCountLimitation() {
    // True means that the deck is full, so it refuses as well.
    return Assets()->CheckHandCardCountLimit() ? InfiEvtChkCode::CARD_LIMITATION : InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::hasBadSoul() {
    return Assets()->HasBadSoul() ? InfiEvtChkCode::SUCCESS : InfiEvtChkCode::NO_BAD_SOUL;
}

InfiEvtChkCode InfiEventOptCheck::hasBadSoulByID(int32_t id) {
    // Shares its code with `hasBadSoul`, so the result does not tell a missing id from having no
    // bad soul at all.
    return Assets()->HasBadSoul(id) ? InfiEvtChkCode::SUCCESS : InfiEvtChkCode::NO_BAD_SOUL;
}

InfiEvtChkCode InfiEventOptCheck::hasSoul() {
    return Assets()->HasSoul() ? InfiEvtChkCode::SUCCESS : InfiEvtChkCode::NO_SOUL;
}

InfiEvtChkCode InfiEventOptCheck::hasSoulByID(int32_t id) {
    // Likewise shares NO_SOUL with the test without an id.
    return Assets()->HasSoul(id) ? InfiEvtChkCode::SUCCESS : InfiEvtChkCode::NO_SOUL;
}

}  // namespace ZR
