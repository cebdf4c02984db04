"""The painters of the sample's pictures: each takes a point of the picture, from 0 to 1 with y up, to a colour, and
`png` paints a picture with one. A moor under a dusk sky, mist, a star, the grounds of the two battlefields, framed
card pictures, the gallery's emblems, a lantern, a banner, the screens' chrome and moth sigil, a tor under the moon,
the tutorial's pointer and ring, the story's portraits and the ferry's sky and reeds, and the marks of the tower's map
with its peat fire, cairn and climber.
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
            rows.extend(bytes(clamped(paint((column + 0.5) / width, y))))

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


def clamped(colour: Colour) -> Colour:
    return tuple(max(0, min(255, round(channel))) for channel in colour)


def mix(a: Colour, b: Colour, t: float) -> Colour:
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _hills(x: float) -> float:
    """The skyline of the moor, between 0.25 and 0.5."""
    return 0.36 + 0.07 * math.sin(x * 5.1 + 0.4) + 0.04 * math.sin(x * 13.7 + 1.9)


#: How far the skyline blends the hills into the sky, as a share of the picture's height: about one row of the moor's
#: picture, so that its edge does not show as steps when the picture fills a screen.
_SKYLINE_BLEND = 1 / 144


def moor(x: float, y: float) -> Colour:
    sky = mix((222, 140, 96, 255), (58, 52, 96, 255), (y - 0.3) / 0.7)
    heather = 0.5 + 0.5 * math.sin(x * 61 + y * 23) * math.sin(x * 17 - y * 41)
    hills = mix((46, 58, 40, 255), (92, 60, 88, 255), heather * 0.6 + (0.4 - y))
    return mix(hills, sky, (y - _hills(x)) / _SKYLINE_BLEND + 0.5)


#: How many times the moor's own width the home screen's backdrop runs, so that a window as wide as 32:9 ends within it.
MOOR_WIDE = 2.5


def moor_wide(x: float, y: float) -> Colour:
    """The moor running on to either side; its middle is the moor's picture itself."""
    return moor((x - 0.5) * MOOR_WIDE + 0.5, y)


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
        return mix((80, 150, 110, 255), (170, 220, 150, 255), x)
    lantern = math.hypot((x - 0.5) * 3, (y - 0.4) * 1.2)
    glow = mix((255, 220, 120, 255), (230, 150, 60, 255), lantern / 0.28)
    band = mix((40, 46, 60, 255), (70, 80, 104, 0), abs(y - 0.4) / 0.4)
    # The lantern's rim blends over about one pixel of the 96 by 40 picture, so that it is round when shown large.
    return mix(glow, band, (lantern - 0.28) / 0.03 + 0.5)


def ground(wet: float) -> Painter:
    """Peat for a dry field, with more standing water the wetter it is."""

    def paint(x: float, y: float) -> Colour:
        water = math.sin(x * 11 + math.sin(y * 7) * 2) * math.sin(y * 9 - x * 3)
        if water > 1 - wet:
            return (70, 96, 110, 255)
        return mix((66, 48, 34, 255), (104, 86, 52, 255), 0.5 + 0.5 * math.sin(x * 40) * math.sin(y * 37))

    return paint


def granite(x: float, y: float) -> Colour:
    """Weathered granite in flat slabs, grey with lichen in the cracks."""
    crack = min(abs(math.sin(x * 9 + math.sin(y * 5))), abs(math.sin(y * 8 - x * 2)))
    if crack < 0.06:
        return (58, 74, 52, 255)
    speck = 0.5 + 0.5 * math.sin(x * 61) * math.sin(y * 57)
    return mix((86, 88, 92, 255), (128, 126, 120, 255), speck)


def card(paint: Painter) -> Painter:
    """A card's art: the picture inside a thin frame of weathered brass."""

    def framed(x: float, y: float) -> Colour:
        edge = min(x, y, 1 - x, 1 - y)
        if edge < 0.05:
            return mix((120, 92, 48, 255), (196, 160, 92, 255), edge / 0.05)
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
            return mix((250, 214, 120, 255), (180, 120, 50, 255), abs(x - 0.5) * 2.5)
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
        return mix((255, 224, 130, 255), (220, 140, 60, 255), glow / 0.5)
    return (40, 46, 60, 255) if abs(x - 0.5) < 0.4 and 0.1 < y < 0.9 else (0, 0, 0, 0)


