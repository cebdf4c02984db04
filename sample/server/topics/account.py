"""Entering the game, and staying in it: the entry, the heartbeat, the settings, gift codes and the logout."""

import time

import wire
from topics import battle
from topics.holdings import GIFT_CODE, entry_state, player_name
from wire import ID, ErrorCode

#: What the sample's one gift code grants: once for each account.
GIFT_GOLD = 500

#: The genders that a player may be given: him and her.
GENDERS = (0, 1)


def clock(connection):
    """The server's time, and its zone in hours east of Greenwich, which tests may change."""
    return wire.TimeStampSimple(time=int(time.time()), zone=connection.server.clock_zone)


def on_ping(connection, request):
    connection.send(ID.PINGPONG, wire.PingPong())


def on_enter_game(connection, request):
    # A client that starts its numbering afresh is a new start of the program: whatever it waited for has ended with
    # the one before. One that goes on from a number resumes its session, and waits again where it was.
    resumed = connection.acknowledged > 0
    if not resumed:
        battle.leave_queue(connection)
    reply = wire.EnterGameResponse(
        error=ErrorCode.SUCCESS, timestamp=clock(connection), **entry_state(connection), **running_battle(connection)
    )
    connection.send(ID.ENTER_GAME_REP, reply)
    if resumed:
        battle.rejoin_queue(connection)


def on_heartbeat(connection, request):
    connection.send(ID.HEARTBEAT_REP, wire.HeartbeatRep(timestamp=clock(connection)))


def on_reconnect(connection, request):
    reply = wire.LogicReconnectionResponse(error=ErrorCode.SUCCESS, **running_battle(connection))
    connection.send(ID.LOGIC_RECONNECTION_REP, reply)
    battle.rejoin_queue(connection)


def on_edit_setting(connection, request):
    """Keeps the settings as sent, and answers with them."""
    player = connection.player
    if request.HasField("setting"):
        player.setting = request.setting
    connection.send(ID.EDIT_SETTING_REP, wire.EditSettingResponse(error=ErrorCode.SUCCESS, setting=player.setting))


def on_gift_code(connection, request):
    """The sample's one code grants gold once; then the account has used it, and any other code is unknown."""
    player = connection.player
    code = request.giftCode
    if code != GIFT_CODE:
        error = ErrorCode.GIFTCODE_INVALID
    elif code in player.gift_codes:
        error = ErrorCode.GIFTCODE_USED
    else:
        error = ErrorCode.SUCCESS
        player.gift_codes.add(code)
        player.gold += GIFT_GOLD
    connection.send(ID.EXCHANGE_GIFTCODE_REP, wire.ExchangeGiftCodeResponse(error=error))
    if error == ErrorCode.SUCCESS:
        prize = wire.PrizeInfoSimple(
            prize=[wire.PrizeInfoSimple.PrizeSimple(itemId=1, count=GIFT_GOLD)],
            money=wire.MoneySimple(gold=player.gold),
        )
        connection.send(ID.PUSH_PRIZE_INFO, wire.PushPrizeInfo(get=prize))


def on_logout(connection, request):
    """The client leaves, and waits for no opponent any more; it closes the connection itself."""
    battle.leave_queue(connection)


def on_set_player_name(connection, request):
    """Keeps the gender that the naming window chose, for the next entry, and names the traveller, whom the stories
    then ask no more. The window asks no name of its own, so one asked for is not taken. Any gender but him (0) and
    her (1) is refused, and names nobody."""
    player = connection.player
    if request.HasField("gender") and request.gender not in GENDERS:
        error = ErrorCode.UP_PARAM_ERROR
    else:
        error = ErrorCode.SUCCESS
        player.named = True
        if request.HasField("gender"):
            player.gender = request.gender
    reply = wire.SetPlayerNameResponse(error=error, name=player_name(connection), gender=player.gender)
    connection.send(ID.SET_PLAYERNAME_REP, reply)


def on_story_skip(connection, request):
    """A story was skipped; the game keeps no story progress, so it answers nothing. Kept only in the list of what was
    received."""


def running_battle(connection):
    """The fields by which a reply says that there is a battle to return to: one under way, or one that ended while
    the player was away, whose end it has yet to be told."""
    battle = connection.player.battle
    seat = battle and battle.seat_of(connection.user)
    if not battle or not seat or (battle.is_over and seat.untold_end is None):
        return {}
    token = battle.token_of(connection.user)
    return dict(battleRoomType=battle.room_type, battleAccountToken=token, battleRoomToken=battle.room_token)


HANDLERS = {
    ID.PINGPONG: on_ping,
    ID.ENTER_GAME_REQ: on_enter_game,
    ID.HEARTBEAT_REQ: on_heartbeat,
    ID.LOGIC_RECONNECTION_REQ: on_reconnect,
    ID.EDIT_SETTING_REQ: on_edit_setting,
    ID.EXCHANGE_GIFTCODE_REQ: on_gift_code,
    ID.LOGOUT: on_logout,
    ID.SET_PLAYERNAME_REQ: on_set_player_name,
    ID.STORY_SKIP_REQ: on_story_skip,
}
