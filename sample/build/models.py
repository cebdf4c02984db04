"""The sample's models, built from code as glTF files with their buffers inside them: the tuft of grass on which the
quality test measures the device, the battle's figures (two heroes and three beasts, each skinned on two bones with
the clips "Idle", "Attack" and "Hit"), the tiles, stones and face-down cards of the board, the targeting arrow, the
story's flat background layer and its keeper.
"""

import base64
import json
import math
import struct

from pictures import Colour, mix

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


def tussock_mesh(rings: int = 6) -> bytes:
    """A glTF file of one mesh: a tuft of moor grass, as a bulging cone of `rings` bands. Its buffer is inside it."""
    profile = []
    for ring in range(rings + 1):
        height = ring / rings
        profile.append((0.5 * math.sin(math.pi * (0.15 + 0.7 * height)) * (1 - height * 0.8), height))
    return _gltf("Tussock", [(_lathe(profile), None)])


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
    trim = mix(robe, (240, 200, 90, 255), 0.7)
    return _skinned(
        "Figure",
        [
            (_lathe(profile), robe),
            (_lathe(collar), trim),
            (_head(0.17, tall + 0.14), skin),
            (_lathe(hood), mix(robe, (10, 10, 20, 255), 0.35)),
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
            (_lathe([(0.22, 0), (0.16, legs)]), mix(coat, (20, 16, 12, 255), 0.5)),
            (_lathe(body), coat),
            (_lathe(stalk), mix(coat, (250, 240, 220, 255), 0.3)),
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
