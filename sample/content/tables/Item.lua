-- A card is an item of the same id.
return {
    { ID = 1001, Name = "沼泽猎犬", ItemType = "Card", ItemIcon = "Card/Moor", MaxNum = 99, Rarity = 1 },
    { ID = 1002, Name = "鬼火", ItemType = "Card", ItemIcon = "Card/Moor", MaxNum = 99, Rarity = 1 },
    { ID = 1003, Name = "荒地雄鹿", ItemType = "Card", ItemIcon = "Card/Moor", MaxNum = 99, Rarity = 1 },
    { ID = 1004, Name = "巨角荒地雄鹿", ItemType = "Card", ItemIcon = "Card/Moor", MaxNum = 99, Rarity = 2 },
    { ID = 7001, Name = "泥炭币", ItemType = "Gold", ItemIcon = "Atlas/Lantern", MaxNum = 999999, Rarity = 1 },
    -- The tower's silver and treasures.
    { ID = 9001, Name = "银币", ItemType = "Silver", ItemIcon = "Atlas/Lantern", MaxNum = 9999, Rarity = 1 },
    { ID = 7, Name = "余烬袋", ItemType = "InfiItem", ItemIcon = "Atlas/Lantern", MaxNum = 1, Rarity = 1 },
    { ID = 8, Name = "暖魂", ItemType = "InfiItem", ItemIcon = "Atlas/Lantern", MaxNum = 1, Rarity = 1 },
    { ID = 9, Name = "寒魂", ItemType = "InfiItem", ItemIcon = "Atlas/Lantern", MaxNum = 1, Rarity = 1 },
    { ID = 10, Name = "泥炭灯", ItemType = "InfiItem", ItemIcon = "Atlas/Lantern", MaxNum = 1, Rarity = 1 },
    { ID = 11, Name = "芦苇护符", ItemType = "InfiItem", ItemIcon = "Atlas/Lantern", MaxNum = 1, Rarity = 1 },
}
