return {
    { UniqueID = 1, ID = 1, ItemID = 1001, ItemNum = 1, Weight = 100 },

    { UniqueID = 2, ID = 2, ItemID = 1001, ItemNum = 2, Weight = 70 },
    { UniqueID = 3, ID = 2, ItemID = 2001, ItemNum = 1, Weight = 30 },
}
