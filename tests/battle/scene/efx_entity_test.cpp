// Effects, hang types and sequence events against real entities of a running battle.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/sound/qv_audio_mgr.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/camera_events.h"
#include "battle/scene/effects/battle_field_hang_type.h"
#include "battle/scene/effects/efx_manager.h"
#include "battle/scene/effects/ghost_trail_tasks.h"
#include "battle/scene/effects/hang_types.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/scene_caches.h"
#include "battle/scene/sequences/action_working_data.h"
#include "battle/scene/sequences/caster_events.h"
#include "battle/scene/sequences/cue_events.h"
#include "battle/scene/sequences/presentation_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_transform.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "scene_entity_fixture.h"
#include "support/engine/near.h"
#include "support/game/bundle_data.h"
#include "support/game/sound_data.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {
namespace {

// The 0.5 in initPos is the height that shows up in the placement tests: an effect on an entity at
// (1, 0, 0) is expected at (1, 0.5, 0).
constexpr auto kSpark = R"({"version": 1, "components": {"BattleEfxCache": {"Snapshot": {"initPos": [0, 0.5, 0]}}}})";
// White on purpose for the tests: a colour read back as the event's MatColor can then only have
// been written by the effect. No "_Normal" property is listed, though the trail test writes and
// reads one.
constexpr auto kGhost = R"({"version": 1, "shader": "Unlit/Texture", "properties": {"_Color": "#FFFFFF"}})";
// Two line renderers, one on the root and one on an inactive child, so that a test can tell
// whether points reach only the active one.
constexpr auto kChain = R"({"version": 1, "components": {"BattleEfxCache": {}, "LineRenderer": {}},
    "children": [{"name": "Off", "active": false, "components": {"LineRenderer": {}}}]})";

// Compares each component against an absolute tolerance, for places that went through rotations or
// sums and carry rounding. A NaN in either vector makes its comparison false, so it counts as not
// near.
bool Near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

// Base of the tests here: it starts the effect manager over a small set of bundles, builds
// entities and plays, and gives the plays back at the end. Derived fixtures rely on its
// constructor having run before theirs.
class EfxEntityTest : public SceneEntityFixture {
protected:
    // Bundles go in before the manager starts, so whatever it loads at battle start already finds
    // them.
    EfxEntityTest() {
        // The sound bundle is registered here as well, because this constructor runs before that
        // of EntityAudioEventTest, which initialises QVAudioMgr.
        std::vector<testing_support::TestBundle> bundles = {testing_support::SoundBundle()};
        bundles.push_back({"fx.dat",
                           {{"Fx/Spark", "fx/Spark.template.json", kSpark},
                            {"Fx/Chain", "fx/Chain.template.json", kChain},
                            {"Fx/Ghost", "fx/Ghost.material.json", kGhost}}});
        testing_support::UseBundles(bundles);
        EfxManager::Ins()->InitOnBattleStart();
    }
    // Plays go back first, while the effect manager is still running, and the manager ends after
    // them. The base fixture is torn down only after this body.
    ~EfxEntityTest() override {
        for (const Ref<ActionWorkingData>& wd : plays) wd->ReturnToPool();
        EfxManager::Ins()->UnInitOnBattleEnd();
    }

    /// An entity on its own object at a place on a side.
    Ref<Entity> Unit(Vec3 position, int32_t side = 1) {
        Ref<SceneObject> go = SceneObject::Create("Unit");
        // Placed before the entity is created, so the builder already sees the object where the
        // test wants it.
        go->GetTransform()->SetPosition(position);
        Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), go);
        // Units of one side all get index 0. Tests with two units on a side tell them apart by
        // entity id, not by battle position.
        unit->SetBattlePos(side, 0);
        return unit;
    }

    /// A play of a sequence holding the event, on the caster.
    ActionWorkingData& Play(const Ref<Entity>& caster, Ref<ActionSeqEvent> event) {
        // Each play gets a sequence of its own, so changing its SeqConfig in one test step does
        // not touch another play, even when both hold the same event object.
        Ref<ActionSequence> sequence = Make<ActionSequence>();
        sequence->MaxLength = 1;
        // The event is the sequence's only one, at index 0, which is why the tests pass 0 to the
        // handlers and to GetContext. The parameter is taken by value, so moving it leaves the
        // caller's Ref intact.
        sequence->seqEvents = {std::move(event)};
        Ref<ActionWorkingData> wd = MemObjPool<ActionWorkingData>::GetObj();
        // A null caster is allowed and plays under kNoId.
        wd->Init(caster ? caster->EntityId() : kNoId, sequence);
        // The stored Ref keeps the returned reference usable for the rest of the test. Growth of
        // the vector moves only the Refs, not the working data they point to.
        plays.push_back(wd);
        return *wd;
    }

    // Working data taken from the pool by Play. The destructor returns each entry once, so a test
    // must not return one itself.
    std::vector<Ref<ActionWorkingData>> plays;
};

TEST_F(EfxEntityTest, AnOffsetFindsItsSubjectAndAnswersNoneWithoutOne) {
    Ref<Entity> caster = Unit({1, 0, 0});
    Ref<Offset> offset = Make<Offset>();
    // The caster has no target yet, so this subject cannot be found.
    offset->posType = E_HANGPOSTYPE::TARGET;
    offset->Vec3Offset = {0, 1, 0};
    const uint32_t id = caster->EntityId();
    EXPECT_FALSE(offset->GetPosition(id));
    EXPECT_FALSE(offset->GetScale(id));
    // Rotation differs from position and scale here: without a target it answers identity, not
    // none, so it cannot be used to find out whether the subject exists.
    EXPECT_EQ(offset->GetRotation(id), Quat::Identity());
    EXPECT_EQ(offset->GetFollowingEntityId(id), kNoId);

    Ref<Entity> target = Unit({4, 0, 2}, 2);
    // Half a turn about x would carry an offset of (0, 1, 0) to (0, -1, 0). Applied in the
    // target's local space it would land at (4, -1, 2).
    target->Trans()->SetRotation(Quat::FromEuler(180, 0, 0));
    caster->SetTargetId(target->EntityId());
    // Upside down, the offset still lands one unit above it in world space.
    EXPECT_TRUE(Near(*offset->GetPosition(id), Vec3(4, 1, 2)));
    // The scale offset is added to the target's scale, not multiplied: (1, 1, 1) + (1, 0, 0) = (2,
    // 1, 1), where a product would leave zeros in y and z.
    offset->ScaleOffset = {1, 0, 0};
    EXPECT_TRUE(Near(*offset->GetScale(id), Vec3(2, 1, 1)));
    EXPECT_EQ(offset->GetFollowingEntityId(id), target->EntityId());

    // From here the subject is the caster, yet UpdatePosition below is handed the target's id and
    // lands above the target. The per-frame call takes the followed entity as given and does not
    // resolve posType again.
    offset->posType = E_HANGPOSTYPE::CASTER;
    offset->Rotation = {0, 90, 0};
    const Quat turned = *offset->GetRotation(id);
    EXPECT_TRUE(Quat::Near(turned, Quat::FromAxisAngle(Vec3::Up(), 90)));
    EXPECT_TRUE(Near(*offset->UpdatePosition(target->EntityId()), Vec3(4, 1, 2))) << "the followed entity, directly";
    // An id that belongs to no entity gives none, so a follower gets no new place from it.
    EXPECT_FALSE(offset->UpdatePosition(12345));
}

