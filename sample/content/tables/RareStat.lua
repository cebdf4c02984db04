-- Rarities from common to the one-of-a-kind: how many cards of one group a deck may hold, and how many copies are worth
-- keeping.
local rarities = {
    { ID = 1, Des = "Common", Frame = "6E6A5E", Line = "8C887A", GroupMaxNum = 3, AllResolveNum = 5 },
    { ID = 2, Des = "Uncommon", Frame = "4E7A58", Line = "6C9A74", GroupMaxNum = 2, AllResolveNum = 4 },
    { ID = 3, Des = "Rare", Frame = "3C5C9A", Line = "5A7CBA", GroupMaxNum = 2, AllResolveNum = 3 },
    { ID = 4, Des = "Peerless", Frame = "A07830", Line = "C89A48", GroupMaxNum = 1, AllResolveNum = 1 },
}

local rows = {}
for _, rarity in ipairs(rarities) do
    table.insert(rows, {
        ID = rarity.ID, Des = rarity.Des, DesFramRGB = rarity.Frame, DesLineRGB = rarity.Line, RaceTextRGB = "F0E8D0",
        SpellNameRGB = "C8B8F0", CardRarePath = "Atlas/Lantern", CardIconFrame = "Atlas/Emblems/Heather",
        GroupMaxNum = rarity.GroupMaxNum, AllResolveNum = rarity.AllResolveNum, CardNameColor = "FFFFFF",
        CardDesColor = "E0D8C0",
        -- A spell's texts are cooler than a unit's, and a boss's warmer; the frame of equipment shows the rarity too.
        CardTypeColor = rarity.Line, CardMagicNameColor = "E8E0FF", CardMagicDesColor = "D0C8F0",
        CardMagicTypeColor = "A898D8", CardBossNameColor = "FFE0B0", CardBossDesColor = "F0D8B8",
        CardBossTypeColor = "D8A060", EquipRarityImage = "Atlas/Lantern", EquipRarityColor = rarity.Frame,
    })
end
return rows
