return {
    {
        CostItemID01 = 7001, CoinCost = 150, CostItemID02 = 7002, CashCost = 20, HeroGroupLimit = 3,
        CardGroupLimit = 30, OpenTime = "2026-12-01 10:00:00", CloseTime = "2027-01-31 22:00:00", WinCount = 7,
        LostCount = 3, BattleCount = 10, SelectRoundCount = 30, SpaceTime = 60, ExpandScore = 100, NoWinReward = 8001,
    },
}
