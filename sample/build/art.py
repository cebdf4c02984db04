"""The sample's pictures, drawn from code when the sample is built, so that no picture is kept in the repository.

Each is a small PNG of soft shapes: a moor under a dusk sky, mist, a star, the grounds of the two battlefields,
framed card pictures of the moor and the fen, the emblems of the gallery, a lantern, a banner in two languages, an
ember, the frames, buttons and moth sigil of the screens, a tor under the moon, the tutorial's arrow and ring, and the
marks of the tower's map (a mark for each kind of level, the stones they stand on and the climber), the camp's peat
fire and the event's cairn; besides them one
short film of mist over the moor, one mesh, a tuft of grass, on which the quality test
measures the device, and the battle's figures: two heroes and two units, each skinned on two bones with the clips
"Idle", "Attack" and "Hit", and a tile and a face-down card.
"""

import base64
import json
import math
import struct
import subprocess
import tempfile
import zlib
from collections.abc import Callable
from pathlib import Path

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


#: How far the skyline blends the hills into the sky, as a share of the picture's height: about one row of the moor's
#: picture, so that its edge does not show as steps when the picture fills a screen.
_SKYLINE_BLEND = 1 / 144


def moor(x: float, y: float) -> Colour:
    sky = _mix((222, 140, 96, 255), (58, 52, 96, 255), (y - 0.3) / 0.7)
    heather = 0.5 + 0.5 * math.sin(x * 61 + y * 23) * math.sin(x * 17 - y * 41)
    hills = _mix((46, 58, 40, 255), (92, 60, 88, 255), heather * 0.6 + (0.4 - y))
    return _mix(hills, sky, (y - _hills(x)) / _SKYLINE_BLEND + 0.5)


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
    glow = _mix((255, 220, 120, 255), (230, 150, 60, 255), lantern / 0.28)
    band = _mix((40, 46, 60, 255), (70, 80, 104, 0), abs(y - 0.4) / 0.4)
    # The lantern's rim blends over about one pixel of the 96 by 40 picture, so that it is round when shown large.
    return _mix(glow, band, (lantern - 0.28) / 0.03 + 0.5)


def ground(wet: float) -> Painter:
    """Peat for a dry field, with more standing water the wetter it is."""

    def paint(x: float, y: float) -> Colour:
        water = math.sin(x * 11 + math.sin(y * 7) * 2) * math.sin(y * 9 - x * 3)
        if water > 1 - wet:
            return (70, 96, 110, 255)
        return _mix((66, 48, 34, 255), (104, 86, 52, 255), 0.5 + 0.5 * math.sin(x * 40) * math.sin(y * 37))

    return paint


def granite(x: float, y: float) -> Colour:
    """Weathered granite in flat slabs, grey with lichen in the cracks."""
    crack = min(abs(math.sin(x * 9 + math.sin(y * 5))), abs(math.sin(y * 8 - x * 2)))
    if crack < 0.06:
        return (58, 74, 52, 255)
    speck = 0.5 + 0.5 * math.sin(x * 61) * math.sin(y * 57)
    return _mix((86, 88, 92, 255), (128, 126, 120, 255), speck)


def card(paint: Painter) -> Painter:
    """A card's art: the picture inside a thin frame of weathered brass."""

    def framed(x: float, y: float) -> Colour:
        edge = min(x, y, 1 - x, 1 - y)
        if edge < 0.05:
            return _mix((120, 92, 48, 255), (196, 160, 92, 255), edge / 0.05)
        return paint((x - 0.05) / 0.9, (y - 0.05) / 0.9)

    return framed


def emblem(kind: str) -> Painter:
    """A sprig of heather or a bell, on a transparent ground."""

    def paint(x: float, y: float) -> Colour:
        if kind == "heather":
            if any(math.hypot(x - 0.5 - side * 0.12, y - height) < 0.07 for side, height in _BUDS):
                return (168, 92, 170, 255)
            stem = abs(x - 0.5 - 0.1 * math.sin(y * 6)) < 0.04 and y < 0.8
            return (70, 110, 60, 255) if stem else (0, 0, 0, 0)
        if 0.2 < y < 0.85 and abs(x - 0.5) < 0.18 + 0.22 * (1 - y) ** 2:
            return _mix((250, 214, 120, 255), (180, 120, 50, 255), abs(x - 0.5) * 2.5)
        return (120, 80, 40, 255) if math.hypot(x - 0.5, y - 0.14) < 0.07 else (0, 0, 0, 0)

    return paint


_BUDS = [(-1, 0.62), (1, 0.7), (-1, 0.82), (1, 0.9)]


def side_by_side(left: Painter, right: Painter) -> Painter:
    """An atlas page of two square pictures."""
    return lambda x, y: left(x * 2, y) if x < 0.5 else right(x * 2 - 1, y)


def lantern(x: float, y: float) -> Colour:
    """A lantern's glow in a dark frame: the picture of the language menu."""
    glow = math.hypot((x - 0.5) * 2.2, (y - 0.45) * 1.4)
    if glow < 0.5:
        return _mix((255, 224, 130, 255), (220, 140, 60, 255), glow / 0.5)
    return (40, 46, 60, 255) if abs(x - 0.5) < 0.4 and 0.1 < y < 0.9 else (0, 0, 0, 0)


def banner(tint: Colour) -> Painter:
    """A ribbon whose stripes stand where a word would be written."""

    def paint(x: float, y: float) -> Colour:
        letters = 0.2 < x < 0.8 and 0.35 < y < 0.65 and math.sin(x * 70) > 0
        return (250, 246, 230, 255) if letters else _mix(tint, (30, 30, 40, 255), abs(y - 0.5))

    return paint