def marsh_lamp(x: float, y: float) -> Colour:
    """A lamp on a post in the marsh at night: a white-hot flame in its glass, a warm halo round it, on a clear ground."""
    flame = math.hypot((x - 0.5) * 1.5, y - 0.6)
    if flame < 0.07:
        return mix((255, 248, 214, 255), (255, 214, 120, 255), flame / 0.07)
    if flame < 0.11 and abs(x - 0.5) < 0.2:
        return (255, 196, 96, 255)
    if abs(x - 0.5) < 0.04 and y < 0.5:
        return (44, 36, 30, 255)
    halo = max(0.0, 1 - (flame - 0.11) / 0.28)
    return (255, 206, 110, 230 * halo**2)


def banner(tint: Colour) -> Painter:
    """A ribbon whose stripes stand where a word would be written."""

    def paint(x: float, y: float) -> Colour:
        letters = 0.2 < x < 0.8 and 0.35 < y < 0.65 and math.sin(x * 70) > 0
        return (250, 246, 230, 255) if letters else mix(tint, (30, 30, 40, 255), abs(y - 0.5))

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
        colour = rim if inside < 0.08 else mix(fill, (fill[0] * 0.8, fill[1] * 0.8, fill[2] * 0.8, 255), 0.5 - y)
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
        return mix((236, 206, 150, 255), (176, 120, 70, 255), dx * 2.5)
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
        return mix((255, 214, 120, 255), (255, 246, 214, 255), inside * 6)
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
        return mix((20, 24, 28, 255), (60, 64, 74, 255), shade * 0.4 + lit + y * 0.5)
    moon = math.hypot((x - 0.2) * 2, y - 0.72)
    if moon < 0.09:
        return (244, 236, 210, 255)
    sky = mix((40, 52, 86, 255), (10, 12, 30, 255), (y - 0.3) / 0.7)
    sky = mix(sky, (120, 120, 140, 255), max(0.0, 0.25 - moon) * 1.2)
    column, row = math.floor(x * 48), math.floor(y * 24)
    if _hash(column, row) > 0.8:
        sx, sy = (column + _hash(row, column)) / 48, (row + _hash(column + 7, row)) / 24
        glint = max(0.0, 1 - math.hypot((x - sx) * 256, (y - sy) * 128) / 1.2)
        sky = mix(sky, (230, 230, 255, 255), glint)
    return sky


def portrait(coat: Colour, skin: Colour, hair: Colour) -> Painter:
    """A story role standing to the waist: a head with hair over a rounded coat, on a transparent ground."""

    def paint(x: float, y: float) -> Colour:
        head = 0.16 - math.hypot((x - 0.5) * 2, (y - 0.76) * 1.0) * 0.5
        if head > 0:
            return hair if y > 0.8 and head < 0.05 else skin
        body = _rounded((x - 0.5) * 2, y - 0.3, 1.5, 0.7, 0.25)
        if body > 0 and y < 0.62:
            return mix(coat, (0, 0, 0, 255), 0.3 * (0.62 - y))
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
                    return mix((176, 176, 160, 255), (96, 100, 96, 255), (0.5 - y + cy) * 2)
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
                return mix((255, 236, 140, 255), (230, 96, 40, 255), flame)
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
            return mix((128, 136, 124, 255), (70, 78, 72, 255), reach / 0.46 + (0.5 - y) * 0.4)
        return (0, 0, 0, 0)

    return paint


