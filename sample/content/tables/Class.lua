return {
    {
        ID = 1, Name = "荒原", IsOpen = true, Icon = "Atlas/UIAtlas/heather", DeckIcon = "Atlas/UIAtlas/heather",
        HeroShowSort = { 1 },
        ClassDesc = "高地荒原上耐心的人们。", TextRGB = "A05CAA", ClassColor = "A05CAA",
    },
    {
        ID = 2, Name = "潮滩", IsOpen = true, Icon = "Atlas/UIAtlas/bell", DeckIcon = "Atlas/UIAtlas/bell",
        HeroShowSort = { 2 },
        ClassDesc = "读懂盐沼潮汐的人。", TextRGB = "4C8CA8", ClassColor = "4C8CA8",
    },
}
