-- The one hero of the sample: Wren, a warden of the fen, shown by the hound's battle unit.
return {
    {
        ID = 1, Name = "Wren", CVName = "Wren", DeckPic = "Card/Heather", Jobs = { 1 }, IsFree = 1, MainGroup = 1,
        SelectInfo = "She knows every safe path across the bog.", UnitTableIndex = 1001, BattleShowIndex = 1001,
        Order = 1, OwnLive2dResource = false, Own3dResource = false, WinTalk = "The fen keeps its own.", IsUse = true,
    },
}
