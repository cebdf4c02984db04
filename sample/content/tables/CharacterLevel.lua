-- The account's first levels. NeedEXP is the total experience at which a level ends.
return {
    {
        Level = 1, NeedEXP = 120, MaxHp = 20, MaxMana = 10, BeginMana = 1, TemMana = 0, Attack = 0, HandNum = 10,
        Draw = 1, HeroSkillCD = 3, UnlockWeapon = 0, UnlockArmor = 0, UnlockOther1 = 0, UnlockOther2 = 0,
        LevelItemReward = {}, PVEDeckCardMax = 40, DeckCardMax = 40,
    },
    {
        Level = 2, NeedEXP = 300, MaxHp = 22, MaxMana = 10, BeginMana = 1, TemMana = 1, Attack = 0, HandNum = 10,
        Draw = 1, HeroSkillCD = 3, UnlockWeapon = 1, UnlockArmor = 0, UnlockOther1 = 0, UnlockOther2 = 0,
        LevelItemReward = { 7001 }, PVEDeckCardMax = 40, DeckCardMax = 40,
    },
    {
        Level = 3, NeedEXP = 500, MaxHp = 24, MaxMana = 10, BeginMana = 2, TemMana = 1, Attack = 1, HandNum = 10,
        Draw = 1, HeroSkillCD = 2, UnlockWeapon = 1, UnlockArmor = 1, UnlockOther1 = 0, UnlockOther2 = 0,
        LevelItemReward = { 7001 }, PVEDeckCardMax = 40, DeckCardMax = 40,
    },
}
