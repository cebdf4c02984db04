// The player's side of the campaign: the cleared flags merged from the server's progress record, the furthest and
// selected places (which the scripts hold, and which the properties below read and write afresh at each use), the
// unlock rules of the map, and the road from a chosen stage to its battle.
//
//   QVGamePVEDataMgr::Ins()->SyncFromNet(progress, true);
//   if (QVGamePVEDataMgr::CheckCond(stage->stageInfo->CondUnlock())) ...
//   QVGamePVEDataMgr::Ins()->CreatePVERoom(chapterId, sectionId, stageId, deckId, 0);

#pragma once

#include <string>
#include <vector>

#include "binding/lua_handle.h"
#include "core/runtime/singleton.h"
#include "player/pve/chapter_data.h"

namespace Protocol {
class PVEInfoSimple;
class PrizeInfoSimple;
}  // namespace Protocol

namespace Table {
enum class EType : int32_t;
enum class StageType : int32_t;
}  // namespace Table

namespace QVClient {

class QVGamePVEDataMgr final : public QVSingleton<QVGamePVEDataMgr> {
public:
    using ChapterList = List<Ref<ChapterData>>;

    QVGamePVEDataMgr();

    /// Ready once made: this does nothing.
    void Init() override;
    /// Nothing calls this, and it throws.
    void UnInit() override;

    // The places that the scripts hold. -1 means none.
    int32_t CurPVESelectChapterId();
    void SetCurPVESelectChapterId(int32_t value);
    int32_t CurPVESelectSectionId();
    void SetCurPVESelectSectionId(int32_t value);
    int32_t CurPVESelectStageID();
    void SetCurPVESelectStageID(int32_t value);
    int32_t CurStageGroupId();
    void SetCurStageGroupId(int32_t value);
    bool curStageIsClear();
    void SetcurStageIsClear(bool value);
    /// The greatest tutorial stage id, which building the tree raises.
    int32_t FinalWizardLevelID();
    void SetFinalWizardLevelID(int32_t value);
    /// The furthest chapter, section and stage that the player may fight, and each one's value before it last moved
    /// (for the stage: the stage whose clear moved it).
    int32_t currentCanFigheChapter();
    void SetcurrentCanFigheChapter(int32_t value);
    int32_t lastFightChapter();
    void SetlastFightChapter(int32_t value);
    int32_t currentCanFightSection();
    void SetcurrentCanFightSection(int32_t value);
    int32_t LastFightSection();
    void SetLastFightSection(int32_t value);
    int32_t currentCanFightStage();
    void SetcurrentCanFightStage(int32_t value);
    int32_t LastFightStage();
    void SetLastFightStage(int32_t value);

    /// Takes the record's passed flags; chapters and stages that it leaves out keep theirs. `cleanData` changes
    /// nothing.
    void SyncFromNet(const Ref<Protocol::PVEInfoSimple>& record, bool cleanData);
    /// The same from the record's Lua form: arrays "chapters" ("cid", "isPassed") and "stages" ("sid", "isPassed").
    void SyncFromLuaTable(binding::LuaTable table);
    /// Moves the furthest places on after the stage was cleared.
    void RefreshLastOpenData(const Ref<StageData>& stage, const Ref<SectionData>& section,
                             const Ref<ChapterData>& chapter);
    void InitLastBattleData();
    void InitSelectData();