def peat_fire(x: float, y: float) -> Colour:
    """The keeper of the tower's camp: a fire on a stack of cut peat turves, on a transparent ground."""
    for row, (left, right) in enumerate(((0.14, 0.86), (0.22, 0.78), (0.32, 0.68))):
        bottom = 0.06 + row * 0.12
        if bottom <= y < bottom + 0.11 and left < x < right:
            seam = math.sin((x - left) * 31 + row * 1.7) > 0.93
            return (52, 34, 24, 255) if seam else mix((110, 72, 44, 255), (72, 46, 30, 255), (y - bottom) / 0.11)
    # A flame that bulges low and licks up to a point, its width swaying a little with the height.
    rise = (y - 0.4) / 0.56
    if 0 < rise < 1:
        width = 0.3 * math.sin(math.pi * rise**0.6) * (1 + 0.08 * math.sin(rise * 19))
        if abs(x - 0.5) < width:
            return mix((255, 240, 150, 255), (226, 88, 36, 255), abs(x - 0.5) / width * 0.6 + rise * 0.5)
    return (0, 0, 0, 0)


def cairn(x: float, y: float) -> Colour:
    """The cairn of the tower's event: its stones heaped on the moor at dusk, with an offering of silver at its foot."""
    stones = tower_mark("event")((x - 0.5) * 1.8 + 0.5, (y - 0.12) * 1.25)
    if stones[3]:
        return stones
    if math.hypot((x - 0.7) / 0.04, (y - 0.14) / 0.025) < 1:
        return (226, 226, 236, 255)
    return moor(x, y * 0.8 + 0.1)


def climber(skin: Colour, cloak: Colour, fold: Colour, collar: Colour) -> Painter:
    """A climber of the tower's map, standing: a head over a cloak that widens to its hem, twice as tall as wide."""

    def paint(x: float, y: float) -> Colour:
        if math.hypot((x - 0.5) / 0.22, (y - 0.82) / 0.11) < 1:
            return skin
        if 0.04 < y < 0.72 and abs(x - 0.5) < 0.1 + 0.32 * (0.72 - y):
            return mix(cloak, fold, abs(x - 0.5) * 2)
        if 0.6 < y < 0.78 and abs(x - 0.5) < 0.2:
            return collar
        return (0, 0, 0, 0)

    return paint


def hound(coat: Colour, shade: Colour, eye: Colour) -> Painter:
    """A hound seen from its side, facing right, for a picture 1.6 times as wide as tall: a long body on four legs, a
    raised head on its neck with a drooping ear and a snout, and a tail carried high."""

    def paint(x: float, y: float) -> Colour:
        x *= 1.6
        if math.hypot(x - 1.34, y - 0.74) < 0.025:
            return eye
        if math.hypot((x - 1.22) / 0.05, (y - 0.8) / 0.1) < 1:
            return shade
        if math.hypot(x - 1.3, y - 0.7) < 0.14 or math.hypot((x - 1.47) / 0.1, (y - 0.64) / 0.06) < 1:
            return coat
        # The neck, from the shoulders up to the head.
        if math.hypot((x - 1.16) / 0.1, (y - 0.6) / 0.14) < 1:
            return coat
        if math.hypot((x - 0.72) / 0.42, (y - 0.52) / 0.16) < 1:
            return mix(coat, shade, (0.52 - y) * 3)
        if 0.04 < y < 0.45 and any(left < x < left + 0.08 for left in (0.42, 0.56, 0.9, 1.04)):
            return shade
        # The tail, from the rump up and back.
        along = max(0.0, min(1.0, ((x - 0.32) * -0.2 + (y - 0.55) * 0.25) / (0.2**2 + 0.25**2)))
        if math.hypot(x - (0.32 - 0.2 * along), y - (0.55 + 0.25 * along)) < 0.035:
            return shade
        return (0, 0, 0, 0)

    return paint


def ferry_sky(x: float, y: float) -> Colour:
    """The grey dawn over a river crossing, lighter towards the water."""
    return mix((150, 164, 178, 255), (214, 220, 222, 255), 1 - y)


def ferry_reeds(x: float, y: float) -> Colour:
    """Reeds along the near bank, standing against the sky; above them the picture is clear."""
    height = 0.35 + 0.12 * math.sin(x * 47) + 0.06 * math.sin(x * 131)
    return (58, 66, 44, 255) if y < height else (0, 0, 0, 0)


