-- The tower's settings. Of its dialogues at fixed moments only the first entry names a story, the warden's at the
-- tower's foot; the others play none. The camp shows its peat fire.
return {
    {
        DropCardLimit = 1, UpdateCardLimit = 1, Recover = 30, RedColor = "#C8503C", GreenColor = "#64A050",
        CampModelInfo = 2, FirstEnterDialog = 400, SecondEnterDialog = 0, OtherEnterDialog = 0, FinishGameDialog = 0,
        GameoverDialog = 0,
    },
}
