/*
 * Checks the agents that carry battle requests to a recorded battle, a server or a script. The
 * fixture starts a short record in BattleRecordManager, and the tests read its parse index to see
 * how many messages a request has fed. Feeding happens over frames, so a request shows its effect
 * only after Step. The battle data and the playing record are held by singletons shared with the
 * agents, which is why the fixture detaches both at the end.
 */
#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/battle_record_manager.h"
#include "battle/flow/qv_battle_data.h"
#include "core/runtime/mem_obj_pool.h"
#include "protocol/records/replay.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

// One unit is fed at the start, four for a round start and three for a card swap, which leaves
// four. The two round starts at the end of the feed test ask for eight, so they run into the end
// of the record.
constexpr int32_t kUnits = 12;
constexpr int32_t kBattleStart = 25002;

class SyncAgentTest : public testing_support::GameFixture {
protected:
    // The record member is declared further down but is initialised before this body runs. The
    // battle data is attached before playback starts, and the two steps let the first unit
    // through, so tests begin with a parse index of 1.
    SyncAgentTest() {
        BattleDataManager::Ins()->SetBattleData(record);
        // A record whose frames no handler takes, so that each feed shows as one logged line.
        auto replay = Make<Protocol::BattleRecord>();
        for (int32_t i = 0; i < kUnits; ++i) {
            auto unit = Make<Protocol::BattleRecordUnit>();
            unit->msgid = i == 0 ? kBattleStart : 30000 + i;
            unit->msgInfo = Bytes(72, 0);
            replay->battleInfo->push_back(unit);
        }
        BattleRecordManager::Ins()->StartPlayRecord(replay, 1);
        Step(2);
    }
    ~SyncAgentTest() override {
        // Each fed frame has no handler here, and says so.
        while (TakeError("Play Record Unit Data Failed!! : ")) {
        }
        // The singletons let go of the replay and the battle data before the data goes back to the
        // pool, so neither still refers to an object that may be reused.
        BattleRecordManager::Ins()->currentPlaying = nullptr;
        BattleDataManager::Ins()->SetBattleData(nullptr);
        record->ReturnToPool();
    }

    // The number of units fed so far, which is also the index of the next one.
    static int32_t Fed() { return BattleRecordManager::Ins()->currentPlaying->parseIndex; }

    const Ref<QVBattleData> record = MemObjPool<QVBattleData>::GetObj();
};

TEST_F(SyncAgentTest, AReplayFeedsFourMessagesForARoundStartAndThreeForASwapOnePerFrame) {
    ASSERT_EQ(Fed(), 1);
    const Ref<BattleProtoRecord> agent = MemObjPool<BattleProtoRecord>::GetObj();
    agent->SendRoundStart(false);
    EXPECT_EQ(Fed(), 1);
    // The request alone moves nothing. Frames 1 to 4 take the index from 2 to 5, and frames 5 and
    // 6 show that it stops there.
    for (int32_t frame = 1; frame <= 6; ++frame) {
        Step();
        EXPECT_EQ(Fed(), 1 + std::min(frame, 4));
    }
    agent->SendChangeCard({3, 4});
    // Three more units take the index from 5 to 8. The extra frames prove that no fourth one
    // follows.
    Step(10);
    EXPECT_EQ(Fed(), 8);
    agent->SendShowEnd();
    Step(3);
    EXPECT_EQ(Fed(), 8);
    // Past the end nothing more is fed.
    agent->SendRoundStart(true);
    agent->SendRoundStart(true);
    Step(12);
    EXPECT_EQ(Fed(), kUnits);
    agent->ReturnToPool();
}

