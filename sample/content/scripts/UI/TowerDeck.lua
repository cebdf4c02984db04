-- The run's deck in the tower: the deck view shows its cards, and when an event's option asks for a card of the deck
-- (to leave behind, to temper, to change, to copy or to trade for life) the player picks one there and confirms it; a
-- card to temper is shown beside what it becomes first. The pick goes out as the event's choice, and the server's
-- verdict closes the view; "Back" leaves the event's options as they were. Another screen that asks for a card of the
-- deck (a shop's tempering, a camp's removal) hands the view its own sender, and closes the view once it has its
-- answer, or tells it of a refusal.
--
--   Eventer.Fire("Infi_TryOpenDeckView", kind, optionIndex, effectOrder, 0)   -- as an event's option asks
--   UI.Open("UIPanelInfiDeckView", { kind = ZR.InfiProcedureService.E_DECKVIEWTYPE.DECKVIEW.Value })
--   UI.Open("UIPanelInfiDeckView", { kind = Kinds.UPGRADE.Value, onPick = function(cardId) ... end })
--   Eventer.Fire("Infi_PickRefused", error)

TowerDeck = {}

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local VIEW, UPGRADE = "UIPanelInfiDeckView", "UIPanelInfiDeckUpgrade"
local CARD = "UI2/Tower/DeckCard"
local BACK, SPELL = 90015, 90112
-- Where the sheet's buttons stand; a view without a pick centres its one button.
local BUTTONS_Y = -208
local Kinds = ZR.InfiProcedureService.E_DECKVIEWTYPE

-- What each kind of view asks of the player; a kind without a pick shows the deck alone.
local asks = {
    [Kinds.DECKVIEW.Value] = { title = 90450 },
    [Kinds.UPGRADE.Value] = { title = 90451, confirm = 90452, upgrade = true },
    [Kinds.REMOVE.Value] = { title = 90453, confirm = 90454 },
    [Kinds.EVENT_REMOVE.Value] = { title = 90455, confirm = 90456 },
    [Kinds.EVENT_UP.Value] = { title = 90451, confirm = 90452, upgrade = true },
    [Kinds.EVENT_MORPH.Value] = { title = 90457, confirm = 90458 },
    [Kinds.EVENT_DUPLICATE.Value] = { title = 90459, confirm = 90460 },
    [Kinds.EVENT_CARDFORHP.Value] = { title = 90461, confirm = 90462 },
}

--- The card's row: the collection's, or the card table's for a card that the player does not own.
local function cardRow(id)
    local row = UI.CardRow(id)
    if row then return row end
    local found, tableRow = pcall(function()
        local card = QVClient.Battle.ZRCard.CreateCardByTypeId(id)
        return card and card.info
    end)
    return found and tableRow or nil
end

--- What tempering makes of the card, or 0 for a card as strong as it goes.
function TowerDeck.NextLevelOf(id)
    local row = cardRow(id)
    return row and row.NextLevel or 0
end

local function label(item, key, words)
    UIInterface.SetUILabelText(UIInterface.GetChildByNameKey(item, key), words, 0)
end

--- A card's tile: its cost, name and figures, and whether it is the pick.
local function showCard(item, id, picked)
    local row = cardRow(id)
    label(item, "Cost", row and tostring(row.Cost) or "")
    label(item, "Caption", row and row.Name or UI.Text(90420, id))
    local figures = row and not row.IsMagic and string.format("%d / %d", row.Atk, row.Def)
    label(item, "Figures", not row and "" or figures or UI.Text(SPELL))
    UIInterface.SetVisible(UIInterface.GetChildByNameKey(item, "Picked"), picked and 1 or 0)
end

