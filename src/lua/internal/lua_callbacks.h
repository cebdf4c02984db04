// The scripts' functions that the host calls. One that is not bound does nothing, and gives 0, false or none.

#pragma once

#include "binding/lua_vm.h"
#include "core/log/qv_log.h"
#include "engine/object/hash.h"

namespace QVClient {

/// What the host needs while the scripts are still loading.
struct LuaCoreCallbacks {
    static LuaCoreCallbacks From(binding::LuaVm& vm);

    Delegate<void(float unscaledDelt, float delta)> luaUpdate;
    Delegate<void(int32_t)> luaResFinishCBEntry;
    binding::LuaFunction luaFireEvent;
    binding::LuaFunction luaFireEventInt;
    engine::HashMap<std::string, int32_t> mDictLuaEventName2Id;
};

struct LuaGameCallbacks {
    static LuaGameCallbacks From(binding::LuaVm& vm);

    Delegate<void()> luaMemProfiler;
    Delegate<binding::LuaTable(std::string)> luaGetDownMsgBuff;
    Delegate<void(std::string)> luaRegisterProtoPoolInfo;
    Delegate<binding::LuaTable()> luaGetDeckListCallBack;
    Delegate<int32_t()> luaGetGiftCountCallBack;
    Delegate<int32_t()> luaGetActivityCountCallBack;
    Delegate<bool()> luaCheckHasActivityRewardCallBack;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetCurStageGroupId;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetCurPVESelectChapterId;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetCurPVESelectSectionId;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetCurPVESelectStageID;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetFinalWizardLevelID;
    Delegate<bool(bool)> luaPVEDataMgrSetCurStageIsClear;
    Delegate<int32_t()> luaPVEDataMgrGetCurStageGroupId;
    Delegate<int32_t()> luaPVEDataMgrGetCurPVESelectChapterId;
    Delegate<int32_t()> luaPVEDataMgrGetCurPVESelectSectionId;
    Delegate<int32_t()> luaPVEDataMgrGetCurPVESelectStageID;
    Delegate<int32_t()> luaPVEDataMgrGetFinalWizardLevelID;
    Delegate<bool()> luaPVEDataMgrGetCurStageIsClear;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetCurrentCanFightStage;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetLastFightStage;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetCurrentCanFightSection;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetLastFightSection;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetCurrentCanFigheChapter;
    Delegate<int32_t(int32_t)> luaPVEDataMgrSetLastFightChapter;
    Delegate<int32_t()> luaPVEDataMgrGetCurrentCanFightStage;
    Delegate<int32_t()> luaPVEDataMgrGetLastFightStage;
    Delegate<int32_t()> luaPVEDataMgrGetCurrentCanFightSection;
    Delegate<int32_t()> luaPVEDataMgrGetLastFightSection;
    Delegate<int32_t()> luaPVEDataMgrGetCurrentCanFigheChapter;
    Delegate<int32_t()> luaPVEDataMgrGetLastFightChapter;
    Delegate<bool(int32_t)> luaCheckPVEHasGuide;
    Delegate<bool(int32_t)> luaCheckSectionUnlock;
    Delegate<bool(int32_t)> luaCheckChapterUnlock;
    Delegate<int32_t()> luaInfiSelHero;
    Delegate<int32_t()> luaInfiCurHP;
    Delegate<int32_t()> luaInfiMaxHP;
    Delegate<bool()> luaInfiCheckHandCardCountLimit;
    Delegate<int32_t()> luaInfiGetCurCardCount;
    Delegate<bool(int32_t)> luaInfiHasCard;
    Delegate<bool()> luaInfiIsAllCardTop;
    Delegate<int32_t()> luaInfiGetCampRecoverAddPercent;
    Delegate<bool(int32_t)> luaInfiTreasureExist;
    Delegate<bool()> luaInfiHasBadSoul;
    Delegate<bool(int32_t)> luaInfiHasBadSoulByID;
    Delegate<bool()> luaInfiHasSoul;
    Delegate<bool(int32_t)> luaInfiHasSoulByID;
    Delegate<int32_t(int32_t)> luaInfiGetUsedTreasureInBattleBySkillID;
    Delegate<int32_t()> luaInfiGetCurrentDiffID;
};

/// Reads the value at a dot path of the globals. One of the wrong kind is logged and counts as absent.
template <class T>
void ReadGlobal(binding::LuaVm& vm, std::string_view path, T& value) {
    try {
        value = vm.Get<T>(path);
    } catch (const binding::LuaError& error) {
        QVLog::Error("The scripts' \"{0}\" cannot be used: {1}", path, error.what());
        value = T();
    }
}

}  // namespace QVClient
