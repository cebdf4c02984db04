return {
    {
        ID = 101, IsDefault = 1, SkinSort = 1, HeroId = 1, Rarity = 1, SkinName = "泥炭斗篷",
        SkinDes = "用一年里割下的第一块泥炭织成。", ItemIcon = "Card/Bell", BattleShowIndex = 9001,
        MainGroup = 1,
    },
}
