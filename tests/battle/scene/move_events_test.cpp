/*
 * Checks the events that move an entity during an action sequence: along a path to a target, along
 * its own facing, or as a UI card that also turns. The fixture starts the battle timing and the
 * sequence service, and each test plays a move on a unit and advances the service by hand, so no
 * frames are rendered. Positions are read from the unit, while a listening scope collects the
 * START and EXIT announcements as text. Most moves last half a second, so 0.125 is a quarter of
 * the way and 0.25 is half.
 */
#include "battle/scene/sequences/move_events.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/scene/builders/card_builders.h"
#include "battle/scene/effects/hang_types.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/presentation_events.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "events/qv_scope.h"
#include "support/engine/near.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

/// Places a move's target at a fixed point and rotation.
class FixedTarget : public Default {
public:
    // An empty position or rotation says that this target gives none; the entity id asked for
    // makes no difference.
    FixedTarget(std::optional<Vec3> position, std::optional<Quat> rotation) : position(position), rotation(rotation) {}
    std::optional<Vec3> GetPosition(uint32_t) override { return position; }
    std::optional<Quat> GetRotation(uint32_t) override { return rotation; }

    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};

class MoveEventsTest : public testing_support::GameFixture {
protected:
    MoveEventsTest() {
        TimingMgr::Ins()->InitOnBattleStart();
        ActionSequenceService::Ins()->Init();
        listening = Scope::QVScope::Create("globe.battle.moveTest");
        // The handler holds its own reference to the list and not the fixture, so it stays valid
        // for as long as the scope keeps it.
        listening->Listen<ActionSeqMoveEvent>([moves = moves](ActionSeqMoveEvent& moved) {
            moves->push_back(
                fmt::format("{}#{}", moved.state == E_DURATIONSTATE::START ? "START" : "EXIT", moved.CasterEntityID));
        });
    }
    ~MoveEventsTest() override {
        // The listener goes first, so nothing announced during the teardown is recorded. The
        // services then end in the reverse order of their start, and the errors are taken last so
        // that those logged while ending count too.
        Scope::QVScope::Clear("globe.battle.moveTest");
        EntityManager::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInit();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        for (const std::string& error : TakeErrors())
            if (error.find("is not built yet") == std::string::npos) ADD_FAILURE() << error;
    }

    static Ref<Entity> Unit(Vec3 at) {
        Ref<Entity> unit = EntityManager::Ins()->CreateEntity(Make<CreatureBuilder>(), SceneObject::Create("Unit"));
        unit->SetPosition(at);
        return unit;
    }

    /// A one-second sequence holding the move over its first half.
    static uint32_t Play(const Ref<Entity>& unit, Ref<MoveEventBase> move) {
        Ref<ActionSequence> sequence = Make<ActionSequence>();
        sequence->MaxLength = 1;
        // This replaces whatever length the test gave the move, and it stays on the event
        // afterwards.
        move->Length = 0.5f;
        sequence->seqEvents.push_back(move);
        return ActionSequenceService::Ins()->Play(unit->EntityId(), 1, sequence, nullptr, true);
    }

    static void Advance(float seconds) { ActionSequenceService::Ins()->Update(seconds); }

    // Taking the announcements also clears them, so each call returns just those since the one
    // before.
    std::vector<std::string> Moves() {
        std::vector<std::string> taken(moves->begin(), moves->end());
        moves->clear();
        return taken;
    }

    Ref<List<std::string>> moves = Make<List<std::string>>();
    Ref<Scope::QVScope> listening;
};

TEST_F(MoveEventsTest, APathWithoutCurvesJumpsToItsLiftedTargetAndSettlesOnItAtTheEnd) {
    Ref<Entity> unit = Unit(Vec3(0, 0, 0));
    unit->SetTargetWorldPosition(Vec3(0, 0, 4));
    Ref<MoveEvent> move = Make<MoveEvent>();
    move->MaxHeight = 2;
    Play(unit, move);
    Advance(0.125f);
    EXPECT_EQ(Moves(), (std::vector<std::string>{fmt::format("START#{}", unit->EntityId())}));
    // A quarter of the way in, the unit is already at the target, raised by the full MaxHeight of
    // 2 on the y axis. Without curves neither the way nor the height is spread over time.
    EXPECT_TRUE(testing_support::Near(unit->Position(), Vec3(0, 2, 4)));
    Advance(0.5f);
    // At 0.625 the move is over and the lift is gone. The comparison is exact, because the end
    // places the unit on the target instead of leaving it where the last update came out.
    EXPECT_EQ(unit->Position(), Vec3(0, 0, 4));
    EXPECT_EQ(Moves(), (std::vector<std::string>{fmt::format("EXIT#{}", unit->EntityId())}));
}

