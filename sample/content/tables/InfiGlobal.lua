return {
    { DropCardLimit = 1, UpdateCardLimit = 1, Recover = 30, RedColor = "#C8503C", GreenColor = "#64A050" },
}
