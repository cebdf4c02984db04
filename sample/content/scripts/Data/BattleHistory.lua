-- What happened in the running battle, as the host reports it from the log of each battle message: a list of the
-- messages' entries, oldest first, kept until the battle ends.
--
--   for _, message in ipairs(BattleHistory.messages) do print(message.id, #message.entries) end

BattleHistory = { messages = {} }

-- The host fills the log's entries, their parameters and units from these pools.
for _, typeName in ipairs { "Protocol.BattleLogSimple", "Protocol.BattleLogParams", "Protocol.BattleLogUnit" } do
    Network.RegisterMsgPoolInfo(typeName)
end

-- The pooled tables serve the next message too.
local function copy(value)
    if type(value) ~= "table" then return value end
    local copied = {}
    for key, item in pairs(value) do copied[key] = copy(item) end
    return copied
end

local function clear() BattleHistory.messages = {} end

Eventer.Listen("BattleHistoryInitData", clear)
Eventer.Listen("BattleHistoryClearData", clear)
Eventer.Listen("BattleHistoryUpdateData", function(messageId, entries)
    if type(entries) ~= "table" then return end
    table.insert(BattleHistory.messages, { id = messageId, entries = copy(entries) })
end)
