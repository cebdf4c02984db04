// The scripts' functions that the host calls. One that is not bound does nothing, and gives 0, false or none.

#pragma once

#include "binding/lua_vm.h"
#include "core/log/qv_log.h"
#include "engine/object/hash.h"

namespace QVClient {

/// What the host needs while the scripts are still loading.
struct LuaCoreCallbacks {
    using LuaUpdateDelegate = Delegate<void(float unscaledDelt, float delta)>;
    using LuaResourceFinishCallBack = Delegate<void(int32_t handlerHash)>;
    // These two stay Lua's functions, which know their VM.
    using LuaFireEvent = binding::LuaFunction;
    using LuaFireEventWithInt = binding::LuaFunction;

    static LuaCoreCallbacks From(binding::LuaVm& vm);

    LuaUpdateDelegate luaUpdate;
    LuaResourceFinishCallBack luaResFinishCBEntry;
    LuaFireEvent luaFireEvent;
    LuaFireEventWithInt luaFireEventInt;
    engine::HashMap<std::string, int32_t> mDictLuaEventName2Id;
};

struct LuaGameCallbacks {
    using LuaMemProfiler = Delegate<void()>;
    using LuaGetDownMsgBuff = Delegate<binding::LuaTable(std::string)>;
    using LuaRegisterProtoPoolInfo = Delegate<void(std::string)>;
    using LuaGetDeckListCallBack = Delegate<binding::LuaTable()>;
    using LuaGetGiftCountCallBack = Delegate<int32_t()>;
    using LuaGetActivityCountCallBack = Delegate<int32_t()>;
    using LuaCheckHasActivityRewardCallBack = Delegate<bool()>;
    using LuaPVEDataMgrSetCurStageGroupId = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurPVESelectChapterId = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurPVESelectSectionId = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurPVESelectStageID = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetFinalWizardLevelID = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurStageIsClear = Delegate<bool(bool)>;
    using LuaPVEDataMgrGetCurStageGroupId = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurPVESelectChapterId = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurPVESelectSectionId = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurPVESelectStageID = Delegate<int32_t()>;
    using LuaPVEDataMgrGetFinalWizardLevelID = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurStageIsClear = Delegate<bool()>;
    using LuaPVEDataMgrSetCurrentCanFightStage = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetLastFightStage = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurrentCanFightSection = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetLastFightSection = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetCurrentCanFigheChapter = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrSetLastFightChapter = Delegate<int32_t(int32_t)>;
    using LuaPVEDataMgrGetCurrentCanFightStage = Delegate<int32_t()>;
    using LuaPVEDataMgrGetLastFightStage = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurrentCanFightSection = Delegate<int32_t()>;
    using LuaPVEDataMgrGetLastFightSection = Delegate<int32_t()>;
    using LuaPVEDataMgrGetCurrentCanFigheChapter = Delegate<int32_t()>;
    using LuaPVEDataMgrGetLastFightChapter = Delegate<int32_t()>;
    using LuaCheckPVEHasGuide = Delegate<bool(int32_t)>;
    using LuaCheckSectionUnlock = Delegate<bool(int32_t)>;
    using LuaCheckChapterUnlock = Delegate<bool(int32_t)>;
    using LuaInfiSelHero = Delegate<int32_t()>;
    using LuaInfiCurHP = Delegate<int32_t()>;
    using LuaInfiMaxHP = Delegate<int32_t()>;
    using LuaInfiCheckHandCardCountLimit = Delegate<bool()>;
    using LuaInfiGetCurCardCount = Delegate<int32_t()>;
    using LuaInfiHasCard = Delegate<bool(int32_t)>;
    using LuaInfiIsAllCardTop = Delegate<bool()>;
    using LuaInfiGetCampRecoverAddPercent = Delegate<int32_t()>;
    using LuaInfiTreasureExist = Delegate<bool(int32_t)>;
    using LuaInfiHasBadSoul = Delegate<bool()>;
    using LuaInfiHasBadSoulByID = Delegate<bool(int32_t)>;
    using LuaInfiHasSoul = Delegate<bool()>;
    using LuaInfiHasSoulByID = Delegate<bool(int32_t)>;
    using LuaInfiGetUsedTreasureInBattleBySkillID = Delegate<int32_t(int32_t)>;
    using LuaInfiGetCurrentDiffID = Delegate<int32_t()>;

    static LuaGameCallbacks From(binding::LuaVm& vm);

