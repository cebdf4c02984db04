#include "tower/infi_event_func_text.h"

#include "core/log/unbuilt.h"
#include "tables/rows/tower_map.h"

namespace ZR {

using Table::ChoiceEffect;

InfiEventFuncText::InfiEventFuncText()
    : InfiEventTypeBase({}),
      treasureNameKinds{
          static_cast<int32_t>(ChoiceEffect::GiveTreasure),  static_cast<int32_t>(ChoiceEffect::RandTreasure),
          static_cast<int32_t>(ChoiceEffect::GetTreasure),   static_cast<int32_t>(ChoiceEffect::GiveDesTreasure),
          static_cast<int32_t>(ChoiceEffect::PurifyBadSoul), static_cast<int32_t>(ChoiceEffect::PurifySoul),
          static_cast<int32_t>(ChoiceEffect::GetSoul),
      },
      cardNameKinds{
          static_cast<int32_t>(ChoiceEffect::GiveCard),         static_cast<int32_t>(ChoiceEffect::UpdateRandCard),
          static_cast<int32_t>(ChoiceEffect::DeleRandCard),     static_cast<int32_t>(ChoiceEffect::ChangeRandCard),
          static_cast<int32_t>(ChoiceEffect::CopyRandCard),     static_cast<int32_t>(ChoiceEffect::GetRandCard),
          static_cast<int32_t>(ChoiceEffect::GiveDesCard),      static_cast<int32_t>(ChoiceEffect::UpdateChoiceCard),
          static_cast<int32_t>(ChoiceEffect::ChangeChoiceCard), static_cast<int32_t>(ChoiceEffect::CopyChoiceCard),
      } {}

std::string InfiEventFuncText::FormatEventOptText(Ref<InfiEventService::InfiEvtOptData>) {
    UNBUILT();
    return {};
}

std::string InfiEventFuncText::FormatStringByCharInfo(std::string str) {
    UNBUILT();
    return str;
}

std::string InfiEventFuncText::ParamText(int32_t, int32_t) const {
    UNBUILT();
    return {};
}

}  // namespace ZR
