return {
    { ID = 1, MyID = 1, EnemyID = 2 },
    -- When Tamsin meets Wren, the two trade lines of their own.
    { ID = 2, MyID = 2, EnemyID = 1, TalkByID = 3 },
}
