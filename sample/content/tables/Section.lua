return {
    { SectionID = 1, ID = 1, name = "The Ford", Order = 1, stageGroup = { 1 }, CondUnlock = 1, isShowInMap = true },
}
