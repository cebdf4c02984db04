-- What the store sells for money: the store's product id by which a phone's store knows each row.
return {
    {
        ID = 1, ItemID = 7001, ItemCount = 30, RechargeCost = 6, Type = "Recharge", productName = "Moss pouch",
        productDesc = "Thirty moss", googleTWID = "brindlemoor.moss_pouch_30",
    },
}
