return {
    {
        ID = 1, Desc = "Damage", Priority = 1, ActiveEffect = "Damage", Parm1 = 2, ParmList = { 2 },
        CanChangeTarget = false,
    },
    { ID = 2, Desc = "Healing", Priority = 1, ActiveEffect = "RestoreHP", Parm1 = 4, ParmList = { 4 } },
    -- A charge holds back the buffs after it until its owner has Parm1 mana.
    { ID = 3, Desc = "Charge", Priority = 1, ActiveEffect = "Charge", Parm1 = 6, ParmList = { 6 } },
    { ID = 4, Desc = "Hero healing", Priority = 1, ActiveEffect = "RestoreHP", Parm1 = 2, ParmList = { 2 } },
    -- Of the skill with the same id: the card that is called.
    { ID = 40011, Desc = "Summon", Priority = 1, ActiveEffect = "SpecialSummon", Parm1 = 1002, ParmList = { 1002 } },
    { ID = 40021, Desc = "Giant leaves", Priority = 1, ActiveEffect = "HugeExit" },
    { ID = 5, Desc = "Blessing", Priority = 1, ActiveEffect = "GiveAbilities", Parm1 = 1000020,
      ParmList = { 1000020 } },
    -- Their cards fly by their own effects, for the pull, the show and the hand.
    { ID = 6, Desc = "Draw", Priority = 1, ActiveEffect = "Draw", Parm1 = 1, ParmList = { 1 }, UIInteraction = 1,
      MyUIInteractionBuilder = { "Builder/CardFlight", "Builder/CardShow", "Builder/CardFlight" },
      OpponentUIInteractionBuilder = { "Builder/CardFlight", "Builder/CardShow", "Builder/CardFlight" } },
    { ID = 7, Desc = "Throw from the hand", Priority = 1, ActiveEffect = "HandThrow", Parm1 = 1, ParmList = { 1 },
      UIInteraction = 1, MyUIInteractionBuilder = { "Builder/CardShow" },
      OpponentUIInteractionBuilder = { "Builder/CardShow" } },
    { ID = 8, Desc = "Back to the hand", Priority = 1, ActiveEffect = "BackHand", Parm1 = 1, ParmList = { 1 } },
    -- The rehearsal's tricks: a unit silenced, lifted into the air, hardened, moved, devoured and taken over; cards
    -- sent back to the deck from the board and the graveyard, thrown from the deck, taken from it, changed in the hand
    -- and swapped with one of the deck.
    { ID = 9, Desc = "Silence", Priority = 1, ActiveEffect = "Silence" },
    { ID = 10, Desc = "Lift", Priority = 1, ActiveEffect = "ChangeLayer" },
    { ID = 11, Desc = "Harden", Priority = 1, ActiveEffect = "DefChange", Parm1 = 1, ParmList = { 1 } },
    { ID = 12, Desc = "Move", Priority = 1, ActiveEffect = "Move" },
    { ID = 13, Desc = "Back to the deck", Priority = 1, ActiveEffect = "BackDeck", UIInteraction = 1,
      MyUIInteractionBuilder = { "Builder/CardShow" }, OpponentUIInteractionBuilder = { "Builder/CardShow" } },
    { ID = 14, Desc = "Graveyard to the deck", Priority = 1, ActiveEffect = "GraToDeck", UIInteraction = 1,
      MyUIInteractionBuilder = { "Builder/CardShow" }, OpponentUIInteractionBuilder = { "Builder/CardShow" } },
    { ID = 15, Desc = "Throw from the deck", Priority = 1, ActiveEffect = "DeckThrow" },
    { ID = 16, Desc = "Take a card", Priority = 1, ActiveEffect = "GetCard" },
    { ID = 17, Desc = "Change a card in the hand", Priority = 1, ActiveEffect = "HandChange" },
    { ID = 18, Desc = "Devour", Priority = 1, ActiveEffect = "Devour" },
    { ID = 19, Desc = "Control", Priority = 1, ActiveEffect = "Control" },
    { ID = 20, Desc = "Swap a card of the hand with one of the deck", Priority = 1,
      ActiveEffect = "HandChangeFromDeck" },
    -- The spells': a fog that holds every unit back for the round, a heath fire, an oath that strengthens, a bell that
    -- makes the next spell cheaper, a tide that draws and an undertow that drowns.
    { ID = 21, Desc = "Fog", Priority = 1, ActiveEffect = "GiveAbilities", Parm1 = 1000031, Parm2 = 1,
      ParmList = { 1000031 } },
    { ID = 22, Desc = "Heath fire", Priority = 1, ActiveEffect = "Damage", Parm1 = 1, ParmList = { 1 } },
    { ID = 23, Desc = "Oath", Priority = 1, ActiveEffect = "GiveAbilities", Parm1 = 1000032, ParmList = { 1000032 } },
    { ID = 24, Desc = "Cheaper spell", Priority = 1, ActiveEffect = "HandChangeCost", Parm1 = 1, ParmList = { 1 } },
    { ID = 25, Desc = "Draw two", Priority = 1, ActiveEffect = "Draw", Parm1 = 2, ParmList = { 2 }, UIInteraction = 1,
      MyUIInteractionBuilder = { "Builder/CardFlight", "Builder/CardShow", "Builder/CardFlight" },
      OpponentUIInteractionBuilder = { "Builder/CardFlight", "Builder/CardShow", "Builder/CardFlight" } },
    { ID = 26, Desc = "Drown", Priority = 1, ActiveEffect = "Destroy" },
}
