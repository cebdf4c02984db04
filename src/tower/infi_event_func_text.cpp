/*
 * Turns the text of an event option's row into what the player reads. `FormatEventOptText` finds
 * the row through the runtime data, fills the two parameter marks and the success rate, and leaves
 * the names to `FormatStringByCharInfo`. How a parameter is written depends on the effect in its
 * own slot: two sets, filled in the constructor and not changed afterwards, choose between a
 * treasure's name, a card's name and the bare number.
 */
#include "tower/infi_event_func_text.h"

#include "engine/object/format.h"
#include "engine/object/strings.h"
#include "net/login/qv_game_account_mgr.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/tower_map.h"
#include "tables/rows/tower_treasures.h"
#include "tables/zr_table.h"
#include "tower/infi_char_service.h"

namespace ZR {
namespace {

using Table::ChoiceEffect;

constexpr int32_t kAllPercent = 100;

constexpr int32_t Kind(ChoiceEffect kind) {
    return static_cast<int32_t>(kind);
}

}  // namespace

// The soul kinds stand among the treasures because their parameter is looked up as a treasure id
// too. No kind is in both sets; `ParamText` would treat such a kind as a treasure.
InfiEventFuncText::InfiEventFuncText()
    : InfiEventTypeBase({}),
      treasureNameKinds{
          Kind(ChoiceEffect::GiveTreasure),    Kind(ChoiceEffect::RandTreasure),  Kind(ChoiceEffect::GetTreasure),
          Kind(ChoiceEffect::GiveDesTreasure), Kind(ChoiceEffect::PurifyBadSoul), Kind(ChoiceEffect::PurifySoul),
          Kind(ChoiceEffect::GetSoul),
      },
      cardNameKinds{
          Kind(ChoiceEffect::GiveCard),         Kind(ChoiceEffect::UpdateRandCard),
          Kind(ChoiceEffect::DeleRandCard),     Kind(ChoiceEffect::ChangeRandCard),
          Kind(ChoiceEffect::CopyRandCard),     Kind(ChoiceEffect::GetRandCard),
          Kind(ChoiceEffect::GiveDesCard),      Kind(ChoiceEffect::UpdateChoiceCard),
          Kind(ChoiceEffect::ChangeChoiceCard), Kind(ChoiceEffect::CopyChoiceCard),
      } {}

std::string InfiEventFuncText::FormatEventOptText(Ref<InfiEventService::InfiEvtOptData> optData) {
    if (!optData) return {};
    const Ref<Table::InfiEventOptDefine> row = ZRTable::Instance()->card()->GetInfiEventOptByID(optData->eventOptID);
    if (!row) return {};
    std::string text = row->Choice();
    text = engine::Strings::Replace(text, "{{$A1}}", ParamText(Kind(row->ChoiceEffectA()), optData->param1));
    text = engine::Strings::Replace(text, "{{$B1}}", ParamText(Kind(row->ChoiceEffectB()), optData->param2));
    // The row holds the chance to fail, the text shows the chance to succeed: 25 becomes "75%".
    text = engine::Strings::Replace(text, "{{$R}}", engine::Format("{0}%", kAllPercent - row->Fail()));
    return FormatStringByCharInfo(std::move(text));
}

std::string InfiEventFuncText::FormatStringByCharInfo(std::string str) {
    // The test spares texts without the mark a call into the scripts, and an error in the log when
    // the hero has no row.
    if (str.find("%HeroName%") != std::string::npos) {
        str = engine::Strings::Replace(str, "%HeroName%", InfiCharService::Instance()->GetHeroName());
    }
    // Filled last, so a player name that contains "%HeroName%" stays as it is.
    return engine::Strings::Replace(str, "%Name%", QVClient::QVGameAccountMgr::Ins()->LocalPlayerName());
}

std::string InfiEventFuncText::ParamText(int32_t kind, int32_t value) const {
    const Ref<Table::Card> rows = ZRTable::Instance()->card();
    if (treasureNameKinds.contains(kind)) {
        const Ref<Table::TreasureDefine> treasure = rows->GetTreasureByTreasureID(value);
        // An id without a row leaves the place of the mark empty and does not show the number.
        return treasure ? treasure->Name() : std::string();
    }
    if (cardNameKinds.contains(kind)) {
        const Ref<Table::CardsDefine> card = rows->GetCardsByID(value);
        return card ? card->Name() : std::string();
    }
    return std::to_string(value);
}

}  // namespace ZR
