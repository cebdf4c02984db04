-- The run through the infinite tower, as the host asks about it.

local DECK_LIMIT = 30

TowerRun = { hero = 0, life = 0, maxLife = 0, difficulty = 0, cards = {}, treasures = {} }

--- The first item whose fields match all of these.
local function find(items, wanted)
    for _, item in ipairs(items) do
        local matches = true
        for field, value in pairs(wanted) do matches = matches and item[field] == value end
        if matches then return item end
    end
end

local function hasTreasure(wanted) return find(TowerRun.treasures, wanted) ~= nil end

InfiCharMgr = {
    GetSelHero = function() return TowerRun.hero end,
    GetCurHp = function() return TowerRun.life end,
    GetMaxHp = function() return TowerRun.maxLife end,
}

InfiFunctionMgr = {
    GetCurrentDifficulty = function() return TowerRun.difficulty end,
}

InfiDeckMgr = {
    GetDeckCount = function() return #TowerRun.cards end,
    CheckDeckFull = function() return #TowerRun.cards >= DECK_LIMIT end,
    HasCard = function(id) return find(TowerRun.cards, { id = id }) ~= nil end,
    IsAllCardTop = function() return find(TowerRun.cards, { upgradable = true }) == nil end,
}

InfiTreasureMgr = {
    IfTreasureExist = function(id) return hasTreasure { id = id } end,
    HasSoul = function() return hasTreasure { soul = "good" } end,
    HasSoulByID = function(id) return hasTreasure { soul = "good", id = id } end,
    HasBadSoul = function() return hasTreasure { soul = "bad" } end,
    HasBadSoulByID = function(id) return hasTreasure { soul = "bad", id = id } end,
}

function InfiTreasureMgr.GetUsedTreasureInBattleBySkillID(skill)
    local treasure = find(TowerRun.treasures, { skill = skill })
    return treasure and treasure.id or 0
end

function InfiTreasureMgr.GetCampRecoverAddPercent()
    local percent = 0
    for _, treasure in ipairs(TowerRun.treasures) do percent = percent + (treasure.campPercent or 0) end
    return percent
end
