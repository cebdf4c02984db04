-- The home screen: who the player is and what the account holds, the greeting, and the way to a battle, to a battle
-- against another player, to the replay of the last battle, to the campaign and to the tower, the collection, the
-- mail, the gift code, the settings and the logout.
-- It opens once the game is entered; its intro is the host's, which waits for the scripts to say that the home hero is
-- there. The sample shows no hero model, so the hero counts as loaded with the screen.

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local GREETING, LEVEL, GOLD, COLLECTION, GIFT_CODE, LOGOUT, LOGOUT_QUESTION = 90020, 90021, 90022, 90023, 90016,
    90024, 90025

local HOME = "UIPanelUIMain"
local MAIL, BATTLE, NO_DECK, CAMPAIGN, CAMPAIGN_LOCKED = 90113, 90137, 90114, 90143, 90144
local DUEL, REPLAY, NO_REPLAY = 90145, 90146, 90147
local SETTINGS = 90762
-- The tower's own title names the way into it.
local TOWER = 1137
-- The kind of match that the server makes a friendly battle between two players of.
local FRIENDLY_MATCH = 7
local MATCH_LADDER_ROOM, CANCEL_MATCH = 10015, 10013
-- The wait for the opponent, its note and the button that stops it.
local MATCHING, LOOKING, STOP_WAITING = "UIPanelMatching", 90172, 90173
-- A replay starts from the first battle start of its record.
local FIRST_BATTLE_START = 1
-- The battle that the home screen offers: the moor's first stage, fought with the first deck.
local FIRST_CHAPTER, FIRST_SECTION, FIRST_STAGE = 1, 1, 101
-- The chapter whose map the campaign button opens.
local CAMPAIGN_CHAPTER = 2

local function account() return QVClient.QVGameAccountMgr.Ins end

local function refresh(panel)
    local holder = account()
    panel:SetText("Name", holder.LocalPlayerName)
    panel:SetText("Level", UI.Text(LEVEL, holder.Level))
    panel:SetText("Gold", UI.Text(GOLD, holder.money))
    panel:SetText("Greeting", UI.Text(GREETING, holder.LocalPlayerName))
end

local function fight()
    local deck = DeckMgr.GetList()[1]
    if not deck then
        UI.ShowMessage(UI.NoticeTitle(), UI.Text(NO_DECK))
        return
    end
    QVClient.QVGamePVEDataMgr.Ins:CreatePVERoom(FIRST_CHAPTER, FIRST_SECTION, FIRST_STAGE, deck.deckId, 0)
end

-- Whether a battle against another player has been asked for, and not yet set up.
local matching = false

local function stopWaiting()
    matching = false
    UI.Close(MATCHING)
end

-- The wait shows from the press until the battle is set up, the server refuses it or the player stops it.
local function duel()
    -- A replay begun meanwhile holds the board.
    if matching or QVClient.Battle.BattleDataManager.Ins.IfInBattlePhaseNow then return end
    local deck = DeckMgr.GetList()[1]
    if not deck then
        UI.ShowMessage(UI.NoticeTitle(), UI.Text(NO_DECK))
        return
    end
    matching = true
    UI.Open(MATCHING)
    Network.Request("MatchLadderRoom", MATCH_LADDER_ROOM, { did = deck.deckId, type = FRIENDLY_MATCH }, function(reply)
        -- The host tells the player of a refusal.
        if not reply or reply.error ~= Protocol.ErrorCode.SUCCESS.Value then stopWaiting() end
    end)
end

--- Asks the server to stop looking, once. A battle that it has set up meanwhile goes on all the same: its notice ends
--- the wait as it comes.
local function stop(panel)
    if panel.stopping or not matching then return end
    panel.stopping = true
    Network.Request("CancelMatch", CANCEL_MATCH, { roomType = Protocol.RoomType.FRIENDLY_ROOM.Value }, function(reply)
        panel.stopping = false
        if reply and reply.error == Protocol.ErrorCode.SUCCESS.Value then
            if matching then stopWaiting() end
        elseif reply then
            UI.ShowMessage(UI.NoticeTitle(), UI.ErrorText(reply.error))
        else
            QVClient.QVLog.Warning("The server did not answer the end of the wait, which goes on")
        end
    end)
end

UI.Register(MATCHING, {
    template = "UI2/Home/UIPanelMatching",
    OnCreate = function(panel)
        panel:SetText("Text", UI.Text(LOOKING))
        panel:SetText("StopText", UI.Text(STOP_WAITING))
        panel:OnClick("Stop", stop)
    end,
    OnOpen = function(panel) panel.stopping = false end,
})

-- The battle that the match has found is being set up: the host gets its token, and a live battle to take it in.
Eventer.Listen("Notice_BattleWaiting", function(token)
    if not matching then return end
    stopWaiting()
    QVClient.LuaInterface.BattleDataInterface.SetMatchWaitingToken(token)
end)
-- A logout takes the wait away with every screen.
Eventer.Listen("Game_Logout", function() matching = false end)

