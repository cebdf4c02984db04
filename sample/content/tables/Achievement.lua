return {
    {
        ID = 1, Condition = "CardCount", TargetNum = 20, QuestName = "Collector", QuestDes = "Own 20 cards.",
        AddPoint = 10, Classify = "收藏", Classify_Enum = "Collection",
    },
    {
        ID = 2, Condition = "StageComplete", Param1 = 101, TargetNum = 1, QuestName = "First Night",
        QuestDes = "Clear Reeds at Dusk.", AddPoint = 20, Classify = "征程", Classify_Enum = "PVE",
    },
    {
        ID = 3, Condition = "BattleWin", TargetNum = 5, QuestName = "Five Nights", QuestDes = "Win 5 battles.",
        AddPoint = 5, Classify = "征程", Classify_Enum = "PVE",
    },
    { ID = 4, Condition = "Login", TargetNum = 1, QuestName = "Welcome", QuestDes = "Come to the moor.", AddPoint = 0 },
}
