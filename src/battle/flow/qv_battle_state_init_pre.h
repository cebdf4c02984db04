// The first two phases: Init loads what the battle shows first, Pre opens the battle panel, plays the versus show
// and the entrances, and after a re-login goes straight on to the phase the server is in.

#pragma once

#include <vector>

#include "battle/flow/qv_battle_state_base.h"

namespace QVClient {
struct LuaGameEvent;
}

namespace QVClient::Battle {
class Entity;
}

namespace QVClient::Battle {

class QVBattleStateInit : public QVBattleStateBase {
public:
    int32_t StateTypeInt() const override;
    Routine DoProcedure(Ref<BattleWorkingData> wData) override;
    E_TRANSITIONEVT GetTransitionEvent(Ref<BattleWorkingData>& wData) override;
    Routine LoadMiscRes();
    Routine LoadKouPaiRes(int32_t battleSide);

protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
    void onExit(Ref<BattleWorkingData> wData) override;
};

/// The live-opponent flavour; it behaves as the common one.
class QVSyncBattleStateInit : public QVBattleStateInit {
public:
protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
};

/// The AI flavour; it behaves as the common one.
class QVAsyncBattleStateInit : public QVBattleStateInit {
public:
protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
};

class QVBattleStatePre : public QVBattleStateBase {
public:
    static constexpr const char* CONST_BATTLEPANEL_NAME = "UIPanelBattle";
    static constexpr const char* CONST_BATTLEVSPANEL_NAME = "UIPanelBattleStartVs";
    int32_t StateTypeInt() const override;
    Routine DoProcedure(Ref<BattleWorkingData> wData) override;
    Routine DoReLoginProcedure(Ref<BattleWorkingData> wData) override;
    E_TRANSITIONEVT GetTransitionEvent(Ref<BattleWorkingData>& wData) override;
    Routine TrySetAutoHeroSkillCard(int32_t battleSide);
    Routine TrySetActiveHeroSkillCard(int32_t battleSide);
    Routine TryPlayOpenShow();
    void InitBeforeBattle();
    /// The heroes or bosses that make their entrance after the versus show.
    std::vector<Ref<Entity>> mListOpenShowEntity;

protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
    void onExit(Ref<BattleWorkingData> wData) override;

private:
    /// Asks Lua to open the panel, and answers with the wait until Lua reports it open. The wait is set up before the
    /// request, since Lua may report the panel open while it is still opening it.
    Wait OpenLuaPanel(const char* panelName);
};

/// The replay flavour of Pre.
class QVRecordBattleStatePre : public QVBattleStatePre {
public:
    Routine DoProcedure(Ref<BattleWorkingData> wData) override;
    /// Straight on to the result once the replay has been left.
    E_TRANSITIONEVT GetTransitionEvent(Ref<BattleWorkingData>& wData) override;
    /// Accepts every event.
    bool WaitStartFilterFunc(LuaGameEvent& evt);
};

}  // namespace QVClient::Battle
