-- Message and confirmation boxes, one at a time: a box asked for while another shows waits for it to close. The host
-- asks for them too, with callbacks of its own.
--
--   UI.ShowMessage("Notice", "Your deck is saved.")
--   UI.Confirm { title = "Leave", text = "Leave the moor?", onOk = quit, okText = "Leave", cancelText = "Stay" }

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local BOX = "UIPanelMessageBox"
local OK_TEXT, CANCEL_TEXT = "OK", "Cancel"
-- Where the template has its buttons.
local OK_BESIDE_CANCEL, BUTTONS_Y = 120, -110

-- What the player reads for the server's refusals; any other code is shown by its number.
local errorTexts = {
    [-100] = "The moor's keeper is busy. Try again in a moment.",
    [-101] = "This account is in use on another device.",
    [-102] = "The client is older than the server. Please update.",
}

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
    if text == nil or text == "" then return fallback end
    return tostring(text)
end

-- Without its panel a box cannot ask, and whoever waits for the answer would wait for ever: the answer is the one that
-- changes nothing.
local function refuse(box)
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
    OnCreate = function(panel)
        panel:OnClick("Ok", function() answer(panel, true) end)
        panel:OnClick("Cancel", function() answer(panel, false) end)
    end,
    OnOpen = function(panel, box)
        panel.box = box
        panel:SetText("Title", nonEmpty(box.title, UI.NoticeTitle()))
        panel:SetText("Text", box.text)
        panel:SetText("OkText", nonEmpty(box.okText, OK_TEXT))
        panel:SetText("CancelText", nonEmpty(box.cancelText, CANCEL_TEXT))
        panel:Show("Cancel", box.confirm)
        -- A lone button stands in the middle.
        panel:Place("Ok", box.confirm and OK_BESIDE_CANCEL or 0, BUTTONS_Y)
    end,
    -- Closed by the host, the box lets the next one show.
    OnClose = function() LuaUpdate.Run(showNext) end,
})

local function show(box)
    if not QVClient.QVUIManager.Ins.UIRoot then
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

function UI.ErrorText(code)
    return errorTexts[code] or string.format("Something went wrong (%s).", tostring(code))
end

--- How many boxes wait behind the one shown.
function UI.WaitingBoxes()
    return #waiting
end

Eventer.Listen("ShowMessageBox", function(title, text, onYes, buttonText)
    UI.ShowMessage(title, text, onYes, buttonText)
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
