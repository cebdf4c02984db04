-- The tower's settings. Its dialogues at fixed moments name no story, so none plays; the camp shows the lantern keeper.
return {
    {
        DropCardLimit = 1, UpdateCardLimit = 1, Recover = 30, RedColor = "#C8503C", GreenColor = "#64A050",
        CampModelInfo = 1, FirstEnterDialog = 0, SecondEnterDialog = 0, OtherEnterDialog = 0, FinishGameDialog = 0,
        GameoverDialog = 0,
    },
}
