// One card shown in a hand, in the opening-hand swap, in flight from the deck or as the hero-skill card. The widget
// draws nothing itself: the scripts' common-card control on its scene node draws the face or the back, addressed by
// the node's instance id. The widget binds the card and its player, decides whether the card can be used now, flashes
// cost changes, marks the swap choice and plays the lift and fly-back tweens.
//
//   Ref<HandCard> card = HandCard::CreateHandCard(fanRoot, true, true);   // face up, parked out of view
//   card->Sel(zrCard, player);

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/hud/pooled_mb.h"
#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/ui/events/handlers.h"

namespace engine {
class TweenSequence;
}

namespace QVClient {
class UIHandCardListItem;
}

namespace QVClient::Scope {
class QVScope;
}

namespace QVClient::Battle {
class BattlePlayerData;
class ZRCard;
}  // namespace QVClient::Battle

namespace ZR {

struct EventHandCardChangeBuff;
struct EventHandCardRefreshCost;
struct EventHandCardReplace;

class HandCard : public QVClient::Battle::PooledMB, public engine::PointerClickHandler {
public:
    /// A face-up (`ifSeenCard`) or face-down widget from the HUD pools under `parent`, at rest or, with
    /// `ifInitHide`, parked far outside the view.
    static Ref<HandCard> CreateHandCard(Ref<Transform> parent, bool ifSeenCard, bool ifInitHide);
    /// Whether the reference held a card whose object has since been destroyed: the card went with its hand, as the
    /// battle's screen was taken down. False for a reference that never held a card.
    NO_SCRIPT static bool Gone(const Ref<HandCard>& card);

    /// Binds the card and its player, and draws it.
    void Sel(Ref<QVClient::Battle::ZRCard> card, Ref<QVClient::Battle::BattlePlayerData> player);
    /// Draws the bound card again.
    void Sel();
    /// Stores the card without drawing it.
    void SetCard(Ref<QVClient::Battle::ZRCard> card);
    /// Finds the widget's slot in a fan.
    void RegisterDelegate();
    /// The normal card scale of its side's fan.
    void SetHandCardScale();

    /// Greys the card when it cannot be used.
    void SetIconUsed(bool use);
    void ShowCanUseEffect();
    void HideCanUseEffect();
    void TryShowGildingEffect();
    void HideGildingEffect();
    /// Toggles the swap mark.
    void SwitchDiscard();
    void HideDiscard();

    /// The card is the own side's and the player has the mana for it.
    bool EnoughSP(Ref<QVClient::Battle::BattlePlayerData> player);
    /// False only for the player's hero-skill card while its skill cannot be used.
    bool EnoughCD();
    /// Flashes the cost change while the card sits in a fan.
    void CostChanged(int32_t cost);
    void ShowCostChangeEffect(int32_t cost);
    /// Full or compact card view; a hero-skill card ignores it during a battle.
    void SetBattleFullShow(bool showFull);
    void InitAllTweens();
    /// The lift, forwards or backwards, finishing a running one first.
    void PlayHandCardSelectedTween(bool backward);
    /// Flies the card back to its slot in the fan.
    void PlayHandCardFlyBackTween();
    /// Kills both tweens where they are and forgets them.
    void clearTweens();
    /// Kept for the scripts; they change nothing.
    void ApChanged(int32_t ap);
    void DPChanged(int32_t dp);

    void OnPointerClick(Ref<engine::PointerEvent> eventData) override;

    Ref<QVClient::Battle::ZRCard> GetCard() const;
    Ref<QVClient::Battle::ZRCard> CardInfo() const;
    /// The card's unique id; 0 without a card.
    int32_t sid() const;
    Ref<QVClient::Battle::BattlePlayerData> player() const;
    /// Seconds of the lift tween.
    float CONST_HANDCARD_TWEENTIME() const;
    float FlyBackTime() const;
    Ref<engine::TweenSequence> selectedTween() const;
    Ref<engine::TweenSequence> FlyBackTween() const;

    void OnCreate() override;
    void OnDestroy() override;

    Ref<Transform> trans;
    /// The card's place in the opening hand during the swap.
    int32_t SwapCardIndex = 0;
    /// Where the swap dealt the card, in the space of its side's hand anchor; none until it has landed.
    NO_SCRIPT std::optional<engine::Vec3> SwapDealtPlace;
    /// Face up, as opposed to face down.
    bool ifSeenCard = false;
    Ref<QVClient::Battle::ZRCard> card;
    /// The slot while the card sits in a fan.
    Ref<QVClient::UIHandCardListItem> uiItem;
    int32_t BattleSide = 0;
    Ref<SceneObject> buffEffect;
    Ref<SceneObject> debuffEffect;
    Ref<QVClient::Scope::QVScope> evtScope;

protected:
    void onReturn() override;
    void onGet() override;

private:
    void OnLiftComplete();
    void OnLiftRewind();
    void OnFlyBackComplete();
    void OnChangeBuff(EventHandCardChangeBuff& evt);
    void OnRefreshCost(EventHandCardRefreshCost& evt);
    void OnReplace(EventHandCardReplace& evt);

    Ref<engine::TweenSequence> selectedTweenValue;
    Ref<engine::TweenSequence> flyBackTweenValue;
    /// "globe.battle.UI.HandCard" and the component's instance id, made once so that a hand-out makes no text.
    std::string scopePath;
};

}  // namespace ZR

namespace QVClient::Battle {

/// The empty-deck card that a draw from an empty deck shows.
class BattleHUDGhostCard : public ZR::HandCard {};

}  // namespace QVClient::Battle
