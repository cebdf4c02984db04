return {
    {
        ID = 101, IsDefault = 1, SkinSort = 1, HeroId = 1, Rarity = 1, SkinName = "Peat Cloak",
        SkinDes = "Woven from the first cut of the year.", ItemIcon = "Card/Bell", BattleShowIndex = 9001,
        MainGroup = 1,
    },
}