def _rounded(x: float, y: float, width: float, height: float, radius: float) -> float:
    """How far inside a rounded rectangle of that size, centred on 0, the point lies; negative outside."""
    dx, dy = abs(x) - width / 2 + radius, abs(y) - height / 2 + radius
    outside = math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0)
    return radius - outside


def _plate(fill: Colour, rim: Colour, aspect: float) -> Painter:
    """A rounded plate with a rim, for sliced frames: `aspect` is its width over its height."""

    def paint(x: float, y: float) -> Colour:
        inside = _rounded((x - 0.5) * aspect, y - 0.5, aspect * 0.96, 0.96, 0.3)
        if inside < 0:
            return (*rim[:3], 0)
        edge = min(1.0, inside / 0.02)
        colour = rim if inside < 0.08 else _mix(fill, (fill[0] * 0.8, fill[1] * 0.8, fill[2] * 0.8, 255), 0.5 - y)
        return (*colour[:3], 255 * edge)

    return paint


def sigil(x: float, y: float) -> Colour:
    """A moth with open wings above a small flame: the mark of the lantern keepers."""
    dx, dy = abs(x - 0.5), y - 0.5
    wing = (
        math.hypot((dx - 0.2) / 0.19, (dy - 0.08) / 0.24) < 1 or math.hypot((dx - 0.15) / 0.13, (dy + 0.2) / 0.14) < 1
    )
    body = math.hypot(dx / 0.05, (dy + 0.02) / 0.26) < 1
    eye = math.hypot(dx - 0.2, dy - 0.1) < 0.06
    if body:
        return (60, 42, 30, 255)
    if eye:
        return (250, 214, 120, 255)
    if wing:
        return _mix((236, 206, 150, 255), (176, 120, 70, 255), dx * 2.5)
    return (0, 0, 0, 0)


def check(x: float, y: float) -> Colour:
    """A tick, drawn as two thick strokes."""

    def stroke(ax: float, ay: float, bx: float, by: float) -> float:
        t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
        return math.hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay))

    distance = min(stroke(0.2, 0.5, 0.42, 0.25), stroke(0.42, 0.25, 0.82, 0.78))
    return (250, 226, 150, 255 * max(0.0, min(1.0, (0.11 - distance) / 0.03)))


def arrow(x: float, y: float) -> Colour:
    """A small downward wedge, for a drop-down."""
    inside = 0.3 < y < 0.65 and abs(x - 0.5) < (y - 0.3) * 0.9
    return (236, 226, 200, 255) if inside else (236, 226, 200, 0)


def disc(x: float, y: float) -> Colour:
    """A soft white disc that images tint: the day tokens and the handle of the drag area."""
    distance = math.hypot(x - 0.5, y - 0.5)
    return (255, 255, 255, 255 * max(0.0, min(1.0, (0.46 - distance) / 0.04)))


#: The screens' atlas page, 128 pixels square: each picture by its rectangle in pixels from the bottom left.
CHROME = {
    "frame": ((0, 64, 64, 64), _plate((38, 52, 44, 255), (176, 140, 78, 255), 1)),
    "button": ((64, 96, 64, 32), _plate((98, 74, 46, 255), (214, 176, 104, 255), 2)),
    "field": ((64, 64, 64, 32), _plate((24, 32, 28, 255), (110, 96, 66, 255), 2)),
    "sigil": ((0, 0, 64, 64), sigil),
    "check": ((64, 32, 32, 32), check),
    "arrow": ((96, 32, 32, 32), arrow),
    "disc": ((64, 0, 32, 32), disc),
}


def pointer(x: float, y: float) -> Colour:
    """The tutorial's arrow, pointing right: a shaft that slicing stretches and a head on its last quarter."""
    half = abs(y - 0.5)
    if x < 0.75:
        inside = 0.16 - half
        glow = max(0.0, 0.3 - half) / 0.3
    else:
        inside = (1 - x) * 1.8 - half
        glow = max(0.0, (1 - x) * 1.8 + 0.1 - half) / 0.5
    if inside > 0:
        return _mix((255, 214, 120, 255), (255, 246, 214, 255), inside * 6)
    return (255, 190, 90, 200 * glow * glow)


def ring(x: float, y: float) -> Colour:
    """A soft bright ring, that marks what the tutorial wants pressed."""
    distance = math.hypot(x - 0.5, y - 0.5)
    return (255, 226, 150, 255 * max(0.0, 1 - abs(distance - 0.4) / 0.06))


def chrome(x: float, y: float) -> Colour:
    for (left, bottom, width, height), paint in CHROME.values():
        u, v = (x * 128 - left) / width, (y * 128 - bottom) / height
        if 0 <= u < 1 and 0 <= v < 1:
            return paint(u, v)
    return (0, 0, 0, 0)


def _hash(a: float, b: float) -> float:
    """A repeatable value in 0..1 for a cell of a grid."""
    return (math.sin(a * 12.9898 + b * 78.233) * 43758.5453) % 1.0


#: The tor's slabs: the middle, half width and height of each, on the hill's crest.
_SLABS = [(0.46, 0.05, 0.16), (0.53, 0.045, 0.22), (0.6, 0.04, 0.13), (0.52, 0.09, 0.07)]


