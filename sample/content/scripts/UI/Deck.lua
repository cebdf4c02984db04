-- A deck, one card to a line on a list that scrolls. The host's builder fills it up to forty from the cards that the
-- player owns, by the cost curve of its table; Save sends it to the server, which keeps it once it accepts it.
--
--   UI.Open("UIPanelDeck", deckId)

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local LINE = "UI2/Deck/DeckLine"
local DECK_SIZE = 40

-- Of the string table.
local FILL, SAVE, CLOSE, COUNT, NO_MORE, NOT_SAVED, SAVING, SAVED, REFUSED, NOT_FILLED, MINION, SPELL, NO_DECK,
    NO_ANSWER = 90102, 90103, 90019, 90104, 90105, 90106, 90107, 90108, 90109, 90110, 90111, 90112, 90114, 90119
local text = UI.Text

local function findDeck(deckId)
    for _, deck in ipairs(DeckMgr.GetList()) do
        if deck.deckId == deckId then return deck end
    end
end

--- The deck's cards as the host keeps them, which are only those that the player owns; the scripts' own list
--- without the host's deck manager.
local function ownedCards(deck)
    local found, cards = pcall(function()
        local decks = QVClient.QVGameDeckMgr.Ins
        decks:GetList()
        local info = decks:GetInfo(deck.deckId)
        if not info then return nil end
        local ids = {}
        for index = 0, info.cards.Count - 1 do ids[#ids + 1] = info.cards[index] end
        return ids
    end)
    return found and cards or { table.unpack(deck.cards) }
end

--- The deck in the form that the server reads.
local function serverForm(deck, cards)
    return {
        did = deck.deckId, name = deck.deckName, hero = deck.heroId, job = deck.job, skill = deck.skillId,
        cards = { table.unpack(cards) },
        equipSlot1 = deck.weaponId, equipSlot2 = deck.armorId, equipSlot3 = deck.other1Id, equipSlot4 = deck.other2Id,
    }
end

local function showLine(panel, item, index)
    local id = panel.cards[index]
    if not id then return end
    local row = UI.CardRow(id)
    local function set(key, words) UIInterface.SetUILabelText(UIInterface.GetChildByNameKey(item, key), words, 0) end
    set("Cost", row and tostring(row.Cost) or "")
    set("Caption", row and row.Name or string.format("Card %d", id))
    set("Kind", row and text(row.IsMagic and SPELL or MINION) or "")
end

--- Cheapest first, as a deck is read; cards of one cost by id.
local function sortByCost(cards)
    local costs = {}
    for _, id in ipairs(cards) do
        local row = UI.CardRow(id)
        costs[id] = row and row.Cost or math.huge
    end
    table.sort(cards, function(a, b)
        if costs[a] ~= costs[b] then return costs[a] < costs[b] end
        return a < b
    end)
end

local function showCards(panel, status)
    sortByCost(panel.cards)
    if panel.items then
        panel:RefillList("List", #panel.cards)
    else
        panel:FixedList("List", LINE, #panel.cards, showLine)
    end
    panel:SetText("Status", status or text(COUNT, #panel.cards, DECK_SIZE))
end

--- The host's builder works on the host's copy of the decks, which it takes from the scripts' list first.
local function builtCards(deckId)
    local found, cards = pcall(function()
        local decks = QVClient.QVGameDeckMgr.Ins
        decks:GetList()
        local built = decks:GetEasyBuildCardList(deckId)
        if not built then return nil end
        local ids = {}
        for index = 0, built.Count - 1 do ids[#ids + 1] = built[index] end
        return ids
    end)
    if not found then QVClient.QVLog.Error("The deck builder failed: {0}", tostring(cards)) end
    return found and cards or nil
end

--- Whether the two lists hold the same cards, in whatever order.
local function sameCards(one, other)
    if #one ~= #other then return false end
    local counts = {}
    for _, id in ipairs(one) do counts[id] = (counts[id] or 0) + 1 end
    for _, id in ipairs(other) do
        if not counts[id] or counts[id] == 0 then return false end
        counts[id] = counts[id] - 1
    end
    return true
end

--- The builder fills the deck as it was saved; a deck that it leaves as saved is saved still.
local function fill(panel)
    if not panel.deck then return end
    local cards = builtCards(panel.deck.deckId)
    if not cards then return panel:SetText("Status", text(NOT_FILLED)) end
    local unchanged = sameCards(cards, ownedCards(panel.deck))
    panel.cards = cards
    if #cards < DECK_SIZE then return showCards(panel, text(NO_MORE, #cards, DECK_SIZE)) end
    showCards(panel, not unchanged and text(NOT_SAVED, #cards) or nil)
end

local function save(panel)
    if not panel.deck then return end
    local deckId = panel.deck.deckId
    panel:SetText("Status", text(SAVING))
    DeckMgr.Edit(serverForm(panel.deck, panel.cards), function(reply)
        if UI.open.UIPanelDeck ~= panel then return end
        if reply == nil then
            panel:SetText("Status", text(NO_ANSWER))
        elseif reply.error ~= Protocol.ErrorCode.SUCCESS.Value then
            panel:SetText("Status", text(REFUSED, reply.error))
        else
            panel.deck = findDeck(deckId) or panel.deck
            panel.cards = ownedCards(panel.deck)
            showCards(panel, text(SAVED, #panel.cards))
        end
    end)
end

UI.Register("UIPanelDeck", {
    template = "UI2/Deck/UIPanelDeck",
    OnCreate = function(panel)
        panel:SetText("AutoText", text(FILL))
        panel:SetText("SaveText", text(SAVE))
        panel:SetText("CloseText", text(CLOSE))
        panel:OnClick("Close", function() panel:Close() end)
        panel:OnClick("Auto", fill)
        panel:OnClick("Save", save)
    end,
    OnOpen = function(panel, deckId)
        local deck = findDeck(deckId) or DeckMgr.GetList()[1]
        if not deck then
            panel:SetText("Title", text(NO_DECK))
            panel.cards = {}
            return showCards(panel)
        end
        panel.deck = deck
        panel.cards = ownedCards(deck)
        -- A starter deck that keeps the server's name is named in the player's language.
        panel:SetText("Title", UI.KeyText(deck.deckName or "") or deck.deckName)
        showCards(panel)
    end,
})

-- The deck builder that other screens ask the host for, the campaign map's "卡组" among them: the deck screen of the
-- first deck, as the collection's "卡组" opens it.
UI.Register("UIPanelDeckBuild", {
    OnOpen = function(panel)
        UI.Close(panel.name)
        UI.Open("UIPanelDeck")
    end,
})
