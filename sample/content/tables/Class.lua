return {
    {
        ID = 1, Name = "荒原", IsOpen = true, Icon = "Atlas/Emblems/Heather", HeroShowSort = { 1 },
        ClassDesc = "Patient folk of the high moor.", TextRGB = "#A05CAA", ClassColor = "#A05CAA",
    },
}
