-- The campaign's map. The host walks the avatar over it and asks for a section's stages; these panels open the map
-- for a chapter, list the stages of the section asked for with their states, and start the one chosen: at first the
-- one asked for, else the first that is open and not yet cleared, and any other by a click on its row, cleared ones
-- again.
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

-- The end story of a stage won, kept by the host while it is told: one that the end of the program cut off is told
-- when the map opens next, and the host forgets it once it has been told to its end or skipped.
local UNTOLD_END_STORY = "PVE_END_STORY_UNTOLD"

local function tellTheUntoldEndStory()
    local store = ZR.GameLocalDataManager
    local story = store.GetInt(UNTOLD_END_STORY, 0)
    if story == 0 then return end
    QVClient.QVLog.Info("The end story {0} was cut off; it is told again", story)
    Eventer.Fire("ChangeProcedure", "AVG", story, function()
        store.DeleteKey(UNTOLD_END_STORY)
        engine.Preferences.Save()
    end)
end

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
        tellTheUntoldEndStory()
    end,
    -- The map opened from the home screen takes its place; going back brings it again.
    OnClose = function(panel)
        if panel.fromHome and Procedure.current == "Login" then UI.Open("UIPanelUIMain") end
    end,
})

--- The items of a host list, in its order; the host's lists count from 0.
local function each(list)
    local index, count = -1, list and list.Count or 0
    return function()
        index = index + 1
        if index < count then return list[index] end
    end
end

-- The rows of the stage panel, one for each stage of a section; a section with more stages shows the first ones.
local ROWS = 3
-- Of the Strings table: a stage's state beside its name, the fight of a stage cleared already, and why a stage that is
-- still locked cannot be fought.
local CLEARED, LOCKED, FIGHT_AGAIN, STAGE_LOCKED = 90333, 90334, 90335, 90336

local function unlocked(stage)
    local condition = stage.stageInfo.CondUnlock
    return condition == 0 or QVClient.QVGamePVEDataMgr.CheckCond(condition)
end

