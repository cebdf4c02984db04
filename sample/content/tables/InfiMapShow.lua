-- How each kind of level stands on the tower's map, with the mark of its kind.
return {
    { ID = "START", TitleName = "Ferry Stone", IconPath = "UI/InfiniteTower/Map/Marks/stone" },
    { ID = "NORMAL", TitleName = "Bog Hounds", IconPath = "UI/InfiniteTower/Map/Marks/fight" },
    { ID = "ELITE", TitleName = "Old Hounds", IconPath = "UI/InfiniteTower/Map/Marks/elite" },
    { ID = "BOSS", TitleName = "Marsh Warden", IconPath = "UI/InfiniteTower/Map/Marks/boss" },
    { ID = "EVENT", TitleName = "Cairn", IconPath = "UI/InfiniteTower/Map/Marks/event" },
    { ID = "SHOP", TitleName = "Pedlar", IconPath = "UI/InfiniteTower/Map/Marks/shop" },
    { ID = "CAMP", TitleName = "Peat Fire", IconPath = "UI/InfiniteTower/Map/Marks/camp" },
    { ID = "CHEST", TitleName = "Drowned Chest", IconPath = "UI/InfiniteTower/Map/Marks/chest" },
}
