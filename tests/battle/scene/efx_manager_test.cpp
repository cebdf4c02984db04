/*
 * Drives the battle's effect manager from request to removal: a request names a template, the
 * manager builds the effect under a task id, and repeated Update calls age the task until it goes.
 * The templates are JSON texts served from a test bundle, so a case picks its behaviour by
 * template path and MaxTime. Removal takes more than one Update, so most checks depend on the
 * exact number of calls. The later cases reach the manager from outside, through play events and
 * through a sequence that holds effect events.
 */
#include "battle/scene/effects/efx_manager.h"

#include <string>

#include <gtest/gtest.h>

#include "battle/hud/battle_api.h"
#include "battle/scene/effects/battle_efx_cache.h"
#include "battle/scene/effects/hang_types.h"
#include "battle/scene/sequence_fixture.h"
#include "battle/scene/sequences/effect_events.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/game/bundle_data.h"

namespace QVClient::Battle {
namespace {

using Request = EfxManager::ActionSeqCommonEfxParam;

// The four templates differ in what their cache component holds. This one has a placement but no
// particleSys entry, kBare has no cache at all, kNoParticles has a list with nothing in it, and
// kBurst has a list with one system, its own child. A missing list and an empty one are separate
// cases: the waiting test below sees them end after a different number of updates.
constexpr auto kSpark = R"({"version": 1, "components": {"BattleEfxCache": {"Snapshot": {"initPos": [0, 2, 0]}}}})";
constexpr auto kBare = R"({"version": 1})";
constexpr auto kNoParticles = R"({"version": 1, "components": {"BattleEfxCache": {"particleSys": []}}})";
constexpr auto kBurst = R"({"version": 1, "components": {"BattleEfxCache": {"particleSys": ["@Burst"]}},
    "children": [{"name": "Burst", "components": {"ParticleSystem": {"playAutomatically": false}}}]})";

/// Scales a play by a fixed factor.
class DoubleLength : public ILengthScaleMode {
public:
    float GetScaleFactor(uint32_t) override { return 2; }
};

class EfxManagerTest : public SequenceFixture {
protected:
    EfxManagerTest() {
        testing_support::UseBundles({{"fx.dat",
                                      {{"Fx/Spark", "fx/Spark.template.json", kSpark},
                                       {"Fx/Bare", "fx/Bare.template.json", kBare},
                                       {"Fx/Burst", "fx/Burst.template.json", kBurst},
                                       {"Fx/Empty", "fx/Empty.template.json", kNoParticles}}}});
        Efx()->InitOnBattleStart();
    }
    // Ends the effects a test left running, so they do not carry over into the next test through
    // the shared manager.
    ~EfxManagerTest() override { Efx()->UnInitOnBattleEnd(); }

    static Ref<EfxManager> Efx() { return EfxManager::Ins(); }

    // MaxTime counts in the same unit as the Update step, and 0 means no time limit. There is no
    // caster, so the effect takes its place from the template alone. The hang type must be set,
    // because a request without one is refused.
    static Request Spark(float maxTime, std::string path = "Fx/Spark") {
        Request request;
        request.blueprintPath = std::move(path);
        request.MaxTime = maxTime;
        request.CasterEntityID = kNoId;
        request.hangType = Make<Default>();
        return request;
    }

    static Ref<EfxManager::BattleEfxTask_Common> Common(uint32_t id) {
        return Cast<EfxManager::BattleEfxTask_Common>(Efx()->GetTask(id));
    }
};