    LuaMemProfiler luaMemProfiler;
    LuaGetDownMsgBuff luaGetDownMsgBuff;
    LuaRegisterProtoPoolInfo luaRegisterProtoPoolInfo;
    LuaGetDeckListCallBack luaGetDeckListCallBack;
    LuaGetGiftCountCallBack luaGetGiftCountCallBack;
    LuaGetActivityCountCallBack luaGetActivityCountCallBack;
    LuaCheckHasActivityRewardCallBack luaCheckHasActivityRewardCallBack;
    LuaPVEDataMgrSetCurStageGroupId luaPVEDataMgrSetCurStageGroupId;
    LuaPVEDataMgrSetCurPVESelectChapterId luaPVEDataMgrSetCurPVESelectChapterId;
    LuaPVEDataMgrSetCurPVESelectSectionId luaPVEDataMgrSetCurPVESelectSectionId;
    LuaPVEDataMgrSetCurPVESelectStageID luaPVEDataMgrSetCurPVESelectStageID;
    LuaPVEDataMgrSetFinalWizardLevelID luaPVEDataMgrSetFinalWizardLevelID;
    LuaPVEDataMgrSetCurStageIsClear luaPVEDataMgrSetCurStageIsClear;
    LuaPVEDataMgrGetCurStageGroupId luaPVEDataMgrGetCurStageGroupId;
    LuaPVEDataMgrGetCurPVESelectChapterId luaPVEDataMgrGetCurPVESelectChapterId;
    LuaPVEDataMgrGetCurPVESelectSectionId luaPVEDataMgrGetCurPVESelectSectionId;
    LuaPVEDataMgrGetCurPVESelectStageID luaPVEDataMgrGetCurPVESelectStageID;
    LuaPVEDataMgrGetFinalWizardLevelID luaPVEDataMgrGetFinalWizardLevelID;
    LuaPVEDataMgrGetCurStageIsClear luaPVEDataMgrGetCurStageIsClear;
    LuaPVEDataMgrSetCurrentCanFightStage luaPVEDataMgrSetCurrentCanFightStage;
    LuaPVEDataMgrSetLastFightStage luaPVEDataMgrSetLastFightStage;
    LuaPVEDataMgrSetCurrentCanFightSection luaPVEDataMgrSetCurrentCanFightSection;
    LuaPVEDataMgrSetLastFightSection luaPVEDataMgrSetLastFightSection;
    LuaPVEDataMgrSetCurrentCanFigheChapter luaPVEDataMgrSetCurrentCanFigheChapter;
    LuaPVEDataMgrSetLastFightChapter luaPVEDataMgrSetLastFightChapter;
    LuaPVEDataMgrGetCurrentCanFightStage luaPVEDataMgrGetCurrentCanFightStage;
    LuaPVEDataMgrGetLastFightStage luaPVEDataMgrGetLastFightStage;
    LuaPVEDataMgrGetCurrentCanFightSection luaPVEDataMgrGetCurrentCanFightSection;
    LuaPVEDataMgrGetLastFightSection luaPVEDataMgrGetLastFightSection;
    LuaPVEDataMgrGetCurrentCanFigheChapter luaPVEDataMgrGetCurrentCanFigheChapter;
    LuaPVEDataMgrGetLastFightChapter luaPVEDataMgrGetLastFightChapter;
    LuaCheckPVEHasGuide luaCheckPVEHasGuide;
    LuaCheckSectionUnlock luaCheckSectionUnlock;
    LuaCheckChapterUnlock luaCheckChapterUnlock;
    LuaInfiSelHero luaInfiSelHero;
    LuaInfiCurHP luaInfiCurHP;
    LuaInfiMaxHP luaInfiMaxHP;
    LuaInfiCheckHandCardCountLimit luaInfiCheckHandCardCountLimit;
    LuaInfiGetCurCardCount luaInfiGetCurCardCount;
    LuaInfiHasCard luaInfiHasCard;
    LuaInfiIsAllCardTop luaInfiIsAllCardTop;
    LuaInfiGetCampRecoverAddPercent luaInfiGetCampRecoverAddPercent;
    LuaInfiTreasureExist luaInfiTreasureExist;
    LuaInfiHasBadSoul luaInfiHasBadSoul;
    LuaInfiHasBadSoulByID luaInfiHasBadSoulByID;
    LuaInfiHasSoul luaInfiHasSoul;
    LuaInfiHasSoulByID luaInfiHasSoulByID;
    LuaInfiGetUsedTreasureInBattleBySkillID luaInfiGetUsedTreasureInBattleBySkillID;
    LuaInfiGetCurrentDiffID luaInfiGetCurrentDiffID;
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
