-- Who guards the tower's levels.
return {
    { EnemyID = 3001, EnemyName = "Cairn Hound", EnemyHero = 2, EnemyTalkText = 4 },
    { EnemyID = 3002, EnemyName = "Marsh Warden", EnemyHero = 2, EnemyTalkText = 4 },
}
