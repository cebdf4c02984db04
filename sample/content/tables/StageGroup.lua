return {
    { StageGroupID = 1, ID = 1, name = "Reedbeds", Order = 1, stageList = { 101 }, CondUnlock = 1, IsMainStage = 1 },
}
