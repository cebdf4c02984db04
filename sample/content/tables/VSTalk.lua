-- What a hero says as a battle opens.
return {
    { ID = 1, TalkContent = "The fen keeps its own." },
    { ID = 2, TalkContent = "The tide turns for no one." },
    -- When Wren meets Tamsin, the two trade lines of their own.
    { ID = 3, TalkContent = "The bog remembers you, tide-reader.", TalkContentAlternative = "Mind the mire, Tamsin." },
}
