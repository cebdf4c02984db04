-- What the account owns.

DeckMgr = { decks = {} }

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
