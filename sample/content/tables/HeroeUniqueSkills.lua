-- Each hero's own skill, played as a card that only the skill gives.
return {
    { ID = 501, Name = "Lantern Call", Hero = 1, CardID = 3001, RechargeTime = 3, SkillCost = 1, SkillType = "Use",
      Desc = "Light the way: deal 2 damage to an enemy unit." },
    { ID = 502, Name = "Ebb", Hero = 2, CardID = 3002, RechargeTime = 3, SkillCost = 2, SkillType = "Use",
      Desc = "Draw back the water: restore 4 health to a unit." },
    -- Tamsin's second skill acts without being played.
    { ID = 503, Name = "Tidewatch", Hero = 2, CardID = 3003, RechargeTime = 0, SkillCost = 6, SkillType = "Auto",
      Desc = "Once you hold 6 mana, restore 2 health to your hero by itself." },
}
