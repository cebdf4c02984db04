-- The help screen's pages, by type. Their titles are strings 1401 to 1404.
return {
    { SubTypeID = 3, HelpType = "Element", SubTypeTextID = 1403 },
    { SubTypeID = 1, HelpType = "Basic", SubTypeTextID = 1401 },
    { SubTypeID = 2, HelpType = "Battle", SubTypeTextID = 1402 },
    { SubTypeID = 4, HelpType = "Basic", SubTypeTextID = 1404 },
}
