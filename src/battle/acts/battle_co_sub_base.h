// The base of the sub-procedures: reusable pieces of battle presentation (a hit effect, a card put on the board, a
// death, a count-down) that run as their own pooled routine objects, started through the launchers of `BattleAPI`.
//
//   Ref<BattleSubHeroDead> dead = MemObjPool<BattleSubHeroDead>::GetObj();
//   dead->Excecute(BattleSubHeroDead::Param{dead->OwnScopeName("globe.battle.HeroDead"), pointer}, Segment::Manual);
//   co_yield TimingMgr::WaitUntilDone(dead->curHandler());
//
// The object goes back to its pool once its work has ended; whoever keeps it past that holds a `Lease`.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

    /// Starts it on the battle scheduler in that segment, and answers its routine.
    NO_SCRIPT RoutineHandle Excecute(Boxed<ISubCoParam> param, Segment segment);
    /// The same as the single instance of a tag, always in the battle timing segment. Under the abort rule, while
    /// one of the tag runs, this object is not started and goes straight back to its pool; the running one's
    /// routine is the answer. Under the overwrite rule, the running one is stopped, and goes back, first.
    NO_SCRIPT RoutineHandle ExcecuteSingleton(Boxed<ISubCoParam> param, std::string tag, TagRule rule);
    /// The wrapper routine that `Excecute` runs: a frame's pause, the work, and the return to the pool.
    NO_SCRIPT Routine Run(Boxed<ISubCoParam> param, Segment segment);
    /// Stops it and returns it to its pool; nothing once it has already gone back.
    void StopProcedure();
    Wait waitCurSeqInsIdFinished(uint32_t loopSeqId);

    /// A scope of this run's own under a name that every run of the class shares, so that runs that overlap never
    /// clear each other's subscriptions.
    std::string OwnScopeName(std::string_view sharedName) const;

protected:
    void OnReturnToPool() override;

private:
    /// Whether this run's scope is the one that `OwnScopeName` gave it.
    bool HoldsOwnScope() const;

    /// Whether the last start reached `Run`.
    bool runStarted = false;
    /// The single-instance tag this run holds, if any.
    std::string singleTag;
};

}  // namespace QVClient::Battle
