-- The tower's events: the cairn shows its picture, the voice in the reeds the lantern keeper.
return {
    {
        ID = 1, EventType = "Normal", QuestionText = "%HeroName% finds a cairn",
        Describe = "Someone has left offerings between the stones.", EventPicture = "Texture/Tower/Cairn",
        EventPictureParameter = { 0, 0, 1, 1 },
    },
    {
        ID = 2, EventType = "Story", QuestionText = "A voice in the reeds", Describe = "It knows your name.",
        ModelID = 1,
    },
}
