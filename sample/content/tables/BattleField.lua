-- Where battles are fought. Each field's name is the name of its scene; the builders lay its tiles on the board, and
-- its sound layout places the curlews that call round it. The fen is fought only by the stages that name it.
return {
    { ID = 1, FieldName = "Peatfield", AllowRandom = 1, FanbanBuilder = "Builder/PeatTile",
      FanbanBossBuilder = "Builder/PeatTile", EnvSoundBuilder = "Battle/FieldSounds" },
    { ID = 2, FieldName = "HollowFen", AllowRandom = 0, FanbanBuilder = "Builder/PeatTile",
      FanbanBossBuilder = "Builder/PeatTile", EnvSoundBuilder = "Battle/FieldSounds" },
}
