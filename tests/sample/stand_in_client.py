"""An account's connection to the stand-in game server in the same process, for the server's tests: what the server
sends is written into a list and decoded, and each request answers with the messages that it brought.

The test puts the build's generated/python and sample/server on the path before it imports this.
"""

import struct

import frames
import game


class Taker:
    """The connection's socket: it keeps the frames sent, and a None where the connection was cut."""

    def __init__(self):
        self.frames = []

    def send(self, frame, coded=True):
        self.frames.append(frame)

    def cut(self):
        self.frames.append(None)

    def close(self, status=None):
        """A close ends what reaches the client, as a cut does."""
        self.frames.append(None)

    def abort(self):
        self.frames.append(None)


def decode(frame):
    """A frame as (message id, record); the record is None for an id that has none."""
    (message_id,) = struct.unpack_from("<H", frame, frames.HEADER.size)
    _, rest = frames.split_string(frame[frames.HEADER.size + 2 :])
    _, rest = frames.split_string(rest)
    kind = frames.record_class(message_id)
    return message_id, kind and kind.FromString(rest[4:])


class Client:
    """One account's connection, and what it has been sent."""

    def __init__(self, server, user, token=""):
        self.server, self.user, self.token = server, user, token
        self.connect()
        self.messages = []

    def connect(self):
        self.connection = game.Connection(self.server, Taker())
        self.connection.user = self.user
        self.server.connections.append(self.connection)

    def cut(self):
        self.server.connections.remove(self.connection)

    def exchange(self, message_id, record=None, order=0):
        """The messages that the request brought, as (id, record)."""
        self.connection.answer(frames.Request(message_id, order, self.user, self.token, record, 0))
        return self.received()

    def ask(self, message_id, record=None, order=0):
        """The ids of the messages that the request brought."""
        return [message_id for message_id, _ in self.exchange(message_id, record, order)]

    def take(self):
        """The ids of the messages that came since, up to a cut, after which nothing reaches the client."""
        return [message_id for message_id, _ in self.received()]

    def received(self):
        sent = self.connection.socket.frames
        new = [decode(frame) for frame in sent[: sent.index(None) if None in sent else len(sent)]]
        sent.clear()
        self.messages += new
        return new

    def last(self, message_id):
        """The newest record of that id."""
        return next(record for id, record in reversed(self.messages) if id == message_id)