TEST_F(MoveEventsTest, CurvesShapeThePathAndAReverseMoveStillEndsOnTheTarget) {
    Ref<Entity> unit = Unit(Vec3(0, 0, 0));
    Ref<MoveEvent> move = Make<MoveEvent>();
    move->targetPointType = Make<FixedTarget>(Vec3(8, 0, 0), std::nullopt);
    move->ReverseMoving = true;
    move->horizentalCurve = engine::Curve::Linear(0, 1, 1, 0);
    // This curve is zero throughout, so the MaxHeight of 3 adds nothing and y stays 0.
    move->verticalCurve = engine::Curve::Linear(0, 0, 1, 0);
    move->MaxHeight = 3;
    Play(unit, move);
    Advance(0.125f);
    // Laid out from the target back: at a quarter of the way, three quarters of the distance from the target.
    EXPECT_TRUE(testing_support::Near(unit->Position(), Vec3(2, 0, 0)));
    // The point from targetPointType has also been written to the unit as its target.
    EXPECT_EQ(unit->TargetWorldPosition(), Vec3(8, 0, 0));
    Advance(0.5f);
    EXPECT_EQ(unit->Position(), Vec3(8, 0, 0));
}

TEST_F(MoveEventsTest, APathToWhereItStandsNeitherMovesNorLiftsButIsStillAnnounced) {
    Ref<Entity> unit = Unit(Vec3(1, 0, 1));
    unit->SetTargetWorldPosition(Vec3(1, 0, 1));
    Ref<MoveEvent> move = Make<MoveEvent>();
    // A lift would show as a y of up to 5. With no distance to cover, the height is left out as
    // well.
    move->MaxHeight = 5;
    Play(unit, move);
    Advance(0.25f);
    EXPECT_EQ(unit->Position(), Vec3(1, 0, 1));
    Advance(0.5f);
    EXPECT_EQ(unit->Position(), Vec3(1, 0, 1));
    EXPECT_EQ(Moves().size(), 2u);
}

TEST_F(MoveEventsTest, ADirectionMoveGoesAlongTheFacingInTheBoardsPlane) {
    struct Case {
        float zDegrees;
        Vec3 end;
    };
    // The unit goes along its local y axis for speed times moveTime, 2 * 3 = 6 units. Turned by 90
    // degrees about z, that axis points to negative x. The moveTime sets the distance alone: the
    // event's half second still sets the pace, so at 0.25 the linear curve has covered half.
    for (auto [zDegrees, end] : {Case{0, Vec3(0, 6, 0)}, Case{90, Vec3(-6, 0, 0)}}) {
        SCOPED_TRACE(zDegrees);
        Ref<Entity> unit = Unit(Vec3(0, 0, 0));
        unit->SetRotation(Quat::FromEuler(0, 0, zDegrees));
        Ref<MoveEvent> move = Make<MoveEvent>();
        move->moveType = MoveEventBase::MoveType::Direction;
        move->speed = 2;
        move->moveTime = 3;
        move->speedCurve = engine::Curve::Linear(0, 0, 1, 1);
        Play(unit, move);
        Advance(0.25f);
        EXPECT_TRUE(testing_support::Near(unit->Position(), end * 0.5f));
        Advance(0.5f);
        EXPECT_TRUE(testing_support::Near(unit->Position(), end));
    }
}

TEST_F(MoveEventsTest, AWorldMoveTurnsOnceToFaceWhereItGoes) {
    Ref<Entity> unit = Unit(Vec3(0, 0, 0));
    unit->SetTargetWorldPosition(Vec3(5, 0, 0));
    Ref<MoveEvent> move = Make<MoveEvent>();
    move->ChangeDir = true;
    Play(unit, move);
    Advance(0.125f);
    // The facing is already complete after the first update, a quarter of the way in, and is not
    // blended over the move.
    EXPECT_TRUE(testing_support::Near(unit->ForwardDir(), Vec3(1, 0, 0)));
}

