#include "tower/infi_event_pre_op.h"

#include "core/log/unbuilt.h"
#include "tables/rows/tower_map.h"

namespace ZR {

using Table::ChoiceEffect;

InfiEventPreOp::InfiEventPreOp()
    : InfiEventTypeBase({
          {ChoiceEffect::RandTreasure, &InfiEventPreOp::RandTreasure},
          {ChoiceEffect::GetTreasure, &InfiEventPreOp::GetTreasure},
          {ChoiceEffect::CardForHP, &InfiEventPreOp::CardForHP},
          {ChoiceEffect::UpdateCard, &InfiEventPreOp::UpdateCard},
          {ChoiceEffect::DeleCard, &InfiEventPreOp::DeleCard},
          {ChoiceEffect::ChangeCard, &InfiEventPreOp::ChangeCard},
          {ChoiceEffect::CopyCard, &InfiEventPreOp::CopyCard},
          {ChoiceEffect::PurifyChoiceBadSoul, &InfiEventPreOp::PurifyChoiceBadSoul},
          {ChoiceEffect::PurifyChoiceSoul, &InfiEventPreOp::PurifyChoiceSoul},
          {ChoiceEffect::GetSoul, &InfiEventPreOp::GetSoul},
      }) {}

bool InfiEventPreOp::DoPreOp(Ref<InfiEventService::InfiEvtOptData>) {
    UNBUILT();
    return false;
}

void InfiEventPreOp::RandTreasure(int32_t, int32_t, int32_t) {
    UNBUILT();
}

void InfiEventPreOp::GetTreasure(int32_t, int32_t, int32_t) {
    UNBUILT();
}

void InfiEventPreOp::CardForHP(int32_t, int32_t, int32_t) {
    UNBUILT();
}

void InfiEventPreOp::UpdateCard(int32_t, int32_t, int32_t) {
    UNBUILT();
}

void InfiEventPreOp::DeleCard(int32_t, int32_t, int32_t) {
    UNBUILT();
}

void InfiEventPreOp::ChangeCard(int32_t, int32_t, int32_t) {
    UNBUILT();
}

void InfiEventPreOp::CopyCard(int32_t, int32_t, int32_t) {
    UNBUILT();
}

void InfiEventPreOp::PurifyChoiceBadSoul(int32_t, int32_t, int32_t) {
    UNBUILT();
}

void InfiEventPreOp::PurifyChoiceSoul(int32_t, int32_t, int32_t) {
    UNBUILT();
}

void InfiEventPreOp::GetSoul(int32_t, int32_t, int32_t) {
    UNBUILT();
}

}  // namespace ZR
