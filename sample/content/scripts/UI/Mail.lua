-- The mail, on a pooled list: a letter is one line, a parcel with what it brings a taller one. The snapping variant
-- lets each line come to rest under its marker. A line opens its letter when clicked.
--
--   UI.Open("UIPanelMail")

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local LETTER, PARCEL = 1, 2
-- Of the string table.
local MAIL, CLOSE, UNTITLED, ENCLOSED = 90113, 90019, 90116, 90117

local function titleOf(gift)
    return gift.title ~= nil and gift.title ~= "" and gift.title or UI.Text(UNTITLED)
end

local function enclosed(gift)
    local count = #(gift.attachList or {})
    return count > 0 and UI.Text(ENCLOSED, count) or nil
end

local function describe(gift)
    local gifts = enclosed(gift)
    return gifts and titleOf(gift) .. "\n" .. gifts or titleOf(gift)
end

local function openLetter(gift)
    local lines = {}
    if gift.content ~= nil and gift.content ~= "" then table.insert(lines, gift.content) end
    table.insert(lines, enclosed(gift))
    UI.ShowMessage(titleOf(gift), table.concat(lines, "\n\n"))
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
            -- A pooled line shows one letter after another: the click opens the one it shows now.
            panel.shown = {}
            panel:PooledList("Mail", #panel.gifts, pick, function(_, item, index)
                local gift = panel.gifts[index]
                if not gift then return end
                if panel.shown[item] == nil then
                    panel:OnClickHandle(item, function()
                        local shown = panel.gifts[panel.shown[item]]
                        if shown then openLetter(shown) end
                    end)
                end
                panel.shown[item] = index
                UIInterface.SetUILabelText(UIInterface.GetChildByNameKey(item, "Subject"), describe(gift), 1)
            end)
        end,
    }
end

UI.Register("UIPanelMail", mailPanel("UI2/Mail/UIPanelMail"))
UI.Register("UIPanelMailSnap", mailPanel("UI2/Mail/UIPanelMailSnap"))
