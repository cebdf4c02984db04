/*
 * Runs a reconnect as a coroutine: it tries, waits for an outcome, pauses and tries again until
 * success, an error or the last retry. The outcome arrives through events, whose handlers only set
 * mReconSuccess, mReconnectError or mReconnectFailed; the coroutine polls these three fields. The
 * heartbeat stops before the first attempt and starts again only after a success. Objects are
 * pooled, so the three fields must be cleared between runs.
 */
#include "net/routing/procedure_reconnect.h"

#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "engine/time/clock.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "net/connection/net_client.h"
#include "net/connection/web_socket_client.h"
#include "net/login/qv_game_account_mgr.h"
#include "net/login/zr_net_client.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/message_identifiers.h"
#include "tables/zr_table.h"

namespace QVClient {
namespace {

using FailedType = EventWeakReconnectFailed::E_FailedType;

constexpr std::string_view kPanel = "UIPanelReconnecting";
constexpr float kDefaultInterval = 1;
constexpr int32_t kFailuresPerUpload = 5;

/// Of all runs and both kinds.
constinit engine::Resettable<int32_t> mReconnectFailedCount{engine::ResetStage::Game};

// A table value of 0 or less would mean no pause between attempts, so the default of 1 second
// takes its place.
float RetryInterval() {
    const float seconds = ZRTable::Instance()->GetGlobalFloatValue("ReconnectionInterval");
    return seconds > 0 ? seconds : kDefaultInterval;
}

}  // namespace

std::string ProcedureReconnectBase::CoTag() const {
    return Format("ProcedureReconnect_{0}", reconType);
}

void ProcedureReconnectBase::OnBeforeStartExecute() {
    // Decided once for the whole run, so a retry keeps the same kind of reconnect even if the
    // battle state changes meanwhile.
    reconType = QVNetManager::IsInLiveBattle() ? E_RECONTYPE::BATTLE : E_RECONTYPE::MAIN;
    QVLuaManager::CloseCommonWaiting();
    QVNetManager::Ins()->StopHeartBeat();

    using Self = ProcedureReconnectBase;
    // The listeners are in place before the first attempt starts, so an early outcome is not
    // missed.
    const Ref<Scope::QVScope> scope = mCoScope();
    ListenForSuccess();
    scope->Listen<EventWeakReconnectError>(Bind(this, &Self::onEventWeakReconnectError));
    scope->Listen<EventWeakReconnectFailed>(Bind(this, &Self::onEventWeakReconnectFailed));
    LuaEventExtesion::ListenLua(scope, "Game_ConnectFailed", Bind(this, &Self::OnLogicReconnectError));
    // Passes the scripts' success on as a native event; this handler does not set mReconSuccess
    // itself.
    LuaEventExtesion::ListenLua(scope, "Game_OnReconnected", [](LuaGameEvent&) {
        EventMainWeakReconSuc success;
        Scope::GameEventService::Ins()->Fire(success);
    });
    scope->Listen<EventKickReconnectProcedure>(Bind(this, &Self::onKickEvt));
}

void ProcedureReconnectBase::onEventWeakReconnect() {
    QVLog::Warning("Reconnect Success");
    mReconSuccess = true;
}

void ProcedureReconnectBase::onEventWeakReconnectError(EventWeakReconnectError& event) {
    QVLog::Warning("Reconnect Error, ErrorCode:{0}", event.errorCode);
    mReconnectError = event.errorCode;
}

void ProcedureReconnectBase::onEventWeakReconnectFailed(EventWeakReconnectFailed& event) {
    QVLog::Warning("Reconnect Failed Type : {0}", event.failedType);
    mReconnectFailed = event.failedType;
}

// A kick counts as a success: it ends the wait and the loop, and the heartbeat starts again.
void ProcedureReconnectBase::onKickEvt(EventKickReconnectProcedure& event) {
    QVLog::Warning("Reconnect Success With Kick Evt : {0}", event.evtType);
    mReconSuccess = true;
}

void ProcedureReconnectBase::OnLogicReconnectError(LuaGameEvent& event) {
    mReconnectError = event.luaParam ? event.luaParam.Get<int32_t>(1) : 0;
    QVLog::Warning("Logic Reconnect Error, ErrorCode:{0}", mReconnectError);
}

Routine ProcedureReconnectBase::DoExcecute(Boxed<IProcedureParam> param) {
    const Param given = param.As<Param>();
    if (!given.ifSilience) {
        QVLog::Warning("OpenUIPanelReconnecting");
        QVLuaManager::OpenLuaUI(kPanel);
    }

    // RetryCnt counts the attempts after the first: with 2, retries runs through 0, 1 and 2, which
    // makes three attempts.
    for (int32_t retries = 0; !mReconSuccess; ++retries) {
        StartAttempt();
        QVLog::Warning("Before Wait Break mReconSUcce: {0} mReconnError:{1}  mReconnFaield:{2}", mReconSuccess,
                       mReconnectError, mReconnectFailed);
        co_yield UntilOutcome(given.TimeOut > 0 ? given.TimeOut : QVNetManager::Ins()->CONNECT_WAITTIME());
        QVLog::Warning("After Wait Break mReconSUcce: {0} mReconnError:{1}  mReconnFaield:{2}", mReconSuccess,
                       mReconnectError, mReconnectFailed);
        // An error code ends the run at once, while a failed connection or a time-out leads to
        // another attempt as long as retries remain.
        if (mReconSuccess || mReconnectError != 0 || retries >= given.RetryCnt) break;

        co_yield TimingMgr::ProcedureWaitTime(RetryInterval(), false);
        // Only now, so that the end of the last attempt's connection is not held against the next.
        mReconnectFailed = FailedType::NONE;
    }

    if (!mReconSuccess) {
        GiveUp(given);
    } else if (!given.ifSilience) {
        QVLog::Warning("CloseUIPanelReconnecting");
        QVLuaManager::CloseLuaUI(kPanel, true);
    }
}

// Each attempt starts from a closed connection and a reset battle state; only then is the new
// connection asked for.
void ProcedureReconnectBase::StartAttempt() {
    const Ref<ZR::Framework::NetManager> transport = QVNetManager::GameClient()->GetNetManager();
    transport->CloseConnect(true);
    QVLog::Warning("Start Wait Disconnect");
    QVLog::Warning("End Wait Disconnect");
    transport->ResetBattle();
    QVLog::Warning("EndResetBattle");
    DoReconnect();
}

void ProcedureReconnectBase::DoReconnect() {
    const Ref<ZR::ZRNetClient> client = ZR::ZRNetClient::Instance();
    if (reconType == E_RECONTYPE::BATTLE) {
        client->BattleReconnect();
    } else if (reconType == E_RECONTYPE::MAIN) {
        client->MainTownReconnect();
    }
}

// Ends on an outcome or after timeOut seconds without one. Each check that finds the client
// connecting moves the limit forward, so with a timeOut of 10 and 4 seconds of connecting the wait
// ends after about 14 seconds. The lambda holds a reference to the procedure, which keeps it alive
// while the wait runs.
Wait ProcedureReconnectBase::UntilOutcome(float timeOut) {
    const auto deadline = [timeOut] { return engine::Clock::PreciseUnscaledTime() + timeOut; };
    return TimingMgr::WaitUntilTrue([self = Ref(this), deadline, limit = deadline()]() mutable {
        if (self->mReconSuccess || self->mReconnectError != 0 || self->mReconnectFailed != FailedType::NONE)
            return true;
        // Connecting has a time-out of its own.
        if (!QVNetManager::GameClient()->GetNetManager()->Client()->IsConnecting()) {
            return engine::Clock::PreciseUnscaledTime() >= limit;
        }
        limit = deadline();
        return false;
    });
}

void ProcedureReconnectBase::GiveUp(const Param& param) {
    const Ref<QVNetManager> router = QVNetManager::Ins();
    if (!param.ifSilience) {
        // Only a code that the router lists as ruling out a reconnect is final: it hides the
        // manual retry and is passed to the panel. Any other error is passed as 0.
        const bool isFinal = mReconnectError != 0 && router->ValidDisableReconnect_ReconectingCode(mReconnectError);
        ShowManualOption(param.ShowManualRetry && !isFinal, isFinal ? mReconnectError : 0);
    }
    QVNetManager::GameClient()->ResetConnection(false);
    QVLog::Warning("{0}", router->GetLatencyInfo(static_cast<int32_t>(MessageIdentifiers::ID::PINGPONG)));
    // The count goes on across runs, so the fifth, tenth and fifteenth failed run upload logs. A
    // success does not set it back.
    if (++*mReconnectFailedCount % kFailuresPerUpload == 0) UploadLogs();
}

void ProcedureReconnectBase::UploadLogs() {
    constexpr float kCooldownSeconds = 600;
    ZR::Framework::GamePatcher::UploadRecentLogFilesWhenEnabled("uploadreconnect", "uploadreconnect",
                                                                QVGameAccountMgr::Ins()->UID(), kCooldownSeconds, true);
}

void ProcedureReconnectBase::ShowManualOption(bool showManualRetry, int32_t errCode) {
    QVLuaManager::FireEventToLuaInt("ReconPanelShowManualRetry", showManualRetry, errCode);
}

// After a failed run the heartbeat stays stopped.
void ProcedureReconnectBase::OnEndExecute() {
    if (mReconSuccess) QVNetManager::Ins()->StartHeartBeat();
}

void ProcedureReconnectBase::OnReturnToPool() {
    // A success left over would make the next run skip its loop without a single attempt, and an
    // old error would end its first wait at once.
    ProcedureCoBase::OnReturnToPool();
    mReconSuccess = false;
    mReconnectError = 0;
    mReconnectFailed = FailedType::NONE;
}

}  // namespace QVClient
