-- Requests to the game server, and what it says unasked.
--
--   Network.Request("EditDeck", 10005, { deck = { did = 1 } }, function(reply) ... end)
--   Network.Listen(15003, "PushPVEComplete", function(message) ... end)
--
-- A message's tables serve the next message too, so copy what must last. A request's repeated fields may be left out.

Network = {
    -- In seconds.
    CONNECT_WAITTIME = 10,
    DEFAULT_GAMEMSG_TIMEOUT = 10,

    -- The flags of a send.
    AWAIT_REPLY = 1,
    RECORD_TIME = 2,
    CHECK_INTERVAL = 4,
}

local router = QVClient.QVNetManager.Ins

local messageTypes = {}
local listeners = {}  -- by message id
local queued = {}
local awaited  -- the request whose reply is due

function Network.RegisterMsgPoolInfo(typeName)
    messageTypes[typeName] = true
end

--- A table for the host to fill with a message of that type. It asks again for each nested one.
function Network.GetDownProtoBuff(typeName)
    return messageTypes[typeName] and PooledObj.Take(typeName) or nil
end

function Network.Send(id, recordName, fields, flags)
    QVClient.LuaInterface.NetInterface.SendNetMsg(id, recordName, fields, flags or 0, Network.DEFAULT_GAMEMSG_TIMEOUT)
end

--- An id has one listener, for the whole run. It is not called for a message that does not decode.
function Network.Listen(id, recordName, action)
    if router:CreateLuaMsgAgency(id, recordName, true, 0) then listeners[id] = action end
end

-- Deeper than any record; the host refuses what is nested further.
local MAX_NESTING = 32

--- The host refuses a request that leaves out a repeated field, so each one that is missing becomes an empty list,
--- in nested records too. It changes the given table.
local function nameRepeatedFields(typeName, fields, depth)
    local descriptor = router.Factory:GetMsgDescriptor(typeName)
    if not descriptor or type(fields) ~= "table" or depth > MAX_NESTING then return end
    local list = descriptor.Protocol.field
    for index = 0, list.Count - 1 do
        local field = list[index]
        local value = fields[field.name]
        local nested = tostring(field.type) == "TYPE_MESSAGE" and field.type_name:sub(2)
        if tostring(field.label) ~= "LABEL_REPEATED" then
            if nested then nameRepeatedFields(nested, value, depth + 1) end
        elseif value == nil then
            fields[field.name] = {}
        elseif nested and type(value) == "table" then
            for _, element in ipairs(value) do nameRepeatedFields(nested, element, depth + 1) end
        end
    end
end

--- The class of a wire type by its full name, such as "Protocol.CardLibrarySimple.CardSimple".
local function recordClass(typeName)
    local class = _G
    for part in typeName:gmatch("[^.]+") do class = class[part] end
    return class
end

--- The host's record of the type `typeName` ("Protocol.CardLibrarySimple"), filled from a message's table, for the
--- host's managers that take records. Nil if the type is unknown or the fields are no table.
function Network.ToRecord(typeName, fields, depth)
    depth = depth or 1
    local descriptor = router.Factory:GetMsgDescriptor(typeName)
    if not descriptor or type(fields) ~= "table" or depth > MAX_NESTING then return nil end
    local record = recordClass(typeName)()
    local list = descriptor.Protocol.field
    for index = 0, list.Count - 1 do
        local field = list[index]
        local value = fields[field.name]
        local nested = tostring(field.type) == "TYPE_MESSAGE" and field.type_name:sub(2)
        local function convert(item)
            if nested then return Network.ToRecord(nested, item, depth + 1) end
            return item
        end
        -- A field that the table leaves out keeps the record's default.
        if value ~= nil and tostring(field.label) == "LABEL_REPEATED" then
            local items = record[field.name]
            for _, item in ipairs(value) do items:Add(convert(item)) end
        elseif value ~= nil then
            record[field.name] = convert(value)
        end
    end
    return record
end

--- A list of records, one for each table of the array.
function Network.ToRecords(typeName, array)
    local records = {}
    for _, fields in ipairs(array or {}) do table.insert(records, Network.ToRecord(typeName, fields)) end
    return records
end

local endRequest

local function sendNext()
    if awaited or #queued == 0 then return end
    local request = table.remove(queued, 1)
    awaited = request
    -- Sent unclaimed, its reply would be dropped, and the request would hang until a reconnect.
    if not router:CreateLuaMsgAgency(request.id + 1, request.response, true, request.id) then
        return endRequest(nil)
    end
    local name = request.request
    local named = Debug.Try(nameRepeatedFields, "Protocol." .. name, request.fields, 1)
    if not (named and Debug.Try(Network.Send, request.id, name, request.fields, Network.AWAIT_REPLY)) then
        router:OnLuaRepDisabled(request.id)
    end
end

--- Sends `name`Request and awaits `name`Response, once the requests before it have ended. `onReply` gets nil if the
--- request was refused or lost.
function Network.Request(name, id, fields, onReply)
    Network.RequestAs(name .. "Request", name .. "Response", id, fields, onReply)
end

--- The same for a pair of records that are not named so.
function Network.RequestAs(requestName, responseName, id, fields, onReply)
    local request = { request = requestName, response = responseName, id = id, fields = fields or {} }
    request.onReply = onReply
    table.insert(queued, request)
    -- Never at once: while the host delivers a reply, it counts that request as pending.
    LuaUpdate.Run(sendNext)
end

function Network.IsWaiting()
    return awaited ~= nil or #queued > 0
end

function endRequest(reply)
    local request = awaited
    awaited = nil
    LuaUpdate.Run(sendNext)
    if request and request.onReply then Debug.Try(request.onReply, reply) end
end

Eventer.Listen("OnLuaRepMsgSuccess", function(id, isNotification, message)
    if not isNotification then
        endRequest(message)
    elseif message and listeners[id] then
        Debug.Try(listeners[id], message)
    end
    PooledObj.ReturnAll()
end)
Eventer.Listen("OnLuaRepMsgDisable", function() endRequest(nil) end)
Eventer.Listen("ReconnectOver", function() endRequest(nil) end)
