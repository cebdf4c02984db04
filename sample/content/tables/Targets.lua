return {
    { ID = 1, Desc = "A unit", TargetType = "Creature", Summoner = false, NumLimit = 1, Random = false },
}