    // The tree.
    /// The normal chapters.
    Ref<ChapterList> chapters();
    Ref<ChapterList> chaptersTest();
    Ref<List<Ref<StageData>>> wizardLevels();
    Ref<List<Ref<StageData>>> GetWizardStages();
    /// Of every type.
    Ref<ChapterData> GetChapter(int32_t chapterId);
    /// Over the normal chapters only.
    void GetChapteSectionByStageId(int32_t stageId, Ref<ChapterData>& chapter, Ref<SectionData>& section,
                                   Ref<StageGroupData>& stageGroup);
    /// By `Section.ID`.
    Ref<SectionData> GetSection(const Ref<ChapterData>& chapter, int32_t sectionId);
    /// By `Section.SectionID`, over the normal chapters only.
    Ref<SectionData> GetSection(int32_t sectionId);
    Ref<StageData> GetStage(int32_t chapterId, int32_t stageId);
    Ref<StageData> GetStage(int32_t stageId);
    Ref<StageData> GetStageByStageID(int32_t stageId);
    /// Over every chapter of every type.
    static Ref<StageData> GetStageFromAllChapter(int32_t stageId);
    /// False when no stage has that id.
    bool CheckStageFinished(int32_t stageId);
    /// A new list of the chapter's stages that the achievements show; empty for a missing chapter.
    Ref<List<Ref<StageData>>> GetAllStagesInChapter(int32_t chapterId);
    /// Over the chapters of that type, test chapters left out; a section type of -1 counts every section.
    void GetStageCompleteCount(Table::EType chapterType, int32_t sectionType, int32_t& sum, int32_t& completed);

    // Where the map opens and what may be chosen.
    Ref<ChapterData> GetLastChapter();
    Ref<ChapterData> GetLastCanSelectChapter();
    Ref<SectionData> GetLastCanSelectSection();
    Ref<SectionData> GetLastPassedSection();
    /// The section the map's avatar heads for: none for a cleared chapter, or one without jump nodes.
    Ref<SectionData> GetNextLockedSection(int32_t chapterId);
    Ref<StageGroupData> GetLastStageGroup(const Ref<SectionData>& section);
    Ref<StageData> GetLastStage(const Ref<StageGroupData>& stageGroup);
    Ref<StageData> GetFirstCanSelectStage(const Ref<StageGroupData>& stageGroup);
    /// The id of the furthest stage to fight in the furthest section.
    int32_t GetLastOpenStage();

    // The conditions of the `StageCond` table. A missing row fails.
    static bool CheckCond(int32_t condId);
    static bool CheckLevel(int32_t level);
    static bool CheckBattlefield(const Ref<List<int32_t>>& stageIds);
    static bool CheckCard(const Ref<List<int32_t>>& cardIds);

    static std::string GetText(const std::string& key);
    /// The text with each backslash and n as a line break; empty for a missing key.
    static std::string GetCondStr(const std::string& key);
    static std::string GetSectionTypeNameByType(Table::SectionType type);

    // Entering a stage and recording its end.
    void SetCurSelection(int32_t chapterId, int32_t sectionId, int32_t stageId);
    /// Stores the selection, lets the stage's opening story play, and then asks for the battle.
    void CreatePVERoom(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId, int32_t heroId);
    void CreatePVERoomByDeck(int32_t deckId, int32_t heroId);
    void AVGCallBack(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId, int32_t heroId);
    static bool IsMapEventStage(Table::StageType type);
    /// Story stages ask the scripts for their room; `DLC4Story` is fought.
    static bool IsStoryStage(Table::StageType type);
    static bool IfCreateBattle(Table::StageType type);
    /// False for a section without stages.
    static bool IsMapEventBySectionData(const Ref<SectionData>& section);
    /// The selected stage, or none.
    Ref<StageData> GetCurStageInfo();
    /// The first battle of the selected stage; 0 without a stage or battle.
    int32_t GetCurBattleId();
    bool IsCurrentStoryStage();
    bool IsCurrentGuideStage();
    bool IsCurrentStageWizard();
    Ref<StageData> GetLastBattleStage();
    bool IsLastBattleSectionData(int32_t chapterId, int32_t sectionId);
    /// Marks a won stage cleared; nothing else moves here.
    void ParserPVEComplete(int32_t chapterId, int32_t stageId, bool won);
    /// Tells the scripts of a new bundle; none only forgets the last.
    void SetPrizeInfo(const Ref<Protocol::PrizeInfoSimple>& prize);

    /// The last reward bundle of a stage.
    Ref<Protocol::PrizeInfoSimple> prizeInfo;
};

}  // namespace QVClient