TEST_F(SyncAgentTest, AgentsOfEachKind) {
    const Ref<BattleProtoRecord> replay = MemObjPool<BattleProtoRecord>::GetObj();
    const Ref<BattleProtoServer> server = MemObjPool<BattleProtoServer>::GetObj();
    const Ref<BattleProtoScript> script = MemObjPool<BattleProtoScript>::GetObj();
    EXPECT_EQ(replay->Type(), BattleDataManager::E_PROTOSYNCTYPE::RECORD);
    EXPECT_EQ(server->Type(), BattleDataManager::E_PROTOSYNCTYPE::SERVER);
    EXPECT_EQ(script->Type(), BattleDataManager::E_PROTOSYNCTYPE::SCRIPT);
    EXPECT_FALSE(replay->LocalFinished());
    EXPECT_FALSE(server->LocalFinished());

    // A surrender in a replay is settled on the spot: the shared battle data shows the loss
    // without any frame step.
    replay->SendSurrender();
    EXPECT_EQ(record->BattleResult(), QVBattleData::E_BATTLERESULT::Lose);
    replay->ReturnToPool();
    server->ReturnToPool();
    script->ReturnToPool();
}

TEST_F(SyncAgentTest, AScriptAgentTakenAgainForgetsTheLastStage) {
    const Ref<BattleProtoScript> script = MemObjPool<BattleProtoScript>::GetObj();
    // The first argument becomes the chapter and the third the stage, which also names the record,
    // pve_5. Opening it fails, yet both ids stay set, so the reset checked below has something to
    // clear.
    script->CreatePVERoom(2, 1, 5, 9);
    EXPECT_TRUE(TakeError("Open Record Failed!!! Path : pve_5"));
    EXPECT_EQ(script->ChapterId, 2);
    EXPECT_EQ(script->StageId, 5);
    script->ReturnToPool();
    const Ref<BattleProtoScript> again = MemObjPool<BattleProtoScript>::GetObj();
    EXPECT_EQ(again->ChapterId, 0);
    EXPECT_EQ(again->StageId, 0);
    again->ReturnToPool();
}

TEST_F(SyncAgentTest, RoomRequestsOfAReplayAgentPlayTheirRecordsAndRefuseWhatIsNoRecord) {
    const Ref<BattleProtoRecord> replay = MemObjPool<BattleProtoRecord>::GetObj();
    replay->CreateChallengeRoom(42, 5);
    EXPECT_TRUE(TakeError("Open Record Failed!!! Path : favor_42"));
    replay->CreateInfiRoom(7);
    EXPECT_TRUE(TakeError("Open Record Failed!!! Path : infi_7"));
    replay->CreateTestRoom("x", "pve_1");
    EXPECT_TRUE(TakeError("CreateTestRoom: the battle start x must be a number"));
    // Neither room kind is a PVE room: the stage the skip would report stays unset.
    EXPECT_EQ(replay->ChapterId, 0);
    EXPECT_EQ(replay->StageId, 0);

    // A test room names the record and the battle start to play it from.
    auto twoBattles = Make<Protocol::BattleRecord>();
    // The starts stand at indices 0 and 2. Playing from the second one feeds the unit at index 2
    // and leaves the parse index at 3; playing from the first would leave it at 1.
    for (int32_t id : {kBattleStart, 30001, kBattleStart, 30002}) {
        auto unit = Make<Protocol::BattleRecordUnit>();
        unit->msgid = id;
        unit->msgInfo = Bytes(72, 0);
        twoBattles->battleInfo->push_back(unit);
    }
    replay->CreateRecordRoom(twoBattles, 2);
    Step(2);
    EXPECT_EQ(Fed(), 3);
    replay->CreateRecordRoom(nullptr, 1);
    EXPECT_TRUE(TakeError("CreateRecordRoom: there is no record to play"));
    replay->ReturnToPool();

    // The server agent asks for a test room only with a numeric chapter and stage.
    const Ref<BattleProtoServer> server = MemObjPool<BattleProtoServer>::GetObj();
    // One bad argument is enough: 3 is a number, but the request is refused and the message quotes
    // both.
    server->CreateTestRoom("3", "stage");
    EXPECT_TRUE(TakeError("CreateTestRoom: the chapter 3 and the stage stage must be numbers"));
    server->ReturnToPool();
}

}  // namespace
}  // namespace QVClient::Battle
