-- The player's collection, six cards to a page, and the deck and the heroes on the fixed lists.
--
--   UI.Open("UIPanelCollection")

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local ITEM = "UI2/Lists/ListItem"

local function showCard(item, id, count)
    UIInterface.SetUILabelText(UIInterface.GetChildByNameKey(item, "Caption"),
        count and string.format("Card %d  x%d", id, count) or string.format("Card %d", id), 0)
    UIInterface.SetCardIconByCardID(UIInterface.GetChildByNameKey(item, "Emblem"), id)
end

UI.Register("UIPanelCollection", {
    template = "UI2/Collection/UIPanelCollection",
    OnCreate = function(panel)
        panel:OnClick("Close", function() panel:Close() end)
    end,
    OnOpen = function(panel)
        panel.cards = { table.unpack(CardMgr.cards) }
        local fill = function(_, item, index)
            local card = panel.cards[index]
            if card then showCard(item, card.cid, card.count) end
        end
        if panel.items then
            panel:RefillList("Pages", #panel.cards)
        else
            panel:FixedList("Pages", ITEM, #panel.cards, fill)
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
            showCard(item, panel.cards[index])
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
            UIInterface.SetUILabelText(UIInterface.GetChildByNameKey(item, "Caption"),
                string.format("Hero %d  level %d", hero.hero, hero.favorLv or 0), 0)
            UIInterface.SetEquipHeroIcon(UIInterface.GetChildByNameKey(item, "Emblem"), hero.hero)
        end)
    end,
})
