-- Wren, a warden of the fen, and Tamsin, who reads the tides and may grow fond of the player. Each stands in battle, in
-- any skin, as a unit of her own. The tower's warden is no one's to play: it only guards the tower's last floor.
return {
    {
        ID = 1, Name = "雷恩", CVName = "Wren", DeckPic = "Card/Heather", Jobs = { 1 }, IsFree = 1, MainGroup = 1,
        SelectInfo = "她熟知穿过沼泽的每一条安全小路。", UnitTableIndex = 1001, BattleShowIndex = 9001,
        Order = 1, OwnLive2dResource = false, Own3dResource = false, WinTalk = "沼泽守护自己的人。", IsUse = true,
    },
    {
        ID = 2, Name = "塔姆辛", CVName = "Tamsin", DeckPic = "Card/Heather", Jobs = { 2 }, IsFree = 0, MainGroup = 1,
        SelectInfo = "她凭沙滩上的水位计算时辰。", UnitTableIndex = 1001, BattleShowIndex = 9002,
        Order = 2, HaveFavor = "yes", LockType = "Challenge", OwnLive2dResource = false, Own3dResource = false,
        WinTalk = "潮水不为任何人回头。", IsUse = true,
    },
    {
        ID = 3, Name = "沼泽守塔人", CVName = "Warden", DeckPic = "Card/Heather", Jobs = { 1 }, IsFree = 0, MainGroup = 1,
        SelectInfo = "它守着塔的最后一层。", UnitTableIndex = 1001, BattleShowIndex = 9003, Order = 3,
        OwnLive2dResource = false, Own3dResource = false, WinTalk = "塔还站着。", IsUse = false,
    },
}
