-- What units say in battle, by a key of Cn, so that the player's name can be filled in.
return {
    { ID = 1, Text = "BATTLE_TALK_1" },
}
