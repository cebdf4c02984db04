// The two player-input machines: browsing (outside deployment: lift and look at cards) and operationable (during
// deployment: select, drag, put, push, aim, and confirm with the start button).

#pragma once

#include <vector>

#include "battle/flow/qv_battle_op_sm_base.h"

namespace QVClient {
struct LuaGameEvent;
}

namespace QVClient::Battle {

class BattleDeploymentAction;

class QVBattleOpSM_Browsing : public QVBattleOpSMBase {
public:
    E_MACHINETYPE MachineType() const override;
    void InitStateMachine(Ref<QVOperationData> owner) override;
    Routine onSwitchSMExit(Ref<OpWorkingData> wData) override;
};

class QVBattleOpSM_Operationable : public QVBattleOpSMBase {
public:
    E_MACHINETYPE MachineType() const override;
    void InitStateMachine(Ref<QVOperationData> owner) override;
    Routine onSwitchSMEnter(Ref<OpWorkingData> wData) override;
    Routine onSwitchSMExit(Ref<OpWorkingData> wData) override;
    Routine CoResetSMState(bool isSMExit) override;

    /// "BattleStartBtnClicked": confirms the deployment; key 1 of the parameters says whether it timed out.
    void OnBattleStartBtnClicked(LuaGameEvent& evt);
    /// "BattleReturnBtnClicked": counts as a touch on blank space.
    void OnBattleReturnBtnClicked(LuaGameEvent& evt);
    void DoRemoveUnfinishActionData();
    void DoRevertUnfinishActionData();
    Routine waitForPutDoneState(Ref<OpWorkingData> wData);
    Routine waitForSpellState(Ref<OpWorkingData> wData);

    /// The deployment actions taken out of the round's list by a timed-out start.
    std::vector<Ref<BattleDeploymentAction>> tmpActionList;
};

}  // namespace QVClient::Battle
