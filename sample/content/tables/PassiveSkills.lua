-- Lasting states of units. A unit rests in the round that it comes unless it has haste; a silenced one has lost its
-- skills. The battle itself gives the last two, by these ids.
return {
    { ID = 1000002, Desc = "Haste: attacks in the round that it comes.", PassiveEffectType = "Haste", BuffType = 1,
      ShowBuffType = "Desc", ShowBuffKeyWords = 1 },
    { ID = 999999, Desc = "Resting: does not attack this round.", PassiveEffectType = "TypeNone",
      ShowBuffType = "Desc" },
    { ID = 1000015, Desc = "Silenced: has lost its skills.", PassiveEffectType = "TypeNone", ShowBuffType = "Desc" },
    -- The lantern keeper's marks: a state shown in the row of buffs over it, and an ability in the row below.
    { ID = 1000101, Desc = "Kindled: its lantern is lit.", PassiveEffectType = "TypeNone", BuffType = 1,
      ShowBuffType = "Desc", SkillPassiveEffect = "Builder/KindledStatus" },
    { ID = 1000102, Desc = "Wayfinder: it shows the safe path.", PassiveEffectType = "TypeNone", BuffType = 1,
      ShowBuffType = "Desc", SkillPassiveEffect = "Builder/WayfinderAbility" },
    -- Smouldering peat burns a unit at each round's end; the heath's blessing heals one.
    { ID = 1000030, Desc = "Burnt: loses 1 health at the end of each round.", PassiveEffectType = "Burnt", Parm = 1,
      BuffType = 1, ShowBuffType = "Desc", SkillPassiveEffect = "Builder/Smoulder" },
    { ID = 1000020, Desc = "Blessed: regains 1 health at the end of each round.", PassiveEffectType = "Regenerate",
      Parm = 1, BuffType = 1, ShowBuffType = "Desc", SkillPassiveEffect = "Builder/Ebb" },
    -- Of the spells: the fog's, which lasts the round it falls in, and the lantern oath's.
    { ID = 1000031, Desc = "Fogbound: does not attack this round.", PassiveEffectType = "SkipAttack",
      ShowBuffType = "Desc" },
    { ID = 1000032, Desc = "Oath-sworn: +2 attack.", PassiveEffectType = "AtkChange", Parm = 2, BuffType = 1,
      ShowBuffType = "Desc" },
}
