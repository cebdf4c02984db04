-- The campaign's map. The host walks the avatar over it and asks for a section's stages; these panels open the map
-- for a chapter, show the stages of the section asked for, and start the first one that is not yet cleared.
--
--   UI.Open("UIPanelChapterGame", { chapter = 2 })

local UIInterface = QVClient.LuaInterface.UIInterface

-- Of the Strings table: shown when no deck has been built yet, the stage panel's two buttons, and the map's way back,
-- its deck and the skip of a section's opening.
local NO_DECK, FIGHT, CLOSE = 90114, 90120, 90019
local BACK, DECK, SKIP = 90015, 90101, 90316
-- Of the Strings table: why a stage asked for did not begin.
local NOT_BEGUN = { busy = 90330, lost = 90331, refused = 90332 }

local MAP = "UIPanelChapterGame"

Campaign = {
    --- The chapter whose map a stage's battle was started from, to which the moor leads back after the battle; nil
    --- while no such battle is under way.
    fightFrom = nil,
}

UI.Register("UIPanelChapterGame", {
    template = "UI2/PVE/UIPanelChapterGame",
    OnCreate = function(panel)
        panel:SetText("BackText", UI.Text(BACK))
        panel:SetText("DeckText", UI.Text(DECK))
        panel:SetText("SkipText", UI.Text(SKIP))
        panel:OnClick("Back", function() UIInterface.PVETitleBackClick(panel.handle) end)
        panel:OnClick("Deck", function() UIInterface.PVEOpenDeck(panel.handle) end)
    end,
    OnOpen = function(panel, parameter)
        parameter = parameter or {}
        panel.fromHome = parameter.fromHome
        panel.chapter = parameter.chapter
        -- The map shows the state that the progress has now.
        PVEDataMgr.Follow(false)
        UIInterface.OnOpenChapterGame(panel.handle, parameter.chapter or 0, parameter.section or 0,
            parameter.stage or 0)
    end,
    -- The map opened from the home screen takes its place; going back brings it again.
    OnClose = function(panel)
        if panel.fromHome and Procedure.current == "Login" then UI.Open("UIPanelUIMain") end
    end,
})

--- The first stage of the section that is not yet cleared, or its last one. The host's lists count from 0.
local function stageToFight(section)
    local chosen
    for _, group in pairs(section.stageGroups) do
        for _, stage in pairs(group.stages) do
            if not stage.isClear then return stage end
            chosen = stage
        end
    end
    return chosen
end

UI.Register("UIPanelPVEMapStage", {
    template = "UI2/PVE/UIPanelPVEMapStage",
    OnCreate = function(panel)
        panel:SetText("FightText", UI.Text(FIGHT))
        panel:SetText("CloseText", UI.Text(CLOSE))
        panel:OnClick("Close", function()
            panel:Close()
            Eventer.FireToHost("PVEMAP_CloseStageInfoFromLua")
        end)
        panel:OnClick("Fight", function()
            local deck = DeckMgr.GetList()[1]
            local stage = panel.stage
            if not deck or not stage then
                UI.ShowMessage(UI.NoticeTitle(), UI.Text(NO_DECK))
                return
            end
            -- The stage fought is the one selected, whose opening story the host plays before the battle.
            PVEDataMgr.SetCurPVESelectChapterId(panel.chapter)
            PVEDataMgr.SetCurPVESelectSectionId(panel.section)
            PVEDataMgr.SetCurPVESelectStageID(stage.stageInfo.ID)
            panel:Close()
            -- The fight takes the map's place: its story is told over the moor, not over the map's own camera. A stage
            -- without a fight (a story, a map event) is passed where the map stays, which is the way on from it.
            if QVClient.QVGamePVEDataMgr.IfCreateBattle(stage.stageInfo.stageType) then
                Campaign.fightFrom = panel.chapter
                Eventer.FireToHost("PVEMAP_StageEnterBattleFromLua")
                local map = UI.open.UIPanelChapterGame
                if map then map:Show(nil, false) end
            else
                -- The map stays: the host is told that the stages are closed, so that a node opens them again.
                Eventer.FireToHost("PVEMAP_CloseStageInfoFromLua")
            end
            UIInterface.PVEDataCreatePVERoom(panel.chapter, panel.section, stage.stageInfo.ID, deck.deckId, 0)
        end)
    end,
    OnOpen = function(panel, parameter)
        panel.chapter, panel.section = parameter.chapter, nil
        local section = QVClient.QVGamePVEBaseDataMgr.Ins:GetSection(parameter.sectionID)
        if not section then return end
        panel.section = section.sectionInfo.ID
        panel.stage = stageToFight(section)
        panel:SetText("Name", section.sectionInfo.name)
    end,
})

--- The map as it was before a stage was started from it: opened again where it is, the avatar on it, which also
--- takes the map's clicks again. False without a map.
local function showTheMapAgain()
    local map = UI.open[MAP]
    if not map then return false end
    UI.Open(MAP, { chapter = map.chapter, fromHome = map.fromHome })
    return true
end

-- A stage that was asked for did not begin (the story before it has been told by then): the player hears why, and
-- the map that it was started from comes back, so that the screen leads on.
Eventer.Listen("PVERoomNotEntered", function(stage, reason, error)
    Campaign.fightFrom = nil
    showTheMapAgain()
    local why = NOT_BEGUN[reason] or NOT_BEGUN.lost
    QVClient.QVLog.Info("Stage {0} did not begin ({1})", tostring(stage), tostring(reason))
    UI.ShowMessage(UI.NoticeTitle(), UI.Text(why, error and UI.ErrorText(error) or ""))
end)

-- The host tells in a few words why a section of the map cannot be entered; the map shows it in a box.
Eventer.Listen("ShowOSDContent", function(text)
    if UI.open[MAP] and text and text ~= "" then UI.ShowMessage(UI.NoticeTitle(), text) end
end)

-- The moor is entered again after a battle: a stage's battle started from a map leads back to that map, where the
-- avatar stood, instead of to the home screen. Nil when the home screen is to open.
function Campaign.TakeTheWayBack()
    local chapter = Campaign.fightFrom
    Campaign.fightFrom = nil
    if not chapter then return nil end
    return MAP, { chapter = chapter, fromHome = true }
end
-- A logout, also one that a login elsewhere brings about, forgets the way back.
Eventer.Listen("Game_Logout", function() Campaign.fightFrom = nil end)

-- The host asks for a section's stages by its chapter, SectionID and the stage that its opener named.
Eventer.Listen("PVEMAP_TryOpenStageInfo", function(chapter, sectionID, stage)
    UI.Open("UIPanelPVEMapStage", { chapter = chapter, sectionID = sectionID, stage = stage })
end)
