// The login queue: while the web server holds the login back, the login window's callback posts it again every few
// seconds, until a reply other than "queued" comes or the player gives up.
//
//   QVLoginMgr::Ins()->onLogin = [=] { client->Login(name, password, version); };
//   client->Login(name, password, version);

#pragma once

#include "core/runtime/singleton.h"
#include "engine/routine/routine_handle.h"

namespace ZR {

class QVLoginMgr : public QVClient::QVSingleton<QVLoginMgr> {
public:
    using LoginHandler = Delegate<void()>;

    /// Seconds between two posts of a queued login.
    static constexpr float kRetryInterval = 3;

    void Init() override;
    /// Forgets the callback.
    void UnInit() override;

    bool InQueue() const { return inQueue; }
    /// Entering the queue starts repeating `onLogin`, if it is set; leaving it stops that and forgets the callback.
    void SetInQueue(bool value);

    /// Repeats the login; set again before each one.
    LoginHandler onLogin;
    engine::RoutineHandle onLoginCo;

private:
    void RepeatLogin();

    bool inQueue = false;
};

}  // namespace ZR
