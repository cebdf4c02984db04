-- The battle screen: both heroes' names, life and mana, the hands that the host lays out, the round, and the buttons
-- that start the fight, undo a deployment, let the battle fight by itself, speed it up and give it up, or leave it when
-- it is a replay. It is open from the opening show to the end of the battle.
--
--   BattleScreen.Call("BattleDataInterface", "GetPlayerHP", 1)

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

BattleScreen = {}

local NAME = "UIPanelBattle"
local MY_SIDE, ENEMY_SIDE = 1, 2

-- Of the string table.
local FIGHT, UNDO, AUTO, AUTO_ON, ROUND, WAIT_OPPONENT, WAIT_OUTCOME, LIFE, MANA, DECK, GRAVE =
    90120, 90121, 90122, 90123, 90124, 90125, 90126, 90127, 90128, 90135, 90136
local FAST, FAST_ON, SURRENDER, SURRENDER_QUESTION, OPPONENT_LEFT = 90138, 90139, 90140, 90141, 90142
local PICK_TARGET, NO_TARGET, NOT_A_TARGET, NOT_A_HERO = 90148, 90149, 90152, 90153
local HERO_INDEX = 100
local LEAVE_REPLAY, REPLAY_PLAYED_OUT = 90174, 90175
local MOVES_REFUSED, LIST_SEPARATOR = 90186, 90187
local SKILL_COOLING = 90503
local OPPONENT_SURRENDERED, OWN_LEFT = 90340, 90341
-- What `GetDeckOrGraveCardCount` counts: the deck's cards, or the grave.
local DECK_COUNT, GRAVE_COUNT, EACH_CARD = 1, 2, 0
local text = UI.Text

-- What "ShowBattleTip" and "CloseBattleTip" name.
local tips = { [1] = WAIT_OPPONENT, [2] = WAIT_OUTCOME, [4] = OPPONENT_SURRENDERED, [5] = OPPONENT_LEFT }

-- The colours of the count-down, and of its last seconds.
local CALM, URGENT = "E8C070FF", "E85A40FF"
-- The start button as it can be pressed, while nothing is left to play, and while it cannot be pressed.
local LIT, GLOWING, DIMMED = "FFFFFFFF", "FFE6A0FF", "7A7A7AFF"

local missing = {}  -- the facades' methods that this client lacks, each told once

--- Calls a method of the host's facades in `QVClient.LuaInterface`, and answers with its results. A client that lacks
--- it passes the call over: a battle screen then shows less, but goes on.
function BattleScreen.Call(facade, method, ...)
    local found, action = pcall(function() return QVClient.LuaInterface[facade][method] end)
    if found and action then return action(...) end
    local name = facade .. "." .. method
    if not missing[name] then
        missing[name] = true
        QVClient.QVLog.Info("The client has no {0}; the battle screen passes it over", name)
    end
    return nil
end

-- Looked up at each call, so that whoever replaces it is heard.
local function call(...) return BattleScreen.Call(...) end

--- Whether the running battle has a result.
function BattleScreen.HasResult()
    return call("BattleDataInterface", "HasBattleResult", MY_SIDE) == true
end

local function showLife(panel, key, side)
    local life = call("BattleDataInterface", "GetPlayerHP", side)
    panel:SetText(key .. "Life", text(LIFE, life or 0, call("BattleDataInterface", "GetPlayerMaxHP", side) or 0))
end

local function showSide(panel, key, side)
    panel:SetText(key .. "Name", call("BattleDataInterface", "GetPlayerNameByCurBattle", side) or "")
    showLife(panel, key, side)
    panel:SetText(key .. "Mana", text(MANA, call("BattleDataInterface", "GetPlayerCurTotalSP", side) or 0,
        call("BattleDataInterface", "GetPlayerMaxSP", side) or 0))
end

--- The cards left in the side's deck and those in its grave.
local function showDeck(panel, side)
    local deck = call("BattleDataInterface", "GetDeckOrGraveCardCount", side, DECK_COUNT, EACH_CARD) or 0
    local grave = call("BattleDataInterface", "GetDeckOrGraveCardCount", side, GRAVE_COUNT, EACH_CARD) or 0
    panel:SetText(side == MY_SIDE and "MyDeck" or "EnemyDeck", text(DECK, deck) .. "   " .. text(GRAVE, grave))
