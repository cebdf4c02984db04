-- Keeping the connection to the game server alive, and getting it back.

Connection = {
    --- What the panel "UIPanelReconnecting" shows; nil while it is closed. `gaveUp`, `canRetry` and `errorCode` are set
    --- once the attempts have failed.
    trouble = nil,
}

local PING, HEARTBEAT, RECONNECTED = 7, 10003, 10012
local PING_SECONDS, HEARTBEAT_SECONDS = 3, 30
local PANEL = "UIPanelReconnecting"
-- "无法连接网络。要再试一次吗？"
local CANNOT_CONNECT = 438

--- Calls the action at that interval of real time, from any of the host's start events to any of its stop events. A
--- start while it runs begins the count again.
local function repeatBetween(startEvents, stopEvents, seconds, action)
    local current
    for _, name in ipairs(stopEvents) do Eventer.Listen(name, function() current = nil end) end
    local function start()
        local run = { due = engine.Clock.RealTime + seconds }
        current = run
        LuaUpdate.Run(function()
            while current == run do
                if engine.Clock.RealTime >= run.due then
                    run.due = engine.Clock.RealTime + seconds
                    Debug.Try(action)
                end
                coroutine.yield()
            end
        end)
    end
    for _, name in ipairs(startEvents) do Eventer.Listen(name, start) end
end

-- The host takes a connection on which nothing arrives for dead.
repeatBetween({ "StartPing" }, { "StopPing" }, PING_SECONDS, function()
    Network.Send(PING, "PingPong", {}, Network.RECORD_TIME | Network.CHECK_INTERVAL)
end)
Network.Listen(PING, "")

-- It starts with each connection, and again once a reconnection has succeeded; it stops with the connection, so that
-- it never opens one again by itself.
repeatBetween({ "StartPing", "StartHeartbeat" }, { "StopPing", "StopHeartbeat" }, HEARTBEAT_SECONDS, function()
    Network.Send(HEARTBEAT, "HeartbeatReq", {})
end)

-- Outside a battle, the host leaves the answer to its reconnection request to the scripts.
Network.Listen(RECONNECTED, "LogicReconnectionResponse", function(reply)
    if reply.error == Protocol.ErrorCode.SUCCESS.Value then
        Eventer.FireToHost("Game_OnReconnected")
        -- A battle that began while the connection was failing goes on.
        Debug.Try(Session.ResumeBattle, reply)
    else
        Eventer.FireToHost("Game_ConnectFailed", reply.error)
    end
end)

Eventer.Listen("UIOpenLegacyPanel", function(name)
    if name == PANEL then Connection.trouble = {} end
end)
Eventer.Listen("UIClosePanel", function(name)
    if name == PANEL then Connection.trouble = nil end
end)
-- Nothing tries again by itself once the host has given up, the heartbeat having stopped with the connection: a player
-- left without a word would wait for good, in a battle for a message that cannot come. One that may try again is asked,
-- once: another reconnect that gives up meanwhile asks the same, and a box that a logout takes away tries nothing.
local asking = false
Eventer.Listen("ReconPanelShowManualRetry", function(canRetry, errorCode)
    Connection.trouble = { gaveUp = true, canRetry = canRetry == 1, errorCode = errorCode }
    -- A host without the game's screens (a tool, a test of the connection alone) has no one to ask.
    if canRetry ~= 1 or asking or UI == nil then return end
    asking = true
    UI.Confirm({
        text = CANNOT_CONNECT,
        onOk = function()
            asking = false
            Connection.Retry()
        end,
        onCancel = function() asking = false end,
    })
end)

--- For the panel's button.
function Connection.Retry()
    QVClient.QVNetManager.Ins:StartReconnect("Recon_FromLua")
end
