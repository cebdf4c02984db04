-- Where the player is in the campaign. The host reads and writes each value through a pair of functions.

PVEDataMgr = {
    --- The enemies whose stages teach while they are fought, by id. The moor has no such stage yet.
    guidedEnemies = {},
    --- Whether the server counts a chapter or a stage as passed, by its id.
    passedChapters = {},
    passedStages = {},
    --- The room last asked for by a story or map-event stage: `chapter`, `deck`, `stage`, and `error` once answered.
    room = nil,
}

-- Each value as an account begins with it, by name.
local FRESH = {}

local function define(name, value)
    FRESH[name] = value
    PVEDataMgr["Get" .. name] = function() return value end
    PVEDataMgr["Set" .. name] = function(new)
        value = new
        return value
    end
end

-- Nothing is chosen yet.
for _, name in ipairs { "CurStageGroupId", "CurPVESelectChapterId", "CurPVESelectSectionId", "CurPVESelectStageID" } do
    define(name, -1)
end
define("CurStageIsClear", false)
define("FinalWizardLevelID", 0)

-- A new account may fight the first stage of the moor, "Reeds at Dusk", has cleared none, and has reached nothing new.
define("CurrentCanFigheChapter", 1)
define("LastFightChapter", 1)
define("CurrentCanFightSection", 1)
define("LastFightSection", 1)
define("CurrentCanFightStage", 101)
define("LastFightStage", 0)

-- What one account has reached is its own: at a logout the campaign stands as a new account finds it, and the next
-- account's entry brings what the server keeps of it.
Eventer.Listen("Game_Logout", function()
    for name, value in pairs(FRESH) do PVEDataMgr["Set" .. name](value) end
    PVEDataMgr.passedChapters, PVEDataMgr.passedStages, PVEDataMgr.room = {}, {}, nil
end)

--- Takes the passed flags of the server's progress record; chapters and stages that it leaves out keep theirs.
function PVEDataMgr.Merge(progress)
    for _, chapter in ipairs(progress.chapters or {}) do PVEDataMgr.passedChapters[chapter.cid] = chapter.isPassed end
    for _, stage in ipairs(progress.stages or {}) do PVEDataMgr.passedStages[stage.sid] = stage.isPassed end
end

--- The items of a host list, in its order.
local function each(list)
    local index, count = -1, list and list.Count or 0
    return function()
        index = index + 1
        if index < count then return list[index] end
    end
end

--- Whether a normal chapter is open: the first always, a later one once its condition holds.
local function chapterOpen(chapter, first)
    local condition = chapter.chapterInfo.CondUnlock
    if first or condition == 0 then return first end
    return QVClient.QVGamePVEDataMgr.CheckCond(condition)
end

--- The furthest chapter that the progress opens, and in it the furthest section: the last jump node whose condition
--- holds. Nil without the client's campaign tree.
local function furthest()
    local found, chapter, section = pcall(function()
        local progress = QVClient.QVGamePVEDataMgr.Ins
        local reached
        local first = true
        for chapter in each(progress.chapters) do
            if not chapterOpen(chapter, first) then break end
            reached, first = chapter, false
        end
        if not reached then return nil end
        local open
        for section in each(reached.sections) do
            local info = section.sectionInfo
            if info.isJumpNode then
                if not open or PVEDataMgr.CheckSectionUnlock(info.SectionID) then open = section end
            end
        end
        return reached.chapterInfo.ID, open and open.sectionInfo.ID
    end)
    if not found then
        QVClient.QVLog.Warning("The campaign's furthest place cannot be read: {0}", tostring(chapter))
        return nil
    end
    return chapter, section
end

--- Moves the furthest chapter and section to where the progress stands, as the map's badges show it. What was
--- furthest before stays as the last place fought, so that the map shows a newly reached place once; after a login
--- (`seen`) nothing counts as newly reached.
function PVEDataMgr.Follow(seen)
    local chapter, section = furthest()
    if not chapter then return end
    local current = PVEDataMgr.GetCurrentCanFigheChapter()
    if seen then
        PVEDataMgr.SetLastFightChapter(chapter)
    elseif chapter ~= current then
        PVEDataMgr.SetLastFightChapter(current)
    end
    PVEDataMgr.SetCurrentCanFigheChapter(chapter)
    if not section then return end
    current = PVEDataMgr.GetCurrentCanFightSection()
    if seen then
        PVEDataMgr.SetLastFightSection(section)
    elseif section ~= current then
        PVEDataMgr.SetLastFightSection(current)
    end
    PVEDataMgr.SetCurrentCanFightSection(section)
end

--- The condition that opens the chapter, as the client's campaign tree has it; nil without the tree, the chapter or
--- a condition.
local function chapterCondition(chapter)
    local found, condition = pcall(function()
        local data = QVClient.QVGamePVEDataMgr.Ins:GetChapter(chapter)
        return data and data.chapterInfo.CondUnlock
    end)
    if not found or condition == 0 then return nil end
    return condition
end

-- Chapter ids rise through the campaign: those up to the furthest one reached are open, and a later one opens as soon
-- as its condition holds, so that the next chapter can be entered and reached.
function PVEDataMgr.CheckChapterUnlock(chapter)
    if chapter <= PVEDataMgr.GetCurrentCanFigheChapter() then return true end
    local condition = chapterCondition(chapter)
    return condition ~= nil and QVClient.QVGamePVEDataMgr.CheckCond(condition)
