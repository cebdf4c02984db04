// The posts about the hand, the battle panel and the dialogue buttons, and the notices that go to Lua.

#include "battle/hud/battle_api.h"
#include "battle/hud/battle_screen_events.h"
#include "battle/hud/hand_card_events.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void BattleAPI::FireEventHandCardAddBuffer(std::optional<BattleActionCard> card, Ref<BattleActionAbilities> abilities,
                                           int32_t side) {
    BATTLE_UNBUILT();
    (void)card, (void)abilities, (void)side;
}

void BattleAPI::FireEventHandCardDrag(Ref<engine::PointerEvent> eventData,
                                      UIHandCardList::HandCardIndex handCardIndex) {
    BATTLE_UNBUILT();
    (void)eventData, (void)handCardIndex;
}

void BattleAPI::FireEventAddHandCard(int32_t side, Ref<ZR::HandCard> handCard, Ref<ZRCard> card,
                                     Ref<BattlePlayerData> player, bool isFreeChild) {
    BATTLE_UNBUILT();
    (void)side, (void)handCard, (void)card, (void)player, (void)isFreeChild;
}

void BattleAPI::FireEventRemoveHandCard(int32_t side, Ref<Transform> trans) {
    BATTLE_UNBUILT();
    (void)side, (void)trans;
}

void BattleAPI::FireEventRemoveLastHandCard(int32_t side) {
    BATTLE_UNBUILT();
    (void)side;
}

void BattleAPI::FireEventHandCardRefreshGoList(int32_t side, bool virtualAdd) {
    BATTLE_UNBUILT();
    (void)side, (void)virtualAdd;
}

void BattleAPI::FireEventHandCardListRefreshByData(int32_t side, bool isRefreshHeroSkill) {
    BATTLE_UNBUILT();
    (void)side, (void)isRefreshHeroSkill;
}

void BattleAPI::FireEventRaplaceHandCard(int32_t oldUid, Ref<ZRCard> newCard, Ref<BattlePlayerData> playerData) {
    BATTLE_UNBUILT();
    (void)oldUid, (void)newCard, (void)playerData;
}

void BattleAPI::FireEventHandCardHeroCardClear() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventHandCardClear() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventMagicCardDead(BattlePosPointer pointer, Ref<ZRCard> card) {
    BATTLE_UNBUILT();
    (void)pointer, (void)card;
}

void BattleAPI::FireEventReturnActionFinish() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventUIBattleSubSP(Ref<BattlePlayerData> player, int32_t cost) {
    BATTLE_UNBUILT();
    (void)player, (void)cost;
}

void BattleAPI::FireEventUIBattleSwitchTouchForward(bool switchVal) {
    BATTLE_UNBUILT();
    (void)switchVal;
}

void BattleAPI::FireEventUIBattleSwitchTouchForwardSibling(bool isFirst) {
    BATTLE_UNBUILT();
    (void)isFirst;
}

void BattleAPI::FireEventUIBattleSwitchAVGBlackScreenObj(bool open) {
    BATTLE_UNBUILT();
    (void)open;
}

void BattleAPI::FireEventUIBattleSel() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventUIBattleShowBattleResult() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventUIBattleSelStartBtnShine(int32_t count) {
    BATTLE_UNBUILT();
    (void)count;
}

void BattleAPI::FireEventUIBattleSelPlayerInfo(Ref<BattlePlayerData> player) {
    BATTLE_UNBUILT();
    (void)player;
}

void BattleAPI::FireEventUISkillCardUsed(int32_t side) {
    BATTLE_UNBUILT();
    (void)side;
}

void BattleAPI::EventUIBattleChangeCardCountDownEnd() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventUIBattleSwitchBackstage() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventPlayUltraCutin(int32_t battleSide, SpellEffectBuilder::UltraCutin config) {
    BATTLE_UNBUILT();
    (void)battleSide, (void)config;
}

void BattleAPI::FireEventSelCardNum(int32_t playerSide, bool updateDeck, bool updateGrave) {
    BATTLE_UNBUILT();
    (void)playerSide, (void)updateDeck, (void)updateGrave;
}

void BattleAPI::FireEventUIBattleSelPlayerSP(int32_t battleSide) {
    BATTLE_UNBUILT();
    (void)battleSide;
}

void BattleAPI::FireEventPlayerWarning(BattlePosPointer pointer, std::string content) {
    BATTLE_UNBUILT();
    (void)pointer, (void)content;
}

void BattleAPI::FireEventShowMovPlayerBtn() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventShowOptionBtn() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventShowCGOptionBtn() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventHideOptionBtn() {
    BATTLE_UNBUILT();
}

void BattleAPI::_fireHandCardChangeBuffer(BattleActionCard card, Ref<BattleActionAbilities> ability,
                                          EventBattleChangeBuff::E_CHANGETYPE changeType) {
    BATTLE_UNBUILT();
    (void)card, (void)ability, (void)changeType;
}

}  // namespace QVClient::Battle
