/*
 * Drives the routines in which a battle phase waits for a message, a confirmed action list or the
 * end of the battle. A test starts a wait as a battle fiber, steps frames to show that it holds,
 * delivers what it waits for and steps again to see it end. Messages go through the real cache,
 * but counters replace its processors, so a test can tell which message was handled. The battle
 * end's counter also writes a result into the record.
 */
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_battle_state_acting_result.h"
#include "battle/flow/qv_battle_state_base.h"
#include "core/runtime/mem_obj_pool.h"
#include "protocol/records/battle_reconnection.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

constexpr int32_t kDeploymentStart = 25005;
constexpr int32_t kBattleEnd = 25008;
constexpr int32_t kDealStep = 25010;

// The using-declaration makes the inherited wait public in this struct, so a test can start it
// without a machine around it. OpenedResult does the same for the Result phase.
struct Opened : QVBattleStateBase {
    using QVBattleStateBase::WaitCacheDataTryingBattleEnd;
};

struct OpenedResult : QVBattleStateResult {
    using QVBattleStateResult::WaitForTheEndMessage;
};

/// A phase's wait for a round message, with the cache's own processors replaced by counters.
class BattlePhaseWaitTest : public testing_support::GameFixture {
protected:
    // The counters are registered after the cache is set up, so that they take the place of its
    // own processors.
    BattlePhaseWaitTest() {
        TimingMgr::Ins()->InitOnBattleStart();
        cache->InitOnBattleStart();
        cache->RegisterProcessor(kDeploymentStart, [this](Ref<BattleNetMsgCacheData>) { ++deploymentsHandled; });
        cache->RegisterProcessor(kDealStep, [this](Ref<BattleNetMsgCacheData>) { ++dealsHandled; });
        cache->RegisterProcessor(kBattleEnd, [this](Ref<BattleNetMsgCacheData>) {
            ++endsHandled;
            // A wait that watches the record for a result needs this write to notice the end; a
            // counter alone would not tell it.
            record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Win, 1);
        });
    }
    // Takes down in the opposite order to the constructor. Both are shared singletons, so a
    // leftover processor would point at a destroyed fixture.
    ~BattlePhaseWaitTest() override {
        cache->UnInitOnBattleEnd();
        TimingMgr::Ins()->UnInitOnBattleEnd();
    }

    // The battle fibers move with the TimingMgr update, the game clock with Step, so a frame needs
    // both.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Step();
            TimingMgr::Ins()->Update(0.0625f);
        }
    }
    // One payload type serves for all ids, because the counters never look at the message.
    void Receive(int32_t id) { cache->TryCacheMsg(id, Make<Protocol::BattleReconnectionResponse>()); }

    Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
    Ref<QVBattleData> record = Make<QVBattleData>();
    int deploymentsHandled = 0;
    int endsHandled = 0;
    int dealsHandled = 0;
};

// Three idle frames first prove that the wait does not end by itself. The end message then
// finishes it without the deployment it was started for, which is why that counter stays at 0.
TEST_F(BattlePhaseWaitTest, ABattleEndArrivingDuringTheWaitEndsIt) {
    const RoutineHandle wait = TimingMgr::RunBattleFiber(
        Opened::WaitCacheDataTryingBattleEnd(record, kDeploymentStart, cache->LocalRoundIndex));
    Frame(3);
    EXPECT_TRUE(wait.IsRunning());
    Receive(kBattleEnd);
    Frame(3);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(endsHandled, 1);
    EXPECT_EQ(deploymentsHandled, 0);
}

// Both messages are in the cache before the wait begins. The awaited one is handled and the
// routine finishes, so the end stays cached for a later wait and its counter remains 0.
TEST_F(BattlePhaseWaitTest, TheAwaitedMessageGoesFirstAndTheBattleEndIsLeftForLater) {
    Receive(kDeploymentStart);
    Receive(kBattleEnd);
    const RoutineHandle wait = TimingMgr::RunBattleFiber(
        Opened::WaitCacheDataTryingBattleEnd(record, kDeploymentStart, cache->LocalRoundIndex));
    Frame(2);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(deploymentsHandled, 1);
    EXPECT_EQ(endsHandled, 0);
}

// After the clearing the wait asks for round 0, while the first deal step opens round 1. The wait
// has to accept that step all the same, or a recovering battle would stand still.
TEST_F(BattlePhaseWaitTest, AWaitForRoundZeroFindsTheDealStepThatACleanCacheFilesUnderRoundOne) {
    // A live fight recovering from a reconnect empties the cache, which starts again at round 0.
    cache->ClearCacheMsg();
    const RoutineHandle wait =
        TimingMgr::RunBattleFiber(Opened::WaitCacheDataTryingBattleEnd(record, kDealStep, cache->LocalRoundIndex));
    Frame(2);
    EXPECT_TRUE(wait.IsRunning());
    Receive(kDealStep);
    Frame(2);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(dealsHandled, 1);
}