#: How many times a 16:9 picture's width the story's backgrounds run, so that a window as wide as 32:9 ends within
#: them; the story's background table stretches their layers as many times.
STORY_WIDE = 2


def ferry_sky_wide(x: float, y: float) -> Colour:
    """The ferry's sky running on to either side; its middle is the sky's picture itself."""
    return ferry_sky((x - 0.5) * STORY_WIDE + 0.5, y)


def ferry_reeds_wide(x: float, y: float) -> Colour:
    """The near bank's reeds running on to either side; its middle is the reeds' picture itself."""
    return ferry_reeds((x - 0.5) * STORY_WIDE + 0.5, y)


#: The marks of the tower's map by their file names.
TOWER_MARKS = ["fight", "elite", "boss", "event", "shop", "camp", "chest", "stone"]


def _hued(hue: float, saturation: float, value: float) -> Colour:
    """A colour by its hue, saturation and value, each in 0..1."""
    sector = (hue % 1.0) * 6
    chroma = value * saturation
    rest = chroma * (1 - abs(sector % 2 - 1))
    red, green, blue = [
        (chroma, rest, 0),
        (rest, chroma, 0),
        (0, chroma, rest),
        (0, rest, chroma),
        (rest, 0, chroma),
        (chroma, 0, rest),
    ][int(sector) % 6]
    low = value - chroma
    return ((red + low) * 255, (green + low) * 255, (blue + low) * 255, 255)


def _creature(kind: int, x: float, y: float) -> bool:
    """Whether the point lies in one of the unit pictures' figures, each standing on the ground at y 0.3."""
    if kind == 0:  # a hound, low and long, its head raised
        return (
            _rounded(x - 0.48, y - 0.42, 0.4, 0.14, 0.06) > 0
            or math.hypot((x - 0.72) * 1.2, y - 0.55) < 0.08
            or any(_segment(x, y, leg, 0.38, leg, 0.3) < 0.025 for leg in (0.34, 0.42, 0.56, 0.62))
        )
    if kind == 1:  # a stag, its antlers branching
        antlers = _segment(x, y, 0.66, 0.66, 0.6, 0.82) < 0.015 or _segment(x, y, 0.66, 0.66, 0.76, 0.84) < 0.015
        return (
            _rounded(x - 0.48, y - 0.48, 0.34, 0.16, 0.07) > 0
            or math.hypot(x - 0.67, y - 0.62) < 0.06
            or antlers
            or any(_segment(x, y, leg, 0.44, leg, 0.3) < 0.022 for leg in (0.36, 0.44, 0.54, 0.6))
        )
    if kind == 2:  # a bird on long legs
        return (
            math.hypot((x - 0.5) * 1.3, (y - 0.55) * 1.8) < 0.14
            or math.hypot(x - 0.62, y - 0.74) < 0.05
            or _segment(x, y, 0.66, 0.74, 0.8, 0.71) < 0.014
            or any(_segment(x, y, leg, 0.48, leg, 0.3) < 0.012 for leg in (0.47, 0.53))
        )
    if kind == 3:  # a cloaked figure
        return _rounded(x - 0.5, y - 0.46, 0.26, 0.34, 0.1) > 0 or math.hypot(x - 0.5, y - 0.7) < 0.075
    if kind == 4:  # a giant, broad and tall
        return (
            _rounded(x - 0.5, y - 0.52, 0.4, 0.42, 0.12) > 0
            or math.hypot(x - 0.5, y - 0.82) < 0.08
            or any(_segment(x, y, side, 0.66, side + (side - 0.5) * 0.3, 0.4) < 0.05 for side in (0.28, 0.72))
        )
    if kind == 5:  # a crab, wide and low
        return (
            math.hypot((x - 0.5) * 0.8, (y - 0.38) * 1.6) < 0.13
            or any(math.hypot(x - side, y - 0.5) < 0.05 for side in (0.3, 0.7))
            or any(_segment(x, y, 0.5 + d, 0.36, 0.5 + d * 1.6, 0.3) < 0.015 for d in (-0.12, -0.06, 0.06, 0.12))
        )
    # a wisp: a flame that floats above the ground
    return math.hypot((x - 0.5) * 1.6, (y - 0.52) * 1.0 + abs(x - 0.5) * 0.8) < 0.12


