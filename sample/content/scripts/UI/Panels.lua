-- The panels: each kind is made from its template when it opens, stacked above those open before it, and destroyed when
-- it closes. A kind without a template is a screen that the host draws, whose state the scripts keep.
--
--   UI.Register("UIPanelMail", { template = "UI2/Mail/UIPanelMail", OnCreate = function(panel) ... end })
--   local mail = UI.Open("UIPanelMail", { page = 2 })
--   mail:OnClick("Close", function(panel) panel:Close() end)
--   UI.Close("UIPanelMail")

UI = { open = {}, stack = {} }
-- Kept by the listeners below, whatever else is later called UI.
local UI = UI

local UIInterface = QVClient.LuaInterface.UIInterface

-- A panel's canvas sorts above the one below it, with room between them for the canvases of its own parts. A kind
-- marked `overStory` sorts above a story's dialogue (whose canvas sorts at 200), so that it can ask about the story.
-- One marked `cover` sorts there too, above the plain panels opened after it: a battle's opening show covers the
-- battle's screen, which opens under it before the show is over. One marked `asks` (a box that waits for an answer)
-- sorts above all of them, so that no show, however late it is opened again, hides a question that blocks the game.
local BASE_ORDER, ORDER_STEP = 10, 10
local OVER_STORY_ORDER = 300
local ASKING_ORDER = 800

local function orderAt(kind, place)
    if kind.asks then return ASKING_ORDER + place * ORDER_STEP end
    return ((kind.overStory or kind.cover) and OVER_STORY_ORDER or BASE_ORDER) + place * ORDER_STEP
end

-- Of `CreateUISceneNode`: under the root of the panel's canvas, and on the foreground canvas.
local CREATE_UNDER_CANVAS, CREATE_IN_FOREGROUND = 4, 16

local kinds = {}
local forgetters = {}  -- what the other modules keep for a panel, to be forgotten when it closes

--- What a panel is to the scripts: its name, its kind, the handle of its object (none for a host screen) and the
--- triggers bound on it.
local Panel = {}
Panel.__index = Panel

--- The handle of a registered child by its key, or of the panel itself without a key.
function Panel:Child(key)
    if not self.handle then return 0 end
    if key == nil then return self.handle end
    if type(key) == "number" then return key end
    return UIInterface.GetChildByNameKey(self.handle, key)
end

function Panel:SetText(key, text)
    UIInterface.SetUILabelText(self:Child(key), tostring(text or ""), 0)
end

function Panel:Show(key, shown)
    UIInterface.SetVisible(self:Child(key), shown and 1 or 0)
end

function Panel:Place(key, x, y)
    UIInterface.SetAnchoredPosition(self:Child(key), x, y, 0)
end

function Panel:Close()
    UI.Close(self.name)
end

--- Sends a request and hands its reply to `onReply(panel, reply)`, unless the panel has closed meanwhile. A refused or
--- lost request tells the player and calls nothing.
function Panel:Request(name, id, fields, onReply)
    Network.Request(name, id, fields, function(reply)
        if UI.open[self.name] ~= self then return end
        if reply == nil then
            UI.ShowMessage(UI.NoticeTitle(), UI.Text(UI.REQUEST_FAILED))
        elseif onReply then
            onReply(self, reply)
        end
    end)
end

UI.Panel = Panel
-- The text that tells of a request that got no answer.
UI.REQUEST_FAILED = 90119

function UI.NoticeTitle()
    return UI.Text(21)
end

--- A kind of panel: `template` (none for a host screen), `foreground`, `overStory`, `cover`, `asks`, and the handlers
--- `OnCreate(panel)`, `OnOpen(panel, parameter)` and `OnClose(panel)`.
function UI.Register(name, kind)
    kinds[name] = kind
end

local function restack()
    for place, panel in ipairs(UI.stack) do
        if panel.handle then UIInterface.SetCanvasSortingOrder(panel.handle, orderAt(panel.kind, place)) end
    end
end