def tor(x: float, y: float) -> Colour:
    """A granite tor on a hill against the night, a low moon beside it and scattered stars."""
    hill = 0.3 + 0.1 * math.exp(-(((x - 0.53) / 0.28) ** 2))
    slab = any(
        _rounded((x - middle) * 2, y - hill - height / 2, half * 4, height, 0.03) > 0 for middle, half, height in _SLABS
    )
    if y < hill or slab:
        shade = 0.5 + 0.5 * math.sin(x * 53 + y * 17) * math.sin(y * 29)
        lit = 0.25 if slab and x < 0.5 else 0.0
        return _mix((20, 24, 28, 255), (60, 64, 74, 255), shade * 0.4 + lit + y * 0.5)
    moon = math.hypot((x - 0.2) * 2, y - 0.72)
    if moon < 0.09:
        return (244, 236, 210, 255)
    sky = _mix((40, 52, 86, 255), (10, 12, 30, 255), (y - 0.3) / 0.7)
    sky = _mix(sky, (120, 120, 140, 255), max(0.0, 0.25 - moon) * 1.2)
    column, row = math.floor(x * 48), math.floor(y * 24)
    if _hash(column, row) > 0.8:
        sx, sy = (column + _hash(row, column)) / 48, (row + _hash(column + 7, row)) / 24
        glint = max(0.0, 1 - math.hypot((x - sx) * 256, (y - sy) * 128) / 1.2)
        sky = _mix(sky, (230, 230, 255, 255), glint)
    return sky


def portrait(coat: Colour, skin: Colour, hair: Colour) -> Painter:
    """A story role standing to the waist: a head with hair over a rounded coat, on a transparent ground."""

    def paint(x: float, y: float) -> Colour:
        head = 0.16 - math.hypot((x - 0.5) * 2, (y - 0.76) * 1.0) * 0.5
        if head > 0:
            return hair if y > 0.8 and head < 0.05 else skin
        body = _rounded((x - 0.5) * 2, y - 0.3, 1.5, 0.7, 0.25)
        if body > 0 and y < 0.62:
            return _mix(coat, (0, 0, 0, 255), 0.3 * (0.62 - y))
        return (0, 0, 0, 0)

    return paint


def expression(smile: bool) -> Painter:
    """A mouth laid over a portrait's face: an arc up for a smile, down for a frown."""

    def paint(x: float, y: float) -> Colour:
        curve = 0.5 + (0.3 if smile else -0.3) * (1 - ((x - 0.5) * 2) ** 2)
        near = abs(y - curve) < 0.14 and 0.1 < x < 0.9
        return (120, 30, 40, 255) if near else (0, 0, 0, 0)

    return paint


def role_icon(coat: Colour, skin: Colour) -> Painter:
    """A role's head in a round frame, for the talk frame's side."""

    def paint(x: float, y: float) -> Colour:
        reach = math.hypot(x - 0.5, y - 0.5)
        if reach > 0.5:
            return (0, 0, 0, 0)
        if reach > 0.44:
            return (176, 140, 78, 255)
        return skin if math.hypot(x - 0.5, y - 0.58) < 0.22 else coat

    return paint


def _segment(x: float, y: float, ax: float, ay: float, bx: float, by: float) -> float:
    """How far the point lies from the segment between the two points."""
    t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
    return math.hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay))


def _blades(x: float, y: float, steel: Colour, hilt: Colour) -> Colour | None:
    """Two crossed blades with their hilts at the bottom."""
    for ax, bx in ((0.2, 0.8), (0.8, 0.2)):
        along = _segment(x, y, ax, 0.18, bx, 0.86)
        if along < 0.045:
            return hilt if y < 0.32 else steel
    return None


def _star(x: float, y: float, cx: float, cy: float, size: float) -> bool:
    """A five-pointed star's inside."""
    angle, reach = math.atan2(y - cy, x - cx), math.hypot(x - cx, y - cy)
    return reach < size * (0.55 + 0.45 * math.cos(5 * (angle - math.pi / 2)) ** 8)


def tower_mark(kind: str) -> Painter:
    """The mark of one kind of level on the tower's map, on a transparent ground."""

    def paint(x: float, y: float) -> Colour:
        if kind in ("fight", "elite"):
            if kind == "elite" and _star(x, y, 0.5, 0.82, 0.14):
                return (250, 214, 120, 255)
            steel = (214, 220, 226, 255) if kind == "fight" else (200, 96, 80, 255)
            return _blades(x, y * (1.15 if kind == "elite" else 1), steel, (120, 80, 40, 255)) or (0, 0, 0, 0)
        if kind == "boss":
            tower = abs(x - 0.5) < 0.16 + 0.08 * (0.5 - y) and 0.08 < y < 0.78
            merlon = 0.78 <= y < 0.9 and abs(x - 0.5) < 0.2 and math.sin((x - 0.3) * 26) > -0.2
            if math.hypot((x - 0.5) / 0.05, (y - 0.55) / 0.08) < 1:
                return (255, 120, 60, 255)
            return (58, 52, 66, 255) if tower or merlon else (0, 0, 0, 0)
        if kind == "event":
            for cy, rx, ry in ((0.2, 0.34, 0.12), (0.42, 0.26, 0.11), (0.62, 0.18, 0.1), (0.8, 0.1, 0.08)):
                if math.hypot((x - 0.5) / rx, (y - cy) / ry) < 1:
                    return _mix((176, 176, 160, 255), (96, 100, 96, 255), (0.5 - y + cy) * 2)
            return (0, 0, 0, 0)
        if kind == "shop":
            reach = math.hypot(x - 0.5, y - 0.48)
            if reach < 0.34:
                return (120, 90, 30, 255) if abs(reach - 0.25) < 0.03 else (232, 196, 92, 255)
            return (0, 0, 0, 0)
        if kind == "camp":
            logs = _segment(x, y, 0.2, 0.12, 0.8, 0.26) < 0.05 or _segment(x, y, 0.8, 0.12, 0.2, 0.26) < 0.05
            if logs:
                return (110, 70, 40, 255)
            flame = math.hypot((x - 0.5) / (0.24 * max(0.05, 1 - (y - 0.2) / 0.7)), (y - 0.38) / 0.5)
            if y > 0.2 and flame < 1:
                return _mix((255, 236, 140, 255), (230, 96, 40, 255), flame)
            return (0, 0, 0, 0)
        if kind == "chest":
            box = 0.18 < y < 0.62 and abs(x - 0.5) < 0.36
            lid = 0.62 <= y < 0.78 and abs(x - 0.5) < 0.36 - (y - 0.62) * 0.8
            if box or lid:
                band = abs(x - 0.5) < 0.05 or abs(y - 0.6) < 0.03
                return (226, 186, 84, 255) if band else (120, 78, 44, 255)
            return (0, 0, 0, 0)
        # The stone that a level stands on: a flat round stone, lighter towards its top.
        reach = math.hypot(x - 0.5, (y - 0.5) * 1.1)
        if reach < 0.46:
            return _mix((128, 136, 124, 255), (70, 78, 72, 255), reach / 0.46 + (0.5 - y) * 0.4)
        return (0, 0, 0, 0)

    return paint


