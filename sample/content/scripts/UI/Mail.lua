-- The mail, on a pooled list: a letter is one line, a parcel with what it brings a taller one. The snapping variant
-- lets each line come to rest under its marker.
--
--   UI.Open("UIPanelMail")

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local LETTER, PARCEL = 1, 2
-- Of the string table.
local MAIL, CLOSE, UNTITLED, ENCLOSED = 90113, 90019, 90116, 90117

local function describe(gift)
    local title = gift.title ~= nil and gift.title ~= "" and gift.title or UI.Text(UNTITLED)
    local count = #(gift.attachList or {})
    if count == 0 then return title end
    return title .. "\n" .. UI.Text(ENCLOSED, count)
end

local function mailPanel(template)
    return {
        template = template,
        OnCreate = function(panel)
            panel:SetText("Title", UI.Text(MAIL))
            panel:SetText("CloseText", UI.Text(CLOSE))
            panel:OnClick("Close", function() panel:Close() end)
        end,
        OnOpen = function(panel)
            panel.gifts = { table.unpack(GiftDataMgr.gifts) }
            local function pick(index)
                local gift = panel.gifts[index]
                return gift and #(gift.attachList or {}) > 0 and PARCEL or LETTER
            end
            panel:PooledList("Mail", #panel.gifts, pick, function(_, item, index)
                local gift = panel.gifts[index]
                if not gift then return end
                UIInterface.SetUILabelText(UIInterface.GetChildByNameKey(item, "Subject"), describe(gift), 1)
            end)
        end,
    }
end

UI.Register("UIPanelMail", mailPanel("UI2/Mail/UIPanelMail"))
UI.Register("UIPanelMailSnap", mailPanel("UI2/Mail/UIPanelMailSnap"))
