/*
 * Exercises the battle data manager singleton: which sync agent a stage, tower or test request
 * installs, how the battle record is made, cached and recycled, and what a battle's start reads
 * and its end drops. The agent, the record, the speeds and the last result all live in the
 * singleton, so the steps of a test build on each other and their order matters. Logged errors are
 * part of the checked behaviour. TakeErrors hands over what was logged so far and empties the log,
 * so a later check sees only newer messages, and a bare call throws away messages the test does
 * not judge.
 */
#include "battle/model/battle_data_manager.h"

#include <gmock/gmock.h>

#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/side_player_data.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/time/clock.h"
#include "player/pve/chapter_data.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/rows/common.h"
#include "tables/rows/pve.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Agent = BattleDataManager::E_PROTOSYNCTYPE;
using Flavour = BattleDataManager::E_BATTLESYNCTYPE;

class BattleDataManagerTest : public testing_support::GameFixture {
protected:
    // The same singleton that BattleUtils reaches through Ins(), so an agent or record set through
    // this handle also changes what the BattleUtils helpers answer.
    Ref<BattleDataManager> data = BattleDataManager::Ins();
};

TEST_F(BattleDataManagerTest, StageLogicTypesChooseTheAgent) {
    using Logic = Table::StageLogicType;
    EXPECT_EQ(BattleDataManager::SwitchTableType(Logic::Server), Agent::SERVER);
    EXPECT_EQ(BattleDataManager::SwitchTableType(Logic::Script), Agent::SCRIPT);
    EXPECT_EQ(BattleDataManager::SwitchTableType(Logic::Record), Agent::RECORD);
    EXPECT_EQ(BattleDataManager::SwitchTableType(Logic::Client), Agent::LOCAL);
    // A number cast to the enum falls back to the server agent, so an unexpected table value still
    // yields a usable kind.
    EXPECT_EQ(BattleDataManager::SwitchTableType(static_cast<Logic>(9)), Agent::SERVER);
}

TEST_F(BattleDataManagerTest, AKindWithoutAnAgentClassLeavesTheCurrentAgent) {
    // With no agent at all both questions answer false, so a false IfLocalMode does not prove that
    // a server agent is running.
    EXPECT_FALSE(data->IfLocalMode());
    EXPECT_FALSE(data->IfNeedRequestBattleResult());
    ASSERT_TRUE(data->CreateSyncAgent(Agent::SCRIPT));
    const Ref<BattleProtoSyncBase> script = data->SyncAgent();
    EXPECT_EQ(script->Type(), Agent::SCRIPT);
    // The failed creation must leave the script agent in place as the same object. Callers
    // therefore have to look at the returned flag: a non-null SyncAgent() may still be the
    // previous one.
    EXPECT_FALSE(data->CreateSyncAgent(Agent::LOCAL));
    EXPECT_EQ(data->SyncAgent(), script);
    // A script agent counts as local mode although its type is not LOCAL, and there is no result
    // to request from a server.
    EXPECT_TRUE(data->IfLocalMode());
    EXPECT_FALSE(data->IfRecordProtoType());
    EXPECT_FALSE(data->IfNeedRequestBattleResult());

    ASSERT_TRUE(data->CreateSyncAgent(Agent::SERVER));
    EXPECT_FALSE(data->IfLocalMode());
    EXPECT_TRUE(data->IfNeedRequestBattleResult());
    EXPECT_FALSE(data->IfPlayMyFormationAction());
}

TEST_F(BattleDataManagerTest, TheFlavourFollowsTheBattleTypeUnlessARecordPlays) {
    // The flavour is derived from the battle type in the record, so the type has to be saved
    // before it is asked for.
    data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::PVP, false);
    data->CreateSyncAgent(Agent::SERVER);
    EXPECT_EQ(data->GetBattleSyncType(), Flavour::SYNC);
    // Only the agent changes here and the record still says PVP: a record agent takes precedence
    // over the battle type.
    data->CreateSyncAgent(Agent::RECORD);
    EXPECT_EQ(data->GetBattleSyncType(), Flavour::RECORD);
    EXPECT_TRUE(data->IfPlayMyFormationAction());
    data->CreateSyncAgent(Agent::SERVER);
    // With the server agent back the type decides again, giving NONE for FAVORCHALLENGE and ASYNC
    // for RPG.
    data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::FAVORCHALLENGE, false);
    EXPECT_EQ(data->GetBattleSyncType(), Flavour::NONE);
    data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::RPG, false);
    EXPECT_EQ(data->GetBattleSyncType(), Flavour::ASYNC);
    TakeErrors();
}

