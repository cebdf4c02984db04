-- What the goods of a run's start shop cost, by their kind and quality, paid in the run's silver (item 9001).
return {
    { ID = 1, ItemType = "Card", Quality = 1, CoinID = 9001, Prices = 30 },
    { ID = 2, ItemType = "InfiItem", Quality = 1, CoinID = 9001, Prices = 45 },
}
