return {
    { StageGroupID = 1, ID = 1, name = "Reedbeds", Order = 1, stageList = { 101 }, CondUnlock = 1, CondVisible = 2,
      IsMainStage = 1 },
    {
        StageGroupID = 21, ID = 1, name = "The Landing", Order = 1, stageList = { 201, 202 }, CondUnlock = 3,
        CondVisible = 2, IsMainStage = 1,
    },
    { StageGroupID = 22, ID = 1, name = "Low Water", Order = 1, stageList = { 203 }, CondVisible = 2 },
    {
        StageGroupID = 23, ID = 1, name = "The Nave", Order = 1, stageList = { 204, 205 }, CondVisible = 2,
        IsMainStage = 1,
    },
    { StageGroupID = 31, ID = 1, name = "The Trial", Order = 1, stageList = { 301, 302, 303, 304 }, CondVisible = 2 },
}