def peat_fire(x: float, y: float) -> Colour:
    """The keeper of the tower's camp: a fire on a stack of cut peat turves, on a transparent ground."""
    for row, (left, right) in enumerate(((0.14, 0.86), (0.22, 0.78), (0.32, 0.68))):
        bottom = 0.06 + row * 0.12
        if bottom <= y < bottom + 0.11 and left < x < right:
            seam = math.sin((x - left) * 31 + row * 1.7) > 0.93
            return (52, 34, 24, 255) if seam else _mix((110, 72, 44, 255), (72, 46, 30, 255), (y - bottom) / 0.11)
    # A flame that bulges low and licks up to a point, its width swaying a little with the height.
    rise = (y - 0.4) / 0.56
    if 0 < rise < 1:
        width = 0.3 * math.sin(math.pi * rise**0.6) * (1 + 0.08 * math.sin(rise * 19))
        if abs(x - 0.5) < width:
            return _mix((255, 240, 150, 255), (226, 88, 36, 255), abs(x - 0.5) / width * 0.6 + rise * 0.5)
    return (0, 0, 0, 0)


def cairn(x: float, y: float) -> Colour:
    """The cairn of the tower's event: its stones heaped on the moor at dusk, with an offering of silver at its foot."""
    stones = tower_mark("event")((x - 0.5) * 1.8 + 0.5, (y - 0.12) * 1.25)
    if stones[3]:
        return stones
    if math.hypot((x - 0.7) / 0.04, (y - 0.14) / 0.025) < 1:
        return (226, 226, 236, 255)
    return moor(x, y * 0.8 + 0.1)


def climber(x: float, y: float) -> Colour:
    """The climber of the tower's map, standing: a head over a cloak that widens to its hem, twice as tall as wide."""
    if math.hypot((x - 0.5) / 0.22, (y - 0.82) / 0.11) < 1:
        return (232, 196, 164, 255)
    if 0.04 < y < 0.72 and abs(x - 0.5) < 0.1 + 0.32 * (0.72 - y):
        return _mix((128, 64, 150, 255), (70, 34, 90, 255), abs(x - 0.5) * 2)
    if 0.6 < y < 0.78 and abs(x - 0.5) < 0.2:
        return (96, 48, 116, 255)
    return (0, 0, 0, 0)


#: The marks of the tower's map by their file names.
TOWER_MARKS = ["fight", "elite", "boss", "event", "shop", "camp", "chest", "stone"]


