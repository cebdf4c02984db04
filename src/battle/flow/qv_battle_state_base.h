// The frame of every battle phase: a phase runs as one routine (enter, then the main, re-login or reconnect
// procedure, exit) and posts the machine's next event when it ends.

#pragma once

#include "battle/flow/qv_battle_state_machine_base.h"

namespace QVClient::Battle {

class QVBattleStateBase : public State<QVBattleData> {};

}  // namespace QVClient::Battle
