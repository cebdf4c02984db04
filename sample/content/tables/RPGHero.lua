return {
    { HeroID = 1, Name = "Wren", UnitTableIndex = 1001, Equip01 = 5001, IsInit = true },
}
