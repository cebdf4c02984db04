-- The change of the opening hand: the host deals the cards on the battle screen, the player picks those to change
-- there, and this panel's button, or the end of its count-down, sends the choice. The host closes the panel once the
-- change has been shown; when the battle ends first, or a reconnection finds it past the change, the panel closes
-- itself.

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local NAME = "UIPanelBattleChangeCard"

-- Of the string table.
local TITLE, HINT, CONFIRM = 90129, 90130, 90001
local text = UI.Text

-- The colours of the count-down, and of its last seconds.
local CALM, URGENT = "E8C070FF", "E85A40FF"

-- A reconnection's data reaches the phases over the ticks that follow it.
local SETTLE_TICKS = 16

-- Looked up at each call, so that whoever replaces it is heard.
local function call(...) return BattleScreen.Call(...) end

local function send(panel)
    panel:Show("Confirm", false)
    call("BattleDataInterface", "SendChangeCardMsg")
end

--- Whether the battle has gone on beyond the change: to a deployment, a fight or a result.
local function pastTheChange()
    return BattleScreen.HasResult() or call("BattleDataInterface", "IsEmbattleState") == true
        or call("BattleDataInterface", "IsActingState") == true
        or (call("BattleDataInterface", "GetCurRoundNum") or 0) > 0
end

local function closeOncePastTheChange(panel)
    LuaUpdate.Run(function()
        for _ = 1, SETTLE_TICKS do
            if UI.open[NAME] ~= panel then return end
            if pastTheChange() then return panel:Close() end
            coroutine.yield()
        end
    end)
end

UI.Register(NAME, {
    template = "UI2/Battle/UIPanelBattleChangeCard",
    OnCreate = function(panel)
        panel:SetText("Title", text(TITLE))
        panel:SetText("Hint", text(HINT))
        panel:SetText("ConfirmText", text(CONFIRM))
        panel:OnClick("Confirm", send)
    end,
})

local function onPanel(event, handler)
    Eventer.Listen(event, function(...)
        local panel = UI.open[NAME]
        if panel then handler(panel, ...) end
    end)
end

onPanel("Battle_ChangeCardShowSwitchContent", function(panel, shown)
    panel:Show("Content", shown == 1)
    if shown == 1 then panel:Show("Confirm", true) end
end)

onPanel("Battle_ChangeCardCountDownStart", function(panel)
    UIInterface.SetTextColorByHex(panel:Child("CountDown"), CALM)
    panel:Show("CountDown", true)
end)
onPanel("Battle_ChangeCardSetCountDown", function(panel, seconds)
    panel:SetText("CountDown", math.max(seconds or 0, 0))
end)
onPanel("Battle_ChangeCardCountDownEffect", function(panel)
    UIInterface.SetTextColorByHex(panel:Child("CountDown"), URGENT)
end)
-- The facade sends nothing for a change that has gone already.
onPanel("Battle_ChangeCardCountDownEnd", function(panel)
    panel:Show("CountDown", false)
    send(panel)
end)

for _, event in ipairs { "Guide_BattleWin", "Guide_BattleLose" } do onPanel(event, UI.Panel.Close) end
for _, event in ipairs { "Battle_OnReconnected", "Game_OnReconnected" } do onPanel(event, closeOncePastTheChange) end
