/*
 * Holds the data side of a card in the hand: one reference to a battle card, which `SetCard`
 * replaces and `GetCard`, `CardInfo` and `sid` read. The two tween accessors return whatever
 * sequences the object currently holds and create nothing themselves. Since the stored card is the
 * only source for its identity, `SetCard` has to run before a caller can expect a real id from
 * `sid`.
 */
#include "battle/hud/hand_card.h"

#include "battle/hud/hand_card_events.h"
#include "battle/model/unbuilt.h"
#include "battle/model/zr_card.h"

namespace ZR {

Ref<HandCard> HandCard::CreateHandCard(Ref<Transform> parent, bool ifSeenCard, bool ifInitHide) {
    BATTLE_UNBUILT();
    (void)parent, (void)ifSeenCard, (void)ifInitHide;
    return nullptr;
}

void HandCard::Sel(Ref<QVClient::Battle::ZRCard> card, Ref<QVClient::Battle::BattlePlayerData> player) {
    BATTLE_UNBUILT();
    (void)card, (void)player;
}

void HandCard::Sel() {
    BATTLE_UNBUILT();
}

void HandCard::SetCard(Ref<QVClient::Battle::ZRCard> card) {
    // The parameter hides the field of the same name, so `this->` is needed to reach the field.
    // The reference came in by value and is moved on, which saves one more copy. A null card is
    // accepted and leaves the object without a card.
    this->card = std::move(card);
}

void HandCard::RegisterDelegate() {
    BATTLE_UNBUILT();
}

void HandCard::SetHandCardScale() {
    BATTLE_UNBUILT();
}

void HandCard::SetIconUsed(bool use) {
    BATTLE_UNBUILT();
    (void)use;
}

void HandCard::ShowCanUseEffect() {
    BATTLE_UNBUILT();
}

void HandCard::HideCanUseEffect() {
    BATTLE_UNBUILT();
}

void HandCard::TryShowGildingEffect() {
    BATTLE_UNBUILT();
}

void HandCard::HideGildingEffect() {
    BATTLE_UNBUILT();
}

void HandCard::SwitchDiscard() {
    BATTLE_UNBUILT();
}

void HandCard::HideDiscard() {
    BATTLE_UNBUILT();
}

bool HandCard::EnoughSP(Ref<QVClient::Battle::BattlePlayerData> player) {
    BATTLE_UNBUILT();
    (void)player;
    return false;
}

bool HandCard::EnoughCD() {
    BATTLE_UNBUILT();
    return false;
}

void HandCard::CostChanged(int32_t cost) {
    BATTLE_UNBUILT();
    (void)cost;
}

void HandCard::ShowCostChangeEffect(int32_t cost) {
    BATTLE_UNBUILT();
    (void)cost;
}

void HandCard::SetBattleFullShow(bool showFull) {
    BATTLE_UNBUILT();
    (void)showFull;
}

void HandCard::InitAllTweens() {
    BATTLE_UNBUILT();
}

void HandCard::PlayHandCardSelectedTween(bool backward) {
    BATTLE_UNBUILT();
    (void)backward;
}

void HandCard::PlayHandCardFlyBackTween() {
    BATTLE_UNBUILT();
}

// Changes of this value are ignored on purpose of the empty body: nothing is stored or redrawn, so
// a call has no effect.
void HandCard::ApChanged(int32_t ap) {
    (void)ap;
}

void HandCard::DPChanged(int32_t dp) {
    (void)dp;
}

void HandCard::OnPointerClick(Ref<engine::PointerEvent> eventData) {
    BATTLE_UNBUILT();
    (void)eventData;
}

// Gives the same reference as `CardInfo`, and null until a card has been set.
Ref<QVClient::Battle::ZRCard> HandCard::GetCard() const {
    return card;
}

Ref<QVClient::Battle::ZRCard> HandCard::CardInfo() const {
    return card;
}

int32_t HandCard::sid() const {
    // 0 stands for "no card". With a card whose `CardUID` is 37 the result is 37, and after
    // `SetCard(nullptr)` it is 0 again, so callers can ask without checking for a card first.
    return card ? card->CardUID : 0;
}

Ref<QVClient::Battle::BattlePlayerData> HandCard::player() const {
    BATTLE_UNBUILT();
    return nullptr;
}

float HandCard::CONST_HANDCARD_TWEENTIME() const {
    BATTLE_UNBUILT();
    return 0;
}

float HandCard::FlyBackTime() const {
    BATTLE_UNBUILT();
    return 0;
}

// May be null; the reference is passed on as it is stored.
Ref<engine::TweenSequence> HandCard::selectedTween() const {
    return selectedTweenValue;
}

Ref<engine::TweenSequence> HandCard::FlyBackTween() const {
    return flyBackTweenValue;
}

void HandCard::OnCreate() {
    BATTLE_UNBUILT();
}

void HandCard::onReturn() {
    BATTLE_UNBUILT();
}

void HandCard::onGet() {
    BATTLE_UNBUILT();
}

void HandCard::OnChangeBuff(EventHandCardChangeBuff& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

void HandCard::OnRefreshCost(EventHandCardRefreshCost& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

void HandCard::OnReplace(EventHandCardReplace& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

}  // namespace ZR
