/*
 * Lends out the widgets drawn over a battle and takes them back, using pools that are held for one
 * battle. InitOnBattleStart must run before CoPreLoadRes, because the pools are initialised with
 * the scope it creates. CoPreLoadRes then makes the two roots, takes the pools and preloads them
 * one by one. The typed pool references point to members of hudPoolList, which drives preloading
 * and the final return. UnInitOnBattleEnd gives everything back, after which the getters yield
 * null until pools are taken again.
 */
#include "battle/hud/battle_hud_manager.h"

#include <utility>

#include "assets/qv_asset_mgr.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/hand/hand_card_pools.h"
#include "battle/hud/hand/ui_hand_card_list_item.h"
#include "battle/hud/widgets/battle_hud_arrow.h"
#include "battle/hud/widgets/battle_hud_boss_info.h"
#include "battle/hud/widgets/battle_hud_buff_title.h"
#include "battle/hud/widgets/battle_hud_charge_notice.h"
#include "battle/hud/widgets/battle_hud_chess_info.h"
#include "battle/hud/widgets/battle_hud_hero_hp.h"
#include "battle/hud/widgets/battle_hud_kou_pai.h"
#include "battle/hud/widgets/battle_hud_push_arrow.h"
#include "battle/hud/widgets/battle_hud_ui_2d_tip.h"
#include "battle/hud/widgets/battle_hud_ui_talk_bubble.h"
#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/ui/canvas/canvas.h"
#include "events/qv_scope.h"
#include "lua/qv_lua_manager.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {

namespace {

constexpr std::string_view kHUDRootPath = "UI/UIRoot/BattleHUDUI";
constexpr std::string_view kHUD2DRootPath = "UI/UIRoot/BattleHUDUI2D";

/// Takes a pool of that type from its pool and appends it to the preload list.
template <class P>
Ref<P> TakePool(std::vector<Ref<BattleSceneNodePoolBase>>& list) {
    // The list holds the pool through its base type, so a caller may ignore the typed result and
    // the pool is still preloaded and returned with the others.
    Ref<P> pool = MemObjPool<P>::GetObj();
    list.push_back(pool);
    return pool;
}

// Without battle data the id is 0, and the guide check in TakePools then runs with that 0.
int32_t CurrentEnemyID() {
    const Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    return battle ? battle->EnemyID() : 0;
}

}  // namespace

void BattleHUDManager::Init() {}

void BattleHUDManager::UnInit() {}

void BattleHUDManager::InitOnBattleStart() {
    mainCtlScope = Scope::QVScope::Create("globe.battle.HUDMgr");
}

void BattleHUDManager::UnInitOnBattleEnd() {
    if (mainCtlScope) {
        // The scope that the pools were initialised with is cleared before any of them goes back.
        mainCtlScope->Clear(false);
        mainCtlScope = nullptr;
    }
    // A pool's return may end what its widgets run, so the list is walked over a copy.
    const std::vector<Ref<BattleSceneNodePoolBase>> pools = std::move(hudPoolList);
    hudPoolList.clear();
    // The member list is already empty at this point, so a preload still under way ends at its
    // next size check.
    for (const Ref<BattleSceneNodePoolBase>& pool : pools) pool->ReturnToPool();
    // Dropping the typed references makes later getters yield null and later returns do nothing,
    // instead of reaching a pool that has gone back.
    hudSeenCardPool = nullptr;
    hudBlindedCardPool = nullptr;
    hudBiologyTalkBubblPool = nullptr;
    hudMHeroTalkBubblPool = nullptr;
    hudEHeroTalkBubblPool = nullptr;
    hudGhostPool = nullptr;
    hudChessPool = nullptr;
    hudHeroHpPool = nullptr;
    hudBossPool = nullptr;
    hudArrowPool = nullptr;
    // A root that the scene's unload has already destroyed is still in the asset layer's registry, which would
    // otherwise keep it and its template for good.
    for (Ref<SceneObject>* root : {&hudRoot, &hud2DRoot}) {
        // Identity is asked of the reference itself, so a root whose object is already destroyed
        // still gets its registry entry removed.
        if (root->Identity()) QVAssetMgr::DestroyHUDSceneNode((*root)->InstanceId());
        *root = nullptr;
    }
    // The member is emptied before the loop, so each id is handed over once; an id added meanwhile
    // waits for the next battle end.
    for (const int32_t node : std::exchange(nodesOut, {})) QVAssetMgr::DestroyHUDSceneNode(node);
}

