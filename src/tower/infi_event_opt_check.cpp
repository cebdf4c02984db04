#include "tower/infi_event_opt_check.h"

#include "core/log/unbuilt.h"
#include "tables/rows/tower_map.h"

namespace ZR {

using Table::ChoiceEffect;
using Table::InfiEvtChkCode;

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

InfiEvtChkCode InfiEventOptCheck::DoCheck(Ref<InfiEventService::InfiEvtOptData>) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::GiveTreasure(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::LostRandCoin(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::LostCoin(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::GiveCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::UpdateCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::DeleCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::ChangeCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::CopyCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::UpdateRandCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::DeleRandCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::ChangeRandCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::CopyRandCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::GetCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::GetRandCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::GiveDesTreasure(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::GiveDesCard(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::PurifyRandBadSoul(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::PurifyBadSoul(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::PurifyChoiceBadSoul(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::PurifyRandSoul(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::PurifySoul(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::PurifyChoiceSoul(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::treasureExists(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::coinEnough(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::handCardExist(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::noMoreHandCard() {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::allCardIsUpgradTop() {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::cardCountLimitation() {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::hasBadSoul() {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::hasBadSoulByID(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::hasSoul() {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

InfiEvtChkCode InfiEventOptCheck::hasSoulByID(int32_t) {
    UNBUILT();
    return InfiEvtChkCode::SUCCESS;
}

}  // namespace ZR
