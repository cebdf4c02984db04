/*
 * Drives the battle message cache with hand-made server messages and checks where they are filed
 * and when their processors run. A message goes in by id, is filed under a round the cache counts
 * itself, and is later handed to the processor of that id, either directly or by a waiting fiber.
 * The cache is a singleton shared by all tests, so the fixture starts it for a battle and ends it
 * again around each one. The second fixture also installs a battle record, which the processors
 * write to and whose result ends the waits.
 */
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "core/app/qv_timer_mgr.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/records/battle_flow.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

constexpr int32_t kDeploymentStart = 25005;
constexpr int32_t kFightStart = 25007;
constexpr int32_t kFightStep = 25011;
constexpr int32_t kDealStep = 25010;

class MessageCacheTest : public testing_support::GameFixture {
protected:
    MessageCacheTest() { cache->InitOnBattleStart(); }
    ~MessageCacheTest() override { cache->UnInitOnBattleEnd(); }

    // The entry found is thrown away, so only its presence under this id and round counts.
    bool Cached(int32_t id, int32_t round) const {
        Ref<BattleNetMsgCacheData> data;
        return cache->TryGetCacheData(id, round, data);
    }

    const Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
};

TEST_F(MessageCacheTest, RoundMessagesAreFiledUnderLocalRounds) {
    struct Arrival {
        int32_t id;
        int32_t localRoundAfter;
    };
    // A fight start moves the local round on, while the other ids join the current round if they
    // have no entry there. The second deal step thus lands in round 2, which the fight start
    // before it opened.
    const Arrival arrivals[] = {{kDealStep, 1}, {kDeploymentStart, 1}, {kFightStart, 2}, {kFightStep, 2},
                                {kDealStep, 2}, {kDeploymentStart, 2}, {kFightStart, 3}};
    for (const auto& [id, localRoundAfter] : arrivals) {
        SCOPED_TRACE(id);
        // The payload type is the same for every id, because filing goes by the id passed in.
        cache->TryCacheMsg(id, Make<Protocol::DealStepResponse>());
        EXPECT_EQ(cache->LocalRoundIndex, localRoundAfter);
        EXPECT_TRUE(Cached(id, localRoundAfter));
    }
    // The last arrival was a fight start that nothing has processed yet, so the flag is still up.
    EXPECT_TRUE(cache->IsProcessingFightMsg());
}

TEST_F(MessageCacheTest, RepeatedMessageOpensTheNextRoundAndADuplicateIsDropped) {
    cache->TryCacheMsg(kDealStep, Make<Protocol::DealStepResponse>());
    cache->TryCacheMsg(kDealStep, Make<Protocol::DealStepResponse>());
    EXPECT_EQ(cache->LocalRoundIndex, 2);
    EXPECT_TRUE(Cached(kDealStep, 1));
    EXPECT_TRUE(Cached(kDealStep, 2));

    // A deployment start whose round already holds one, after the local round moved on past it and back.
    cache->TryCacheMsg(kDeploymentStart, Make<Protocol::DeploymentStartResponse>());
    cache->LocalRoundIndex = 2;
    // The deployment start was filed under round 2. Setting its own index back to 1 hides that
    // from the repeat check, which would otherwise open round 3, so the next one meets the
    // occupied slot in round 2.
    cache->mMsgCacheDict.at(kDeploymentStart)->CurRoundIndex = 1;
    cache->TryCacheMsg(kDeploymentStart, Make<Protocol::DeploymentStartResponse>());
    EXPECT_EQ(TimesLogged("Cache Msg Fail!!!  Duplicate Round Index: 2, Msg Id: DEPLOYMENT_START_REP"), 1);
}

TEST_F(MessageCacheTest, NothingIsCachedOutsideABattleAndClearingRestartsTheRounds) {
    cache->TryCacheMsg(kDealStep, Make<Protocol::DealStepResponse>());
    // Taken before clearing, so that the test can still ask about the entry once the dictionary
    // has let go of it.
    const Lease<BattleNetMsgCacheInfo> info = cache->mMsgCacheDict.at(kDealStep);
    cache->ClearCacheMsg();
    EXPECT_TRUE(info.Expired());
    EXPECT_EQ(cache->LocalRoundIndex, 0);
    EXPECT_TRUE(cache->isStartCache);

    // The fixture's destructor makes this call again, so ending a battle twice has to work.
    cache->UnInitOnBattleEnd();
    cache->TryCacheMsg(kDealStep, Make<Protocol::DealStepResponse>());
    EXPECT_TRUE(cache->mMsgCacheDict.empty());
    EXPECT_EQ(cache->LocalRoundIndex, 0);
}

