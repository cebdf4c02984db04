-- The battle's cues that the host sends to the scripts, kept in the order heard with their values: the count-downs'
-- ends, the skill banners, the changes of each side's deck and graveyard and the like. The battle's screens read the
-- latest of each; a developer reads the list back from the console.
--
--   BattleCues.Last("PlayerDeckUpdateEvent")   --> { 2, 1, 0, 0 }: side 2's deck changed, its graveyard did not
--   BattleCues.Count("ShowBattleSkillReady")

BattleCues = { heard = {} }

-- The most kept; the oldest go first.
local KEPT = 200

local names = {
    "Battle_EmbattleCountDownEnd", "Battle_ChangeCardCountDownEnd", "Battle_ChangeCardCountDownEffect",
    "ShowBattleSkillReady", "HideBattleSkillReady", "SetHeroSkillCardVisible", "PlayerDeckUpdateEvent",
    "SelPlayerHP", "Battle_ActionManaEffect",
}

--- Starts keeping a cue of that name; a name already kept is kept once.
function BattleCues.Record(name)
    BattleCues.recorded = BattleCues.recorded or {}
    if BattleCues.recorded[name] then return end
    BattleCues.recorded[name] = true
    Eventer.Listen(name, function(...)
        local heard = BattleCues.heard
        table.insert(heard, { name = name, values = { ... } })
        if #heard > KEPT then table.remove(heard, 1) end
    end)
end

--- How often the cue has been heard since the list was last cleared.
function BattleCues.Count(name)
    local count = 0
    for _, cue in ipairs(BattleCues.heard) do
        if cue.name == name then count = count + 1 end
    end
    return count
end

--- The values of the latest such cue, or none.
function BattleCues.Last(name)
    for index = #BattleCues.heard, 1, -1 do
        local cue = BattleCues.heard[index]
        if cue.name == name then return cue.values end
    end
    return nil
end

function BattleCues.Clear()
    BattleCues.heard = {}
end

for _, name in ipairs(names) do BattleCues.Record(name) end