--- The stages that the section shows, in order: those of its groups that are in view, its map event left out (the
--- avatar's arrival plays that).
local function stagesOf(section)
    local shown = {}
    for group in each(section.stageGroups) do
        local condition = group.stageGroupInfo and group.stageGroupInfo.CondVisible or 0
        if condition == 0 or QVClient.QVGamePVEDataMgr.CheckCond(condition) then
            for stage in each(group.stages) do
                if not QVClient.QVGamePVEDataMgr.IsMapEventStage(stage.stageInfo.stageType) then
                    shown[#shown + 1] = stage
                end
            end
        end
    end
    return shown
end

--- The stage that the panel offers first: the one that its opener asked for, else the first that is open and not yet
--- cleared, else the last.
local function firstChoice(stages, asked)
    for _, stage in ipairs(stages) do
        if stage.stageInfo.ID == asked then return stage end
    end
    for _, stage in ipairs(stages) do
        if not stage.isClear and unlocked(stage) then return stage end
    end
    return stages[#stages]
end

--- Shows each row's stage and state, marks the chosen one and names the fight after it.
local function showStages(panel)
    for row = 1, ROWS do
        local stage = panel.stages[row]
        local key = "Stage" .. row
        panel:Show(key, stage ~= nil)
        if stage then
            panel:SetText(key .. "Name", UI.KeyText(stage.stageInfo.name) or stage.stageInfo.name)
            local state = stage.isClear and UI.Text(CLEARED) or (not unlocked(stage) and UI.Text(LOCKED) or "")
            panel:SetText(key .. "State", state)
            panel:Show(key .. "Mark", stage == panel.stage)
        end
    end
    local stage = panel.stage
    panel:SetText("FightText", UI.Text(stage and stage.isClear and FIGHT_AGAIN or FIGHT))
end

UI.Register("UIPanelPVEMapStage", {
    template = "UI2/PVE/UIPanelPVEMapStage",
    OnCreate = function(panel)
        panel.stages = {}
        panel:SetText("FightText", UI.Text(FIGHT))
        panel:SetText("CloseText", UI.Text(CLOSE))
        panel:OnClick("Close", function()
            panel:Close()
            Eventer.FireToHost("PVEMAP_CloseStageInfoFromLua")
        end)
        for row = 1, ROWS do
            panel:OnClick("Stage" .. row, function()
                if not panel.stages[row] then return end
                panel.stage = panel.stages[row]
                showStages(panel)
            end)
        end
        panel:OnClick("Fight", function()
            local deck = DeckMgr.GetList()[1]
            local stage = panel.stage
            if not deck or not stage then
                UI.ShowMessage(UI.NoticeTitle(), UI.Text(NO_DECK))
                return
            end
            if not unlocked(stage) then
                UI.ShowMessage(UI.NoticeTitle(), UI.Text(STAGE_LOCKED))
                return
            end
            -- The stage fought is the one selected, whose opening story the host plays before the battle.
            PVEDataMgr.SetCurPVESelectChapterId(panel.chapter)
            PVEDataMgr.SetCurPVESelectSectionId(panel.section)
            PVEDataMgr.SetCurPVESelectStageID(stage.stageInfo.ID)
            PVEDataMgr.SetCurStageIsClear(stage.isClear)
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
        panel.chapter, panel.section, panel.stage, panel.stages = parameter.chapter, nil, nil, {}
        local section = QVClient.QVGamePVEBaseDataMgr.Ins:GetSection(parameter.sectionID)
        if section then
            panel.section = section.sectionInfo.ID
            panel.stages = stagesOf(section)
            if #panel.stages > ROWS then
                QVClient.QVLog.Warning("Section {0} holds {1} stages; its panel shows the first {2}",
                    parameter.sectionID, #panel.stages, ROWS)
                for row = #panel.stages, ROWS + 1, -1 do panel.stages[row] = nil end
            end
            panel.stage = firstChoice(panel.stages, parameter.stage)
            panel:SetText("Name", section.sectionInfo.name)
        else
            QVClient.QVLog.Error("The stages of section {0} are asked for, which the campaign lacks",
                tostring(parameter.sectionID))
        end
        showStages(panel)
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

--- The stage whose battle has that Battle row as its enemy, in a chapter with a map, with its chapter and section;
--- nil when no such stage is there. Only a stage that is fought counts: a map event that names the same row as a
--- fight is passed without a battle, and taken for the fight it would select a section that opens no stages. Of
--- stages that share the row, the first is taken.
local function stageFoughtAgainst(enemy)
    local progress = QVClient.QVGamePVEDataMgr
    for chapter in each(progress.Ins.chapters) do
        if (chapter.chapterInfo.blueprintPath or "") ~= "" then
            for section in each(chapter.sections) do
                for group in each(section.stageGroups) do
                    for stage in each(group.stages) do
                        local battles = stage.stageInfo.BattleIds
                        if battles and battles.Count > 0 and battles[0] == enemy and
                            progress.IfCreateBattle(stage.stageInfo.stageType) then
                            return chapter, section, stage
                        end
                    end
                end
            end
        end
    end
    return nil
end

--- A stage's battle taken up at a login (after the program was ended, or on another device) has no map that it was
--- started from in this run: if the battle is one of a map's stages, it leads back to that map all the same, and its
--- stage is the one selected, so that its end tells the stage's story. `enemy` is the battle's enemy, a Battle row.
function Campaign.TakeUpTheBattle(enemy)
    if Campaign.fightFrom or not enemy or enemy == 0 then return end
    local found, chapter, section, stage = pcall(stageFoughtAgainst, enemy)
    if not found then
        QVClient.QVLog.Warning("The stage of the battle taken up cannot be found: {0}", tostring(chapter))
        return
    end
    if not chapter then return end
    Campaign.fightFrom = chapter.chapterInfo.ID
    PVEDataMgr.SetCurPVESelectChapterId(chapter.chapterInfo.ID)
    PVEDataMgr.SetCurPVESelectSectionId(section.sectionInfo.ID)
    PVEDataMgr.SetCurPVESelectStageID(stage.stageInfo.ID)
    PVEDataMgr.SetCurStageIsClear(stage.isClear)
    QVClient.QVLog.Info("The battle taken up is stage {0}'s, of chapter {1}'s map", stage.stageInfo.ID,
        chapter.chapterInfo.ID)
end

-- A logout, also one that a login elsewhere brings about, forgets the way back.
Eventer.Listen("Game_Logout", function() Campaign.fightFrom = nil end)

-- The host asks for a section's stages by its chapter, SectionID and the stage that its opener named.
Eventer.Listen("PVEMAP_TryOpenStageInfo", function(chapter, sectionID, stage)
    UI.Open("UIPanelPVEMapStage", { chapter = chapter, sectionID = sectionID, stage = stage })
end)