TEST_F(MessageCacheTest, ProcessorRunsOnceTheMessageIsThereAndTheMessageStays) {
    int runs = 0;
    // The lambda holds the counter by reference and must not be called after this test body has
    // returned.
    cache->RegisterProcessor(kDealStep, [&](Ref<BattleNetMsgCacheData>) { ++runs; });
    EXPECT_FALSE(cache->TryProcessCacheData(kDealStep, 1));
    cache->TryCacheMsg(kDealStep, Make<Protocol::DealStepResponse>());
    EXPECT_TRUE(cache->TryProcessCacheData(kDealStep, 1));
    EXPECT_TRUE(cache->TryProcessCacheData(kDealStep, 1));
    EXPECT_EQ(runs, 2);
}

/// These run through the battle record of the data singleton.
class MessageCacheWaitTest : public MessageCacheTest {
protected:
    MessageCacheWaitTest() { BattleDataManager::Ins()->SetBattleData(record); }
    // Runs before the base destructor, so the singleton drops the record while the cache is still
    // started. The record is detached first and only then goes back to the pool, where it may be
    // reused.
    ~MessageCacheWaitTest() override {
        BattleDataManager::Ins()->SetBattleData(nullptr);
        record->ReturnToPool();
    }

    const Ref<QVBattleData> record = MemObjPool<QVBattleData>::GetObj();
};

TEST_F(MessageCacheWaitTest, AWaitForALaterRoundWaitsUntilItIsReachedOrTheBattleEnds) {
    int runs = 0;
    cache->RegisterProcessor(kDealStep, [&](Ref<BattleNetMsgCacheData>) { ++runs; });
    // Nothing is cached yet, so the fiber keeps waiting. The deal step is then filed under round
    // 1, which is enough for a wait given 0.
    const RoutineHandle wait = TimingMgr::RunProcedureFiber(cache->WaitProcessCacheData(kDealStep, 0));
    Step(3);
    EXPECT_TRUE(wait.IsRunning());
    cache->TryCacheMsg(kDealStep, Make<Protocol::DealStepResponse>());
    ASSERT_TRUE(StepUntil([&] { return !wait.IsRunning(); }));
    EXPECT_EQ(runs, 1);

    const RoutineHandle later = TimingMgr::RunProcedureFiber(cache->WaitProcessCacheData(kDealStep, 5));
    Step(3);
    EXPECT_TRUE(later.IsRunning());
    // Round 5 is never reached. The surrender ends the wait instead, without running the
    // processor, so the count stays at 1.
    record->Surrender();
    ASSERT_TRUE(StepUntil([&] { return !later.IsRunning(); }));
    EXPECT_EQ(runs, 1);
}

TEST_F(MessageCacheWaitTest, TheLateMessageWatchRunsOnceAndNotAfterAResult) {
    cache->TryStartWaitMsgCo("Recon_WaitDealMsg", -3);
    const RoutineHandle first = cache->waitMsgCo;
    EXPECT_TRUE(first.IsRunning());
    // While one watch is running a second start is ignored, so the handle stays the same and the
    // 60 has no effect.
    cache->TryStartWaitMsgCo("Recon_WaitDealMsg", 60);
    EXPECT_EQ(cache->waitMsgCo, first);
    cache->TryStopWaitMsgCo();
    EXPECT_FALSE(first.IsRunning());

    record->Surrender();
    cache->TryStartWaitMsgCo("Recon_WaitDealMsg", 60);
    EXPECT_FALSE(cache->waitMsgCo.IsRunning());
    EXPECT_EQ(TimesLogged("StartReconnect"), 0);
}

TEST_F(MessageCacheWaitTest, TheLateMessageWatchWaitsItsExtraTimeAndAsksNothingOnceTheBattleHasEnded) {
    const double waiting = 2 + QVNetManager::Ins()->CONNECT_WAITTIME();
    cache->TryStartWaitMsgCo("Recon_WaitActingMsg", 2);
    const RoutineHandle watch = cache->waitMsgCo;
    StepSeconds(waiting - 0.25);
    EXPECT_TRUE(watch.IsRunning());
    // Comes a quarter second before the watch is due, so the watch runs out its full time and
    // finds the battle over only at the end.
    record->Surrender();
    StepSeconds(0.5);
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(TimesLogged("Recon_WaitActingMsg"), 0);
}

