-- What the host's message router needs of the scripts.

Network = {
    -- In seconds.
    CONNECT_WAITTIME = 5,
    DEFAULT_GAMEMSG_TIMEOUT = 10,
}

local messageTypes = {}

function Network.RegisterMsgPoolInfo(typeName)
    messageTypes[typeName] = true
end

--- The table that the host fills with a message of that type.
function Network.GetDownProtoBuff(typeName)
    return messageTypes[typeName] and PooledObj.Take(typeName) or nil
end
