-- The end of a battle: victory, defeat or a draw over the board, and the button that leads on. The host opens it with
-- the kind of battle and its result; leading on is the host's result component's, which plays an end story or returns
-- to the moor. A replay that the player left leads on by itself.

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local NAME = "UIPanelBattleResult"

ResultScreen = {}

-- Of the string table, by the result the host gives: a win, a loss, a draw.
local WIN, LOSE, DRAW, CONTINUE = 90131, 90132, 90133, 90134
local titles = { [1] = WIN, [2] = LOSE, [3] = DRAW }
-- Why the own side lost, where it gave the battle up by a press or by staying away; the winner is told by the tip.
local SURRENDERED, LEFT = 90760, 90761
local MY_CAMP = 1
-- A kind of battle whose end leads home and to nothing else: neither to a stage's end story nor into the tower.
local ENDS_AT_HOME = 1
local text = UI.Text

--- What the own side did to end the battle, or nil where the battle was fought to its end.
local function givenUp()
    local data = QVClient.Battle.BattleDataManager.Ins
    local found, player = pcall(function() return data:GetBattlePlayerDataByCamp(MY_CAMP) end)
    if not found or not player or not player.IsSurrender then return nil end
    return player.HasLeft and LEFT or SURRENDERED
end

--- Leads on once: a second press while the host is still leaving does nothing.
local function continue(panel)
    if panel.continued then return end
    local result = UIInterface.GetBattleResultClass(panel:Child())
    if not result then
        QVClient.QVLog.Error("The battle result panel has no result component")
        return
    end
    panel.continued = true
    -- A replay leads back to the home screen where it was started, whatever kind of battle it shows: a tower
    -- battle's own way on would enter the tower, and a stage's would tell its end story again.
    result:OnContinue(panel.replay and ENDS_AT_HOME or panel.battleType or 0)
end

--- Leads on from the result as its button does.
function ResultScreen.Continue(panel)
    continue(panel)
end

UI.Register(NAME, {
    template = "UI2/Battle/UIPanelBattleResult",
    OnCreate = function(panel)
        panel:SetText("ContinueText", text(CONTINUE))
        panel:OnClick("Continue", continue)
    end,
    OnOpen = function(panel, parameter)
        parameter = parameter or {}
        panel.battleType = parameter.battleType or 0
        panel.replay = QVClient.LuaInterface.BattleDataInterface.CheckIsRecordProtoType() == true
        panel.continued = false
        local title = titles[tonumber(parameter.battleResultType)] or DRAW
        panel:SetText("Title", text(title))
        local reason = title == LOSE and givenUp() or nil
        panel:SetText("Reason", reason and text(reason) or "")
        panel:Show("Reason", reason ~= nil)
        -- A stage's battle taken up at a login has its map and its stage found again before the way on is taken.
        local kind = panel.battleType
        if type(kind) ~= "number" then kind = kind and kind.Value end
        if not panel.replay and kind == QVClient.BattleType.PVE.Value then
            Campaign.TakeUpTheBattle(QVClient.Battle.BattleDataManager.Ins.BattleData.EnemyID)
        end
        UIInterface.OnOpenBattleResultPanel(panel:Child(), parameter)
        -- A replay's way out stays above this panel, where it leads on as the result's own button does.
        if panel.replay and not BattleScreen.replayLeft then UI.Open(BattleScreen.LEAVE_PANEL) end
        if BattleScreen.replayLeft then LuaUpdate.Run(function() continue(panel) end) end
    end,
})
