-- Message and confirmation boxes, one at a time: a box asked for while another shows waits for it to close. The host
-- asks for them too, with callbacks of its own.
--
--   UI.ShowMessage("Notice", "Your deck is saved.")
--   UI.Confirm { title = "Leave", text = "Leave the moor?", onOk = quit, okText = "Leave", cancelText = "Stay" }

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local BOX = "UIPanelMessageBox"
local WAITING = "UIPanelWaiting"
-- The texts of the string table: the two buttons, the waiting note, the login queue, an unknown code.
local OK_TEXT, CANCEL_TEXT, WAIT_TEXT = 90001, 90002, 90003
local QUEUE_TITLE, QUEUE_TEXT, QUEUE_LEAVE = 90004, 90005, 90006
local UNKNOWN_CODE = 90029
-- Where Ok stands beside Cancel, and the row of the buttons; the template has Ok alone, in the middle.
local OK_BESIDE_CANCEL, BUTTONS_Y = 120, -110

local waiting = {}

-- A host callback is called through the host; a script's function directly.
local function call(callback)
    if type(callback) == "function" then
        callback()
    elseif callback ~= nil then
        UIInterface.InvokeMessageBoxCallBack(callback)
    end
end

local function nonEmpty(text, fallback)
    if text == nil or text == "" then return UI.Text(fallback) end
    return tostring(text)
end

--- The string table's text of that id, in the language chosen, with {0}, {1} and so on filled in from the arguments in
--- turn.
function UI.Text(id, ...)
    if type(id) ~= "number" then return tostring(id or "") end
    local arguments = { ... }
    -- The string table follows the language chosen, also after a change.
    local text = UIInterface.GetTableString(id)
    return (text:gsub("{(%d+)}", function(index)
        local value = arguments[tonumber(index) + 1]
        return value ~= nil and tostring(value) or nil
    end))
end

--- The text that the tables give the key, in the language chosen, with {0}, {1} and so on filled in from the
--- arguments in turn; nil when the tables have no such key. The game's server writes in the game's own language, and
--- what it writes of the sample's own (its letters, its starter decks) is named from here.
function UI.KeyText(key, ...)
    local text = UIInterface.PVEDataGetText(key)
    if text == "" then return nil end
    local arguments = { ... }
    return (text:gsub("{(%d+)}", function(index)
        local value = arguments[tonumber(index) + 1]
        return value ~= nil and tostring(value) or nil
    end))
end

-- Without its panel a box cannot ask, and whoever waits for the answer would wait for ever: the answer is the one that
-- changes nothing. For the login queue's tip that is staying in the queue.
local function refuse(box)
    if box.queue then return end
    if box.confirm then
        call(box.onCancel)
    else
        call(box.onOk)
    end
end

local function showNext()
    if UI.open[BOX] or #waiting == 0 then return end
    local box = table.remove(waiting, 1)
    if not UI.Open(BOX, box) then refuse(box) end
end

local function answer(panel, chosen)
    local box = panel.box
    panel.box = nil
    -- Closed first, so that the callback may ask for a box of its own, which then comes before those waiting.
    UI.Close(BOX)
    if box then call(chosen and box.onOk or box.onCancel) end
    showNext()
end

UI.Register(BOX, {
    template = "UI2/Common/UIPanelMessageBox",
    -- Above a story's dialogue, which it may ask about, and above a battle's opening show.
    asks = true,
    OnCreate = function(panel)
        panel:OnClick("Ok", function() answer(panel, true) end)
        panel:OnClick("Cancel", function() answer(panel, false) end)
    end,
    OnOpen = function(panel, box)
        panel.box = box
        -- A box asks the player now: a screen that keeps the UI's camera off for a while (the home screen's intro)
        -- gives it back, so that the box is drawn and takes its press.
        UIInterface.SetUICamera(true)
        panel:SetText("Title", nonEmpty(box.title, UI.NoticeTitle()))
        panel:SetText("Text", UI.Text(box.text))
        panel:SetText("OkText", nonEmpty(box.okText, OK_TEXT))
        panel:SetText("CancelText", nonEmpty(box.cancelText, CANCEL_TEXT))
        panel:Show("Cancel", box.confirm)
        -- A lone button stands in the middle.
        panel:Place("Ok", box.confirm and OK_BESIDE_CANCEL or 0, BUTTONS_Y)
    end,
    -- Closed by the host, the box lets the next one show.
    OnClose = function() LuaUpdate.Run(showNext) end,
})

local function sameBox(a, b)
    return a.title == b.title and a.text == b.text and not a.confirm == not b.confirm
