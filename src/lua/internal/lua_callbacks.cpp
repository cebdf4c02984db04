/*
 * Fills the two callback structs by looking up dotted paths among the Lua globals, one ReadGlobal
 * call per member. The type of the receiving variable selects what is asked of the Lua state, so
 * the path and the member must agree. Each lookup handles its own LuaError, so a bad entry leaves
 * the others to be read as usual. The core struct also carries a map of event numbers copied out
 * of a script table, and the game reader writes two floats straight into its caller's variables.
 */
#include "lua/internal/lua_callbacks.h"

namespace QVClient {

// Builds a fresh struct from what the globals hold at this moment; the event map is a plain copy,
// so entries that the scripts add later appear only after another call.
LuaCoreCallbacks LuaCoreCallbacks::From(binding::LuaVm& vm) {
    LuaCoreCallbacks bound;
    ReadGlobal(vm, "LuaUpdate.LuaUpdateEntry", bound.luaUpdate);
    ReadGlobal(vm, "ResourceHelper.DoResourceFinishCallBack", bound.luaResFinishCBEntry);
    ReadGlobal(vm, "Eventer.CSFireEvent", bound.luaFireEvent);
    ReadGlobal(vm, "Eventer.CSFireEventWithParam", bound.luaFireEventInt);

    binding::LuaTable numbers;
    // Only a temporary handle: its pairs are copied into the map below, and the struct does not
    // keep the table itself.
    ReadGlobal(vm, "Eventer.MapToCSEvent2ID", numbers);
    // With no table to walk, the map stays empty, yet the four functions read above are still
    // returned.
    if (!numbers) return bound;
    for (const auto& [name, number] : numbers.Pairs()) {
        // Checks both kinds before converting, because this loop runs outside the catch in
        // ReadGlobal. For example, { Login = 7, [3] = 9, Quit = true } yields the single entry
        // Login to 7: the second has a number for its key and the third has no number for its
        // value.
        if (name.Type() != binding::LuaType::String || !number.IsNumber()) continue;
        // Lua table keys are unique, so no entry here replaces an earlier one.
        bound.mDictLuaEventName2Id[name.As<std::string>()] = number.As<int32_t>();
    }
    return bound;
}

// Needs the scripts that define these globals to have run already, since every path is looked up
// during the call.
LuaGameCallbacks LuaGameCallbacks::From(binding::LuaVm& vm, float& connectingWaittime, float& defaultGameMsgTime) {
    LuaGameCallbacks bound;
    // Lua names are case-sensitive, so this is a table apart from the standard debug library.
    ReadGlobal(vm, "Debug.LuaMem", bound.luaMemProfiler);
    ReadGlobal(vm, "Network.GetDownProtoBuff", bound.luaGetDownMsgBuff);
    ReadGlobal(vm, "Network.RegisterMsgPoolInfo", bound.luaRegisterProtoPoolInfo);
    // Here T is float and the target is the caller's own variable, which changes at once, before
    // the struct is returned.
    ReadGlobal(vm, "Network.CONNECT_WAITTIME", connectingWaittime);
    ReadGlobal(vm, "Network.DEFAULT_GAMEMSG_TIMEOUT", defaultGameMsgTime);
    ReadGlobal(vm, "DeckMgr.GetList", bound.luaGetDeckListCallBack);
    ReadGlobal(vm, "GiftDataMgr.GetCount", bound.luaGetGiftCountCallBack);
    ReadGlobal(vm, "ActivityMgr.GetActivityCount", bound.luaGetActivityCountCallBack);
    ReadGlobal(vm, "ActivityMgr.CheckHasActivityReward", bound.luaCheckHasActivityRewardCallBack);
    ReadGlobal(vm, "PVEDataMgr.SetCurStageGroupId", bound.luaPVEDataMgrSetCurStageGroupId);
    ReadGlobal(vm, "PVEDataMgr.SetCurPVESelectChapterId", bound.luaPVEDataMgrSetCurPVESelectChapterId);
    ReadGlobal(vm, "PVEDataMgr.SetCurPVESelectSectionId", bound.luaPVEDataMgrSetCurPVESelectSectionId);
    ReadGlobal(vm, "PVEDataMgr.SetCurPVESelectStageID", bound.luaPVEDataMgrSetCurPVESelectStageID);
    ReadGlobal(vm, "PVEDataMgr.SetFinalWizardLevelID", bound.luaPVEDataMgrSetFinalWizardLevelID);
    ReadGlobal(vm, "PVEDataMgr.SetCurStageIsClear", bound.luaPVEDataMgrSetCurStageIsClear);
    ReadGlobal(vm, "PVEDataMgr.GetCurStageGroupId", bound.luaPVEDataMgrGetCurStageGroupId);
    ReadGlobal(vm, "PVEDataMgr.GetCurPVESelectChapterId", bound.luaPVEDataMgrGetCurPVESelectChapterId);
    ReadGlobal(vm, "PVEDataMgr.GetCurPVESelectSectionId", bound.luaPVEDataMgrGetCurPVESelectSectionId);
    ReadGlobal(vm, "PVEDataMgr.GetCurPVESelectStageID", bound.luaPVEDataMgrGetCurPVESelectStageID);
    ReadGlobal(vm, "PVEDataMgr.GetFinalWizardLevelID", bound.luaPVEDataMgrGetFinalWizardLevelID);
    ReadGlobal(vm, "PVEDataMgr.GetCurStageIsClear", bound.luaPVEDataMgrGetCurStageIsClear);
    ReadGlobal(vm, "PVEDataMgr.SetCurrentCanFightStage", bound.luaPVEDataMgrSetCurrentCanFightStage);
    ReadGlobal(vm, "PVEDataMgr.SetLastFightStage", bound.luaPVEDataMgrSetLastFightStage);
    ReadGlobal(vm, "PVEDataMgr.SetCurrentCanFightSection", bound.luaPVEDataMgrSetCurrentCanFightSection);
    ReadGlobal(vm, "PVEDataMgr.SetLastFightSection", bound.luaPVEDataMgrSetLastFightSection);
    // The spelling "Fighe" is part of the key being looked up, here and in the getter below, so it
    // can change only together with the scripts.
    ReadGlobal(vm, "PVEDataMgr.SetCurrentCanFigheChapter", bound.luaPVEDataMgrSetCurrentCanFigheChapter);
    ReadGlobal(vm, "PVEDataMgr.SetLastFightChapter", bound.luaPVEDataMgrSetLastFightChapter);
    ReadGlobal(vm, "PVEDataMgr.GetCurrentCanFightStage", bound.luaPVEDataMgrGetCurrentCanFightStage);
    ReadGlobal(vm, "PVEDataMgr.GetLastFightStage", bound.luaPVEDataMgrGetLastFightStage);
    ReadGlobal(vm, "PVEDataMgr.GetCurrentCanFightSection", bound.luaPVEDataMgrGetCurrentCanFightSection);
    ReadGlobal(vm, "PVEDataMgr.GetLastFightSection", bound.luaPVEDataMgrGetLastFightSection);
    ReadGlobal(vm, "PVEDataMgr.GetCurrentCanFigheChapter", bound.luaPVEDataMgrGetCurrentCanFigheChapter);
    ReadGlobal(vm, "PVEDataMgr.GetLastFightChapter", bound.luaPVEDataMgrGetLastFightChapter);
    ReadGlobal(vm, "PVEDataMgr.CheckPVEHasGuide", bound.luaCheckPVEHasGuide);
    ReadGlobal(vm, "PVEDataMgr.CheckSectionUnlock", bound.luaCheckSectionUnlock);
    ReadGlobal(vm, "PVEDataMgr.CheckChapterUnlock", bound.luaCheckChapterUnlock);
    ReadGlobal(vm, "InfiCharMgr.GetSelHero", bound.luaInfiSelHero);
    ReadGlobal(vm, "InfiCharMgr.GetCurHp", bound.luaInfiCurHP);
    ReadGlobal(vm, "InfiCharMgr.GetMaxHp", bound.luaInfiMaxHP);
    // The script's function and the member have different names here; the path decides what is
    // bound, and the member name matters only to C++ callers.
    ReadGlobal(vm, "InfiDeckMgr.CheckDeckFull", bound.luaInfiCheckHandCardCountLimit);
    ReadGlobal(vm, "InfiDeckMgr.GetDeckCount", bound.luaInfiGetCurCardCount);
    ReadGlobal(vm, "InfiDeckMgr.HasCard", bound.luaInfiHasCard);
    ReadGlobal(vm, "InfiDeckMgr.IsAllCardTop", bound.luaInfiIsAllCardTop);
    ReadGlobal(vm, "InfiTreasureMgr.GetCampRecoverAddPercent", bound.luaInfiGetCampRecoverAddPercent);
    ReadGlobal(vm, "InfiTreasureMgr.IfTreasureExist", bound.luaInfiTreasureExist);
    ReadGlobal(vm, "InfiTreasureMgr.HasBadSoul", bound.luaInfiHasBadSoul);
    ReadGlobal(vm, "InfiTreasureMgr.HasBadSoulByID", bound.luaInfiHasBadSoulByID);
    ReadGlobal(vm, "InfiTreasureMgr.HasSoul", bound.luaInfiHasSoul);
    ReadGlobal(vm, "InfiTreasureMgr.HasSoulByID", bound.luaInfiHasSoulByID);
    ReadGlobal(vm, "InfiTreasureMgr.GetUsedTreasureInBattleBySkillID", bound.luaInfiGetUsedTreasureInBattleBySkillID);
    ReadGlobal(vm, "InfiFunctionMgr.GetCurrentDifficulty", bound.luaInfiGetCurrentDiffID);
    return bound;
}

}  // namespace QVClient
