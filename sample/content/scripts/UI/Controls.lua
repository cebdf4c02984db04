-- A sheet of every kind of control, for developers to try the screens' parts on: each tells its label what it heard.
--
--   UI.Open("UIPanelControls")

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local ITEM = "UI2/Lists/ListItem"
local SCROLL_ITEMS, PAGE_ITEMS = 12, 6
local QUALITIES = { [0] = "Low", "Medium", "High" }

local function tell(panel, text)
    panel:SetText("Status", text)
end

local function fillTile(prefix)
    return function(_, item, index)
        UIInterface.SetUILabelText(UIInterface.GetChildByNameKey(item, "Caption"), prefix .. " " .. index, 0)
    end
end

UI.Register("UIPanelControls", {
    template = "UI2/Controls/UIPanelControls",
    OnCreate = function(panel)
        panel:OnClick("Play", function()
            panel.plays = (panel.plays or 0) + 1
            tell(panel, "Played " .. panel.plays .. (panel.plays == 1 and " time" or " times"))
            UIInterface.PlayAnimationClip(panel:Child("Pulse"), "Pulse")
            UIInterface.TweenScale(panel:Child("Badge"), 0.6, 1, 0.3)
        end)
        panel:OnClick("Mute", function() tell(panel, "The disabled button answered") end)
        panel:OnToggle("Sound", function(_, handle)
            tell(panel, UI.IsOn(handle) and "Sound on" or "Sound off")
        end)
        panel:OnChoice("Quality", function(_, handle)
            tell(panel, "Quality " .. (QUALITIES[UIInterface.GetTmpDropdownValue(handle)] or "?"))
        end)
        panel:OnEdit("Name", function(_, text) tell(panel, "Name " .. text) end)
        panel:OnSlide("Volume", function(_, handle)
            tell(panel, string.format("Volume %d%%", math.floor(UIInterface.GetSliderValue(handle) * 100 + 0.5)))
        end)
        panel:OnClick("Close", function() panel:Close() end)
        -- A bound toggle starts off; this one starts on, and says nothing of it.
        UIInterface.SetUIToggle(panel:Child("Sound"), 1, 0)
        tell(panel, "Touch a control")
        panel:FixedList("Scroll", ITEM, SCROLL_ITEMS, fillTile("Row"))
        panel:FixedList("Pages", ITEM, PAGE_ITEMS, fillTile("Page item"))
        UIInterface.InitPageByData(panel:Child("Pages"), 1, true)
    end,
    OnOpen = function(panel)
        UIInterface.SetInteractable(panel:Child("Mute"), false)
        UIInterface.SetRawImage(panel:Child("View"), "Texture/Tor", 0)
        UIInterface.TweenImageFade(panel:Child("Fade"), 1, 0.45, 0.5)
        -- The badge slides up into its place.
        local badge = panel:Child("Badge")
        local x, y = UIInterface.GetLocalPosition(badge)
        UIInterface.SetLocalPosition(badge, x, y - 40, 0)
        UIInterface.DoLocalMove(badge, x, y, 0, 0.4, nil)
    end,
})