end

-- A box with nothing to call back that says what the box shown or a waiting one says already would only be pressed
-- away once more: an error that the server repeats at each heartbeat stands in one box.
local function repeats(box)
    if box.queue or box.onOk ~= nil or box.onCancel ~= nil then return false end
    local shown = UI.open[BOX]
    if shown and shown.box and sameBox(shown.box, box) then return true end
    for _, other in ipairs(waiting) do
        if sameBox(other, box) then return true end
    end
    return false
end

local function show(box)
    if repeats(box) then
        QVClient.QVLog.Info("A box that says the same shows already: {0}", tostring(box.text))
    elseif not QVClient.QVUIManager.Ins.UIRoot then
        QVClient.QVLog.Warning("No screen is up to ask: {0}", tostring(box.text))
        refuse(box)
    elseif UI.open[BOX] then
        table.insert(waiting, box)
    elseif not UI.Open(BOX, box) then
        refuse(box)
    end
end

function UI.ShowMessage(title, text, onOk, okText)
    show({ title = title, text = text, onOk = onOk, okText = okText })
end

--- `onOk` and `onCancel` are each called once the player has chosen.
function UI.Confirm(box)
    show({
        confirm = true, title = box.title, text = box.text, onOk = box.onOk, onCancel = box.onCancel,
        okText = box.okText, cancelText = box.cancelText,
    })
end

--- The string table's text for a result code, or a note with its number when it has none.
function UI.ErrorText(code)
    local text = type(code) == "number" and UIInterface.GetTableString(code) or ""
    if text ~= "" then return text end
    return UI.Text(UNKNOWN_CODE, code)
end

--- How many boxes wait behind the one shown.
function UI.WaitingBoxes()
    return #waiting
end

Eventer.Listen("ShowMessageBox", function(title, text, onYes, buttonText)
    UI.ShowMessage(title, text, onYes, buttonText)
end)

-- What was still to be told in the session that a logout ends is not told at the login window.
Eventer.Listen("Game_Logout", function()
    local left = waiting
    waiting = {}
    for _, box in ipairs(left) do refuse(box) end
end)

Eventer.Listen("ShowConfirmBoxForC", function(box)
    box = box or {}
    UI.Confirm({
        title = box.title, text = box.text, onOk = box.okCb, onCancel = box.cancelCb, okText = box.okBtnText,
        cancelText = box.cancelBtnText,
    })
end)

Eventer.Listen("ShowMessageBoxErrorCode", function(code)
    UI.ShowMessage(UI.NoticeTitle(), UI.ErrorText(code))
end)

-- The waiting indicator: shown while the host waits for a server, over everything, taking every touch.
UI.Register(WAITING, {
    template = "UI2/Home/UIPanelWaiting",
    foreground = true,
    OnOpen = function(panel) panel:SetText("Text", UI.Text(WAIT_TEXT)) end,
})

-- While the host connects again it covers the screen with this panel, so that nothing is asked for meanwhile: the
-- reconnect gives up whatever answer is awaited when it ends.
UI.Register("UIPanelReconnecting", {
    template = "UI2/Home/UIPanelWaiting",
    foreground = true,
    OnOpen = function(panel) panel:SetText("Text", UI.Text(WAIT_TEXT)) end,
})
-- A reconnect that gives up takes its panel away; Connection asks the player whether to try again, where it may.
Eventer.Listen("ReconPanelShowManualRetry", function() UI.Close("UIPanelReconnecting") end)

-- Without any screen up there is nothing to cover.
Eventer.Listen("ShowCommonWaiting", function()
    if QVClient.QVUIManager.Ins.UIRoot then UI.Open(WAITING) end
end)
Eventer.Listen("CloseCommonWaiting", function() UI.Close(WAITING) end)

-- The login queue's tip: where the player stands and how long it may take, with the one button that leaves the
-- queue. Each further answer of the queue brings the newest position into the tip that shows, and its way out. The host
-- closes the tip once the login has an answer that is not "queued".
local function queueText(position, seconds)
    return UI.Text(QUEUE_TEXT, position, seconds)
end

Eventer.Listen("OnShowLoginQueue", function(position, seconds, leave)
    local shown = UI.open[BOX]
    if shown and shown.box and shown.box.queue then
        shown.box.onOk = leave
        shown:SetText("Text", queueText(position, seconds))
        return
    end
    show({ queue = true, title = UI.Text(QUEUE_TITLE), text = queueText(position, seconds), onOk = leave,
        okText = UI.Text(QUEUE_LEAVE) })
end)
