-- The tower's shops on one screen: a run's start shop, whose offer comes with the difficulty (or the entry of a client
-- that finds the run there), and the pedlar of a shop level on the map, whose cards come with the level. Each of the
-- goods shows its price against the run's silver and is bought by a click: the start shop's by its place, priced by
-- the start shop's price table, the pedlar's through the host's card purchase, at the price that the server asks. The
-- start shop draws a new offer as often as its refresh table allows; the start shop is left by its own request, the
-- pedlar through the host's exit, which closes this screen by name.
--
--   UI.Open("UIPanelInfiShop")   -- in the start shop's state or the pedlar's

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface
local Infi = QVClient.LuaInterface.InfiInterface
local Procedure = ZR.E_INFIPROCEDURE

local BUY_START, REFRESH_START, LEAVE_START = 10118, 10120, 10122
local BUY_CARD_REPLY, RUN_PUSH = 10094, 15015
-- The screen has room for so many goods; more would not be seen, and are logged.
local PLACES = 4
-- Of the item types, as the start shop's price table names the goods' kinds.
local CARD_ITEM, TREASURE_ITEM = 3, 10
local SILVER = 9001
-- The goods stand in a row across the middle of the screen.
local GOODS_STEP, GOODS_Y = 196, 20
-- The leave button stands beside the start shop's new offer, and alone in the middle at the pedlar's.
local BUTTON_X, BUTTON_Y = 130, -190
local COLOURS = { dear = "#C8503C", plain = "#F4E8C8", sold = "#8C8474" }
-- The kinds of cards, as the collection names them.
local MINION, SPELL = 90111, 90112

--- What a goods id is: a treasure of the treasure table, or else a card.
local function describe(id)
    local treasure = Tower.Row("Treasure", "TreasureID", id)
    if treasure then
        return {
            name = Tower.TableText(treasure.Name), kind = UI.Text(90421), note = Tower.TableText(treasure.Describe),
            itemType = TREASURE_ITEM, quality = treasure.Quality,
        }
    end
    local card = UI.CardRow(id)
    if not card then return { name = UI.Text(90420, id), kind = UI.Text(90422), note = "", itemType = CARD_ITEM } end
    local kind = UI.Text(card.IsMagic and SPELL or MINION)
    local note = card.IsMagic and UI.Text(90423, card.Cost) or UI.Text(90424, card.Cost, card.Atk, card.Def)
    return { name = card.Name, kind = kind, note = note, itemType = CARD_ITEM, quality = card.Rarity }
end

-- The treasure table's kinds, as the run keeps its treasures.
local TREASURE_KINDS = {
    [0] = { kind = "spell" }, [1] = { kind = "soul", soul = "good" }, [2] = { kind = "bad", soul = "bad" },
}

--- What the run gained by a purchase joins its deck or its treasures, as the server's lists would hold it; the
--- server's next full answer replaces both.
local function gain(assets)
    for _, asset in ipairs(assets or {}) do
        local treasure = Tower.Row("Treasure", "TreasureID", asset.id)
        for _ = 1, math.max(1, asset.count or 1) do
            if treasure then
                local kind = TREASURE_KINDS[treasure.TreasureType] or TREASURE_KINDS[0]
                local held = 0
                for _, each in ipairs(TowerRun.treasures) do
                    if each.kind == kind.kind then held = held + 1 end
                end
                table.insert(TowerRun.treasures, { id = asset.id, kind = kind.kind, soul = kind.soul, slot = held })
            else
                table.insert(TowerRun.cards, { id = asset.id, upgradable = TowerDeck.NextLevelOf(asset.id) > 0 })
            end
        end
    end
    Tower.showCounters()
end

--- The start shop's price of goods of that kind and quality, in silver; none for goods that the table does not price.
local function startPrice(goods)
    for _, row in ipairs(Tower.Rows("InfiBeginPrices")) do
        if row.ItemType == goods.itemType and row.Quality == goods.quality and row.CoinID == SILVER then
            return row.Prices
        end
    end
end

--- The price of the start shop's next draw, or none once the run has drawn as often as it may.
local function refreshPrice(refreshes)
    local row = Tower.Row("InfiBeginRefresh", "ID", refreshes + 1)
    return row and row.CoinID == SILVER and row.Prices or nil
