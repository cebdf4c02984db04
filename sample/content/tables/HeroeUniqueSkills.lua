-- Each hero's own skill, played as one of the cards.
return {
    { ID = 501, Name = "Lantern Call", Hero = 1, CardID = 2001, RechargeTime = 3, SkillCost = 1, SkillType = "Use",
      Desc = "Light the way: deal 2 damage to a unit." },
    { ID = 502, Name = "Ebb", Hero = 2, CardID = 2201, RechargeTime = 3, SkillCost = 2, SkillType = "Use",
      Desc = "Draw back the water: restore 4 health to a unit." },
}
