// The two sides' hand-card fans that the battle screen holds, built in code under a panel of the test's: each with
// its card root, its curves and its buff and debuff effects, listening for its side's cards; and the HUD's pools of
// face-up and face-down hand cards that feed them.

#pragma once

#include <string>
#include <vector>

#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card_pools.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/math/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace testing_support {

/// A hand card's widget: its root, and the visual that a drag tilts.
inline constexpr auto kHandCardTemplate = R"({"components": {"UiTransform": {}, "CanvasGroup": {}, "HandCard": {},
        "QVUIControlInfoReg": {"controlRegInfo": {"key": "Card", "sourceGo": "@"}}},
    "children": [{"name": "Face", "components": {"UiTransform": {}}}]})";
/// The battle HUD's root, as the HUD manager loads it.
inline constexpr auto kHudRootTemplate = R"({"components": {"Transform": {}}})";

/// The fans of sides 1 and 2 under `panel`, in that order, cached where the battle finds them. The test clears the
/// cache (`GoCacheMgr::ClearHandCardList`) when it ends.
inline std::vector<engine::Ref<QVClient::UIHandCardList>> CacheHandFans(const engine::Ref<engine::SceneObject>& panel) {
    using engine::SceneObject, engine::Vec3;
    std::vector<engine::Ref<QVClient::UIHandCardList>> fans;
    for (int32_t side : {1, 2}) {
        const engine::Ref<SceneObject> node = SceneObject::Create("Fan" + std::to_string(side), panel);
        const auto fan = node->AddComponent<QVClient::UIHandCardList>();
        fan->childRoot = SceneObject::Create("Cards", node)->GetTransform();
        fan->normalScale = Vec3(0.5f, 0.5f, 0.5f);
        fan->cardWidth = 2;
        fan->maxDis = 1;
        fan->topDis = 4;
        fan->posCurve = engine::Curve::Linear(0, 0, 1, 1);
        fan->rotationCurve = engine::Curve::Linear(0, -1, 1, 1);
        fan->buffEffectObj1 = SceneObject::CreateDetached("Buff1");
        fan->buffEffectObj2 = SceneObject::CreateDetached("Buff2");
        fan->debuffEffectObj1 = SceneObject::CreateDetached("Debuff1");
        fan->debuffEffectObj2 = SceneObject::CreateDetached("Debuff2");
        fan->InitEvent(side);
        fans.push_back(fan);
    }
    QVClient::Battle::GoCacheMgr::Ins()->CacheHandCardList(fans);
    return fans;
}

/// Takes the fans out of the battle's cache and destroys their panel.
inline void DropHandFans(engine::Ref<engine::SceneObject>& panel,
                         std::vector<engine::Ref<QVClient::UIHandCardList>>& fans) {
    QVClient::Battle::GoCacheMgr::Ins()->ClearHandCardList();
    if (panel) panel->Destroy();
    fans.clear();
}

/// A HUD root, and the HUD's pools of face-up and face-down hand cards, preloading the card template at `path`.
inline void StartHandCardPools(const std::string& path) {
    using namespace QVClient::Battle;
    const engine::Ref<BattleHUDManager> hud = BattleHUDManager::Ins();
    hud->SetHUDRoot(engine::SceneObject::Create("HUD"));
    hud->hudSeenCardPool = QVClient::MemObjPool<BattleHUDSeenCardPool>::GetObj();
    hud->hudBlindedCardPool = QVClient::MemObjPool<BattleHUDBlindedCardPool>::GetObj();
    for (const engine::Ref<BattleHUDSeenCardPool>& pool :
         {hud->hudSeenCardPool, engine::Ref<BattleHUDSeenCardPool>(hud->hudBlindedCardPool)}) {
        hud->hudPoolList.push_back(pool);
        QVClient::TimingMgr::RunBattleFiber(pool->PreLoad(path));
    }
}

}  // namespace testing_support