TEST_F(EfxEntityTest, AHangPointFallsBackToTheEntityAndAZeroOffsetAddsNoTurn) {
    Ref<Entity> caster = Unit({2, 0, 3});
    caster->Trans()->SetRotation(Quat::FromEuler(0, 30, 0));
    Ref<HangPoint> point = Make<HangPoint>();
    // The unit has no child of this name, so the lookup fails and the entity's own transform has
    // to answer.
    point->HangPointPath = "Nowhere";
    // A quaternion of four zeros is no rotation; multiplied in, it would wipe out the entity's own
    // turn. The expected result is the plain 30 degrees about y.
    point->rotation = Quat{0, 0, 0, 0};
    const uint32_t id = caster->EntityId();
    EXPECT_TRUE(point->IfManualUpdate());
    EXPECT_EQ(point->GetFollowingEntityId(id), id);
    EXPECT_TRUE(Near(*point->GetPosition(id), Vec3(2, 0, 3)));
    EXPECT_TRUE(Quat::Near(*point->GetRotation(id), Quat::FromEuler(0, 30, 0)));
    EXPECT_TRUE(Near(*point->GetScale(id), Vec3(1, 1, 1)));
    point->posType = E_HANGPOSTYPE::HOST;
    // Without a target this kind answers none for rotation too, unlike Offset, which answers
    // identity in the same situation.
    Ref<HangPoint> targetPoint = Make<HangPoint>();
    targetPoint->posType = E_HANGPOSTYPE::TARGET;
    EXPECT_FALSE(targetPoint->GetPosition(id));
    EXPECT_FALSE(targetPoint->GetRotation(id));
    EXPECT_EQ(targetPoint->GetFollowingEntityId(id), kNoId);
}

TEST_F(EfxEntityTest, AFollowingEffectMovesWithItsEntityAndAFixedOneStays) {
    Ref<Entity> caster = Unit({1, 0, 0});
    EfxManager::ActionSeqCommonEfxParam request;
    request.blueprintPath = "Fx/Spark";
    request.CasterEntityID = caster->EntityId();
    Ref<Offset> follow = Make<Offset>();
    follow->IfFollow = true;
    request.hangType = follow;
    const uint32_t following = EfxManager::Ins()->CreateCommonBattleEfx(request);
    Ref<Offset> fixed = Make<Offset>();
    // The request is reused with another hang type. The first effect goes on following afterwards,
    // so altering a request after the call does not change an effect already made from it.
    request.hangType = fixed;
    const uint32_t staying = EfxManager::Ins()->CreateCommonBattleEfx(request);
    // Looks the task up anew on each call, so it needs an id whose common task still exists and
    // already has its instance.
    auto placeOf = [](uint32_t id) {
        return Cast<EfxManager::BattleEfxTask_Common>(EfxManager::Ins()->GetTask(id))->ins->GetTransform()->Position();
    };
    EXPECT_TRUE(Near(placeOf(following), Vec3(1, 0.5f, 0)));
    caster->Trans()->SetPosition({3, 0, 0});
    // One manager update lies between the entity's move and the checks. Expected is the entity's
    // new place plus the blueprint's height: (3, 0, 0) becomes (3, 0.5, 0), while the fixed effect
    // keeps x = 1.
    EfxManager::Ins()->Update(0.1f);
    EXPECT_TRUE(Near(placeOf(following), Vec3(3, 0.5f, 0)));
    EXPECT_TRUE(Near(placeOf(staying), Vec3(1, 0.5f, 0)));
}

TEST_F(EfxEntityTest, AnEffectOnAHangPointFollowsItsEntityEveryFrame) {
    Ref<Entity> caster = Unit({1, 0, 0});
    EfxManager::ActionSeqCommonEfxParam request;
    request.blueprintPath = "Fx/Spark";
    request.CasterEntityID = caster->EntityId();
    Ref<HangPoint> point = Make<HangPoint>();
    point->HangPointPath = "Nowhere";
    request.hangType = point;
    const uint32_t id = EfxManager::Ins()->CreateCommonBattleEfx(request);
    // The transform is fetched once and read again after the update, so the checks see the same
    // instance being moved, not a new one.
    const Ref<Transform> effect =
        Cast<EfxManager::BattleEfxTask_Common>(EfxManager::Ins()->GetTask(id))->ins->GetTransform();
    EXPECT_TRUE(Near(effect->Position(), Vec3(1, 0.5f, 0)));
    caster->Trans()->SetPosition({3, 0, 4});
    caster->Trans()->SetRotation(Quat::FromEuler(0, 90, 0));
    // The scale is doubled to show that it reaches the effect's own scale but not its height: y is
    // expected to stay 0.5, where a scaled offset would give 1.
    caster->Trans()->SetLocalScale({2, 2, 2});
    EfxManager::Ins()->Update(0.1f);
    EXPECT_TRUE(Near(effect->Position(), Vec3(3, 0.5f, 4)));
    EXPECT_TRUE(Quat::Near(effect->Rotation(), Quat::FromEuler(0, 90, 0)));
    EXPECT_TRUE(Near(effect->LocalScale(), Vec3(2, 2, 2)));
    // With its entity gone it stays where it was last put.
    const uint32_t casterId = caster->EntityId();
    // An id that no entity has stands for the entity being gone; the caster itself still exists.
    // All three answers are none, which leaves a follower without new values.
    EXPECT_FALSE(point->UpdatePosition(casterId + 100));
    EXPECT_FALSE(point->UpdateRotation(casterId + 100));
    EXPECT_FALSE(point->UpdateLocalScale(casterId + 100));
}

