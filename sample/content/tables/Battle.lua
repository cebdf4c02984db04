-- The battle of the stage Reeds at Dusk.
return {
    {
        ID = 1001, Version = "1", Name = "Reeds at Dusk", BattleFieldRes = "HollowFen", Music = "Sound/Music/FenTheme",
        EmenyName = "Fen Hounds", EmenyHero = 1, EmenyLife = 20, EmenyMana = 1, MyLife = 20, MyMana = 1, MyDraw = 1,
        EnemyDraw = 1, MyName = "Wren", LoadingImage = "Texture/Banner", EnemyHero = 1001, MyHero = 1001,
        BattleTips = { 1 }, ShowTipTurn = { 2 },
    },
}
