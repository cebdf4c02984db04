-- What opens a section, group or stage. The first asks only for the first level; the second asks nothing; the third
-- asks for the second level, the first night cleared and the Heather Witch owned; the fourth for the landing's fight
-- won.
return {
    { ID = 1, PlayerLevel = 1, FrontStages = {}, CardList = { 1001 } },
    { ID = 2, PlayerLevel = 0, FrontStages = {}, CardList = {} },
    { ID = 3, PlayerLevel = 2, FrontStages = { 101 }, CardList = { 1101 } },
    { ID = 4, PlayerLevel = 0, FrontStages = { 201 }, CardList = {} },
}