TEST_F(EfxEntityTest, KindsThatNeverFollowAnswerNothingPerFrame) {
    const uint32_t id = Unit({1, 0, 0})->EntityId();
    // The element type is spelled out because the two makers return different Ref types, which a
    // deduced list could not hold.
    for (const Ref<IHangType>& kind : std::vector<Ref<IHangType>>{Make<Default>(), Make<BattleField>()}) {
        EXPECT_FALSE(kind->IfManualUpdate());
        EXPECT_FALSE(kind->UpdatePosition(id));
        EXPECT_FALSE(kind->UpdateRotation(id));
        EXPECT_FALSE(kind->UpdateLocalScale(id));
    }
    EXPECT_FALSE(Make<Default>()->GetScale(id));
    // The UI kinds are never asked; one that is says so.
    const std::vector<std::pair<std::string, Ref<IHangType>>> ui{
        {"DynamicHangType", Make<DynamicHangType>()},
        {"UILayoutHangType", Make<UILayoutHangType>()},
        {"UIHandCardListHangType", Make<UIHandCardListHangType>()}};
    for (const auto& [name, kind] : ui) {
        SCOPED_TRACE(name);
        // This false is what keeps the per-frame calls away from these kinds; the test makes them
        // directly to see the error.
        EXPECT_FALSE(kind->IfManualUpdate());
        EXPECT_FALSE(kind->UpdatePosition(id));
        EXPECT_FALSE(kind->UpdateRotation(id));
        EXPECT_FALSE(kind->UpdateLocalScale(id));
        for (const char* operation : {"UpdatePosition", "UpdateRotation", "UpdateLocalScale"}) {
            // Each of the three calls above must have logged its own message, for example "Not
            // supported: DynamicHangType.UpdatePosition, the type never follows an entity".
            EXPECT_TRUE(TakeError(Format("Not supported: {0}.{1}, the type never follows an entity", name, operation)));
        }
    }
    // It still names the caster as its followed entity, although IfManualUpdate says that it is
    // not to be moved.
    EXPECT_EQ(Make<DynamicHangType>()->GetFollowingEntityId(id), id);
}

TEST_F(EfxEntityTest, AHitNamesItsCasterTargetHostAndAreaTargets) {
    Ref<Entity> caster = Unit({0, 0, 0});
    Ref<Entity> victim = Unit({0, 0, 5}, 2);
    caster->SetTargetId(victim->EntityId());
    // The victim is both the single target and an area target, so VictimId and AOETargetContains
    // can be checked on one event.
    caster->AddAOETargetID(victim->EntityId());
    std::vector<ActionSeqHitEvent> heard;
    Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.battle.hitTest");
    // The event is copied into the list, so its fields can be checked after the handler has
    // returned.
    scope->Listen<ActionSeqHitEvent>([&heard](ActionSeqHitEvent& evt) { heard.push_back(evt); });
    Ref<HitEvent> hit = Make<HitEvent>();
    hit->HitIndex = 2;
    hit->attackType = E_ATTACK_TYPE::Bite;
    ActionWorkingData& wd = Play(caster, hit);
    // Set after Play, because the sequence is created in there. The count is read when the hit is
    // sent, so this is early enough.
    wd.SeqConfig->hitEventTotalCnt = 3;
    hit->OnEnter(wd, 0);
    // Entering in reverse must send nothing: the two events counted below come from the two
    // forward enters, and a third would mean that the reverse one was heard.
    hit->OnReverseEnter(wd, 0);
    Ref<Entity> lonely = Unit({0, 0, 0});
    // The same event object plays on a second caster, so the target must come from the play's
    // caster and not be kept from the first one.
    hit->OnEnter(Play(lonely, hit), 0);
    // The listener holds a reference to the local list, so it is removed while that list still
    // exists. It comes before the ASSERT, which could otherwise leave the test early and skip it.
    Scope::QVScope::Clear("globe.battle.hitTest");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].AttackerId, caster->EntityId());
    EXPECT_EQ(heard[0].VictimId, victim->EntityId());
    // The caster was created without a host and is therefore reported as its own.
    EXPECT_EQ(heard[0].HostId, caster->EntityId());
    EXPECT_EQ(heard[0].InsId, wd.InsID());
    EXPECT_EQ(heard[0].HitIndex, 2);
    EXPECT_EQ(heard[0].HitTotalCnt, 3);
    EXPECT_EQ(heard[0].attackType, E_ATTACK_TYPE::Bite);
    EXPECT_TRUE(heard[0].AOETargetContains(victim->EntityId()));
    EXPECT_EQ(heard[1].VictimId, kNoId) << "a caster without target";
}

TEST_F(EfxEntityTest, ACameraIsAskedForOnlyAcrossTheBoardAndLetGoOnlyWhenAsked) {
    std::vector<std::string> heard;
    Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.battle.cameraTest");
    // Both kinds of event go into one list, with a prefix to tell them apart, so that the
    // comparison also checks their order: first the request, then the release.
    scope->Listen<BattleEventCreateTempCamera>(
        [&heard](BattleEventCreateTempCamera& evt) { heard.push_back("90#" + std::to_string(evt.eventId)); });
    scope->Listen<BattleEventDestoryTempCamera>(
        [&heard](BattleEventDestoryTempCamera& evt) { heard.push_back("91#" + std::to_string(evt.eventId)); });
    Ref<Entity> own = Unit({0, 0, 0}, 1);
    Ref<Entity> ally = Unit({1, 0, 0}, 1);
    Ref<Entity> enemy = Unit({0, 0, 5}, 2);
    Ref<CameraPositionEvent> camera = Make<CameraPositionEvent>();
    camera->EvtID = 0;
    // Sets the target before entering, as the event decides by the sides of caster and target.
    // Each call makes a new play of the one shared camera event and runs it from enter to exit.
    auto playOn = [&](const Ref<Entity>& caster, const Ref<Entity>& target) {
        caster->SetTargetId(target->EntityId());
        ActionWorkingData& wd = Play(caster, camera);
        camera->OnEnter(wd, 0);
        camera->OnExit(wd, 0);
    };
    playOn(own, ally);
    EXPECT_TRUE(heard.empty()) << "the own side: no camera, and none let go";
    playOn(own, enemy);
    EXPECT_EQ(heard, (std::vector<std::string>{"90#0", "91#0"}));
    // Emptied so that the next check sees only the last pair's events.
    heard.clear();
    // The caster on side 2 still targets across the board, so the sides alone would not hold the
    // camera back; the flag is what makes the difference.
    camera->isCheckSelf = true;
    playOn(enemy, own);
    EXPECT_TRUE(heard.empty()) << "an enemy caster, checked for the own side";
    // Drops the two listeners before the list they write to goes out of scope.
    Scope::QVScope::Clear("globe.battle.cameraTest");
}

