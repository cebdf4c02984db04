/*
 * Exercises the timed hero cut-in and the pool of mana effects, both by stepping the clock and
 * looking at the scene in between. A cut-in takes its template from the battle data's cache,
 * blocks the controls and switches the camera while it shows, and undoes both when its time runs
 * out. The pool hands out active objects of three kinds and takes them back, switched off, into
 * the queue of their kind, either by a call or by a count-down. Templates must be cached, and the
 * preload count set, before the object under test uses them.
 */
#include "battle/hud/panel/ui_cutin.h"
#include "battle/hud/panel/ui_player_sp_effect_pool.h"
#include "battle/model/battle_data_manager.h"
#include "battle/scene/camera_events.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"
#include "support/game/script_fixture.h"

namespace ZR {
namespace {

using QVClient::Battle::BattleDataManager;
using QVClient::Battle::BattleEventSwitchCutinCamera;
using QVClient::Scope::QVScope;

// Watches a cut-in from three sides: the scene children under it, the script calls returned by
// Heard, and the camera events gathered in cameraSwitches. Heard gives back what came in since it
// was last read, so each check covers one step.
class CutinTest : public testing_support::ScriptFixture {
protected:
    static constexpr const char* kPath = "UI2/Battle/Cutin/HeroA";

    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript({}, kHearingEventer);
        cutin = Spawn<UICutin>();
        // Appends one word for each event, so the string records both the number of switches and
        // their order.
        QVScope::Create("globe.test")->Listen<BattleEventSwitchCutinCamera>([this](BattleEventSwitchCutinCamera& evt) {
            cameraSwitches += evt.openVal ? "open " : "cutin ";
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so its scope is cleared before the fixture goes
        // away. The cached templates live in a shared manager and would otherwise be found by the
        // missing-template test.
        QVScope::Clear("globe.test");
        BattleDataManager::Ins()->ReleaseAllCutinInfo();
        ScriptFixture::TearDown();
    }

    // The blueprint is left inactive, so an active instance proves that the cut-in switched it on.
    // A test calls this before ShowCutin.
    void CacheTemplate() {
        const Ref<SceneObject> blueprint = SceneObject::Create("HeroACutin");
        SceneObject::Create("Picture")->GetTransform()->SetParent(blueprint->GetTransform());
        blueprint->SetActive(false);
        BattleDataManager::Ins()->CacheCutinSceneNode(kPath, blueprint);
    }

    Ref<UICutin> cutin;
    std::string cameraSwitches;
};

// The first show would end at 1.0 s. The second comes at 0.5 s and moves the end to 1.5 s, so the
// instance is still there at 1.25 s and gone at 1.75 s.
TEST_F(CutinTest, ASecondShowReplaysTheSameInstanceAndRestartsItsTime) {
    CacheTemplate();
    cutin->ShowCutin(kPath, 1.0f, nullptr);
    EXPECT_EQ(Heard(), "Battle_SetUIOperation(0,0,0,0)");
    ASSERT_EQ(cutin->GetTransform()->ChildCount(), 1);
    const Ref<SceneObject> shown = cutin->GetTransform()->Child(0)->GetSceneObject();
    EXPECT_TRUE(shown->IsActive());
    EXPECT_EQ(cutin->cutinDic.size(), 1u);

    StepSeconds(0.5);
    cutin->ShowCutin(kPath, 1.0f, nullptr);
    EXPECT_EQ(cutin->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(cutin->GetTransform()->Child(0)->GetSceneObject(), shown);

    // Re-armed from zero: the first show's time has passed, the second's not.
    StepSeconds(0.75);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Heard(), "Battle_SetUIOperation(0,0,0,0)");

    StepSeconds(0.5);
    // The test still holds this reference, so a false value means that the scene object itself was
    // destroyed and not merely released.
    EXPECT_FALSE(shown);
    EXPECT_TRUE(cutin->cutinDic.empty());
    EXPECT_EQ(Heard(), "Battle_SetUIOperation(1,0,0,0)");
    // Each show asks for the cut-in camera, but the camera is opened again just once, because the
    // first show's timer was replaced.
    EXPECT_EQ(cameraSwitches, "cutin cutin open ");
}

TEST_F(CutinTest, AMissingTemplateShowsNothingAndTouchesNeitherControlsNorCamera) {
    cutin->ShowCutin(kPath, 1.0f, nullptr);
    EXPECT_TRUE(TakeError("Loading Cutin Failed!! Path : UI2/Battle/Cutin/HeroA"));
    EXPECT_EQ(cutin->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(cameraSwitches, "");
}

// Counts idle objects through the pool's queues. An object that is handed out is in none of them,
// so the counts show whether it was taken, returned or dropped.
class ManaEffectPoolTest : public testing_support::GameFixture {
protected:
    using Kind = UIPlayerSPEffectPool::EffectType;

    /// How many idle objects of the kind wait.
    size_t Idle(Kind kind) const {
        switch (kind) {
            case Kind::GetSPEffect: return pool->getSPQueue.size();
            case Kind::GetTempSPEffect: return pool->getTempSPQueue.size();
            case Kind::BreakEffect: return pool->breakQueue.size();
        }
        return 0;
    }

    void Init(int32_t preLoad) {
        // The count has to be set first, since Init does the preloading.
        pool->preLoadCount = preLoad;
        pool->Init(SceneObject::Create("Gain"), SceneObject::Create("TempGain"), SceneObject::Create("Break"));
    }

    Ref<UIPlayerSPEffectPool> pool = Spawn<UIPlayerSPEffectPool>();
};

// Six effects are taken from five preloaded ones, so the sixth is made on demand. All six go back
// afterwards: the queue stays at its larger size, and the other kinds keep their five.
TEST_F(ManaEffectPoolTest, PreloadsEachKindAndGrowsByOneWhenMoreAreOut) {
    Init(5);
    for (Kind kind : {Kind::GetSPEffect, Kind::GetTempSPEffect, Kind::BreakEffect}) EXPECT_EQ(Idle(kind), 5u);

    std::vector<Ref<UIPlayerSPEffectPoolItem>> out;
    out.reserve(6);
    for (int i = 0; i < 6; ++i) out.push_back(pool->GetGetSPEffect());
    for (const auto& item : out) {
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->GetSceneObject()->IsActive());
        EXPECT_EQ(item->effectType, Kind::GetSPEffect);
    }
    EXPECT_EQ(Idle(Kind::GetSPEffect), 0u);
    for (const auto& item : out) item->ReturnToPool();
    EXPECT_EQ(Idle(Kind::GetSPEffect), 6u);
    EXPECT_EQ(Idle(Kind::GetTempSPEffect), 5u);
    EXPECT_FALSE(out.front()->GetSceneObject()->IsActive());
}

// Nothing is preloaded, so the first request creates the item. With a count-down of 1 s it is
// still out at 0.9 s and back at 1.1 s, and the next request gets the same object.
TEST_F(ManaEffectPoolTest, AnEffectReturnsItselfOnceItsTimeIsUp) {
    Init(0);
    const Ref<UIPlayerSPEffectPoolItem> item = pool->GetTempSPEffect();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->GetSceneObject()->IsActive());
    item->CountDown(1.0f);
    StepSeconds(0.9);
    EXPECT_TRUE(item->GetSceneObject()->IsActive());
    StepSeconds(0.2);
    EXPECT_FALSE(item->GetSceneObject()->IsActive());
    EXPECT_EQ(Idle(Kind::GetTempSPEffect), 1u);
    EXPECT_EQ(pool->GetTempSPEffect(), item);

