-- Marsh Light's one skill: it deals 2 damage to a unit that the player aims at.
return {
    {
        ID = 20011, Desc = "Deal 2 damage to a unit.", Trigger = 1, Pointing = 1, EffectTarget = 1, Buffers = { 1 },
        ShowLog = 1, SkillCastEffect = "Builder/MarshLight", Threat = 2, CanChangeTarget = true,
    },
}
