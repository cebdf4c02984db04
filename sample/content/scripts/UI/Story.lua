-- The panels around a story: the naming window that a story opens, or that a skip opens while the traveller has no
-- name yet. Whoever opened it goes on through its "callBack" once the traveller has chosen.

local UIInterface = QVClient.LuaInterface.UIInterface

local TITLE, HE, SHE = 90301, 90302, 90303

local function choose(panel)
    local callback = panel.parameter and panel.parameter.callBack
    panel.parameter = nil
    panel:Close()
    if callback ~= nil then UIInterface.InvokeMessageBoxCallBack(callback) end
end

UI.Register("UIPanelGenderSelect", {
    template = "UI2/Story/UIPanelGenderSelect",
    foreground = true,
    OnCreate = function(panel)
        panel:SetText("Title", UI.Text(TITLE))
        panel:SetText("HeText", UI.Text(HE))
        panel:SetText("SheText", UI.Text(SHE))
        panel:OnClick("He", function() choose(panel) end)
        panel:OnClick("She", function() choose(panel) end)
    end,
    OnOpen = function(panel, parameter)
        panel.parameter = parameter
    end,
})
