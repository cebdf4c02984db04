return {
    { ID = 1, MyID = 1, EnemyID = 2, TalkByID = 3 },
    { ID = 2, MyID = 1, EnemyID = 1, TalkByID = 10 },
    { ID = 3, MyID = 2, EnemyID = 2, TalkByID = 11 },
    { ID = 4, MyID = 2, EnemyID = 1, TalkByID = 12 },
}