#: The width over the height of a card face's picture area, which the figures and marks keep undistorted.
CARD_ART_SHAPE = 150 / 94

#: How many figures and how many spell marks the cards' pictures draw from.
CREATURES, SPELL_MARKS = 7, 6


def _spell_mark(kind: int, x: float, y: float) -> float:
    """How strongly a spell picture's mark covers the point, 0 to 1, centred in the picture."""
    dx, dy = x - 0.5, y - 0.5
    distance, angle = math.hypot(dx, dy), math.atan2(dy, dx)
    if kind == 0:  # a spiral
        return max(0.0, 1 - abs(math.sin(distance * 30 - angle * 2)) * 4) * (distance < 0.4)
    if kind == 1:  # a flame
        return 1.0 if math.hypot(dx * 1.8, dy + abs(dx) * 1.5 - 0.05) < 0.25 else 0.0
    if kind == 2:  # a drop
        return 1.0 if math.hypot(dx, dy + 0.05) < 0.18 or (dy > 0 and abs(dx) < (0.3 - dy) * 0.6) else 0.0
    if kind == 3:  # rays
        return max(0.0, abs(math.cos(angle * 4)) ** 6 - distance * 1.5) * 2
    if kind == 4:  # rings
        return 1.0 if distance < 0.42 and math.sin(distance * 45) > 0.4 else 0.0
    # a star of eight points
    return 1.0 if distance < 0.16 + 0.16 * abs(math.cos(angle * 4)) ** 3 else 0.0


def card_art(place: int, spell: bool) -> Painter:
    """The picture of the card at this place in the card table: a unit's figure on the moor under a sky of its own
    hue, or a spell's mark glowing on a ground of its own. Neighbours in the table differ in hue and in figure."""
    hue = (place * 0.618034) % 1.0
    kind = place % (SPELL_MARKS if spell else CREATURES)

    def unit(x: float, y: float) -> Colour:
        x = (x - 0.5) * CARD_ART_SHAPE + 0.5
        sky = mix(_hued(hue, 0.45, 0.95), _hued(hue + 0.08, 0.55, 0.45), (y - 0.3) / 0.7)
        ground_line = 0.3 + 0.03 * math.sin(x * 9 + place)
        if _creature(kind, x, y):
            return mix((24, 22, 30, 255), _hued(hue + 0.5, 0.5, 0.35), 0.35)
        if y < ground_line:
            heather = 0.5 + 0.5 * math.sin(x * 47 + y * 31 + place)
            return mix(_hued(hue + 0.3, 0.4, 0.32), _hued(hue + 0.35, 0.35, 0.45), heather)
        return sky

    def mark(x: float, y: float) -> Colour:
        x = (x - 0.5) * CARD_ART_SHAPE + 0.5
        weave = 0.5 + 0.5 * math.sin((x + y) * 25 + place) * math.sin((x - y) * 19)
        field = mix(_hued(hue, 0.6, 0.3), _hued(hue + 0.05, 0.5, 0.45), weave * 0.5)
        glow = min(1.0, _spell_mark(kind, x, y))
        return mix(field, _hued(hue + 0.5, 0.35, 1.0), glow)

    return card(mark if spell else unit)


def hero_art(coat: Colour, skin: Colour, hair: Colour, sky: Colour) -> Painter:
    """A hero's picture for the versus show: the hero to the waist before a sky of her own colour over the moor."""
    figure = portrait(coat, skin, hair)

    def paint(x: float, y: float) -> Colour:
        shown = figure(x, y * 1.1 + 0.05)
        if shown[3] > 0:
            return shown
        if y < _hills(x) * 0.6:
            return mix((46, 58, 40, 255), (92, 60, 88, 255), 0.5 + 0.5 * math.sin(x * 53 + y * 29))
        return mix(sky, (40, 36, 70, 255), (y - 0.2) / 0.8)

    return card(paint)
