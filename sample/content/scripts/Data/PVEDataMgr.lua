-- Where the player is in the campaign. The host reads and writes each value through a pair of functions.

PVEDataMgr = {
    --- The enemies whose stages teach while they are fought, by id. The moor has no such stage yet.
    guidedEnemies = {},
}

local function define(name, value)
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

-- Ids rise through the campaign. A section of the moor is known by one id.

function PVEDataMgr.CheckChapterUnlock(chapter) return chapter <= PVEDataMgr.GetCurrentCanFigheChapter() end

function PVEDataMgr.CheckSectionUnlock(section) return section <= PVEDataMgr.GetCurrentCanFightSection() end

function PVEDataMgr.CheckPVEHasGuide(enemy) return PVEDataMgr.guidedEnemies[enemy] == true end