def draw() -> dict[str, bytes]:
    """The pictures by their paths in the content."""
    return {
        "BeforeUpdate/page.png": png(96, 40, logo_page),
        "Main/moor.png": png(256, 144, moor),
        "Main/mist.png": png(128, 32, mist),
        "Main/star.png": png(32, 32, star),
        "Battle/peat.png": png(128, 128, ground(0.15)),
        "Battle/fen.png": png(128, 128, ground(0.55)),
        "Battle/granite.png": png(128, 128, granite),
        "Benchmark/Benchmark_mesh.gltf": tussock_mesh(),
        "Battle/Models/Wren.gltf": figure((128, 64, 150, 255), (232, 196, 164, 255), 1.2),
        "Battle/Models/Tamsin.gltf": figure((46, 120, 170, 255), (220, 180, 150, 255), 1.25),
        "Battle/Models/BogHound.gltf": beast((150, 92, 44, 255), 0.25, 0.12),
        "Battle/Models/SaltHeron.gltf": beast((200, 214, 226, 255), 0.45, 0.35),
        "Battle/Models/OldGiant.gltf": beast((104, 112, 92, 255), 0.6, 0.3),
        "Battle/Models/Tile.gltf": tile(),
        "Battle/Models/KouPai.gltf": card_back(),
        "Battle/Models/KouPaiHero.gltf": hero_card_back(),
        "Battle/Models/KouPaiSalt.gltf": salt_card_back(),
        "Battle/Models/KouPaiSaltHero.gltf": salt_hero_card_back(),
        "Battle/Models/RockTile.gltf": rock_tile(),
        "Battle/Models/Stone.gltf": standing_stone(),
        "Battle/Models/PeatStack.gltf": peat_stack(),
        "Effect/Common/Arrow.gltf": targeting_arrow(),
        "Card/Moor.png": png(96, 128, card(moor)),
        "Card/Fen.png": png(96, 128, card(ground(0.55))),
        "DynamicRes/Star.png": png(64, 64, star),
        "UIAtlas/emblems.png": png(64, 32, side_by_side(emblem("heather"), emblem("bell"))),
        "Atlas/Lantern.png": png(32, 32, lantern),
        "Texture/Banner.png": png(64, 16, banner((140, 40, 40, 255))),
        "Texture/Story/FerrySky.png": png(160, 90, ferry_sky),
        "Texture/Story/FerryReeds.png": png(160, 90, ferry_reeds),
        "UI/Story/Main/StoryBGLayer.gltf": story_layer(),
        "en/Texture/Banner.png": png(80, 16, banner((40, 60, 140, 255))),
        "Effect/ember.png": png(16, 16, star),
        "Battle/Efx/spark.png": png(16, 16, star),
        "Battle/black.png": png(4, 4, lambda x, y: (0, 0, 0, 255)),
        "UI2/Common/chrome.png": png(128, 128, chrome),
        "Texture/Tor.png": png(256, 128, tor),
        "UI/Guide/pointer.png": png(128, 32, pointer),
        "UI/Guide/ring.png": png(64, 64, ring),
        "UI/Story/Role/Keeper.gltf": keeper(),
        "Texture/Story/Heath.png": png(96, 192, portrait((70, 96, 60, 255), (232, 200, 170, 255), (90, 50, 30, 255))),
        "Texture/Story/Marrow.png": png(96, 192, portrait((60, 70, 120, 255), (210, 170, 140, 255), (30, 30, 40, 255))),
        "Texture/Story/Smile.png": png(32, 16, expression(True)),
        "Texture/Story/Frown.png": png(32, 16, expression(False)),
        "Texture/Story/HeathIcon.png": png(48, 48, role_icon((70, 96, 60, 255), (232, 200, 170, 255))),
        "Texture/Story/MarrowIcon.png": png(48, 48, role_icon((60, 70, 120, 255), (210, 170, 140, 255))),
        **{f"UI/InfiniteTower/Map/Marks/{kind}.png": png(64, 64, tower_mark(kind)) for kind in TOWER_MARKS},
        "UI/InfiniteTower/Map/Marks/climber.png": png(32, 64, climber),
        "UI/InfiniteTower/Models/PeatFire.png": png(64, 64, peat_fire),
        "Texture/Tower/Cairn.png": png(160, 120, cairn),
    }


def film(width: int = 128, height: int = 72, frames: int = 10) -> bytes:
    """One second of mist drifting over the moor, as an MP4 file that FFmpeg codes the same way each time."""
    pixels = bytearray()
    for frame in range(frames):
        drift = frame / frames * 0.3
        for row in range(height):
            y = 1 - (row + 0.5) / height
            for column in range(width):
                x = (column + 0.5) / width
                ground, veil = moor(x, y), mist((x + drift) % 1.0, y * 2 - 0.3)
                pixels.extend(bytes(_clamped(_mix(ground, veil, veil[3] / 255))[:3]))
    command = [
        "ffmpeg",
        "-v",
        "error",
        "-f",
        "rawvideo",
        "-pix_fmt",
        "rgb24",
        "-s",
        f"{width}x{height}",
        "-r",
        str(frames),
        "-i",
        "-",
        "-c:v",
        "mpeg4",
        "-q:v",
        "4",
        "-pix_fmt",
        "yuv420p",
        "-fflags",
        "+bitexact",
        "-flags:v",
        "+bitexact",
        "-map_metadata",
        "-1",
        "-movflags",
        "+faststart",
        "-y",
    ]
    # MP4 is written with a seek back to its start, so it goes through a file rather than a pipe.
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "film.mp4"
        subprocess.run([*command, str(path)], input=bytes(pixels), capture_output=True, check=True)
        return path.read_bytes()


Mesh = tuple  # positions, normals and triangle indices, and texture coordinates when it is painted


def _lathe(profile: list[tuple[float, float]], sides: int = 12, tilt: float = 0.6) -> Mesh:
    """A solid of revolution about the y axis, through the rings of `profile` (radius, height) from the bottom up.
    `tilt` is how far the normals lean up from the horizontal."""
    positions, normals, indices = [], [], []
    lean = math.sqrt(1 - tilt * tilt)
    for radius, height in profile:
        for side in range(sides):
            angle = 2 * math.pi * side / sides
            x, z = math.cos(angle), math.sin(angle)
            positions.append((radius * x, height, radius * z))
            normals.append((x * lean, tilt, z * lean))
    for ring in range(len(profile) - 1):
        for side in range(sides):
            a, b = ring * sides + side, ring * sides + (side + 1) % sides
            indices += [a, a + sides, b, b, a + sides, b + sides]
    return positions, normals, indices


def _box(width: float, height: float, depth: float, base: float = 0) -> Mesh:
    """A box standing on y = `base`, centred on the y axis, with a flat normal for each face."""
    positions, normals, indices = [], [], []
    half = (width / 2, height / 2, depth / 2)
    centre = (0, base + height / 2, 0)
    for axis in range(3):
        for sign in (-1, 1):
            normal = [0, 0, 0]
            normal[axis] = sign
            u, v = (axis + 1) % 3, (axis + 2) % 3
            start = len(positions)
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                corner = [0.0, 0.0, 0.0]
                corner[axis] = sign * half[axis]
                corner[u], corner[v] = du * half[u], dv * half[v]
                positions.append(tuple(centre[i] + corner[i] for i in range(3)))
                normals.append(tuple(normal))
            quad = [start, start + 1, start + 2, start, start + 2, start + 3]
            indices += quad if sign > 0 else [quad[0], quad[2], quad[1], quad[3], quad[5], quad[4]]
    return positions, normals, indices


