/*
 * Checks how single battle phases choose their next transition, without running a whole state
 * machine. Each check takes a phase from the pool, asks it one question against a record standing
 * at round 3, and returns it. Two tables cover the answer to a weak reconnect and the normal way
 * out of a phase; the tests between them cover the round index a deployment waits on. The message
 * cache is a shared singleton, so tests that move its round index set it back to 0 before they
 * end.
 */
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_battle_state_acting_result.h"
#include "battle/flow/qv_battle_state_change_deal.h"
#include "battle/flow/qv_battle_state_embattle.h"
#include "battle/flow/qv_battle_state_init_pre.h"
#include "net/routing/reconnect_events.h"
#include "protocol/records/battle_flow.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

using Phase = QVBattleStateMachineBase::E_STATEENUM;
using Evt = QVBattleStateMachineBase::E_TRANSITIONEVT;

class BattlePhaseReconnectTest : public testing_support::GameFixture {
public:
    // The record is put at round 3 first, because the local rounds and end rounds in the tables
    // are measured against it. With the record at 3, a local round of 2 is behind, 3 is level and
    // 4 is ahead.
    BattlePhaseReconnectTest() {
        record->SetCurrentNormalRoundNum(3);
        wData->Define(record, 0);
    }
    // The working data came from the pool and has to go back there; the record was built with
    // Make, so it needs no such step.
    ~BattlePhaseReconnectTest() override { wData->ReturnToPool(); }

    // Builds the reconnect event by hand and passes it straight to the phase, so no event service
    // or running machine takes part. A template lets phases of different classes share one member
    // function signature, which is what the table of cases needs.
    template <class State>
    Evt Answer(Phase target, int32_t localRound) {
        const Ref<State> state = MemObjPool<State>::GetObj();
        EventBattleWeakReconSuc evt{.LocalRound = localRound, .TargetState = target};
        const Evt answer = state->OnReconnect(evt, wData);
        state->ReturnToPool();
        return answer;
    }

    Ref<QVBattleData> record = Make<QVBattleData>();
    Ref<BattleWorkingData> wData = MemObjPool<BattleWorkingData>::GetObj();
};

// The target phase picks the answer, and a pair the phase has no transition for gives
// RECON_EVT_END. Acting to Acting also looks at the round: local round 2 against the record's 3
// gives RECON_ACTING_2_ACTING, while 3 and 4 leave the phase as it is.
TEST_F(BattlePhaseReconnectTest, EachPhaseAnswersAWeakReconnectByTheTargetPhase) {
    struct Case {
        // A pointer to an instantiation of Answer, so that the phase class itself can vary from
        // row to row.
        Evt (BattlePhaseReconnectTest::*answer)(Phase, int32_t);
        const char* phase;
        Phase target;
        int32_t localRound;
        Evt expected;
    };
    using T = BattlePhaseReconnectTest;
    const Case cases[] = {
        {&T::Answer<QVSyncBattleStateActing>, "Acting", Phase::Embattle, 3, Evt::RECON_ACTING_2_EMBATTLE},
        {&T::Answer<QVSyncBattleStateActing>, "Acting", Phase::Acting, 2, Evt::RECON_ACTING_2_ACTING},
        {&T::Answer<QVAsyncBattleStateActing>, "Acting", Phase::Acting, 3, Evt::RECON_EVT_END},
        {&T::Answer<QVAsyncBattleStateActing>, "Acting", Phase::Acting, 4, Evt::RECON_EVT_END},
        {&T::Answer<QVSyncBattleStateActing>, "Acting", Phase::Result, 3, Evt::RECON_ACTING_2_RESULT},
        {&T::Answer<QVSyncBattleStateActing>, "Acting", Phase::Deal, 1, Evt::RECON_EVT_END},
        {&T::Answer<QVSyncBattleStateEmbattle>, "Embattle", Phase::Embattle, 3, Evt::RECON_EMBATTLE_2_EMBATTLE},
        {&T::Answer<QVAsyncBattleStateEmbattle>, "Embattle", Phase::Acting, 3, Evt::RECON_EMBATTLE_2_ACTING},
        {&T::Answer<QVSyncBattleStateEmbattle>, "Embattle", Phase::Result, 3, Evt::RECON_EMBATTLE_2_RESULT},
        {&T::Answer<QVSyncBattleStateEmbattle>, "Embattle", Phase::ChangeCard, 3, Evt::RECON_EVT_END},
        {&T::Answer<QVSyncBattleStateChangeCard>, "ChangeCard", Phase::Result, 3, Evt::RECON_CHANGE_2_RESULT},
        {&T::Answer<QVBattleStateInit>, "Init", Phase::Acting, 1, Evt::RECON_EVT_END},
        {&T::Answer<QVBattleStatePre>, "Pre", Phase::Embattle, 1, Evt::RECON_EVT_END},
        {&T::Answer<QVSyncBattleStateDeal>, "Deal", Phase::Acting, 1, Evt::RECON_EVT_END},
        {&T::Answer<QVBattleStateResult>, "Result", Phase::Result, 1, Evt::RECON_EVT_END},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " to " << static_cast<int32_t>(c.target) << " at round "
                                        << c.localRound);
        EXPECT_EQ((this->*c.answer)(c.target, c.localRound), c.expected);
    }
}

