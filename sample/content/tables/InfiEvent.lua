-- The tower's events: the cairn shows its picture, the voice in the reeds the lantern keeper.
return {
    {
        ID = 1, EventType = "Normal", QuestionText = "%HeroName%发现了一座石冢",
        Describe = "有人在石缝间留下了祭品。", EventPicture = "Texture/Tower/Cairn",
        EventPictureParameter = { 0, 0, 1, 1 },
    },
    {
        ID = 2, EventType = "Story", QuestionText = "芦苇中的声音", Describe = "它知道你的名字。",
        ModelID = 1,
    },
}