def _gltf(name: str, parts: list[tuple[Mesh, Colour | None]]) -> bytes:
    """A glTF file of one mesh named `name`, a primitive for each part, coloured when a part has a colour. Its buffer
    is inside it."""
    accessors, views, blobs, primitives, materials = [], [], [], [], []
    offset = 0

    def add(blob: bytes, accessor: dict) -> int:
        nonlocal offset
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob)})
        blobs.append(blob + b"\0" * (-len(blob) % 4))
        offset += (len(blob) + 3) // 4 * 4
        accessors.append({"bufferView": len(views) - 1, **accessor})
        return len(accessors) - 1

    for mesh, colour in parts:
        positions, normals, indices = mesh[:3]
        count = len(positions)
        low = [min(position[axis] for position in positions) for axis in range(3)]
        high = [max(position[axis] for position in positions) for axis in range(3)]
        primitive = {
            "attributes": {
                "POSITION": add(
                    b"".join(struct.pack("<3f", *p) for p in positions),
                    {"componentType": 5126, "count": count, "type": "VEC3", "min": low, "max": high},
                ),
                "NORMAL": add(
                    b"".join(struct.pack("<3f", *n) for n in normals),
                    {"componentType": 5126, "count": count, "type": "VEC3"},
                ),
            },
            "indices": add(
                struct.pack(f"<{len(indices)}H", *indices),
                {"componentType": 5123, "count": len(indices), "type": "SCALAR"},
            ),
        }
        if len(mesh) > 3:
            primitive["attributes"]["TEXCOORD_0"] = add(
                b"".join(struct.pack("<2f", *uv) for uv in mesh[3]),
                {"componentType": 5126, "count": count, "type": "VEC2"},
            )
        if colour is not None:
            factor = [channel / 255 for channel in colour]
            materials.append(
                {"pbrMetallicRoughness": {"baseColorFactor": factor, "metallicFactor": 0, "roughnessFactor": 0.9}}
            )
            primitive["material"] = len(materials) - 1
        primitives.append(primitive)
    data = b"".join(blobs)
    document = {
        "asset": {"version": "2.0", "generator": "Brindlemoor sample art"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": primitives}],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(data), "uri": "data:application/octet-stream;base64," + _base64(data)}],
    }
    if materials:
        document["materials"] = materials
    return json.dumps(document, indent=1).encode() + b"\n"


def story_layer() -> bytes:
    """A flat picture of a story background, 16 by 9 units facing the camera from both sides, painted corner to
    corner."""
    positions = [(-8, -4.5, 0), (8, -4.5, 0), (8, 4.5, 0), (-8, 4.5, 0)]
    normals = [(0, 0, -1)] * 4
    uvs = [(0, 1), (1, 1), (1, 0), (0, 0)]
    return _gltf("Layer", [((positions, normals, [0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2], uvs), None)])


def ferry_sky(x: float, y: float) -> Colour:
    """The grey dawn over a river crossing, lighter towards the water."""
    return _mix((150, 164, 178, 255), (214, 220, 222, 255), 1 - y)


def ferry_reeds(x: float, y: float) -> Colour:
    """Reeds along the near bank, standing against the sky; above them the picture is clear."""
    height = 0.35 + 0.12 * math.sin(x * 47) + 0.06 * math.sin(x * 131)
    return (58, 66, 44, 255) if y < height else (0, 0, 0, 0)


def tussock_mesh(rings: int = 6) -> bytes:
    """A glTF file of one mesh: a tuft of moor grass, as a bulging cone of `rings` bands. Its buffer is inside it."""
    profile = []
    for ring in range(rings + 1):
        height = ring / rings
        profile.append((0.5 * math.sin(math.pi * (0.15 + 0.7 * height)) * (1 - height * 0.8), height))
    return _gltf("Tussock", [(_lathe(profile), None)])


def _lifted(mesh: Mesh, height: float) -> Mesh:
    positions, normals, indices = mesh
    return [(x, y + height, z) for x, y, z in positions], normals, indices


def _head(radius: float, height: float, rings: int = 6) -> Mesh:
    """A ball of that radius whose centre is at `height`."""
    profile = []
    for ring in range(rings + 1):
        angle = math.pi * ring / rings
        profile.append((radius * math.sin(angle), height - radius * math.cos(angle)))
    return _lathe(profile, tilt=0.3)


def _skinned(name: str, parts: list[tuple[Mesh, Colour]], waist: float) -> bytes:
    """A glTF file of one mesh named `name`, its parts coloured by vertex, skinned on two bones: "Root" at the feet
    and "Upper" at the height `waist`, which carries what lies above it. Its clips move them: "Idle" breathes in a
    two-second loop, "Attack" lunges forward and strikes at 0.3 s, "Hit" reels back and recovers."""
    positions, normals, indices, colours = [], [], [], []
    for (points, directions, triangles), colour in parts:
        indices += [len(positions) + index for index in triangles]
        positions += points
        normals += directions
        # Vertex colours are linear, and are brightened when shown.
        colours += [tuple((channel / 255) ** 2.2 for channel in colour[:3]) + (colour[3] / 255,)] * len(points)
    weights = [min(1.0, max(0.0, (y - waist + 0.1) / 0.2)) for _, y, _ in positions]
    buffers: list[bytes] = []
    accessors, views = [], []
    offset = 0

    def add(blob: bytes, accessor: dict) -> int:
        nonlocal offset
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob)})
        buffers.append(blob + b"\0" * (-len(blob) % 4))
        offset += (len(blob) + 3) // 4 * 4
        accessors.append({"bufferView": len(views) - 1, **accessor})
        return len(accessors) - 1

    def floats(values: list[tuple], kind: str, bounds: bool = False) -> int:
        width = len(values[0])
        accessor = {"componentType": 5126, "count": len(values), "type": kind}
        if bounds:
            accessor["min"] = [min(value[axis] for value in values) for axis in range(width)]
            accessor["max"] = [max(value[axis] for value in values) for axis in range(width)]
        return add(b"".join(struct.pack(f"<{width}f", *value) for value in values), accessor)

    count = len(positions)
    primitive = {
        "attributes": {
            "POSITION": floats(positions, "VEC3", True),
            "NORMAL": floats(normals, "VEC3"),
            "COLOR_0": floats(colours, "VEC4"),
            "JOINTS_0": add(
                b"".join(struct.pack("<4B", 0, 1, 0, 0) for _ in range(count)),
                {"componentType": 5121, "count": count, "type": "VEC4"},
            ),
            "WEIGHTS_0": floats([(1 - w, w, 0.0, 0.0) for w in weights], "VEC4"),
        },
        "indices": add(
            struct.pack(f"<{len(indices)}H", *indices),
            {"componentType": 5123, "count": len(indices), "type": "SCALAR"},
        ),
        "material": 0,
    }
    binds = floats(
        [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -waist, 0, 1)],
        "MAT4",
    )

    def turn(degrees: float) -> tuple:
        """A turn about the x axis, which leans the upper body forwards (positive) or back."""
        half = math.radians(degrees) / 2
        return (math.sin(half), 0.0, 0.0, math.cos(half))

    animations = []
    clips = {
        "Idle": {
            "Root": ("translation", [(0, (0, 0, 0)), (1, (0, 0.03, 0)), (2, (0, 0, 0))]),
            "Upper": ("rotation", [(0, turn(0)), (0.5, turn(3)), (1, turn(0)), (1.5, turn(-3)), (2, turn(0))]),
        },
        "Attack": {
            "Root": ("translation", [(0, (0, 0, 0)), (0.2, (0, 0.12, 0.25)), (0.3, (0, 0, 0.35)), (0.8, (0, 0, 0))]),
            "Upper": ("rotation", [(0, turn(0)), (0.15, turn(-15)), (0.3, turn(35)), (0.5, turn(20)), (0.8, turn(0))]),
        },
        "Hit": {
            "Root": ("translation", [(0, (0, 0, 0)), (0.1, (0, 0, -0.2)), (0.5, (0, 0, 0))]),
            "Upper": ("rotation", [(0, turn(0)), (0.1, turn(-25)), (0.5, turn(0))]),
        },
    }
    joints = {"Root": 1, "Upper": 2}
    for clip, channels in clips.items():
        samplers, targets = [], []
        for joint, (path, keys) in channels.items():
            times = [(time,) for time, _ in keys]
            samplers.append(
                {
                    "input": floats(times, "SCALAR", True),
                    "output": floats([value for _, value in keys], "VEC4" if path == "rotation" else "VEC3"),
                    "interpolation": "LINEAR",
                }
            )
            targets.append({"sampler": len(samplers) - 1, "target": {"node": joints[joint], "path": path}})
        animations.append({"name": clip, "samplers": samplers, "channels": targets})
    data = b"".join(buffers)
    document = {
        "asset": {"version": "2.0", "generator": "Brindlemoor sample art"},
        "scene": 0,
        "scenes": [{"nodes": [0, 1]}],
        "nodes": [
            {"name": name, "mesh": 0, "skin": 0},
            {"name": "Root", "children": [2]},
            {"name": "Upper", "translation": [0, waist, 0]},
        ],
        "skins": [{"joints": [1, 2], "skeleton": 1, "inverseBindMatrices": binds}],
        "meshes": [{"name": name, "primitives": [primitive]}],
        "materials": [{"pbrMetallicRoughness": {"metallicFactor": 0, "roughnessFactor": 0.8}}],
        "animations": animations,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(data), "uri": "data:application/octet-stream;base64," + _base64(data)}],
    }
    return json.dumps(document, indent=1).encode() + b"\n"


