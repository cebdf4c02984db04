return {
    {
        ID = 1001, GroupId = 1001, Name = "Bog Hound", Desc = "It has followed you since the ford.",
        IsFormal = 1, Rarity = 1, Cost = 2, Atk = 2, Def = 3, CardSpeed = "Quick",
        SkillTags = { "BaseMinion", "Attacker" }, BattleShowIndex = 1001,
    },
    {
        ID = 2001, GroupId = 2001, Name = "Marsh Light", Desc = "Deal 2 damage to a unit.",
        IsFormal = 1, Rarity = 1, Cost = 1, IsMagic = true,
        SkillList = { 20011 }, SkillTags = { "PointDamage" }, BattleShowIndex = 2999, -- a unit that is not listed
    },
}
