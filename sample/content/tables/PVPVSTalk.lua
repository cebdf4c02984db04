return {
    { ID = 1, MyID = 1, EnemyID = 2, TalkByID = 3 },
}