// Only the id is noted here; the node itself is destroyed together with the roots at battle end.
void BattleHUDManager::LeaveWithRoots(int32_t instanceId) {
    nodesOut.push_back(instanceId);
}

Routine BattleHUDManager::CoPreLoadRes() {
    SetHUDRoot(QVAssetMgr::CreateHUDRoot(kHUDRootPath));
    SetHUD2DRoot(QVAssetMgr::CreateHUDRoot(kHUD2DRootPath));
    // Only the 2D root is given the UI camera. A missing root or canvas skips this step and
    // preloading goes on.
    if (hud2DRoot) {
        if (const Ref<engine::Canvas> canvas = hud2DRoot->GetComponent<engine::Canvas>()) {
            canvas->SetWorldCamera(QVUIManager::Ins()->UICamera());
        }
    }
    TakePools();
    // Each pool preloads in a routine of its own, and the next starts only once it has ended. The battle may end
    // meanwhile and empty the list.
    for (size_t i = 0; i < hudPoolList.size(); ++i) {
        // The index is checked against the current size after each wait, where an iterator would
        // dangle once the list is emptied. The copied reference keeps this pool alive while its
        // own preload runs.
        const Ref<BattleSceneNodePoolBase> pool = hudPoolList[i];
        pool->Init(mainCtlScope);
        const RoutineHandle preloading =
            TimingMgr::RunBattleFiber(pool->PreLoad(pool->GetPreLoadPath()), Segment::Manual);
        co_yield TimingMgr::WaitUntilDone(preloading);
    }
}

// A pool taken without keeping its typed reference is still reached through hudPoolList for
// preload and return.
void BattleHUDManager::TakePools() {
    // One line for each pool, in preload order.
    TakePool<BattleHUDTipPool>(hudPoolList);
    TakePool<BattleHUDBuffPool>(hudPoolList);
    TakePool<BattleHUDPushArrowPool>(hudPoolList);
    TakePool<BattleHUDSlotSelectEffectPool>(hudPoolList);
    TakePool<BattleHUDKouPaiPool>(hudPoolList);
    TakePool<BattleHUD2DTipPool>(hudPoolList);
    TakePool<BattleHUDChargeNoticeInfoPool>(hudPoolList);
    hudGhostPool = TakePool<BattleHUDGhostCardPool>(hudPoolList);
    hudSeenCardPool = TakePool<BattleHUDSeenCardPool>(hudPoolList);
    hudBlindedCardPool = TakePool<BattleHUDBlindedCardPool>(hudPoolList);
    hudBiologyTalkBubblPool = TakePool<BattleHUDBiologyTalkBubblePool>(hudPoolList);
    hudMHeroTalkBubblPool = TakePool<BattleHUDMyHeroTalkBubblePool>(hudPoolList);
    hudEHeroTalkBubblPool = TakePool<BattleHUDEnemyHeroTalkBubblePool>(hudPoolList);
    hudChessPool = TakePool<BattleHUDChessInfoPool>(hudPoolList);
    hudHeroHpPool = TakePool<BattleHUDHeroHPPool>(hudPoolList);
    hudBossPool = TakePool<BattleHUDBossInfoPool>(hudPoolList);
    hudArrowPool = TakePool<BattleHUDArrowPool>(hudPoolList);
    // The recommendation arrows only serve a stage with a guide.
    if (QVLuaManager::Ins()->CheckPVEHasGuide(CurrentEnemyID())) {
        TakePool<BattleHUDRecommendPushArrowPool>(hudPoolList);
    }
}

Ref<BattleHUDArrow> BattleHUDManager::GetHUDArrow() {
    // Null means that the pools are not taken or that the pool had nothing to give, so callers
    // must check the result.
    return hudArrowPool ? hudArrowPool->GetVacancyObj() : nullptr;
}

void BattleHUDManager::ReturnHUDArrow(Ref<BattleHUDArrow> hUDArrow) {
    if (hudArrowPool && hUDArrow) hudArrowPool->ReturnControlObj(hUDArrow);
}

Ref<ZR::HandCard> BattleHUDManager::GetHandCardCom(bool ifSeenCard) {
    if (ifSeenCard) return hudSeenCardPool ? hudSeenCardPool->GetVacancyObj() : nullptr;
    return hudBlindedCardPool ? hudBlindedCardPool->GetVacancyObj() : nullptr;
}

