-- What a run through the tower may find; it begins with the lamp and the charm. The ember pouch works through the
-- hero's skill, so a battle tells of it.
return {
    {
        TreasureID = 7, Name = "Ember Pouch", Icon = "Atlas/Lantern", Quality = 1,
        Describe = "A pouch of embers from the last camp fire.",
        EffectDescribe = "Ember Pouch: your skill burns hotter.",
    },
    {
        TreasureID = 10, Name = "Peat Lamp", Icon = "Atlas/Lantern", Quality = 1,
        Describe = "It burns low and long, and shows the path a step ahead.",
    },
    {
        TreasureID = 11, Name = "Reed Charm", Icon = "Atlas/Lantern", Quality = 1,
        Describe = "Plaited at the ford; the mist parts around it.",
    },
    {
        TreasureID = 8, Name = "Warm Soul", Icon = "Atlas/Lantern", TreasureType = "Soul", Quality = 1,
        Describe = "It hums when the lantern is near.",
    },
    {
        TreasureID = 9, Name = "Cold Soul", Icon = "Atlas/Lantern", TreasureType = "BadSoul", Quality = 1,
        Describe = "It drinks the lantern's light.",
    },
}
