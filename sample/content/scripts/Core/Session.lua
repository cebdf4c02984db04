-- The account's time in the game: entering it once the host has logged in at the web server, the server's clock and
-- grants on the way, and leaving it at a logout.
--
--   Eventer.Listen("EnteredGame", function(user) ... end)   -- the home screen opens on it

Session = {
    --- The user id of the account that has entered; nil at the login.
    user = nil,
    --- The client's version, as the host gave it at the entry; the battle server hears it too.
    version = nil,
}

local ENTER_GAME, HEARTBEAT_REPLY, PRIZE_PUSH = 10001, 10004, 15041

local function account() return QVClient.QVGameAccountMgr.Ins end

local function syncClock(stamp)
    local record = stamp and Network.ToRecord("Protocol.TimeStampSimple", stamp)
    if record then QVClient.QVTimerMgr.Ins:SyncServerTime(record) end
end

--- A battle that the account is still in, as after a crash or a lost connection, is taken up again where it stands:
--- the entry's reply and a reconnection's name it.
function Session.ResumeBattle(reply)
    local token = reply.battleAccountToken or ""
    if (reply.battleRoomType or 0) == 0 or token == "" then return end
    QVClient.LuaInterface.BattleDataInterface.ReLoginBattleProcedure(reply.battleRoomType, token,
        reply.battleRoomToken or "", reply.battleResult or 0)
end

--- Takes the server's answer to the entry. A refusal is told, and the login window stays to try again.
local function entered(user, reply)
    if not reply or reply.error ~= Protocol.ErrorCode.SUCCESS.Value then
        UI.ShowMessage(UI.NoticeTitle(), reply and UI.ErrorText(reply.error) or UI.Text(UI.REQUEST_FAILED))
        QVClient.QVLog.Error("The game could not be entered: {0}", reply and reply.error or "no reply")
        return
    end
    if not Login.Enter(user, reply) then return end
    local profile = Network.ToRecord("Protocol.PlayerInfoSimple", reply.playerInfo or {})
    Debug.Try(function() account():SyncPlayerInfoFromNet(user, profile) end)
    Debug.Try(syncClock, reply.timestamp)
    Session.user = user
    Eventer.Fire("EnteredGame", user)
    Debug.Try(Session.ResumeBattle, reply)
end

-- The host has logged in at the web server, and hands over with the account's id, its token and the client's version.
-- The waiting indicator covers the login window until the answer, so that the enter button cannot log in a second
-- time meanwhile: a second login would refuse the token that this entry carries.
Eventer.Listen("EnterGame", function(user, token, version)
    Session.version = version
    Eventer.Fire("ShowCommonWaiting")
    Network.Request("EnterGame", ENTER_GAME, { uid = user, token = token, version = version }, function(reply)
        Eventer.Fire("CloseCommonWaiting")
        entered(user, reply)
    end)
end)

-- The host's SDK login waits for the scripts' steps before logging in; the sample has none of its own.
Eventer.Listen("StartLogin", function() Eventer.FireToHost("BeforeLoginProcFinished") end)

Network.Listen(HEARTBEAT_REPLY, "HeartbeatRep", function(reply) syncClock(reply.timestamp) end)

-- What the server granted and took, outside any reply: the new totals reach the account.
Network.Listen(PRIZE_PUSH, "PushPrizeInfo", function(push)
    if push.get then account():SetPrizeInfo(Network.ToRecord("Protocol.PrizeInfoSimple", push.get)) end
    if push.cost then account():Cost(Network.ToRecord("Protocol.PrizeInfoSimple", push.cost)) end
end)

-- A logout takes every screen away; the login procedure then opens the login window again.
Eventer.Listen("ClearUIStack", function()
    local open = { table.unpack(UI.stack) }
    for place = #open, 1, -1 do UI.Close(open[place].name) end
end)

Eventer.Listen("Game_Logout", function() Session.user = nil end)

-- The server ends the session when the account logs in somewhere else or an administrator sends it away. The box
-- tells why, and its button takes the player back to the login window, where the account can enter again; the host's
-- own handling of this message would leave the game. Any other reason changes nothing.
local KICK_OUT = 15020
local ErrorCode = Protocol.ErrorCode
-- From a kick-out to the logout that follows it, the code that the server gave.
local kickedOut = false
local kickCode = 0

local function stopAsking()
    Eventer.Fire("StopPing")
    Eventer.Fire("StopHeartbeat")
end

Network.Listen(KICK_OUT, "KickOut", function(kick)
    local code = kick.error
    if code ~= ErrorCode.LOGIN_ELSEWHERE.Value and code ~= ErrorCode.KICKOUT_BYGM.Value then return end
    -- The server closes the connection next. With this as the last error the host does not connect again by itself,
    -- and nothing more is sent on the session that ended: not even the logout's request, which the server would
    -- refuse with a box at the login window.
    kickedOut = true
    kickCode = code
    QVClient.QVNetManager.Ins:RecordCommonError(code, "KickOut")
    ZR.PlatformSDK.GetIns().logined = false
    stopAsking()
    -- The battle is no longer this client's: behind the box it stands as it was when the account was taken.
    if QVClient.Battle.BattleDataManager.Ins.IfInBattlePhaseNow then QVClient.Battle.BattleAPI.Hold() end
    UI.ShowMessage(UI.NoticeTitle(), UI.ErrorText(code), function() ZR.ZRRoot.Instance:Logout() end)
end)

-- A ping that left between the server's close and its word opens a connection again, as any request does, and the
-- host starts the pings with each connection: for a session that has ended they stay stopped, and the connection,
-- which nothing will use, is closed. The ping's send forgot why the session ended: it is marked again first, so that
-- the host does not connect once more when this connection ends, nor a silent one lingers until it counts as lost.
Eventer.Listen("StartPing", function()
    if not kickedOut then return end
    stopAsking()
    QVClient.QVNetManager.Ins:RecordCommonError(kickCode, "KickOut")
    ZR.ZRNetClient.Instance:GetNetManager():CloseConnect(true)
end)
Eventer.Listen("Game_Logout", function() kickedOut = false end)
