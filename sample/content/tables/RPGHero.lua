return {
    { HeroID = 1, Name = "雷恩", UnitTableIndex = 1001, Equip01 = 5001, IsInit = true },
}
