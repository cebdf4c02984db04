return {
    { ID = 1, Desc = "A unit", TargetType = "Creature", Summoner = false, NumLimit = 1, Random = false },
    { ID = 2, Desc = "An enemy unit", TargetType = "Creature", Side = "Foe", Summoner = false, NumLimit = 1 },
    { ID = 3, Desc = "Your hero", TargetType = "Free", Side = "Ally", Summoner = true, NumLimit = 1 },
    -- No limit to their number: every one of them.
    { ID = 4, Desc = "Every unit", TargetType = "Creature", Side = "All", Summoner = false, NumLimit = 0 },
    { ID = 5, Desc = "Every enemy unit", TargetType = "Creature", Side = "Foe", Summoner = false, NumLimit = 0 },
    { ID = 6, Desc = "A unit with 5 health or less", TargetType = "Creature", Summoner = false, DefLimit = "<=5",
      NumLimit = 1 },
}
