-- The tower's screens and its traffic with the server. The host keeps the run's procedure state, its map and its event
-- and draws the inner panels; these scripts send the player's choices, hand the server's answers to the host, and open
-- the panel of each state when the host asks for the screen to follow it. The class, the hero and the difficulty have
-- their screens in UI/TowerChoices, the shops theirs in UI/TowerShop, and the deck view and the treasure view are
-- panels of their own (UI/TowerDeck, UI/TowerTreasure).
--
--   Tower.Open()   -- from the home screen; a run that is under way goes on where it stands, and one that has
--                  -- ended since it was last shown tells its end first
--   Tower.Close()  -- back home, as the main screen's back button does

Tower = { confirmed = false, returning = false, afterIntro = false }

local Infi = QVClient.LuaInterface.InfiInterface
local UIInterface = QVClient.LuaInterface.UIInterface
local Stages = ZR.InfiStageService.Instance
local Procedure = ZR.E_INFIPROCEDURE

local ENTER, SELECT_JOB, SELECT_EVENT, SELECT_STAGE = 10080, 10082, 10086, 10088
local GET_BOX_REPLY, ROUND_END_PUSH = 10104, 15021
-- The end of a run, of the string table: its titles, its floor, what it tells, and the way on.
local SUMMIT, RUN_OVER, FLOOR_REACHED, SUMMIT_TEXT, RUN_OVER_TEXT, CONTINUE = 90190, 90191, 90192, 90193, 90194, 90134
-- The server's state of a run at its entry.
local AT_ENTRY, ON_THE_MAP = Protocol.EInfiState.TBegin.Value, Protocol.EInfiState.TMap.Value
-- The kinds of level whose screen the server keeps open until the player goes on from it.
local LEVELS_LEFT_OPEN = {
    [Protocol.EInfiStageType.Event.Value] = true,
    [Protocol.EInfiStageType.Shop.Value] = true,
    [Protocol.EInfiStageType.Inn.Value] = true,
    [Protocol.EInfiStageType.Box.Value] = true,
}
-- The counters along the top, and the labels of the main screen and the entry that the scripts give.
local SILVER_TEXT, LIFE_TEXT, DECK_TEXT, TREASURES_TEXT = 90401, 90402, 90403, 90404
local BACK_TEXT = 90015
local ENTRY_TEXTS = { Title = 90496, SkillText = 90497, StatisticsText = 90498, ScoreText = 90499, ConfirmText = 90500 }
local CAMP_TEXTS = { LeaveText = 90501 }

--- A message's tables serve the next message, so what the host keeps is copied first.
local function copy(value)
    if type(value) ~= "table" then return value end
    local copied = {}
    for key, item in pairs(value) do copied[key] = copy(item) end
    return copied
end

local function state()
    return Infi.GetCurProcedure().Value
end

--- The server's state of a reply; a refused request leaves the screen as it is.
local function follow(reply)
    if not reply or reply.error ~= 0 then
        QVClient.QVLog.Warning("The tower refused a request: {0}", reply and reply.error or "no answer")
        return false
    end
    if reply.state ~= nil and Infi.SyncProcedureStateFromNet(reply.state) then Infi.RefreshProcedure() end
    return true
end

local function syncMap(stageInfo)
    if stageInfo then Stages:SyncLuaNetData(copy(stageInfo)) end
end