local function status(panel)
    local ask = panel.ask
    if not ask.confirm then return UI.Text(90463, #panel.cards) end
    if not panel.picked then return UI.Text(90464) end
    local row = cardRow(panel.cards[panel.picked])
    return UI.Text(1522, UI.Text(ask.confirm), row and row.Name or panel.cards[panel.picked])
end

local function refresh(panel)
    panel:RefillList("Cards", #panel.cards)
    panel:SetText("Status", panel.refused or status(panel))
    UIInterface.SetInteractable(panel:Child("Confirm"), panel.picked ~= nil)
end

--- Sends the pick to whoever asked for it: an event's choice by default, whose acceptance makes the host close the
--- view.
local function send(panel)
    local id = panel.cards[panel.picked]
    panel.sent, panel.refused = true, nil
    panel:SetText("Status", UI.Text(90465))
    UIInterface.SetInteractable(panel:Child("Confirm"), false)
    if panel.onPick then return panel.onPick(id) end
    Eventer.Fire("Infi_SendSelEvent", panel.event.index, panel.event.order, id, -1, false)
end

local function confirm(panel)
    if not panel.picked or panel.sent then return end
    if panel.ask.upgrade then return UIInterface.OpenInfiCardUpgrade(panel.cards[panel.picked]) end
    send(panel)
end

UI.Register(VIEW, {
    template = "UI2/Tower/UIPanelInfiDeckView",
    OnCreate = function(panel)
        panel:SetText("BackText", UI.Text(BACK))
        panel:OnClick("Back", function() panel:Close() end)
        panel:OnClick("Confirm", confirm)
        -- A tile shows one card after another as the list scrolls: a click picks the one that it shows now.
        panel.shown = {}
        panel:FixedList("Cards", CARD, 0, function(_, item, index)
            if panel.shown[item] == nil then
                panel:OnClickHandle(item, function()
                    local place = panel.shown[item]
                    if not panel.ask.confirm or panel.sent or not place then return end
                    local id = panel.cards[place]
                    if panel.ask.upgrade and TowerDeck.NextLevelOf(id) == 0 then
                        local row = cardRow(id)
                        panel.picked = nil
                        panel.refused = UI.Text(90466, row and row.Name or id)
                    else
                        panel.picked, panel.refused = place, nil
                    end
                    refresh(panel)
                end)
            end
            panel.shown[item] = index
            local id = panel.cards[index]
            if id then showCard(item, id, index == panel.picked) end
        end)
    end,
    OnOpen = function(panel, asked)
        asked = type(asked) == "table" and asked or {}
        panel.ask = asks[asked.kind] or asks[Kinds.DECKVIEW.Value]
        if not asks[asked.kind] then
            QVClient.QVLog.Warning("The deck view has no pick of kind {0}: the deck is shown", tostring(asked.kind))
        end
        panel.event, panel.onPick = { index = asked.index, order = asked.order }, asked.onPick
        panel.cards, panel.picked, panel.sent, panel.refused = {}, nil, false, nil
        for _, card in ipairs(TowerRun.cards) do table.insert(panel.cards, card.id) end
        panel:SetText("Title", UI.Text(panel.ask.title))
        panel:SetText("ConfirmText", panel.ask.confirm and UI.Text(panel.ask.confirm) or "")
        panel:Show("Confirm", panel.ask.confirm ~= nil)
        panel:Place("Back", panel.ask.confirm and 120 or 0, BUTTONS_Y)
        refresh(panel)
    end,
    OnClose = function() UI.Close(UPGRADE) end,
})

--- A card to temper, and what tempering makes of it; "Temper" sends the deck view's pick.
UI.Register(UPGRADE, {
    template = "UI2/Tower/UIPanelInfiDeckUpgrade",
    OnCreate = function(panel)
        panel:SetText("Title", UI.Text(90451))
        panel:SetText("ConfirmText", UI.Text(90452))
        panel:SetText("BackText", UI.Text(BACK))
        panel:OnClick("Back", function() panel:Close() end)
        panel:OnClick("Confirm", function()
            local view = UI.open[VIEW]
            panel:Close()
            if view and view.picked and not view.sent then send(view) end
        end)
    end,
    OnOpen = function(panel, id)
        local next = TowerDeck.NextLevelOf(id or 0)
        showCard(panel:Child("Before"), id or 0, false)
        if next > 0 then
            showCard(panel:Child("After"), next, true)
            panel:SetText("Status", UI.Text(90467))
        else
            showCard(panel:Child("After"), id or 0, false)
            panel:SetText("Status", UI.Text(90468))
        end
        UIInterface.SetInteractable(panel:Child("Confirm"), next > 0)
    end,
})

Eventer.Listen("Infi_TryOpenDeckView", function(kind, index, order)
    UI.Open(VIEW, { kind = kind, index = index, order = order })
end)

-- A refused pick leaves the view open, to pick again or go back.
Eventer.Listen("Infi_PickRefused", function(error)
    local panel = UI.open[VIEW]
    if not panel or not panel.sent then return end
    panel.sent, panel.refused = false, UI.Text(90469, tostring(error))
    refresh(panel)
end)