    // No count-down: it stays out until the caller returns it.
    item->CountDown(0);
    StepSeconds(2);
    EXPECT_TRUE(item->GetSceneObject()->IsActive());
}

TEST_F(ManaEffectPoolTest, AnEffectGivenBackEarlyComesBackOnceAndWithoutItsOldCountDown) {
    Init(0);
    const Ref<UIPlayerSPEffectPoolItem> item = pool->GetGetSPEffect();
    ASSERT_TRUE(item);
    item->CountDown(2.0f);
    StepSeconds(0.5);
    pool->ReturnToPool(item);
    // A second return of an item that is already idle must not queue it again, or two callers
    // would share one object.
    item->ReturnToPool();
    EXPECT_EQ(Idle(Kind::GetSPEffect), 1u);

    // Taken again without a count-down, it stays out; and it is handed out once, not twice.
    EXPECT_EQ(pool->GetGetSPEffect(), item);
    // The old count-down had 1.5 s left when the item was returned. Two seconds would finish it if
    // it had survived.
    StepSeconds(2);
    EXPECT_TRUE(item->GetSceneObject()->IsActive());
    const Ref<UIPlayerSPEffectPoolItem> next = pool->GetGetSPEffect();
    ASSERT_TRUE(next);
    EXPECT_NE(next, item);
}

TEST_F(ManaEffectPoolTest, AnItemOfAnUnknownKindIsSwitchedOffAndDropped) {
    Init(1);
    const Ref<UIPlayerSPEffectPoolItem> item = pool->GetBreakSPEffect();
    ASSERT_TRUE(item);
    // The value 3 lies outside the three kinds, so no queue matches. The item left the break queue
    // when it was taken, which is why that queue stays at 0.
    item->effectType = static_cast<Kind>(3);
    pool->ReturnToPool(item);
    EXPECT_FALSE(item->GetSceneObject()->IsActive());
    EXPECT_EQ(Idle(Kind::BreakEffect), 0u);
    EXPECT_EQ(Idle(Kind::GetSPEffect), 1u);
}

}  // namespace
}  // namespace ZR