TEST_F(BattleDataManagerTest, WithoutAPhaseMachineThereIsNoPhase) {
    // MAX stands for "no state" here, so code that compares states must not treat it as a real
    // phase.
    EXPECT_EQ(data->getCurProcedureStateId(), QVBattleStateMachineBase::E_STATEENUM::MAX);
    EXPECT_FALSE(data->IfEmbattleState());
    EXPECT_FALSE(data->IfEmbattleCameraState());
    // Unlike the state questions above, this flag is true when no phase machine exists.
    EXPECT_TRUE(data->ReconnectDataFlag());
    // Posting an event, starting an operation machine and ticking all have to be harmless without
    // a phase machine. The check at the end also demands that none of them logs an error.
    data->PostBattleStateEvent(QVBattleStateMachineBase::E_TRANSITIONEVT::INIT_2_PRE);
    EXPECT_EQ(data->CurrentOperationSM(), nullptr);
    EXPECT_FALSE(data->StartOperationSM(QVBattleOpSMBase::E_MACHINETYPE::BROWSING).IsValid());
    data->Update(0.1f);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(BattleDataManagerTest, AnUnknownTowerEnemyLeavesALiveAgentButFails) {
    // The lookup of enemy 77 fails, yet a server agent is installed afterwards, so false here does
    // not mean that nothing changed.
    EXPECT_FALSE(data->createInfiSyncAgent(77));
    ASSERT_TRUE(data->SyncAgent());
    EXPECT_EQ(data->SyncAgent()->Type(), Agent::SERVER);
    EXPECT_FALSE(data->RequestEnterInfiStage(77));
    // One message for each of the two calls. Both carry the createInfiSyncAgent text because
    // entering the stage goes through the same creation step.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("createInfiSyncAgent Failed Infi Enmey Is Null!! EnmeyId : 77"),
                                          HasSubstr("createInfiSyncAgent Failed Infi Enmey Is Null!! EnmeyId : 77")));
}

TEST_F(BattleDataManagerTest, AStageGetsTheAgentOfItsFirstBattleRow) {
    // Stage 1 lists a script battle before a server battle, stage 2 has only a client battle,
    // stage 3 is a story, stage 4 lists no battle, and stage 5 names battle 99, which has no row.
    testing_support::InstallTables(
        {{"Stage",
          R"({ ID = 1, stageType = "Battle", BattleIds = { 11, 12 } }, { ID = 2, stageType = "Battle", BattleIds = { 13 } },
                      { ID = 3, stageType = "Story", BattleIds = { 11 } }, { ID = 4, stageType = "Battle", BattleIds = {} },
                      { ID = 5, stageType = "Battle", BattleIds = { 99 } })"},
         {"Battle",
          R"({ ID = 11, StageType = "Script" }, { ID = 12, StageType = "Server" }, { ID = 13, StageType = "Client" })"}});
    testing_support::LoadTables();
    const auto stage = [](int32_t id) {
        auto made = Make<StageData>();
        made->stageInfo = ZRTable::Instance()->card()->GetStageByID(id);
        return made;
    };
    // Battle 11 is Script and battle 12 is Server, so getting the script agent shows that only the
    // first entry of BattleIds is consulted.
    ASSERT_TRUE(data->createPVESyncAgent(stage(1)));
    EXPECT_EQ(data->SyncAgent()->Type(), Agent::SCRIPT);
    const Ref<BattleProtoSyncBase> script = data->SyncAgent();
    // A client-side battle has no agent class; a story stage needs no agent at all.
    EXPECT_FALSE(data->createPVESyncAgent(stage(2)));
    EXPECT_FALSE(data->createPVESyncAgent(stage(3)));
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // Broken table data is logged, while the two refusals above stay silent because they are
    // ordinary outcomes.
    EXPECT_FALSE(data->createPVESyncAgent(stage(4)));
    EXPECT_TRUE(TakeError("createPVEPSyncAgent Failed BattleFiledIds Count Is 0!! StageId : 4"));
    EXPECT_FALSE(data->createPVESyncAgent(stage(5)));
    EXPECT_TRUE(TakeError("createPVEPSyncAgent Failed bfDef Is Null!! StageId : 5 BfId : 99"));
    // None of the four refusals touched the agent: it is still the object made for stage 1.
    EXPECT_EQ(data->SyncAgent(), script);
}

