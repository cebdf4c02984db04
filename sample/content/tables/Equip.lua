-- What a hero may carry into battle. The lantern's brass frame shows its rarity.
return {
    {
        ID = 4001, Name = "Brass Lantern", Desc = "Its light reaches one slot further across the bog.",
        ItemIcon = "Atlas/Lantern", Equiptype = "Artifact", EquipLevel = 1, EquipRare = 2, EquipClass = 1, Rarity = 2,
        MaxHp = 2,
    },
}
