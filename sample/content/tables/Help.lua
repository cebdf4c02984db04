-- The help screen's pages, by type. Their titles are strings 90201 to 90204.
return {
    { SubTypeID = 3, HelpType = "Element", SubTypeTextID = 90203 },
    { SubTypeID = 1, HelpType = "Basic", SubTypeTextID = 90201 },
    { SubTypeID = 2, HelpType = "Battle", SubTypeTextID = 90202 },
    { SubTypeID = 4, HelpType = "Basic", SubTypeTextID = 90204 },
}
