-- Each hero's own skill, played as a card that only the skill gives.
return {
    { ID = 501, Name = "提灯召唤", Hero = 1, CardID = 3001, RechargeTime = 3, SkillCost = 1, SkillType = "Use",
      Desc = "照亮道路：对一个敌方单位造成 2 点伤害。" },
    { ID = 502, Name = "退潮", Hero = 2, CardID = 3002, RechargeTime = 3, SkillCost = 2, SkillType = "Use",
      Desc = "把水拉回：为一个单位恢复 4 点生命。" },
    -- Tamsin's second skill acts without being played.
    { ID = 503, Name = "潮汐守望", Hero = 2, CardID = 3003, RechargeTime = 0, SkillCost = 6, SkillType = "Auto",
      Desc = "你持有 6 点法力时，自动为你的英雄恢复 2 点生命。" },
}
