-- A section's SectionID names it in its chapter's list; its ID counts within the chapter. The road runs through the
-- jump nodes, and the ford's byway is no stop of its own.
return {
    {
        SectionID = 1, ID = 1, name = "The Ford", Order = 1, stageGroup = { 1 }, CondUnlock = 1, isJumpNode = true,
        sectionType = "Main", isShowInMap = true,
    },
    {
        SectionID = 21, ID = 1, name = "Saltmarsh Landing", Order = 1, stageGroup = { 21 }, CondUnlock = 3,
        isJumpNode = true, sectionType = "Main", isShowInMap = true,
        mapImagePath = "Atlas/UI2/Common/sigil",
    },
    {
        SectionID = 22, ID = 2, name = "The Oyster Beds", Order = 2, stageGroup = { 22 }, CondUnlock = 2,
        isJumpNode = false, sectionType = "Branch",
        mapImagePath = "Atlas/UI2/Common/sigil",
    },
    {
        SectionID = 23, ID = 3, name = "The Drowned Chapel", Order = 3, stageGroup = { 23 }, CondUnlock = 4,
        isJumpNode = true, sectionType = "Main",
        mapImagePath = "Atlas/UI2/Common/sigil",
    },
    {
        SectionID = 31, ID = 1, name = "The Lantern Trial", Order = 1, stageGroup = { 31 }, CondUnlock = 2,
        isJumpNode = true, sectionType = "Trial",
    },
}
