// The widget pools' queue, preload and host roots, and the widget bases' camera facing and following.

#include "assets/qv_asset_mgr.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/widgets/battle_hud_ui_talk_bubble.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "hud_fixture.h"

namespace QVClient::Battle {
namespace {

// Three templates: one with the widget, one without it for the failing case, and a plain root for
// CreateHUDRoot.
constexpr auto kBubble = R"({"components": {"UiTransform": {}, "BattleHUDUITalkBubble": {}}})";
constexpr auto kBare = R"({"components": {"UiTransform": {}}})";
constexpr auto kRoot = R"({"components": {"Transform": {}}})";

/// A pool of bubbles whose count, pause and sub-canvas a test chooses.
class TestPool : public BattleHUDPoolBase<BattleHUDUITalkBubble> {
public:
    // The tests drive preload and queue by direct calls, so this pool takes nothing from the
    // scope.
    void Init(Ref<Scope::QVScope>) override {}
    std::string GetPreLoadPath() override { return "Test/Bubble"; }
    std::string poolTag() override { return "TestPool"; }
    bool createSubCanvas() override { return subCanvas; }

    // Read again at every hostRoot() call, so a test can switch it on half way.
    bool subCanvas = false;
};

class HudPoolTest : public HudFixture {
protected:
    HudPoolTest()
        : HudFixture({{"hud.dat",
                       {{"Test/Bubble", "hud/Bubble.template.json", kBubble},
                        {"Test/Bare", "hud/Bare.template.json", kBare},
                        {"UI/UIRoot/BattleHUDUI", "hud/BattleHUDUI.template.json", kRoot}}}}) {}

    /// Runs the pool's preload on the battle scheduler and counts the frames until it ends.
    int PreloadFrames(const Ref<TestPool>& p) {
        // A routine that ends without waiting has already run to its end inside this call, so the
        // loop below counts 0 frames for it. The limit of 10 turns a routine that hangs into a
        // failed count instead of an endless test.
        const RoutineHandle running = TimingMgr::RunBattleFiber(p->PreLoad(p->GetPreLoadPath()));
        int frames = 0;
        while (running.IsRunning() && frames < 10) {
            BattleFrames(1);
            ++frames;
        }
        return frames;
    }

