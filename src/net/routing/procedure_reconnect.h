// Gets back to the game server without leaving the screen: drops the socket, connects again, asks to be let back in and
// waits for one of the events in reconnect_events.h. `QVNetManager::StartReconnect` runs it.

#pragma once

#include "core/runtime/procedure_co_base.h"
#include "net/routing/reconnect_events.h"

namespace QVClient {

/// All of `ProcedureReconnect` that does not depend on its kind. Being no template, it can be patched.
class ProcedureReconnectBase : public ProcedureCoBase {
public:
    struct Param : IProcedureParam {
        /// How many more attempts follow one that failed without an error code.
        int32_t RetryCnt = 0;
        /// How long an attempt waits for its answer once it has connected; `CONNECT_WAITTIME` unless it is above 0.
        float TimeOut = 0;
        bool ShowManualRetry = false;
        /// No panel, and no word of a failure.
        bool ifSilience = false;
    };

    std::string CoTag() const override;

    void ShowManualOption(bool showManualRetry, int32_t errCode);
    /// Sends the kind's request, which also connects.
    void DoReconnect();

protected:
    ProcedureReconnectBase() = default;

    void OnBeforeStartExecute() override;
    Routine DoExcecute(Boxed<IProcedureParam> param) override;
    void OnEndExecute() override;
    void OnReturnToPool() override;

    virtual void ListenForSuccess() = 0;
    void onEventWeakReconnect();

private:
    void onEventWeakReconnectError(EventWeakReconnectError& event);
    void onEventWeakReconnectFailed(EventWeakReconnectFailed& event);
    void onKickEvt(EventKickReconnectProcedure& event);
    void OnLogicReconnectError(LuaGameEvent& event);

    void StartAttempt();
    Wait UntilOutcome(float timeOut);
    void GiveUp(const Param& param);
    static void UploadLogs();

    bool mReconSuccess = false;
    int32_t mReconnectError = 0;
    EventWeakReconnectFailed::E_FailedType mReconnectFailed = EventWeakReconnectFailed::E_FailedType::NONE;
    E_RECONTYPE reconType = E_RECONTYPE::NONE;
};

/// `T` is the event that means success.
template <std::derived_from<IReconnectSuc> T>
class ProcedureReconnect final : public ProcedureReconnectBase {
private:
    void ListenForSuccess() override {
        mCoScope()->template Listen<T>([self = Weak(this)](T&) {
            if (self) self->onEventWeakReconnect();
        });
    }
};

}  // namespace QVClient
