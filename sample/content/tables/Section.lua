-- A section's SectionID names it in its chapter's list; its ID counts within the chapter. The road runs through the
-- jump nodes, and the ford's byway is no stop of its own. The map shows a section's name as it stands, so it is
-- written in Chinese, and the translations give it in the other languages.
return {
    {
        SectionID = 1, ID = 1, name = "渡口", Order = 1, stageGroup = { 1 }, CondUnlock = 1, isJumpNode = true,
        sectionType = "Main", isShowInMap = true,
    },
    {
        SectionID = 21, ID = 1, name = "盐沼渡口", Order = 1, stageGroup = { 21 }, CondUnlock = 3,
        isJumpNode = true, sectionType = "Main", isShowInMap = true,
        mapImagePath = "Atlas/UI2/Common/sigil",
    },
    {
        SectionID = 22, ID = 2, name = "牡蛎滩", Order = 2, stageGroup = { 22 }, CondUnlock = 2,
        isJumpNode = false, sectionType = "Branch",
        mapImagePath = "Atlas/UI2/Common/sigil",
    },
    {
        SectionID = 23, ID = 3, name = "沉没的礼拜堂", Order = 3, stageGroup = { 23 }, CondUnlock = 4,
        isJumpNode = true, sectionType = "Main",
        mapImagePath = "Atlas/UI2/Common/sigil",
    },
    {
        SectionID = 31, ID = 1, name = "灯之试炼", Order = 1, stageGroup = { 31 }, CondUnlock = 2,
        isJumpNode = true, sectionType = "Trial",
    },
}
