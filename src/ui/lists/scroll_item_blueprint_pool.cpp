/*
 * Keeps inactive copies of one blueprint object in a queue, handing them out from the front and
 * taking them back at the rear. Init must come first, since both making and returning a copy read
 * the blueprint's parent. An empty queue is no failure: a new copy is made on demand.
 */
#include "ui/lists/scroll_item_blueprint_pool.h"

#include "engine/scene/templates/instantiate.h"
#include "ui/lists/better_scroll_v2_item.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_go_cache.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace ZR {

using QVClient::QVUIGoCacheMgr;

void ScrollItemBlueprintPool::Init(const ScrollItemBlueprintCfg& cfg, int32_t typeInt) {
    mBlueprint = cfg.ItemBlueprint;
    // The blueprint is only a template, so it is switched off and never enters the queue.
    mBlueprint->GetSceneObject()->SetActive(false);
    mBlueprint->BlueprintTypeInt = typeInt;
    for (int32_t made = 0; made < cfg.InitCreateCount; ++made) mQPool.push_back(createSceneNode());
}

Ref<BetterScrollV2Item> ScrollItemBlueprintPool::createSceneNode() {
    const Ref<SceneObject> original = mBlueprint->GetSceneObject();
    const Ref<SceneObject> copy = engine::Instantiate(original, original->Parent());
    copy->SetActive(false);
    return copy->GetComponent<BetterScrollV2Item>();
}

Ref<BetterScrollV2Item> ScrollItemBlueprintPool::GetSceneNode() {
    Ref<BetterScrollV2Item> item;
    if (mQPool.empty()) {
        item = createSceneNode();
    } else {
        item = std::move(mQPool.front());
        mQPool.pop_front();
    }
    const Ref<SceneObject> object = item->GetSceneObject();
    const Ref<QVClient::QVUIControlInfoReg> reg = object->GetComponent<QVClient::QVUIControlInfoReg>();
    QVUIGoCacheMgr& cache = *QVUIGoCacheMgr::Ins();
    // A copy that already has a cache entry from earlier use is not registered again. The item is
    // not activated here, which leaves that to the caller.
    if (reg && !cache.GetGoCacheByInsId(object->InstanceId())) {
        // The pool destroys its copies itself, so releasing the entry must leave the object alone.
        if (reg->Register("", false, QVClient::E_UICanvasType::Noraml, "", 0)) {
            if (const Ref<QVClient::QVUIGoCache> entry = cache.GetGoCacheByInsId(object->InstanceId())) {
                entry->SetOverrideNotifyResMgr(false);
            }
        }
    }
    return item;
}

bool ScrollItemBlueprintPool::ReturnSceneNode(Ref<BetterScrollV2Item> item) {
    const Ref<SceneObject> object = item->GetSceneObject();
    // Goes back beside the blueprint, so this must run before OnReturnToPool clears it.
    object->SetParent(mBlueprint->GetSceneObject()->Parent(), true);
    object->SetActive(false);
    mQPool.push_back(std::move(item));
    return true;
}

void ScrollItemBlueprintPool::OnReturnToPool() {
    mBlueprint = nullptr;
    // Only queued copies are destroyed; those still handed out must be returned beforehand to be
    // included.
    while (!mQPool.empty()) {
        const Ref<BetterScrollV2Item> item = std::move(mQPool.front());
        mQPool.pop_front();
        if (!item) continue;
        const Ref<SceneObject> object = item->GetSceneObject();
        // The cache entry is keyed by the object's instance id, so it is released while the object
        // still exists.
        QVUIGoCacheMgr::Ins()->Destroy(object->InstanceId(), 0);
        object->Destroy();
    }
    PooledObject::OnReturnToPool();
}

}  // namespace ZR