TEST_F(EfxEntityTest, ExtraTurnsCompoundAndVisibilityFollowsTheEvent) {
    Ref<Entity> caster = Unit({0, 0, 0});
    Ref<ExtraRotateEvent> turn = Make<ExtraRotateEvent>();
    ActionWorkingData& wd = Play(caster, turn);
    turn->OnUpdate(wd, 0, 0.5f, 0, 1);
    EXPECT_TRUE(Quat::Near(caster->Rotation(), Quat::Identity())) << "no curves, no turn";
    // A flat curve, so it yields 10 at whatever time it is sampled and the expected sum does not
    // depend on the update's time.
    turn->yAxisCurve = engine::Curve({{0, 10}, {1, 10}});
    turn->OnUpdate(wd, 0, 0.5f, 0, 1);
    // The exit applies the curve once more on top of the update: 10 + 10 = 20 degrees. A handler
    // that set the turn instead of adding to it would leave 10.
    turn->OnExit(wd, 0);
    EXPECT_NEAR(caster->Rotation().ToEuler().y, 20, 1e-3f);

    Ref<VisibleEvent> hide = Make<VisibleEvent>();
    ActionWorkingData& shown = Play(caster, hide);
    hide->OnEnter(shown, 0);
    EXPECT_FALSE(caster->Visible());
    // With hideWhenEnd at its default the event hides the caster only while it runs, so the exit
    // shows it again.
    hide->OnExit(shown, 0);
    EXPECT_TRUE(caster->Visible());
    // With the flag set the exit leaves the caster hidden. The event is changed between plays of
    // its handlers, which read the flag at the time of the call.
    hide->hideWhenEnd = true;
    hide->OnEnter(shown, 0);
    hide->OnExit(shown, 0);
    EXPECT_FALSE(caster->Visible());
    // Running backwards shows the caster even though hideWhenEnd is still set.
    hide->OnReverse(shown, 0);
    EXPECT_TRUE(caster->Visible());
}

TEST_F(EfxEntityTest, AChainLinksTheCasterWithItsTargetsAndAUiEffectHangsBesideItsEntity) {
    Ref<SceneObject> parent = SceneObject::Create("Hand");
    Ref<Entity> caster = Unit({0, 0, 0});
    // Gives the caster's object a parent, which the UI effect at the end of the test is expected
    // to share.
    caster->EntityGo()->SetParent(parent);
    Ref<Entity> first = Unit({0, 0, 4}, 2);
    Ref<Entity> second = Unit({2, 0, 4}, 2);
    caster->SetTargetId(first->EntityId());
    // One direct target and one area target: with the caster itself that makes the three line
    // points expected below.
    caster->AddAOETargetID(second->EntityId());
    EfxManager::ActionSeqCommonEfxParam request;
    request.blueprintPath = "Fx/Chain";
    request.CasterEntityID = caster->EntityId();
    request.hangType = Make<Default>();
    request.bIfChainEffect = true;
    const Ref<EfxManager::BattleEfxTask_Common> chain = Cast<EfxManager::BattleEfxTask_Common>(
        EfxManager::Ins()->GetTask(EfxManager::Ins()->CreateCommonBattleEfx(request)));
    ASSERT_TRUE(chain);
    const Ref<engine::LineRenderer> line = chain->ins->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(line->PointCount(), 3) << "the caster and its two targets";
    // The child carries the same kind of renderer, so its count of 0 shows that activity, not the
    // component, decides.
    EXPECT_EQ(chain->ins->FindChild("Off")->GetComponent<engine::LineRenderer>()->PointCount(), 0)
        << "an inactive child is left alone";
    // The chain sits where the entity's own method places all its targets, not on the caster.
    // Comparing with that method keeps its formula out of the test.
    EXPECT_TRUE(Near(chain->ins->GetTransform()->Position(), caster->GetAllTargetPosition()));

    request.blueprintPath = "Fx/Spark";
    request.bIfChainEffect = false;
    // Caster and hang type are still those of the chain request; only the blueprint, the chain
    // flag and this parent kind differ.
    request.efxType = EffectEventBase::E_EFXPARENT::UI;
    const Ref<EfxManager::BattleEfxTask_Common> ui = Cast<EfxManager::BattleEfxTask_Common>(
        EfxManager::Ins()->GetTask(EfxManager::Ins()->CreateCommonBattleEfx(request)));
    ASSERT_TRUE(ui);
    // The effect becomes a sibling of the caster's object, not its child.
    EXPECT_EQ(ui->ins->Parent(), parent);
}

TEST_F(EfxEntityTest, AGeneratedEntityIsHostedByTheCasterAndAFailedEffectIsNotCollected) {
    Ref<Entity> caster = Unit({0, 0, 0});
    Ref<GenEntityEvent> gen = Make<GenEntityEvent>();
    gen->builderCfg = Make<FanBuilder>();
    ActionWorkingData& wd = Play(caster, gen);
    gen->OnEnter(wd, 0);
    // The entity made on enter is kept in the play's context for this event, so it is found
    // through the working data and not through the shared event object.
    const Ref<Entity> made = wd.GetContext<GenEntityEvent::Context>(0)->GenEntity;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->HostEntityId(), caster->EntityId());
    EXPECT_EQ(Registry()->GetEntity(made->EntityId()), made);

    Ref<EffectEvent> missing = Make<EffectEvent>();
    // No bundle holds this path, so creating the effect fails.
    missing->effectBlueprintPath = "Fx/Nowhere";
    missing->HangType = Make<Default>();
    // Asks for the effect's id to be handed on for manual control, the step that must refuse an
    // invalid id and log the error checked below.
    missing->controlByLogic = true;
    ActionWorkingData& failing = Play(caster, missing);
    missing->OnEnter(failing, 0);
    EXPECT_EQ(failing.GetContext<EffectEventBase::Context>(0)->EfxTaskId, kNoId);
    EXPECT_TRUE(TakeError("Push Manual Efx Id Failed! Efx Id is Invalid"));
    // Takes what else the failed load has logged, without checking its text.
    TakeErrors();
}

