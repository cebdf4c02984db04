// The HUD pools of hand cards: face-up cards, whose script control draws the face; face-down cards, whose control
// draws the card back; and the ghost card of an empty deck. None of them hears events.

#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/hand/hand_card.h"
#include "core/runtime/prelude.h"

namespace QVClient::Battle {

class BattleHUDSeenCardPool : public BattleHUDPoolBase<ZR::HandCard> {
public:
    /// Whether its cards show their face.
    virtual bool IfSeen();
    /// Attaches the script control to the widget with that instance id, once.
    virtual void TryCreateLuaControl(int32_t id);
    virtual void TryDestroyLuaControl(Ref<ZR::HandCard> card);
    /// Back to a fresh card's state before the widget is queued again.
    virtual void ResetObj(Ref<ZR::HandCard> card);

    void Init(Ref<Scope::QVScope> parentScope) override;
    std::string GetPreLoadPath() override;
    std::string poolTag() override;
    int32_t preLoadCnt() override;
    Ref<ZR::HandCard> createObj(const std::string& assetPath) override;
    Ref<ZR::HandCard> tryGetVacantObj(const std::string& assetPath) override;
    void ReturnControlObj(Ref<ZR::HandCard> obj) override;

    /// The widgets that have a script control attached.
    NO_SCRIPT std::unordered_set<int32_t> mHashLuaCtlID;

protected:
    void OnReturnToPool() override;
};

class BattleHUDBlindedCardPool : public BattleHUDSeenCardPool {
public:
    bool IfSeen() override;
    void TryCreateLuaControl(int32_t id) override;
    void TryDestroyLuaControl(Ref<ZR::HandCard> card) override;
    void ResetObj(Ref<ZR::HandCard> card) override;
    void Init(Ref<Scope::QVScope> parentScope) override;
    std::string GetPreLoadPath() override;
    std::string poolTag() override;
};

class BattleHUDGhostCardPool : public BattleHUDPoolBase<BattleHUDGhostCard> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    std::string GetPreLoadPath() override;
    std::string poolTag() override;
    int32_t preLoadCnt() override;
};

}  // namespace QVClient::Battle
