-- How each kind of level stands on the tower's map, with the mark of its kind.
return {
    { ID = "START", TitleName = "渡口石", IconPath = "UI/InfiniteTower/Map/Marks/stone" },
    { ID = "NORMAL", TitleName = "石冢猎犬", IconPath = "UI/InfiniteTower/Map/Marks/fight" },
    { ID = "ELITE", TitleName = "老猎犬群", IconPath = "UI/InfiniteTower/Map/Marks/elite" },
    { ID = "BOSS", TitleName = "沼泽守塔人", IconPath = "UI/InfiniteTower/Map/Marks/boss" },
    { ID = "EVENT", TitleName = "石冢", IconPath = "UI/InfiniteTower/Map/Marks/event" },
    { ID = "SHOP", TitleName = "货郎", IconPath = "UI/InfiniteTower/Map/Marks/shop" },
    { ID = "CAMP", TitleName = "泥炭火", IconPath = "UI/InfiniteTower/Map/Marks/camp" },
    { ID = "CHEST", TitleName = "沉箱", IconPath = "UI/InfiniteTower/Map/Marks/chest" },
}
