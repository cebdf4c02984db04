-- The battles of the stages, each against the fen's hounds with a deck that the player chooses. The trial's duels are
-- keyed by their stages' ids and set Wren against Tamsin: the first is fought on the server, the second is played
-- from the record that the package carries.
local battles = {
    { ID = 1001, Name = "芦苇黄昏", Field = "HollowFen", Enemy = "沼泽猎犬群", Life = 20, EnemyTalk = 6 },
    { ID = 1002, Name = "盐沼渡口", Field = "HollowFen", Enemy = "泥滩拾荒者", Life = 22, EnemyTalk = 7 },
    { ID = 1003, Name = "低潮", Field = "Peatfield", Enemy = "偷蚝贼", Life = 24, MyDeck = 1, EnemyTalk = 8 },
    { ID = 1004, Name = "沉没的礼拜堂", Field = "HollowFen", Enemy = "敲钟人", Life = 30, EnemyTalk = 9 },
    {
        ID = 302, Name = "渡口对决", Field = "Peatfield", Enemy = "塔姆辛", Life = 30, StageType = "Server",
        EnemyHero = 2, EnemyUnit = 9002, MyUnit = 9001, EnemyTalk = 2, MyTalk = 1,
    },
    {
        ID = 303, Name = "渡口回响", Field = "Peatfield", Enemy = "塔姆辛", Life = 30, StageType = "Script",
        EnemyHero = 2, EnemyUnit = 9002, MyUnit = 9001, EnemyTalk = 2, MyTalk = 1,
    },
    -- A rehearsal of every move of the game, played from a record written by hand.
    {
        ID = 304, Name = "排演", Field = "Peatfield", Enemy = "塔姆辛", Life = 5, StageType = "Script",
        EnemyHero = 2, EnemyUnit = 9002, MyUnit = 9001, EnemyTalk = 2, MyTalk = 1,
    },
}

local rows = {}
for _, battle in ipairs(battles) do
    table.insert(rows, {
        ID = battle.ID, Version = "1", Name = battle.Name, BattleFieldRes = battle.Field,
        Music = "Sound/Music/FenTheme", EmenyName = battle.Enemy, EmenyHero = battle.EnemyHero or 1,
        EmenyLife = battle.Life, EmenyMana = 1, MyLife = 20, MyMana = 1, MyDraw = 1, EnemyDraw = 1,
        LoadingImage = "Texture/Banner", EnemyHero = battle.EnemyUnit or 1001, MyHero = battle.MyUnit or 1001,
        MyDeck = battle.MyDeck, BattleTips = { 1 }, ShowTipTurn = { 2 }, StageType = battle.StageType,
        MyTalkText = battle.MyTalk, EnemyTalkText = battle.EnemyTalk,
    })
end
return rows
