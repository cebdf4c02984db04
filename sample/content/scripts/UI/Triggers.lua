-- Touches and changes of a panel's widgets, routed to the panel's handlers. Each binding gives a trigger id, which the
-- host sends back with "TriggerUIOpEvents"; a handler gets the panel, the widget's handle and the trigger id.
--
--   panel:OnClick("Buy", function(panel) ... end)
--   panel:OnToggle("Music", function(panel, handle) local on = UI.IsOn(handle) end)

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

-- A click of one touch, fired at once, that the widgets behind do not get.
local ONE_CLICK, NO_WAIT, NOT_PASSED_ON = 1, 0, 1

local routes = {}  -- by trigger id: { panel, handle, action }

local function routeHandle(panel, handle, bind, action, what)
    local id = handle ~= 0 and bind(handle) or 0
    if id == 0 then
        QVClient.QVLog.Error("The panel {0} has no widget {1} to bind", panel.name, tostring(what))
        return 0
    end
    routes[id] = { panel = panel, handle = handle, action = action }
    panel.triggers[id] = true
    return id
end

local function route(panel, key, bind, action)
    return routeHandle(panel, panel:Child(key), bind, action, key)
end

local function bindClick(handle)
    return UIInterface.BindPointerClick(handle, ONE_CLICK, NO_WAIT, NOT_PASSED_ON)
end

function UI.Panel:OnClick(key, action)
    return route(self, key, bindClick, action)
end

--- For a widget that the panel made itself, such as a list's item.
function UI.Panel:OnClickHandle(handle, action)
    return routeHandle(self, handle, bindClick, action, handle)
end

function UI.Panel:OnToggle(key, action)
    return route(self, key, UIInterface.BindToggleValueChanged, action)
end

function UI.Panel:OnChoice(key, action)
    return route(self, key, UIInterface.BindTmpDropdownValueChange, action)
end

function UI.Panel:OnSlide(key, action)
    return route(self, key, UIInterface.BindSliderValueChanged, action)
end

function UI.Panel:OnScroll(key, action)
    return route(self, key, UIInterface.BindScrollValueChanged, action)
end

--- The text field calls its handler directly, with every change of its text.
function UI.Panel:OnEdit(key, action)
    local handle = self:Child(key)
    return UIInterface.BindInputValueChanged(handle, function(panel, text)
        if UI.open[panel.name] == panel then action(panel, text) end
    end, self)
end

function UI.IsOn(handle)
    return UIInterface.GetToggleState(handle) == 1
end

-- The host removes the triggers with the panel's objects.
UI.WhenClosed(function(panel)
    for id in pairs(panel.triggers) do routes[id] = nil end
    panel.triggers = {}
end)

-- A handler may close its own panel, or open another.
Eventer.Listen("TriggerUIOpEvents", function(id)
    local target = routes[id]
    if not target then return end
    target.action(target.panel, target.handle, id)
end)
