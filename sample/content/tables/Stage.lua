-- Stages are named by keys of the Cn table. Reeds at Dusk teaches the game and ends the first night; the saltings
-- open with a story before their first fight, tell one of their own, hide a map event on the byway, and end at the
-- chapel. The trial ends with a duel of the two heroes, live and replayed, and a rehearsal of every move of the game.
return {
    {
        ID = 101, name = "STAGE_NAME_101", Order = 1, sceneId = 2, stageType = "Battle", IsBoss = "NormalStage",
        IsShow = true, BattleIds = { 1001 }, CondUnlock = 1, isWizardLevel = true, ShowInAchievement = true,
    },
    {
        ID = 201, name = "STAGE_NAME_201", Order = 1, sceneId = 2, stageType = "Battle", IsBoss = "NormalStage",
        IsShow = true, BattleIds = { 1002 }, CondUnlock = 3, BeginTalkId = 100, ShowInAchievement = true,
    },
    {
        ID = 202, name = "STAGE_NAME_202", Order = 2, stageType = "Story", IsBoss = "StoryStage", IsShow = true,
        CondUnlock = 2, BeginTalkId = 300,
    },
    {
        ID = 203, name = "STAGE_NAME_203", Order = 1, sceneId = 1, stageType = "Map", IsBoss = "NormalStage",
        BattleIds = { 1003 }, CondUnlock = 2, BeginTalkId = 200,
    },
    {
        ID = 204, name = "STAGE_NAME_204", Order = 1, sceneId = 1, stageType = "Battle", IsBoss = "NormalStage",
        IsShow = true, BattleIds = { 1003 }, CondUnlock = 2,
    },
    {
        ID = 205, name = "STAGE_NAME_205", Order = 2, sceneId = 2, stageType = "Battle", IsBoss = "BossStage",
        IsShow = true, BattleIds = { 1004 }, CondUnlock = 2, EndTalkId = 500, ShowInAchievement = true,
    },
    {
        ID = 301, name = "STAGE_NAME_301", Order = 1, sceneId = 1, stageType = "Battle", IsBoss = "NormalStage",
        BattleIds = { 1001 }, CondUnlock = 2, isWizardLevel = true, isTestStage = true,
    },
    -- Beyond the trial: a fight that the server decides, one that is played from the package's record of it, and the
    -- rehearsal, whose record is written by hand. Their battles bear their ids.
    {
        ID = 302, name = "STAGE_NAME_302", Order = 2, sceneId = 1, stageType = "Battle", IsBoss = "NormalStage",
        IsShow = true, BattleIds = { 302 }, CondUnlock = 2,
    },
    {
        ID = 303, name = "STAGE_NAME_303", Order = 3, sceneId = 1, stageType = "Battle", IsBoss = "NormalStage",
        IsShow = true, BattleIds = { 303 }, CondUnlock = 2,
    },
    {
        ID = 304, name = "STAGE_NAME_304", Order = 4, sceneId = 1, stageType = "Battle", IsBoss = "NormalStage",
        IsShow = true, BattleIds = { 304 }, CondUnlock = 2,
    },
}