TEST_F(EfxManagerTest, ARequestWithoutPathHangTypeOrCacheMakesNothingAndSaysWhy) {
    Request noPath = Spark(1, "");
    EXPECT_EQ(Efx()->CreateCommonBattleEfx(noPath), kNoId);
    Request noHang = Spark(1);
    noHang.hangType = nullptr;
    EXPECT_EQ(Efx()->CreateCommonBattleEfx(noHang), kNoId);
    Request bare = Spark(1, "Fx/Bare");
    EXPECT_EQ(Efx()->CreateCommonBattleEfx(bare), kNoId);
    const std::vector<std::string> errors = TakeErrors();
    auto logged = [&errors](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&text](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("Create Efx Failed! GoName : , Entity Builder :  Entity CurPlaying Seq : MAX")) << errors[0];
    EXPECT_TRUE(logged("Create Efx Failed HangType Missing!"));
    EXPECT_TRUE(logged("Get Battle Efx PreData Failed : Fx/Bare"));
}

TEST_F(EfxManagerTest, AnEffectStandsAtItsTemplatePlacementAndEndsInTheFrameItsTimeRunsOut) {
    Request request = Spark(0.5f);
    const uint32_t id = Efx()->CreateCommonBattleEfx(request);
    ASSERT_NE(id, kNoId);
    // A Ref to a scene object tests false once the object is destroyed. Keeping it here lets the
    // last check see the object go after its task can no longer be looked up.
    const Ref<SceneObject> go = Common(id)->ins;
    ASSERT_TRUE(go);
    EXPECT_EQ(go->GetTransform()->Position(), Vec3(0, 2, 0));
    Efx()->Update(0.25f);
    EXPECT_TRUE(Efx()->GetTask(id));
    // This brings the elapsed time to 0.25 + 0.25 = 0.5, the limit itself. Reaching it marks the
    // task as over, and the next Update removes it, so the effect outlives its limit by one call.
    Efx()->Update(0.25f);
    EXPECT_TRUE(Efx()->GetTask(id)) << "timed out now, destroyed at the next walk";
    Efx()->Update(0.25f);
    EXPECT_FALSE(Efx()->GetTask(id));
    Step();
    EXPECT_FALSE(go) << "its object is given back";
}

TEST_F(EfxManagerTest, TheRenderedFrameAdvancesEffectsAtTheBattlesSpeed) {
    Request request = Spark(0);
    const uint32_t id = Efx()->CreateCommonBattleEfx(request);
    const float speed = ActionSequenceService::GlobalPlaySpeed();
    ActionSequenceService::SetGlobalPlaySpeed(2);
    BattleAPI::RenderUpdate(0.25f);
    // The speed is global, so it is put back before the check and does not leak into later tests.
    // The task must show 0.25 * 2 = 0.5.
    ActionSequenceService::SetGlobalPlaySpeed(speed);
    EXPECT_FLOAT_EQ(Efx()->GetTask(id)->mElapsedTime, 0.5f);
}

TEST_F(EfxManagerTest, AnEffectWithoutLimitLastsUntilItsObjectVanishesOrTheBattleEnds) {
    Request request = Spark(0);
    const uint32_t kept = Efx()->CreateCommonBattleEfx(request);
    const uint32_t vanishing = Efx()->CreateCommonBattleEfx(request);
    for (int i = 0; i < 10; ++i) Efx()->Update(1);
    EXPECT_TRUE(Efx()->GetTask(kept));
    // The object goes at once and without the manager being told, so the manager has to notice the
    // loss during its own updates.
    Common(vanishing)->ins->DestroyNow();
    Efx()->Update(0.1f);
    Efx()->Update(0.1f);
    EXPECT_FALSE(Efx()->GetTask(vanishing));
    const Ref<SceneObject> go = Common(kept)->ins;
    Efx()->UnInitOnBattleEnd();
    EXPECT_FALSE(Efx()->GetTask(kept));
    Step();
    EXPECT_FALSE(go);
    // The fixture's destructor ends the battle again, so it is started anew here to keep starts
    // and ends in pairs.
    Efx()->InitOnBattleStart();
}

