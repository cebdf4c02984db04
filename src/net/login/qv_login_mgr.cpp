#include "net/login/qv_login_mgr.h"

#include <limits>

#include "core/runtime/timing_mgr.h"

namespace ZR {

void QVLoginMgr::Init() {}

void QVLoginMgr::UnInit() {
    onLogin = nullptr;
}

void QVLoginMgr::SetInQueue(bool value) {
    if (inQueue == value) return;
    inQueue = value;
    if (!value) {
        onLoginCo.Kill();
        onLogin = nullptr;
        return;
    }
    if (!onLogin) return;
    onLoginCo.Kill();
    onLoginCo = QVClient::TimingMgr::SetRealTimeProcedureTimer(std::numeric_limits<float>::infinity(), kRetryInterval,
                                                               Bind(Ref(this), &QVLoginMgr::RepeatLogin));
}

void QVLoginMgr::RepeatLogin() {
    // The window may set a new callback while this one runs.
    const LoginHandler login = onLogin;
    if (login) login();
}

}  // namespace ZR
