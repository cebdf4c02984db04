/*
 * Defines the card description component's two methods, one of which takes a card id.
 */
#include "battle/hud/common_card_desc.h"

#include "battle/model/unbuilt.h"

namespace ZR {

void CommonCardDesc::OnRenderer() {
    BATTLE_UNBUILT();
}

void CommonCardDesc::SetDesc(int32_t cardId) {
    BATTLE_UNBUILT();
    (void)cardId;
}

}  // namespace ZR
