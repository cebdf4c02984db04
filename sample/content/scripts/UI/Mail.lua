-- The mail, on a pooled list: a letter is one line, a parcel with what it brings a taller one. The snapping variant
-- lets each line come to rest under its marker. A line opens its letter when clicked, and a parcel's letter offers to
-- take what it brings: the server gives it once, and the letter then stays, enclosing nothing.
--
--   UI.Open("UIPanelMail")

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local LETTER, PARCEL = 1, 2
-- Of the string table.
local MAIL, CLOSE, UNTITLED, ENCLOSED, TAKE, TAKEN = 90113, 90019, 90116, 90117, 90170, 90171
local PANELS = { "UIPanelMail", "UIPanelMailSnap" }
local RECEIVE_GIFT = 10024

-- A letter of a template that the tables know reads in the player's language; the gift code that the server wrote in
-- it is kept as it is.
local function giftCode(gift)
    return tostring(gift.content or ""):match("([%w%-]+)%s*$")
end

local function titleOf(gift)
    local named = UI.KeyText(string.format("MAIL_%d_TITLE", gift.tmpId or 0))
    if named then return named end
    return gift.title ~= nil and gift.title ~= "" and gift.title or UI.Text(UNTITLED)
end

local function contentOf(gift)
    return UI.KeyText(string.format("MAIL_%d_TEXT", gift.tmpId or 0), giftCode(gift)) or gift.content
end

local function enclosed(gift)
    local count = #(gift.attachList or {})
    return count > 0 and UI.Text(ENCLOSED, count) or nil
end

local function describe(gift)
    local gifts = enclosed(gift)
    return gifts and titleOf(gift) .. "\n" .. gifts or titleOf(gift)
end

local function pick(panel, index)
    local gift = panel.gifts[index]
    return gift and #(gift.attachList or {}) > 0 and PARCEL or LETTER
end

-- The lists show the mail as it is now, from the first line that they show.
local function showAgain()
    for _, name in ipairs(PANELS) do
        local panel = UI.open[name]
        if panel then
            panel.gifts = { table.unpack(GiftDataMgr.gifts) }
            UIInterface.RefreshBetterScrollV2(panel:Child("Mail"), #panel.gifts, panel.pick, 0, 0)
        end
    end
end

--- The letter encloses nothing more, and the mails that the server deleted are gone, here and in the host's mailbox.
local function emptied(mid, deleted)
    local gone = {}
    for _, gift in ipairs(deleted or {}) do gone[gift.mid] = true end
    local kept = {}
    for _, gift in ipairs(GiftDataMgr.gifts) do
        if gift.mid == mid then gift.attachList = {} end
        if not gone[gift.mid] then table.insert(kept, gift) end
    end
    GiftDataMgr.gifts = kept
    Debug.Try(function()
        QVClient.QVGameMailMgr.Ins:InitMail(Network.ToRecords("Protocol.GiftInfoSimple", kept))
    end)
    showAgain()
end

-- The letters whose gift has been asked for and not yet given: the request goes once.
local asking = {}

local function take(gift)
    local mid = gift.mid
    if asking[mid] then return end
    asking[mid] = true
    Network.Request("ReceiveGift", RECEIVE_GIFT, { mid = mid }, function(reply)
        asking[mid] = nil
        if not reply then
            QVClient.QVLog.Warning("The gift of letter {0} was asked for, and no answer came", mid)
            return
        end
        if reply.error ~= Protocol.ErrorCode.SUCCESS.Value then
            QVClient.QVLog.Warning("The gift of letter {0} was refused: {1}", mid, reply.error)
            -- Whatever it held is not there to take any more.
            if reply.error == Protocol.ErrorCode.MAIL_CANNOT_FIND.Value then emptied(mid, reply.delGifts) end
            UI.ShowMessage(UI.NoticeTitle(), UI.ErrorText(reply.error))
            return
        end
        -- The account's new totals, and the cards' new counts, reach the host and the collection.
        if reply.prize then
            QVClient.QVGameAccountMgr.Ins:SetPrizeInfo(Network.ToRecord("Protocol.PrizeInfoSimple", reply.prize))
        end
        emptied(mid, reply.delGifts)
        UI.ShowMessage(titleOf(gift), UI.Text(TAKEN))
    end)
end

local function openLetter(gift)
    local lines = {}
    local content = contentOf(gift)
    if content ~= nil and content ~= "" then table.insert(lines, content) end
    table.insert(lines, enclosed(gift))
    local text = table.concat(lines, "\n\n")
    if #(gift.attachList or {}) == 0 then
        UI.ShowMessage(titleOf(gift), text)
        return
    end
    UI.Confirm {
        title = titleOf(gift), text = text, okText = UI.Text(TAKE), cancelText = UI.Text(CLOSE),
        onOk = function() take(gift) end,
    }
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
            panel.pick = function(index) return pick(panel, index) end
            -- A pooled line shows one letter after another: the click opens the one it shows now.
            panel.shown = {}
            panel:PooledList("Mail", #panel.gifts, panel.pick, function(_, item, index)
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

UI.Register(PANELS[1], mailPanel("UI2/Mail/UIPanelMail"))
UI.Register(PANELS[2], mailPanel("UI2/Mail/UIPanelMailSnap"))