end

--- The condition that opens the section of that SectionID, as the client's campaign tree has it; nil without the
--- tree or the section.
local function sectionCondition(sectionID)
    local found, condition = pcall(function()
        local section = QVClient.QVGamePVEBaseDataMgr.Ins:GetSection(sectionID)
        return section and section.sectionInfo.CondUnlock
    end)
    return found and condition or nil
end

--- A section opens once its condition holds. A SectionID names the section in its chapter's list and differs from the
--- ID that counts the furthest section, so only while the client has no campaign tree to read the condition from are
--- the two taken to rise together.
function PVEDataMgr.CheckSectionUnlock(sectionID)
    local condition = sectionCondition(sectionID)
    if condition then return QVClient.QVGamePVEDataMgr.CheckCond(condition) end
    return sectionID <= PVEDataMgr.GetCurrentCanFightSection()
end

-- One room at a time: until the room asked for has been answered for good, a second request (a second press of a
-- fight button) is not sent, since the server would open a second room and the client follow neither. A request ends
-- however its room ends: in its battle, refused, with its stage passed and no battle (a story or a map event), with no
-- answer in time, or at a reconnect or a logout. The room asked for last, while one is being asked for; nil otherwise.
local asking = nil

-- Seconds of real time that an accepted room may take to bring its battle or its stage's end, past which the request
-- is taken as lost: as long as the server takes to answer a request.
local function roomWait() return Network.DEFAULT_GAMEMSG_TIMEOUT end

--- Ends the request for the room, if it is still the one asked for; `why` says how, for the log.
local function release(room, why)
    if not asking or (room and asking ~= room) then return end
    QVClient.QVLog.Info("The room asked for stage {0} is done with: {1}", tostring(asking.stage), why)
    asking = nil
end

--- The request for the room is not sent, or has come to nothing: the screens are told, with the server's error for
--- a refusal, so that the player is not left where the room was awaited.
local function notEntered(stage, reason, error)
    Eventer.Fire("PVERoomNotEntered", stage, reason, error)
end

-- Once the server has taken the request, the room comes as a battle (whose waiting push comes first) or as the stage
-- passed; if neither comes in time the request ends.
local function awaitTheRoom(room)
    local due = engine.Clock.RealTime + roomWait()
    LuaUpdate.Run(function()
        while asking == room and not room.battle and engine.Clock.RealTime < due do coroutine.yield() end
        if asking == room and not room.battle then
            QVClient.QVLog.Warning("Neither a battle nor the end of stage {0} came", tostring(room.stage))
            release(room, "no room came in time")
            notEntered(room.stage, "lost")
        end
    end)
end

-- A story or map-event stage leaves its room to the scripts, which ask the server for it.
Eventer.Listen("CreatePVERoomRequest", function(chapter, deck, stage)
    -- A second press while the first is awaited says nothing: the answer to the first leads the screen on.
    if asking then
        QVClient.QVLog.Info("A room is asked for already; the request for stage {0} is not sent", tostring(stage))
        return
    end
    -- A replay begun meanwhile holds the board.
    if QVClient.Battle.BattleDataManager.Ins.IfInBattlePhaseNow then
        QVClient.QVLog.Info("A battle has begun; the request for stage {0} is not sent", tostring(stage))
        notEntered(stage, "busy")
        return
    end
    local room = { chapter = chapter, deck = deck, stage = stage }
    asking = room
    PVEDataMgr.room = room
    Network.Request("CreatePVERoom", 10009, { cid = chapter, did = deck, sid = stage }, function(reply)
        room.error = reply and reply.error or false
        -- A request already done with (its battle has begun, its stage is passed) has had its way on.
        if asking ~= room then return end
        if not reply and (room.battle or QVClient.Battle.BattleDataManager.Ins.IfInBattlePhaseNow) then
            -- The answer was lost with the connection, but its battle came: that battle is the way on.
            release(room, "its battle came without its answer")
        elseif not reply then
            release(room, "no answer came")
            notEntered(stage, "lost")
        elseif reply.error ~= Protocol.ErrorCode.SUCCESS.Value then
            release(room, "refused")
            notEntered(stage, "refused", reply.error)
        else
            awaitTheRoom(room)
        end
    end)
end)
Eventer.Listen("Notice_BattleWaiting", function()
    if asking then asking.battle = true end
end)
Eventer.Listen("EnterBattleSuccess", function() release(nil, "its battle has begun") end)
Eventer.Listen("Notice_StageComplete", function(_, stage)
    if asking and asking.stage == stage then release(asking, "its stage is passed") end
end)
-- A reconnection drops what was awaited; a battle that it finds goes on by itself.
Eventer.Listen("ReconnectOver", function()
    local room = asking
    if not room then return end
    release(room, "the connection was made again")
    if not room.battle then notEntered(room.stage, "lost") end
end)
-- A logout drops whatever was asked for.
Eventer.Listen("ClearUIStack", function() release(nil, "the account logged out") end)

--- Whether a room is asked for and has not yet been answered for good.
function PVEDataMgr.IsAskingRoom() return asking ~= nil end

function PVEDataMgr.CheckPVEHasGuide(enemy) return PVEDataMgr.guidedEnemies[enemy] == true end
