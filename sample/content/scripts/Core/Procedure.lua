-- Which part of the game runs: the moor's main screen, a battle or a story. The host asks for a change with
-- "ChangeProcedure", and each change of phase loads its scene, and leaves the phase before it and enters its own once
-- that scene is there.
--
--   Eventer.CSFireEvent("ChangeProcedure", { "Battle", QVClient.BattleType.PVE })

Procedure = { current = nil, loading = nil, lastStory = nil }

local Loading = QVClient.QVSceneLoadManager
local LoadingType = Table.LoadingType

Procedure.MAIN_SCENE = "Main"

-- The login parameter 0 comes from the updater, the first time; any other comes back to the moor, after a logout or
-- a battle. The moor's scene opens with the login window; once the game is entered, the home screen takes its place.
-- Back from a battle, the account is still in the game, and the home screen opens at once.
local function EnterMain(parameter)
    local loadingType = parameter == 0 and LoadingType.EnterGame or LoadingType.BattleToLogin
    local panel, panelParameter = Session.user and "UIPanelUIMain" or "UILogin", nil
    -- A stage's battle started from the campaign's map leads back there.
    if Session.user and parameter ~= 0 then
        local map, mapParameter = Campaign.TakeTheWayBack()
        if map then panel, panelParameter = map, mapParameter end
    end
    Procedure.loading = { name = "Login", scene = Procedure.MAIN_SCENE, panel = panel, parameter = panelParameter }
    Loading.ShowSceneLoading(Procedure.MAIN_SCENE, loadingType, engine.SceneLoadMode.Single, panel)
end

-- The versus show belongs to a battle's start. A battle taken up again after a login opens its own screen once the
-- server has told where it stands, and the host opens the show itself if the battle has not begun yet; opened here, the
-- show would cover the battle that goes on.
local function EnterBattle(battleType)
    local battles = QVClient.Battle.BattleDataManager.Ins
    local resumed = battles.IfInBattlePhaseNow and battles.BattleData.IfRelogin
    local scene = Loading.EnterBattleScene(battleType)
    if not scene then
        QVClient.QVLog.Error("No battlefield can be chosen for the battle type {0}", battleType)
        return
    end
    Procedure.loading = { name = "Battle", scene = scene, panel = not resumed and "UIPanelBattleStartVs" or nil }
end

-- A story before or after a stage, by its id, told over the interface; whoever asked for it goes on when it ends. A
-- story that the catalogue lacks is logged and ends at once. While a story plays, the same one asked for again is not
-- told again: its caller goes on with the first telling's end.
local playing = nil

local function PlayStory(story, callback)
    Procedure.lastStory = story
    local function done()
        if callback then callback() end
    end
    if playing and playing.story == story then
        playing.waiting[#playing.waiting + 1] = done
        return
    end
    if not ZR.ZRLoader.Instance.storyData:GetStoryInfo(story, true) then
        QVClient.QVLog.Error("The story {0} is not in the catalogue", story)
        done()
        return
    end
    local telling = { story = story, waiting = { done } }
    playing = telling
    QVClient.LuaInterface.UIInterface.ShowStory(story, function()
        if playing == telling then playing = nil end
        for _, waiting in ipairs(telling.waiting) do waiting() end
    end)
end

local phaseOf = {
    Login = function(root) return root.mainPhase end,
    Battle = function(root) return root.battlePhase end,
}

local function Leave()
    if Procedure.current == "Battle" then BattleScreen.CloseAll() end
    -- The moor's home screen goes with its scene, and the windows over it too; back from a battle it opens again.
    if Procedure.current == "Login" then HomeScreen.CloseAll() end
    local phase = Procedure.current and phaseOf[Procedure.current](ZR.ZRRoot.Instance)
    if phase then
        if Procedure.current == "Login" then phase:OnEnd() end
        phase:OnLeave()
    end
    Procedure.current = nil
end

local enter = { Login = EnterMain, Battle = EnterBattle, AVG = PlayStory }

-- While a scene loads, the host starts no other: a change asked for meanwhile (the battle left as it is entered) waits
-- until that load has ended, and the latest such change is then made.
local loadRunning, waitingChange = false, nil

-- The procedure that the changes asked for so far lead to: the one that waits, or else the one entered last.
local entered = nil

-- The battle is asked for again when it starts after a reconnection has already taken the account into its
-- battlefield, which was waiting for that start: the battle entered goes on, since entering anew would leave it and
-- lose what its start has just told.
local function InTheBattle()
    return Procedure.current == "Battle" or (Procedure.loading ~= nil and Procedure.loading.name == "Battle")
end

local function Change(name, parameter, callback)
    -- A battle is entered only by an account in the game. Its start, asked for just before a logout, can come once the
    -- logout has begun, or wait behind the load that it started: the login window stays, and a battle that the server
    -- still runs is taken up at the next entry, as after a crash.
    if name == "Battle" and not Session.user then
        QVClient.QVLog.Info("No account is in the game: the battle is not entered")
        if callback then callback() end
        return
    end
    -- A battle is entered once. Its start is heard twice when the tower's main screen shows (the screen and the
    -- battle's own start ask for it), and a second load would leave the battle as it begins.
    if name == "Battle" and (waitingChange and waitingChange.name or entered) == "Battle" then
        QVClient.QVLog.Info("The battle is entered already; the change to it is not made again")
        if callback then callback() end
        return
    end
    if loadRunning then
        waitingChange = { name = name, parameter = parameter, callback = callback }
        return
    end
    if name == "Battle" and InTheBattle() then
        if callback then callback() end
        return
    end
    enter[name](parameter)
    loadRunning = Procedure.loading ~= nil
    if loadRunning then entered = name end
    if callback then callback() end
end

-- The change starts at the next tick, once whatever asked for it (a logout, the end of the update) has finished.
Eventer.Listen("ChangeProcedure", function(name, parameter, callback)
    if not enter[name] then
        QVClient.QVLog.Info("The sample has no procedure {0}", tostring(name))
        return
    end
    LuaUpdate.Run(function()
        if name == "AVG" then
            PlayStory(parameter, callback)
            return
        end
        Change(name, parameter, callback)
    end)
end)

-- A load has ended. Once the scene asked for has been entered, a change that waited for it is made.
Eventer.Listen("LoadSceneComplete", function()
    if not loadRunning or Procedure.loading then return end
    loadRunning = false
    local change = waitingChange
    waitingChange = nil
    if change then Change(change.name, change.parameter, change.callback) end
end)

-- The end of a battle, or of a tower's run, leads back to the moor.
Eventer.Listen("TryEnterMain", function(loadingType)
    Eventer.Fire("ChangeProcedure", "Login", loadingType)
end)

-- A single-mode load has ended: the old phase's scene is gone and the new one's is there.
Eventer.Listen("SceneLoaded", function()
    local entering = Procedure.loading
    Procedure.loading = nil
    if not entering then return end
    Leave()
    local phase = phaseOf[entering.name](ZR.ZRRoot.Instance)
    phase:OnEnter()
    if entering.name == "Login" then phase:OnBegin() end
    Procedure.current = entering.name
    -- The host listens for the panel only once it has announced the scene, so it opens at the next tick.
    LuaUpdate.Run(function()
        coroutine.yield()
        if entering.panel then UI.Open(entering.panel, entering.parameter) end
    end)
end)
