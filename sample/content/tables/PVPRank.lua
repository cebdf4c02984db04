-- The ladder's stairs.
return {
    { ID = 1, NeedExp = 0, WinExp = 10, LoseExp = 5, StairName = "Peat", MateType = "Free" },
    { ID = 2, NeedExp = 100, WinExp = 10, LoseExp = 5, StairName = "Heather", MateType = "MatchTime" },
    { ID = 3, NeedExp = 300, WinExp = 10, LoseExp = 10, StairName = "Granite", MateType = "MatchTime" },
}
