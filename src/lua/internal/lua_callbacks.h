// The scripts' functions that the host calls. One that is not bound does nothing, and gives 0, false or none.

#pragma once

#include "binding/lua_vm.h"
#include "core/log/qv_log.h"
#include "engine/object/hash.h"
#include "lua/qv_lua_manager.h"

namespace QVClient {

/// What the host needs while the scripts are still loading.
struct LuaCoreCallbacks {
    // Returns the struct by value, so a caller can build a new set completely before replacing the
    // one it holds.
    static LuaCoreCallbacks From(binding::LuaVm& vm);

    // These types are nested in QVLuaManager, and nested types cannot be forward declared. The
    // manager's full definition must therefore come first, and its header cannot include this one
    // ahead of the class.
    QVLuaManager::LuaUpdateDelegate luaUpdate;
    QVLuaManager::LuaResourceFinishCallBack luaResFinishCBEntry;
    QVLuaManager::LuaFireEvent luaFireEvent;
    QVLuaManager::LuaFireEventWithInt luaFireEventInt;
    // Event numbers by script name, taken from the string keys of Eventer.MapToCSEvent2ID that
    // have number values. It is empty if that table could not be read, so a lookup has to allow
    // for a missing name.
    engine::HashMap<std::string, int32_t> mDictLuaEventName2Id;
};

// Bindings for the game's own script managers, kept apart from the core set because their globals
// exist only once those scripts have run. A new callback takes two edits: a member here and a
// ReadGlobal line with its path in From.
struct LuaGameCallbacks {
    /// Reads the network's two time-outs too, in their place among the functions; they outlive the functions.
    static LuaGameCallbacks From(binding::LuaVm& vm, float& connectingWaittime, float& defaultGameMsgTime);

