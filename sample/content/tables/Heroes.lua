-- Wren, a warden of the fen, and Tamsin, who reads the tides and may grow fond of the player. Each stands in battle, in
-- any skin, as a unit of her own. The tower's warden is no one's to play: it only guards the tower's last floor.
return {
    {
        ID = 1, Name = "Wren", CVName = "Wren", DeckPic = "Card/Heather", Jobs = { 1 }, IsFree = 1, MainGroup = 1,
        SelectInfo = "She knows every safe path across the bog.", UnitTableIndex = 1001, BattleShowIndex = 9001,
        Order = 1, OwnLive2dResource = false, Own3dResource = false, WinTalk = "The fen keeps its own.", IsUse = true,
    },
    {
        ID = 2, Name = "Tamsin", CVName = "Tamsin", DeckPic = "Card/Heather", Jobs = { 2 }, IsFree = 0, MainGroup = 1,
        SelectInfo = "She counts the hours by the water on the sands.", UnitTableIndex = 1001, BattleShowIndex = 9002,
        Order = 2, HaveFavor = "yes", LockType = "Challenge", OwnLive2dResource = false, Own3dResource = false,
        WinTalk = "The tide turns for no one.", IsUse = true,
    },
    {
        ID = 3, Name = "沼泽守塔人", CVName = "Warden", DeckPic = "Card/Heather", Jobs = { 1 }, IsFree = 0, MainGroup = 1,
        SelectInfo = "它守着塔的最后一层。", UnitTableIndex = 1001, BattleShowIndex = 9003, Order = 3,
        OwnLive2dResource = false, Own3dResource = false, WinTalk = "塔还站着。", IsUse = false,
    },
}
