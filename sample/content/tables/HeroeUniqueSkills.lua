-- Each hero's own skill, played as one of the cards.
return {
    { ID = 501, Name = "Lantern Call", Hero = 1, CardID = 2001, RechargeTime = 3, SkillCost = 1, SkillType = "Use",
      Desc = "Light the way: deal 2 damage to a unit." },
}
