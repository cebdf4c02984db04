-- What a run through the tower may find; it begins with the lamp and the charm. The ember pouch works through the
-- hero's skill, so a battle tells of it.
return {
    {
        TreasureID = 7, Name = "余烬袋", Icon = "Atlas/Lantern", Quality = 1,
        Describe = "一袋取自上一堆营火的余烬。",
        EffectDescribe = "余烬袋：你的技能烧得更旺。",
    },
    {
        TreasureID = 10, Name = "泥炭灯", Icon = "Atlas/Lantern", Quality = 1,
        Describe = "它烧得又低又久，照亮前方一步的路。",
    },
    {
        TreasureID = 11, Name = "芦苇护符", Icon = "Atlas/Lantern", Quality = 1,
        Describe = "在渡口编成；雾气在它周围散开。",
    },
    {
        TreasureID = 8, Name = "暖魂", Icon = "Atlas/Lantern", TreasureType = "Soul", Quality = 1,
        Describe = "提灯靠近时，它会低声嗡鸣。",
    },
    {
        TreasureID = 9, Name = "寒魂", Icon = "Atlas/Lantern", TreasureType = "BadSoul", Quality = 1,
        Describe = "它吞饮提灯的光。",
    },
}
