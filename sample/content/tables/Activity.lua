-- The lantern fair, on show, and the long watch, which is not.
return {
    {
        ID = 1, ActName = "灯会", ActivityType = "Event", ActOpen = "Open", ActiveTime = "BetweenDate",
        TimeParam1 = "2026-12-01 10:00:00", TimeParam2 = "2027-01-31 22:00:00", ActivityInfo = "Lanterns on the tor.",
        ShowAd = true, DisplayPriority = 2, ButtonType = "ShowAll", JumpID = "PVE",
    },
    {
        ID = 2, ActName = "长夜守望", ActivityType = "Event", ActOpen = "Open", ActiveTime = "Long",
        ActivityInfo = "Hold the ladder through the winter.", ShowAd = false, DisplayPriority = 1,
        ButtonType = "ShowGoto", JumpID = "PVP",
    },
}
