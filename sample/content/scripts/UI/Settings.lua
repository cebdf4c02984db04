-- The settings screen, opened from the login window and the home screen: the window, which fills the screen or is one
-- of the 16:9 sizes that the resolution levels give, and the language. Both take effect at once, and the client keeps
-- them for its next start: the window in the stored preferences that the program reads as it opens, the language as
-- the host keeps it.
--
--   UI.Open("UIPanelGameSettings")

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface
local CommonInterface = QVClient.LuaInterface.CommonInterface
local StringLocal = QVClient.LuaInterface.StringLocal

local NAME = "UIPanelGameSettings"
-- Of the string table.
local TITLE, WINDOW, LANGUAGE, FULL_SCREEN, SIZE, CLOSE = 90762, 90763, 90764, 90765, 90766, 90019
-- The stored key whose presence says that the player chose a window rather than the whole screen.
local WINDOW_CHOSEN = "LOCALDATA_RP_BP_RESOLUTION"
-- The window's sizes, each the height of a resolution level in 16:9, from the smallest; the menu's first choice
-- fills the screen.
local SIZES = {
    { level = 2, width = 853, height = 480 },
    { level = 1, width = 1280, height = 720 },
    { level = 3, width = 1920, height = 1080 },
    { level = 4, width = 2560, height = 1440 },
}
local FILLS_THE_SCREEN = 0

local text = UI.Text

--- The place in the window's menu of what is chosen now.
local function currentWindow()
    if not ZR.GameLocalDataManager.HasKey(WINDOW_CHOSEN) then return FILLS_THE_SCREEN end
    local level = UIInterface.GetQualityResolution()
    for place, size in ipairs(SIZES) do
        if size.level == level then return place end
    end
    return 2  -- the standard level, which an unknown stored one gives way to
end

local function showWindows(panel)
    local names = { StringLocal.Add(text(FULL_SCREEN)) }
    for _, size in ipairs(SIZES) do
        names[#names + 1] = StringLocal.Add(text(SIZE, size.width, size.height))
    end
    local menu = panel:Child("Window")
    UIInterface.SetTmpDropdownOptions(menu, names)
    UIInterface.SetTmpDropdownValue(menu, currentWindow(), 0)
end

--- Fills the screen, as a first start does, or opens a window of the chosen size; the next start does the same.
local function chooseWindow(place)
    local store = ZR.GameLocalDataManager
    if place == FILLS_THE_SCREEN then
        store.DeleteKey(WINDOW_CHOSEN)
        local width, height = CommonInterface.GetResolution()
        QVClient.QVLog.Info("The player chose to fill the screen, at {0} x {1}", width, height)
        CommonInterface.SetResolution(width, height, true)
        return
    end
    local size = SIZES[place]
    if not size then return QVClient.QVLog.Error("The window's menu has no choice {0}", place) end
    QVClient.QVLog.Info("The player chose a window of {0} x {1}", size.width, size.height)
    store.SetInt(WINDOW_CHOSEN, 1)
    UIInterface.SetQualityResolution(size.level)
    CommonInterface.SetResolution(size.width, size.height, false)
end

local function label(panel)
    panel:SetText("Title", text(TITLE))
    panel:SetText("WindowCaption", text(WINDOW))
    panel:SetText("LanguageCaption", text(LANGUAGE))
    panel:SetText("CloseText", text(CLOSE))
    showWindows(panel)
    panel:Show("Language", UI.ShowLanguages(panel:Child("Language")))
    panel:Show("LanguageCaption", UIInterface.GetLangListCount() > 1)
end

UI.Register(NAME, {
    template = "UI2/Settings/UIPanelGameSettings",
    OnCreate = function(panel)
        panel:OnChoice("Window", function(_, handle) chooseWindow(UIInterface.GetTmpDropdownValue(handle)) end)
        panel:OnChoice("Language", function(_, handle)
            if UI.ChooseLanguage(UIInterface.GetTmpDropdownValue(handle)) then label(panel) end
        end)
        panel:OnClick("Close", function() panel:Close() end)
    end,
    OnOpen = label,
})
