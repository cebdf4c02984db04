// The campaign's chapter tree, built from the tables at start-up and again at logout, and its lookups. Every lookup
// walks the tree in order and gives the first match.
//
//   Ref<StageData> stage = QVGamePVEBaseDataMgr::Ins()->GetStage(chapterId, stageId);

#pragma once

#include "core/runtime/singleton.h"
#include "engine/object/map.h"
#include "player/pve/chapter_data.h"

namespace Table {
enum class EType : int32_t;
}

namespace QVClient {

class QVGamePVEBaseDataMgr final : public QVSingleton<QVGamePVEBaseDataMgr> {
public:
    using ChapterList = List<Ref<ChapterData>>;

    QVGamePVEBaseDataMgr();

    /// Builds the tree.
    void Init() override;
    /// The tree lives for the whole run: nothing calls this, and it throws.
    void UnInit() override;

    /// Builds the tree afresh, every flag uncleared, and empties the chapters by type.
    void InitPVECfg();

    /// The chapters of that type, in order. The same list until the tree is built again: callers get it, not a copy.
    Ref<ChapterList> GetChapterDatasByEType(Table::EType type);
    Ref<ChapterList> GettAllDlCChapter();

    virtual Ref<ChapterData> GetChapter(int32_t chapterId);
    /// Each output is none until the stage is found, then all three are set.
    virtual void GetChapteSectionByStageId(int32_t stageId, Ref<ChapterData>& chapter, Ref<SectionData>& section,
                                           Ref<StageGroupData>& stageGroup);
    /// The same search within those chapters.
    NO_SCRIPT static void FindStage(const ChapterList& chapters, int32_t stageId, Ref<ChapterData>& chapter,
                                    Ref<SectionData>& section, Ref<StageGroupData>& stageGroup);
    /// By `Section.ID`.
    virtual Ref<SectionData> GetSection(const Ref<ChapterData>& chapter, int32_t sectionId);
    /// By `Section.SectionID`, over every chapter.
    virtual Ref<SectionData> GetSection(int32_t sectionId);
    /// By `Section.ID`, inside the chapter.
    virtual Ref<SectionData> GetSection(int32_t chapterId, int32_t sectionId);
    virtual Ref<SectionData> GetSectionByChapterIdAndStageId(int32_t chapterId, int32_t stageId);
    virtual Ref<StageData> GetStage(int32_t chapterId, int32_t stageId);
    /// Over every chapter.
    virtual Ref<StageData> GetStage(int32_t stageId);
    virtual Ref<StageData> GetStageByStageID(int32_t stageId);
    /// A new list of the chapter's stages that open or close with a story; empty for a missing chapter.
    virtual Ref<List<Ref<StageData>>> GetAllStagesInChapter(int32_t chapterId);

    /// Every chapter of every type, by `Chapter.Order`; equal orders keep the table's order.
    Ref<ChapterList> AllChapters = MakeList<Ref<ChapterData>>();
    Ref<engine::Map<Table::EType, Ref<ChapterList>>> AllChapterDic =
        Make<engine::Map<Table::EType, Ref<ChapterList>>>();
    /// The tutorial stages that are no test stages, by id.
    Ref<List<Ref<StageData>>> wizardLevels = MakeList<Ref<StageData>>();
};

}  // namespace QVClient
