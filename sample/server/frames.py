"""The game's frames (docs/formats.md): requests taken apart, and the server's messages put together."""

import struct
from dataclasses import dataclass

import wire
from websocket import ProtocolError

HEADER = struct.Struct("<iI")
CHANNELS = {"logic": range(10001, 19999), "battle": range(20001, 29999)}


def channel_of(message_id):
    """None for an id that travels without an order number."""
    return next((name for name, ids in CHANNELS.items() if message_id in ids), None)


def record_class(message_id):
    """None for an id without a known record."""
    try:
        return wire.RECORDS.get(wire.ID(message_id).name)
    except ValueError:
        return None


@dataclass
class Request:
    id: int
    order: int
    user: str
    token: str
    record: object
    size: int  # of the whole WebSocket message, padding included

    @classmethod
    def parse(cls, message):
        length, order = HEADER.unpack_from(message)
        body = message[HEADER.size :][:length]
        if len(body) != length:
            raise ProtocolError("a frame is shorter than its header says")
        (message_id,) = struct.unpack_from("<H", body)
        user, rest = split_string(body[2:])
        # An empty token is left out altogether, so only the payload's count tells whether there is one.
        token, rest = split_string(rest) if rest and not is_payload(rest) else ("", rest)
        if rest and not is_payload(rest):
            raise ProtocolError("a payload does not end with its frame")
        kind = record_class(message_id)
        return cls(message_id, order, user, token, kind and kind.FromString(rest[4:]), len(message))


def split_string(data):
    end = 2 + struct.unpack_from("<H", data)[0]
    return data[2:end].decode(), data[end:]


def is_payload(data):
    return len(data) >= 4 and struct.unpack_from("<i", data)[0] == len(data) - 4


def string(text):
    data = text.encode()
    return struct.pack("<H", len(data)) + data


def build(message_id, order, user, record):
    """The client skips the two leading strings. Ours are the user's id and an empty one."""
    body = struct.pack("<H", message_id) + string(user) + string("")
    if record is not None:
        payload = record.SerializePartialToString()
        body += struct.pack("<i", len(payload)) + payload
    return HEADER.pack(len(body), order) + body
