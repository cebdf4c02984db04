return {
    { MarkID = 1, StoryID = 1, StepID = 1, StoryType = "Talk", Speaker = "雷恩", PauseTime = 0.5 },
    { MarkID = 2, StoryID = 1, StepID = 2, StoryType = "Question", Speaker = "摆渡人" },

    { MarkID = 3, StoryID = 2, StepID = 1, StoryType = "Talk", Speaker = "雷恩" },
}
