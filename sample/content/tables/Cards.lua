-- The formal cards: the moor's neutral ones, then those of the Moorland (class 1) and of the Tidewater (class 2).
-- Copies are limited by group, so the two heath stags count as one card in a deck. The bog hound strikes in the round
-- that it comes, and the salt heron flies over the ground.
local HASTE = 1000002  -- of PassiveSkills
-- Of BattleUnit: how spells and the heroes' skills are shown.
local SPELL_UNIT, HERO_SKILL_UNIT = 2000, 3000

local cards = {
    {
        ID = 1001, GroupId = 1001, Name = "沼泽猎犬", Desc = "从渡口起，它就一直跟着你。",
        IsFormal = 1, Rarity = 1, Cost = 2, Atk = 2, Def = 3, CardSpeed = "Quick", Race1 = 1,
        SkillTags = { "BaseMinion", "Attacker" }, BattleShowIndex = 1001,
        PassiveSkilllist = { HASTE }, Keywords = { 1 },
    },
    {
        ID = 2001, GroupId = 2001, Name = "沼光", Desc = "对一个单位造成 2 点伤害。",
        IsFormal = 1, Rarity = 1, Cost = 1, IsMagic = true,
        SkillList = { 20011 }, SkillTags = { "PointDamage" }, BattleShowIndex = SPELL_UNIT,
    },
}

local function minion(id, name, cost, atk, def, rarity, class, extra)
    local card = {
        ID = id, GroupId = id, Name = name, IsFormal = 1, Rarity = rarity, Cost = cost, Atk = atk, Def = def,
        Element = class, CardSpeed = "Mid", SkillTags = { "BaseMinion" }, BattleShowIndex = 1001,
    }
    for key, value in pairs(extra or {}) do card[key] = value end
    table.insert(cards, card)
end

local function spell(id, name, cost, rarity, class, desc)  -- its one skill has the card's id and a last digit of 1
    table.insert(cards, {
        ID = id, GroupId = id, Name = name, Desc = desc, IsFormal = 1, Rarity = rarity, Cost = cost, Element = class,
        IsMagic = true, SkillList = { id * 10 + 1 }, SkillTags = { "BuffSpell" }, BattleShowIndex = SPELL_UNIT,
    })
end

local NEUTRAL, MOORLAND, TIDEWATER = 0, 1, 2

minion(1002, "鬼火", 0, 1, 1, 1, NEUTRAL, { Race1 = 2, Desc = "你还没跟上，它就不见了。" })
minion(1003, "荒地雄鹿", 3, 3, 3, 1, NEUTRAL, { Race1 = 1, NextLevel = 1004 })
minion(1004, "巨角荒地雄鹿", 3, 4, 2, 2, NEUTRAL, { GroupId = 1003, Race1 = 1 })
minion(1005, "石冢守卫", 4, 2, 6, 2, NEUTRAL, { Race1 = 2, Race2 = 1 })
minion(1006, "荒原老巨人", 9, 8, 8, 3, NEUTRAL, { IsHuge = true, Desc = "群山曾是它的床。", BattleShowIndex = 1006 })
spell(2002, "雾墙", 3, 1, NEUTRAL, "直到你的下个回合，单位都不能攻击。")

minion(1101, "石楠女巫", 2, 1, 3, 1, MOORLAND)
minion(1102, "杓鹬斥候", 1, 1, 2, 1, MOORLAND, { Race1 = 1 })
minion(1103, "石阵看守", 5, 4, 5, 2, MOORLAND)
minion(1104, "灰衣牧人", 7, 6, 6, 4, MOORLAND, { Desc = "她的羊群从没走失过一只。" })
minion(1105, "石楠守望者", 6, 5, 4, 3, MOORLAND, { Race1 = 2 })
minion(1106, "荒原小马", 3, 3, 2, 1, MOORLAND, { Race1 = 1 })
spell(2101, "荆豆野火", 2, 1, MOORLAND, "对每个敌方单位造成 1 点伤害。")
spell(2102, "提灯誓言", 4, 2, MOORLAND, "使一个单位获得 +2 攻击。\\n抽 1 张牌。")
spell(2103, "泥炭烟", 8, 3, MOORLAND, "把每个敌方单位送回其主人手中。")
spell(2104, "岩冈之钟", 0, 1, MOORLAND, "你的下一个法术费用减少 1 点。")

minion(1201, "泥滩蟹", 1, 1, 3, 1, TIDEWATER, { Race1 = 1 })
minion(1202, "捕鳗人", 3, 2, 4, 1, TIDEWATER)
minion(1203, "盐沼苍鹭", 4, 4, 3, 1, TIDEWATER, {
    Race1 = 1, FlyLayer = 1, Keywords = { 2 }, SkillTags = { "BaseMinion", "FlyCre" }, BattleShowIndex = 1203,
})
minion(1204, "唤潮者", 6, 4, 6, 3, TIDEWATER)
minion(1205, "溺亡的敲钟人", 8, 7, 5, 2, TIDEWATER, { Race1 = 2 })
minion(1206, "采蚝人", 2, 2, 2, 1, TIDEWATER)
spell(2201, "苦咸药水", 2, 1, TIDEWATER, "为一个单位恢复 4 点生命。")
spell(2202, "大潮", 5, 2, TIDEWATER, "抽 2 张牌。")
spell(2203, "暗流", 7, 1, TIDEWATER, "消灭一个生命值不高于 5 的单位。")

-- The heroes' own skills, each played as a card of its own that no deck holds.
table.insert(cards, {
    ID = 3001, GroupId = 3001, Name = "提灯召唤", Desc = "对一个敌方单位造成 2 点伤害。", IsFormal = 0, Rarity = 1,
    Cost = 1, Element = MOORLAND, IsMagic = true, SkillList = { 30011 }, SkillTags = { "PointDamage" },
    BattleShowIndex = HERO_SKILL_UNIT,
})
table.insert(cards, {
    ID = 3002, GroupId = 3002, Name = "退潮", Desc = "为一个单位恢复 4 点生命。", IsFormal = 0, Rarity = 1, Cost = 2,
    Element = TIDEWATER, IsMagic = true, SkillList = { 30021 }, SkillTags = { "Cure" },
    BattleShowIndex = HERO_SKILL_UNIT,
})

-- The lantern keeper waits on the board, face up, until its owner has gathered the mana that its skill asks for; its
-- two marks show as a state and an ability over it.
minion(1107, "守灯人", 6, 4, 5, 2, MOORLAND, {
    Desc = "蓄力：当你拥有 6 点法力时，为你的英雄恢复 2 点生命。", SkillList = { 10071 },
    PassiveSkilllist = { 1000101, 1000102 },
})

-- A hero's skill that acts by itself once its owner holds enough mana.
table.insert(cards, {
    ID = 3003, GroupId = 3003, Name = "潮汐守望", Desc = "当你拥有 6 点法力时，自动为你的英雄恢复 2 点生命。",
    IsFormal = 0, Rarity = 1, Cost = 6, Element = TIDEWATER, IsMagic = true, SkillList = { 30031 },
    SkillTags = { "Cure" }, BattleShowIndex = HERO_SKILL_UNIT,
})

return cards
