-- The formal cards: the moor's neutral ones, then those of the Moorland (class 1) and of the Tidewater (class 2).
-- Copies are limited by group, so the two heath stags count as one card in a deck.
local cards = {
    {
        ID = 1001, GroupId = 1001, Name = "Bog Hound", Desc = "It has followed you since the ford.",
        IsFormal = 1, Rarity = 1, Cost = 2, Atk = 2, Def = 3, CardSpeed = "Quick", Race1 = 1,
        SkillTags = { "BaseMinion", "Attacker" }, BattleShowIndex = 1001,
    },
    {
        ID = 2001, GroupId = 2001, Name = "Marsh Light", Desc = "Deal 2 damage to a unit.",
        IsFormal = 1, Rarity = 1, Cost = 1, IsMagic = true,
        SkillList = { 20011 }, SkillTags = { "PointDamage" }, BattleShowIndex = 2999, -- a unit that is not listed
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

local function spell(id, name, cost, rarity, class, desc)
    table.insert(cards, {
        ID = id, GroupId = id, Name = name, Desc = desc, IsFormal = 1, Rarity = rarity, Cost = cost,
        Element = class, IsMagic = true, SkillTags = { "BuffSpell" },
    })
end

local NEUTRAL, MOORLAND, TIDEWATER = 0, 1, 2

minion(1002, "Will-o'-Wisp", 0, 1, 1, 1, NEUTRAL, { Race1 = 2, Desc = "Gone before you can follow it." })
minion(1003, "Heath Stag", 3, 3, 3, 1, NEUTRAL, { Race1 = 1 })
minion(1004, "Antlered Heath Stag", 3, 4, 2, 2, NEUTRAL, { GroupId = 1003, Race1 = 1 })
minion(1005, "Cairn Warden", 4, 2, 6, 2, NEUTRAL, { Race1 = 2, Race2 = 1 })
minion(1006, "Old Moor Giant", 9, 8, 8, 3, NEUTRAL, { IsHuge = true, Desc = "The hills were its bed." })
spell(2002, "Fog Bank", 3, 1, NEUTRAL, "Units cannot attack until your next turn.")

minion(1101, "Heather Witch", 2, 1, 3, 1, MOORLAND)
minion(1102, "Curlew Scout", 1, 1, 2, 1, MOORLAND, { Race1 = 1 })
minion(1103, "Stone Circle Keeper", 5, 4, 5, 2, MOORLAND)
minion(1104, "The Grey Shepherd", 7, 6, 6, 4, MOORLAND, { Desc = "No flock of hers was ever lost." })
minion(1105, "石楠守望者", 6, 5, 4, 3, MOORLAND, { Race1 = 2 })
minion(1106, "Moorland Pony", 3, 3, 2, 1, MOORLAND, { Race1 = 1 })
spell(2101, "Gorse Fire", 2, 1, MOORLAND, "Deal 1 damage to every enemy unit.")
spell(2102, "Lantern Oath", 4, 2, MOORLAND, "Give a unit +2 attack.\\nDraw {0} card{1}.")
spell(2103, "Peat Smoke", 8, 3, MOORLAND, "Return every enemy unit to its owner's hand.")
spell(2104, "Bell of the Tor", 0, 1, MOORLAND, "Your next spell costs 1 less.")

minion(1201, "Mudflat Crab", 1, 1, 3, 1, TIDEWATER, { Race1 = 1 })
minion(1202, "Eel Catcher", 3, 2, 4, 1, TIDEWATER)
minion(1203, "Saltmarsh Heron", 4, 4, 3, 1, TIDEWATER, { Race1 = 1 })
minion(1204, "Tide Caller", 6, 4, 6, 3, TIDEWATER)
minion(1205, "Drowned Bell-Ringer", 8, 7, 5, 2, TIDEWATER, { Race1 = 2 })
minion(1206, "Oyster Diver", 2, 2, 2, 1, TIDEWATER)
spell(2201, "Brackish Draught", 2, 1, TIDEWATER, "Restore 4 health to a unit.")
spell(2202, "Spring Tide", 5, 2, TIDEWATER, "Draw 2 cards.")
spell(2203, "Undertow", 7, 1, TIDEWATER, "Destroy a unit with 5 or less health.")

return cards
