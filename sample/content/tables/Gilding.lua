-- Card finishes: peat-gold leaf, bought with dust, that glows on the card in the hand and on its back on the board.
return {
    { ID = 1, Name = "Peat-gold", Item1 = 101, Price1 = 40, EffectPath = "Battle/Efx/Glow",
      EffectMat = "Battle/Efx/Glow.material.json", BackEffectPath = "Battle/Efx/Glow", SortID = 1 },
}
