-- The first stage of the moor: a short fight in the fen.
return {
    {
        ID = 101, name = "Reeds at Dusk", Order = 1, sceneId = 2, stageType = "Battle", IsBoss = "NormalStage",
        IsShow = true,
    },
}
