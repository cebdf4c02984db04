-- The panels that the host opens by name, and the loading window that covers a change of scene.
--
--   UI.Open("UIPanelUIMain")

UI = { open = {} }

local Panels = {}

--- The window over a scene load: it shows the progress that the host reports, and may play a short film.
Panels.UIPanelLoadingWindow = {
    OnOpen = function(panel, parameter)
        panel.loadingType = parameter and parameter[1]
        panel.progress = 0
    end,
}

Panels.UIPanelUIMain = {
    OnOpen = function(panel)
        panel.entered = true
        Eventer.FireToHost("Guide_EnterMain")
    end,
}

Panels.UIPanelBattleStartVs = {
    OnOpen = function(panel, parameter)
        panel.battle = parameter
    end,
}

--- Opens a panel, or brings it back with a new parameter, and tells the guide that it is open.
function UI.Open(name, parameter)
    local kind = Panels[name]
    if not kind then
        QVClient.QVLog.Info("The sample has no panel {0}", tostring(name))
        return nil
    end
    local panel = UI.open[name] or { name = name }
    UI.open[name] = panel
    if kind.OnOpen then kind.OnOpen(panel, parameter) end
    Eventer.FireToHost("Guide_PanelOpen", name)
    return panel
end

function UI.Close(name)
    if UI.open[name] then
        UI.open[name] = nil
        Eventer.FireToHost("Guide_PanelClose", name)
    end
end

Eventer.Listen("UIOpenLegacyPanel", function(name, parameter)
    UI.Open(name, parameter)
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
