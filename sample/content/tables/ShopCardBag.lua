return {
    {
        ID = 1, Name = "Moorland Pack", ShopID = 1, CurrencyID = 7001, CostNum = 100, RewardPoolID = { 1, 2 },
        StartTime = "2026-12-01 10:00:00", EndTime = "2027-12-31 22:00:00",
    },
}
