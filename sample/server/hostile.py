"""Well-formed records with hostile values, made from the schema's descriptors: lengths, counts, ids and indices at
their edges, negative and huge numbers, empty and overlong texts, and enumerators that the schema does not know.

Each field is coded by hand, so that what the protobuf classes refuse to hold (an unknown enumerator of a closed enum,
a duplicated single field) still goes out, as a peer could send it. The same seed makes the same bytes.
"""

import math
import random
import struct

from google.protobuf.descriptor import FieldDescriptor as F

# A record larger than this gets no more fields: the frames stay well below what any transport refuses.
BUDGET = 256 * 1024
DEEPEST = 4

SIGNED32 = [
    0,
    1,
    -1,
    2,
    -2,
    3,
    7,
    10,
    99,
    100,
    127,
    128,
    255,
    256,
    1000,
    9999,
    32767,
    32768,
    65535,
    65536,
    1 << 24,
    2**31 - 1,
    -(2**31),
    2**31 - 2,
    -(2**31) + 1,
    -100,
    -65536,
    123456789,
]
SIGNED64 = SIGNED32 + [
    2**32,
    2**32 - 1,
    2**53,
    2**53 + 1,
    2**63 - 1,
    -(2**63),
    1 << 40,
    10**15,
    -(10**15),
]
UNSIGNED32 = [0, 1, 2, 7, 100, 255, 256, 65535, 65536, 2**31 - 1, 2**31, 2**32 - 1, 2**32 - 2]
UNSIGNED64 = UNSIGNED32 + [2**32, 2**53, 2**63 - 1, 2**63, 2**64 - 1]
REALS = [
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    1e-45,
    1e-38,
    3.4e38,
    -3.4e38,
    1e10,
    2.0**31,
    -(2.0**31),
    1e308,
    -1e308,
    math.inf,
    -math.inf,
    math.nan,
]
UNKNOWN_ENUMERATORS = [-1, 999, 9999, 2**31 - 1, -(2**31), 65536]
TEXTS = [
    "",
    " ",
    "0",
    "-1",
    "99999999999999999999",
    "{0}",
    "{1}{2}{99}",
    "{",
    "}",
    "%s%s%n%x",
    "\\",
    "'\"",
    "\n\r\t",
    "..",
    "../../../../etc/passwd",
    "/",
    "C:\\Windows",
    "nil",
    "null",
    "<b>",
    "</color>",
    "<color=#ff0000>",
    "[ff0000]",
    "\u202e\u200b\ufeff",
    "\U0001f600" * 3,
    "\u4e2d\u6587",
    "e\u0301" * 5,
    "\x00",
    "a\x00b",
    "\ud7ff\ue000\uffff",
    "#" * 255,
    "#" * 256,
    "x" * 65535,
    "\u4e2d" * 21846,
    "y" * 70000,
]


def varint(value):
    value &= (1 << 64) - 1
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def zigzag(value, bits):
    return ((value << 1) ^ (value >> (bits - 1))) & ((1 << bits) - 1)


def key(number, wire_type):
    return varint(number << 3 | wire_type)


def delimited(data):
    return varint(len(data)) + data


