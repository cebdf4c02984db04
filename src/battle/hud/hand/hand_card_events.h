// The bus events of the hand: the fan's changes that the battle posts through `BattleAPI`, and the pointer events
// that a card in a fan passes on to the input states.

#pragma once

#include <cstdint>

#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/scene/slot_events.h"
#include "core/runtime/prelude.h"
#include "events/game_event.h"

namespace engine {
class PointerEvent;
}

namespace QVClient::Battle {
class BattlePlayerData;
class ZRCard;
}  // namespace QVClient::Battle

namespace ZR {
class HandCard;
}

namespace QVClient {

/// Passed on at most once a frame for each card.
struct HandCardPointerDownEvent : Scope::GameEvent<Scope::E_GameEvent::HandCardPointerDown> {
    Ref<engine::PointerEvent> eventData;
    UIHandCardList::HandCardIndex HandCardIndex;
};

struct HandCardPointerDragEvent : Scope::GameEvent<Scope::E_GameEvent::HandCardPointerDrag> {
    Ref<engine::PointerEvent> opEvtData;
    UIHandCardList::HandCardIndex handCardIndex;
};

struct HandCardPointerEndDragEvent : Scope::GameEvent<Scope::E_GameEvent::HandCardPointerEndDrag> {
    Ref<engine::PointerEvent> opEvtData;
    UIHandCardList::HandCardIndex handCardIndex;
    int32_t side = 0;
};

/// A card joins the fan of `side`; a free child is a hero-skill card, which is not laid out.
struct BattleEventHandCardAdd : Scope::GameEvent<Scope::E_GameEvent::HandCardListAdd> {
    Ref<ZR::HandCard> handCardObj;
    Ref<Battle::ZRCard> card;
    Ref<Battle::BattlePlayerData> player;
    int32_t side = 0;
    bool isFreeChild = false;
};

/// `trans` is the transform of the leaving card's scene node.
struct BattleEventHandCardRemove : Scope::GameEvent<Scope::E_GameEvent::HandCardListRemove> {
    int32_t side = 0;
    Ref<Transform> trans;
};

struct BattleEventHandCardRemoveLastCard : Scope::GameEvent<Scope::E_GameEvent::HandCardListRemoveLastCard> {
    int32_t side = 0;
};

/// Lays the fan out again; with `virtualAdd` it leaves room for a card about to arrive.
struct BattleEventHandCardRefreshGoList : Scope::GameEvent<Scope::E_GameEvent::HandCardListSel> {
    int32_t side = 0;
    bool virtualAdd = false;
};

/// Rebuilds the fan from the battle data.
struct BattleEventHandCardListRefreshByData : Scope::GameEvent<Scope::E_GameEvent::HandCardListRefreshByData> {
    int32_t BattleSide = 0;
    bool isRefreshHeroSkill = false;
};

struct BattleEventHandCardHeroCardClear : Scope::GameEvent<Scope::E_GameEvent::HandCardHeroCardClear> {};

struct BattleEventHandCardClear : Scope::GameEvent<Scope::E_GameEvent::HandCardClear> {};

}  // namespace QVClient

namespace ZR {

/// A buff on the card of a hand. Only the hand card whose card has the unique id of `card` acts on it; `Side` is not
/// filled.
struct EventHandCardChangeBuff
    : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Battle_HandCardDataModel_ChangeBuff> {
    QVClient::Battle::EventBattleChangeBuff::E_TYPE changeType = QVClient::Battle::EventBattleChangeBuff::E_TYPE::ADD;
    Ref<QVClient::Battle::BattleActionAbilities> ability;
    QVClient::Battle::BattleActionCard card;
    int32_t Side = 0;
};

/// A hand card whose card has unique id `Sid` now costs `NewCost`.
struct EventHandCardRefreshCost : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::HandCardRefreshCost> {
    int32_t NewCost = 0;
    int32_t Sid = 0;
    int32_t Side = 0;
};

/// The hand card showing the card with unique id `oldUid` shows `newCard` instead.
struct EventHandCardReplace : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::HandCardReplace> {
    int32_t oldUid = 0;
    Ref<QVClient::Battle::ZRCard> newCard;
    Ref<QVClient::Battle::BattlePlayerData> playerData;
};

}  // namespace ZR
