-- A card is an item of the same id.
return {
    { ID = 1001, Name = "沼泽猎犬", ItemType = "Card", ItemIcon = "Card/Moor", MaxNum = 99, Rarity = 1 },
    { ID = 7001, Name = "泥炭币", ItemType = "Gold", ItemIcon = "Atlas/Lantern", MaxNum = 999999, Rarity = 1 },
}