TEST_F(EfxManagerTest, WaitingForParticlesKeepsATimedOutEffectStoppedUntilNoneLives) {
    Request request = Spark(0.1f, "Fx/Burst");
    request.bWaitParticlesDie = true;
    const uint32_t id = Efx()->CreateCommonBattleEfx(request);
    ASSERT_NE(id, kNoId);
    const Ref<engine::ParticleSystem> burst = Common(id)->efxPreData->particleSys.value().at(0);
    Efx()->Update(0.2f);
    Efx()->Update(0.2f);
    EXPECT_TRUE(Efx()->GetTask(id)) << "particles still alive";
    EXPECT_TRUE(burst->IsStopped());
    // The count is bounded so that particles that never die fail the test instead of hanging it:
    // at most 100 * 0.5 = 50 units of time.
    for (int i = 0; i < 100 && Efx()->GetTask(id); ++i) Efx()->Update(0.5f);
    EXPECT_FALSE(Efx()->GetTask(id));
    // The system may have been destroyed along with the effect, so the count is read only if the
    // Ref still holds.
    EXPECT_EQ(burst ? burst->ParticleCount() : 0, 0);

    // Without particles to wait for, a timed-out effect goes in the frame after.
    Request plain = Spark(0.1f);
    plain.bWaitParticlesDie = true;
    const uint32_t quick = Efx()->CreateCommonBattleEfx(plain);
    Efx()->Update(0.2f);
    Efx()->Update(0.2f);
    EXPECT_TRUE(Efx()->GetTask(quick));
    Efx()->Update(0.2f);
    EXPECT_FALSE(Efx()->GetTask(quick));

    // An empty list has no particle alive: the effect goes in the frame it is over.
    Request empty = Spark(0.1f, "Fx/Empty");
    empty.bWaitParticlesDie = true;
    const uint32_t none = Efx()->CreateCommonBattleEfx(empty);
    ASSERT_NE(none, kNoId);
    Efx()->Update(0.2f);
    Efx()->Update(0.2f);
    EXPECT_FALSE(Efx()->GetTask(none));
}

TEST_F(EfxManagerTest, ASequenceStopsTheEffectsItCollectedWhenItEnds) {
    Request request = Spark(0);
    const uint32_t id = Efx()->CreateCommonBattleEfx(request);
    // Of these four calls only the second adds to a list. The others are refused for a missing
    // sequence id, an effect already collected and a missing effect id. Each refusal logs one
    // error in call order, which the indexes below rely on.
    EXPECT_FALSE(Efx()->CollectManualEfxId(kNoId, id));
    EXPECT_TRUE(Efx()->CollectManualEfxId(5, id));
    EXPECT_FALSE(Efx()->CollectManualEfxId(5, id));
    EXPECT_FALSE(Efx()->CollectManualEfxId(5, kNoId));
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("CollectManualEfxId Failed! SeqId Is InValid EfxTask Id : " + std::to_string(id)),
              std::string::npos);
    EXPECT_NE(errors[1].find(" is Already Exists"), std::string::npos);
    EXPECT_NE(errors[2].find("Push Manual Efx Id Failed! Efx Id is Invalid"), std::string::npos);

    ActionSeqPlayEvent started;
    started.InsId = 5;
    Scope::GameEventService::Fire(started);
    Efx()->Update(0.1f);
    EXPECT_TRUE(Efx()->GetTask(id)) << "a start stops nothing";
    ActionSeqPlayEvent ended = started;
    ended.state = E_DURATIONSTATE::EXIT;
    Scope::GameEventService::Fire(ended);
    // The end of play 5 does not remove the effect itself. It sets a flag on the collected task,
    // and the next Update takes the task away.
    EXPECT_TRUE(Efx()->GetTask(id)->selfDestroyCheck);
    Efx()->Update(0.1f);
    EXPECT_FALSE(Efx()->GetTask(id));
    // The list went with the instance: a second end finds nothing to do.
    Scope::GameEventService::Fire(ended);
}

