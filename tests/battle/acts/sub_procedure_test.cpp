/*
 * Runs pooled sub-procedures through their start, event, timeout, stop and single-instance rules,
 * then tries the battle helpers for moves, card showing, interactions and formation changes. A
 * probe is taken from the pool, gets a scope named after its pool number, and ends when an event
 * with its value is posted. Going back to the pool sets that number to 0 and clears the scope, so
 * tests read numbers and handles while the run is still alive. Frames are advanced by hand, which
 * lets a test look at the state between a call and the next frame.
 */
#include "act_fixture.h"
#include "battle/hud/battle_api.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/node_caches.h"
#include "battle/scene/sequences/sequence_events.h"
#include "battle/scene/slot_events.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "probe_procedures.h"

namespace QVClient::Battle {
namespace {

// The event goes out to whoever listens, and the value picks the probe that is meant. Probes that
// overlap in a test therefore wait for different values.
void Post(int32_t value) {
    ProbeEvent evt;
    evt.value = value;
    Scope::GameEventService::Fire(evt);
}

// Wraps a bare wait in a routine so that it can run as a fiber: the fiber ends when its one wait
// does.
Routine Await(Wait wait) {
    co_yield wait;
}

class SubProcedureTest : public ActFixture {
protected:
    /// A probe started under its own scope below `name`, listening for `value`.
    static Ref<ProbeSub> Start(std::string_view name, int32_t value, float timeOut = 0) {
        // The object comes first because its scope name is built from the number the pool gives
        // it.
        const Ref<ProbeSub> sub = MemObjPool<ProbeSub>::GetObj();
        // A timeOut of 0 sets no limit, so such a run goes on until its value is posted or it is
        // stopped.
        sub->Excecute(ProbeSub::Param(sub->OwnScopeName(name), value, timeOut), Segment::Manual);
        return sub;
    }
};

TEST_F(SubProcedureTest, ItWorksAFrameAfterItsStartAndGoesBackWhenItsWorkEnds) {
    const Ref<ProbeSub> sub = Start("globe.battle.Probe", 1);
    const std::string scope = sub->ScopeName();
    // With pool number 12 the scope would be "globe.battle.Probe.12", a name no other live run
    // has.
    EXPECT_EQ(scope, Format("globe.battle.Probe.{0}", sub->PoolSeqID()));
    EXPECT_TRUE(sub->mCoScope());
    EXPECT_FALSE(sub->began);
    Frames();
    EXPECT_TRUE(sub->began);
    // Kept now, because the object is back in its pool by the time the end of the run is checked.
    const RoutineHandle run = sub->curHandler();
    Post(2);
    Frames(3);
    EXPECT_TRUE(run.IsRunning());
    Post(1);
    FramesUntilDone(run);
    // The flag can still be read after the return to the pool; the number and the scope are what
    // the return resets.
    EXPECT_TRUE(sub->heard);
    EXPECT_EQ(sub->PoolSeqID(), 0u);
    EXPECT_FALSE(sub->mCoScope());
}

TEST_F(SubProcedureTest, ARunsOwnScopeLeavesTheTreeWithItWhateverEndsItAndASharedOneStays) {
    /// The number under which a run's own scope hangs below "globe.battle.Probe".
    const auto number = [](const Ref<ProbeSub>& sub) { return ToText(sub->PoolSeqID()); };
    const auto kept = [](const std::string& child) {
        // Looks in the scope tree itself by the saved number, since the object no longer knows its
        // scope once it is back.
        return Scope::QVScope::Find("globe.battle.Probe")->GetChild(child) != nullptr;
    };

    const Ref<ProbeSub> finished = Start("globe.battle.Probe", 1);
    const std::string finishedNumber = number(finished);
    const Ref<ProbeSub> stopped = Start("globe.battle.Probe", 2);
    const std::string stoppedNumber = number(stopped);
    EXPECT_TRUE(kept(finishedNumber));
    EXPECT_TRUE(kept(stoppedNumber));
    Frames();
    stopped->StopProcedure();
    EXPECT_FALSE(kept(stoppedNumber));
    EXPECT_TRUE(kept(finishedNumber)) << "another run's scope is left alone";
    Post(1);
    FramesUntilDone(finished->curHandler());
    EXPECT_FALSE(kept(finishedNumber));

    const Ref<ProbeSub> running = MemObjPool<ProbeSub>::GetObj();
    running->ExcecuteSingleton(ProbeSub::Param(running->OwnScopeName("globe.battle.Probe"), 3, 0), "probe",
                               TagRule::Abort);
    const Ref<ProbeSub> refused = MemObjPool<ProbeSub>::GetObj();
    const std::string refusedNumber = number(refused);
    // Refused, because "probe" is already running under Abort. Its scope must leave the tree
    // although its work never began.
    refused->ExcecuteSingleton(ProbeSub::Param(refused->OwnScopeName("globe.battle.Probe"), 4, 0), "probe",
                               TagRule::Abort);
    EXPECT_FALSE(kept(refusedNumber));
    const std::string runningNumber = number(running);
    const Ref<ProbeSub> taking = MemObjPool<ProbeSub>::GetObj();
    // Takes the tag from the running probe, whose scope has to be gone as soon as this call
    // returns.
    taking->ExcecuteSingleton(ProbeSub::Param(taking->OwnScopeName("globe.battle.Probe"), 5, 0), "probe",
                              TagRule::Overwrite);
    EXPECT_FALSE(kept(runningNumber)) << "overwritten";
    const std::string takingNumber = number(taking);
    taking->StopProcedure();
    EXPECT_FALSE(kept(takingNumber));

    // A name that every run shares is not the run's own: it stays, only cleared.
    const Ref<ProbeSub> shared = MemObjPool<ProbeSub>::GetObj();
    shared->Excecute(ProbeSub::Param("globe.battle.Probe.shared", 6, 0), Segment::Manual);
    shared->StopProcedure();
    EXPECT_TRUE(kept("shared"));
}

// The first run ends by its 0.05 second timeout while the second is still waiting. If both used
// one scope, clearing it for the first would also drop the second's subscription, and the post of
// 2 would go unheard.
TEST_F(SubProcedureTest, RunsOfOneClassThatOverlapKeepTheirOwnSubscriptions) {
    const Ref<ProbeSub> first = Start("globe.battle.Probe", 1, 0.05f);
    const Ref<ProbeSub> second = Start("globe.battle.Probe", 2);
    EXPECT_NE(first->ScopeName(), second->ScopeName());
    const RoutineHandle later = second->curHandler();
    // The first times out on real time and goes back, clearing its scope.
    FramesUntilDone(first->curHandler());
    EXPECT_FALSE(first->heard);
    Post(2);
    FramesUntilDone(later);
    EXPECT_TRUE(second->heard);
}

TEST_F(SubProcedureTest, AStopEndsTheWorkAtOnceAndAStopAfterTheEndDoesNothing) {
    const Ref<ProbeSub> stopped = Start("globe.battle.Probe", 1);
    const Ref<ProbeSub> other = Start("globe.battle.Probe", 2);
    Frames();
    const RoutineHandle run = stopped->curHandler();
    stopped->StopProcedure();
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(stopped->PoolSeqID(), 0u);
    EXPECT_FALSE(stopped->mCoScope());
    // This is the value the stopped probe was waiting for, so a subscription left behind would set
    // its flag.
    Post(1);
    Frames();
    EXPECT_FALSE(stopped->heard);

    // Already back in its pool: stopping it again touches nobody else's run.
    stopped->StopProcedure();
    const RoutineHandle otherRun = other->curHandler();
    Post(2);
    FramesUntilDone(otherRun);
    EXPECT_TRUE(other->heard);
    // This run ended by itself, so the stop finds it already returned and its number stays 0.
    other->StopProcedure();
    EXPECT_EQ(other->PoolSeqID(), 0u);
}

TEST_F(SubProcedureTest, ASingleInstanceRefusedUnderAbortAnswersTheRunningOneAndGoesBack) {
    const Ref<ProbeSub> running = MemObjPool<ProbeSub>::GetObj();
    const RoutineHandle first = running->ExcecuteSingleton(
        ProbeSub::Param(running->OwnScopeName("globe.battle.Probe"), 1, 0), "probe", TagRule::Abort);
    const Ref<ProbeSub> refused = MemObjPool<ProbeSub>::GetObj();
    const RoutineHandle second = refused->ExcecuteSingleton(
        ProbeSub::Param(refused->OwnScopeName("globe.battle.Probe"), 2, 0), "probe", TagRule::Abort);
    // The refused caller receives the handle of the run in progress, so waiting on it means
    // waiting for that run.
    EXPECT_EQ(second, first);
    EXPECT_EQ(refused->PoolSeqID(), 0u);
    EXPECT_EQ(running->PoolSeqID() != 0, true);
    Frames();
    EXPECT_TRUE(running->began);
    EXPECT_FALSE(refused->began);
    // Though the refused probe answered with the other's handle, stopping it must not end that
    // run.
    refused->StopProcedure();
    EXPECT_TRUE(first.IsRunning());
    running->StopProcedure();
}

TEST_F(SubProcedureTest, ASingleInstanceOverwrittenGoesBackAsAStoppedOneWould) {
    const Ref<ProbeSub> overwritten = MemObjPool<ProbeSub>::GetObj();
    const RoutineHandle first = overwritten->ExcecuteSingleton(
        ProbeSub::Param(overwritten->OwnScopeName("globe.battle.Probe"), 1, 0), "probe", TagRule::Overwrite);
    Frames();
    EXPECT_TRUE(overwritten->began);
    const Ref<ProbeSub> taking = MemObjPool<ProbeSub>::GetObj();
    const RoutineHandle second = taking->ExcecuteSingleton(
        ProbeSub::Param(taking->OwnScopeName("globe.battle.Probe"), 2, 0), "probe", TagRule::Overwrite);
    // No frame has passed since the second start, so the overwritten run ended within that call.
    EXPECT_FALSE(first.IsRunning());
    EXPECT_EQ(overwritten->PoolSeqID(), 0u) << "back in its pool";
    EXPECT_FALSE(overwritten->mCoScope()) << "with its scope cleared";
    // The new run needs a frame to begin its work before the event is posted.
    Frames();
    Post(2);
    FramesUntilDone(second);
    EXPECT_TRUE(taking->heard);
}

// The first move goes from x 0 to 4 and is cut off after five frames, the second from (9, 0) to
// (9, 2). A second move that set off from where the card was would drift in x; here x is 9 as soon
// as it is under way and only y changes.
TEST_F(SubProcedureTest, AMoveThatTakesOverAnotherOfItsObjectSetsOffFromItsOwnStart) {
    const Ref<SceneObject> card = SceneObject::Create("Card");
    BattleAPI::StartDoMoveSubCo(card, Vec3(0, 0, 0), Vec3(4, 0, 0), 0.5f, nullptr, engine::Ease::Linear,
                                TagRule::Overwrite);
    Frames(5);
    const RoutineHandle second = BattleAPI::StartDoMoveSubCo(card, Vec3(9, 0, 0), Vec3(9, 2, 0), 0.5f, nullptr,
                                                             engine::Ease::Linear, TagRule::Overwrite);
    // Read before the next frame: the cut move has been put at its end, and the new one has not
    // placed the card yet.
    EXPECT_FLOAT_EQ(card->GetTransform()->Position().x, 4) << "the first move, cut short, has arrived";
    Frames(10);
    EXPECT_FLOAT_EQ(card->GetTransform()->Position().x, 9) << "the second goes straight up from its own start";
    EXPECT_GT(card->GetTransform()->Position().y, 0);
    FramesUntilDone(second);
    EXPECT_FLOAT_EQ(card->GetTransform()->Position().y, 2);
}

TEST_F(SubProcedureTest, WaitingForASequenceTakesOnlyItsEnd) {
    // Only scoped: its own work would take over the wait.
    const Ref<ProbeSub> sub = MemObjPool<ProbeSub>::GetObj();
    // Init gives the probe a scope to listen in without starting its work.
    sub->Init(sub->OwnScopeName("globe.battle.Probe"));
    constexpr uint32_t kSequence = 31;
    const RoutineHandle wait = TimingMgr::RunBattleFiber(Await(sub->waitCurSeqInsIdFinished(kSequence)));
    // Two near misses: the right sequence, 31, at its start, and the end of another sequence, 32.
    // Neither may release the wait.
    for (auto [insId, state] : {std::pair{kSequence, E_DURATIONSTATE::START}, {kSequence + 1, E_DURATIONSTATE::EXIT}}) {
        ActionSeqPlayEvent evt;
        evt.InsId = insId;
        evt.state = state;
        Scope::GameEventService::Fire(evt);
    }
    Frames(2);
    EXPECT_TRUE(wait.IsRunning());
    ActionSeqPlayEvent end;
    end.InsId = kSequence;
    end.state = E_DURATIONSTATE::EXIT;
    Scope::GameEventService::Fire(end);
    Frames();
    EXPECT_FALSE(wait.IsRunning());
    // The probe never ran, so no end of work gives it back and the test does so itself.
    sub->ReturnToPool();
}

TEST_F(SubProcedureTest, ACardShownFromAHitJoinsItsSidesFormation) {
    const Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
    // The hit has no card yet, and the next call has no hit at all. Both answer with an invalid
    // handle.
    EXPECT_FALSE(BattleAPI::StartShowCardCo(BattlePosPointer(1, 2), hit, false).IsValid());
    EXPECT_FALSE(BattleAPI::StartShowCardCo(BattlePosPointer(1, 2), nullptr, false).IsValid());

    BattleActionCard card;
    card.uid = 41;
    card.cid = 7;
    hit->card = card;
    const Ref<BattlePlayerData> own = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(1);
    ASSERT_TRUE(own);
    own->SelectHero(1);
    BattleAPI::StartShowCardCo(BattlePosPointer(1, 2), hit, false);
    // The formation index is the slot of the position given: (1, 2) puts the card at index 2 of
    // side 1.
    const Ref<BattleFormation> placed = own->GetCardWithFormationIndex(2);
    ASSERT_TRUE(placed && placed->card);
    EXPECT_EQ(placed->card->CardUID, 41);
    hit->ReturnToPool();
}

TEST_F(SubProcedureTest, AnInteractionWithoutItsBuilderSaysSo) {
    BattleAPI::StartSubUIInteraction(nullptr, "", BattlePosPointer(1, 0), false, 0, 1, true, false);
    EXPECT_TRUE(TakeError("UIInteraction BuilderPath is Empty"));
}

TEST_F(SubProcedureTest, AFormationChangeMovesTheUnitAcrossAndSelectsItThere) {
    const auto pushes = Hear<EventCampPushSlot>();
    const auto selected = Hear<SelChessPosEvent>();
    const BattlePosPointer from(1, 0), to(1, 3);
    // Two calls that must change nothing: the first has an invalid source, the second a valid one
    // where no unit stands yet.
    for (auto [source, target] : {std::pair{BattlePosPointer::INVALID_POINTER, to}, {from, to}}) {
        FramesUntilDone(TimingMgr::RunBattleFiber(BattleAPI::StartChangeFormation(source, target)));
    }
    EXPECT_TRUE(pushes->empty()) << "an invalid place, or nobody standing at the source";

    const Ref<Entity> unit = Stand(from, Make<FanBuilder>());
    FramesUntilDone(TimingMgr::RunBattleFiber(BattleAPI::StartChangeFormation(from, to)));
    ASSERT_EQ(pushes->size(), 1u);
    EXPECT_TRUE(pushes->at(0).targetPointer.IsEqualTo(to));
    EXPECT_TRUE(pushes->at(0).sourcePointer.IsEqualTo(from));
    EXPECT_EQ(pushes->at(0).pushType, EventCampPushSlot::E_PUSHTYPE::FORWARD);
    // This board has no scene, so its slots have no anchors to glide between; the board takes the change all the same.
    ASSERT_EQ(selected->size(), 1u);
    EXPECT_EQ(selected->at(0).entityID, unit->EntityId());
}

// The unit is removed in the middle of its glide and the pool hands its object to a new unit. The
// change still holds that object, so it has to notice that the unit it was moving is gone, and
// neither turn nor select the newcomer.
TEST_F(SubProcedureTest, AUnitThatLeavesDuringAFormationChangeLeavesWhoeverTakesItsObjectAlone) {
    const auto selected = Hear<SelChessPosEvent>();
    const BattlePosPointer from(1, 0), to(1, 3);
    const Ref<SceneObject> battlefield = SceneObject::CreateDetached("Battlefield");
    const Ref<BattleFieldsCache> field = engine::MakeComponent<BattleFieldsCache>();
    field->campCache.resize(2);
    // Side 1 is entry 0. Six nodes are made, but anchors are set just for slots 0 and 3, the two
    // ends of the move.
    field->campCache[0].nodeList.resize(6);
    for (const int32_t index : {0, 3}) {
        const Ref<Transform> anchor = SceneObject::Create("anchor")->GetTransform();
        anchor->SetPosition({0, 0, static_cast<float>(index)});
        // Slot 0 faces 0 degrees and slot 3 faces 90, so a turn wrongly given to the new unit
        // would show in its rotation.
        anchor->SetRotation(Quat::FromEuler(0, 30.f * static_cast<float>(index), 0));
        field->campCache[0].nodeList[index].nodeCache = {nullptr, anchor, nullptr};
    }
    // The field is filled and attached while the object is still detached, so it enters the scene
    // with its anchors in place.
    battlefield->Attach(field);
    battlefield->MoveToScene();
    // Without an anchor at the target there would be no glide, and the removal below would come
    // too late to test anything.
    ASSERT_TRUE(Board()->GetSlot(const_cast<BattlePosPointer&>(to))->EntityInitTrans());

    const Ref<Entity> unit = Stand(from, Make<FanBuilder>());
    const RoutineHandle change = TimingMgr::RunBattleFiber(BattleAPI::StartChangeFormation(from, to));
    Frames(2);
    ASSERT_TRUE(change.IsRunning()) << "the unit glides across";
    Board()->GetSlot(const_cast<BattlePosPointer&>(from))->SetMainEntity(nullptr);
    EntityManager::Ins()->RemoveEntity(unit->EntityId(), true);
    const Ref<Entity> other = Stand(BattlePosPointer(1, 1), Make<FanBuilder>());
    // The test depends on this reuse: with a different object, the checks below would pass
    // whatever the change did.
    ASSERT_EQ(other, unit) << "the pool hands the same object out again";
    // Taken after the new unit has been placed and before the change gets another frame.
    const Quat facing = other->Rotation();
    FramesUntilDone(change);
    EXPECT_EQ(other->Rotation(), facing) << "it is not turned to face from the slot the other unit was going to";
    EXPECT_TRUE(selected->empty()) << "nobody arrived to be selected";
    // Takes the anchors out of the scene again, as the other tests here expect a board without
    // them.
    battlefield->Destroy();
}

}  // namespace
}  // namespace QVClient::Battle