local function create(name, kind)
    local panel = setmetatable({ name = name, kind = kind, triggers = {} }, Panel)
    if kind.template then
        local cfg = CREATE_UNDER_CANVAS | (kind.foreground and CREATE_IN_FOREGROUND or 0)
        local order = orderAt(kind, #UI.stack + 1)
        local worked, handle = pcall(UIInterface.CreateUISceneNode, 0, kind.template, 0, cfg, "", order)
        if not worked or not handle or handle == 0 then
            QVClient.QVLog.Error("The panel {0} could not be made from {1}", name, kind.template)
            return nil
        end
        panel.handle = handle
    end
    if kind.OnCreate and not Debug.Try(kind.OnCreate, panel) then
        if panel.handle then UIInterface.Destroy(panel.handle, 1) end
        return nil
    end
    return panel
end

local shut

local function unstack(panel)
    for place, other in ipairs(UI.stack) do
        if other == panel then
            table.remove(UI.stack, place)
            return
        end
    end
end

--- Opens a panel, or brings an open one to the top with a new parameter, and tells the guide that it is open.
function UI.Open(name, parameter)
    local kind = kinds[name]
    if not kind then
        QVClient.QVLog.Info("The sample has no panel {0}", tostring(name))
        return nil
    end
    local panel = UI.open[name]
    local wasOpen = panel ~= nil
    if panel then
        unstack(panel)
    else
        panel = create(name, kind)
        if not panel then return nil end
        UI.open[name] = panel
    end
    table.insert(UI.stack, panel)
    restack()
    if panel.handle then UIInterface.SetVisible(panel.handle, 1) end
    -- The panel covers the controls below it, and the keys' submit would still reach the one selected there: a second
    -- login under the waiting indicator, the home screen's buttons under the tower.
    local events = engine.UiEventSystem.Current
    if events then events:SetSelected(nil) end
    if kind.OnOpen and not Debug.Try(kind.OnOpen, panel, parameter) then
        -- A panel whose script failed would show half of what it should: it closes again in the same frame, before it
        -- is drawn, and the error with its traceback stands in the log.
        shut(panel, wasOpen)
        return nil
    end
    Eventer.FireToHost("Guide_PanelOpen", name)
    return panel
end

-- Takes the panel away; the guide hears of it when it heard of its opening.
shut = function(panel, tellTheGuide)
    if UI.open[panel.name] ~= panel then return end
    UI.open[panel.name] = nil
    unstack(panel)
    for _, forget in ipairs(forgetters) do forget(panel) end
    if panel.kind.OnClose then Debug.Try(panel.kind.OnClose, panel) end
    if panel.handle then UIInterface.Destroy(panel.handle, 1) end
    panel.handle = nil
    restack()
    if tellTheGuide then Eventer.FireToHost("Guide_PanelClose", panel.name) end
end

--- Closes a panel, even from inside one of its own handlers.
function UI.Close(name)
    local panel = UI.open[name]
    if panel then shut(panel, true) end
end

--- `forget(panel)` runs for each panel that closes.
function UI.WhenClosed(forget)
    table.insert(forgetters, forget)
end

--- The panel on top, or none.
function UI.Top()
    return UI.stack[#UI.stack]
end

-- The host's screens, whose state the scripts keep.

--- The window over a scene load: it covers the screen, keeps the progress that the host reports, and may play a short
--- film.
UI.Register("UIPanelLoadingWindow", {
    template = "UI2/Common/UIPanelLoadingWindow",
    OnOpen = function(panel, parameter)
        panel.loadingType = parameter and parameter[1]
        panel.progress = 0
    end,
})

Eventer.Listen("UIOpenLegacyPanel", function(name, parameter)
    UI.Open(name, parameter)
end)

Eventer.Listen("UIClosePanel", function(name)
    UI.Close(name)
end)

-- The tower's screens ask for their panels by name, with what the panel is to show.
Eventer.Listen("UIOpenPanel", function(name, parameter)
    UI.Open(name, parameter)
end)

-- Objects made on a later tick, by the number of their request.
local loading = {}

--- Makes an object from `template` under the handle `parent` (0 for the panels' canvas), and calls `onLoaded(handle)`
--- once it is there. Answers with the request's number, or 0 when the template cannot be asked for; a template that
--- fails to load later calls nothing.
function UI.CreateLater(template, parent, onLoaded)
    local worked, request = pcall(UIInterface.CreateUISceneNode, 1, template, parent or 0, CREATE_UNDER_CANVAS, "", 0)
    if not worked or not request or request == 0 then
        QVClient.QVLog.Error("The object {0} could not be asked for", tostring(template))
        return 0
    end
    loading[request] = onLoaded
    return request
end

Eventer.Listen("UIAsyncLoadFinished", function(request, handle)
    local onLoaded = loading[request]
    loading[request] = nil
    if onLoaded then
        Debug.Try(onLoaded, handle)
    else
        QVClient.QVLog.Info("Nobody waits for the object of request {0}", tostring(request))
    end
end)

Eventer.Listen("UpdateSliderProgress", function(progress)
    local window = UI.open.UIPanelLoadingWindow
    if window then window.progress = progress end
end)

-- The film of the first load does not loop: the host waits until it has played, which takes a tick here.
Eventer.Listen("LoadingWindowVideoNotLoop", function()
    LuaUpdate.Run(function()
        coroutine.yield()
        Eventer.FireToHost("LoadingWindowVideoFinished", 1)
    end)
end)

Eventer.Listen("CloseLoadingWindow", function()
    UI.Close("UIPanelLoadingWindow")
end)

-- The sharing panel offers the latest screenshot.
Eventer.Listen("DoScreenShotSuccess", function()
    UI.lastScreenShot = QVClient.QVUIManager.Ins.LastCaptureTexturePath
end)