--- The main screen's counters, with the run's values as the host and the run's data tell them.
local function showCounters()
    local main = UI.open["UIPanelInfiTower"]
    if not main then return end
    main:SetText("Silver", UI.Text(SILVER_TEXT, Infi.GetInfiCurrency()))
    main:SetText("Life", UI.Text(LIFE_TEXT, Infi.GetInfiCurrentHP(), Infi.GetInfiMaxHp()))
    main:SetText("Deck", UI.Text(DECK_TEXT, #TowerRun.cards))
    main:SetText("Treasure", UI.Text(TREASURES_TEXT, #TowerRun.treasures))
end

-- The host tells of every change of the silver.
Eventer.Listen("OnUpdateRes", showCounters)

local function syncHero(heroInfo)
    if not heroInfo then return end
    TowerRun.hero, TowerRun.life, TowerRun.maxLife = heroInfo.hero, heroInfo.curHP, heroInfo.maxHP
    showCounters()
end

-- The lists of the run's treasures, and what the run's data calls each kind. A spell treasure's slot is its place in
-- its list, counted from 0 as the server's requests count it.
local TREASURE_LISTS = { { "spellEquips", "spell" }, { "souls", "soul" }, { "badSouls", "bad" } }
local SOULS = { soul = "good", bad = "bad" }

local function syncItems(itemInfo, cards)
    if itemInfo then
        ZR.InfiAssetService.Instance:SetSilver(itemInfo.silver or 0)
        TowerRun.treasures = {}
        for _, list in ipairs(TREASURE_LISTS) do
            for slot, treasure in ipairs(itemInfo[list[1]] or {}) do
                table.insert(TowerRun.treasures,
                    { id = treasure.treasureID, kind = list[2], soul = SOULS[list[2]], slot = slot - 1 })
            end
        end
    end
    if cards then
        TowerRun.cards = {}
        for _, card in ipairs(cards) do
            table.insert(TowerRun.cards, { id = card, upgradable = TowerDeck.NextLevelOf(card) > 0 })
        end
    end
    showCounters()
end

-- The 3D map stands in a scene of its own, loaded beside the moor when the map first opens and gone with the next
-- single-mode load (a battle, or the way back to the moor). Once it is there the map panel is told, so that it finds
-- the scene's camera and builds the map again; a map that is not open then finds the camera when it next opens.
local MAP_SCENE = "ReVivuZo"
local SCENE_LOADED = "ZRGE_AsyncSceneLoaded"
local Show = ZR.InfiMapShowService.Instance
local mapScene = { state = "absent", listener = nil }

--- The host component of an open panel of the given kind, or none.
local function hostOf(name, class)
    local panel = UI.open[name]
    local cache = panel and panel.handle and QVClient.QVUIGoCacheMgr.Ins:GetGoCacheByInsId(panel.handle)
    local node = cache and cache.sourceObj
    return node and node:GetComponent(class)
end

local function stopListening()
    if not mapScene.listener then return end
    ZR.ZRRoot.Instance.gameEventSystem:RemoveListener(SCENE_LOADED, mapScene.listener)
    mapScene.listener = nil
end

-- The moor's scene and those of its objects that were put away while the map's scene stands.
local moorHidden = { scene = nil, roots = {} }

--- The moor's objects come back as they were, once the map's scene has gone, whose camera would show them beside the
--- map. Objects of a moor that has been unloaded meanwhile are gone with it, and so is an object that was destroyed
--- meanwhile (new root objects join the moor, and their owners destroy them).
local function restoreMoor()
    if mapScene.state ~= "absent" then return end
    if moorHidden.scene and moorHidden.scene.IsLoaded then
        for _, root in ipairs(moorHidden.roots) do pcall(root.SetActive, root, true) end
    end
    moorHidden = { scene = nil, roots = {} }
end

local function unloadMapScene()
    -- A scene still on its way goes as soon as it arrives.
    if mapScene.state == "loading" then
        mapScene.state = "unwanted"
        return
    end
    stopListening()
    -- The tower closed for a battle closes once the battle's load has taken the scene away.
    local unloading = mapScene.state == "loaded" and engine.Scenes.Find(MAP_SCENE)
        and QVClient.QVSceneLoadManager.UnloadScene(MAP_SCENE)
    mapScene.state = "absent"
    Show:SetIsSceneLoaded(false)
    if unloading then unloading:WhenDone(restoreMoor) else restoreMoor() end
end

local function onSceneLoaded(_, event)
    if event.sceneName ~= MAP_SCENE then return end
    stopListening()
    local unwanted = mapScene.state == "unwanted"
    mapScene.state = "loaded"
    if unwanted then return unloadMapScene() end
    local map = hostOf("UIPanelInfiMap", ZR.UIPanelInfiMap)
    if map then
        map:OnReceive(event)
    else
        Show:SetIsSceneLoaded(true)
    end
end

local function loadMapScene()
    if mapScene.state == "unwanted" then mapScene.state = "loading" end
    if mapScene.state ~= "absent" then return end
    mapScene.state = "loading"
    mapScene.listener = QVClient.LuaGameEventListener { OnReceive = onSceneLoaded }
    ZR.ZRRoot.Instance.gameEventSystem:AddListener(SCENE_LOADED, mapScene.listener)
    QVClient.QVSceneLoadManager.ShowSceneWithoutLoading(MAP_SCENE, engine.SceneLoadMode.Additive)
end

--- The moor is laid out where the map is, and the home screen under the tower would cover the map: both go while the
--- map shows. The home screen comes back with the tower's other screens, and the moor once the map's scene has gone.
local function showMoor(shown)
    local home = UI.open["UIPanelUIMain"]
    if home then home:Show(nil, shown) end
    if shown then return restoreMoor() end
    local moor = engine.Scenes.Find(_G.Procedure.MAIN_SCENE)
    if not moor or moorHidden.scene then return end
    moorHidden.scene = moor
    local roots = moor.Roots
    for index = 0, roots.Count - 1 do
        local root = roots[index]
        if root.IsActive then
            root:SetActive(false)
            table.insert(moorHidden.roots, root)
        end
    end
end

-- A single-mode load has replaced every scene that stood: the map's, and the moor that was put away. A map's scene
-- still on its way is not among them: it comes after, beside the new scenes, where its camera would draw over them
-- until the next such load, so it goes as soon as it arrives.
Eventer.Listen("SceneLoaded", function()
    if mapScene.state == "loading" or mapScene.state == "unwanted" then
        mapScene.state = "unwanted"
    else
        stopListening()
        mapScene.state = "absent"
        -- One that arrived after the load had replaced the others, and was heard before this.
        local late = engine.Scenes.Find(MAP_SCENE)
        if late and late.IsLoaded then QVClient.QVSceneLoadManager.UnloadScene(MAP_SCENE) end
    end
    Show:SetIsSceneLoaded(false)
    moorHidden = { scene = nil, roots = {} }
end)

--- Shows or hides the main screen's 2D background, behind which the 3D map lies.
local function showBackground(shown)
    Tower.background = shown
    local main = UI.open["UIPanelInfiTower"]
    if main then main:Show("Background", shown) end
    showMoor(shown)
end

-- The host's panels, each made from its template; the host fills an inner one each time it is opened, after what the
-- kind does first.
local function innerPanel(name, kind)
    kind = kind or {}
    kind.template = "UI/InfiniteTower/" .. name
    kind.OnOpen = function(panel)
        if kind.BeforeFilled then kind.BeforeFilled(panel) end
        UIInterface.OnOpenInfiInnerPanel(panel.handle, {})
    end
    UI.Register(name, kind)
end

UI.Register("UIPanelInfiTitleNew", {})
UI.Register("UIPanelInfiTower", {
    template = "UI/InfiniteTower/UIPanelInfiTower",
    OnCreate = function(panel)
        panel:SetText("BackText", UI.Text(BACK_TEXT))
        panel:OnClick("Back", function() Tower.Close() end)
        -- The counters of the deck and the treasures open their views.
        panel:OnClick("Deck", function()
            UI.Open("UIPanelInfiDeckView", { kind = ZR.InfiProcedureService.E_DECKVIEWTYPE.DECKVIEW.Value })
        end)
        -- A chest's view, open below the counters, shows the run's treasures already, and stays the chest's.
        panel:OnClick("Treasure", function()
            if not UI.open.UIPanelInfiTreasureNew then UIInterface.OnTitleClickTreasure() end
        end)
    end,
    -- The flights of gained assets land on the main screen's counters.
    OnOpen = function(panel)
        UIInterface.InfiRefreshEfxTargetPos(panel:Child("Silver"), panel:Child("Life"), panel:Child("Deck"),
            panel:Child("Treasure"))
        showCounters()
    end,
    OnClose = function()
        showMoor(true)
        unloadMapScene()
    end,
})
-- The entry's button confirms it: the host pushes the gate in, and then moves the run on.
innerPanel("UIPanelInfiEntry", {
    OnCreate = function(panel)
        for key, id in pairs(ENTRY_TEXTS) do panel:SetText(key, UI.Text(id)) end
        panel:OnClick("Confirm", function() Eventer.FireToHost("Infi_EnterConfirm") end)
    end,
})
innerPanel("UIPanelInfiEvent")
innerPanel("UIPanelInfiCamp", {
    OnCreate = function(panel)
        for key, id in pairs(CAMP_TEXTS) do panel:SetText(key, UI.Text(id)) end
    end,
})
-- The map's scene is asked for before the panel builds the map, which hides the background, at every opening: a panel
-- still open from before a battle has lost its scene to the battle's load. The other screens have the background back.
-- The map's template names the help page as it is written first; a language that has a page of its own gives the
-- help window that one, loaded once for each language.
local HELP_PAGE = "UI/InfiniteTower/HelpTower"
local helpPages = {}

local function giveTheHelpPage()
    local map = hostOf("UIPanelInfiMap", ZR.UIPanelInfiMap)
    local tag = UIInterface.GetLangTag()
    if not map or tag == "" then return end
    if helpPages[tag] == nil then helpPages[tag] = QVClient.QVAssetMgr.Load(HELP_PAGE) or false end
    if helpPages[tag] then map.helpPanelObj = helpPages[tag] end
end

innerPanel("UIPanelInfiMap", {
    BeforeFilled = function()
        giveTheHelpPage()
        loadMapScene()
    end,
    OnClose = function() showBackground(true) end,
})

--- The map's counter names the floor where the avatar stands: the host writes the run's floor as the map opens, and
--- once a level is chosen the avatar walks up to it, on the next floor, where the run goes on or ends. A choice that
--- the server refuses leaves the avatar's floor as it was.
local function showFloor(floor)
    local map = UI.open["UIPanelInfiMap"]
    if map then map:SetText("Floor", string.format("%d/%d", floor, Stages.TotalFloor)) end
end

-- A node that can be chosen stands in the row of the next floor (the warden's too, the last one).
Eventer.Listen("Infi_SelStageAnim", function() showFloor(Stages.CurFloor + 1) end)

-- The end of a run: the host's result state shows it, and its button goes on to the next round's entry once the
-- story of a tower passed for the first time has been told.
UI.Register("UIPanelInfiResult", {
    template = "UI/InfiniteTower/UIPanelInfiResult",
    OnCreate = function(panel)
        panel:SetText("ContinueText", UI.Text(CONTINUE))
        panel:OnClick("Continue", function() Tower.LeaveTheEnd() end)
    end,
    OnOpen = function(panel, ending)
        panel.ending, panel.leaving = ending, false
        panel:SetText("Title", UI.Text(ending.passed and SUMMIT or RUN_OVER))
        panel:SetText("Floor", UI.Text(FLOOR_REACHED, ending.floor, ending.floors))
        panel:SetText("Text", UI.Text(ending.passed and SUMMIT_TEXT or RUN_OVER_TEXT))
    end,
})

local function closeInner(except)
    for _, name in ipairs({ "UIPanelInfiEntry", "UIPanelInfiMap", "UIPanelInfiEvent", "UIPanelInfiCamp",
        "UIPanelInfiResult" }) do
        if name ~= except and UI.open[name] then UI.Close(name) end
    end
end

local function openInner(name)
    closeInner(name)
    UI.Open(name)
end

-- The screens of the run's choices and of the shops. They share their templates, whose panels are known by name while
-- they stand, so one of them is open at a time.
local CHOICES = { "UIPanelInfiSelClass", "UIPanelInfiSelHero", "UIPanelInfiSelDifficulty", "UIPanelInfiShop" }

local function closeChoices(except)
    for _, name in ipairs(CHOICES) do
        if name ~= except then UI.Close(name) end
    end
end

--- A screen of a choice of the run's, or of a shop, over the main screen: the inner panels and the other such
--- screens go.
local function openChoice(name)
    closeInner()
    closeChoices(name)
    UI.Open(name)
end

local offered = { classes = {}, heroes = {} }

-- The guide round and those before it tell the first entry's story, the round after it the second's, later rounds
-- the other one.
local GUIDE_ROUND = 1

-- The round in which each story of the entry was told last, to its end or skipped, kept on the device for each
-- account, so that it is not told again when the tower is entered again in the same round: after the tower was left,
-- a logout, or a new start of the game, however the one before ended. A story cut off by the end of the program was
-- not told, and is told at the next entry. The key names the story.
local TOLD_AT_THE_ENTRY = "INFI_ENTRY_STORY_ROUND_%d"

--- Once in a visit, when the server's run stands at its entry, the entry's story plays over the entry panel, where the
--- moment of the round names one that has not been told in this round yet.
local function playEntryStory()
    local procedure = ZR.InfiProcedureService.Instance
    if procedure.IsPlayEnterAvg then return end
    procedure:SetIsPlayEnterAvg(true)
    local moments = ZR.InfiProcedureService.E_DIALOG
    local round = procedure.PlayRound
    local moment = round <= GUIDE_ROUND and moments.FIRST or round == GUIDE_ROUND + 1 and moments.SECOND
        or moments.NORMAL
    local story = procedure:GetDialogIdByType(moment)
    if story <= 0 then return end
    local told = string.format(TOLD_AT_THE_ENTRY, story)
    local store = ZR.GameLocalDataManager
    if store.GetInt(told, 0) == round then return end
    -- Kept at once: the program may end in the frame after the skip.
    Eventer.Fire("ChangeProcedure", "AVG", story, function()
        store.SetInt(told, round)
        engine.Preferences.Save()
    end)
end

-- What each state shows, or does when the sample has no screen for it.
local screens = {
    [Procedure.ENTRY.Value] = function()
        if not Tower.confirmed then return openInner("UIPanelInfiEntry") end
        -- A new run: the entry has been confirmed, and the class comes next.
        Tower.confirmed = false
        Infi.SetCurProcedure(Procedure.SEL_CLASS)
        Infi.RefreshProcedure()
    end,
    [Procedure.SEL_CLASS.Value] = function() openChoice("UIPanelInfiSelClass") end,
    [Procedure.SEL_HERO.Value] = function() openChoice("UIPanelInfiSelHero") end,
    [Procedure.SEL_DIFFICULTY.Value] = function() openChoice("UIPanelInfiSelDifficulty") end,
    [Procedure.START_SHOP.Value] = function() openChoice("UIPanelInfiShop") end,
    [Procedure.MAP.Value] = function() openInner("UIPanelInfiMap") end,
    [Procedure.EVENT.Value] = function() openInner("UIPanelInfiEvent") end,
    [Procedure.SHOP.Value] = function() openChoice("UIPanelInfiShop") end,
    [Procedure.CAMP.Value] = function() openInner("UIPanelInfiCamp") end,
    [Procedure.CHEST.Value] = function()
        closeInner()
        UIInterface.OpenInfiTreasure()
    end,
    [Procedure.BATTLE_RESULT.Value] = function()
        closeInner()
        closeChoices()
        -- The warden's result hid the background for the story of the tower's end; the end's panel stands on it.
        showBackground(true)
        ZR.InfiProcedureService.Instance:ShowResultPanel()
    end,
}

--- Whether the tower's main screen is open. An answer that comes after the player has left the tower still brings
--- the run's state to the host, but shows none of its screens over the home screen, which would have no way back.
local function towerShown()
    return UI.open["UIPanelInfiTower"] ~= nil
end

Eventer.Listen("Infi_ChangeState", function()
    if not towerShown() then return end
    local screen = screens[state()]
    if screen then screen() end
end)

Eventer.Listen("Infi_EnterConfirm", function()
    Tower.confirmed = true
    -- A new run: the round before it is over no longer.
    Infi.SetInfiRoundOver(false)
end)

-- The run that has ended, as the server told it when its last battle ended, until the tower shows its end.
Network.Listen(ROUND_END_PUSH, "InfiRoundEndPush", function(push)
    if push then Tower.ended = { passed = push.isPassed == true, round = push.curRound or 0 } end
end)
Eventer.Listen("Game_Logout", function() Tower.ended = nil end)

-- The host's result state opens the end of the run, with the floor that it reached of the tower's floors.
Eventer.Listen("Infi_OpenBattleResult", function()
    local ended = Tower.ended or { passed = Infi.IfInfiTotalWin(), round = ZR.InfiProcedureService.Instance.PlayRound }
    Tower.ended = nil
    closeInner()
    UI.Open("UIPanelInfiResult", {
        passed = ended.passed, next = ended.next or ended.round, nextRun = ended.nextRun, floor = Stages.CurFloor,
        floors = Stages.TotalFloor,
    })
end)

Eventer.Listen("Infi_SendSelClass", function(class)
    Network.Request("InfiSelectJob", SELECT_JOB, { job = class }, function(reply)
        local accepted = reply ~= nil and reply.error == 0
        if accepted then
            offered.heroes = copy(reply.selectHeros) or {}
            Infi.SyncLuaAvailableHeroList(copy(offered.heroes))
            ZR.InfiCharService.Instance:SetCurClass(reply.job)
        end
        Eventer.Fire("Infi_ClassAnswered", follow(reply) and accepted)
    end)
end)

--- The chosen level: its event or camp goes to the host before the level's kind moves the run on.
Eventer.Listen("InfiSelectStageRequest", function(levelId)
    Network.Request("InfiSelectStage", SELECT_STAGE, { index = levelId }, function(reply)
        if not reply or reply.error ~= 0 then
            showFloor(Stages.CurFloor)
            return follow(reply)
        end
        syncMap(reply.stageInfo)
        TowerRun.chest = reply.boxInfo and copy(reply.boxInfo.rewards) or nil
        if reply.eventInfo then Infi.ParserEventInfoFromLua(copy(reply.eventInfo)) end
        if reply.innInfo then Infi.ParserCampInfoFromLua(reply.innInfo.delCardCount or 0, reply.innInfo.canRecover) end
        Tower.pedlar = copy(reply.shopInfo)
        if (reply.enemyId or 0) > 0 then
            -- The battle has screens of its own: the tower's go, and come back over the home screen after it.
            Tower.Close()
            Infi.RequestEnterInfiStage(reply.enemyId)
            return
        end
        Infi.InfiProcessSelStage(levelId)
    end)
end)

-- An option has two effects, and a pre-operation's pick belongs to one of them.
local EFFECTS = 2

--- A pick of a pre-operation stands in the option list at its effect's place (0 for effect A, 1 for B); a choice
--- without a pick (order -1) sends none.
Eventer.Listen("Infi_SendSelEvent", function(index, order, optionalId, slot, giveUp)
    local optList = {}
    if math.type(order) == "integer" and order >= 0 and order < EFFECTS then
        for place = 0, order do
            optList[place + 1] = place == order and { param1 = optionalId, param2 = slot } or { param1 = 0, param2 = 0 }
        end
    end
    local fields = { index = index, optList = optList, giveup = giveUp }
    Network.Request("InfiSelectEvent", SELECT_EVENT, fields, function(reply)
        if not reply or reply.error ~= 0 then
            Eventer.Fire("Infi_PickRefused", reply and reply.error)
            return follow(reply)
        end
        syncItems(reply.itemInfo, reply.cards)
        syncHero(reply.heroInfo)
        -- An option that fights leaves the tower for its battle, as a battle level of the map does.
        if ZR.InfiEventService.Instance:CheckEnterBattle(reply.index) then Tower.Close() end
        Infi.UpdateInfiEventSelIndexByLuaNet(reply.index)
    end)
end)

Network.Listen(GET_BOX_REPLY, "InfiGetBoxResponse", function(reply)
    if not reply or reply.error ~= 0 then
        Eventer.Fire("Infi_PickRefused", reply and reply.error)
        return follow(reply)
    end
    syncItems(reply.itemInfo)
    Infi.SendNetExitStage()
end)

Eventer.Listen("Infi_ShowBG", function(shown) showBackground(shown ~= 0) end)

-- Back from a tower battle, the tower opens again over the moor, at the state that the server keeps. A battle taken
-- up at a login comes back to a moor whose intro has yet to play: the tower's screens would hide the intro's star,
-- which would then never end, and keep the screen's camera off and the moor's camera held for good, so the tower
-- opens once the intro has ended.
Eventer.Listen("TryEnterMain", function(_, isInfi) Tower.returning = isInfi end)
Eventer.Listen("Guide_PanelOpen", function(name)
    if name ~= "UIPanelUIMain" or not Tower.returning then return end
    Tower.returning = false
    if ZR.ZRRoot.Instance.isHomeAnimaEnd then
        Tower.Open()
    else
        Tower.afterIntro = true
    end
end)
Eventer.Listen("Task_HomeAnimaEnd", function()
    if not Tower.afterIntro then return end
    Tower.afterIntro = false
    if UI.open.UIPanelUIMain then Tower.Open() end
end)
Eventer.Listen("Game_Logout", function() Tower.afterIntro = false end)

-- What the screens of the run's choices and of the shops share with the rest of the tower.
Tower.copy, Tower.follow, Tower.showCounters = copy, follow, showCounters
Tower.syncHero, Tower.syncItems, Tower.syncMap = syncHero, syncItems, syncMap

-- Whether the run's data has come with an entry since the login. A tower battle taken up at a login comes to a client
-- that has not opened the tower since: the run is asked for as the battle begins, so that what the tower shows after
-- the battle (its map, or the end of the run at the floor that it reached) is the run's own.
local runKnown = false
Eventer.Listen("Game_Logout", function() runKnown = false end)
Eventer.Listen("ChangeProcedure", function(name, battleType)
    if name ~= "Battle" or battleType ~= QVClient.BattleType.INFI.Value or runKnown then return end
    Network.Request("InfiEnter", ENTER, {}, function(reply)
        if not reply or reply.error ~= 0 or runKnown then return end
        runKnown = true
        Infi.SetPlayRound(reply.round or 0)
        TowerRun.difficulty = reply.selectDifficulty or 0
        syncMap(reply.stageInfo)
        syncHero(reply.heroInfo)
        syncItems(reply.itemInfo, reply.cards)
    end)
end)

--- Opens the tower, and asks the server where the run stands.
function Tower.Open()
    Infi.OpenInfiEntry()
    Network.Request("InfiEnter", ENTER, {}, function(reply)
        if not reply then return end
        runKnown = reply.error == 0
        offered.classes = copy(reply.selectJobs) or {}
        offered.heroes = copy(reply.selectHeros) or {}
        Infi.SetPlayRound(reply.round or 0)
        TowerRun.difficulty = reply.selectDifficulty or 0
        Tower.startShop = copy(reply.shopInfo)
        Infi.SyncLuaAvailableClassList(copy(offered.classes))
        Infi.SyncLuaAvailableHeroList(copy(offered.heroes))
        local nextRun = { hero = copy(reply.heroInfo), items = copy(reply.itemInfo), cards = copy(reply.cards) }
        syncMap(reply.stageInfo)
        -- A run that ended since the tower was last shown tells its end before the next round's entry, with the
        -- counters of the run that ended behind it: the next run's come with its entry.
        if Tower.ended and reply.error == 0 and reply.state == AT_ENTRY and towerShown() then
            -- The round that ended is the round of its end, until the next one begins at the entry.
            Tower.ended.next = reply.round or 0
            Tower.ended.nextRun = nextRun
            Infi.SetPlayRound(Tower.ended.round)
            Infi.SetCurProcedure(Procedure.BATTLE_RESULT)
            Infi.RefreshProcedure()
            return
        end
        syncHero(nextRun.hero)
        syncItems(nextRun.items, nextRun.cards)
        -- An event, a shop, a camp or a chest that was opened and left by the back button or with the program,
        -- without the choice or the way on that closes it, is open still: the run goes on there, with the player back
        -- at its question, its goods, its fire or its treasure.
        local stageInfo = reply.stageInfo
        local current = stageInfo and stageInfo.curStage
        if reply.error == 0 and reply.state == ON_THE_MAP and current and stageInfo.canEnter
            and LEVELS_LEFT_OPEN[current.type] and towerShown() then
            Infi.SyncProcedureStateFromNet(reply.state)
            Eventer.Fire("InfiSelectStageRequest", Stages:GetCurLevelId())
            return
        end
        if follow(reply) and towerShown() and state() == Procedure.ENTRY.Value then playEntryStory() end
    end)
end

--- From the end of a run to the next round's entry: the story of a tower passed is told first, in the guide round.
function Tower.LeaveTheEnd()
    local panel = UI.open["UIPanelInfiResult"]
    if not panel or panel.leaving then return end
    panel.leaving = true
    local function onward()
        UI.Close("UIPanelInfiResult")
        local nextRun = panel.ending.nextRun
        if nextRun then
            syncHero(nextRun.hero)
            syncItems(nextRun.items, nextRun.cards)
        end
        Infi.SetPlayRound(panel.ending.next)
        Infi.SetInfiRoundOver(true)
        if towerShown() then
            Infi.RefreshProcedure()
            playEntryStory()
        end
    end
    if panel.ending.passed then Infi.PlayFirstPassedAvg(onward, true) else onward() end
end

--- Leaves the tower for the home screen; the run stays where the server keeps it.
function Tower.Close()
    closeInner()
    closeChoices()
    -- A chest's view goes with the tower; the run goes on at the chest when the tower opens again.
    UI.Close("UIPanelInfiTreasureNew")
    UI.Close("UIPanelInfiTower")
    UI.Close("UIPanelInfiTitleNew")
end
