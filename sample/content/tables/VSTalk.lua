-- What a hero says as a battle opens.
return {
    { ID = 1, TalkContent = "The fen keeps its own." },
    { ID = 2, TalkContent = "The tide turns for no one." },
    { ID = 3, TalkContent = "The sands remember you, warden.", TalkContentAlternative = "Mind the tide, Wren." },
}
