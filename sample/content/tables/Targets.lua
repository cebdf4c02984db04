return {
    { ID = 1, Desc = "A unit", TargetType = "Creature", Summoner = false, NumLimit = 1, Random = false },
    { ID = 2, Desc = "An enemy unit", TargetType = "Creature", Side = "Foe", Summoner = false, NumLimit = 1 },
}
