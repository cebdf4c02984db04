-- The campaign's map. The host walks the avatar over it and asks for a section's stages; these panels open the map
-- for a chapter, show the stages of the section asked for, and start the first one that is not yet cleared.
--
--   UI.Open("UIPanelChapterGame", { chapter = 2 })

local UIInterface = QVClient.LuaInterface.UIInterface

-- Of the Strings table: shown when no deck has been built yet, the stage panel's two buttons, and the map's way back,
-- its deck and the skip of a section's opening.
local NO_DECK, FIGHT, CLOSE = 90114, 90120, 90019
local BACK, DECK, SKIP = 90015, 90101, 90316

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

-- The host asks for a section's stages by its chapter, SectionID and the stage that its opener named.
Eventer.Listen("PVEMAP_TryOpenStageInfo", function(chapter, sectionID, stage)
    UI.Open("UIPanelPVEMapStage", { chapter = chapter, sectionID = sectionID, stage = stage })
end)
