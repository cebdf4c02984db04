-- The banner of a hero's skill that is ready. The host opens the panel when a side's skill card comes back, shows
-- that side's banner a moment later and hides it again; the panel closes once neither banner shows.

local UI = UI

local NAME = "BattleSkillReady"
local MY_SIDE = 1
-- Of the string table: the own side's banner, the enemy's.
local MINE, THEIRS = 90150, 90151

local function banner(side)
    if side == MY_SIDE then return "Mine", MINE end
    return "Theirs", THEIRS
end

UI.Register(NAME, {
    template = "UI2/Battle/BattleSkillReady",
    OnOpen = function(panel)
        panel.shown = panel.shown or {}
    end,
})

Eventer.Listen("ShowBattleSkillReady", function(side)
    local panel = UI.open[NAME] or UI.Open(NAME)
    if not panel then return end
    local key, text = banner(side)
    panel:SetText(key .. "Label", UI.Text(text))
    panel:Show(key, true)
    panel.shown[key] = true
end)

Eventer.Listen("HideBattleSkillReady", function(side)
    local panel = UI.open[NAME]
    if not panel then return end
    local key = banner(side)
    panel:Show(key, false)
    panel.shown[key] = nil
    if next(panel.shown) == nil then panel:Close() end
end)
