#include "battle/acts/battle_co_sub_base.h"

#include <map>

#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/sequence_events.h"
#include "engine/object/reset.h"
#include "engine/object/spare_blocks.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {
namespace {

/// One hand-out of a sub-procedure, held without keeping it alive.
struct SingleRun {
    Weak<BattleCoSubBase> object;
    uint32_t poolSeqId = 0;

    Ref<BattleCoSubBase> Lock() const {
        const Ref<BattleCoSubBase> run = object.Lock();
        return run && run->PoolSeqID() == poolSeqId ? run : nullptr;
    }
};

/// The run that holds each single-instance tag. A run that another overwrites goes back to its pool then, as a
/// stopped one does, instead of being left out of it with its scope still live.
/// Its nodes come and go with each run, so they are recycled.
using SingleRuns = std::map<std::string, SingleRun, std::less<>,
                            engine::detail::SpareBlocks::Allocator<std::pair<const std::string, SingleRun>>>;
engine::Resettable<SingleRuns> singleRuns{engine::ResetStage::Game};

}  // namespace

void BattleCoSubBase::Init(std::string name) {
    SetScopeName(name);
    InitScope(std::move(name));
}

RoutineHandle BattleCoSubBase::Excecute(Boxed<ISubCoParam> param, Segment segment) {
    Init(param->scopeName);
    runStarted = false;
    SetcurHandler(TimingMgr::RunBattleFiber(Run(param, segment), segment));
    return curHandler();
}

RoutineHandle BattleCoSubBase::ExcecuteSingleton(Boxed<ISubCoParam> param, std::string tag, TagRule rule) {
    Init(param->scopeName);
    runStarted = false;
    if (rule == TagRule::Overwrite) {
        const auto held = singleRuns->find(tag);
        if (held != singleRuns->end()) {
            if (const Ref<BattleCoSubBase> rival = held->second.Lock()) rival->StopProcedure();
        }
    }
    const RoutineHandle handle = TimingMgr::RunBattleFiberSingleton(Run(param, Segment::Manual), tag, rule);
    SetcurHandler(handle);
    // Refused: the running one is the answer, and this object would otherwise never go back.
    if (rule == TagRule::Abort && !runStarted) {
        ReturnToPool();
        return handle;
    }
    // Runs that the end of a battle cut off never went back; their entries go here.
    std::erase_if(*singleRuns, [](const auto& entry) {
        const Ref<BattleCoSubBase> run = entry.second.Lock();
        return !run || !run->curHandler().IsRunning();
    });
    singleTag = tag;
    (*singleRuns)[std::move(tag)] = SingleRun{Weak<BattleCoSubBase>(this), PoolSeqID()};
    return handle;
}

Routine BattleCoSubBase::Run(Boxed<ISubCoParam> param, Segment segment) {
    runStarted = true;
    co_yield TimingMgr::WaitEndOfFrame();
    co_yield TimingMgr::BattleWaitUntilDone(DoExcecute(param), curHandler(), segment);
    ReturnToPool();
}

void BattleCoSubBase::StopProcedure() {
    // Phase states stop what may already have ended; by then the object is no longer theirs to stop.
    if (!curHandler().IsRunning()) return;
    TimingMgr::StopBattleFiber(curHandler());
    ReturnToPool();
}

Wait BattleCoSubBase::waitCurSeqInsIdFinished(uint32_t loopSeqId) {
    const float timeOut = ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(loopSeqId, true);
    return WaitEvent<ActionSeqPlayEvent>(timeOut, [loopSeqId](ActionSeqPlayEvent& evt) {
        return evt.state == E_DURATIONSTATE::EXIT && evt.InsId == loopSeqId;
    });
}

std::string BattleCoSubBase::OwnScopeName(std::string_view sharedName) const {
    const std::string number = ToText(PoolSeqID());
    std::string name;
    name.reserve(sharedName.size() + 1 + number.size());
    name.append(sharedName).append(1, '.').append(number);
    return name;
}

bool BattleCoSubBase::HoldsOwnScope() const {
    const std::string number = ToText(PoolSeqID());
    const std::string_view path = mScopeName;
    return path.size() > number.size() && path.ends_with(number) && path[path.size() - number.size() - 1] == '.';
}

void BattleCoSubBase::OnReturnToPool() {
    // A scope numbered after this run is no one else's: it leaves the tree with the run, instead of staying there,
    // empty, for the rest of the battle.
    if (HoldsOwnScope()) {
        if (const Ref<Scope::QVScope> scope = mCoScope()) scope->Remove();
    }
    if (!singleTag.empty()) {
        const auto held = singleRuns->find(singleTag);
        if (held != singleRuns->end() && held->second.Lock() == this) singleRuns->erase(held);
        singleTag.clear();
    }
    SetcurHandler({});
    runStarted = false;
    GamePlayCoBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
