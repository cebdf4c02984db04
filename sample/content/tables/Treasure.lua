-- What a run through the tower may find. The ember pouch works through the hero's skill, so a battle tells of it.
return {
    {
        TreasureID = 7, Name = "Ember Pouch", Icon = "Atlas/Lantern", Quality = 1,
        Describe = "A pouch of embers from the last camp fire.",
        EffectDescribe = "Ember Pouch: your skill burns hotter.",
    },
    { TreasureID = 8, Name = "Warm Soul", Icon = "Atlas/Lantern", TreasureType = "Soul", Quality = 1 },
    { TreasureID = 9, Name = "Cold Soul", Icon = "Atlas/Lantern", TreasureType = "BadSoul", Quality = 1 },
}
