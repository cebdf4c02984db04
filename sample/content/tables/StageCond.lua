-- What opens the first section: nothing but the first level.
return {
    { ID = 1, PlayerLevel = 1, FrontStages = {}, CardList = { 1001 } },
}