end

local function refresh(panel)
    showSide(panel, "My", MY_SIDE)
    showSide(panel, "Enemy", ENEMY_SIDE)
    showDeck(panel, MY_SIDE)
    showDeck(panel, ENEMY_SIDE)
    panel:SetText("Round", text(ROUND, math.max(call("BattleDataInterface", "GetCurRoundNum") or 1, 1)))
end

--- The start of the fight goes to the host once in each round: at the player's press, or marked as late when the
--- count-down runs out before it.
local function sendStart(panel, late)
    if panel.startSent or BattleScreen.HasResult() then return end
    panel.startSent = true
    Eventer.FireToHost("BattleStartBtnClicked", late)
end

local function showAuto(panel)
    panel:SetText("AutoText", text(panel.auto and AUTO_ON or AUTO))
end

-- The automatic fight: the server deploys for the player. Against the server the host confirms each deployment at
-- once; against a player it leaves that to the panel, which starts the fight as soon as the deployment opens.
local SET_AUTO_DEPLOY, AUTO_DEPLOY_SET = 20003, 20004
local heardAutoDeploy = false

local function tellAutoDeploy(auto)
    if not heardAutoDeploy then
        heardAutoDeploy = true
        Network.Listen(AUTO_DEPLOY_SET, "SetAutoDeployResponse", function(reply)
            if reply.error ~= 0 then
                QVClient.QVLog.Warning("The server did not take the automatic deployment: error {0}", reply.error)
            end
        end)
    end
    Network.Send(SET_AUTO_DEPLOY, "SetAutoDeployRequest", { autoDeploy = auto })
end

local function setAuto(panel, auto)
    panel.auto = auto
    showAuto(panel)
    -- The server hears it first, so that it is in force for the deployment that the host then sends. A replay has no
    -- server to tell.
    if QVClient.QVNetManager.IsInLiveBattle() then tellAutoDeploy(auto) end
    Eventer.FireToHost("Battle_UpdateAutoFightState", auto)
end

-- The fight plays at the battle's speed or faster. The choice is kept for battles against the server; against a
-- player it holds for the battle.
local function againstTheServer()
    return call("BattleDataInterface", "CheckIsPVPType", call("BattleDataInterface", "GetCurrentBattleType")) ~= true
end

--- Starts the fight at once when the battle against a player fights by itself.
local function startIfAuto(panel)
    if panel.auto and not againstTheServer() and QVClient.QVNetManager.IsInLiveBattle() then sendStart(panel, false) end
end

--- How much faster a battle plays sped up than at its usual speed, as a player reads it: "1.2".
local function speedUp()
    local found, rate = pcall(function()
        local speeds = QVClient.Battle.GlobalDataDefine
        return speeds.BATTLE_SPEEDUP_SPEED / speeds.BATTLE_DEFAULT_SPEED
    end)
    if not found or type(rate) ~= "number" then return "" end
    return string.format("%g", math.floor(rate * 10 + 0.5) / 10)
end

local function showFast(panel)
    panel:SetText("SpeedText", panel.fast and text(FAST_ON, speedUp()) or text(FAST))
end

local function setFast(panel, fast)
    panel.fast = fast
    showFast(panel)
    call("BattleDataInterface", "BattleSpeedUpOrNot", fast, againstTheServer())
end

--- Asks first; the server ends the battle as lost, and the result follows.
local function surrender()
    if BattleScreen.HasResult() then return end
    UI.Confirm {
        title = UI.NoticeTitle(), text = text(SURRENDER_QUESTION), okText = text(SURRENDER),
        onOk = function()
            if not BattleScreen.HasResult() then call("BattleDataInterface", "SendSurrenderMsg") end
        end,
    }
end

