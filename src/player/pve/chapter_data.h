// The nodes of the campaign's chapter tree: chapter > section > stage group > stage, each holding its table row. The
// chapters and stages also carry the player's cleared flags, which the progress sync writes.
//
//   for (const Ref<SectionData>& section : *chapter->sections)
//       if (section->IsJumpNode() && !section->IsClear()) ...

#pragma once

#include "core/runtime/prelude.h"

namespace Table {
class ChapterDefine;
class SectionDefine;
class StageDefine;
class StageGroupDefine;
enum class SectionType : int32_t;
}  // namespace Table

namespace QVClient {

class SectionData;

class StageData final : public Object {
public:
    StageData();

    SCRIPT_PROPERTY bool isClear() const;
    void SetisClear(bool value);

    /// Never absent in a built tree.
    Ref<Table::StageDefine> stageInfo;
    /// The section that lists this stage.
    Weak<SectionData> section;

private:
    bool _isClear = false;
};

class StageGroupData final : public Object {
public:
    StageGroupData();

    /// True when every stage is cleared, and for a group without stages.
    bool IsClear() const;

    Ref<Table::StageGroupDefine> stageGroupInfo;
    /// In the row's order; ids without a Stage row are left out.
    Ref<List<Ref<StageData>>> stages = MakeList<Ref<StageData>>();
};

class SectionData final : public Object {
public:
    SectionData();

    /// True when every stage group is cleared, and for a section without groups.
    bool IsClear() const;
    bool IsJumpNode() const;
    /// The first stage, groups then stages in order, that is a map event; none without one.
    Ref<StageData> GetMapEvent() const;
    /// Whether the player may go straight to the section: a section shown on the map once its first stage is cleared,
    /// any other once that stage's unlock condition holds. False for a section without stages.
    bool CheckSectionCanFastSelect() const;
    /// True while the first stage is not cleared; false for a section without stages.
    bool CheckBranchSectionNew() const;
    /// The first stage of the first group, or none.
    NO_SCRIPT Ref<StageData> FirstStage() const;

    Ref<Table::SectionDefine> sectionInfo;
    /// In the row's order.
    Ref<List<Ref<StageGroupData>>> stageGroups = MakeList<Ref<StageGroupData>>();
    /// The scripts may change it; the host never does.
    bool isArrived = true;
};

/// A chapter's sections of one type, in section order.
struct SectionGroup {
    Table::SectionType type{};
    Ref<List<Ref<SectionData>>> group;
};

class ChapterData final : public Object {
public:
    ChapterData();

    /// The sections grouped by type, each type where it first occurs. Made on the first call and kept: later changes to
    /// `sections` do not show in it.
    Ref<List<SectionGroup>> GetTypes();
    /// A new list, in section order.
    Ref<List<Ref<SectionData>>> GetSectionsByType(Table::SectionType type) const;
    /// None for a chapter without sections.
    Ref<SectionData> GetLastSection() const;
    /// The first main section that the scripts count as unlocked and that is not cleared; none otherwise.
    Ref<SectionData> GetDoingSection() const;

    Ref<Table::ChapterDefine> chapterInfo;
    /// By `Section.Order`; equal orders keep the row's order.
    Ref<List<Ref<SectionData>>> sections = MakeList<Ref<SectionData>>();
    bool isClear = false;

private:
    Ref<List<SectionGroup>> groups;
};

}  // namespace QVClient