TEST_F(BattleDataManagerTest, ATestStageNeedsANumericChapter) {
    // The chapter is judged before an agent is made, so after the refusal there is still none.
    EXPECT_FALSE(data->createTestSyncAgent("x", "3"));
    EXPECT_FALSE(data->SyncAgent());
    EXPECT_TRUE(data->createTestSyncAgent("2", "3"));
    EXPECT_EQ(data->SyncAgent()->Type(), Agent::SERVER);
    // The chapter is the same as before and only the second text differs, so that text decides the
    // kind: "3" gives the server agent and "pve_1" the record agent.
    EXPECT_TRUE(data->createTestSyncAgent("2", "pve_1"));
    EXPECT_EQ(data->SyncAgent()->Type(), Agent::RECORD);
}

TEST_F(BattleDataManagerTest, AMissingPackagedRecordIsNotReportedAsEntered) {
    // Both ways into a record must report false when its data cannot be found, or the caller would
    // go on into a battle that has nothing to play.
    EXPECT_FALSE(data->RequestEnterRecordStage("no_such_record"));
    EXPECT_FALSE(data->RequestEnterTestStage("1", "no_such_record"));
    TakeErrors();
}

TEST_F(BattleDataManagerTest, ALastBattleWithoutTokensOnlyKeepsAPositiveResult) {
    // One of the two texts is empty, so there is no battle to resume and no agent is made, but the
    // positive result 2 is kept together with its type.
    EXPECT_FALSE(data->HandleLastBattleWhenEnter("battle", "", BattleType::ARENA, 2));
    EXPECT_EQ(data->LastResult(), 2);
    EXPECT_EQ(data->LastType(), BattleType::ARENA);
    // A result of 0 overwrites nothing. The type stays ARENA as well, so the result and the type
    // always belong to the same battle.
    EXPECT_FALSE(data->HandleLastBattleWhenEnter("", "room", BattleType::PVP, 0));
    EXPECT_EQ(data->LastResult(), 2);
    EXPECT_EQ(data->LastType(), BattleType::ARENA);
    EXPECT_FALSE(data->SyncAgent());
    data->ClearLastBattleResult();
    EXPECT_EQ(data->LastResult(), 0);
    EXPECT_EQ(data->LastType(), BattleType::None);
}

TEST_F(BattleDataManagerTest, SpeedsSetTheTimeScaleTogether) {
    data->SetGameSpeed(GlobalDataDefine::BATTLE_SPEEDUP_SPEED);
    EXPECT_TRUE(data->IsGameSpeedUp());
    EXPECT_EQ(ActionSequenceService::GlobalPlaySpeed(), 1.8f);
    data->SetGamePlayableSpeed(0.5f);
    // The time scale is the product of both speeds: 1.8 from the speed-up times 0.5 gives 0.9.
    // After the switch to the default speed it is 0.75, which is 1.5 times 0.5.
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 0.9f);
    data->SetGameSpeed(GlobalDataDefine::BATTLE_DEFAULT_SPEED);
    EXPECT_FALSE(data->IsGameSpeedUp());
    EXPECT_FLOAT_EQ(engine::Clock::TimeScale(), 0.75f);
    // The time scale is reached through a static of the clock and not through this fixture, so
    // both factors are put back.
    data->SetGamePlayableSpeed(1);
    data->SetGameSpeed(GlobalDataDefine::NORAML_SPPED);
}

TEST_F(BattleDataManagerTest, TheRecordIsMadeOnceAndTheCacheKeepsTheLastTwo) {
    EXPECT_FALSE(data->IfInBattlePhaseNow());
    // Holding references keeps the addresses from being reused, so an equal pointer at the end
    // means the same object came back through the pool.
    std::vector<Ref<QVBattleData>> records;
    // Three records go through a cache of two, so caching the third one evicts the first.
    for (int i = 0; i < 3; ++i) {
        records.push_back(data->BattleData());
        EXPECT_EQ(data->BattleData(), records.back());
        data->CacheCurrentBattleData();
        // Without clearing the current record, the next BattleData() call would return the same
        // one and the cache would never see a second.
        data->SetBattleData(nullptr);
    }
    EXPECT_EQ(data->GetLastBattleDataCache(), records[2]);
    // The first went back to its pool and serves the next battle.
    EXPECT_EQ(data->BattleData(), records[0]);
    TakeErrors();
}

