-- What the account owns. The host reads it through the functions here, and drops what the account does not own.

DeckMgr = {
    -- Every account starts with this deck: Wren, her lantern, and the first cards of the moor.
    decks = {
        {
            deckId = 1, deckName = "Wren's Lantern", heroId = 1, job = 0, skillId = 501,
            cards = { 1001, 1001, 1001, 2001, 2001 },
            weaponId = 0, armorId = 0, other1Id = 0, other2Id = 0,
        },
    },
}

--- The decks in order, each with the ids of its cards, one for each copy.
function DeckMgr.GetList() return DeckMgr.decks end

GiftDataMgr = { gifts = {} }

function GiftDataMgr.GetCount() return #GiftDataMgr.gifts end

ActivityMgr = { activities = {} }

function ActivityMgr.GetActivityCount() return #ActivityMgr.activities end

function ActivityMgr.CheckHasActivityReward()
    for _, activity in ipairs(ActivityMgr.activities) do
        if activity.hasReward then return true end
    end
    return false
end
