-- What the server says unasked about battles, as events for the screens, and the announcements that scroll by.

Notices = {
    --- Whether the host wants the waiting mark shown.
    isWaiting = false,
    --- The scrolling announcements as they came: `id`, `content` and `circleTimes`. The host withdraws them itself.
    announcements = {},
}

--- The section of the chapter that lists the stage; nil for none.
local function sectionOf(chapter, stageId)
    for _, section in pairs(chapter.sections or {}) do
        for _, group in pairs(section.stageGroups or {}) do
            for _, stage in pairs(group.stages or {}) do
                if stage.stageInfo.ID == stageId then return section end
            end
        end
    end
    return nil
end

-- A stage won counts as cleared at once: the host marks it and moves the furthest chapter, section and stage on, so
-- that what it opens can be entered without logging in again.
Network.Listen(15003, "PushPVEComplete", function(message)
    if message.isWin then
        PVEDataMgr.passedStages[message.stage] = true
        local progress = QVClient.QVGamePVEDataMgr.Ins
        progress:ParserPVEComplete(message.chapter, message.stage, true)
        local chapter = progress:GetChapter(message.chapter)
        local stage = chapter and progress:GetStage(message.chapter, message.stage)
        if stage then progress:RefreshLastOpenData(stage, sectionOf(chapter, message.stage), chapter) end
        PVEDataMgr.Follow(false)
        -- A map's event or story passed where the map stays: the map's avatar, told so, shows its sections anew
        -- once the reward is there, which every stage's end brings, if only an empty one.
        if stage and not QVClient.QVGamePVEDataMgr.IfCreateBattle(stage.stageInfo.stageType) then
            QVClient.LuaInterface.UIInterface.PVEDataSendMessageMapEventComplete()
        end
    end
    QVClient.QVGamePVEDataMgr.Ins:SetPrizeInfo(Network.ToRecord("Protocol.PrizeInfoSimple", message.prize or {}))
    Eventer.Fire("Notice_StageComplete", message.chapter, message.stage, message.isWin)
end)

Network.Listen(10226, "AnnounceLamp", function(message)
    local lamp = { id = message.id, content = message.content, circleTimes = message.circleTimes }
    table.insert(Notices.announcements, lamp)
    local found, lamps = pcall(function() return QVClient.QVGameAnnounceLampMgr end)
    if found and lamps then lamps.Ins:PushMsg(Network.ToRecord("Protocol.AnnounceLamp", message)) end
end)

local BATTLE_READY = 25001

-- A battle has been set up for the account: the client says at once that it is ready, and the server's battle start
-- then takes it into the battle.
Network.Listen(25015, "PushBattleWaiting", function(message)
    Eventer.Fire("Notice_BattleWaiting", message.token, message.roomToken, message.roomType)
    Network.Send(BATTLE_READY, "BattleReadyRequest", { version = Session.version or "" })
end)

-- A reconnection has found the battle not yet started: the ready that was to start it may have been lost with the
-- connection, so it goes again. The server ignores one that comes after the battle has begun.
Eventer.Listen("OpenMatchingPanelWait", function()
    Network.Send(BATTLE_READY, "BattleReadyRequest", { version = Session.version or "" })
end)

Eventer.Listen("ShowCommonWaiting", function() Notices.isWaiting = true end)
Eventer.Listen("CloseCommonWaiting", function() Notices.isWaiting = false end)
