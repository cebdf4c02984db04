/*
 * Checks how the player's deployment moves are taken back, and how automatic fight builds on that.
 * The moves live in the record's shared list: Moves fills it, an undo removes entries from its
 * end, and LeftIndexes reads what remains. An undo reports through events for the board and a
 * later script call, while automatic fight first undoes everything, then waits, and finally
 * confirms the round and sends its start. Much of the checking is about time, because the moves
 * vanish early and the script call and the confirmation come only after their waits.
 */
#include "act_fixture.h"
#include "battle/acts/act_events.h"
#include "battle/acts/sub/battle_sub_auto_fight.h"
#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/battle_record_manager.h"
#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/board/battle_camp_events.h"
#include "battle/scene/slot_events.h"
#include "protocol/records/replay.h"

namespace QVClient::Battle {
namespace {

using DeployType = Protocol::DeployActionSimple::ActionType;

class UndoTest : public ActFixture {
protected:
    // Gives automatic fight a delay of 1 second, which comes on top of the undo's own half second.
    UndoTest() : ActFixture("0.5", R"(, { Key = "AIDelayTime", Value = "1" })") {}

    // Starts each test in round 1 with the play index unconfirmed, so that a later LOCAL_CONFIRMED
    // can only come from the test itself.
    void SetUp() override {
        ActFixture::SetUp();
        record->SetCurrentNormalRoundNum(1);
        list->SetCurPlayIndex(QVActionList::UNCONFIRMED);
    }

