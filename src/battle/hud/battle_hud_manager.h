// The battle's head-up display: its two roots ("UI/UIRoot/BattleHUDUI" in the scene, "UI/UIRoot/BattleHUDUI2D" on
// the UI camera's canvas), its scope "globe.battle.HUDMgr" and its widget pools, for one battle. The battle's Init
// phase runs `CoPreLoadRes` and waits for it; until then, and after the battle, every getter gives none and every
// return does nothing.
//
//   Ref<HandCard> card = BattleHUDManager::Ins()->GetHandCardCom(true);
//   BattleHUDManager::Ins()->ReturnHandCardCom(card, false);

#pragma once

#include <cstdint>
#include <vector>

#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"
#include "engine/routine/routine.h"

namespace QVClient::Scope {
class QVScope;
}

namespace ZR {
class HandCard;
}

namespace QVClient::Battle {

class BattleHUDArrow;
class BattleHUDArrowPool;
class BattleHUDBlindedCardPool;
class BattleHUDBossInfoPool;
class BattleHUDBiologyTalkBubblePool;
class BattleHUDChessInfo;
class BattleHUDChessInfoPool;
class BattleHUDEnemyHeroTalkBubblePool;
class BattleHUDGhostCard;
class BattleHUDGhostCardPool;
class BattleHUDHeroHP;
class BattleHUDHeroHPPool;
class BattleHUDMyHeroTalkBubblePool;
class BattleHUDSeenCardPool;
class BattleHUDTalkBubblePoolBase;
class BattleHUDUITalkBubble;
class BattleSceneNodePoolBase;
class Entity;

class BattleHUDManager : public QVSingleton<BattleHUDManager>, public IBattleInitFunc {
public:
    /// Does nothing.
    void Init() override;
    /// Does nothing.
    void UnInit() override;
    /// Creates the scope "globe.battle.HUDMgr".
    void InitOnBattleStart() override;
    /// Clears the scope, gives every pool back, and destroys both roots.
    void UnInitOnBattleEnd() override;

    /// Creates the roots, then takes, initialises and preloads the pools one after another; run on the battle
    /// scheduler.
    Routine CoPreLoadRes();

    Ref<BattleHUDArrow> GetHUDArrow();
    void ReturnHUDArrow(Ref<BattleHUDArrow> hUDArrow);
    /// A face-up card when `ifSeenCard`, else a face-down one.
    Ref<ZR::HandCard> GetHandCardCom(bool ifSeenCard);
    /// Detaches the card from its fan and gives it back to the pool of its kind; its `ZRCard` goes back to its own
    /// pool only with `alsoReturnZRCard`.
    void ReturnHandCardCom(Ref<ZR::HandCard> commonCardCom, bool alsoReturnZRCard);
    /// The talk bubble pool for a unit at that side and node index.
    Ref<BattleHUDTalkBubblePoolBase> GetTalkBullePool(int32_t battleSide, int32_t battleIndex);
    /// Hands out a bubble for the entity in `talkCtl` and gives its clip length; 0 and none without a bubble.
    float StartTalkBubble(int32_t talkId, Ref<Entity> talkEntity, Ref<BattleHUDUITalkBubble>& talkCtl);
    void ReturnTalkBubble(Ref<BattleHUDUITalkBubble> talkCtl, Ref<Entity> talkEntity);
    Ref<BattleHUDGhostCard> GetGhostCard();
    void ReturnGhostCard(Ref<BattleHUDGhostCard> card);
    Ref<BattleHUDChessInfo> GetHUDChessInfoByEntityID(uint32_t entityID);
    Ref<BattleHUDHeroHP> GetHUDHeroHpBySide(int32_t side);

    Ref<SceneObject> HUDRoot() const;
    void SetHUDRoot(Ref<SceneObject> value);
    /// Its canvas is drawn by the UI camera.
    Ref<SceneObject> HUD2DRoot() const;
    void SetHUD2DRoot(Ref<SceneObject> value);
    /// A widget node that is still out when its pool is given back: it goes with the roots, and then leaves the asset
    /// layer's registry, which would otherwise keep it and its template for good.
    void LeaveWithRoots(int32_t instanceId);

    Ref<Scope::QVScope> mainCtlScope;
    /// In preload order.
    std::vector<Ref<BattleSceneNodePoolBase>> hudPoolList;
    Ref<BattleHUDSeenCardPool> hudSeenCardPool;
    Ref<BattleHUDBlindedCardPool> hudBlindedCardPool;
    Ref<BattleHUDBiologyTalkBubblePool> hudBiologyTalkBubblPool;
    Ref<BattleHUDMyHeroTalkBubblePool> hudMHeroTalkBubblPool;
    Ref<BattleHUDEnemyHeroTalkBubblePool> hudEHeroTalkBubblPool;
    Ref<BattleHUDGhostCardPool> hudGhostPool;
    Ref<BattleHUDChessInfoPool> hudChessPool;
    Ref<BattleHUDHeroHPPool> hudHeroHpPool;
    Ref<BattleHUDBossInfoPool> hudBossPool;
    Ref<BattleHUDArrowPool> hudArrowPool;

private:
    /// Takes the pools from their pools into `hudPoolList` and the fields.
    void TakePools();

    Ref<SceneObject> hudRoot;
    Ref<SceneObject> hud2DRoot;
    std::vector<int32_t> nodesOut;
};

}  // namespace QVClient::Battle
