-- Entering the game once the host has logged the account in. The reply holds what the account owns and has done;
-- the activities and the mail follow in replies of their own. The cards go first everywhere, since a deck keeps only
-- the cards that the account owns.

Login = {
    --- The user id, once the account has entered.
    user = nil,
}

local GET_MAIL, GET_ACTIVITIES, SET_PLAYER_NAME = 10022, 10204, 10047
local CLOSED = Protocol.ActivityStatus.Close.Value

--- Calls a method of one of the host's managers of the player's data with what `arguments` gives. A client without
--- that manager is left alone, and nothing is made for it.
local function tellHost(managerName, method, arguments)
    local found, class = pcall(function() return QVClient[managerName] end)
    if not (found and class) then return end
    Debug.Try(function()
        local manager = class.Ins
        manager[method](manager, arguments())
    end)
end

--- Each table of the array copied one level deep, so that it outlasts the message.
local function copied(array)
    local copies = {}
    for _, item in ipairs(array or {}) do
        local copy = {}
        for key, value in pairs(item) do copy[key] = value end
        table.insert(copies, copy)
    end
    return copies
end

local function feedCards(library)
    CardMgr.cards = copied(library.cards)
    tellHost("QVGameCardMgr", "Init", function() return Network.ToRecord("Protocol.CardLibrarySimple", library) end)
end

local function feedDecks(library, cardLibrary)
    DeckMgr.decks = {}
    for _, deck in ipairs(library.decks or {}) do table.insert(DeckMgr.decks, DeckMgr.FromServer(deck)) end
    tellHost("QVGameDeckMgr", "Init", function()
        return Network.ToRecord("Protocol.DeckLibrarySimple", library),
            Network.ToRecord("Protocol.CardLibrarySimple", cardLibrary)
    end)
end

local function feedHeroes(library, equips)
    HeroMgr.heroes = copied(library.heros)
    HeroMgr.dailyFavors = copied(library.dailyFavors)
    HeroMgr.rewardIds = { table.unpack(library.rewardInfo and library.rewardInfo.rewardId or {}) }
    HeroMgr.equips = {}
    for _, equip in ipairs(equips or {}) do HeroMgr.equips[equip.hero] = { table.unpack(equip.equips or {}) } end
    tellHost("QVGameHeroMgr", "Init", function()
        return Network.ToRecord("Protocol.HeroLibrarySimple", library),
            Network.ToRecords("Protocol.HeroEquipSimple", equips)
    end)
end

local function feedProgress(progress)
    PVEDataMgr.Merge(progress)
    tellHost("QVGamePVEDataMgr", "SyncFromNet", function()
        return Network.ToRecord("Protocol.PVEInfoSimple", progress), true
    end)
    -- Where the account stands is what the server says, not what an account before it reached.
    PVEDataMgr.Follow(true)
end

local function feedActivities(reply)
    local activities, byId = {}, {}
    for _, info in ipairs(reply.activities or {}) do
        if info.status ~= CLOSED then
            local activity = { actID = info.actID, status = info.status, events = {}, hasReward = false }
            table.insert(activities, activity)
            byId[info.actID] = activity
        end
    end
    for _, data in ipairs(reply.data or {}) do
        local activity = byId[data.actID]
        if activity then
            activity.events[data.eventID] = { value = data.value, completeCount = data.completeCount }
        end
    end
    ActivityMgr.activities = activities
    tellHost("QVGameActiveMgr", "SetActiveInfo", function()
        return Network.ToRecords("Protocol.ActivityInfo", reply.activities),
            Network.ToRecords("Protocol.ActivityEventData", reply.data)
    end)
end

local function feedMail(reply)
    local gifts = copied(reply.gifts)
    for _, gift in ipairs(gifts) do gift.attachList = copied(gift.attachList) end
    GiftDataMgr.gifts = gifts
    tellHost("QVGameMailMgr", "InitMail", function()
        return Network.ToRecords("Protocol.GiftInfoSimple", reply.gifts)
    end)
end

--- Takes the enter-game reply: cards, then decks, heroes and campaign progress; then asks for the activities and the
--- mail. False if the server refused the entry.
function Login.Enter(user, reply)
    if not reply or reply.error ~= Protocol.ErrorCode.SUCCESS.Value then
        QVClient.QVLog.Error("The game could not be entered: {0}", reply and reply.error or "no reply")
        return false
    end
    Login.user = user
    feedCards(reply.cardLibrary or {})
    feedDecks(reply.deckLibrary or {}, reply.cardLibrary or {})
    feedHeroes(reply.heroLibrary or {}, reply.heroEquips)
    feedProgress(reply.pveInfo or {})
    Network.Request("GetActitivies", GET_ACTIVITIES, {}, function(activities)
        if activities then feedActivities(activities) end
    end)
    Network.Request("GetGiftInfo", GET_MAIL, {}, function(mail)
        if mail and mail.error == Protocol.ErrorCode.SUCCESS.Value then feedMail(mail) end
    end)
    return true
end

--- The traveller's choice of him (0) or her (1): the host's stories take it at once, and the server keeps it for the
--- next entry. The server's answer names the traveller, so that the stories ask no more, neither a skip nor a story
--- told again. `onReply` gets the reply, or nil.
function Login.SetGender(gender, onReply)
    QVClient.QVGameAccountMgr.Ins:SetGenderLocal(gender)
    Network.Request("SetPlayerName", SET_PLAYER_NAME, { gender = gender }, function(reply)
        if not reply then
            QVClient.QVLog.Warning("The server did not hear the traveller's choice, which holds until the next entry")
        elseif reply.error ~= Protocol.ErrorCode.SUCCESS.Value then
            QVClient.QVLog.Error("The server did not keep the traveller's choice: {0}", reply.error)
        elseif (reply.name or "") == "" then
            QVClient.QVLog.Error("The server kept the traveller's choice but gave no name")
        else
            QVClient.QVGameAccountMgr.Ins:SyncGenderAndName(math.tointeger(reply.gender) or gender, reply.name)
            QVClient.QVGameAccountMgr.Ins:NotifyPropertyChanged("name")
        end
        if onReply then onReply(reply) end
    end)
end
