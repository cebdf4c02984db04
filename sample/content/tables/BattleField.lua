-- Where battles are fought. Each field's name is the name of its scene; the builder lays its tiles on the board. The
-- fen is fought only by the stages that name it.
return {
    { ID = 1, FieldName = "Peatfield", AllowRandom = 1, FanbanBuilder = "Builder/PeatTile" },
    { ID = 2, FieldName = "HollowFen", AllowRandom = 0, FanbanBuilder = "Builder/PeatTile" },
}
