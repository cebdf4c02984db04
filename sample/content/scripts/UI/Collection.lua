-- The player's collection, six cards to a page, each with its cost, name and copies, in order of cost; and the deck
-- and the heroes on the fixed lists.
--
--   UI.Open("UIPanelCollection")

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local ITEM = "UI2/Lists/ListItem"
local CARD_ITEM = "UI2/Collection/CardItem"

--- The card's row from the host's collection, or nil for a card that it does not know.
function UI.CardRow(id)
    local found, row = pcall(function()
        local card = QVClient.QVGameCardMgr.Ins:GetCard(id)
        return card and card.info
    end)
    return found and row or nil
end

local function label(item, key, text)
    UIInterface.SetUILabelText(UIInterface.GetChildByNameKey(item, key), text, 0)
end

local function showCard(item, id, count)
    local row = UI.CardRow(id)
    label(item, "Caption", row and row.Name or string.format("Card %d", id))
    label(item, "Cost", row and tostring(row.Cost) or "")
    label(item, "Count", string.format("x%d", count))
    -- The picture that the card shows in the hand.
    UIInterface.SetRawImage(UIInterface.GetChildByNameKey(item, "Picture"), UI.CardArt(row), 0)
end

--- The owned cards, cheapest first; cards of one cost by id, and those that the host does not know last.
local function sortedCards()
    local cards, costs = { table.unpack(CardMgr.cards) }, {}
    for _, card in ipairs(cards) do
        local row = UI.CardRow(card.cid)
        costs[card.cid] = row and row.Cost or math.huge
    end
    table.sort(cards, function(a, b)
        local costA, costB = costs[a.cid], costs[b.cid]
        if costA ~= costB then return costA < costB end
        return a.cid < b.cid
    end)
    return cards
end

UI.Register("UIPanelCollection", {
    template = "UI2/Collection/UIPanelCollection",
    OnCreate = function(panel)
        panel:SetText("Title", UI.Text(90023))
        panel:SetText("DeckText", UI.Text(90101))
        panel:SetText("CloseText", UI.Text(90019))
        panel:OnClick("Close", function() panel:Close() end)
        panel:OnClick("Deck", function()
            local deck = DeckMgr.GetList()[1]
            if deck then UI.Open("UIPanelDeck", deck.deckId) end
        end)
    end,
    OnOpen = function(panel)
        panel.cards = sortedCards()
        local fill = function(_, item, index)
            local card = panel.cards[index]
            if card then showCard(item, card.cid, card.count) end
        end
        if panel.items then
            panel:RefillList("Pages", #panel.cards)
        else
            panel:FixedList("Pages", CARD_ITEM, #panel.cards, fill)
        end
        -- The first page, with its number and its buttons.
        UIInterface.InitPageByData(panel:Child("Pages"), 1, true)
    end,
})

UI.Register("UIPanelVerticalList", {
    template = "UI2/Lists/UIPanelVerticalList",
    OnOpen = function(panel)
        local deck = DeckMgr.GetList()[1]
        panel.cards = deck and deck.cards or {}
        if panel.items then return panel:RefillList("List", #panel.cards) end
        panel:FixedList("List", ITEM, #panel.cards, function(_, item, index)
            local id = panel.cards[index]
            local row = UI.CardRow(id)
            label(item, "Caption", row and row.Name or string.format("Card %d", id))
        end)
    end,
})

UI.Register("UIPanelHorizontalList", {
    template = "UI2/Lists/UIPanelHorizontalList",
    OnOpen = function(panel)
        panel.heroes = { table.unpack(HeroMgr.heroes) }
        if panel.items then return panel:RefillList("List", #panel.heroes) end
        panel:FixedList("List", ITEM, #panel.heroes, function(_, item, index)
            local hero = panel.heroes[index]
            label(item, "Caption", string.format("Hero %d  level %d", hero.hero, hero.favorLv or 0))
            UIInterface.SetEquipHeroIcon(UIInterface.GetChildByNameKey(item, "Emblem"), hero.hero)
        end)
    end,
})

require "UI/Deck"