--- Ends the replay where it stands; its result then leads on to the moor at once (see the result screen), as the player
--- asked to leave, not to see how the replay ends. At the result it leads on as the result's own button does.
local function leaveReplay()
    if BattleScreen.replayLeft then return end
    BattleScreen.replayLeft = true
    local result = UI.open.UIPanelBattleResult
    if result then return ResultScreen.Continue(result) end
    Debug.Try(function() QVClient.Battle.BattleRecordManager.SkipCurrent() end)
end

--- A new battle begins, or the last one has been left: no replay is left. A replay's versus show opens first, and its
--- screen under it later, which then may find the replay left already.
function BattleScreen.BattleBegins()
    BattleScreen.replayLeft = false
end

-- A record that stops before its battle's end, as one of a battle left on the way does, has nothing more to play: the
-- player is told, and the replay is left as by its button.
Eventer.Listen("Battle_RecordPlayedOut", function()
    if not UI.open[NAME] or BattleScreen.replayLeft then return end
    UI.ShowMessage(UI.NoticeTitle(), text(REPLAY_PLAYED_OUT), leaveReplay)
end)

-- A move that the server did not take is told with what it played, one name to a line from the host, which has put
-- its card back where it lay in the hand.
Eventer.Listen("Battle_MovesRefused", function(_, names)
    local listed = {}
    for name in tostring(names or ""):gmatch("[^\n]+") do listed[#listed + 1] = name end
    UI.ShowMessage(UI.NoticeTitle(), text(MOVES_REFUSED, table.concat(listed, text(LIST_SEPARATOR))))
end)

-- The replay's way out stands on a panel of its own, which opens with the opening's versus show and sorts above it,
-- above the swap of the opening hand and above the result: a replay can be left at any moment from its first frame to
-- its result.
local LEAVE_PANEL = "UIPanelBattleReplayLeave"
BattleScreen.LEAVE_PANEL = LEAVE_PANEL

UI.Register(LEAVE_PANEL, {
    template = "UI2/Battle/UIPanelBattleReplayLeave",
    cover = true,
    OnCreate = function(panel)
        panel:SetText("LeaveText", text(LEAVE_REPLAY))
        panel:OnClick("Leave", leaveReplay)
    end,
})

-- A replay waits, with the board shown, until the scripts start it; the sample starts it at once. The host listens
-- only once its opening is over, so the start is told at every tick until the battle has gone on. The round reads 1
-- until the opening begins and 0 during it. A replay skipped during its opening has its result already, and still
-- waits for the start before it goes on to show it.
local function startReplay(panel)
    LuaUpdate.Run(function()
        while UI.open[NAME] == panel and not UI.open.UIPanelBattleChangeCard and not UI.open.UIPanelBattleResult
            and (call("BattleDataInterface", "GetCurRoundNum") or 0) <= 1 do
            Eventer.FireToHost("Battle_StartPlayRecord")
            coroutine.yield()
        end
    end)
end

-- The battle is over once a hero falls: from its fall on, through the close-up on it to the result, the screen shows
-- the board and the fallen hero, not the hands. The hands come back with the next battle. A replay and a battle taken
-- up at its result, after a new login, are told by the same battle record.
-- A battle given up at the swap of the opening hand falls with the dealt cards still out: they go as the hands do.
local HAND_PARTS = { "MyHand", "EnemyHand", "MySkillCard", "EnemySkillCard", "MySkillWait", "EnemySkillWait",
    "SwapCardNode" }

local function showHands(panel, shown)
    for _, key in ipairs(HAND_PARTS) do panel:Show(key, shown) end
    -- The shade under the dealt cards is the host's to show; the fall only takes it away with them. A battle that is
    -- over has nothing left to give up either.
    if not shown then
        panel:Show("SwapMask", false)
        panel:Show("Surrender", false)
    end
end

--- Whether a hero has fallen: its player has given up or left, which ends the battle at once, though a fight under
--- way tells the result only after the fall; or the battle has its result and the hero's life is gone.
local function heroFallen()
    local ended = BattleScreen.HasResult()
    local found, fallen = pcall(function()
        local data = QVClient.Battle.BattleDataManager.Ins
        for _, side in ipairs { MY_SIDE, ENEMY_SIDE } do
            local player = data:GetBattlePlayerDataByCamp(side)
            if player and (player.IsSurrender == true or ended and player:CheckIsDead()) then return true end
        end
        return false
    end)
    return found and fallen == true
end

--- Whether the server ended the battle because this player had gone and did not come back in time.
local function ownSideLeft()
    local found, left = pcall(function()
        local player = QVClient.Battle.BattleDataManager.Ins:GetBattlePlayerDataByCamp(MY_SIDE)
        return player ~= nil and player.HasLeft
    end)
    return found and left == true
end

--- Shows the hands, and takes them off the screen as a hero falls. The host tells the panel of no fall, so the battle
--- record is looked at at each of the scripts' ticks while the panel is open.
local function watchForTheFall(panel)
    local watch = {}
    panel.fallWatch = watch
    showHands(panel, true)
    LuaUpdate.Run(function()
        while UI.open[NAME] == panel and panel.fallWatch == watch do
            if heroFallen() then return showHands(panel, false) end
            coroutine.yield()
        end
    end)
end

UI.Register(NAME, {
    template = "UI2/Battle/UIPanelBattle",
    OnCreate = function(panel)
        -- The host deals the opening hand under this node and looks for the heroes' skill cards here until the
        -- battle ends.
        local cached, problem = pcall(UIInterface.CacheLuaUINode, panel:Child("SwapCardNode"), "SwapCardNode")
        if not cached then QVClient.QVLog.Warning("The battle screen's swap node is not kept: {0}", problem) end
        call("UIInterface", "CacheHeroSkillHandCardRoot", panel:Child("MySkillCard"), MY_SIDE)
        call("UIInterface", "CacheHeroSkillHandCardRoot", panel:Child("EnemySkillCard"), ENEMY_SIDE)
        panel:SetText("StartText", text(FIGHT))
        panel:SetText("ReturnText", text(UNDO))
        panel.auto = call("BattleDataInterface", "GetIsAutoFight") == true
        showAuto(panel)
        panel:OnClick("Start", function(self) sendStart(self, false) end)
        panel:OnClick("Return", function() Eventer.FireToHost("BattleReturnBtnClicked") end)
        panel:OnClick("Auto", function(self)
            setAuto(self, not self.auto)
            startIfAuto(self)
        end)
        panel:SetText("SurrenderText", text(SURRENDER))
        panel:OnClick("Speed", function(self) setFast(self, not self.fast) end)
        panel:OnClick("Surrender", surrender)
    end,
    OnOpen = function(panel)
        refresh(panel)
        -- Against the server the battle starts at the player's kept choice; against a player, at the speed that the
        -- battle plays at, which the server's answers set ("Battle_SpeedChanged").
        panel.fast = (againstTheServer() and call("BattleDataInterface", "GetLocalSpeedSetting")
            or not againstTheServer() and call("BattleDataInterface", "IsBattleSpeedUp")) == true
        showFast(panel)
        local replay = call("BattleDataInterface", "CheckIsRecordProtoType") == true
        -- A replay has nothing to give up, no deployment to start, undo or leave to the server; it is left instead.
        panel.replay = replay
        -- A replay may have been left before its screen opened, from its versus show; another battle is not left so.
        if not replay then BattleScreen.BattleBegins() end
        panel:Show("Surrender", not replay)
        panel:Show("Auto", not replay)
        if replay then
            panel:Show("Start", false)
            panel:Show("Return", false)
        end
        watchForTheFall(panel)
        if replay then
            UI.Open(LEAVE_PANEL)
            startReplay(panel)
        else
            UI.Close(LEAVE_PANEL)
        end
    end,
    OnClose = function()
        UI.Close(LEAVE_PANEL)
        call("UIInterface", "ClearHeroSkillHandCardRoot")
    end,
})

--- The battle's panels, all closed when the battle is left: a skill's banner still shown at the end too.
function BattleScreen.CloseAll()
    BattleScreen.BattleBegins()
    for _, name in ipairs { "BattleSkillReady", "UIPanelBattleResult", "UIPanelBattleChangeCard", LEAVE_PANEL, NAME,
        "UIPanelBattleStartVs" } do
        UI.Close(name)
    end
end

--- Runs a handler of a host event with the open battle screen, if there is one.
local function onScreen(event, handler)
    Eventer.Listen(event, function(...)
        local panel = UI.open[NAME]
        if panel then handler(panel, ...) end
    end)
end

-- The start button is dimmed while the host takes no start, lit while it does, and glows while the count-down urges.
local function paintStart(panel)
    local colour = panel.startLocked and DIMMED or (panel.startGlows and GLOWING or LIT)
    UIInterface.SetImageColorByHEX(panel:Child("Start"), colour)
end

-- The start and undo buttons belong to the deployment: each deployment shows the round and the start button again,
-- with no move yet to take back, and its end hides them (see "Battle_EmbattleCountDownEnd"). The host hears a start
-- only once it has opened the deployment to the player's moves ("Battle_SetStartBtnState"): until then the button
-- shows dimmed and takes no press, rather than lighting up for a press that would be lost.
onScreen("Guide_EmbattleBegin", function(panel, round)
    panel.startSent = false
    panel:SetText("Round", text(ROUND, round or 1))
    panel:Show("Round", true)
    panel.startLocked = true
    UIInterface.SetButtonEnable(panel:Child("Start"), false)
    paintStart(panel)
    panel:Show("Start", not panel.replay)
    panel:Show("Return", false)
end)
onScreen("Battle_UpdateRoundTip", refresh)
onScreen("Battle_SpeedChanged", function(panel, fast)
    panel.fast = fast == 1
    showFast(panel)
end)
onScreen("Battle_SetRoundTipState", function(panel, shown) panel:Show("Round", shown == 1) end)
-- A hero's skill that cools down leaves its card's frame empty: the frame says so, with the rounds that it has left,
-- until the card comes back.
local SKILL_WAITS = { [MY_SIDE] = "MySkillWait", [ENEMY_SIDE] = "EnemySkillWait" }
onScreen("SetHeroSkillCardVisible", function(panel, side, cooling)
    local key = SKILL_WAITS[side]
    if not key then return end
    local rounds = cooling == 1 and call("BattleDataInterface", "GetPlayerSkillColdDown", side) or 0
    panel:SetText(key, rounds > 0 and text(SKILL_COOLING, rounds) or "")
end)
onScreen("Battle_InitBattlePlayerInfo", refresh)
local function showChangedSide(panel, side)
    if side == MY_SIDE or side == ENEMY_SIDE then showSide(panel, side == MY_SIDE and "My" or "Enemy", side) end
end
onScreen("SelPlayerSP", showChangedSide)
-- A hero's life has changed: the final blow too, after which no synchronisation comes. Only the life is shown anew:
-- the mana that a deal has just shown stays, though the player's record keeps the old until the deployment begins.
onScreen("SelPlayerHP", function(panel, side)
    if side == MY_SIDE or side == ENEMY_SIDE then showLife(panel, side == MY_SIDE and "My" or "Enemy", side) end
end)
-- The player has reached for a card while the battle fights by itself.
onScreen("Battle_TryStopAutoFight", function(panel)
    if panel.auto then setAuto(panel, false) end
end)
onScreen("RefreshBattleUIWhenEmbattleStart", refresh)
-- Each deployment, and a reconnect into one, shows whether the battle fights by itself as the host has it: after a
-- reconnect that is the server's word, which may not have heard the last switch.
local function showHostAuto(panel)
    panel.auto = call("BattleDataInterface", "GetIsAutoFight") == true
    showAuto(panel)
end
onScreen("RefreshBattleUIWhenEmbattleStart", showHostAuto)
onScreen("Battle_SetStartBtnState", showHostAuto)
-- The board is open for the player's moves: against a player, a battle that fights by itself starts at once.
onScreen("RefreshBattleUIWhenEmbattleStart", startIfAuto)
-- A side's deck or grave has changed.
onScreen("PlayerDeckUpdateEvent", function(panel, side)
    if side == MY_SIDE or side == ENEMY_SIDE then showDeck(panel, side) end
end)
onScreen("Battle_UpdateManaShow", function(panel, side, mana, spare, most)
    local key = side == MY_SIDE and "MyMana" or "EnemyMana"
    panel:SetText(key, text(MANA, (mana or 0) + (spare or 0), most or 0))
end)

-- The host allows the start again when a round's start has not reached the server, after a new login: the
-- deployment is open then, so the button shows again.
onScreen("Battle_SetStartBtnState", function(panel, state)
    panel.startLocked = state ~= 1
    UIInterface.SetButtonEnable(panel:Child("Start"), state == 1)
    paintStart(panel)
    if state == 1 then
        panel.startSent = false
        panel:Show("Start", not panel.replay)
    end
end)
onScreen("Battle_SetStartBtnEffectState", function(panel, shown)
    panel.startGlows = shown == 1
    paintStart(panel)
end)
onScreen("Battle_SetReturnBtnState", function(panel, state) panel:Show("Return", state == 1 and not panel.replay) end)

onScreen("Battle_EmbattleCountDownStart", function(panel)
    UIInterface.SetTextColorByHex(panel:Child("CountDown"), CALM)
    panel:Show("CountDown", true)
end)
onScreen("Battle_EmbattleSetCountDown", function(panel, seconds)
    panel:SetText("CountDown", math.max(seconds or 0, 0))
end)
onScreen("Battle_EmbattleCountDownEffect", function(panel)
    UIInterface.SetTextColorByHex(panel:Child("CountDown"), URGENT)
end)
-- The deployment is over: its time has run out, the fight begins or the result shows.
onScreen("Battle_EmbattleCountDownEnd", function(panel)
    panel:Show("CountDown", false)
    panel:Show("Start", false)
    panel:Show("Return", false)
    sendStart(panel, true)
end)

onScreen("ShowBattleTip", function(panel, kind)
    if not tips[kind] then return end
    panel.tip = kind
    panel:SetText("TipText", text(tips[kind]))
    panel:Show("Tip", true)
end)
-- A battle lost by leaving, as one that ended while the player was away is, says so as its result opens: the host
-- tells only of the opponent's leaving.
local function tellOwnLeave(panel)
    panel.tip = "left"
    panel:SetText("TipText", text(OWN_LEFT))
    panel:Show("Tip", true)
end
onScreen("UIOpenLegacyPanel", function(panel, name)
    if name ~= "UIPanelBattleResult" then return end
    -- A result that comes with no fall, as a draw does, ends the battle too.
    panel:Show("Surrender", false)
    if ownSideLeft() then return tellOwnLeave(panel) end
    -- A program that was stopped and goes on can reach the result of its own show before the server's word that the
    -- battle ended without it: it is told once that word comes, while the result is open.
    LuaUpdate.Run(function()
        while UI.open[NAME] == panel and UI.open.UIPanelBattleResult ~= nil do
            if ownSideLeft() then return tellOwnLeave(panel) end
            coroutine.yield()
        end
    end)
end)
onScreen("CloseBattleTip", function(panel, kind)
    if panel.tip ~= kind then return end
    panel.tip = nil
    panel:Show("Tip", false)
end)

-- A laid spell or hero skill waits for its target: the host shades the board and lights the places that it may aim
-- at, and the tip says what to do, until the target is picked or the card taken back.
local AIMING = "aiming"
onScreen("Battle_SwitchBlackMask", function(panel, shown, anyTarget)
    if shown == 1 then
        panel.tip = AIMING
        panel:SetText("TipText", text(anyTarget == 1 and PICK_TARGET or NO_TARGET))
        panel:Show("Tip", true)
    elseif panel.tip == AIMING then
        panel.tip = nil
        panel:Show("Tip", false)
    end
end)
-- A click on a place that the card may not aim at leaves the card waiting, and the tip says why.
onScreen("Battle_SpellTargetRefused", function(panel, _, index)
    if panel.tip ~= AIMING then return end
    panel:SetText("TipText", text(index == HERO_INDEX and NOT_A_HERO or NOT_A_TARGET))
end)

-- The opening hand is dealt above a shade over the rest of the screen.
onScreen("Battle_ChangeCardShowSwitchMask", function(panel, shown) panel:Show("SwapMask", shown == 1) end)
