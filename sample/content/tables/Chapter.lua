-- The moor's first chapter: one section, one group, one stage.
return {
    {
        ID = 1, name = "荒原初夜", Order = 1, Type = "Normal", SectionList = { 1 },
        desc = "Night falls over the moor.", image = "Texture/Banner", passSectionId = 1, passStageGroupId = 1,
        passStageId = 101,
    },
}
