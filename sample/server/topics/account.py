"""Entering the game, and staying in it."""

import wire
from topics.holdings import entry_state
from wire import ID, ErrorCode


def on_ping(connection, request):
    connection.send(ID.PINGPONG, wire.PingPong())


def on_enter_game(connection, request):
    reply = wire.EnterGameResponse(error=ErrorCode.SUCCESS, **entry_state(connection), **running_battle(connection))
    connection.send(ID.ENTER_GAME_REP, reply)


def on_reconnect(connection, request):
    reply = wire.LogicReconnectionResponse(error=ErrorCode.SUCCESS, **running_battle(connection))
    connection.send(ID.LOGIC_RECONNECTION_REP, reply)


def running_battle(connection):
    """The fields by which a reply says that there is a battle to return to."""
    battle = connection.player.battle
    if not battle or battle.is_over:
        return {}
    return dict(battleRoomType=battle.room_type, battleAccountToken=battle.token, battleRoomToken=battle.room_token)


HANDLERS = {ID.PINGPONG: on_ping, ID.ENTER_GAME_REQ: on_enter_game, ID.LOGIC_RECONNECTION_REQ: on_reconnect}