TEST_F(BattleDataManagerTest, AnEvictedRecordNeverReturnsPlayersAgain) {
    // At a battle's end its players' scopes and cards go back to their pools; by the time the record leaves the
    // cache, the player object may serve another battle.
    Ref<QVBattleData> first = data->BattleData();
    Ref<BattlePlayerData> player = MemObjPool<SeenCardPlayerData>::GetObj();
    first->mListPlayerData->push_back(player);
    // Taken while the player is in use. That it still holds at the end is the proof that the
    // eviction did not send the player back to its pool.
    const Lease<BattlePlayerData> lease = player;
    data->CacheCurrentBattleData();
    data->SetBattleData(nullptr);
    // Two further records fill the cache and push the first one out.
    for (int i = 0; i < 2; ++i) {
        data->BattleData();
        data->CacheCurrentBattleData();
        data->SetBattleData(nullptr);
    }
    EXPECT_TRUE(first->mListPlayerData->empty());
    EXPECT_TRUE(lease);
    TakeErrors();
}

TEST_F(BattleDataManagerTest, TheOpeningSwapIsOfferedExceptInReplays) {
    EXPECT_TRUE(BattleUtils::IfNeedMulligan(BattleType::PVP));
    EXPECT_TRUE(BattleUtils::IfNeedMulligan(BattleType::INFI));
    // No Battle row for the selected stage: the swap is offered.
    EXPECT_TRUE(BattleUtils::IfNeedMulligan(BattleType::PVE));
    // PVP was offered the swap a moment ago. The type is unchanged, so the record agent alone
    // withdraws the offer.
    data->CreateSyncAgent(Agent::RECORD);
    EXPECT_FALSE(BattleUtils::IfNeedMulligan(BattleType::PVP));
    TakeErrors();
}

TEST_F(BattleDataManagerTest, ABattleStartReadsTheConfigurationAndItsEndDropsIt) {
    // Both files have to be in place before InitOnBattleStart, which is where they are read.
    testing_support::InstallDataFile("Config/BattleGoCache.json",
                                     std::string_view(R"({"cacheList": ["Units/Hound"]})"));
    testing_support::InstallDataFile("Config/BattleFixedSkillGroupList.json",
                                     std::string_view(R"({"idList": [3, 5]})"));
    // The type must be known before the start because it selects the state machine. FAVORCHALLENGE
    // has none, so an error is logged and the machine and operation data stay null, while the
    // board and the configuration are still set up.
    data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::FAVORCHALLENGE, false);
    data->InitOnBattleStart();
    EXPECT_TRUE(data->PreferCache("Units/Hound"));
    EXPECT_TRUE(data->CheckIsFixedSkillGroup(5));
    EXPECT_FALSE(data->CheckIsFixedSkillGroup(4));
    EXPECT_TRUE(data->BattleFullField());
    EXPECT_FALSE(data->BattleProcStateMachine());
    EXPECT_FALSE(data->OperationData());
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Create Battle StateMachine Failed!!! FAVORCHALLENGE")));

    // Any value other than 0 would do; it makes the reset at the battle's end visible.
    data->SetBattleInfoIndex(3);
    data->UnInitOnBattleEnd();
    EXPECT_FALSE(data->PreferCache("Units/Hound"));
    EXPECT_FALSE(data->CheckIsFixedSkillGroup(5));
    EXPECT_FALSE(data->BattleFullField());
    EXPECT_FALSE(data->IfInBattlePhaseNow());
    EXPECT_EQ(data->BattleInfoIndex(), 0);
    // No step of this test caches the record, so ending the battle has to do it.
    EXPECT_TRUE(data->GetLastBattleDataCache());
    TakeErrors();
}

TEST_F(BattleDataManagerTest, BrokenConfigurationFilesAreLoggedAndLeftOut) {
    testing_support::InstallDataFile("Config/BattleGoCache.json", std::string_view("{ not json"));
    data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::None, false);
    data->InitOnBattleStart();
    EXPECT_FALSE(data->PreferCache("Units/Hound"));
    // Kept in a variable because taking the errors empties the log and two checks need them.
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Contains(HasSubstr("LoadBatteResCacheInfo List Failed: ")));
    // This test installs no skill group file, and that is logged like the unreadable first file.
    // Both messages appear, so one failed load does not stop the other.
    EXPECT_THAT(errors, testing::Contains(HasSubstr("LoadBatteFixedSkillGroup List Failed: ")));
    data->UnInitOnBattleEnd();
    TakeErrors();
}

}  // namespace
}  // namespace QVClient::Battle
