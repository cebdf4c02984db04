/*
 * Checks how copies of an item template are made, reused and destroyed, first on a pool driven by
 * hand and then through a list that owns its pools. The fixture puts registration info on the
 * template, so that each copy gets an entry in the object cache, and the tests follow the number
 * of entries alongside the life of the copies.
 */
#include "ui/lists/scroll_item_blueprint_pool.h"

#include "core/runtime/mem_obj_pool.h"
#include "list_fixture.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace ZR {
namespace {

using QVClient::QVUIGoCacheMgr;

class BlueprintPoolTest : public ListFixture {
protected:
    BlueprintPoolTest() {
        list = MakeList();
        // This is a copy of the list's entry: later changes to the list's own configuration do not
        // reach it, though both refer to the same template.
        cfg = list->mListItemBlueprintCfg[0];
        const Ref<SceneObject> blueprint = cfg.ItemBlueprint->GetSceneObject();
        const Ref<QVClient::QVUIControlInfoReg> reg = blueprint->AddComponent<QVClient::QVUIControlInfoReg>();
        reg->controlRegInfo = QVClient::RegCtlInfo{.key = "", .sourceGo = blueprint};
    }

    static bool Registered(const Ref<BetterScrollV2Item>& item) {
        return QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(item->ItemSceneNodeId()) != nullptr;
    }

    Ref<BetterScrollV2> list;
    ScrollItemBlueprintCfg cfg;
};

TEST_F(BlueprintPoolTest, HandsOutTheLongestIdleCopyAndRegistersEachCopyOnce) {
    const Ref<ScrollItemBlueprintPool> pool = QVClient::MemObjPool<ScrollItemBlueprintPool>::GetObj();
    pool->Init(cfg, 3);
    EXPECT_TRUE(pool->mQPool.empty()) << "no copies made up front";
    EXPECT_EQ(cfg.ItemBlueprint->BlueprintTypeInt, 3);
    const Ref<BetterScrollV2Item> first = pool->GetSceneNode();
    const Ref<BetterScrollV2Item> second = pool->GetSceneNode();
    const Ref<BetterScrollV2Item> third = pool->GetSceneNode();
    EXPECT_FALSE(first->GetSceneObject()->IsActive()) << "the list shows it";
    EXPECT_EQ(third->BlueprintTypeInt, 3);
    EXPECT_TRUE(Registered(first) && Registered(second) && Registered(third));
    const int32_t entries = QVUIGoCacheMgr::Ins()->Count();

    EXPECT_TRUE(pool->ReturnSceneNode(second));
    EXPECT_EQ(second->GetSceneObject()->Parent(), cfg.ItemBlueprint->GetSceneObject()->Parent());
    // The second copy is the only idle one here, so it must come back instead of a new one.
    EXPECT_EQ(pool->GetSceneNode(), second);
    EXPECT_EQ(QVUIGoCacheMgr::Ins()->Count(), entries) << "registered once in its life";

    // Released entries leave their objects to the pool, which destroys only its idle copies.
    pool->ReturnSceneNode(first);
    pool->ReturnSceneNode(second);
    pool->ReturnToPool();
    // Destruction is checked after a step. The references then test false, although the test still
    // holds them.
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third) << "a copy that is out is not touched";
    EXPECT_TRUE(cfg.ItemBlueprint);
    EXPECT_EQ(QVUIGoCacheMgr::Ins()->Count(), entries - 2);

    const Ref<ScrollItemBlueprintPool> reused = QVClient::MemObjPool<ScrollItemBlueprintPool>::GetObj();
    EXPECT_TRUE(reused->mQPool.empty());
    EXPECT_FALSE(reused->mBlueprint);
}

TEST_F(BlueprintPoolTest, ClearingTheListDestroysTheCopiesOutAndIdleWithTheirHandles) {
    // Set on the list's own entry, since that is the one the list reads when it is initialised.
    list->mListItemBlueprintCfg[0].InitCreateCount = 5;
    list->InitBetterScrollV2(20, 1, nullptr, 0);
    const Ref<SceneObject> content = list->content()->GetSceneObject();
    // Lines of 100 in a view of 300 put three copies out, which leaves two of the five idle.
    ASSERT_EQ(content->ChildCount(), 3);
    std::vector<Ref<BetterScrollV2Item>> copies;
    for (const Ref<SceneObject>& shown : content->Children()) {
        EXPECT_TRUE(shown->IsActive());
        copies.push_back(shown->GetComponent<BetterScrollV2Item>());
    }
    const Ref<SceneObject> templates = cfg.ItemBlueprint->GetSceneObject()->Parent();
    for (const Ref<SceneObject>& child : templates->Children()) {
        if (const Ref<BetterScrollV2Item> idle = child->GetComponent<BetterScrollV2Item>();
            idle && idle != cfg.ItemBlueprint) {
            copies.push_back(idle);
        }
    }
    EXPECT_EQ(copies.size(), 5u) << "three out and two idle";
    list->Clear();
    Step();
    for (const Ref<BetterScrollV2Item>& copy : copies) EXPECT_FALSE(copy);
    EXPECT_TRUE(cfg.ItemBlueprint);
    EXPECT_FALSE(cfg.ItemBlueprint->GetSceneObject()->IsActive());
}

}  // namespace
}  // namespace ZR