def figure(robe: Colour, skin: Colour, tall: float) -> bytes:
    """A hero of the moor: a long robe that narrows to the shoulders, a collar, a head above it and a hood."""
    profile = [(0.42, 0), (0.4, 0.15 * tall), (0.3, 0.6 * tall), (0.18, 0.9 * tall), (0.08, tall)]
    collar = [(0.2, 0.86 * tall), (0.24, 0.9 * tall), (0.1, 0.96 * tall)]
    hood = [(0.2, tall + 0.08), (0.19, tall + 0.22), (0.1, tall + 0.33), (0.0, tall + 0.36)]
    trim = _mix(robe, (240, 200, 90, 255), 0.7)
    return _skinned(
        "Figure",
        [
            (_lathe(profile), robe),
            (_lathe(collar), trim),
            (_head(0.17, tall + 0.14), skin),
            (_lathe(hood), _mix(robe, (10, 10, 20, 255), 0.35)),
        ],
        0.55 * tall,
    )


def beast(coat: Colour, legs: float, neck: float) -> bytes:
    """A unit: a body on a plinth of legs, a neck and a head, as stacked turnings; `legs` and `neck` are heights."""
    body = [(0.18, legs), (0.36, legs + 0.1), (0.34, legs + 0.35), (0.12, legs + 0.45)]
    stalk = [(0.09, legs + 0.4), (0.07, legs + 0.4 + neck)]
    return _skinned(
        "Unit",
        [
            (_lathe([(0.22, 0), (0.16, legs)]), _mix(coat, (20, 16, 12, 255), 0.5)),
            (_lathe(body), coat),
            (_lathe(stalk), _mix(coat, (250, 240, 220, 255), 0.3)),
            (_head(0.13, legs + 0.45 + neck), coat),
        ],
        legs + 0.2,
    )


