-- The opening of a battle: the two heroes face each other, each with her name, class, portrait and first line. Two
-- players whose heroes the versus-talk table pairs trade the pair's two lines instead. The host opens it, waits for it
-- to say that it is open, and closes it once the opening show is over.

local UI = UI

local MY_SIDE, ENEMY_SIDE = 1, 2

local function showSide(panel, key, side)
    BattleScreen.Call("UIInterface", "InitVSPanel", panel:Child(key .. "Name"), panel:Child(key .. "Talk"),
        panel:Child(key .. "Job"), panel:Child(key .. "Portrait"), side)
end

UI.Register("UIPanelBattleStartVs", {
    template = "UI2/Battle/UIPanelBattleStartVs",
    -- The battle's screen opens under the show, which covers it until the host closes the show.
    cover = true,
    OnOpen = function(panel, parameter)
        panel.battle = parameter
        BattleScreen.BattleBegins()
        -- A replay can be left from its first frame, while its battle still loads behind the show.
        if BattleScreen.Call("BattleDataInterface", "CheckIsRecordProtoType") == true then
            UI.Open(BattleScreen.LEAVE_PANEL)
        end
        showSide(panel, "My", MY_SIDE)
        showSide(panel, "Their", ENEMY_SIDE)
        BattleScreen.Call("UIInterface", "TryMatchPVP", panel:Child("MyTalk"), panel:Child("TheirTalk"))
    end,
})