    Ref<TestPool> pool = Make<TestPool>();
};

// The wait comes with the fourth widget: a count of 3 ends in 0 frames, while 4 costs one frame
// even though no widget follows it, and 5 makes its last widget after that one frame.
TEST_F(HudPoolTest, PreloadWaitsOnceAfterTheWidgetOfTheThreshold) {
    struct Case {
        int32_t count;
        int frames;
    };
    for (auto [count, frames] : {Case{5, 1}, Case{4, 1}, Case{3, 0}, Case{0, 0}}) {
        SCOPED_TRACE(count);
        // A new pool for each count, because the queue's exact size is compared and widgets of the
        // case before would add to it.
        Ref<TestPool> p = Make<TestPool>();
        p->SetPreLoadCnt(count);
        EXPECT_EQ(PreloadFrames(p), frames);
        EXPECT_EQ(static_cast<int32_t>(p->hudPool.size()), count);
        EXPECT_EQ(p->assetPath, "Test/Bubble");
        // A widget waiting in the queue is switched off; GetVacancyObj switches it on.
        for (const auto& widget : p->hudPool) EXPECT_FALSE(widget->GetSceneObject()->IsActive());
    }
}

TEST_F(HudPoolTest, HandsOutFirstInFirstOutAndGrowsWhenEmpty) {
    pool->SetPreLoadCnt(2);
    PreloadFrames(pool);
    const Ref<BattleHUDUITalkBubble> a = pool->GetVacancyObj();
    const Ref<BattleHUDUITalkBubble> b = pool->GetVacancyObj();
    // Two were preloaded, so the third call finds the queue empty and has to make a new widget.
    // That one goes straight out and is not queued, which is why hudPool is still empty below.
    const Ref<BattleHUDUITalkBubble> c = pool->GetVacancyObj();
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_TRUE(c->GetSceneObject()->IsActive());
    EXPECT_TRUE(pool->hudPool.empty());

    // b goes back before a and is handed out before a. A last-in-first-out pool would give a
    // first.
    pool->ReturnControlObj(b);
    pool->ReturnControlObj(a);
    EXPECT_FALSE(a->GetSceneObject()->IsActive());
    EXPECT_EQ(pool->GetVacancyObj(), b);
    EXPECT_EQ(pool->GetVacancyObj(), a);
}

TEST_F(HudPoolTest, AWarmPoolKeepsItsOrderRoundAfterRoundAndWhileItGrows) {
    pool->SetPreLoadCnt(3);
    PreloadFrames(pool);
    // A copy of the starting order, since the queue itself turns with every take and return.
    std::vector<Ref<BattleHUDUITalkBubble>> order(pool->hudPool.begin(), pool->hudPool.end());
    // Many rounds of taking and giving back, as a long battle does.
    for (int round = 0; round < 40; ++round) {
        const Ref<BattleHUDUITalkBubble> taken = pool->GetVacancyObj();
        // Taking the front and putting it at the back turns the queue by one place, so round 4
        // gets order[1] again.
        ASSERT_EQ(taken, order[static_cast<size_t>(round) % 3]);
        pool->ReturnControlObj(taken);
    }
    EXPECT_EQ(pool->hudPool.size(), 3u);

    // Four out at once from a pool of three: the newest comes last, and they come back in the order of their return.
    std::vector<Ref<BattleHUDUITalkBubble>> out;
    out.reserve(4);
    for (int i = 0; i < 4; ++i) out.push_back(pool->GetVacancyObj());
    // After 40 rounds the queue has turned 40 % 3 = 1 place, so its front is order[1], followed by
    // order[2] and order[0]. The fourth widget out is the new one.
    EXPECT_EQ(out[0], order[1]);
    EXPECT_EQ(out[2], order[0]);
    // An order unlike that of the taking, so the queue can match it only by following the returns.
    for (const Ref<BattleHUDUITalkBubble>& widget : {out[3], out[1], out[0], out[2]}) pool->ReturnControlObj(widget);
    const std::vector<Ref<BattleHUDUITalkBubble>> queued(pool->hudPool.begin(), pool->hudPool.end());
    EXPECT_EQ(queued, (std::vector<Ref<BattleHUDUITalkBubble>>{out[3], out[1], out[0], out[2]}));
    EXPECT_EQ(pool->hudPool.front(), out[3]);
    EXPECT_EQ(pool->hudPool.back(), out[2]);
}

TEST_F(HudPoolTest, SkipsAQueuedWidgetThatWasDestroyed) {
    pool->SetPreLoadCnt(2);
    PreloadFrames(pool);
    const Ref<BattleHUDUITalkBubble> first = pool->hudPool.front();
    const Ref<BattleHUDUITalkBubble> second = pool->hudPool.back();
    // The widget is destroyed while it still stands in the queue. Its entry stays at the front,
    // and GetVacancyObj has to drop it and go on to the next one.
    first->GetSceneObject()->Destroy();
    // Destruction takes effect with the step, not at the call.
    Step();
    EXPECT_EQ(pool->GetVacancyObj(), second);
}

TEST_F(HudPoolTest, BadTemplatesAreLoggedAndHandOutNothing) {
    // A path that no bundle holds gives null and one logged error. On an empty pool
    // tryGetVacantObj falls through to the same creation, so it logs the same error once more.
    EXPECT_FALSE(pool->createObj("Test/Nowhere"));
    EXPECT_EQ(TakeErrorsStartingWith("Create Battle HUD ObjFailed : Test/Nowhere"), 1);
    EXPECT_FALSE(pool->tryGetVacantObj("Test/Nowhere"));
    EXPECT_EQ(TakeErrorsStartingWith("Create Battle HUD ObjFailed : Test/Nowhere"), 1);

    // Here the template loads but carries no bubble component, which is a different error. Neither
    // failure leaves an entry in the queue.
    EXPECT_FALSE(pool->createObj("Test/Bare"));
    EXPECT_EQ(TakeErrorsStartingWith("Instantiate Com Failed! ID : "), 1);
    EXPECT_TRUE(pool->hudPool.empty());
}

TEST_F(HudPoolTest, WidgetsLiveUnderTheRootOrASubCanvasOfTheirOwn) {
    // Without a HUD root there is nothing to hang widgets on, and hostRoot() gives null.
    EXPECT_FALSE(pool->hostRoot());
    BattleHUDManager::Ins()->SetHUDRoot(SceneObject::Create("HUD"));
    const Ref<SceneObject> root = BattleHUDManager::Ins()->HUDRoot();
    // A layer other than the default, to show that the sub-canvas takes its layer from the root.
    root->SetLayer(5);
    EXPECT_EQ(pool->hostRoot(), root->GetTransform());

    pool->subCanvas = true;
    const Ref<Transform> host = pool->hostRoot();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetSceneObject()->Name(), "_subCanvas_TestPool");
    EXPECT_EQ(host->GetSceneObject()->Parent(), root);
    EXPECT_EQ(host->GetSceneObject()->Layer(), 5);
    EXPECT_TRUE(host->GetSceneObject()->GetComponent<engine::Canvas>());
    // The sub-canvas is made on the first call and kept; a second call must not add another.
    EXPECT_EQ(pool->hostRoot(), host);

