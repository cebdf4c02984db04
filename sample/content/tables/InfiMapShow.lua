-- How each kind of level stands on the tower's map.
return {
    { ID = "START", TitleName = "Ferry Stone", IconPath = "Atlas/Lantern" },
    { ID = "NORMAL", TitleName = "Bog Hounds", IconPath = "Atlas/Lantern" },
    { ID = "ELITE", TitleName = "Old Hounds", IconPath = "Atlas/Lantern" },
    { ID = "BOSS", TitleName = "Marsh Warden", IconPath = "Atlas/Lantern" },
    { ID = "EVENT", TitleName = "Cairn", IconPath = "Atlas/Lantern" },
    { ID = "SHOP", TitleName = "Pedlar", IconPath = "Atlas/Lantern" },
    { ID = "CAMP", TitleName = "Peat Fire", IconPath = "Atlas/Lantern" },
    { ID = "CHEST", TitleName = "Drowned Chest", IconPath = "Atlas/Lantern" },
}
