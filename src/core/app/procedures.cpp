/*
 * Holds back calls into the scripts until the scripts report a certain event or panel. The boot
 * routine fetches the script functions in two stages, on either side of the wait for the
 * asynchronous load. The other two procedures come from an object pool, are started at once and go
 * back to the caller, which so holds a running procedure.
 */
#include "core/app/procedures.h"

#include "core/runtime/mem_obj_pool.h"
#include "lua/qv_lua_manager.h"

namespace QVClient {

std::string ProcedureInitLua::CoTag() const {
    return "ProcedureInitLua";
}

Routine ProcedureInitLua::DoExcecute(Boxed<IProcedureParam>) {
    QVLuaManager::Ins()->RequireBoot(true);
    co_yield TimingMgr::WaitEndOfFrame();
    QVLuaManager::Ins()->GetLuaCoreFunc();
    // The game functions are fetched after this event, whereas the core functions need just the
    // one frame since the boot.
    co_yield WaitLuaEvent("FinishLuaAsyncLoad", 0, nullptr);
    QVLuaManager::Ins()->GetLuaGameFunc();
}

std::string ProcedureShowLastBattleResult::CoTag() const {
    return "ProcedureShowLastBattleResult";
}

Routine ProcedureShowLastBattleResult::DoExcecute(Boxed<IProcedureParam> param) {
    co_yield WaitLuaPanelOpen("UIPanelUIMain", 0);
    const Param& shown = param.As<Param>();
    // The battle type goes first here, although `Param` holds the result first.
    QVLuaManager::FireEventWithValues("TryShowLastResult", {shown.BattleType, shown.LastBattleResult});
}

std::string ProcedureShowPopTips::CoTag() const {
    return "ProcedureShowPopTips";
}

Routine ProcedureShowPopTips::DoExcecute(Boxed<IProcedureParam>) {
    co_yield WaitLuaEvent("Guide_EnterMain", 0, nullptr);
    QVLuaManager::FireEventToLua("PopTip_TryShowTip");
}

Ref<ProcedureCoBase> ProcedureAPI::StartShowBattleResultWhenEnterMain(int32_t result, BattleType battleType) {
    const auto procedure = MemObjPool<ProcedureShowLastBattleResult>::GetObj();
    procedure->Excecute(ProcedureShowLastBattleResult::Param{
        {{"globe.globalProc.EnterMainTask.ShowBattleResutl"}}, result, battleType});
    return procedure;
}

Ref<ProcedureCoBase> ProcedureAPI::StartShowPopTipsWhenEnterMain() {
    const auto procedure = MemObjPool<ProcedureShowPopTips>::GetObj();
    procedure->Excecute(ProcedureShowPopTips::Param{{{"globe.globalProc.EnterMainTask.ShowPopTips"}}});
    return procedure;
}

}  // namespace QVClient