TEST_F(EfxEntityTest, AGhostSnapshotFadesOverItsEventsLastSecondsAndGoesWithItsPlay) {
    Ref<Entity> caster = Unit({0, 0, 0});
    Ref<EfxGhostSnapShotEvent> ghost = Make<EfxGhostSnapShotEvent>();
    // With a length of 1 and a fade of 0.25 the fade begins at 0.75. At 0.875 it stands at (0.875
    // - 0.75) / 0.25 = 0.5, and at 1 it is complete.
    ghost->Length = 1;
    ghost->FadeTime = 0.25f;
    ActionWorkingData& wd = Play(caster, ghost);
    ghost->OnEnter(wd, 0);
    const uint32_t id = wd.GetContext<EfxGhostSnapShotEvent::Context>(0)->EfxTaskId;
    const Ref<EfxManager::BattleEfxTrailSnapShotTask> task =
        Cast<EfxManager::BattleEfxTrailSnapShotTask>(EfxManager::Ins()->GetTask(id));
    ASSERT_TRUE(task);
    // Either way the play runs, the fade follows the event-local time.
    const std::vector<std::pair<float, float>> cases = {{0.5f, 0}, {0.75f, 0}, {0.875f, 0.5f}, {1, 1}, {0.5f, 0}};
    for (const auto& [time, fade] : cases) {
        ghost->OnUpdate(wd, 0, time, 0, 1);
        EXPECT_NEAR(task->FadeLerp, fade, 1e-5f) << time;
    }
    ActionSeqPlayEvent ended;
    // The instance id ties the message to this play; the manager is to end the effects collected
    // for it.
    ended.InsId = wd.InsID();
    ended.state = E_DURATIONSTATE::EXIT;
    Scope::GameEventService::Fire(ended);
    // The task is looked up only after an update following the exit message.
    EfxManager::Ins()->Update(0.1f);
    EXPECT_FALSE(EfxManager::Ins()->GetTask(id)) << "collected for its play, it ends with it";
}

TEST_F(EfxEntityTest, AGhostTrailCopiesTheCastersSkinnedMeshesUntilItsLengthAndGoesOnceTheyHaveFaded) {
    Ref<Entity> caster = Unit({1, 0, 0});
    const Ref<SceneObject> go = caster->EntityGo();
    go->SetLayer(5);
    const Ref<engine::SkinnedRenderer> body = SceneObject::Create("Body", go)->AddComponent<engine::SkinnedRenderer>();
    const Ref<engine::MeshRenderer> sword = SceneObject::Create("Sword", go)->AddComponent<engine::MeshRenderer>();
    // The effect takes its renderers from this cache, so both parts are listed although only one
    // is skinned. Filling it after the entity was created is fine, as it is read when the trail
    // starts.
    go->AddComponent<BattleModelCache>()->allRoleMeshRenderer = {{body}, {sword}};

    Ref<EfxGhostTrailEvent> ghost = Make<EfxGhostTrailEvent>();
    ghost->Length = 0.25f;
    // A copy with 0.05 s of life and 0.1 s of fade outlasts the 0.1 s between copies, so at least
    // two can exist at once.
    ghost->Interval = 0.1f;
    ghost->LifeTime = 0.05f;
    ghost->FadeTime = 0.1f;
    ghost->ShaderFadeRange = Vec2(0, 1);
    ghost->GhostTrailMatPath = "Fx/Ghost";
    ghost->ShaderColorName = "_Color";
    ghost->MatColor = engine::Color(0.5f, 0.25f, 1, 1);
    ghost->ShaderNormalParamName = "_Normal";
    // Like the colour's components, 0.75 is exact in binary, so the value can be compared with
    // EXPECT_EQ after its trip through the material.
    ghost->ShaderNormalValue = 0.75f;

    const Ref<EfxManager> manager = EfxManager::Ins();
    const uint32_t id = manager->CreateGhostTrailEvent(caster->EntityId(), ghost);
    const Ref<EfxManager::BattleEfxTrailTask> trail = Cast<EfxManager::BattleEfxTrailTask>(manager->GetTask(id));
    ASSERT_TRUE(trail);
    EXPECT_TRUE(trail->InitedSuccess);
    // The trail takes over the layer of the caster's object, so its copies can be drawn on the
    // same one.
    EXPECT_EQ(trail->mCasterEntityGoLayer, 5);
    // Only the skinned body is copied, once at the start.
    EXPECT_EQ(trail->mSMRCache, std::vector<Ref<engine::SkinnedRenderer>>{body});
    EXPECT_EQ(trail->mQMeshInfo.size(), 1u);
    EXPECT_EQ(trail->mGhostTrailMat->GetColor("_Color"), ghost->MatColor);
    EXPECT_EQ(trail->mGhostTrailMat->GetFloat("_Normal"), 0.75f);

    // A trail is no snapshot: the sequence's fade leaves it alone.
    manager->UpdateGhosSnapshot(id, 1, 1);
    // An invalid id is ignored just like the id of a trail. If the call above had been applied to
    // the trail, its elapsed time would no longer be 0.
    manager->UpdateGhosSnapshot(kNoId, 1, 1);
    EXPECT_EQ(trail->mElapsedTime, 0);

    size_t most = 0;
    int updates = 0;
    // The cap of 100 turns a trail that never ends into a failed check instead of an endless loop.
    while (manager->GetTask(id) && updates < 100) {
        manager->Update(0.05f);
        // Read after every update, because copies come and go and the final state would not show
        // how many there were. The local Ref keeps the trail readable even after the manager has
        // let it go.
        most = std::max(most, trail->mQMeshInfo.size());
        ++updates;
    }
    EXPECT_FALSE(manager->GetTask(id));
    EXPECT_GE(most, 2u) << "copies are taken at the interval";
    // The length of 0.25 s is used up after 0.25 / 0.05 = 5 updates. The trail must outlive that,
    // since the last copies still have to fade.
    EXPECT_GT(updates, 5) << "not before its length has passed";
    EXPECT_LT(updates, 100);

    // The same event with an unknown material: no task is made, the id is kNoId, and both the
    // asset lookup and the trail's own start log an error.
    ghost->GhostTrailMatPath = "Fx/Nowhere";
    EXPECT_EQ(manager->CreateGhostTrailEvent(caster->EntityId(), ghost), kNoId);
    EXPECT_TRUE(TakeError("assetInfo not exists. Fx/Nowhere"));
    EXPECT_TRUE(TakeError("InitGhostTrailEfx Failed!!! : Fx/Nowhere"));
}

