-- The moor's campaign: a first night of one fight, the saltings beyond it, and a trial that counts for nothing.
return {
    {
        ID = 1, name = "荒原初夜", Order = 1, Type = "Normal", SectionList = { 1 },
        desc = "Night falls over the moor.", image = "Texture/Banner", passSectionId = 1, passStageGroupId = 1,
        passStageId = 101,
    },
    {
        ID = 2, name = "盐沼", Order = 2, Type = "Normal", SectionList = { 21, 22, 23 },
        desc = "Where the moor runs down into the sea.", image = "Texture/Banner", passSectionId = 23,
        passStageGroupId = 23, passStageId = 205, CondUnlock = 3,
        blueprintPath = "UI2/PVE/ChapterMap2",
    },
    {
        ID = 3, name = "灯之试炼", Order = 3, Type = "Test", SectionList = { 31 },
        desc = "A lantern, a hound and a stranger.", image = "Texture/Banner", passSectionId = 31,
        passStageGroupId = 31, passStageId = 301,
    },
}
