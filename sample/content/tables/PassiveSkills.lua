-- Lasting states of units. A unit rests in the round that it comes unless it has haste; a silenced one has lost its
-- skills. The battle itself gives the last two, by these ids.
return {
    { ID = 1000002, Desc = "迅捷：登场的回合即可攻击。", PassiveEffectType = "Haste", BuffType = 1,
      ShowBuffType = "Desc", ShowBuffKeyWords = 1 },
    { ID = 999999, Desc = "休整：本回合不能攻击。", PassiveEffectType = "TypeNone",
      ShowBuffType = "Desc" },
    { ID = 1000015, Desc = "沉默：失去了技能。", PassiveEffectType = "TypeNone", ShowBuffType = "Desc" },
    -- The lantern keeper's marks: a state shown in the row of buffs over it, and an ability in the row below.
    { ID = 1000101, Desc = "点亮：它的提灯亮着。", PassiveEffectType = "TypeNone", BuffType = 1,
      ShowBuffType = "Desc", SkillPassiveEffect = "Builder/KindledStatus" },
    { ID = 1000102, Desc = "引路：它认得安全的小路。", PassiveEffectType = "TypeNone", BuffType = 1,
      ShowBuffType = "Desc", SkillPassiveEffect = "Builder/WayfinderAbility" },
    -- Smouldering peat burns a unit at each round's end; the heath's blessing heals one.
    { ID = 1000030, Desc = "灼烧：每回合结束时失去 1 点生命。", PassiveEffectType = "Burnt", Parm = 1,
      BuffType = 1, ShowBuffType = "Desc", SkillPassiveEffect = "Builder/Smoulder" },
    { ID = 1000020, Desc = "祝福：每回合结束时恢复 1 点生命。", PassiveEffectType = "Regenerate",
      Parm = 1, BuffType = 1, ShowBuffType = "Desc", SkillPassiveEffect = "Builder/Ebb" },
    -- Of the spells: the fog's, which lasts the round it falls in, and the lantern oath's.
    { ID = 1000031, Desc = "雾困：本回合不能攻击。", PassiveEffectType = "SkipAttack",
      ShowBuffType = "Desc" },
    { ID = 1000032, Desc = "誓约：+2 攻击。", PassiveEffectType = "AtkChange", Parm = 2, BuffType = 1,
      ShowBuffType = "Desc" },
}
