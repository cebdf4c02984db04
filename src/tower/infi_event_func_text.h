// The display texts of a tower event: an option's text from its row's template, with the effects' parameters, the
// success rate and the hero and player names filled in.
//
//   "Pay {{$A1}} silver ({{$R}})"  ->  "Pay 30 silver (75%)"

#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "tower/infi_event_service.h"
#include "tower/infi_event_type_base.h"

namespace ZR {

class InfiEventFuncText;

/// It has no per-effect handlers; the two sets below decide how a parameter is written.
using InfiEventTextHandler = void (InfiEventFuncText::*)();

class InfiEventFuncText : public InfiEventTypeBase<InfiEventTextHandler> {
public:
    InfiEventFuncText();

    /// The empty text without a row.
    std::string FormatEventOptText(Ref<InfiEventService::InfiEvtOptData> optData);
    /// Fills "%HeroName%" and "%Name%".
    std::string FormatStringByCharInfo(std::string str);

private:
    /// A treasure's or card's name for the kinds of the two sets, the decimal value for the others.
    std::string ParamText(int32_t kind, int32_t value) const;

    /// Kinds whose parameter is a treasure id.
    std::set<int32_t> treasureNameKinds;
    /// Kinds whose parameter is a card id.
    std::set<int32_t> cardNameKinds;
};

}  // namespace ZR