TEST_F(EfxEntityTest, AGhostSnapshotCopiesItsHostsSkinnedMeshesWithItsMaterialUntilStopped) {
    Ref<Entity> host = Unit({0, 0, 0});
    const Ref<SceneObject> go = host->EntityGo();
    const Ref<engine::SkinnedRenderer> body = SceneObject::Create("Body", go)->AddComponent<engine::SkinnedRenderer>();
    const Ref<engine::SkinnedRenderer> cloak =
        SceneObject::Create("Cloak", go)->AddComponent<engine::SkinnedRenderer>();
    const Ref<engine::MeshRenderer> sword = SceneObject::Create("Sword", go)->AddComponent<engine::MeshRenderer>();
    // The sword stands between the two skinned parts, so a copy that stopped at the first other
    // renderer would find one mesh instead of two.
    go->AddComponent<BattleModelCache>()->allRoleMeshRenderer = {{body}, {sword}, {cloak}};
    // The caster has a bare object of its own and names the other entity as host, so any mesh
    // found must come from the host's model.
    Ref<Entity> caster =
        Registry()->CreateEntity(Make<FanBuilder>(), host->EntityId(), host->EntityId(), SceneObject::Create("Shadow"));

    Ref<EfxGhostSnapShotEvent> ghost = Make<EfxGhostSnapShotEvent>();
    ghost->Length = 2;
    ghost->GhostTrailMatPath = "Fx/Ghost";
    ghost->MatColor = engine::Color(0.25f, 0.5f, 1, 1);
    ghost->ShaderNormalValue = 0.5f;
    const Ref<EfxManager> manager = EfxManager::Ins();
    const uint32_t id = manager->CreateGhostTrailSnapshotEvent(caster->EntityId(), ghost);
    const Ref<EfxManager::BattleEfxTrailSnapShotTask> snapshot =
        Cast<EfxManager::BattleEfxTrailSnapShotTask>(manager->GetTask(id));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->allPartsSnapshot.size(), 2u) << "the host's two skinned meshes, not its sword";
    ASSERT_TRUE(snapshot->Material);
    EXPECT_EQ(snapshot->MatPath, "Fx/Ghost");
    // The parameter names are left at the event's defaults and read from the event, so the test
    // does not depend on their spelling.
    EXPECT_EQ(snapshot->Material->GetColor(ghost->ShaderColorName), ghost->MatColor);
    EXPECT_EQ(snapshot->Material->GetFloat(ghost->ShaderNormalParamName), 0.5f);

    // Its time is the sequence's, within the event's length; its own updates do not move it.
    manager->UpdateGhosSnapshot(id, 0.5f, 2.5f);
    manager->Update(0.1f);
    // After an update of 0.1 s the time is still 0.5 and not 0.6: only UpdateGhosSnapshot moves
    // it.
    EXPECT_FLOAT_EQ(snapshot->CurTime(), 0.5f);
    EXPECT_TRUE(manager->GetTask(id));
    // The task is looked up after one more update, by which the manager has dropped it.
    snapshot->Stop();
    manager->Update(0.1f);
    EXPECT_FALSE(manager->GetTask(id));

    // A caster whose host model has no cached meshes has nothing to copy, and takes no material for it.
    const uint32_t alone = manager->CreateGhostTrailSnapshotEvent(Unit({0, 0, 1})->EntityId(), ghost);
    const Ref<EfxManager::BattleEfxTrailSnapShotTask> empty =
        Cast<EfxManager::BattleEfxTrailSnapShotTask>(manager->GetTask(alone));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->allPartsSnapshot.empty());
    EXPECT_FALSE(empty->Material);
}

// Adds running audio to the effect fixture and a maker for entities that carry an audio source.
class EntityAudioEventTest : public EfxEntityTest {
protected:
    EntityAudioEventTest() {
        // The output is opened before the audio manager starts. EXPECT is used because gtest's
        // ASSERT macros cannot be used in a constructor, so a failure is reported and the test
        // runs on.
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVAudioMgr::Ins()->Init();
    }

    // The entity is created without an object of its own, and the builder brings one from its
    // blueprint. The test finds the AudioSource on it through EntityGo.
    Ref<Entity> SoundEntity() {
        Ref<EnvAudioBuilder> builder = Make<EnvAudioBuilder>();
        builder->audioBlueprint = SceneObject::Create("Sound");
        builder->audioBlueprint->AddComponent<engine::AudioSource>();
        return Registry()->CreateEntity(builder, nullptr);
    }
};

TEST_F(EntityAudioEventTest, TwoCastersOfOneEventEachKeepTheirOwnReplay) {
    Ref<Entity> first = SoundEntity();
    Ref<Entity> second = SoundEntity();
    Ref<AudioEvent> audio = Make<AudioEvent>();
    audio->t_audio = AudioEvent::E_ENV_AUDIO_TYPE::Once;
    // 800 samples on one channel at 8000 Hz last 0.1 s.
    audio->audioClips = {Make<engine::AudioClip>("short", std::vector<int16_t>(800), 1, 8000)};
    // Lower and upper bound are equal, so the pause is 0.25 s whatever is picked from the range.
    audio->intervalTimeRanges = {{0.25f, 0.25f}};
    audio->OnEnter(Play(first, audio), 0);
    audio->OnEnter(Play(second, audio), 0);
    // The shared event remembers one entity id, and the second enter has overwritten the first.
    // Replays must therefore not rely on this field.
    EXPECT_EQ(audio->entityID, second->EntityId());
    // Each clip lasts 0.1 s and the next comes 0.25 s after it starts: both keep playing.
    BattleFrames(64);
    const Ref<engine::AudioSource> firstSource = first->EntityGo()->GetComponent<engine::AudioSource>();
    const Ref<engine::AudioSource> secondSource = second->EntityGo()->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(firstSource && secondSource);
    int firstPlaying = 0;
    int secondPlaying = 0;
    // A source sounds for 0.1 s of every 0.25 s, so a single frame may fall into a pause. Counting
    // over several frames makes the check independent of where the cycle stands.
    for (int frame = 0; frame < 32; ++frame) {
        BattleFrames(1);
        firstPlaying += firstSource->IsPlaying() ? 1 : 0;
        secondPlaying += secondSource->IsPlaying() ? 1 : 0;
    }
    EXPECT_GT(firstPlaying, 0) << "the first caster's replay plays on the first caster";
    EXPECT_GT(secondPlaying, 0);
    // OnStop is given no play, so it can only act on the entity id kept in the event, which is the
    // second caster's.
    audio->OnStop();
    EXPECT_FALSE(second->IsAudioPlay()) << "the stop reaches the caster that entered last";
    EXPECT_TRUE(first->IsAudioPlay());
}

