"""The sample's pictures, drawn from code when the sample is built, so that no picture is kept in the repository.

Each is a small PNG of soft shapes: a moor under a dusk sky, mist, a star, and the grounds of the two battlefields.
"""

import math
import struct
import zlib
from collections.abc import Callable

Colour = tuple[int, int, int, int]
Painter = Callable[[float, float], Colour]  # from a point in 0..1, y up, to RGBA


def png(width: int, height: int, paint: Painter) -> bytes:
    """An 8-bit RGBA PNG. Rows are written from the top, as the format has them."""
    rows = bytearray()
    for row in range(height):
        rows.append(0)
        y = 1 - (row + 0.5) / height
        for column in range(width):
            rows.extend(bytes(_clamped(paint((column + 0.5) / width, y))))

    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"".join(
        [
            b"\x89PNG\r\n\x1a\n",
            chunk(b"IHDR", header),
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)),
            chunk(b"IEND", b""),
        ]
    )


def _clamped(colour: Colour) -> Colour:
    return tuple(max(0, min(255, round(channel))) for channel in colour)


def _mix(a: Colour, b: Colour, t: float) -> Colour:
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _hills(x: float) -> float:
    """The skyline of the moor, between 0.25 and 0.5."""
    return 0.36 + 0.07 * math.sin(x * 5.1 + 0.4) + 0.04 * math.sin(x * 13.7 + 1.9)


def moor(x: float, y: float) -> Colour:
    if y > _hills(x):
        return _mix((222, 140, 96, 255), (58, 52, 96, 255), (y - 0.3) / 0.7)
    heather = 0.5 + 0.5 * math.sin(x * 61 + y * 23) * math.sin(x * 17 - y * 41)
    return _mix((46, 58, 40, 255), (92, 60, 88, 255), heather * 0.6 + (0.4 - y))


def mist(x: float, y: float) -> Colour:
    band = math.exp(-(((y - 0.5) / 0.22) ** 2)) * (0.75 + 0.25 * math.sin(x * 9.3))
    return (236, 240, 244, 200 * band)


def star(x: float, y: float) -> Colour:
    dx, dy = x - 0.5, y - 0.5
    distance = math.hypot(dx, dy)
    rays = abs(math.cos(math.atan2(dy, dx) * 2.5)) ** 8
    glow = max(0.0, 1 - distance / (0.18 + 0.3 * rays))
    return (255, 236, 170, 255 * glow)


def logo_page(x: float, y: float) -> Colour:
    """The upper fifth is a progress bar; the rest a lantern on a band, the updater's logo."""
    if y > 0.8:
        return _mix((80, 150, 110, 255), (170, 220, 150, 255), x)
    lantern = math.hypot((x - 0.5) * 3, (y - 0.4) * 1.2)
    if lantern < 0.28:
        return _mix((255, 220, 120, 255), (230, 150, 60, 255), lantern / 0.28)
    return _mix((40, 46, 60, 255), (70, 80, 104, 0), abs(y - 0.4) / 0.4)


def ground(wet: float) -> Painter:
    """Peat for a dry field, with more standing water the wetter it is."""

    def paint(x: float, y: float) -> Colour:
        water = math.sin(x * 11 + math.sin(y * 7) * 2) * math.sin(y * 9 - x * 3)
        if water > 1 - wet:
            return (70, 96, 110, 255)
        return _mix((66, 48, 34, 255), (104, 86, 52, 255), 0.5 + 0.5 * math.sin(x * 40) * math.sin(y * 37))

    return paint


def draw() -> dict[str, bytes]:
    """The pictures by their paths in the content."""
    return {
        "BeforeUpdate/page.png": png(96, 40, logo_page),
        "Main/moor.png": png(256, 144, moor),
        "Main/mist.png": png(128, 32, mist),
        "Main/star.png": png(32, 32, star),
        "Battle/peat.png": png(128, 128, ground(0.15)),
        "Battle/fen.png": png(128, 128, ground(0.55)),
    }
