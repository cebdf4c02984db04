return {
    { ID = 1, MyID = 1, EnemyID = 2 },
}