TEST_F(BattlePhaseReconnectTest, AReconnectIntoActingFromDeploymentForgetsTheFightStartBeingHandled) {
    // The flag is raised by hand as if a fight start were half handled. The answer has to lower it
    // in the shared cache, since the phase object that gave the answer is already back in the
    // pool.
    BattleNetMsgCacheManager::Ins()->SetIsProcessingFightMsg(true);
    EXPECT_EQ(Answer<QVAsyncBattleStateEmbattle>(Phase::Acting, 3), Evt::RECON_EMBATTLE_2_ACTING);
    EXPECT_FALSE(BattleNetMsgCacheManager::Ins()->IsProcessingFightMsg());
}

// The index to wait on depends on whether a fight message is in hand. With the cache at round 4 it
// is 4 while one is being handled, and 5, the following round, once none is.
TEST_F(BattlePhaseReconnectTest, TheDeploymentWaitsForFightMessagesOfTheRoundBeingHandled) {
    const Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
    const Ref<QVSyncBattleStateEmbattle> state = MemObjPool<QVSyncBattleStateEmbattle>::GetObj();
    cache->LocalRoundIndex = 4;
    cache->SetIsProcessingFightMsg(true);
    state->CacheMsgRoundIndex(wData);
    EXPECT_EQ(state->cacheRoundIndex, 4);
    cache->SetIsProcessingFightMsg(false);
    state->CacheMsgRoundIndex(wData);
    EXPECT_EQ(state->cacheRoundIndex, 5);
    // The cache outlives this test, so the index must not leak into the next one.
    cache->LocalRoundIndex = 0;
    state->ReturnToPool();
}

TEST_F(BattlePhaseReconnectTest, AReconnectIntoTheNextDeploymentAfterALostFightStepWaitsForThatRoundsFight) {
    // Rounds 1 and 2 whole, then round 3's fight start: its fight step is lost with the link, and the reconnect sends
    // round 4's deal and deployment start again before its answer, which finds the battle deploying.
    constexpr int32_t kDeal = 25010, kDeploymentStart = 25005, kFightStart = 25007, kFightStep = 25011;
    const Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
    cache->InitOnBattleStart();
    // Thirteen ids go in: four for round 1, four for round 2, three for round 3 without its fight
    // step, and two for round 4. The cache files them by id and order, so the same payload type
    // serves for them all.
    for (const int32_t id : {kDeal, kDeploymentStart, kFightStart, kFightStep, kDeal, kDeploymentStart, kFightStart,
                             kFightStep, kDeal, kDeploymentStart, kFightStart, kDeal, kDeploymentStart})
        cache->TryCacheMsg(id, Make<Protocol::DealStepResponse>());
    // The local round is still 3, though the cache has already taken in the start of round 4.
    EXPECT_EQ(Answer<QVSyncBattleStateEmbattle>(Phase::Embattle, 3), Evt::RECON_EMBATTLE_2_EMBATTLE);

    const Ref<QVSyncBattleStateEmbattle> state = MemObjPool<QVSyncBattleStateEmbattle>::GetObj();
    state->CacheMsgRoundIndex(wData);
    // Round 4's fight comes after the answer; the deployment must wait for it, not for round 3's lost step.
    cache->TryCacheMsg(kFightStart, Make<Protocol::FightStartResponse>());
    cache->TryCacheMsg(kFightStep, Make<Protocol::FightStepResponse>());
    Ref<BattleNetMsgCacheData> data;
    // The phase's index is compared with the cache's own after the fight has come, and the lookup
    // then proves that the fight step is filed under that very index. An index left at round 3
    // would find nothing, because that step never arrived.
    EXPECT_EQ(state->cacheRoundIndex, cache->LocalRoundIndex);
    EXPECT_TRUE(cache->TryGetCacheData(kFightStep, state->cacheRoundIndex, data));
    state->ReturnToPool();
    cache->UnInitOnBattleEnd();
    cache->LocalRoundIndex = 0;
}

