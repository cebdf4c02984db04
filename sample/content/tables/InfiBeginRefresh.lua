-- The draws of a new offer that a run's start shop allows, each with its price in the run's silver; there are no more
-- draws than rows.
return {
    { ID = 1, CoinID = 9001, Prices = 10 },
}
