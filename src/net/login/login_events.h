// The events of logging in: the framework's, which the login windows hear on the root's event system, and the bus's.

#pragma once

#include <string>

#include "battle/flow/qv_battle_state_machine_base.h"
#include "core/runtime/framework/game_event.h"
#include "events/game_event.h"

namespace QVClient {

/// A battle that the player had left by losing the login has been restored.
struct EventBattleReLoginReconnect : Scope::GameEvent<Scope::E_GameEvent::BattleReLoginReconnectSuccess> {
    /// The phase to go on in.
    Battle::QVBattleStateMachineBase::E_STATEENUM targetState = Battle::QVBattleStateMachineBase::E_STATEENUM::MAX;
};

/// An SDK login that was held back from the web login has answered.
struct LoginSuspendedEvent : Scope::GameEvent<Scope::E_GameEvent::LoginSuspended> {
    bool loginSucessed = false;
};

/// The web server accepted the login.
class ZRGE_LoginOK : public ZR::Framework::GameEvent {};

/// The web server does not know the account.
class ZRGE_LoginFailed : public ZR::Framework::GameEvent {};

/// A new account was made; it carries the name and the password text that were registered.
class ZRGE_RegisterSuccessed : public ZR::Framework::GameEvent {
public:
    std::string userName;
    std::string password;
};

/// The game server granted a gift code.
class ZRGE_GetGiftCodeSuccess : public ZR::Framework::GameEvent {};

/// Heard by the debug screen.
class ZRGE_GiveMeFive : public ZR::Framework::GameEvent {
public:
    bool isOK = false;
};

class ZRGE_SetNameSuccess : public ZR::Framework::GameEvent {};
class ZRGE_SetNameFaild : public ZR::Framework::GameEvent {};

/// The login without a publisher SDK may go on with the game's own login window.
struct PlatformSDKEvent : Scope::GameEvent<Scope::E_GameEvent::SDKLogin> {};

/// The answer to a share.
struct MobShareEvent : Scope::GameEvent<Scope::E_GameEvent::MobShare> {
    /// 0 success, 1 failure, -1 cancelled.
    int32_t code = 0;
    int32_t requestID = 0;
    /// The share SDK's result as JSON text.
    std::string result;
};

}  // namespace QVClient
