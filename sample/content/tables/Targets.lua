return {
    { ID = 1, Desc = "A unit", TargetType = "Creature", Summoner = false, NumLimit = 1, Random = false },
    { ID = 2, Desc = "An enemy unit", TargetType = "Creature", Side = "Foe", Summoner = false, NumLimit = 1 },
    { ID = 3, Desc = "Your hero", TargetType = "Free", Side = "Ally", Summoner = true, NumLimit = 1 },
}
