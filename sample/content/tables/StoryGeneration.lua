return {
    { MarkID = 1, StoryID = 1, StepID = 1, StoryType = "Talk", Speaker = "Wren", PauseTime = 0.5 },
    { MarkID = 2, StoryID = 1, StepID = 2, StoryType = "Question", Speaker = "The Ferryman" },

    { MarkID = 3, StoryID = 2, StepID = 1, StoryType = "Talk", Speaker = "Wren" },
}
