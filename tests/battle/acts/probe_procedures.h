// An act and a sub-procedure that do only what a test tells them, to watch the bases' life cycles.

#pragma once

#include <string>

#include "battle/acts/battle_co_act_base.h"
#include "battle/acts/battle_co_sub_base.h"
#include "events/game_event.h"

namespace QVClient::Battle {

/// A test's own bus event.
struct ProbeEvent : Scope::GameEvent<Scope::E_GameEvent::WeakReconnectSuccess> {
    int32_t value = 0;
};

/// Waits for a `ProbeEvent` carrying its value, for at most `timeOut`, then notes what it heard.
class ProbeSub : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string scope, int32_t value, float timeOut);

        int32_t value = 0;
        float timeOut = 0;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;

    /// Set by the work: whether it began, and whether its event came before the time-out.
    bool began = false;
    bool heard = false;
};

/// Its main routine waits for whatever the test has put into `mListSubCo` by then, a frame at least.
class ProbeAct : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

    std::vector<RoutineHandle>& SubCo() { return mListSubCo; }
    /// The next start throws, as a start on bad data would.
    static inline bool failNextStart = false;
    /// The next run throws once its first frame has passed, as a step on bad data would.
    static inline bool failNextRun = false;
    std::vector<Ref<Entity>>& Interacting() { return InteractingEntity; }

private:
    Routine WaitForAll(bool fail);
};

}  // namespace QVClient::Battle
