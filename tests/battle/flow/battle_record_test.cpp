/*
 * Exercises the battle record: its rounds, action lists, deadlines, player actions, result and the
 * way it takes in a reconnection reply. The fixture takes a record from the pool and registers it
 * with the data manager, since reconnect handling looks the battle up there. Rounds are created by
 * server number and the data phase selects which action list is read. Replies from the server are
 * built by hand, and listeners collect the events with which the record answers them. Tests that
 * install an agent or a machine take it out again before they end.
 */
#include <cmath>
#include <limits>

#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/battle_record_manager.h"
#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_battle_state_machine_base.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/players/side_player_data.h"
#include "battle/model/units/zr_card.h"
#include "core/app/qv_timer_mgr.h"
#include "core/runtime/mem_obj_pool.h"
#include "events/qv_scope.h"
#include "net/login/login_events.h"
#include "net/routing/reconnect_events.h"
#include "protocol/records/battle_action.h"
#include "protocol/records/battle_reconnection.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace QVClient::Battle {
namespace {

using Phase = QVBattleData::BattleDataPhase;
using Result = QVBattleData::E_BATTLERESULT;

class BattleRecordTest : public testing_support::GameFixture {
protected:
    // Penalty steps of 2 seconds with a ceiling of 100 are loaded as the table values that the
    // deadline tests calculate with.
    BattleRecordTest() {
        testing_support::InstallTables({{"GlobalDefines", R"({ Key = "PunishStepTime", Value = "2" },
                                                             { Key = "PunishMaxTime", Value = "100" })"}});
        testing_support::LoadTables();
        BattleDataManager::Ins()->SetBattleData(record);
    }
    // The manager lets go first, so that it never holds a record that is already back in the pool.
    ~BattleRecordTest() override {
        BattleDataManager::Ins()->SetBattleData(nullptr);
        record->ReturnToPool();
    }

    // Cut to whole seconds, so that it can be compared with the record's integer deadlines.
    static int32_t Now() { return static_cast<int32_t>(std::trunc(QVTimerMgr::Ins()->RealTimeStamp())); }

    // Side and starting place go into the position pointer and the destination into the index.
    // Push(1, 2, 5) is therefore the action that the triple {1, 2, 5} names when pushes are
    // removed.
    Ref<BattleDeploymentAction> Push(int32_t side, int32_t from, int32_t to) {
        Ref<BattleDeploymentAction> push = MemObjPool<BattleDeploymentAction>::GetObj();
        push->actionType = Protocol::DeployActionSimple::ActionType::PUSH;
        push->GenericFieldPtr = BattlePosPointer(side, from);
        push->GenericIndex = to;
        return push;
    }

    const Ref<QVBattleData> record = MemObjPool<QVBattleData>::GetObj();
};

// The round number is 1 although no normal round exists yet, so CurrentNormalRound gives null. In
// the start phase RoundNumber reports 0 instead, the number of the start round. Going to the next
// round finds none and leaves the number at 1.
TEST_F(BattleRecordTest, AFreshRecordStandsBeforeTheFirstRound) {
    EXPECT_EQ(record->CurrentNormalRoundNum(), 1);
    EXPECT_EQ(record->RoundNumber(), 1);
    record->CurrentDataPhase = Phase::E_STARTROUND;
    EXPECT_EQ(record->RoundNumber(), 0);
    EXPECT_EQ(record->CurrentNormalRound(), nullptr);
    EXPECT_TRUE(record->RoundNotBegin());
    ASSERT_NE(record->StartRound(), nullptr);
    EXPECT_EQ(record->StartRound()->RoundNum, 0);
    record->GotoNextRound();
    EXPECT_EQ(record->CurrentNormalRoundNum(), 1);
    EXPECT_EQ(record->PlayerCount(), 2);
    // With no result there is no end round, and the invalid marker stands in for it.
    EXPECT_EQ(record->SyncEndRound(), GlobalDataDefine::INVALID_INT);
}

// The sequence is called once per step and gives null at the end. It looks at the list anew on
// each call, so callers may add or remove players during the walk.
TEST_F(BattleRecordTest, PlayersAreWalkedOneStepAtATimeOverTheLiveList) {
    const QVBattleData::PlayerDataSequence players = record->ForEachBattlePlayerData();
    EXPECT_EQ(players(), record->MySelf());
    // What a step does to the list shows in the next one: a player added now is still reached.
    const Ref<BattlePlayerData> extra = MemObjPool<BlindCardPlayerData>::GetObj();
    record->mListPlayerData->push_back(extra);
    EXPECT_EQ(players(), record->Opponent());
    EXPECT_EQ(players(), extra);
    EXPECT_EQ(players(), nullptr);
    // The extra player leaves the list before returning to its pool, so that the record does not
    // return it a second time.
    record->mListPlayerData->pop_back();
    extra->ReturnToPool();

    const QVBattleData::PlayerDataSequence shortened = record->ForEachBattlePlayerData();
    EXPECT_EQ(shortened(), record->MySelf());
    const Ref<BattlePlayerData> opponent = record->mListPlayerData->back();
    record->mListPlayerData->pop_back();
    // The second player was removed after the first step, so the walk ends early instead of
    // reading past the list.
    EXPECT_EQ(shortened(), nullptr);
    // Put back so that the record is whole again when the fixture returns it.
    record->mListPlayerData->push_back(opponent);
}

// The server number is the index in the list, with the start round at 0. Asking for round 3
// therefore makes four slots, and those of 1 and 2 stay null.
TEST_F(BattleRecordTest, RoundsAreCreatedByTheirServerNumber) {
    ASSERT_NE(record->safeGetNormalRoundDataByServerRoundNum(3), nullptr);
    EXPECT_EQ(record->RoundDataList->size(), 4u);
    EXPECT_EQ(record->RoundDataList->at(1), nullptr);
    EXPECT_EQ(record->CurrentNormalRound(), nullptr);
    // The next number is 2, whose slot is empty, so there is no valid next round even though round
    // 3 exists.
    EXPECT_FALSE(record->IsNextRoundValid());
    record->GotoNextRound();
    // From 1 the record goes straight to 3, passing over the empty slot of round 2.
    EXPECT_EQ(record->CurrentNormalRoundNum(), 3);
    ASSERT_NE(record->CurrentNormalRound(), nullptr);
    EXPECT_EQ(record->CurrentNormalRound()->RoundNum, 3);

    // Slot 0 belongs to the start round, so it is refused as a normal round.
    EXPECT_EQ(record->safeGetNormalRoundDataByServerRoundNum(0), nullptr);
    EXPECT_TRUE(TakeError("safeGetNormalRoundDataByServerRoundNum Failed : 0"));
    // Round numbers come from the wire.
    EXPECT_EQ(record->safeGetNormalRoundDataByServerRoundNum(-4), nullptr);
    EXPECT_EQ(record->safeGetNormalRoundDataByServerRoundNum(2'000'000'000), nullptr);
    EXPECT_TRUE(TakeError("safeGetNormalRoundDataByServerRoundNum Failed : -4"));
    EXPECT_TRUE(TakeError("safeGetNormalRoundDataByServerRoundNum Failed : 2000000000"));
    // The refused numbers must not have grown the list; 2,000,000,000 would otherwise ask for that
    // many slots.
    EXPECT_EQ(record->RoundDataList->size(), 4u);

    // Unknown camps and indexes are reported and give null, so callers have to check what they
    // get.
    EXPECT_EQ(record->GetBattlePlayerDataByCamp(3), nullptr);
    EXPECT_TRUE(TakeError("GetBattlePlayerDataByCamp Failed!! Camp Is : 3"));
    EXPECT_EQ(record->GetBattlePlayerByIndex(-1), nullptr);
    EXPECT_TRUE(TakeError("GetBattlePlayerByIndex Failed!! Index Is : -1"));
}

// Both rounds own a cached list and an act list, and the phase picks one of the four. Dealing and
// deployment share the normal round's cached list; the fight reads its act list.
TEST_F(BattleRecordTest, ActionListFollowsTheDataPhase) {
    const auto round = record->safeGetNormalRoundDataByServerRoundNum(1);
    const auto start = record->StartRound();
    struct Case {
        Phase phase;
        Ref<QVActionList> list;
    };
    for (const auto& [phase, list] : {Case{Phase::NONE, nullptr}, Case{Phase::E_STARTROUND, start->CachedActionList},
                                      Case{Phase::E_STARTROUND_SWAP, start->ActActionList},
                                      Case{Phase::E_NORMALROUND_DEAL, round->CachedActionList},
                                      Case{Phase::E_NORMALROUND_EMBATTLE, round->CachedActionList},
                                      Case{Phase::E_NORMALROUND_ACT, round->ActActionList}}) {
        SCOPED_TRACE(static_cast<int>(phase));
        record->CurrentDataPhase = phase;
        EXPECT_EQ(record->GetActionListByType(), list);
    }
}

TEST_F(BattleRecordTest, TheFightsActionsAreReadFromTheActListOfTheRoundUnderWay) {
    using AttackType = Protocol::Action::AttackType;
    const auto round = record->safeGetNormalRoundDataByServerRoundNum(1);
    record->CurrentDataPhase = Phase::E_NORMALROUND_ACT;
    const Ref<QVActionList> list = round->ActActionList;
    for (AttackType type : {AttackType::Appear, AttackType::Appear, AttackType::Dead}) {
        Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
        action->actionType = type;
        // The size before the push is the action's own index, so the three actions get 0, 1 and 2.
        action->InitAction(1, static_cast<int32_t>(list->Value()->size()));
        list->Value()->push_back(action);
    }
    // Fills a new list on each call and does not move the play position, so it can be asked
    // between the steps.
    const auto remaining = [&] {
        auto taken = MakeList<Ref<ClientAction>>();
        record->GetRemainActions(taken);
        return taken->size();
    };
    // Unconfirmed, nothing remains to play.
    EXPECT_EQ(remaining(), 0u);
    list->SetServerConfirmed();
    EXPECT_EQ(remaining(), 3u);
    EXPECT_EQ(record->GetNextAction(), list->Value()->at(0));
    // Nothing has been stepped to yet, and the round counts as ended until the first action is
    // current, even with three still to play.
    EXPECT_TRUE(record->IsRoundEnd());

    list->GotoNextAction();
    EXPECT_FALSE(record->IsRoundEnd());
    EXPECT_EQ(remaining(), 2u);
    // The rest of the run of appearances is taken at once, and the dead one comes next.
    auto appearing = MakeList<Ref<ClientAction>>();
    // Takes the appearances that follow the current action and moves the position along with them.
    // Action 0 is current, so it takes action 1 and stops before the Dead at 2.
    record->GetNextActions(AttackType::Appear, appearing);
    ASSERT_EQ(appearing->size(), 1u);
    EXPECT_EQ(appearing->at(0), list->Value()->at(1));
    EXPECT_EQ(record->GetNextAction(), list->Value()->at(2));
    list->GotoNextAction();
    // The position is now on the last action, index 2. The round ends only with the step beyond
    // it.
    EXPECT_FALSE(record->IsRoundEnd());
    list->GotoNextAction();
    EXPECT_TRUE(record->IsRoundEnd());
    EXPECT_EQ(remaining(), 0u);

    // With no data phase there is no list to read.
    record->CurrentDataPhase = Phase::NONE;
    EXPECT_EQ(record->GetNextAction(), nullptr);
    record->GetNextActions(AttackType::Appear, appearing);
    // The list keeps the one action from before, which shows that the call neither clears its
    // output nor adds to it.
    EXPECT_EQ(appearing->size(), 1u);
}

// The timeout arrives as seconds left and is stored as a point in time: 12 seconds left become the
// current second plus 12.
TEST_F(BattleRecordTest, TheCardChangeDeadlineCountsFromNow) {
    record->SyncChangeCardTimeout(12);
    EXPECT_EQ(record->StartRound()->TimeOut, Now() + 12);
}

// The waiting offset is taken from the time left, then the penalty, and the rest never drops below
// 0. With 30 seconds, an offset of 5 and 3 penalties, 30 - 5 leaves 25 and (1 + 2 + 3) * 2 takes
// 12, so 13 remain. With a ceiling of 10 the penalty is cut to 10 and 15 remain.
TEST_F(BattleRecordTest, DeploymentDeadlineTakesThePenalty) {
    struct Case {
        int32_t timeLeft, offset, penalties, maxTime;
        int32_t after;
        bool timedOut;
        int32_t penaltySecs;
        // The default keeps the usual rows short. The last row needs 5: with the largest 32-bit
        // count, a step of 4 seconds would still just fit into a signed 64-bit product, and 5 does
        // not.
        int32_t stepTime = 2;
    };
    constexpr int32_t kMostPenalties = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {30, 5, 0, 100, 25, false, 0},   // no penalty
        {30, 5, 3, 100, 13, false, 12},  // 1 + 2 + 3 steps of 2 seconds
        {30, 5, 3, 10, 15, false, 10},   // at most the maximum
        {8, 0, 3, 100, 0, true, 12},     // the penalty takes all the time
        {5, 8, 0, 100, 0, false, 0},     // the message waited longer than the time given
        // A count from the wire whose penalty would overflow even 64 bits is still held at the maximum.
        {300, 0, kMostPenalties, 100, 200, false, 100, 5},
    };
    for (const auto& [timeLeft, offset, penalties, maxTime, after, timedOut, penaltySecs, stepTime] : cases) {
        SCOPED_TRACE(testing::Message() << timeLeft << " " << offset << " " << penalties << " " << maxTime);
        // The placeholders are numbered because the step time comes first in the text but second
        // in the arguments. The doubled braces print as single ones for the Lua table.
        testing_support::InstallTables({{"GlobalDefines", Format(R"({{ Key = "PunishStepTime", Value = "{1}" }},
                                                                    {{ Key = "PunishMaxTime", Value = "{0}" }})",
                                                                 maxTime, stepTime)}});
        testing_support::LoadTables();
        const auto round = record->safeGetNormalRoundDataByServerRoundNum(1);
        // Nines are planted so that a row without penalties can show that the old values are left
        // alone.
        round->RecordPenaltyInfo(9, 9);
        // The answer is true only when the penalty uses up the time. In the row {5, 8, 0} the
        // offset alone brings it to 0, and that does not count as timed out.
        EXPECT_EQ(record->SyncEmbattleTimeout(timeLeft, offset, penalties, false), timedOut);
        EXPECT_EQ(round->TimeOut, Now() + after);
        EXPECT_EQ(round->PenalyTimes, penalties > 0 ? penalties : 9);
        EXPECT_EQ(round->PenalySecs, penalties > 0 ? penaltySecs : 9);
        // One row times out, the one with 8 seconds left and 12 of penalty, so the numbers in the
        // message can be fixed.
        if (timedOut) EXPECT_TRUE(TakeError("SyncEmbattleTimeout Error RawTime : 8 penaltySecs: 12"));
    }
}

// Two equal pushes are placed around a different one, so that a removal stopping at the first
// match, or skipping an entry after erasing, would be noticed.
TEST_F(BattleRecordTest, EveryMatchingPushIsRemoved) {
    record->safeGetNormalRoundDataByServerRoundNum(1);
    // Leases do not keep the actions out, so they expire when the record returns the removed
    // pushes to the pool.
    const Lease<BattleDeploymentAction> first = Push(1, 2, 5);
    record->AddPlayerAction(first.Lock());
    record->AddPlayerAction(Push(1, 2, 4));
    const Lease<BattleDeploymentAction> second = Push(1, 2, 5);
    record->AddPlayerAction(second.Lock());
    record->RemovePushCardAction({1, 2, 5});
    ASSERT_EQ(record->GetPlayerActions()->size(), 1u);
    EXPECT_EQ(record->GetLatesteAction()->GenericIndex, 4);
    EXPECT_TRUE(first.Expired());
    EXPECT_TRUE(second.Expired());
    record->ClearPlayerActions();
    EXPECT_FALSE(record->HasPlayerAction());
}

// The three actions differ in type, and just the PUT may take a card from the hand. Card 77 is
// named by a SKILL and by a PUSH and must stay; card 78 is put down and goes.
TEST_F(BattleRecordTest, AReplayedDeploymentTakesThePutCardsFromTheHandAndLeavesTheHeroSkillAlone) {
    const Ref<BattlePlayerData> self = record->MySelf();
    self->SetHeroSkillID(4101);
    for (const int32_t uid : {77, 78}) {
        const Ref<ZRCard> card = ZRCard::CreateBlindCardStruct();
        card->CardUID = uid;
        self->TakeToHand(card);
    }
    using Type = Protocol::DeployActionSimple::ActionType;
    const auto action = [](Type type, int32_t uid) {
        auto made = Make<Protocol::DeployActionSimple>();
        made->type = type;
        made->cardUid = uid;
        return made;
    };
    record->SyncPlayerAction(MakeList<Ref<Protocol::DeployActionSimple>>(
        {action(Type::SKILL, 77), action(Type::PUT, 78), action(Type::PUSH, 77)}));
    // The SKILL action carries 77 as its card, which must not overwrite the hero skill 4101.
    EXPECT_EQ(self->HeroSkillID(), 4101);
    ASSERT_EQ(self->GetHandCardCount(), 1);
    EXPECT_EQ(self->GetHandCardByIndex(0)->CardUID, 77);
}

// A result is not yet the end. It names round 2 while the record stands at 1, so the battle ends
// when the record gets there.
TEST_F(BattleRecordTest, ResultAndEndRound) {
    EXPECT_FALSE(record->HasBattleResult());
    record->safeGetNormalRoundDataByServerRoundNum(2);
    record->SyncBattleResult(Result::Win, 2);
    EXPECT_TRUE(record->HasBattleResult());
    EXPECT_FALSE(record->IsBattleEnd());
    record->GotoNextRound();
    EXPECT_TRUE(record->IsBattleEnd());
    record->Surrender();
    // Surrendering replaces the win with a loss but keeps the end round already given.
    EXPECT_EQ(record->BattleResult(), Result::Lose);
    EXPECT_EQ(record->SyncEndRound(), 2);
}

// The record owns its rounds, their action lists and its players, so returning it must return them
// too. The leases expire once that has happened.
TEST_F(BattleRecordTest, ReturningTheRecordReturnsItsRoundsAndPlayers) {
    const Lease<QVNormalBattleRound> round = record->safeGetNormalRoundDataByServerRoundNum(2);
    const Lease<QVActionList> acts = round.Lock()->ActActionList;
    const Lease<BattlePlayerData> self = record->MySelf();
    record->SaveBattleTokenInfo("t", "r", BattleType::PVP, true);
    record->ReturnToPool();
    EXPECT_TRUE(round.Expired());
    EXPECT_TRUE(acts.Expired());
    EXPECT_TRUE(self.Expired());
    EXPECT_TRUE(record->BattleToken().empty());
    EXPECT_EQ(record->BattleType(), BattleType::None);
    // Taken out once more, because the fixture's destructor returns the record and it must not be
    // returned twice in a row.
    record->GetFromPool();
}

TEST_F(BattleRecordTest, AReconnectionAtTheEndTellsTheResult) {
    using Step = Protocol::BattleReconnectionResponse::StepType;
    struct Case {
        bool selfWin, enemyWin;
        Result result;
    };
    // A win on one side decides the result. Neither side winning and both sides winning are each
    // read as a draw.
    for (auto [selfWin, enemyWin, result] : {Case{true, false, Result::Win}, Case{false, true, Result::Lose},
                                             Case{false, false, Result::Draw}, Case{true, true, Result::Draw}}) {
        SCOPED_TRACE(testing::Message() << selfWin << enemyWin);
        auto reply = Make<Protocol::BattleReconnectionResponse>();
        reply->step = Step::END;
        reply->roundNum = 3;
        reply->token = "battle";
        reply->selfWin = selfWin;
        reply->enemyWin = enemyWin;
        // One record takes all four replies in turn, so each one has to overwrite the result of
        // the last.
        record->SyncFromReconnectData(reply);
        EXPECT_EQ(record->BattleResult(), result);
        EXPECT_EQ(record->SyncEndRound(), 3);
        EXPECT_EQ(record->CurrentNormalRoundNum(), 3);
        EXPECT_EQ(record->BattleToken(), "battle");
        EXPECT_EQ(record->ReLoginTransition(), 15);
    }
}

// A reply belongs to the battle here only if that battle talks to the server, or if the replay
// feeds the reply itself. Otherwise the record stays untouched and a single kick releases the
// reconnect procedure, which would go on waiting without it.
TEST_F(BattleRecordTest, AReconnectionReplyForABattleThatIsNotHereOnlyEndsTheReconnect) {
    using Kick = EventKickReconnectProcedure::E_KICKEVT;
    std::vector<Kick> kicks;
    const Ref<Scope::QVScope> ears = Scope::QVScope::Create("globe.test.kicks");
    ears->Listen<EventKickReconnectProcedure>(
        [&](EventKickReconnectProcedure& kick) { kicks.push_back(kick.evtType); });
    auto reply = Make<Protocol::BattleReconnectionResponse>();
    reply->step = Protocol::BattleReconnectionResponse::StepType::END;
    reply->roundNum = 3;
    reply->token = "battle";
    reply->selfWin = true;

    // A reconnect begun in a battle against the server is answered once that battle has ended: the answer makes no
    // battle, which the next one would take for its own.
    BattleDataManager::Ins()->SetBattleData(nullptr);
    EXPECT_FALSE(QVBattleData::SyncReconnectReply(reply));
    EXPECT_FALSE(BattleDataManager::Ins()->IfInBattlePhaseNow());
    BattleDataManager::Ins()->SetBattleData(record);
    EXPECT_EQ(kicks, std::vector<Kick>{Kick::STEP_NOTCHANGE});
    kicks.clear();

    // Creating the record agent is what makes the registered battle count as a replay from here
    // on.
    ASSERT_TRUE(BattleDataManager::Ins()->CreateSyncAgent(BattleDataManager::E_PROTOSYNCTYPE::RECORD));

    // A reconnect begun in a battle against the server is answered while a replay plays: its answer is not the
    // replay's, which stays in its first phase.
    EXPECT_FALSE(QVBattleData::SyncReconnectReply(reply));
    EXPECT_EQ(record->BattleResult(), Result::None);
    EXPECT_EQ(record->BattleToken(), "");
    EXPECT_FALSE(record->NeedReLoginTransition());
    EXPECT_EQ(kicks, std::vector<Kick>{Kick::STEP_NOTCHANGE});

    // The same reply fed from the record is the replay's own.
    BattleRecordManager::Ins()->feedingUnit = true;
    EXPECT_TRUE(record->SyncFromReconnectData(reply));
    // The flag sits on a shared manager, and left on it would make later server replies look like
    // the replay's own.
    BattleRecordManager::Ins()->feedingUnit = false;
    EXPECT_EQ(record->BattleResult(), Result::Win);
    EXPECT_EQ(record->BattleToken(), "battle");

    // The agent is reached through the manager, so it is returned before the manager's reference
    // is cleared.
    BattleDataManager::Ins()->SyncAgent()->ReturnToPool();
    BattleDataManager::Ins()->SetSyncAgent(nullptr);
    ears->Clear(false);
}

// The reply gives 8 seconds and 3 penalties, which cost (1 + 2 + 3) * 2 = 12. No time is left to
// deploy, so the record rewrites the step in the reply itself and confirms the round's own act
// list locally.
TEST_F(BattleRecordTest, AReconnectionWhoseTimeThePenaltyTakesCountsTheDeploymentAsDone) {
    using Step = Protocol::BattleReconnectionResponse::StepType;
    // The waiting time in the reply is counted in ticks of 100 nanoseconds, ten million to the
    // second.
    constexpr int64_t kTicksPerSecond = 10'000'000;
    auto reply = Make<Protocol::BattleReconnectionResponse>();
    reply->step = Step::BEFORE_DEPLOYMENT;
    reply->roundNum = 2;
    reply->waitingTime = 8 * kTicksPerSecond;
    reply->penaltyTimes = 3;
    record->SyncFromReconnectData(reply);
    EXPECT_EQ(reply->step, Step::AFTER_DEPLOYMENT);
    const auto round = record->CurrentNormalRound();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->RoundNum, 2);
    EXPECT_TRUE(round->ActActionList->IsLocalValid());
    EXPECT_EQ(round->PenalyTimes, 3);
    EXPECT_EQ(round->PenalySecs, 12);
    // The deadline is the present second, not one in the past: 8 - 12 is held at 0.
    EXPECT_EQ(round->TimeOut, Now());
    EXPECT_EQ(TimesLogged("Reconnect Timeout Local"), 1);
}

/// A phase machine with no phases of its own, standing in the phase that a test puts it in.
class StandingMachine : public QVBattleStateMachineBase {
public:
    void InitOnBattleStart() override {}
    std::string StateMachineTag() const override { return "standing"; }
};

// The phase in which the machine stands decides the way. Embattle and Acting get a weak reconnect
// event and go on; Pre and Init get a relogin event, a kick for the procedure and a record marked
// for the relogin transition. Both ways aim at Acting, which the step SHOW stands for.
TEST_F(BattleRecordTest, AReconnectionGoesOnInThePhaseUnderWayAndARestartFromItsBeginning) {
    using Step = Protocol::BattleReconnectionResponse::StepType;
    using Kick = EventKickReconnectProcedure::E_KICKEVT;
    using State = QVBattleStateMachineBase::E_STATEENUM;
    std::vector<EventBattleWeakReconSuc> weak;
    std::vector<State> relogins;
    std::vector<Kick> kicks;
    const Ref<Scope::QVScope> ears = Scope::QVScope::Create("globe.test.reconnect");
    ears->Listen<EventBattleWeakReconSuc>([&](EventBattleWeakReconSuc& evt) { weak.push_back(evt); });
    ears->Listen<EventBattleReLoginReconnect>(
        [&](EventBattleReLoginReconnect& evt) { relogins.push_back(evt.targetState); });
    ears->Listen<EventKickReconnectProcedure>(
        [&](EventKickReconnectProcedure& kick) { kicks.push_back(kick.evtType); });
    const Ref<StandingMachine> machine = MemObjPool<StandingMachine>::GetObj();
    machine->InitStateMachine(record);
    // The record asks the manager for the machine, so it must be registered before the first
    // reply.
    BattleDataManager::Ins()->SetBattleProcStateMachine(machine);

    struct Case {
        State standing;
        bool weak;
    };
    // Before the first deployment, the battle is started again from the reply; later it goes on where it stands.
    for (auto [standing, isWeak] :
         {Case{State::Embattle, true}, Case{State::Acting, true}, Case{State::Pre, false}, Case{State::Init, false}}) {
        SCOPED_TRACE(static_cast<int32_t>(standing));
        // Log counts run on through the four cases, so each case compares with the count taken at
        // its start.
        const int weakLogs = TimesLogged("Reconnect WeakReconn");
        const int reloginLogs = TimesLogged("Reconnect ReLogin : False, True");
        weak.clear();
        relogins.clear();
        kicks.clear();
        machine->mWorkingData()->ChangeState(static_cast<int32_t>(standing));
        // Round 2 is made and set as current before each reply for round 3, so the event can be
        // checked for carrying the round from before the reply.
        record->safeGetNormalRoundDataByServerRoundNum(2);
        record->SetCurrentNormalRoundNum(2);
        auto reply = Make<Protocol::BattleReconnectionResponse>();
        reply->step = Step::SHOW;
        reply->roundNum = 3;
        reply->token = "battle";
        EXPECT_TRUE(record->SyncFromReconnectData(reply));
        EXPECT_EQ(record->CurrentNormalRoundNum(), 3);
        if (isWeak) {
            ASSERT_EQ(weak.size(), 1u);
            EXPECT_EQ(weak[0].TargetState, State::Acting);
            EXPECT_EQ(weak[0].StepType, Step::SHOW);
            EXPECT_EQ(weak[0].LocalRound, 2);
            EXPECT_EQ(weak[0].netRep, reply);
            // The record keeps the earlier round too, although its current number has already
            // moved to 3.
            EXPECT_EQ(record->ReconnectLocalRoundNum(), 2);
            EXPECT_TRUE(relogins.empty());
            EXPECT_TRUE(kicks.empty());
            EXPECT_EQ(TimesLogged("Reconnect WeakReconn"), weakLogs + 1);
        } else {
            EXPECT_TRUE(weak.empty());
            EXPECT_EQ(relogins, std::vector<State>{State::Acting});
            EXPECT_EQ(kicks, std::vector<Kick>{Kick::RELOGIN_SUCC});
            EXPECT_TRUE(record->NeedReLoginTransition());
            EXPECT_EQ(TimesLogged("Reconnect ReLogin : False, True"), reloginLogs + 1);
        }
    }
    // The manager drops the machine before it is shut down and returned, so it cannot be found
    // there afterwards.
    BattleDataManager::Ins()->SetBattleProcStateMachine(nullptr);
    machine->UnInitOnBattleEnd();
    machine->ReturnToPool();
    // The listeners hold references to the vectors of this test and must be gone before those are
    // destroyed.
    ears->Clear(false);
}

// A second start while the routine runs keeps the same handle. The result stops the routine within
// the call, with no frame in between, and a start after the result does nothing.
TEST_F(BattleRecordTest, TheResultWatchdogStopsWithTheResult) {
    record->TryStartWaitResultCo();
    const RoutineHandle watching = record->waitResultCo;
    EXPECT_TRUE(watching.IsRunning());
    record->TryStartWaitResultCo();
    EXPECT_EQ(record->waitResultCo, watching);
    record->SyncBattleResult(Result::Draw, 1);
    EXPECT_FALSE(watching.IsRunning());
    record->TryStartWaitResultCo();
    EXPECT_FALSE(record->waitResultCo.IsRunning());
    EXPECT_EQ(TimesLogged("Recon_WaitBattleResult"), 0);
}

}  // namespace
}  // namespace QVClient::Battle
