#include "battle/model/battle_utils.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void BattleUtils::SelCardNum(int32_t /*playerSide*/, bool /*updateDeck*/, bool /*updateGrave*/) {
    BATTLE_UNBUILT();
}

int32_t BattleUtils::SelHandCardStatus(Ref<ZR::HandCard> /*handCard*/, bool /*isEmbattle*/, int32_t& /*canUsedCount*/) {
    BATTLE_UNBUILT();
    return 0;
}

int32_t BattleUtils::SelHandCardsStatus(bool /*isEmbattle*/) {
    BATTLE_UNBUILT();
    return 0;
}

bool BattleUtils::ManaEnoughPutCard(bool /*isEmbattle*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleUtils::CheckSpellCardSelectingTarget(BattlePosPointer /*curPtr*/, BattlePosPointer /*targetPtr*/,
                                                Ref<ZRCard> /*curCardData*/,
                                                binding::LuaFunction /*pointerShowFilterFunc*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleUtils::EvalExpress(int32_t /*value*/, std::string /*exp*/) {
    BATTLE_UNBUILT();
    return false;
}

}  // namespace QVClient::Battle
