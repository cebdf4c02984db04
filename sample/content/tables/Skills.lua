-- Marsh Light deals 2 damage to a unit that the player aims at; the heroes' skills aim too, Lantern Call at an enemy.
-- The two flashes of the lantern are shown as one effect.
return {
    {
        ID = 20011, Desc = "Deal 2 damage to a unit.", Trigger = 1, Pointing = "Pointing", EffectTarget = 1,
        Buffers = { 1 }, ShowLog = 1, SkillCastEffect = "Builder/MarshLight", SkillBuilderEffect = 1, Threat = 2,
        CanChangeTarget = true,
    },
    {
        ID = 30011, Desc = "Deal 2 damage to an enemy unit.", Trigger = 1, Pointing = "Pointing", EffectTarget = 2,
        Buffers = { 1 }, ShowLog = 1, SkillCastEffect = "Builder/MarshLight", SkillBuilderEffect = 1, Threat = 2,
    },
    {
        ID = 30021, Desc = "Restore 4 health to a unit.", Trigger = 1, Pointing = "Pointing", EffectTarget = 1,
        Buffers = { 2 }, ShowLog = 1, SkillCastEffect = "Builder/Ebb", Threat = 1,
    },
    -- The lantern keeper's charge, and Tidewatch, which nobody aims.
    {
        ID = 10071, Desc = "Charge: with 6 mana, restore 2 health to your hero.", Trigger = 2, Pointing = "NonPointing",
        EffectTarget = 3, Buffers = { 3, 4 }, ShowLog = 1, SkillCastEffect = "Builder/Ebb", Threat = 1,
    },
    {
        ID = 30031, Desc = "Restore 2 health to your hero.", Trigger = 2, Pointing = "NonPointing", EffectTarget = 3,
        Buffers = { 4 }, ShowLog = 1, SkillCastEffect = "Builder/Ebb", Threat = 1,
    },
}
