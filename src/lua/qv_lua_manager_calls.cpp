/*
 * Forwards the host's questions and settings to Lua, with one script function behind one method,
 * through the delegates held in `game`. Arguments and answers pass straight through: nothing is
 * cached, range-checked or caught here, so asking twice runs the script twice and the second
 * answer may differ. The scripts therefore stay the sole owner of the progress and tower state
 * seen through these calls. `game` is dereferenced without a test, so the struct has to exist
 * before the first call, even while its delegates are still unbound.
 */
#include "lua/internal/lua_callbacks.h"
#include "lua/qv_lua_manager.h"

namespace QVClient {

void QVLuaManager::ShowLuaMemeory() {
    game->luaMemProfiler();
}

// The name is the only key handed over, so it has to be the one the scripts know the message type
// by. Before binding the result is an empty handle, which the caller must test before filling it.
binding::LuaTable QVLuaManager::GetMsgPooledObj(std::string downMsgName) {
    return game->luaGetDownMsgBuff(downMsgName);
}

void QVLuaManager::RegisterMsgPoolInfo(std::string msgDescName) {
    game->luaRegisterProtoPoolInfo(msgDescName);
}

binding::LuaTable QVLuaManager::GetDeckList() {
    return game->luaGetDeckListCallBack();
}

int32_t QVLuaManager::GetGiftCount() {
    return game->luaGetGiftCountCallBack();
}

int32_t QVLuaManager::GetActivityCount() {
    return game->luaGetActivityCountCallBack();
}

bool QVLuaManager::CheckHasActivityReward() {
    return game->luaCheckHasActivityRewardCallBack();
}

// The return value is whatever the script function answers, not an echo made here, so don't assume
// that it equals `ID`. No copy is kept on the host's side; a later `GetCurStageGroupId` asks Lua
// again through a delegate of its own.
int32_t QVLuaManager::SetCurStageGroupId(int32_t ID) {
    return game->luaPVEDataMgrSetCurStageGroupId(ID);
}

int32_t QVLuaManager::SetCurPVESelectChapterId(int32_t ID) {
    return game->luaPVEDataMgrSetCurPVESelectChapterId(ID);
}

int32_t QVLuaManager::SetCurPVESelectSectionId(int32_t ID) {
    return game->luaPVEDataMgrSetCurPVESelectSectionId(ID);
}

int32_t QVLuaManager::SetCurPVESelectStageID(int32_t ID) {
    return game->luaPVEDataMgrSetCurPVESelectStageID(ID);
}

int32_t QVLuaManager::SetFinalWizardLevelID(int32_t ID) {
    return game->luaPVEDataMgrSetFinalWizardLevelID(ID);
}

bool QVLuaManager::SetCurStageIsClear(bool state) {
    return game->luaPVEDataMgrSetCurStageIsClear(state);
}

int32_t QVLuaManager::GetCurStageGroupId() {
    return game->luaPVEDataMgrGetCurStageGroupId();
}

int32_t QVLuaManager::GetCurPVESelectChapterId() {
    return game->luaPVEDataMgrGetCurPVESelectChapterId();
}

int32_t QVLuaManager::GetCurPVESelectSectionId() {
    return game->luaPVEDataMgrGetCurPVESelectSectionId();
}

int32_t QVLuaManager::GetCurPVESelectStageID() {
    return game->luaPVEDataMgrGetCurPVESelectStageID();
}

int32_t QVLuaManager::GetFinalWizardLevelID() {
    return game->luaPVEDataMgrGetFinalWizardLevelID();
}

bool QVLuaManager::GetCurStageIsClear() {
    return game->luaPVEDataMgrGetCurStageIsClear();
}

int32_t QVLuaManager::SetCurrentCanFightStage(int32_t ID) {
    return game->luaPVEDataMgrSetCurrentCanFightStage(ID);
}

int32_t QVLuaManager::SetLastFightStage(int32_t ID) {
    return game->luaPVEDataMgrSetLastFightStage(ID);
}

int32_t QVLuaManager::SetCurrentCanFightSection(int32_t ID) {
    return game->luaPVEDataMgrSetCurrentCanFightSection(ID);
}

int32_t QVLuaManager::SetLastFightSection(int32_t ID) {
    return game->luaPVEDataMgrSetLastFightSection(ID);
}

int32_t QVLuaManager::SetCurrentCanFigheChapter(int32_t ID) {
    return game->luaPVEDataMgrSetCurrentCanFigheChapter(ID);
}

int32_t QVLuaManager::SetLastFightChapter(int32_t ID) {
    return game->luaPVEDataMgrSetLastFightChapter(ID);
}

int32_t QVLuaManager::GetCurrentCanFightStage() {
    return game->luaPVEDataMgrGetCurrentCanFightStage();
}

int32_t QVLuaManager::GetLastFightStage() {
    return game->luaPVEDataMgrGetLastFightStage();
}

int32_t QVLuaManager::GetCurrentCanFightSection() {
    return game->luaPVEDataMgrGetCurrentCanFightSection();
}

int32_t QVLuaManager::GetLastFightSection() {
    return game->luaPVEDataMgrGetLastFightSection();
}

int32_t QVLuaManager::GetCurrentCanFigheChapter() {
    return game->luaPVEDataMgrGetCurrentCanFigheChapter();
}

int32_t QVLuaManager::GetLastFightChapter() {
    return game->luaPVEDataMgrGetLastFightChapter();
}

// A false here has two meanings: the script said no, or the function is not bound yet. The same
// holds for the two unlock checks below, so a chapter asked about too early looks locked.
bool QVLuaManager::CheckPVEHasGuide(int32_t enamyID) {
    return game->luaCheckPVEHasGuide(enamyID);
}

bool QVLuaManager::CheckSectionUnlock(int32_t sectionID) {
    return game->luaCheckSectionUnlock(sectionID);
}

bool QVLuaManager::CheckChapterUnlock(int32_t chapterID) {
    return game->luaCheckChapterUnlock(chapterID);
}

int32_t QVLuaManager::GetInfiSelHero() {
    return game->luaInfiSelHero();
}

// Current and maximum HP come from two separate script calls, so they are not one snapshot. Both
// are 0 before binding; code that divides one by the other has to allow for a zero maximum.
int32_t QVLuaManager::GetInfiCurHP() {
    return game->luaInfiCurHP();
}

int32_t QVLuaManager::GetInfiMaxHP() {
    return game->luaInfiMaxHP();
}

bool QVLuaManager::InfiCheckHandCardCountLimit() {
    return game->luaInfiCheckHandCardCountLimit();
}

int32_t QVLuaManager::GetInfiGetCurCardCount() {
    return game->luaInfiGetCurCardCount();
}

bool QVLuaManager::GetHasCard(int32_t cid) {
    return game->luaInfiHasCard(cid);
}

bool QVLuaManager::IsInfiAllCardTop() {
    return game->luaInfiIsAllCardTop();
}

int32_t QVLuaManager::InfiGetCampRecoverAddPercent() {
    return game->luaInfiGetCampRecoverAddPercent();
}

bool QVLuaManager::InfiTreasureExist(int32_t tid) {
    return game->luaInfiTreasureExist(tid);
}

bool QVLuaManager::InfiHasBadSoul() {
    return game->luaInfiHasBadSoul();
}

bool QVLuaManager::InfiHasBadSoulByID(int32_t tid) {
    return game->luaInfiHasBadSoulByID(tid);
}

// Asks its own script function; the answer is not derived from `InfiHasBadSoul`, so neither result
// implies anything about the other.
bool QVLuaManager::InfiHasSoul() {
    return game->luaInfiHasSoul();
}

bool QVLuaManager::InfiHasSoulByID(int32_t tid) {
    return game->luaInfiHasSoulByID(tid);
}

int32_t QVLuaManager::InfiGetUsedTreasureInBattleBySkillID(int32_t sid) {
    return game->luaInfiGetUsedTreasureInBattleBySkillID(sid);
}

// The number comes from the delegate `luaInfiGetCurrentDiffID`, so treat it as an ID and not as a
// difference between two amounts.
int32_t QVLuaManager::InfiGetCurrentDiff() {
    return game->luaInfiGetCurrentDiffID();
}

}  // namespace QVClient
