#include "battle/acts/battle_co_sub_base.h"

#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void BattleCoSubBase::Init(std::string) {
    BATTLE_UNBUILT();
}

RoutineHandle BattleCoSubBase::Excecute(Boxed<ISubCoParam>, Segment) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle BattleCoSubBase::ExcecuteSingleton(Boxed<ISubCoParam>, std::string, TagRule) {
    BATTLE_UNBUILT();
    return {};
}

Routine BattleCoSubBase::Run(Boxed<ISubCoParam>, Segment) {
    BATTLE_UNBUILT();
    co_return;
}

void BattleCoSubBase::StopProcedure() {
    BATTLE_UNBUILT();
}

Wait BattleCoSubBase::waitCurSeqInsIdFinished(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

}  // namespace QVClient::Battle
