/*
 * Defines the battle panel's methods, each of which invokes BATTLE_UNBUILT and touches no panel
 * state itself. Parameters are cast to void so that they raise no unused warnings.
 */
#include "battle/hud/ui_battle.h"

#include "battle/model/unbuilt.h"

namespace ZR {

// Yields null after the macro, so a caller has to check the result before using it.
Ref<UIBattle> UIBattle::GetCurrentOpenPanelController() {
    BATTLE_UNBUILT();
    return nullptr;
}

void UIBattle::InitBeforeBattle() {
    BATTLE_UNBUILT();
}

void UIBattle::SelPlayerInfo(Ref<QVClient::Battle::BattlePlayerData> player) {
    BATTLE_UNBUILT();
    (void)player;
}

void UIBattle::SubSP(Ref<QVClient::Battle::BattlePlayerData> player, int32_t subSp) {
    BATTLE_UNBUILT();
    (void)player, (void)subSp;
}

void UIBattle::SelStartBtnShine(int32_t canUsedCount) {
    BATTLE_UNBUILT();
    (void)canUsedCount;
}

void UIBattle::ShowBattleResult() {
    BATTLE_UNBUILT();
}

void UIBattle::Sel() {
    BATTLE_UNBUILT();
}

void UIBattle::HideEmbattleObj() {
    BATTLE_UNBUILT();
}

void UIBattle::OnInitUI() {
    BATTLE_UNBUILT();
}

void UIBattle::OnEnableUI() {
    BATTLE_UNBUILT();
}

void UIBattle::OnDisableUI() {
    BATTLE_UNBUILT();
}

void UIBattle::OnDestroyUI() {
    BATTLE_UNBUILT();
}

void UIBattle::OnFocus(bool focused) {
    BATTLE_UNBUILT();
    (void)focused;
}

Routine UIBattle::DelayShowBattleResult() {
    BATTLE_UNBUILT();
    // The co_return makes this function a coroutine, which is how it produces a Routine without a
    // return statement.
    co_return;
}

}  // namespace ZR