    // A member's declared type is what ReadGlobal deduces as T, so changing the type here also
    // changes what is asked of the Lua value, with no edit at the call.
    QVLuaManager::LuaMemProfiler luaMemProfiler;
    QVLuaManager::LuaGetDownMsgBuff luaGetDownMsgBuff;
    QVLuaManager::LuaRegisterProtoPoolInfo luaRegisterProtoPoolInfo;
    QVLuaManager::LuaGetDeckListCallBack luaGetDeckListCallBack;
    QVLuaManager::LuaGetGiftCountCallBack luaGetGiftCountCallBack;
    QVLuaManager::LuaGetActivityCountCallBack luaGetActivityCountCallBack;
    QVLuaManager::LuaCheckHasActivityRewardCallBack luaCheckHasActivityRewardCallBack;
    // The PVEDataMgr members come as setters and then matching getters, so the progress they deal
    // with is reached through the scripts and no copy of it is kept in this struct.
    QVLuaManager::LuaPVEDataMgrSetCurStageGroupId luaPVEDataMgrSetCurStageGroupId;
    QVLuaManager::LuaPVEDataMgrSetCurPVESelectChapterId luaPVEDataMgrSetCurPVESelectChapterId;
    QVLuaManager::LuaPVEDataMgrSetCurPVESelectSectionId luaPVEDataMgrSetCurPVESelectSectionId;
    QVLuaManager::LuaPVEDataMgrSetCurPVESelectStageID luaPVEDataMgrSetCurPVESelectStageID;
    QVLuaManager::LuaPVEDataMgrSetFinalWizardLevelID luaPVEDataMgrSetFinalWizardLevelID;
    QVLuaManager::LuaPVEDataMgrSetCurStageIsClear luaPVEDataMgrSetCurStageIsClear;
    QVLuaManager::LuaPVEDataMgrGetCurStageGroupId luaPVEDataMgrGetCurStageGroupId;
    QVLuaManager::LuaPVEDataMgrGetCurPVESelectChapterId luaPVEDataMgrGetCurPVESelectChapterId;
    QVLuaManager::LuaPVEDataMgrGetCurPVESelectSectionId luaPVEDataMgrGetCurPVESelectSectionId;
    QVLuaManager::LuaPVEDataMgrGetCurPVESelectStageID luaPVEDataMgrGetCurPVESelectStageID;
    QVLuaManager::LuaPVEDataMgrGetFinalWizardLevelID luaPVEDataMgrGetFinalWizardLevelID;
    QVLuaManager::LuaPVEDataMgrGetCurStageIsClear luaPVEDataMgrGetCurStageIsClear;
    QVLuaManager::LuaPVEDataMgrSetCurrentCanFightStage luaPVEDataMgrSetCurrentCanFightStage;
    QVLuaManager::LuaPVEDataMgrSetLastFightStage luaPVEDataMgrSetLastFightStage;
    QVLuaManager::LuaPVEDataMgrSetCurrentCanFightSection luaPVEDataMgrSetCurrentCanFightSection;
    QVLuaManager::LuaPVEDataMgrSetLastFightSection luaPVEDataMgrSetLastFightSection;
    QVLuaManager::LuaPVEDataMgrSetCurrentCanFigheChapter luaPVEDataMgrSetCurrentCanFigheChapter;
    QVLuaManager::LuaPVEDataMgrSetLastFightChapter luaPVEDataMgrSetLastFightChapter;
    QVLuaManager::LuaPVEDataMgrGetCurrentCanFightStage luaPVEDataMgrGetCurrentCanFightStage;
    QVLuaManager::LuaPVEDataMgrGetLastFightStage luaPVEDataMgrGetLastFightStage;
    QVLuaManager::LuaPVEDataMgrGetCurrentCanFightSection luaPVEDataMgrGetCurrentCanFightSection;
    QVLuaManager::LuaPVEDataMgrGetLastFightSection luaPVEDataMgrGetLastFightSection;
    QVLuaManager::LuaPVEDataMgrGetCurrentCanFigheChapter luaPVEDataMgrGetCurrentCanFigheChapter;
    QVLuaManager::LuaPVEDataMgrGetLastFightChapter luaPVEDataMgrGetLastFightChapter;
    QVLuaManager::LuaCheckPVEHasGuide luaCheckPVEHasGuide;
    QVLuaManager::LuaCheckSectionUnlock luaCheckSectionUnlock;
    QVLuaManager::LuaCheckChapterUnlock luaCheckChapterUnlock;
    // From here on the members are bound to the Infi managers' functions, and several names differ
    // from the script's, such as luaInfiSelHero for InfiCharMgr.GetSelHero; look in From for the
    // real path.
    QVLuaManager::LuaInfiSelHero luaInfiSelHero;
    QVLuaManager::LuaInfiCurHP luaInfiCurHP;
    QVLuaManager::LuaInfiMaxHP luaInfiMaxHP;
    QVLuaManager::LuaInfiCheckHandCardCountLimit luaInfiCheckHandCardCountLimit;
    QVLuaManager::LuaInfiGetCurCardCount luaInfiGetCurCardCount;
    QVLuaManager::LuaInfiHasCard luaInfiHasCard;
    QVLuaManager::LuaInfiIsAllCardTop luaInfiIsAllCardTop;
    QVLuaManager::LuaInfiGetCampRecoverAddPercent luaInfiGetCampRecoverAddPercent;
    QVLuaManager::LuaInfiTreasureExist luaInfiTreasureExist;
    QVLuaManager::LuaInfiHasBadSoul luaInfiHasBadSoul;
    QVLuaManager::LuaInfiHasBadSoulByID luaInfiHasBadSoulByID;
    QVLuaManager::LuaInfiHasSoul luaInfiHasSoul;
    QVLuaManager::LuaInfiHasSoulByID luaInfiHasSoulByID;
    QVLuaManager::LuaInfiGetUsedTreasureInBattleBySkillID luaInfiGetUsedTreasureInBattleBySkillID;
    QVLuaManager::LuaInfiGetCurrentDiffID luaInfiGetCurrentDiffID;
};

/// Reads the value at a dot path of the globals. One of the wrong kind is logged and counts as absent.
template <class T>
void ReadGlobal(binding::LuaVm& vm, std::string_view path, T& value) {
    // The try surrounds a single lookup, so a caller can make a long run of reads and lose only
    // the bad ones. Only LuaError is caught; an exception of another type passes on to the caller.
    try {
        // If Get throws, the assignment never happens and value still holds what it had before,
        // which is why the handler has to reset it.
        value = vm.Get<T>(path);
    } catch (const binding::LuaError& error) {
        // The path is logged because the caller gets no result to test. A failure on
        // DeckMgr.GetList, for instance, is logged with that name and the binding's own message.
        QVLog::Error("The scripts' \"{0}\" cannot be used: {1}", path, error.what());
        // Makes a failed read independent of the earlier content: a callback returns to its
        // default state, and a float becomes 0, so a time-out that held 10 before the call holds 0
        // after it. T must be default constructible for this.
        value = T();
    }
}

}  // namespace QVClient