    /// The player's moves, oldest first: each a type and the node it acted on.
    void Moves(std::vector<std::pair<DeployType, int32_t>> moves) {
        // This is the record's own list, not a private one, so clearing it drops the moves of an
        // earlier case.
        const auto actions = record->GetPlayerActions();
        actions->clear();
        for (auto [type, index] : moves) {
            Ref<BattleDeploymentAction> move = MemObjPool<BattleDeploymentAction>::GetObj();
            move->actionType = type;
            move->GenericIndex = index;
            // A push also needs the node it went to, set three beyond its start: a push of index 1
            // targets node 4, the target the undo's event must name.
            if (type == DeployType::PUSH) move->GenericFieldPtr = BattlePosPointer(1, index + 3);
            actions->push_back(move);
        }
    }
    /// How many routine objects have a scope for their event waits.
    static int32_t WaitScopes() {
        // Counts by searching the text of the scope report, going on one character after each
        // match so that no match is counted twice.
        const std::string report = Scope::QVScope::GetReport();
        int32_t count = 0;
        for (size_t at = report.find("waitEventScope"); at != std::string::npos;
             at = report.find("waitEventScope", at + 1)) {
            ++count;
        }
        return count;
    }
    std::vector<int32_t> LeftIndexes() {
        std::vector<int32_t> left;
        for (const Ref<BattleDeploymentAction>& move : *record->GetPlayerActions()) left.push_back(move->GenericIndex);
        return left;
    }
};

// Asks for one move back. In the first case the newest move is the put on 2 and the push on 1 lies
// right before it, so both go and only 0 is left. In the second the push is oldest, with the put
// on 0 in between, so only the put on 2 goes and no push event is sent.
TEST_F(UndoTest, APushIsUndoneTogetherWithTheMoveAfterIt) {
    const auto pushes = Hear<BattleEventPushCard>();
    const auto finished = Hear<BattleEventReturnActionFinish>();
    struct Case {
        const char* what;
        std::vector<std::pair<DeployType, int32_t>> moves;
        std::vector<int32_t> left;
        size_t pushesBack;
    };
    const Case cases[] = {
        {"a push second newest", {{DeployType::PUT, 0}, {DeployType::PUSH, 1}, {DeployType::PUT, 2}}, {0}, 1},
        {"a push oldest", {{DeployType::PUSH, 1}, {DeployType::PUT, 0}, {DeployType::PUT, 2}}, {1, 0}, 0},
        {"a put on the hero node", {{DeployType::PUT, 100}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both listeners collect across the cases, so they are emptied before each one.
        pushes->clear();
        finished->clear();
        Moves(c.moves);
        FramesUntilDone(BattleAPI::StartReturnAction(true, 1, false), 120);
        EXPECT_EQ(LeftIndexes(), c.left);
        ASSERT_EQ(pushes->size(), c.pushesBack);
        if (c.pushesBack) {
            EXPECT_EQ(pushes->at(0).index, 1);
            EXPECT_EQ(pushes->at(0).targetNodeIndex, 4);
            EXPECT_EQ(pushes->at(0).pushType, EventCampPushSlot::E_PUSHTYPE::REVERT);
        }
        // One finish per undo, even where it took two moves back.
        EXPECT_EQ(finished->size(), 1u);
        const std::string heard = Heard();
        EXPECT_NE(heard.find("Guide_ReturnBtnOpretaOK"), std::string::npos) << heard;
    }
}

// Without moves, a single undo sends neither the finish event nor the script call. An undo of
// everything still sends both, the event within the first frames and the call after the wait.
TEST_F(UndoTest, AnUndoOfNothingEndsSilentlyUnlessItUndoesAll) {
    const auto finished = Hear<BattleEventReturnActionFinish>();
    Moves({});
    FramesUntilDone(BattleAPI::StartReturnAction(true, 1, false), 10);
    EXPECT_TRUE(finished->empty());
    EXPECT_EQ(Heard().find("Guide_ReturnBtnOpretaOK"), std::string::npos);

    const RoutineHandle all = BattleAPI::StartReturnAction(true, 1, true);
    Frames(3);
    EXPECT_EQ(finished->size(), 1u);
    EXPECT_EQ(Heard().find("Guide_ReturnBtnOpretaOK"), std::string::npos) << "half a second later";
    // Three frames of the wait have already passed here, which the tolerance of three steps allows
    // for.
    const float started = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(all);
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - started, 0.5f, 3 * kStep);
    EXPECT_NE(Heard().find("Guide_ReturnBtnOpretaOK"), std::string::npos);
}

// The pool hands the dropped move's object straight to the next move, so a reference kept by the
// waiting undo now points at a different, live move. Comparing objects cannot tell the two apart;
// the undo must neither remove that move nor give it back.
TEST_F(UndoTest, AMoveGivenBackElsewhereWhileItsUndoWaitsLeavesTheMoveThatTookItsObject) {
    Moves({{DeployType::PUSH, 1}});
    const auto actions = record->GetPlayerActions();
    Ref<BattleDeploymentAction> next;
    // While the push goes back, the input machine drops the move itself, and the player's next move takes its object.
    Scope::QVScope::Create("globe.test.acts.undo")->Listen<BattleEventPushCard>([actions, &next](BattleEventPushCard&) {
        const Ref<BattleDeploymentAction> dropped = actions->back();
        actions->pop_back();
        dropped->ReturnToPool();
        next = MemObjPool<BattleDeploymentAction>::GetObj();
        next->actionType = DeployType::PUT;
        next->GenericIndex = 2;
        actions->push_back(next);
        EXPECT_EQ(next, dropped);
    });
    // Runs the undo to its end within this test, since the listener writes to the local variable
    // next.
    FramesUntilDone(BattleAPI::StartReturnAction(true, 1, false), 120);
    ASSERT_TRUE(next);
    EXPECT_EQ(LeftIndexes(), std::vector<int32_t>{2});
    EXPECT_TRUE(next->Host()) << "the next move is still handed out";
}

TEST_F(UndoTest, OnlyOneUndoRunsAtATime) {
    Moves({{DeployType::PUT, 0}, {DeployType::PUT, 1}});
    const RoutineHandle first = BattleAPI::StartReturnAction(true, 1, false);
    // Taken while the first undo runs, so its scope is in both counts and only an addition by the
    // second start could change them.
    const int32_t waitScopes = WaitScopes();
    // The refused start returns the handle of the running undo, so a caller can wait on it either
    // way.
    EXPECT_EQ(BattleAPI::StartReturnAction(true, 1, false), first);
    EXPECT_EQ(WaitScopes(), waitScopes) << "the refused start leaves the running undo's scope alone";
    FramesUntilDone(first, 120);
    // One of two moves is left; a second undo running alongside would have emptied the list.
    EXPECT_EQ(LeftIndexes(), std::vector<int32_t>{0});
}

TEST_F(UndoTest, AutomaticFightTakesEveryMoveBackWaitsAndConfirmsTheRound) {
    Moves({{DeployType::PUT, 0}, {DeployType::PUSH, 1}});
    const Ref<BattleCoSubBase> autoFight = BattleAPI::StartBattleAutoFight();
    // Enough frames for the moves to go, but well inside the half second the undo still waits.
    Frames(10);
    EXPECT_TRUE(LeftIndexes().empty()) << "all taken back";
    const std::string early = Heard();
    EXPECT_EQ(early.find("Battle_SetStartBtnState"), std::string::npos) << early;
    // The undo's half second, then the delay of one second.
    Frames(80);
    EXPECT_EQ(Heard().find("Battle_SetStartBtnState"), std::string::npos);
    Frames(15);
    EXPECT_NE(Heard().find("Battle_SetStartBtnState(0"), std::string::npos);
    // The round counts as confirmed locally although the send fails for lack of an agent.
    EXPECT_EQ(list->CurPlayIndex(), QVActionList::LOCAL_CONFIRMED);
    // This battle has no server to send the round start to.
    EXPECT_TRUE(TakeError("no sync agent"));
    Frames(2);
    EXPECT_EQ(autoFight->PoolSeqID(), 0u);
}

TEST_F(UndoTest, AutomaticFightSendsTheRoundStartThroughTheBattlesSyncAgent) {
    // A replay whose frames no handler takes here, so that each feed shows as a logged line.
    auto replay = Make<Protocol::BattleRecord>();
    // Eight units leave some over: one is used up at the start and four by the round start, so
    // parseIndex goes from 1 to 5 and three stay unread.
    for (int32_t i = 0; i < 8; ++i) {
        auto unit = Make<Protocol::BattleRecordUnit>();
        unit->msgid = i == 0 ? 25002 : 30000 + i;
        unit->msgInfo = Bytes(72, 0);
        replay->battleInfo->push_back(unit);
    }
    BattleRecordManager::Ins()->StartPlayRecord(replay, 1);
    const Ref<BattleProtoRecord> agent = MemObjPool<BattleProtoRecord>::GetObj();
    BattleDataManager::Ins()->SetSyncAgent(agent);
    Frames(2);
    // Held here because the manager's own reference is cleared at the end.
    const Ref<BattleRecordInfo> playing = BattleRecordManager::Ins()->currentPlaying;
    ASSERT_EQ(playing->parseIndex, 1);

    Moves({{DeployType::PUT, 0}});
    BattleAPI::StartBattleAutoFight();
    // The undo's half second, then the delay of one second.
    Frames(80);
    EXPECT_EQ(playing->parseIndex, 1) << "nothing is sent before the delay";
    Frames(30);
    EXPECT_EQ(list->CurPlayIndex(), QVActionList::LOCAL_CONFIRMED);
    // The round start of a replay feeds the fight start, the fight, the next deal and the next deployment.
    EXPECT_EQ(playing->parseIndex, 5);
    // Clears the lines logged by the feeds, whose number is judged by parseIndex instead.
    while (TakeError("Play Record Unit Data Failed!! : ")) {
    }
    // The managers are shared and outlive this test, so they let go of the agent and the replay
    // before the agent returns to the pool.
    BattleDataManager::Ins()->SetSyncAgent(nullptr);
    BattleRecordManager::Ins()->currentPlaying = nullptr;
    agent->ReturnToPool();
}

// Stopping during the wait must cancel both later steps: the script call for the start button and
// the local confirmation, so the play index stays as SetUp left it.
TEST_F(UndoTest, AutomaticFightStoppedWhileItWaitsSendsNothing) {
    Moves({{DeployType::PUT, 0}});
    const Ref<BattleCoSubBase> autoFight = BattleAPI::StartBattleAutoFight();
    Frames(40);
    autoFight->StopProcedure();
    Frames(60);
    EXPECT_EQ(Heard().find("Battle_SetStartBtnState"), std::string::npos);
    EXPECT_EQ(list->CurPlayIndex(), QVActionList::UNCONFIRMED);
}

}  // namespace
}  // namespace QVClient::Battle
