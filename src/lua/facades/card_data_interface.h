// The tips that the card screens show: the keywords of a card type, and the buffs of a card on the board. Both fill
// one shared list and hand it back, so the list of one call holds the next call's tips once that is made.
//
//   local Cards = QVClient.LuaInterface.CardDataInterface
//   for _, tip in ipairs(Cards.GetSkillInfoById(cardId)) do AddTip(tip.name, tip.desc) end

#pragma once

#include <cstdint>

#include "battle/model/units/battle_unit_data_model.h"
#include "core/runtime/prelude.h"
#include "engine/object/list.h"

namespace QVClient::LuaInterface {

class CardDataInterface {
public:
    CardDataInterface() = delete;

    /// One tip for each keyword of the card type that has a row.
    static Ref<List<Battle::ZRBattleTipInfo>> GetSkillInfoById(int32_t typeId);
    /// The buff tips of the battle's card with that unique id; empty when the card, its unit or the unit's card is
    /// missing.
    static Ref<List<Battle::ZRBattleTipInfo>> GetBuffInfoByUId(int32_t UId);

    /// The list that both fill; it lives for the whole run.
    static Ref<List<Battle::ZRBattleTipInfo>> result();
};

}  // namespace QVClient::LuaInterface
