// The base of the sub-procedures: reusable pieces of battle presentation (a hit effect, a card put on the board, a
// death, a count-down) that run as their own pooled routine objects, started through the launchers of `BattleAPI`.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/boxed.h"
#include "core/runtime/game_play_co_base.h"

namespace QVClient::Battle {

/// The base of each sub-procedure's nested `Param`: scope name first, then the launcher's values.
struct ISubCoParam : ICoParamBase {};

class BattleCoSubBase : public GamePlayCoBase {
public:
    /// Sets `ScopeName` and takes the scope at that path.
    virtual void Init(std::string name);
    /// The sub-procedure's work, given its own parameters.
    NO_SCRIPT virtual Routine DoExcecute(Boxed<ISubCoParam> param) = 0;

    /// Starts it on the battle scheduler in that segment.
    NO_SCRIPT RoutineHandle Excecute(Boxed<ISubCoParam> param, Segment segment);
    /// The same as the single instance of a tag, always in the battle timing segment.
    NO_SCRIPT RoutineHandle ExcecuteSingleton(Boxed<ISubCoParam> param, std::string tag, TagRule rule);
    /// The wrapper routine that `Excecute` runs.
    NO_SCRIPT Routine Run(Boxed<ISubCoParam> param, Segment segment);
    /// Stops it and returns it to its pool; nothing once it has already gone back.
    void StopProcedure();
    Wait waitCurSeqInsIdFinished(uint32_t loopSeqId);
};

}  // namespace QVClient::Battle
