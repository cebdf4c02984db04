// Entering a chosen stage, what the battle code asks about the selection, and the bookkeeping after a stage.

#include "battle/flow/battle_type.h"
#include "battle/model/battle_data_manager.h"
#include "core/log/qv_log.h"
#include "lua/qv_lua_manager.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "protocol/records/common.h"
#include "story/dialog_manager.h"
#include "tables/rows/pve.h"

namespace QVClient {

// The scripts hold the three places separately, so they are written together here. GetCurStageInfo
// pairs the chapter with the stage, and moving only one of them would make it search the wrong
// chapter.
void QVGamePVEDataMgr::SetCurSelection(int32_t chapterId, int32_t sectionId, int32_t stageId) {
    SetCurPVESelectChapterId(chapterId);
    SetCurPVESelectSectionId(sectionId);
    SetCurPVESelectStageID(stageId);
}

void QVGamePVEDataMgr::CreatePVERoom(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId,
                                     int32_t heroId) {
    // Stored before the story is tried, so whatever asks for the current stage while the story
    // plays already gets the chosen one.
    SetCurSelection(chapterId, sectionId, stageId);
    // The entry's values are taken now: a story that plays first enters with them, whatever is selected by its end.
    const auto enter = [chapterId, sectionId, stageId, deckId, heroId] {
        // The manager is looked up when the callback runs, so the callback carries only numbers
        // and no pointer to this object, even if it runs after this method has returned.
        Ins()->AVGCallBack(chapterId, sectionId, stageId, deckId, heroId);
    };
    // True means that the story has taken over `enter`. Going on from here would ask for the
    // battle twice.
    if (ZR::DialogManager::Ins()->TryPlayDialogBeforeBattle(BattleType::PVE, enter)) return;
    enter();
}

// Reads the stored selection once and passes it on unchecked, so a selection must have been made
// first; otherwise the -1 values go into the request.
void QVGamePVEDataMgr::CreatePVERoomByDeck(int32_t deckId, int32_t heroId) {
    const int32_t chapterId = CurPVESelectChapterId();
    const int32_t sectionId = CurPVESelectSectionId();
    const int32_t stageId = CurPVESelectStageID();
    QVLog::Info("{0}/{1}/{2}", chapterId, sectionId, stageId);
    CreatePVERoom(chapterId, sectionId, stageId, deckId, heroId);
}

// Both roads out of CreatePVERoom end here, with or without a story. The request uses the
// arguments and does not read the selection again.
void QVGamePVEDataMgr::AVGCallBack(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId,
                                   int32_t heroId) {
    Battle::BattleDataManager::Ins()->RequestEnterPVEStage(chapterId, sectionId, stageId, deckId, heroId);
}

bool QVGamePVEDataMgr::IsMapEventStage(Table::StageType type) {
    return type == Table::StageType::Map;
}

bool QVGamePVEDataMgr::IsStoryStage(Table::StageType type) {
    using enum Table::StageType;
    return type == Story || type == FavorStory || type == DLCStory || type == DLCBox || type == ThemedDungeonStory;
}

// Works by exclusion: a stage type added to the table counts as a battle until one of the two
// checks above names it.
bool QVGamePVEDataMgr::IfCreateBattle(Table::StageType type) {
    return !IsStoryStage(type) && !IsMapEventStage(type);
}

// The first stage decides for the whole section; later stages of another type are not looked at.
bool QVGamePVEDataMgr::IsMapEventBySectionData(const Ref<SectionData>& section) {
    const Ref<StageData> first = section ? section->FirstStage() : nullptr;
    return first && IsMapEventStage(first->stageInfo->stageType());
}

Ref<StageData> QVGamePVEDataMgr::GetCurStageInfo() {
    return QVGamePVEBaseDataMgr::Ins()->GetStage(CurPVESelectChapterId(), CurPVESelectStageID());
}

int32_t QVGamePVEDataMgr::GetCurBattleId() {
    const Ref<StageData> stage = GetCurStageInfo();
    if (!stage) return 0;
    const Ref<List<int32_t>> battles = stage->stageInfo->BattleIds();
    // A missing list and an empty one both give 0; battles 301 and 302 give 301.
    return battles && !battles->empty() ? battles->front() : 0;
}

bool QVGamePVEDataMgr::IsCurrentStoryStage() {
    const Ref<StageData> stage = GetCurStageInfo();
    return stage && IsStoryStage(stage->stageInfo->stageType());
}

bool QVGamePVEDataMgr::IsCurrentGuideStage() {
    const Ref<StageData> stage = GetCurStageInfo();
    return stage && stage->stageInfo->isWizardLevel();
}

bool QVGamePVEDataMgr::IsCurrentStageWizard() {
    return IsCurrentGuideStage();
}

Ref<StageData> QVGamePVEDataMgr::GetLastBattleStage() {
    const Ref<ChapterData> chapter = GetLastChapter();
    if (!chapter) return nullptr;
    return QVGamePVEBaseDataMgr::Ins()->GetStage(chapter->chapterInfo->ID(), CurPVESelectStageID());
}

bool QVGamePVEDataMgr::IsLastBattleSectionData(int32_t chapterId, int32_t sectionId) {
    return chapterId == CurPVESelectChapterId() && sectionId == CurPVESelectSectionId();
}

// The flag only ever goes from false to true here: losing a stage that was cleared earlier leaves
// it cleared, and a second win writes nothing.
void QVGamePVEDataMgr::ParserPVEComplete(int32_t chapterId, int32_t stageId, bool won) {
    const Ref<StageData> stage = QVGamePVEBaseDataMgr::Ins()->GetStage(chapterId, stageId);
    if (stage && !stage->isClear() && won) stage->SetisClear(true);
}

void QVGamePVEDataMgr::SetPrizeInfo(const Ref<Protocol::PrizeInfoSimple>& prize) {
    // Stored before the event is fired, so a script that reads `prizeInfo` in its handler finds
    // the new bundle.
    prizeInfo = prize;
    if (prize) QVLuaManager::FireEventToLua("OnPVEPrizeUpdateRes");
}

}  // namespace QVClient
