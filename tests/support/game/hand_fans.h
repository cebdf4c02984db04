// The two sides' hand-card fans that the battle screen holds, built in code under a panel of the test's: each with
// its card root, its curves and its buff and debuff effects, listening for its side's cards.

#pragma once

#include <string>
#include <vector>

#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/math/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace testing_support {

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

}  // namespace testing_support