// The counterpart of Answer for the normal way out: it asks for the transition without entering
// the phase, so the result depends on the record alone.
template <class State>
Evt NextOf(Ref<BattleWorkingData> wData) {
    const Ref<State> state = MemObjPool<State>::GetObj();
    const Evt next = state->GetTransitionEvent(wData);
    state->ReturnToPool();
    return next;
}

// End round 5 means a result that is known but not yet reached, and 3 one that is due now. Live
// Deal and live Acting leave for the result in both cases, AI Deal and AI or replay Acting wait
// until the round is reached, and live Embattle goes on to the fight at 5 but to the result at 3.
// AI Embattle at 3 still plays a fight whose actions have come.
TEST_F(BattlePhaseReconnectTest, EachPhaseChoosesTheResultByItsFlavoursTestOfTheBattleEnd) {
    // Round 3 is current; a result names its end round, and the round's fight actions may have come.
    enum class Fight { Missing, Confirmed };
    struct Case {
        Evt (*next)(Ref<BattleWorkingData>);
        const char* phase;
        int32_t endRound;  // 0: no result yet
        Fight fight;
        Evt expected;
    };
    const Case cases[] = {
        {&NextOf<QVSyncBattleStateChangeCard>, "ChangeCard", 0, Fight::Missing, Evt::CHANGE_2_DEAL},
        {&NextOf<QVBattleStateChangeCard>, "ChangeCard", 5, Fight::Missing, Evt::CHANGE_2_RESULT},
        {&NextOf<QVSyncBattleStateDeal>, "live Deal", 0, Fight::Missing, Evt::DEAL_2_EMBATTLE},
        {&NextOf<QVSyncBattleStateDeal>, "live Deal", 5, Fight::Missing, Evt::DEAL_2_RESULT},
        {&NextOf<QVAsyncBattleStateDeal>, "AI Deal", 5, Fight::Missing, Evt::DEAL_2_EMBATTLE},
        {&NextOf<QVAsyncBattleStateDeal>, "AI Deal", 3, Fight::Missing, Evt::DEAL_2_RESULT},
        {&NextOf<QVRecordBattleStateDeal>, "replay Deal", 5, Fight::Missing, Evt::DEAL_2_RESULT},
        {&NextOf<QVSyncBattleStateEmbattle>, "live Embattle", 0, Fight::Missing, Evt::EMBATTLE_2_ACTING},
        {&NextOf<QVSyncBattleStateEmbattle>, "live Embattle", 5, Fight::Missing, Evt::EMBATTLE_2_ACTING},
        {&NextOf<QVSyncBattleStateEmbattle>, "live Embattle", 3, Fight::Missing, Evt::EMBATTLE_2_RESULT},
        {&NextOf<QVAsyncBattleStateEmbattle>, "AI Embattle", 3, Fight::Confirmed, Evt::EMBATTLE_2_ACTING},
        {&NextOf<QVRecordBattleStateEmbattle>, "replay Embattle", 3, Fight::Missing, Evt::EMBATTLE_2_RESULT},
        {&NextOf<QVSyncBattleStateActing>, "live Acting", 0, Fight::Confirmed, Evt::ACTING_2_DEAL},
        {&NextOf<QVSyncBattleStateActing>, "live Acting", 5, Fight::Confirmed, Evt::ACTING_2_RESULT},
        {&NextOf<QVAsyncBattleStateActing>, "AI Acting", 5, Fight::Confirmed, Evt::ACTING_2_DEAL},
        {&NextOf<QVRecordBattleStateActing>, "replay Acting", 5, Fight::Confirmed, Evt::ACTING_2_DEAL},
        {&NextOf<QVRecordBattleStateActing>, "replay Acting", 3, Fight::Confirmed, Evt::ACTING_2_RESULT},
        {&NextOf<QVBattleStateResult>, "Result", 3, Fight::Confirmed, Evt::NORMAL_TRANSITION_END},
    };
    const Ref<QVNormalBattleRound> round = record->safeGetNormalRoundDataByServerRoundNum(3);
    // The loop goes through both pointers on each row, so a missing round has to stop the test
    // here.
    ASSERT_TRUE(round && round->ActActionList);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << ", end round " << c.endRound);
        // Both the result and the play index are written on each row, because the rows share one
        // record and would otherwise inherit the previous row's state.
        record->SyncBattleResult(c.endRound ? QVBattleData::E_BATTLERESULT::Win : QVBattleData::E_BATTLERESULT::None,
                                 c.endRound);
        // Index 0 stands for a fight whose actions have come and -1 for one that has none.
        round->ActActionList->SetCurPlayIndex(c.fight == Fight::Confirmed ? 0 : -1);
        EXPECT_EQ(c.next(wData), c.expected);
    }
}

}  // namespace
}  // namespace QVClient::Battle
