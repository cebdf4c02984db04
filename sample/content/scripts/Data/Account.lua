-- What the account owns. The host reads it through the functions here, and drops what the account does not own.
-- Entering the game (Data/Login) replaces all of it with what the server says.

--- The cards that the account owns, as the server lists them: `cid` and `count`.
CardMgr = { cards = {} }

function CardMgr.GetCount(id)
    for _, card in ipairs(CardMgr.cards) do
        if card.cid == id then return card.count end
    end
    return 0
end

--- Sets the count of a card, as the server has given it.
function CardMgr.SetCount(id, count)
    for _, card in ipairs(CardMgr.cards) do
        if card.cid == id then
            card.count = count
            return
        end
    end
    table.insert(CardMgr.cards, { cid = id, count = count })
end

-- A reward's cards, each with its new count, reach the collection here and in the host.
Eventer.Listen("AddCardsToCardMgr", function(cards)
    if not cards then return end
    for index = 0, cards.Count - 1 do
        local card = cards[index]
        CardMgr.SetCount(card.cid, card.count)
    end
    QVClient.QVGameCardMgr.Ins:AddCards(cards)
end)

DeckMgr = {
    -- Every account starts with this deck: Wren, her lantern, and the first cards of the moor.
    decks = {
        {
            deckId = 1, deckName = "雷恩的提灯", heroId = 1, job = 0, skillId = 501,
            cards = { 1001, 1001, 1001, 2001, 2001 },
            weaponId = 0, armorId = 0, other1Id = 0, other2Id = 0,
        },
    },
}

--- The decks in order, each with the ids of its cards, one for each copy.
function DeckMgr.GetList() return DeckMgr.decks end

--- A server's deck record in the form that the host reads, which lasts beyond its message.
function DeckMgr.FromServer(deck)
    return {
        deckId = deck.did, deckName = deck.name, heroId = deck.hero, job = deck.job, skillId = deck.skill,
        cards = { table.unpack(deck.cards or {}) },
        weaponId = deck.equipSlot1, armorId = deck.equipSlot2, other1Id = deck.equipSlot3, other2Id = deck.equipSlot4,
    }
end

--- Puts a deck that the server has accepted in place of the one with its id, or after the others.
function DeckMgr.Keep(deck)
    local kept = DeckMgr.FromServer(deck)
    for place, old in ipairs(DeckMgr.decks) do
        if old.deckId == kept.deckId then
            DeckMgr.decks[place] = kept
            return kept
        end
    end
    table.insert(DeckMgr.decks, kept)
    return kept
end

--- Sends a deck, in the server's form, and keeps it once the server has accepted it. `onReply` gets the reply, or nil.
function DeckMgr.Edit(deck, onReply)
    Network.Request("EditDeck", 10005, { deck = deck }, function(reply)
        if reply and reply.error == Protocol.ErrorCode.SUCCESS.Value and reply.deck then DeckMgr.Keep(reply.deck) end
        if onReply then onReply(reply) end
    end)
end

--- The heroes, in the server's form: `hero`, `unlockState`, `favor`, `favorLv` and `curSkin`; the favour gained today;
--- the favour rewards claimed; and each hero's equipment by slot.
HeroMgr = { heroes = {}, dailyFavors = {}, rewardIds = {}, equips = {} }

function HeroMgr.Get(id)
    for _, hero in ipairs(HeroMgr.heroes) do
        if hero.hero == id then return hero end
    end
end

--- The mails, in the server's form.
GiftDataMgr = { gifts = {} }

function GiftDataMgr.GetCount() return #GiftDataMgr.gifts end

--- The activities that are not closed, each with `actID`, `status`, its events' progress and whether a reward waits.
ActivityMgr = { activities = {} }

function ActivityMgr.GetActivityCount() return #ActivityMgr.activities end

function ActivityMgr.CheckHasActivityReward()
    for _, activity in ipairs(ActivityMgr.activities) do
        if activity.hasReward then return true end
    end
    return false
end
