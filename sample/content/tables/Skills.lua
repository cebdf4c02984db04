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
    -- A will-o'-the-wisp called to the field; its buff has the skill's own id.
    { ID = 40011, Desc = "Call a will-o'-the-wisp.", Trigger = 1, Pointing = "NonPointing", Buffers = { 40011 },
      ShowLog = 1, SkillCastEffect = "Builder/LanternFlash" },
    -- The old giant goes back to the hills: its death is no death.
    { ID = 40021, Desc = "The giant leaves the field.", Trigger = 1, Pointing = "NonPointing", Buffers = { 40021 } },
    -- A blessing that stays on its unit, glowing while it lasts.
    { ID = 40031, Desc = "Bless a unit: it regains 1 health at the end of each round.", Trigger = 1,
      Pointing = "Pointing", EffectTarget = 1, Buffers = { 5 }, ShowLog = 1, SkillCastEffect = "Builder/Ebb",
      SkillPassiveEffect = "Builder/Ebb" },
    -- Cards drawn, thrown from the hand and given back to it.
    { ID = 40041, Desc = "Draw a card.", Trigger = 1, Pointing = "NonPointing", Buffers = { 6 }, ShowLog = 1 },
    { ID = 40051, Desc = "Your opponent throws away a card.", Trigger = 1, Pointing = "NonPointing",
      Buffers = { 7 }, ShowLog = 1 },
    { ID = 40061, Desc = "Return a unit to its owner's hand.", Trigger = 1, Pointing = "Pointing", EffectTarget = 1,
      Buffers = { 8 }, ShowLog = 1, SkillCastEffect = "Builder/MarshLight" },
    -- The rehearsal's tricks, each shown by its buff.
    { ID = 40071, Desc = "A trick of the fen.", Trigger = 1, Pointing = "NonPointing",
      Buffers = { 9, 10, 11, 12, 13, 14, 15, 18, 19, 20 }, ShowLog = 1, SkillCastEffect = "Builder/MarshLight" },
    -- The formal spells' own skills, one for each card.
    { ID = 20021, Desc = "No unit attacks this round.", Trigger = 1, Pointing = "NonPointing", EffectTarget = 4,
      Buffers = { 21 }, ShowLog = 1, SkillCastEffect = "Builder/Ebb" },
    { ID = 21011, Desc = "Deal 1 damage to every enemy unit.", Trigger = 1, Pointing = "NonPointing",
      EffectTarget = 5, Buffers = { 22 }, ShowLog = 1, SkillCastEffect = "Builder/MarshLight", Threat = 1 },
    { ID = 21021, Desc = "Give a unit +2 attack, and draw a card.", Trigger = 1, Pointing = "Pointing",
      EffectTarget = 1, Buffers = { 23, 6 }, ShowLog = 1, SkillCastEffect = "Builder/Ebb" },
    { ID = 21031, Desc = "Return every enemy unit to its owner's hand.", Trigger = 1, Pointing = "NonPointing",
      EffectTarget = 5, Buffers = { 8 }, ShowLog = 1, SkillCastEffect = "Builder/MarshLight", Threat = 3 },
    { ID = 21041, Desc = "Your next spell costs 1 less.", Trigger = 1, Pointing = "NonPointing", EffectTarget = 3,
      Buffers = { 24 }, ShowLog = 1 },
    { ID = 22011, Desc = "Restore 4 health to a unit.", Trigger = 1, Pointing = "Pointing", EffectTarget = 1,
      Buffers = { 2 }, ShowLog = 1, SkillCastEffect = "Builder/Ebb", Threat = 1 },
    { ID = 22021, Desc = "Draw 2 cards.", Trigger = 1, Pointing = "NonPointing", EffectTarget = 3, Buffers = { 25 },
      ShowLog = 1 },
    { ID = 22031, Desc = "Destroy a unit with 5 health or less.", Trigger = 1, Pointing = "Pointing",
      EffectTarget = 6, Buffers = { 26 }, ShowLog = 1, SkillCastEffect = "Builder/MarshLight", Threat = 3 },
}
