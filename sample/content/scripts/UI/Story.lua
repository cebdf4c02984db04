-- The panels around a story: the naming window that a story opens, or that a skip opens while the traveller has no
-- name yet, which keeps the traveller's choice of he or she and whose opener goes on through its "callBack"; the
-- black screen that the host fades; the place that a story takes over the main screen; and the words on a story's
-- option bar and its log, in the player's language.

local UIInterface = QVClient.LuaInterface.UIInterface

local TITLE, HE, SHE = 90301, 90302, 90303

-- The account's gender value: 0 fills a story's first forms, 1 picks its other telling and forms.
local HIM, HER = 0, 1

local function choose(panel, gender)
    local callback = panel.parameter and panel.parameter.callBack
    panel.parameter = nil
    Login.SetGender(gender)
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
        panel:OnClick("He", function() choose(panel, HIM) end)
        panel:OnClick("She", function() choose(panel, HER) end)
    end,
    OnOpen = function(panel, parameter)
        panel.parameter = parameter
    end,
})

-- The black behind a story, or over its scene while the story changes place. The host sets its alpha (0 clear, 1 black)
-- and fades it; a panel that is not open has nothing to draw.
UI.Register("UIPanelBlackScreen", {
    template = "UI2/Story/UIPanelBlackScreen",
})

local function blackScreen()
    local panel = UI.open.UIPanelBlackScreen
    return panel and panel.handle and panel:Child("Black") or 0
end

Eventer.Listen("SetBlackScreenAlpha", function(alpha)
    local black = blackScreen()
    if black == 0 then return end
    UIInterface.StopFade(black)
    UIInterface.SetVisible(black, 1)
    UIInterface.SetImageAlpha(black, tonumber(alpha) or 0)
end)

Eventer.Listen("BlackScreenStartFade", function(fadeInTime, duration, fadeOutTime, fadeType)
    local black = blackScreen()
    if black == 0 then return end
    UIInterface.StartFade(black, black, tonumber(fadeInTime) or 0, tonumber(duration) or 0, tonumber(fadeOutTime) or 0,
        math.tointeger(fadeType) or 0)
end)

-- Where a story plays over the main screen: the host draws the story, and the panel holds its place above the screens
-- that it covers until the story, or the naming that it leads to, closes it.
UI.Register("UIPanelAVG", {})

-- The host fills an option bar in its empty "Sel" each time the bar is shown, so its buttons and the log's way back
-- are named here, by their paths under the bar.
local BAR_TEXTS = {
    ["Top/Review/Label"] = 90311,
    ["Top/Branch/Label"] = 90312,
    ["Top/Hide/Label"] = 90313,
    ["Top/Auto/Label"] = 90314,
    ["Top/AutoOff/Label"] = 90315,
    ["Top/Skip/Label"] = 90316,
    ["Review/Back/Label"] = 90317,
}

Host.Replace(ZR.UITalkOption, "Sel", function(bar)
    local node = bar:GetSceneObject()
    for path, id in pairs(BAR_TEXTS) do
        local child = node:FindChild(path)
        local label = child and child:GetComponent(engine.Label)
        if label then label:SetText(UI.Text(id)) end
    end
end)

-- The skip of the bar over a story's inserted scene is named once, when the bar is made.
local makeSceneBar
makeSceneBar = Host.Replace(ZR.UICGTalkOption, "OnCreate", function(bar)
    makeSceneBar(bar)
    local child = bar:GetSceneObject():FindChild("Top/Skip/Label")
    local label = child and child:GetComponent(engine.Label)
    if label then label:SetText(UI.Text(BAR_TEXTS["Top/Skip/Label"])) end
end)
