-- How the deck builder fills a deck of 40 cards: so many from each band of costs.
return {
    { DeckCardNum = 40, CostInterval = { 0, 2, 4, 6 }, CardNum = { 12, 14, 10, 4 } },
}
