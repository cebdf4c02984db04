-- Who guards the tower's levels: the hound fights for Tamsin, and the warden of the last floor as a hero of its own.
return {
    { EnemyID = 3001, EnemyName = "石冢猎犬", EnemyHero = 2, EnemyTalkText = 4 },
    { EnemyID = 3002, EnemyName = "沼泽守塔人", EnemyHero = 3, EnemyTalkText = 5 },
}