TEST_F(EfxManagerTest, AnEffectEventLastsItsScaledLengthAndEndsWithItsPlayWhenControlledByLogic) {
    Ref<EffectEvent> timed = Make<EffectEvent>();
    timed->effectBlueprintPath = "Fx/Spark";
    timed->HangType = Make<Default>();
    timed->Length = 0.5f;
    Ref<EffectEvent> held = Make<EffectEvent>();
    held->effectBlueprintPath = "Fx/Spark";
    held->HangType = Make<Default>();
    held->controlByLogic = true;
    // The number matches the event's place in seqEvents, and the contexts are read back by the
    // same numbers below.
    held->EvtID = 1;
    Ref<EffectEvent> empty = Make<EffectEvent>();
    empty->EvtID = 2;
    Ref<ActionSequence> sequence = Sequence(4, WrapMode::Once);
    sequence->seqEvents = {timed, held, empty};
    sequence->ScaleMode = Make<DoubleLength>();

    const uint32_t play = Player()->Play(kNoId, 1, sequence, nullptr, true);
    Player()->Update(0.1f);
    const Ref<ActionWorkingData> wd = Player()->GetIns(play);
    ASSERT_TRUE(wd);
    const uint32_t timedId = wd->GetContext<EffectEventBase::Context>(0)->EfxTaskId;
    const uint32_t heldId = wd->GetContext<EffectEventBase::Context>(1)->EfxTaskId;
    EXPECT_EQ(wd->GetContext<EffectEventBase::Context>(2)->EfxTaskId, 0u) << "no template, nothing made";
    ASSERT_NE(timedId, kNoId);
    ASSERT_NE(heldId, kNoId);
    // A length of 0.5 times the factor 2 from DoubleLength gives a limit of 1.
    EXPECT_FLOAT_EQ(Efx()->GetTask(timedId)->MaxTime, 1);

    // Carries the play past its end, which stops the held effect. The manager has its own clock,
    // which moves by just 0.1 here, so the timed effect lasts until the next call brings it to
    // 1.1, and goes in the call after that.
    Player()->Update(8);
    Efx()->Update(0.1f);
    EXPECT_FALSE(Efx()->GetTask(heldId));
    EXPECT_TRUE(Efx()->GetTask(timedId)) << "one that is not controlled by logic runs its own time";
    Efx()->Update(1);
    Efx()->Update(0.1f);
    EXPECT_FALSE(Efx()->GetTask(timedId));
}

TEST_F(EfxManagerTest, ATemplatesPlacementSnapshotIsTakenInTheWorldWithItsOwnLocalScale) {
    const Ref<SceneObject> parent = SceneObject::CreateDetached("parent");
    parent->GetTransform()->SetPosition({1, 2, 3});
    parent->GetTransform()->SetRotation(Quat::FromEuler(0, 90, 0));
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    const Ref<SceneObject> childObject = SceneObject::CreateDetached("child");
    const Ref<Transform> child = childObject->GetTransform();
    child->SetParent(parent->GetTransform(), false);
    child->SetLocalPosition({0, 0, 1});
    child->SetLocalScale({3, 3, 3});

    TransValueSnapShot snapshot;
    snapshot.SnapShot(child);
    EXPECT_LT(Vec3::Distance(snapshot.initPos, child->Position()), 1e-5f);
    // One forward under a parent turned to the right and doubled in size: two to the parent's right, in the world.
    EXPECT_LT(Vec3::Distance(snapshot.initPos, Vec3(3, 2, 3)), 1e-5f);
    EXPECT_EQ(snapshot.initRot, child->Rotation());
    // Position and rotation are world values, but the scale is the child's own 3, not the 2 * 3 =
    // 6 it has in the world.
    EXPECT_EQ(snapshot.initScale, Vec3(3, 3, 3));
    // No transform leaves the values as they were.
    snapshot.SnapShot(nullptr);
    EXPECT_EQ(snapshot.initScale, Vec3(3, 3, 3));
}

}  // namespace
}  // namespace QVClient::Battle
