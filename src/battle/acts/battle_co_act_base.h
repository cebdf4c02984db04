// The base of every act: the pooled routine object that presents one server action on the board. It gives the act its
// round, index and scope, starts it, returns it to its pool once its routine has ended, and offers the waits and
// look-ahead queries that several acts share.
//
//   Ref<BattleMainTalk> talk = BattleAPI::PlayFiber<BattleMainTalk>(action, list, false);
//   co_yield TimingMgr::WaitUntilDone(talk->CurrentHandler());   // the act is back in its pool soon after

#pragma once

#include <concepts>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "battle/hud/battle_api.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/qv_co_rountine.h"
#include "engine/math/vec.h"

namespace QVClient::Battle {

class BattleActionHit;
class BattleFullField;
class ClientAction;
class Entity;
class QVActionList;

class BattleCoActBase : public QVCoRountine {
public:
    BattleCoActBase();

    /// The act's log text.
    std::string ToString() const override;
    /// The battle clock: every timed event wait of an act is measured on it.
    float GetTime() const override;
    /// The act's class name.
    virtual std::string CoTag() const = 0;
    /// Starts the act's routine for the action on the board and returns its handle.
    virtual RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) = 0;

    std::string ScopeName() const;
    void SetScopeName(std::string name);
    /// The smallest int once the act is back in its pool.
    int32_t BelongRound() const;
    void SetBelongRound(int32_t round);
    RoutineHandle CurrentHandler() const;
    void SetCurrentHandler(RoutineHandle handle);
    bool _mbIfMainAction() const;
    void Set_mbIfMainAction(bool value);
    /// None for a sub-act started with a scope name.
    Ref<QVActionList> mActionList() const;
    void SetmActionList(Ref<QVActionList> list);

    /// Scope "globe.battle.MainProcedure.Action_{0}" with `actionCnt`.
    void InitBattleProcedure(int32_t round, int32_t actionCnt, Ref<QVActionList> actionList, bool ifMainAction);
    void InitBattleProcedure(std::string scopeName, bool ifMainAction);
    /// Starts the act; it goes back to its pool once its routine has ended.
    void Excecute(Ref<ClientAction> action, Ref<BattleFullField> bf);

    Wait WaitForSubCo();
    /// Resumes once no routine of the list runs, then empties it.
    Wait waitForSubCoList(std::vector<RoutineHandle>& list);
    Wait WaitTargetSeqFinished(uint32_t insId);
    /// Plays one tag on every entity of `InteractingEntity` (with one target position each, when given) and returns
    /// the largest time-out.
    float AllPlaySameSeq(ActionSeqBuilder::E_SEQTAG targetTag, std::optional<std::vector<Vec3>> targetPos);
    Wait WaitPlaySameSeqFinish();
    void scheduleAOETarget(int32_t index, Ref<Entity> attackEntity, float timeout, Ref<BattleActionHit> hitInfo,
                           int32_t hitIndex);
    /// The next death of that position before the next field warning, or none.
    Ref<ClientAction> TryGetDeadActionByPointer(BattlePosPointer targetPointer);
    void StartReadyCo(Ref<Entity> e);
    /// A skill of that position comes before the next field warning.
    bool checkEmerginAction(BattlePosPointer attackPointer);
    void tryDestroySpellCard(Ref<Entity> attackEntity, BattlePosPointer attackPointer);

protected:
    void OnReturnToPool() override;

    /// Largest first.
    std::vector<float> timeOutList;
    std::set<uint32_t> playingSeqIdList;
    std::vector<Vec3> conflictPosList;
    std::vector<Vec3> backPosList;
    std::vector<Ref<Entity>> InteractingEntity;
    std::vector<ActionSeqBuilder::E_SEQTAG> findSeqTimeList;
    std::vector<RoutineHandle> mListSubCo;
    std::vector<RoutineHandle> mOtherHandleCollection;

private:
    friend class BattleAPI;

    void LaunchInList(Ref<ClientAction> action, Ref<QVActionList> list, bool asSubCo);
    void LaunchInScope(Ref<ClientAction> action, std::string scope);
    /// Gives the act back once its main routine has ended.
    Routine delayOnExcecuteFinish(RoutineHandle main);
    bool ForgetSubCoOnceEnded();

    std::string scopeName;
    int32_t belongRound;
    RoutineHandle currentHandler;
    bool ifMainAction = false;
    Ref<QVActionList> actionList;
};

template <class T>
Ref<T> BattleAPI::PlayFiber(Ref<ClientAction> action, Ref<QVActionList> actionList, bool asSubCo) {
    static_assert(std::derived_from<T, BattleCoActBase>);
    Ref<T> act = MemObjPool<T>::GetObj();
    act->LaunchInList(std::move(action), std::move(actionList), asSubCo);
    return act;
}

template <class T>
Ref<T> BattleAPI::PlayActFiberAsSubCo(Ref<ClientAction> action, std::string scopeName) {
    static_assert(std::derived_from<T, BattleCoActBase>);
    Ref<T> act = MemObjPool<T>::GetObj();
    act->LaunchInScope(std::move(action), std::move(scopeName));
    return act;
}

}  // namespace QVClient::Battle
