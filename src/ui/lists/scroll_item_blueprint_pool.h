// The copies of one item template of a pooled scroll list: idle ones wait hidden beside the template, in the order
// they came back, and each copy gets its UI handle the first time it is handed out.
//
//   Ref<ScrollItemBlueprintPool> pool = MemObjPool<ScrollItemBlueprintPool>::GetObj();
//   pool->Init(cfg, 1);
//   Ref<BetterScrollV2Item> item = pool->GetSceneNode();   // inactive; the list shows it
//   pool->ReturnSceneNode(item);
//   pool->ReturnToPool();   // destroys the idle copies

#pragma once

#include <deque>

#include "core/runtime/pooled_object.h"

namespace ZR {

class BetterScrollV2Item;

/// One item template of a list, as the list's content sets it.
struct ScrollItemBlueprintCfg {
    /// Its parent is where copies are made and where idle ones wait.
    Ref<BetterScrollV2Item> ItemBlueprint;
    /// Copies made when the pool starts.
    int32_t InitCreateCount = 0;
};

class ScrollItemBlueprintPool : public QVClient::PooledObject {
public:
    /// Hides the template, stamps its type on it and makes the first copies.
    void Init(const ScrollItemBlueprintCfg& cfg, int32_t typeInt);
    /// A new, inactive copy of the template under the template's parent.
    Ref<BetterScrollV2Item> createSceneNode();
    /// The copy that has waited longest, or a new one; still inactive.
    Ref<BetterScrollV2Item> GetSceneNode();
    /// Hides the copy beside the template again. Always true.
    bool ReturnSceneNode(Ref<BetterScrollV2Item> item);

    Ref<BetterScrollV2Item> mBlueprint;
    NO_SCRIPT std::deque<Ref<BetterScrollV2Item>> mQPool;

protected:
    /// Forgets the template and destroys the idle copies with their UI handles. Copies out with a list are left alone.
    void OnReturnToPool() override;
};

}  // namespace ZR