--- Plays again, from its start, the last battle that the host recorded of the account that is logged in: another
--- account's battles on this client are none of its own. Not while a battle is asked for or has begun: the record and
--- the server's battle would play on one board, and the record of both would replay neither.
local function replay()
    if matching or PVEDataMgr.IsAskingRoom() or QVClient.Battle.BattleDataManager.Ins.IfInBattlePhaseNow then
        QVClient.QVLog.Info("A battle is under way; the replay does not start")
        return
    end
    local last = QVClient.Battle.BattleRecordManager.Ins:LastRecordOf(account().UID)
    local record = last and last.Data
    if not record then
        UI.ShowMessage(UI.NoticeTitle(), UI.Text(NO_REPLAY))
        return
    end
    QVClient.Battle.BattleDataManager.Ins:RequestEnterPlayRecordState(record, FIRST_BATTLE_START)
end

local function logOut()
    UI.Confirm {
        title = UI.NoticeTitle(), text = UI.Text(LOGOUT_QUESTION), okText = UI.Text(LOGOUT),
        onOk = function() ZR.ZRRoot.Instance:Logout() end,
    }
end

HomeScreen = {}

-- The windows that the home screen opens over itself, in the order that they are closed.
local OVER_HOME = {
    MATCHING, "UIPanelDeck", "UIPanelCollection", "UIPanelMailSnap", "UIPanelMail", "UIGiftCodeWindow",
}

--- Closes the home screen and whatever it opened over itself, as the moor is left: a battle has screens of its own, and
--- begins when the server has set it up, whatever the player has opened meanwhile. Back from a battle only the home
--- screen opens again, and the tower after a battle of its own.
function HomeScreen.CloseAll()
    -- A story told over the home screen, as the tower's entry tells one, ends with it.
    ZR.Framework.DialogManager.Instance:DestoryAllDialog()
    Tower.Close()
    for _, name in ipairs(OVER_HOME) do UI.Close(name) end
    UI.Close(HOME)
end

--- The menu's labels, in the player's language.
local function label(panel)
    panel:SetText("BattleText", UI.Text(BATTLE))
    panel:SetText("CampaignText", UI.Text(CAMPAIGN))
    panel:SetText("DuelText", UI.Text(DUEL))
    panel:SetText("ReplayText", UI.Text(REPLAY))
    panel:SetText("TowerText", UI.Text(TOWER))
    panel:SetText("CollectionText", UI.Text(COLLECTION))
    panel:SetText("GiftCodeText", UI.Text(GIFT_CODE))
    panel:SetText("SettingsText", UI.Text(SETTINGS))
    panel:SetText("LogoutText", UI.Text(LOGOUT))
    panel:SetText("MailText", UI.Text(MAIL))
end

UI.Register(HOME, {
    template = "UI2/Home/UIPanelUIMain",
    OnCreate = function(panel)
        -- The UI stays unseen while the star rises; the host's intro shows it again and fades the screen in. A box
        -- already asking the player (one shown under the loading window) stays seen.
        if ZR.ZRRoot.Instance.showLoginAnim and not UI.open.UIPanelMessageBox then UIInterface.SetUICamera(false) end
        label(panel)
        panel:OnClick("Battle", fight)
        panel:OnClick("Campaign", function()
            -- Until the first night is won there is no map to walk: the first night has none.
            if not PVEDataMgr.CheckChapterUnlock(CAMPAIGN_CHAPTER) then
                UI.ShowMessage(UI.NoticeTitle(), UI.Text(CAMPAIGN_LOCKED))
                return
            end
            UI.Close(HOME)
            UI.Open("UIPanelChapterGame", { chapter = CAMPAIGN_CHAPTER, fromHome = true })
        end)
        panel:OnClick("Duel", duel)
        panel:OnClick("Replay", replay)
        panel:OnClick("Tower", function() Tower.Open() end)
        panel:OnClick("Collection", function() UI.Open("UIPanelCollection") end)
        panel:OnClick("Mail", function() UI.Open("UIPanelMail") end)
        panel:OnClick("GiftCode", function() UI.OpenGiftCode() end)
        panel:OnClick("Settings", function() UI.Open("UIPanelGameSettings") end)
        panel:OnClick("Logout", logOut)
    end,
    OnOpen = function(panel)
        refresh(panel)
        panel.entered = true
        Eventer.FireToHost("Guide_EnterMain")
        if not panel.heroLoaded then
            panel.heroLoaded = true
            Eventer.FireToHost("OnMainSceneHeroLoaded")
        end
    end,
})

-- The intro plays once a login: back from a battle the moor comes back as it was left, home screen and all. A logout
-- asks for the intro again.
local function root() return ZR.ZRRoot.Instance end
Eventer.Listen("Task_HomeAnimaEnd", function() root().showLoginAnim = false end)

-- The language chosen on the settings screen, which stands over the home screen: the menu speaks it at once.
Eventer.Listen("LanguageChosen", function()
    local home = UI.open[HOME]
    if not home then return end
    label(home)
    refresh(home)
end)

-- A counted value of the account changed; the host does not say which.
Eventer.Listen("PropertyChanged", function()
    local home = UI.open[HOME]
    if home then refresh(home) end
end)