end

--- The goods on offer, each with its place and price: the start shop's positions, or the pedlar's cards in order.
local function offer(panel)
    local goods = {}
    if panel.start then
        for _, item in ipairs(panel.shop.items or {}) do
            local entry = describe(item.id)
            entry.id, entry.slot, entry.sold, entry.price = item.id, item.slot, item.sold, startPrice(entry)
            table.insert(goods, entry)
        end
    else
        for place, card in ipairs(panel.shop.cards or {}) do
            local entry = describe(card.id)
            entry.id, entry.slot, entry.price = card.id, place - 1, card.realCost
            -- A card sold below its list price says so.
            if (card.baseCost or 0) > (card.realCost or 0) then
                entry.note = UI.Text(90425, entry.note, card.baseCost)
            end
            table.insert(goods, entry)
        end
    end
    if #goods > PLACES then QVClient.QVLog.Warning("The shop offers {0} goods and shows {1}", #goods, PLACES) end
    return goods
end

local function priceText(entry)
    if entry.sold then return UI.Text(90426) end
    if not entry.price then return UI.Text(90427) end
    return UI.Text(90428, entry.price)
end

local function show(panel, status)
    panel.lastStatus = status
    local silver = Infi.GetInfiCurrency()
    panel.goods = offer(panel)
    local shown = math.min(#panel.goods, PLACES)
    for place = 1, PLACES do
        local entry, key = panel.goods[place], "Goods" .. place
        panel:Show(key, entry ~= nil)
        if entry then
            panel:Place(key, (place - (shown + 1) / 2) * GOODS_STEP, GOODS_Y)
            local affordable = entry.price ~= nil and entry.price <= silver
            panel:SetText(key .. "Name", entry.name)
            panel:SetText(key .. "Kind", entry.kind)
            panel:SetText(key .. "Note", entry.note)
            panel:SetText(key .. "Price", priceText(entry))
            UIInterface.SetTextColorByHex(panel:Child(key .. "Price"),
                entry.sold and COLOURS.sold or affordable and COLOURS.plain or COLOURS.dear)
            UIInterface.SetInteractable(panel:Child(key), not entry.sold and affordable and not panel.waiting)
        end
    end
    local draw = panel.start and refreshPrice(panel.shop.refreshCount or 0)
    panel:Show("Refresh", panel.start)
    panel:Place("Leave", panel.start and BUTTON_X or 0, BUTTON_Y)
    if panel.start then
        panel:SetText("RefreshText", draw and UI.Text(90429, draw) or UI.Text(90430))
        UIInterface.SetInteractable(panel:Child("Refresh"), draw ~= nil and draw <= silver and not panel.waiting)
    end
    UIInterface.SetInteractable(panel:Child("Leave"), not panel.waiting)
    panel:SetText("Status", status or UI.Text(90431, silver))
end

-- What the shops say when the server refuses them, by the server's code.
local Codes = Protocol.ErrorCode
local REFUSALS = {
    [Codes.MONEY_NOT_ENOUGH.Value] = 90432,
    [Codes.INFI_SHOP_ITEM_SOLD.Value] = 90433,
    [Codes.INFI_OPENSHOP_BUY_LIMIT.Value] = 90434,
    [Codes.INFI_CARDS_COUNT_LIMIT.Value] = 90435,
    [Codes.INFI_STATE_ERROR.Value] = 90436,
}

--- The server's refusal, in the shop's words.
local function refused(reply)
    local code = reply and reply.error
    QVClient.QVLog.Warning("The tower's shop refused a request: {0}", code or "no answer")
    if not code then return UI.Text(90437) end
    return REFUSALS[code] and UI.Text(REFUSALS[code]) or UI.Text(90438, code)
end

--- A request of the screen: it waits, and is shown again with the answer, unless it has closed meanwhile.
local function ask(panel, record, id, fields, onReply)
    panel.waiting = true
    show(panel, "…")
    Network.RequestAs(record .. "Request", record .. "Response", id, fields, function(reply)
        if UI.open[panel.name] ~= panel then return end
        panel.waiting = false
        if not reply or reply.error ~= 0 then return show(panel, refused(reply)) end
        onReply(reply)
    end)
end

local function buy(panel, place)
    local entry = panel.goods and panel.goods[place]
    if not entry or entry.sold or panel.waiting then return end
    if panel.start then
        ask(panel, "InfiOpenShopBuy", BUY_START, { slot = entry.slot }, function(reply)
            for _, item in ipairs(panel.shop.items or {}) do
                if item.slot == reply.slot then item.sold = true end
            end
            panel.shop.buyCount = (panel.shop.buyCount or 0) + 1
            gain(reply.get)
            show(panel, UI.Text(90439, entry.name))
        end)
        return
    end
    -- The host sends the pedlar's card; its answer comes to the listener below.
    panel.waiting = true
    panel.buying = entry
    show(panel, "…")
    ZR.ZRNetClient.Instance:InfiBuyCard(entry.id, entry.slot, 0)
end

local function refresh(panel)
    local price = refreshPrice(panel.shop.refreshCount or 0)
    if not price or panel.waiting then return end
    Network.RequestAs("InfiRefreshOpenShopReq", "InfiRefreshOpenShopRep", REFRESH_START,
        { costPack = { type = 0, cost1 = price } }, function(reply)
            if UI.open[panel.name] ~= panel then return end
            panel.waiting = false
            if not reply or reply.error ~= 0 then return show(panel, refused(reply)) end
            Tower.startShop = Tower.copy(reply.shop)
            panel.shop = Tower.copy(reply.shop)
            show(panel, UI.Text(90440))
        end)
    panel.waiting = true
    show(panel, "…")
end

local function leave(panel)
    if panel.waiting then return end
    if not panel.start then return Infi.SendNetExitStage() end
    ask(panel, "InfiOpenShopExit", LEAVE_START, {}, function(reply)
        Tower.syncItems(reply.itemInfo, reply.cards)
        Tower.syncMap(reply.stageInfo)
        Tower.startShop = nil
        panel:Close()
        Tower.follow(reply)
    end)
end

UI.Register("UIPanelInfiShop", {
    template = "UI2/Tower/UIPanelInfiShop",
    OnCreate = function(panel)
        for place = 1, PLACES do
            panel:OnClick("Goods" .. place, function() buy(panel, place) end)
        end
        panel:OnClick("Refresh", refresh)
        panel:OnClick("Leave", leave)
    end,
    OnOpen = function(panel)
        panel.start = Infi.GetCurProcedure().Value == Procedure.START_SHOP.Value
        panel.shop = Tower.copy(panel.start and Tower.startShop or Tower.pedlar) or {}
        panel.waiting = false
        panel:SetText("Title", UI.Text(panel.start and 90441 or 90442))
        panel:SetText("Hint", UI.Text(panel.start and 90443 or 90444))
        panel:SetText("LeaveText", UI.Text(panel.start and 90445 or 90446))
        show(panel)
    end,
})

Network.Listen(BUY_CARD_REPLY, "InfiBuyItemResponse", function(reply)
    local panel = UI.open.UIPanelInfiShop
    local bought = panel and panel.buying
    if panel then panel.waiting, panel.buying = false, nil end
    if not reply or reply.error ~= 0 then
        if panel then show(panel, refused(reply)) end
        return
    end
    Tower.syncItems(reply.itemInfo, reply.cards)
    -- The pedlar's cards that are left move up, as the server keeps them.
    local cards = Tower.pedlar and Tower.pedlar.cards or {}
    if cards[reply.slot + 1] and cards[reply.slot + 1].id == reply.itemID then table.remove(cards, reply.slot + 1) end
    if panel and not panel.start then
        panel.shop = Tower.copy(Tower.pedlar) or {}
        show(panel, UI.Text(90439, bought and bought.name or UI.Text(90447)))
    end
end)

-- The server tells the run's silver and life after what it changed; an open shop shows the silver against its prices.
Network.Listen(RUN_PUSH, "InfiStateChangePush", function(push)
    if not push then return end
    TowerRun.life, TowerRun.maxLife = push.curHP, push.maxHP
    ZR.InfiAssetService.Instance:SetSilver(push.silver or 0)
    local panel = UI.open.UIPanelInfiShop
    if panel and not panel.waiting then show(panel, panel.lastStatus) end
end)