// Adds the screen side of a battle: anchors for both sides, registered in GoCacheMgr, and hand
// fans that a test creates and registers when it needs them.
class UIHangTest : public EfxEntityTest {
protected:
    UIHangTest() {
        Ref<SceneObject> root = SceneObject::Create("Anchors");
        anchors = root->AddComponent<BattleUIAnchorCache>();
        auto at = [&root](const char* name, Vec3 position) {
            Ref<SceneObject> go = SceneObject::Create(name, root);
            go->GetTransform()->SetPosition(position);
            return go->GetTransform();
        };
        // The middle anchor lies outside the per-side groups and serves both sides.
        anchors->MiddleAnchor = at("Middle", {0, 5, 1});
        BattleUIAnchorGroup own;
        own.DeckPointer = at("OwnDeck", {-3, -2, 1});
        // Only this group gets a draw anchor. Its x of 7 is there to show that the spread of drawn
        // cards ignores it.
        own.DrawPointer1 = at("OwnDraw", {7, 4, 2});
        BattleUIAnchorGroup enemy;
        enemy.DeckPointer = at("EnemyDeck", {3, 2, 1});
        // The order is the side: the first group answers for side 1, the second for side 2.
        anchors->mAnchorGroup = {own, enemy};
        GoCacheMgr::Ins()->CacheUIAnchor(anchors);
    }
    // The caches are cleared before the fans are destroyed, so GoCacheMgr holds no fan that is
    // already gone. All this runs before the destructor of EfxEntityTest.
    ~UIHangTest() override {
        GoCacheMgr::Ins()->ClearUIAnchor();
        GoCacheMgr::Ins()->ClearHandCardList();
        // Now, while the fixture still lets the fans' own unfinished parts say so.
        for (const Ref<UIHandCardList>& fan : fans)
            if (fan) fan->GetSceneObject()->DestroyNow();
    }

    // Creates a fan and records it for the destructor, but does not register it in GoCacheMgr. A
    // test does that itself, so it can also check the state before.
    Ref<UIHandCardList> Fan(Vec3 scale) {
        Ref<UIHandCardList> list = SceneObject::Create("Fan")->AddComponent<UIHandCardList>();
        list->normalScale = scale;
        fans.push_back(list);
        return list;
    }

    Ref<BattleUIAnchorCache> anchors;
    std::vector<Ref<UIHandCardList>> fans;
};

TEST_F(UIHangTest, ALayoutAnchorIsSharedOrPerSideAndNeverFollows) {
    Ref<Entity> own = Unit({0, 0, 0}, 1);
    Ref<Entity> enemy = Unit({0, 0, 5}, 2);
    Ref<UILayoutHangType> middle = Make<UILayoutHangType>();
    middle->layoutPos = E_UILAYOUTPOS::MIDDLE;
    EXPECT_EQ(*middle->GetPosition(own->EntityId()), Vec3(0, 5, 1));
    EXPECT_EQ(*middle->GetPosition(enemy->EntityId()), Vec3(0, 5, 1));
    // An anchor gives no rotation at all, while its scale is answered as 1.
    EXPECT_FALSE(middle->GetRotation(own->EntityId()));
    EXPECT_EQ(*middle->GetScale(own->EntityId()), Vec3(1, 1, 1));
    EXPECT_FALSE(middle->IfManualUpdate());
    EXPECT_EQ(middle->GetFollowingEntityId(own->EntityId()), own->EntityId());
    Ref<UILayoutHangType> deck = Make<UILayoutHangType>();
    deck->layoutPos = E_UILAYOUTPOS::DECK_POINTER;
    EXPECT_EQ(*deck->GetPosition(own->EntityId()), Vec3(-3, -2, 1));
    EXPECT_EQ(*deck->GetPosition(enemy->EntityId()), Vec3(3, 2, 1));
    // A per-side anchor needs the caster to know its side, so an id without an entity gives none.
    EXPECT_FALSE(deck->GetPosition(12345)) << "no caster";
    Ref<UILayoutHangType> skill = Make<UILayoutHangType>();
    skill->layoutPos = E_UILAYOUTPOS::SKILLCARD_POINTER;
    EXPECT_FALSE(skill->GetPosition(own->EntityId())) << "no hero-skill card registered";
    EXPECT_FALSE(deck->UpdatePosition(own->EntityId()));
    // Part of the message is enough for TakeError; the full text goes on after the method's name.
    EXPECT_TRUE(TakeError("Not supported: UILayoutHangType.UpdatePosition"));
}

TEST_F(UIHangTest, WithoutAnAnchorCacheOnlyTheHeroSkillCardCouldStillBeFound) {
    Ref<Entity> own = Unit({0, 0, 0}, 1);
    GoCacheMgr::Ins()->ClearUIAnchor();
    // Covers the shared anchor, a per-side one and one at the screen's edge. Each must answer none
    // once the cache is gone.
    for (const E_UILAYOUTPOS pos : {E_UILAYOUTPOS::MIDDLE, E_UILAYOUTPOS::DECK_POINTER, E_UILAYOUTPOS::SCREEN_RIGHT}) {
        SCOPED_TRACE(static_cast<int>(pos));
        Ref<UILayoutHangType> layout = Make<UILayoutHangType>();
        layout->layoutPos = pos;
        EXPECT_FALSE(layout->GetPosition(own->EntityId()));
        // With the cache in place the middle anchor answered a scale of 1; without it even that is
        // none.
        EXPECT_FALSE(layout->GetScale(own->EntityId()));
    }
}

TEST_F(UIHangTest, AHandFanPlacementIsTheNextSlotOfTheCastersOwnFan) {
    // The fans differ in scale, place and turn, so an answer taken from the wrong side's fan
    // cannot pass.
    Ref<UIHandCardList> ownFan = Fan({2, 2, 2});
    Ref<UIHandCardList> enemyFan = Fan({3, 3, 3});
    ownFan->GetTransform()->SetPosition({-6, -4, 0});
    enemyFan->GetTransform()->SetPosition({6, 4, 0});
    enemyFan->GetTransform()->SetRotation(Quat::FromEuler(0, 0, 30));
    Ref<UIHandCardListHangType> hand = Make<UIHandCardListHangType>();
    Ref<Entity> own = Unit({0, 0, 0}, 1);
    Ref<Entity> enemy = Unit({0, 0, 5}, 2);
    EXPECT_FALSE(hand->GetPosition(own->EntityId())) << "no fans stored yet";
    EXPECT_FALSE(hand->GetScale(own->EntityId()));
    EXPECT_FALSE(hand->GetRotation(own->EntityId()));

    // As with the anchor groups, the position in the list is the side: the first fan belongs to
    // side 1, the second to side 2.
    GoCacheMgr::Ins()->CacheHandCardList({ownFan, enemyFan});
    for (const auto& [caster, fan] : {std::pair{own, ownFan}, std::pair{enemy, enemyFan}}) {
        SCOPED_TRACE(caster->BattleSide());
        const uint32_t id = caster->EntityId();
        // The expectation comes from the fan's own methods, so this checks which fan is asked and
        // not how it lays out its cards.
        EXPECT_TRUE(Near(*hand->GetPosition(id), fan->GetLastTargetWorldPos(true)));
        EXPECT_TRUE(Quat::Near(*hand->GetRotation(id), Quat::FromEuler(fan->GetLastRotation(true))));
        EXPECT_EQ(*hand->GetScale(id), fan->normalScale);
        EXPECT_EQ(hand->GetFollowingEntityId(id), id);
    }
    // Makes the loop above meaningful: if both fans gave the same place, a mix-up of sides would
    // go unseen.
    EXPECT_FALSE(Near(*hand->GetPosition(own->EntityId()), *hand->GetPosition(enemy->EntityId())));
    EXPECT_FALSE(hand->GetPosition(12345)) << "no caster";
    EXPECT_FALSE(hand->IfManualUpdate());
    EXPECT_FALSE(hand->UpdateRotation(own->EntityId()));
    EXPECT_TRUE(TakeError("Not supported: UIHandCardListHangType.UpdateRotation"));
}

