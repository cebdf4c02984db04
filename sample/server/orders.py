"""What a test can tell the server. An order is a method's name and, as a JSON object, its arguments:

    push {"id": 25015, "record": {"overtime": 30}}

The answer is {"result": ...} or {"error": "..."}. Records are in protobuf's JSON form, with the schema's field names.
Where an order takes `connection`, that counts the open connections from the oldest; the default is the newest.
"""

import asyncio
import json

import frames
from google.protobuf import json_format
from websocket import NORMAL_CLOSE
from wire import ID

PATIENCE_SECONDS = 30


async def until(condition):
    async with asyncio.timeout(PATIENCE_SECONDS):
        while not condition():
            await asyncio.sleep(0.002)


def describe(request):
    record = request.record
    as_json = None if record is None else json_format.MessageToDict(record, preserving_proto_field_name=True)
    return vars(request) | {"record": as_json}


class Orders:
    def __init__(self, game):
        self._game = game

    async def obey(self, line):
        name, _, arguments = line.strip().partition(" ")
        try:
            result = getattr(self, name)(**json.loads(arguments or "{}"))
            return {"result": await result if asyncio.iscoroutine(result) else result}
        except Exception as failure:
            return {"error": f"{name}: {failure!r}"}

    # Sending.

    def push(self, id, record=None, order=None, connection=-1):
        kind = frames.record_class(id)
        self._game.connections[connection].send(id, kind and json_format.ParseDict(record or {}, kind()), order)

    def announce(self, id, content, circleTimes=1, connection=-1):
        """A scrolling announcement, shown `circleTimes` times."""
        record = {"id": id, "content": content, "circleTimes": circleTimes}
        self.push(ID.ANNOUNCE_LAMP_PUSH, record, connection=connection)

    def withdraw(self, id, connection=-1):
        """Takes back the scrolling announcement with that id."""
        self.push(ID.ANNOUNCE_LAMP_CANCEL, {"id": id}, connection=connection)

    def push_frame(self, hex, connection=-1):
        """Any bytes as one WebSocket message."""
        self._game.connections[connection].send_frame(bytes.fromhex(hex))

    def push_bytes(self, hex, count=1, connection=-1):
        """Any bytes, without WebSocket framing."""
        self._game.connections[connection].socket.writer.write(bytes.fromhex(hex) * count)

    def close(self, status=NORMAL_CLOSE, after=(), connection=-1):
        """`after` is a burst of pushes that come right before the close."""
        for message in after:
            self.push(**message, connection=connection)
        self._game.connections[connection].socket.close(status)

    def cut(self, connection=-1):
        self._game.connections[connection].socket.cut()

    # What happens to the next `count` messages of an id that the server sends.

    def drop(self, id, count=1):
        """It takes its order number, and is lost."""
        self._game.mishaps.replies[id] += [("drop", None)] * count

    def repeat(self, id, count=1):
        """It goes out twice, with one order number."""
        self._game.mishaps.replies[id] += [("repeat", None)] * count

    def skip(self, id, count=1):
        """It leaves an order number out."""
        self._game.mishaps.replies[id] += [("skip", None)] * count

    def delay(self, id, seconds=None, count=1):
        """Without a time, it waits for `release`."""
        self._game.mishaps.replies[id] += [("delay", seconds)] * count

    def release(self):
        self._game.release()

    # What happens to the next `count` requests of an id.

    def ignore(self, id, count=1):
        self._game.mishaps.requests[id] += [("ignore", None)] * count

    def reject(self, id, error="BAND_MESSAGE", count=1):
        """It is answered by a common error, given by name or number."""
        self._game.mishaps.requests[id] += [("reject", error)] * count

    # Until told otherwise.

    def handshake(self, mode):
        """A held handshake waits for the next mode, so that a test can act while the client is still connecting."""
        if mode not in ("accept", "refuse", "stall", "hold"):
            raise ValueError(mode)
        self._game.mishaps.handshake = mode

    def silence(self, on=True):
        """No request is answered."""
        self._game.mishaps.silent = on

    # Questions.

    async def received(self, id=None, count=0):
        """The requests so far, or those of one id, once there are at least `count`."""

        def matching():
            return [request for request in self._game.received if id in (None, request.id)]

        await until(lambda: len(matching()) >= count)
        return [describe(request) for request in matching()]

    async def connections(self, count=None):
        """How many are open; with `count`, once it is that many."""
        await until(lambda: count in (None, len(self._game.connections)))
        return len(self._game.connections)