TEST_F(MoveEventsTest, AUIMoveSettlesIntoItsTargetRotation) {
    Ref<Entity> card = Unit(Vec3(0, 0, 0));
    const Quat turned = Quat::FromEuler(0, 0, 90);
    Ref<UIMoveEvent> move = Make<UIMoveEvent>();
    move->targetPointType = Make<FixedTarget>(Vec3(4, 0, 0), turned);
    move->horizentalCurve = engine::Curve::Linear(0, 0, 1, 1);
    move->ChangeDir = true;
    Play(card, move);
    Advance(0.25f);
    // Unlike the path move above, the UI move blends its rotation: halfway through it is halfway
    // from identity to 90 degrees, and it ends on the target's rotation.
    EXPECT_TRUE(Quat::Near(card->Rotation(), Quat::Slerp(Quat::Identity(), turned, 0.5f)));
    Advance(0.5f);
    EXPECT_TRUE(Quat::Near(card->Rotation(), turned));
    EXPECT_EQ(card->Position(), Vec3(4, 0, 0));
}

TEST_F(MoveEventsTest, TwoPlaysKeepTheirOwnMovesAndAMissingCasterIsStillAnnounced) {
    // Both plays share this one event object, so whatever a running move remembers, such as its
    // start and target, must be kept per play. Kept on the event, the second play would overwrite
    // the first and both units would end at the same point.
    Ref<MoveEvent> move = Make<MoveEvent>();
    Ref<Entity> left = Unit(Vec3(0, 0, 0));
    left->SetTargetWorldPosition(Vec3(-4, 0, 0));
    Ref<Entity> right = Unit(Vec3(0, 0, 0));
    right->SetTargetWorldPosition(Vec3(4, 0, 0));
    Play(left, move);
    Play(right, move);
    Advance(0.75f);
    EXPECT_EQ(left->Position(), Vec3(-4, 0, 0));
    EXPECT_EQ(right->Position(), Vec3(4, 0, 0));
    // Drops the announcements of the two plays above, so that the next check sees the last play
    // alone.
    Moves();

    Ref<ActionSequence> sequence = Make<ActionSequence>();
    sequence->MaxLength = 1;
    sequence->seqEvents.push_back(move);
    // No entity has this id. The move still lasts half a second from the earlier plays, so one
    // step of a full second both starts and ends it.
    ActionSequenceService::Ins()->Play(424242, 1, sequence, nullptr, true);
    Advance(1);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"START#424242", "EXIT#424242"}));
}

TEST_F(MoveEventsTest, AMoveSharingItsIdWithAnotherKindIsLoggedStillAnnouncedAndMovesNothing) {
    Ref<Entity> unit = Unit(Vec3(0, 0, 0));
    unit->SetTargetWorldPosition(Vec3(0, 0, 4));
    // A badly authored asset: the clip takes id 0 first, and the move claims the same id.
    Ref<ActionSequence> sequence = Make<ActionSequence>();
    sequence->MaxLength = 1;
    Ref<AnimClipEvent> clip = Make<AnimClipEvent>();
    clip->Length = 0.5f;
    sequence->seqEvents.push_back(clip);
    Ref<MoveEvent> move = Make<MoveEvent>();
    move->Length = 0.5f;
    sequence->seqEvents.push_back(move);
    ActionSequenceService::Ins()->Play(unit->EntityId(), 1, sequence, nullptr, true);
    Advance(0.25f);
    Advance(0.5f);
    // The three steps add up to 1.25, past the sequence's full second, so the move has had every
    // chance to act.
    Advance(0.5f);
    EXPECT_EQ(unit->Position(), Vec3(0, 0, 0));
    EXPECT_EQ(Moves().size(), 2u);
    // Taking the errors here also keeps the fixture's teardown from failing the test over the
    // expected one.
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Seq Event Id 0 is shared by events of two kinds"), std::string::npos);
}

}  // namespace
}  // namespace QVClient::Battle
