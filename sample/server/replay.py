"""The packaged replays: a battle played against the stand-in server, in-process, and kept as the client keeps what it
receives, so that the client can play a stage from the file alone.

A ".rec" file is one protobuf `BattleRecord`: a unit for each recorded message, holding its id and the whole message
as it arrived (the 8-byte header, the id, the two leading strings and the payload), padded with zero bytes to 72.
"""

import struct

import frames
import game
import wire
from wire import ID

#: The messages that a client records.
RECORDED = {
    ID.BATTLE_START_REP,
    ID.CHANGE_CARD_REP,
    ID.DEPLOYMENT_START_REP,
    ID.FIGHT_START_REP,
    ID.BATTLE_END_REP,
    ID.DEAL_STEP_REP,
    ID.FIGHT_STEP_REP,
    ID.BATTLE_RECONNECTION_REP,
}
SHORTEST_MESSAGE = 72
RECORDER = "recorder"
ROUNDS = 2
SEEDS_TRIED = 50


class Taker:
    """A socket that keeps what the server sends."""

    def __init__(self):
        self.frames = []

    def send(self, frame, coded=True):
        self.frames.append(frame)


def message_id(frame):
    return struct.unpack_from("<H", frame, frames.HEADER.size)[0]


def unit_bytes(frame):
    return frame + bytes(max(0, SHORTEST_MESSAGE - len(frame)))


def play(seed, stage, chapter=0, deck=1):
    """Plays a short battle of the stage against the server, putting the cheapest unit it can each round. Answers the
    frames that the player received, and the battle's room."""
    server = game.GameServer("")
    server.battle_settings.seed = seed
    server.battle_settings.scenario = "short"
    connection = game.Connection(server, Taker())
    connection.user = RECORDER
    server.connections.append(connection)

    def ask(message_id, record=None):
        connection.answer(frames.Request(message_id, 0, RECORDER, "", record, 0))

    ask(ID.CREATE_PVEROOM_REQ, wire.CreatePVERoomRequest(did=deck, cid=chapter, sid=stage))
    ask(ID.BATTLE_READY_REQ, wire.BattleReadyRequest())
    room = connection.player.battle
    ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
    seat = room.seats[0]
    while not room.is_over and room.round <= ROUNDS:
        ask(ID.DEPLOYMENT_COMPLETE_REQ, wire.DeploymentCompleteRequest(action=cheapest_put(room.duel.sides[seat.side])))
    return connection.socket.frames, room


def cheapest_put(side):
    free = [index for index in range(6) if index not in side.board]
    units = sorted((card for card in side.hand if not card.card.spell and card.cost <= side.mana), key=lambda c: c.cost)
    if not units or not free:
        return []
    return [wire.DeployActionSimple(type=wire.DeployActionSimple.PUT, index=free[0], cardUid=units[0].uid)]


def record(stage, chapter=0):
    """The ".rec" file of a battle of the stage that ends in its second round, from the first seed that gives one."""
    for seed in range(1, SEEDS_TRIED + 1):
        sent, room = play(seed, stage, chapter)
        if room.is_over and room.round == ROUNDS:
            units = [
                wire.BattleRecordUnit(msgid=message_id(frame), msgInfo=unit_bytes(frame))
                for frame in sent
                if message_id(frame) in RECORDED
            ]
            return wire.BattleRecord(battleInfo=units).SerializeToString()
    raise RuntimeError(f"no seed up to {SEEDS_TRIED} gives a battle of stage {stage} that ends in round {ROUNDS}")


def packaged(catalogue):
    """The packaged replays by their paths in the packs: one for each stage whose battle is played from a record. The
    rehearsal's record is written by hand; the others are played against the server."""
    import rehearsal

    return {
        f"Rec/pve_{stage}.rec": rehearsal.record() if stage == rehearsal.STAGE else record(stage)
        for stage in catalogue.script_stages()
    }
