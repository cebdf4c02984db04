-- What a hero may say as a tower battle opens.
return {
    { HeroesID = 1, TalkByID = { 1 } },
}