    // The next battle's root gets a new one.
    root->Destroy();
    // The old sub-canvas goes with its parent in this step, so the host the pool kept is dead by
    // the time it is asked again.
    Step();
    BattleHUDManager::Ins()->SetHUDRoot(SceneObject::Create("HUD"));
    const Ref<Transform> next = pool->hostRoot();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetSceneObject()->Parent(), BattleHUDManager::Ins()->HUDRoot());
    // The manager is shared through Ins(), so the root is destroyed and cleared here instead of
    // being left set after the test.
    BattleHUDManager::Ins()->HUDRoot()->Destroy();
    BattleHUDManager::Ins()->SetHUDRoot(nullptr);
}

TEST_F(HudPoolTest, GivingThePoolBackDestroysItsQueueButNotWhatIsOut) {
    pool->SetPreLoadCnt(2);
    PreloadFrames(pool);
    const Ref<BattleHUDUITalkBubble> out = pool->GetVacancyObj();
    const Ref<BattleHUDUITalkBubble> queued = pool->hudPool.front();
    // Taken from MemObjPool, because this pool is the one that goes back. The fixture's own pool
    // stands beside it as the control.
    const Ref<TestPool> taken = MemObjPool<TestPool>::GetObj();
    taken->SetPreLoadCnt(1);
    PreloadFrames(taken);
    const Ref<BattleHUDUITalkBubble> takenWidget = taken->hudPool.front();
    taken->ReturnToPool();
    Step();
    EXPECT_FALSE(takenWidget);
    EXPECT_TRUE(taken->hudPool.empty());
    // Queue and path belong to one battle and are cleared by the return.
    EXPECT_EQ(taken->assetPath, "");
    // The count is the pool's setting, which survives.
    EXPECT_EQ(taken->preLoadCnt(), 1);
    // Both belong to the fixture's pool, which was not given back, so the other pool's return must
    // leave them alone.
    EXPECT_TRUE(out && queued);
}

TEST_F(HudPoolTest, AWidgetOutWhenItsPoolGoesBackLeavesTheAssetLayerWithTheRoots) {
    BattleHUDManager::Ins()->SetHUDRoot(QVAssetMgr::CreateHUDRoot("UI/UIRoot/BattleHUDUI"));
    const Ref<TestPool> taken = MemObjPool<TestPool>::GetObj();
    taken->SetPreLoadCnt(2);
    PreloadFrames(taken);
    const Ref<BattleHUDUITalkBubble> out = taken->GetVacancyObj();
    const Ref<BattleHUDUITalkBubble> queued = taken->hudPool.front();
    // The ids are read now, since a destroyed widget can no longer be asked for its own.
    const int32_t outId = out->GetSceneObject()->InstanceId(), queuedId = queued->GetSceneObject()->InstanceId();
    // The asset layer tracks a created node by instance id. The entry has to be there first, or
    // its absence at the end would prove nothing.
    ASSERT_TRUE(ZR::Framework::SceneNodePool::GetSceneNodeByID(outId));

    taken->ReturnToPool();
    Step();
    EXPECT_FALSE(queued);
    // The queued widget is gone from the asset layer as well as from the scene; an entry left
    // behind would point to a dead node.
    EXPECT_EQ(ZR::Framework::SceneNodePool::GetSceneNodeByID(queuedId).Identity(), nullptr);
    // What is out stays until the battle's end takes the roots.
    EXPECT_TRUE(out);
    BattleHUDManager::Ins()->UnInitOnBattleEnd();
    Step();
    EXPECT_FALSE(out);
    EXPECT_EQ(ZR::Framework::SceneNodePool::GetSceneNodeByID(outId).Identity(), nullptr);
}

TEST_F(HudPoolTest, WidgetsFaceTheCameraAndFollowOnlyANonZeroPoint) {
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    // The widget is given no camera, so it has to find this one by itself.
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->GetTransform()->SetEulerAngles({30, 40, 0});

    const Ref<SceneObject> node = SceneObject::Create("Widget");
    const Ref<BattleHUDUITalkBubble> widget = node->AddComponent<BattleHUDUITalkBubble>();
    node->GetTransform()->SetPosition({1, 2, 3});
    // Following is on, but no point to follow is given. The widget must stay at (1, 2, 3) and not
    // jump to the origin.
    widget->FollowEntity = true;
    BattleFrames(2);
    EXPECT_EQ(node->GetTransform()->Position(), Vec3(1, 2, 3));
    // The pitch is the camera's own 30 degrees.
    EXPECT_NEAR(node->GetTransform()->EulerAngles().x, 30, 1e-3);

    // With facing off, the rotation set by hand has to survive the next frames.
    widget->FaceToCamera = false;
    node->GetTransform()->SetEulerAngles({0, 0, 0});
    BattleFrames(2);
    EXPECT_NEAR(node->GetTransform()->EulerAngles().x, 0, 1e-3);

    EXPECT_TRUE(widget->Visible());
    widget->SetVisible(false);
    EXPECT_FALSE(node->IsActive());
}

}  // namespace
}  // namespace QVClient::Battle