class Maker:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.size = 0

    def count(self, depth):
        """How many items a repeated field gets."""
        top = [0, 1, 2, 3, 5, 8, 16, 64, 256, 1000, 4096] if depth == 0 else [0, 1, 2, 3, 8, 32]
        return self.rng.choice(top)

    def scalar(self, field):
        """The field's value as it is coded, with its wire type."""
        rng, kind = self.rng, field.type
        if kind in (F.TYPE_INT32, F.TYPE_INT64):
            return 0, varint(rng.choice(SIGNED32 if kind == F.TYPE_INT32 else SIGNED64))
        if kind in (F.TYPE_UINT32, F.TYPE_UINT64):
            return 0, varint(rng.choice(UNSIGNED32 if kind == F.TYPE_UINT32 else UNSIGNED64))
        if kind in (F.TYPE_SINT32, F.TYPE_SINT64):
            bits = 32 if kind == F.TYPE_SINT32 else 64
            value = rng.choice(SIGNED32 if bits == 32 else SIGNED64)
            return 0, varint(zigzag(max(min(value, 2 ** (bits - 1) - 1), -(2 ** (bits - 1))), bits))
        if kind == F.TYPE_BOOL:
            return 0, varint(rng.choice([0, 1, 1, 0, 2, 255]))
        if kind == F.TYPE_ENUM:
            known = [value.number for value in field.enum_type.values]
            return 0, varint(rng.choice(known) if known and rng.random() < 0.7 else rng.choice(UNKNOWN_ENUMERATORS))
        if kind == F.TYPE_FIXED32:
            return 5, struct.pack("<I", rng.choice(UNSIGNED32))
        if kind == F.TYPE_SFIXED32:
            return 5, struct.pack("<i", rng.choice(SIGNED32))
        if kind == F.TYPE_FIXED64:
            return 1, struct.pack("<Q", rng.choice(UNSIGNED64))
        if kind == F.TYPE_SFIXED64:
            return 1, struct.pack("<q", rng.choice(SIGNED64))
        if kind == F.TYPE_FLOAT:
            value = rng.choice(REALS)
            return 5, struct.pack("<f", value if not math.isfinite(value) or abs(value) < 3.4e38 else math.inf)
        if kind == F.TYPE_DOUBLE:
            return 1, struct.pack("<d", rng.choice(REALS))
        if kind == F.TYPE_STRING:
            return 2, delimited(self.text())
        if kind == F.TYPE_BYTES:
            return 2, delimited(bytes(rng.getrandbits(8) for _ in range(rng.choice([0, 1, 4, 16, 255, 4096]))))
        raise ValueError(f"no value for the type {kind}")

    def text(self):
        if self.rng.random() < 0.08:
            # Not UTF-8: a peer's bytes need not be.
            return bytes([0xFF, 0xFE, 0xC0, 0x80, 0xED, 0xA0, 0x80, 0xE4, 0xB8])[: self.rng.randrange(1, 10)]
        return self.rng.choice(TEXTS).encode("utf-8", "surrogatepass")

    def value(self, field, depth):
        if field.type == F.TYPE_MESSAGE:
            return 2, delimited(self.record(field.message_type, depth + 1))
        if field.type == F.TYPE_GROUP:
            raise ValueError("groups are not sent")
        return self.scalar(field)

    def record(self, descriptor, depth=0):
        """The coded record, its fields in a random order, each present or not."""
        if depth > DEEPEST:
            return b""
        out = bytearray()
        fields = list(descriptor.fields)
        self.rng.shuffle(fields)
        for field in fields:
            required = field.label == F.LABEL_REQUIRED
            if self.size > BUDGET and not required:
                continue
            if not required and self.rng.random() < 0.25:
                continue
            if field.label == F.LABEL_REPEATED:
                items = []
                for _ in range(self.count(depth)):
                    if self.size > BUDGET:
                        break
                    items.append(self.value(field, depth))
                    self.size += len(items[-1][1])
                packable = field.type not in (F.TYPE_MESSAGE, F.TYPE_STRING, F.TYPE_BYTES)
                if packable and field.GetOptions().packed:
                    out += key(field.number, 2) + delimited(b"".join(data for _, data in items))
                else:
                    for wire_type, data in items:
                        out += key(field.number, wire_type) + data
            else:
                # Now and then a single field comes twice, of which the last counts.
                for _ in range(2 if self.rng.random() < 0.05 else 1):
                    wire_type, data = self.value(field, depth)
                    self.size += len(data)
                    out += key(field.number, wire_type) + data
        return bytes(out)


class Coded:
    """Bytes that `frames.build` sends as a record."""

    def __init__(self, data):
        self.data = data

    def SerializePartialToString(self):
        return self.data


def record(kind, seed):
    """A hostile record of the protobuf class, coded."""
    return Coded(Maker(seed).record(kind.DESCRIPTOR))