def keeper() -> bytes:
    """The story's 3D role: a lantern keeper as a coat of two boxes and a head, whose second part is the face."""
    return _gltf(
        "Keeper",
        [
            (_box(0.5, 0.9, 0.32), (70, 96, 60, 255)),
            (_box(0.3, 0.3, 0.28, 0.95), (232, 200, 170, 255)),
        ],
    )


def tile() -> bytes:
    """A slab of cut peat that a board position stands on."""
    return _gltf("Tile", [(_box(1.5, 0.06, 1.2), (74, 52, 34, 255)), (_box(1.3, 0.02, 1.0, 0.06), (92, 70, 44, 255))])


def rock_tile() -> bytes:
    """A flag of granite that a board position stands on in the boss's field."""
    return _gltf(
        "RockTile", [(_box(1.5, 0.08, 1.2), (92, 94, 98, 255)), (_box(1.2, 0.02, 0.9, 0.08), (120, 118, 112, 255))]
    )


def standing_stone() -> bytes:
    """A tall stone of a circle, narrower at its crown."""
    return _gltf(
        "Stone", [(_box(0.5, 1.6, 0.35), (96, 98, 104, 255)), (_box(0.36, 0.3, 0.26, 1.6), (112, 112, 116, 255))]
    )


def peat_stack() -> bytes:
    """Cut turves stacked to dry at the edge of the field."""
    return _gltf(
        "PeatStack",
        [
            (_box(0.9, 0.25, 0.5), (70, 50, 34, 255)),
            (_box(0.7, 0.25, 0.4, 0.25), (84, 60, 38, 255)),
            (_box(0.4, 0.2, 0.3, 0.5), (96, 70, 44, 255)),
        ],
    )


def card_back() -> bytes:
    """A card lying face down: a dark board with a brass inlay."""
    return _gltf(
        "KouPai", [(_box(0.62, 0.02, 0.86), (38, 52, 44, 255)), (_box(0.44, 0.01, 0.66, 0.02), (176, 140, 78, 255))]
    )


def hero_card_back() -> bytes:
    """A hero's card lying face down: the same board with a wider inlay of bright gold and a raised boss."""
    return _gltf(
        "KouPaiHero",
        [
            (_box(0.62, 0.02, 0.86), (44, 36, 58, 255)),
            (_box(0.5, 0.01, 0.74, 0.02), (220, 180, 80, 255)),
            (_box(0.18, 0.02, 0.18, 0.03), (250, 226, 140, 255)),
        ],
    )


def salt_card_back() -> bytes:
    """The card back of those who crossed the sands: a slate board with a silver inlay."""
    return _gltf(
        "KouPaiSalt",
        [(_box(0.62, 0.02, 0.86), (40, 48, 66, 255)), (_box(0.44, 0.01, 0.66, 0.02), (196, 204, 214, 255))],
    )


def salt_hero_card_back() -> bytes:
    """A hero's card of the sands: the slate board with a wide silver inlay and a pale boss."""
    return _gltf(
        "KouPaiSaltHero",
        [
            (_box(0.62, 0.02, 0.86), (34, 40, 60, 255)),
            (_box(0.5, 0.01, 0.74, 0.02), (206, 214, 226, 255)),
            (_box(0.18, 0.02, 0.18, 0.03), (240, 244, 250, 255)),
        ],
    )


def targeting_arrow() -> bytes:
    """A flat arrow on the ground along x, whose blend shape "Length" carries its head away from the caster: at weight
    w (of 100 for the whole shape) the head's tip stands w / 1.125 units out, so the weight that the HUD gives for a
    distance puts the tip on the target."""
    lift, shaft, head, head_length = 0.06, 0.07, 0.2, 0.45
    # glTF's x is the engine's mirrored, so the arrow is written pointing to -x.
    positions = [
        (0, lift, -shaft),
        (0, lift, shaft),  # the tail, at the caster
        (head_length, lift, -shaft),
        (head_length, lift, shaft),  # the shaft's end, under the head
        (head_length, lift, -head),
        (head_length, lift, head),
        (0, lift, 0),  # the head, its tip at the origin
    ]
    normals = [(0, 1, 0)] * len(positions)
    indices = [0, 1, 3, 0, 3, 2, 4, 5, 6]
    reach = 100 / 1.125
    moved = [(0, 0, 0), (0, 0, 0)] + [(-reach, 0, 0)] * 5
    document = json.loads(_gltf("Arrow", [((positions, normals, indices), None)]))
    data = base64.b64decode(document["buffers"][0]["uri"].split(",", 1)[1])
    blob = b"".join(struct.pack("<3f", *m) for m in moved)
    document["bufferViews"].append({"buffer": 0, "byteOffset": len(data), "byteLength": len(blob)})
    document["accessors"].append(
        {
            "bufferView": len(document["bufferViews"]) - 1,
            "componentType": 5126,
            "count": len(moved),
            "type": "VEC3",
            "min": [-reach, 0, 0],
            "max": [0, 0, 0],
        }
    )
    data += blob
    document["buffers"] = [{"byteLength": len(data), "uri": "data:application/octet-stream;base64," + _base64(data)}]
    mesh = document["meshes"][0]
    mesh["primitives"][0]["targets"] = [{"POSITION": len(document["accessors"]) - 1}]
    mesh["weights"] = [0]
    mesh["extras"] = {"targetNames": ["Length"]}
    return json.dumps(document, indent=1).encode() + b"\n"


def _base64(data: bytes) -> str:
    return base64.b64encode(data).decode()