TEST_F(MessageCacheWaitTest, ProcessorsFeedTheRecord) {
    auto deal = Make<Protocol::DealStepResponse>();
    // This is the server's round number. The cache files the message under local round 1, while
    // the record is addressed by 2.
    deal->roundNum = 2;
    cache->TryCacheMsg(kDealStep, deal);
    ASSERT_TRUE(cache->TryProcessCacheData(kDealStep, 1));
    const auto round = record->safeGetNormalRoundDataByServerRoundNum(2);
    EXPECT_TRUE(round->CachedActionList->IsServerValid());

    auto oldStart = Make<Protocol::FightStartResponse>();
    oldStart->roundNum = 0;
    cache->TryCacheMsg(kFightStart, oldStart);
    EXPECT_TRUE(cache->TryProcessCacheData(kFightStart, cache->LocalRoundIndex));
    auto step = Make<Protocol::FightStepResponse>();
    step->roundNum = 2;
    cache->TryCacheMsg(kFightStep, step);
    ASSERT_TRUE(cache->TryProcessCacheData(kFightStep, cache->LocalRoundIndex));
    EXPECT_EQ(record->CurrentNormalRoundNum(), 2);
    EXPECT_FALSE(cache->IsProcessingFightMsg());
    EXPECT_TRUE(round->ActActionList->IsServerValid());
    for (const int32_t impossible : {0, -3, 1 << 30}) {
        SCOPED_TRACE(impossible);
        auto bad = Make<Protocol::FightStepResponse>();
        bad->roundNum = impossible;
        // Each new fight start opens a fresh local round, so the bad step gets a slot of its own
        // instead of meeting the one from the pass before.
        cache->TryCacheMsg(kFightStart, Make<Protocol::FightStartResponse>());
        cache->TryCacheMsg(kFightStep, bad);
        // The message counts as processed even though the record rejects its round number; the
        // current round then stays at 2.
        ASSERT_TRUE(cache->TryProcessCacheData(kFightStep, cache->LocalRoundIndex));
        EXPECT_TRUE(TakeError(Format("safeGetNormalRoundDataByServerRoundNum Failed : {0}", impossible)));
        EXPECT_EQ(record->CurrentNormalRoundNum(), 2);
    }

    auto end = Make<Protocol::BattleEndResponse>();
    end->winInfo = 7;  // no result the client knows
    cache->TryCacheMsg(25008, end);
    EXPECT_TRUE(cache->TryProcessCacheData(25008, cache->LocalRoundIndex));
    EXPECT_TRUE(TakeError("Battle Result : 7 is no result"));
    EXPECT_FALSE(record->HasBattleResult());
    // The cached message is this same object, so the change is seen without caching it again.
    end->winInfo = 3;
    EXPECT_TRUE(record->TryProcessBattleEndMsg());
    EXPECT_EQ(record->BattleResult(), QVBattleData::E_BATTLERESULT::Draw);
    EXPECT_EQ(TimesLogged("Battle Result : Draw ResultRound : 0"), 1);
}

TEST_F(MessageCacheWaitTest, ADeploymentStartGrantsItsTimeLessWhatItWaitedInTheCacheAndMarksTheNewCards) {
    record->SetCurrentNormalRoundNum(1);
    const auto round = record->safeGetNormalRoundDataByServerRoundNum(1);
    ASSERT_TRUE(round);
    const Ref<BattlePlayerData> own = record->MySelf();
    ASSERT_TRUE(own);
    constexpr int64_t kTicksPerSecond = 10'000'000;
    auto start = Make<Protocol::DeploymentStartResponse>();
    // The waiting time travels in ticks: 30 seconds are 300,000,000.
    start->waitingTime = 30 * kTicksPerSecond;
    start->dealCached->push_back(61);
    cache->TryCacheMsg(kDeploymentStart, start);
    cache->TryCacheEmbattleTimeout(start->waitingTime);
    EXPECT_EQ(cache->embatttleTimeout, 30 * kTicksPerSecond);

    // The phase takes the message four seconds after it came.
    StepSeconds(4.2);
    // Read after the wait, since the deadline is in whole seconds from the moment of processing.
    // With 4 of the 30 seconds used up in the cache, it is now + 26.
    const auto now = static_cast<int32_t>(QVTimerMgr::Ins()->RealTimeStamp());
    ASSERT_TRUE(cache->TryProcessCacheData(kDeploymentStart, cache->LocalRoundIndex));
    EXPECT_EQ(round->TimeOut, now + 30 - 4);
    EXPECT_TRUE(own->CheckIsNewHandCard(61));
    EXPECT_FALSE(own->CheckIsNewHandCard(62));
}

}  // namespace
}  // namespace QVClient::Battle
