-- Where the player is in the campaign. The host reads and writes each value through a pair of functions.

PVEDataMgr = {}

local function define(name, value)
    PVEDataMgr["Get" .. name] = function() return value end
    PVEDataMgr["Set" .. name] = function(new)
        value = new
        return value
    end
end

for _, name in ipairs {
    "CurStageGroupId", "CurPVESelectChapterId", "CurPVESelectSectionId", "CurPVESelectStageID", "FinalWizardLevelID",
    "CurrentCanFigheChapter", "CurrentCanFightSection", "CurrentCanFightStage",
    "LastFightChapter", "LastFightSection", "LastFightStage",
} do
    define(name, 0)
end
define("CurStageIsClear", false)

-- Ids rise through the campaign.

function PVEDataMgr.CheckChapterUnlock(chapter) return chapter <= PVEDataMgr.GetCurrentCanFigheChapter() end

function PVEDataMgr.CheckSectionUnlock(section) return section <= PVEDataMgr.GetCurrentCanFightSection() end

--- This game has no tutorial battles.
function PVEDataMgr.CheckPVEHasGuide() return false end