TEST_F(UIHangTest, DrawnCardsSpreadAroundTheMiddleAtTheAnchorsHeight) {
    Ref<Entity> card = Unit({0, 0, 0}, 1);
    Ref<DynamicHangType> fan = Make<DynamicHangType>();
    fan->posType = E_UILAYOUTPOS::DRAW_POINTER1;
    fan->space = 40;
    const Ref<QVUIManager> ui = QVUIManager::Ins();
    // When the UI matches the width, the space between cards is scaled by the screen ratio;
    // otherwise it is the plain 40.
    const float spacing = ui->IfMatchWidth() ? 40 * ui->RatioScale() : 40;
    const Ref<engine::UiTransform> canvas = ui->CanvasRoot2DRectTrans();
    // posOffset is given in canvas units and scaled to the world. Without a canvas the factor is 0
    // and the offset drops out.
    const float canvasScale = canvas ? canvas->LocalScale().x : 0;
    fan->posOffset = {2, 3};
    card->curPullCardIndex = 0;
    card->curPullCardMaxCount = 1;
    // The anchor at (7, 4, 2) contributes only y = 4 and z = 2. With a canvas scale of 0 the
    // result would be (0, 4, 2).
    EXPECT_TRUE(Near(*fan->GetPosition(card->EntityId()), Vec3(2 * canvasScale, 4 + 3 * canvasScale, 2)))
        << "the only card of a pull, at the middle; the anchor's own x is not used";
    card->curPullCardMaxCount = 3;
    // Of three cards the middle one has index 1, so index 0 stands one spacing to its left, before
    // the offset is added.
    EXPECT_TRUE(Near(*fan->GetPosition(card->EntityId()), Vec3(-spacing + 2 * canvasScale, 4 + 3 * canvasScale, 2)));
    EXPECT_TRUE(Quat::Near(*fan->GetRotation(card->EntityId()), Quat::Identity()));
    EXPECT_FALSE(fan->GetScale(card->EntityId()));
    fan->posType = E_UILAYOUTPOS::GRAVE_POINTER;
    EXPECT_FALSE(fan->GetPosition(card->EntityId())) << "no such anchor";
}

TEST_F(UIHangTest, TwoCardsOfOneScaleEventEachScaleFromTheirOwnFan) {
    // A braced list is evaluated from left to right, so the fan with scale 2 is made first and
    // goes to side 1, the one with scale 3 to side 2.
    GoCacheMgr::Ins()->CacheHandCardList({Fan({2, 2, 2}), Fan({3, 3, 3})});
    Ref<Entity> own = Unit({0, 0, 0}, 1);
    Ref<Entity> enemy = Unit({0, 0, 5}, 2);
    Ref<UIScaleEvent> grow = Make<UIScaleEvent>();
    grow->movingCurve = engine::Curve({{0, 1}, {1, 0.5f}});
    ActionWorkingData& ownPlay = Play(own, grow);
    ActionWorkingData& enemyPlay = Play(enemy, grow);
    // Both cards enter before either is updated, so a base scale stored in the shared event would
    // be the second card's 3.
    grow->OnEnter(ownPlay, 0);
    grow->OnEnter(enemyPlay, 0);
    // At time 0 the curve gives 1, so the card has its base scale: 2 * 1 = 2. With the other
    // card's base it would be 3.
    grow->OnUpdate(ownPlay, 0, 0, 0, 1);
    EXPECT_TRUE(Near(own->LocalScale(), Vec3(2, 2, 2))) << "its own base, though the other entered later";
    // The exit applies the curve's end value of 0.5: 2 * 0.5 = 1 for the first card and 3 * 0.5 =
    // 1.5 for the second.
    grow->OnExit(ownPlay, 0);
    grow->OnExit(enemyPlay, 0);
    EXPECT_TRUE(Near(own->LocalScale(), Vec3(1, 1, 1)));
    EXPECT_TRUE(Near(enemy->LocalScale(), Vec3(1.5f, 1.5f, 1.5f)));
    // Now the base is the card's own scale on enter, which the exit above left at 1, instead of
    // the fan's 2.
    grow->baseSelfScale = true;
    grow->OnEnter(ownPlay, 0);
    // A length of 0 counts as finished, which also avoids a division by it: 1 * 0.5 = 0.5.
    grow->OnUpdate(ownPlay, 0, 0, 0, 0);
    EXPECT_TRUE(Near(own->LocalScale(), Vec3(0.5f, 0.5f, 0.5f))) << "no length: progress 1, from scale 1";
}

TEST_F(UIHangTest, AScaleEventAfterTheBattleScreenGaveItsFansUpScalesFromOneQuietly) {
    Ref<Entity> enemy = Unit({0, 0, 5}, 2);
    Ref<UIScaleEvent> shrink = Make<UIScaleEvent>();
    shrink->movingCurve = engine::Curve({{0, 1}, {1, 0.5f}});
    ActionWorkingData& play = Play(enemy, shrink);
    // With the screen up, a side without a fan is a fault.
    GoCacheMgr::Ins()->CacheHandCardList({Fan({2, 2, 2})});
    // Only one fan is registered, for side 1, so the lookup for this card on side 2 fails and is
    // logged.
    shrink->OnEnter(play, 0);
    EXPECT_TRUE(TakeError("UIScaleEvent: no hand-card list for side 2"));
    // The screen closed with its fans, as at a logout, while the card was on its way.
    GoCacheMgr::Ins()->ClearHandCardList();
    shrink->OnEnter(play, 0);
    // Without fans the base is 1, so the end value of 0.5 becomes the scale itself.
    shrink->OnExit(play, 0);
    EXPECT_TRUE(Near(enemy->LocalScale(), Vec3(0.5f, 0.5f, 0.5f)));
}

}  // namespace
}  // namespace QVClient::Battle
