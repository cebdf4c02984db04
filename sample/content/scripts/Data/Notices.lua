-- What the server says unasked about battles, as events for the screens.

Notices = {
    --- Whether the host wants the waiting mark shown.
    isWaiting = false,
}

Network.Listen(15003, "PushPVEComplete", function(message)
    Eventer.Fire("Notice_StageComplete", message.chapter, message.stage, message.isWin)
end)

Network.Listen(25015, "PushBattleWaiting", function(message)
    Eventer.Fire("Notice_BattleWaiting", message.token, message.roomToken, message.roomType)
end)

Eventer.Listen("ShowCommonWaiting", function() Notices.isWaiting = true end)
Eventer.Listen("CloseCommonWaiting", function() Notices.isWaiting = false end)