void BattleHUDManager::ReturnHandCardCom(Ref<ZR::HandCard> commonCardCom, bool alsoReturnZRCard) {
    if (!commonCardCom) return;
    // The widget's own ifSeenCard flag picks the pool, so it must still match the value it was
    // borrowed with. The conversion gives both branches one type, since the blinded pool is passed
    // on as a seen pool.
    const Ref<BattleHUDSeenCardPool> pool =
        commonCardCom->ifSeenCard ? hudSeenCardPool : Ref<BattleHUDSeenCardPool>(hudBlindedCardPool);
    if (!pool) return;
    // The widget is enabled again before it goes back, so a disabled one is not left that way in
    // the pool.
    commonCardCom->SetEnabled(true);
    // The card is read while the widget is still on loan, as it may have to be returned after the
    // widget.
    const Ref<ZRCard> card = commonCardCom->GetCard();
    if (commonCardCom->uiItem) {
        commonCardCom->uiItem->Destroy();
        // Clearing the reference keeps the pooled widget from coming back with a destroyed item.
        commonCardCom->uiItem = nullptr;
    }
    pool->ReturnControlObj(commonCardCom);
    if (alsoReturnZRCard && card) card->ReturnToPool();
}

Ref<BattleHUDTalkBubblePoolBase> BattleHUDManager::GetTalkBullePool(int32_t battleSide, int32_t battleIndex) {
    // The own hero speaks from its pool on client side 1, whichever side the server counts it on.
    if (BattleDataManager::IsHeroIndex(battleIndex)) {
        if (battleSide == GlobalDataDefine::BATTLECAMP_ME()) return hudMHeroTalkBubblPool;
        return hudEHeroTalkBubblPool;
    }
    // The side plays no part for a boss: it uses the enemy hero's pool on either side. Any index
    // that is neither hero nor boss falls through to the biology pool.
    if (BattleDataManager::IsBossIndex(battleIndex)) return hudEHeroTalkBubblPool;
    return hudBiologyTalkBubblPool;
}

// On each early return talkCtl is null and the result is 0. The result comes from InitContent
// otherwise, so callers should test talkCtl, not the number, to know whether a bubble was lent.
float BattleHUDManager::StartTalkBubble(int32_t talkId, Ref<Entity> talkEntity, Ref<BattleHUDUITalkBubble>& talkCtl) {
    talkCtl = nullptr;
    if (!talkEntity) return 0;
    const Ref<BattleHUDTalkBubblePoolBase> pool = GetTalkBullePool(talkEntity->BattleSide(), talkEntity->BattleIndex());
    if (!pool) return 0;
    talkCtl = pool->GetVacancyObj();
    if (!talkCtl) return 0;
    return talkCtl->InitContent(talkId, talkEntity);
}

void BattleHUDManager::ReturnTalkBubble(Ref<BattleHUDUITalkBubble> talkCtl, Ref<Entity> talkEntity) {
    if (!talkCtl || !talkEntity) return;
    // The pool is worked out again from the entity, so its side and index must still lead to the
    // pool that lent the bubble.
    const Ref<BattleHUDTalkBubblePoolBase> pool = GetTalkBullePool(talkEntity->BattleSide(), talkEntity->BattleIndex());
    if (pool) pool->ReturnControlObj(talkCtl);
}

Ref<BattleHUDGhostCard> BattleHUDManager::GetGhostCard() {
    return hudGhostPool ? hudGhostPool->GetVacancyObj() : nullptr;
}

void BattleHUDManager::ReturnGhostCard(Ref<BattleHUDGhostCard> card) {
    if (hudGhostPool && card) hudGhostPool->ReturnControlObj(card);
}

// This looks up a widget by entity and does not lend one, so there is no matching return call.
Ref<BattleHUDChessInfo> BattleHUDManager::GetHUDChessInfoByEntityID(uint32_t entityID) {
    return hudChessPool ? hudChessPool->GetChessInfo(entityID) : nullptr;
}

Ref<BattleHUDHeroHP> BattleHUDManager::GetHUDHeroHpBySide(int32_t side) {
    return hudHeroHpPool ? hudHeroHpPool->GetHUDHeroHP(side) : nullptr;
}

Ref<SceneObject> BattleHUDManager::HUDRoot() const {
    return hudRoot;
}

// Only the reference is replaced; an earlier root is not destroyed here, which is left to battle
// end.
void BattleHUDManager::SetHUDRoot(Ref<SceneObject> value) {
    hudRoot = std::move(value);
}

Ref<SceneObject> BattleHUDManager::HUD2DRoot() const {
    return hud2DRoot;
}

// Setting the root does not touch its canvas; CoPreLoadRes assigns the camera as a separate step.
void BattleHUDManager::SetHUD2DRoot(Ref<SceneObject> value) {
    hud2DRoot = std::move(value);
}

}  // namespace QVClient::Battle
