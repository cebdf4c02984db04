-- Dialogues that a story lets in: the sequence, the object that it is placed under and its blueprint.
return {
    {
        ID = 1, TimeLine = "Story/Main/S120", Position = "Canvas",
        TimeLineBlueprint = "UI/Story/Main/StoryBlueprint",
    },
}
