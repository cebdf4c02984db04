#include "battle/hud/ui_battle_result.h"

#include "battle/model/unbuilt.h"

namespace ZR {

void UIBattleResult::OnContinue(QVClient::BattleType battleType) {
    BATTLE_UNBUILT();
    (void)battleType;
}

void UIBattleResult::OnBattleEndTalkEnd() {
    BATTLE_UNBUILT();
}

}  // namespace ZR
