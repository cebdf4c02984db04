-- Card backs. Every player shows the first in battle unless the server names another.
return {
    { ID = 1, Order = 1, Name = "Peat and Brass", Desc = "The back of every card of the moor.",
      Resources = "Card/KouPai_001/KouPai_001", Rarity = 1 },
    { ID = 2, Order = 2, Name = "Salt and Silver", Desc = "Worn by those who have crossed the sands.",
      Resources = "Card/KouPai_002/KouPai_002", Rarity = 2 },
}