TEST_F(BattlePhaseWaitTest, EachRoundWaitEndsOnceItsListIsConfirmedOrTheBattleHasAResult) {
    using Wait = Routine (QVBattleData::*)();
    // Each row pairs a wait with the one change that should end it, written as a lambda on the
    // record so that rows can touch different rounds and lists.
    struct Case {
        const char* name;
        Wait wait;
        std::function<void(QVBattleData&)> arrive;
    };
    const Case cases[] = {
        {"start acting, here", &QVBattleData::WaitStartRoundActingLocalValid,
         [](QVBattleData& r) { r.StartRound()->ActActionList->SetLocalConfirmed(); }},
        {"start acting, server", &QVBattleData::WaitStartRoundActingServerValid,
         [](QVBattleData& r) { r.StartRound()->ActActionList->SetServerConfirmed(); }},
        {"deal", &QVBattleData::WaitNormalRoundDealValid,
         [](QVBattleData& r) { r.CurrentNormalRound()->CachedActionList->SetServerConfirmed(); }},
        {"acting, here", &QVBattleData::WaitNormalRoundActingLocalValid,
         [](QVBattleData& r) { r.CurrentNormalRound()->ActActionList->SetLocalConfirmed(); }},
        {"acting, server", &QVBattleData::WaitNormalRoundActingServerValid,
         [](QVBattleData& r) { r.CurrentNormalRound()->ActActionList->SetServerConfirmed(); }},
        {"next round", &QVBattleData::WaitNextNormalRoundValid,
         [](QVBattleData& r) { r.safeGetNormalRoundDataByServerRoundNum(2); }},
    };
    // Each wait runs twice, once ended by its own data and once by a result, since a battle that
    // is over will not deliver the data any more.
    for (const Case& c : cases) {
        for (bool byResult : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (byResult ? " by a result" : ""));
            // A fresh record for each pass, because a confirmed list or a result left from the
            // last one would end the wait at once.
            const Ref<QVBattleData> battle = MemObjPool<QVBattleData>::GetObj();
            // Round 1 must exist, since the deal and acting rows reach into the current normal
            // round. The row for the next round then creates round 2.
            battle->safeGetNormalRoundDataByServerRoundNum(1);
            const RoutineHandle wait = TimingMgr::RunBattleFiber(((*battle).*c.wait)());
            Frame(3);
            EXPECT_TRUE(wait.IsRunning());
            if (byResult) {
                battle->SyncBattleResult(QVBattleData::E_BATTLERESULT::Lose, 1);
            } else {
                c.arrive(*battle);
            }
            Frame(2);
            EXPECT_FALSE(wait.IsRunning());
            battle->ReturnToPool();
        }
    }
}

TEST_F(BattlePhaseWaitTest, TheWaitForTheBattleEndRunsItsHandlerOnceItComes) {
    const RoutineHandle wait = TimingMgr::RunBattleFiber(record->WaitProcessBattleEndMsg());
    Frame(3);
    EXPECT_TRUE(wait.IsRunning());
    Receive(kBattleEnd);
    Frame(2);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(endsHandled, 1);
}

// The wait gives up only when both measures have run out. Forty frames of 0.1 seconds are 4
// seconds of frame time, yet the wait must still be running, because little real time has passed.
TEST_F(BattlePhaseWaitTest, ABattleTakenUpAfterItsEndWaitsForItsEndByFramesAndTheServersSecondsBoth) {
    // Told before the wait, told during it, or not told again: the server tells an end only once.
    enum class Told { Before, During, Never };
    SetFrameTime(0.1);
    for (const Told told : {Told::Before, Told::During, Told::Never}) {
        SCOPED_TRACE(static_cast<int>(told));
        // The end message of the previous pass must not be found by this one.
        cache->ClearCacheMsg();
        const Ref<OpenedResult> result = Make<OpenedResult>();
        if (told == Told::Before) Receive(kBattleEnd);
        const RoutineHandle wait = TimingMgr::RunBattleFiber(result->WaitForTheEndMessage());
        if (told == Told::Before) {
            // No frame has been stepped yet, so the wait has to finish within the call that starts
            // it.
            EXPECT_FALSE(wait.IsRunning()) << "a battle whose end has come waits for it";
            continue;
        }
        // Far more than the wait's seconds pass in the game's frames, but too few frames for the server.
        Frame(40);
        ASSERT_TRUE(wait.IsRunning()) << "the wait gave up after the game's seconds alone";
        if (told == Told::During) {
            Receive(kBattleEnd);
            Frame(2);
            EXPECT_FALSE(wait.IsRunning());
            // Never comes last in the list, so the log is still free of the give-up line when this
            // pass looks.
            EXPECT_EQ(TimesLogged("no end message came"), 0);
            continue;
        }
        // Frames in which no game time passes, while the server's seconds run on; the battle's routines step with
        // each.
        StepStillUntil([&wait] {
            TimingMgr::Ins()->Update(0);
            return !wait.IsRunning();
        });
        EXPECT_EQ(TimesLogged("no end message came in"), 1);
        EXPECT_EQ(TimesLogged("heard meanwhile: none"), 1);
    }
}

}  // namespace
}  // namespace QVClient::Battle
