return {
    {
        ID = 1, Des = "Common", DesFramRGB = "#6E6A5E", DesLineRGB = "#8C887A", RaceTextRGB = "#F0E8D0",
        SpellNameRGB = "#C8B8F0", CardRarePath = "Atlas/Lantern", CardIconFrame = "Atlas/Emblems/Heather",
        GroupMaxNum = 3, AllResolveNum = 5, CardNameColor = "#FFFFFF", CardDesColor = "#E0D8C0",
    },
}
