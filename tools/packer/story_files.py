"""Turns the authored story catalogues, "Story.json" and "StoryBG.json" of the Table pack, into the binary object
graphs that the client reads (docs/formats.md, "Story catalogues").

The authored form is JSON with the classes' member names. A member that is left out takes its default; an unknown
member, or a value of the wrong kind, is an error with its place.
"""

import json
import struct

from .packs import PackError

# Each class with its members in their stored order: (name, kind, default). A kind is "int", "bool", "float", "text",
# ("list", kind) or the name of another class here.
CLASSES = {
    "ZR.Framework.StoryTimeLine": [
        ("infoList", ("list", "ZR.Framework.ZRStoryInfo"), []),
        ("subInfoList", ("list", "ZR.Framework.ZRStoryInfo"), []),
        ("openedList", ("list", "ZR.Framework.ZRStoryInfo"), []),
        ("curMainStoryID", "int", 0),
    ],
    "ZR.Framework.ZRStoryInfo": [
        ("ID", "int", 0),
        ("mainId", "int", 0),
        ("path", "text", ""),
        ("storyName", "text", ""),
        ("useCamera", "bool", True),
        ("useLight", "bool", True),
        ("type", "int", 0),
        ("subTimeLines", ("list", "int"), []),
    ],
    "ZRStoryBGGroupData": [("list", ("list", "ZRStoryBGGroup"), [])],
    "ZRStoryBGGroup": [("ID", "int", 0), ("groupName", "text", ""), ("bgList", ("list", "ZRStoryBG"), [])],
    "ZRStoryBG": [
        ("ID", "int", 0),
        ("bgName", "text", ""),
        ("positionX", "float", 0.0),
        ("positionY", "float", 0.0),
        ("positionZ", "float", 0.0),
        ("scaleX", "float", 1.0),
        ("scaleY", "float", 1.0),
        ("scaleZ", "float", 1.0),
        ("renderQueue", "int", 0),
        ("path", "text", ""),
        ("componentList", ("list", "ZRStoryBGComponent"), []),
    ],
    "ZRStoryBGComponent": [
        ("ID", "int", 0),
        ("componentName", "text", ""),
        ("path", "text", ""),
        ("isSoundComponent", "bool", False),
        ("isLoop", "bool", False),
        ("positionX", "float", 0.0),
        ("positionY", "float", 0.0),
        ("positionZ", "float", 0.0),
        ("scaleX", "float", 1.0),
        ("scaleY", "float", 1.0),
        ("scaleZ", "float", 1.0),
    ],
}

# The catalogue files of the Table pack, by name, with the class of their root.
CATALOGUES = {"Story.json": "ZR.Framework.StoryTimeLine", "StoryBG.json": "ZRStoryBGGroupData"}
# The ZRStoryType enumeration, which authors may write by name.
STORY_TYPES = {"Story3D": 0, "Story2D": 1}

_HEADER, _CLASS_LIKE_EARLIER, _CLASS, _TEXT, _PRIMITIVE, _REFERENCE, _NULL, _END, _LIBRARY, _OBJECT_ARRAY = (
    0,
    1,
    5,
    6,
    8,
    9,
    10,
    11,
    12,
    16,
)
_BOOL, _DOUBLE, _INT64 = 1, 6, 9
_MEMBER_IS_OBJECT = 2
_INT32 = (-(2**31), 2**31 - 1)


class _Writer:
    """Writes every node as a record of its own, each member declared as any object, as the client's writer does."""

    def __init__(self):
        self.nodes = []
        self.first_of_class = {}

    def add(self, node) -> int:
        self.nodes.append(node)
        return len(self.nodes)

    def run(self, root: int) -> bytes:
        library = len(self.nodes) + 1
        out = bytearray(struct.pack("<Biiii", _HEADER, root, -1, 1, 0))
        out += struct.pack("<Bi", _LIBRARY, library) + _text("Brindlemoor")
        for number, (kind, payload, values) in enumerate(self.nodes, start=1):
            if kind == "text":
                out += struct.pack("<Bi", _TEXT, number) + _text(payload)
            elif kind == "array":
                out += struct.pack("<Bii", _OBJECT_ARRAY, number, len(values))
            elif payload in self.first_of_class:
                out += struct.pack("<Bii", _CLASS_LIKE_EARLIER, number, self.first_of_class[payload])
            else:
                self.first_of_class[payload] = number
                members = [name for name, _, _ in CLASSES[payload]]
                out += struct.pack("<Bi", _CLASS, number) + _text(payload) + struct.pack("<i", len(members))
                for name in members:
                    out += _text(name)
                out += bytes([_MEMBER_IS_OBJECT] * len(members)) + struct.pack("<i", library)
            for value in values:
                out += _value(value)
        out += bytes([_END])
        return bytes(out)


def _text(text: str) -> bytes:
    encoded = text.encode("utf-8")
    length, prefix = len(encoded), bytearray()
    while length >= 0x80:
        prefix.append((length & 0x7F) | 0x80)
        length >>= 7
    prefix.append(length)
    return bytes(prefix) + encoded


def _value(value) -> bytes:
    kind, held = value
    if kind == "null":
        return bytes([_NULL])
    if kind == "node":
        return struct.pack("<Bi", _REFERENCE, held)
    if kind == "bool":
        return struct.pack("<BBB", _PRIMITIVE, _BOOL, int(held))
    if kind == "int":
        return struct.pack("<BBq", _PRIMITIVE, _INT64, held)
    return struct.pack("<BBd", _PRIMITIVE, _DOUBLE, held)


def _convert(writer: _Writer, kind, value, place: str):
    if isinstance(kind, tuple):
        if not isinstance(value, list):
            raise PackError(f"{place}: a list is expected")
        items = [_convert(writer, kind[1], item, f"{place}[{index}]") for index, item in enumerate(value)]
        return ("node", writer.add(("array", None, items)))
    if kind == "bool":
        if not isinstance(value, bool):
            raise PackError(f"{place}: true or false is expected")
        return ("bool", value)
    if kind == "int":
        if place.endswith(".type") and isinstance(value, str) and value in STORY_TYPES:
            value = STORY_TYPES[value]
        if isinstance(value, bool) or not isinstance(value, int) or not _INT32[0] <= value <= _INT32[1]:
            raise PackError(f"{place}: a whole number is expected")
        return ("int", value)
    if kind == "float":
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            raise PackError(f"{place}: a number is expected")
        return ("float", float(value))
    if kind == "text":
        if not isinstance(value, str):
            raise PackError(f"{place}: a text is expected")
        return ("node", writer.add(("text", value, [])))
    return _record(writer, kind, value, place)


def _record(writer: _Writer, class_name: str, value, place: str):
    if not isinstance(value, dict):
        raise PackError(f"{place}: an object of {class_name} is expected")
    members = CLASSES[class_name]
    unknown = sorted(set(value) - {name for name, _, _ in members})
    if unknown:
        raise PackError(f"{place}: {class_name} has no member {unknown[0]}")
    number = writer.add(("record", class_name, []))
    values = [_convert(writer, kind, value.get(name, default), f"{place}.{name}") for name, kind, default in members]
    writer.nodes[number - 1] = ("record", class_name, values)
    return ("node", number)


def encode(name: str, contents: bytes) -> bytes:
    """The object graph of an authored catalogue, named as in the Table pack."""
    try:
        authored = json.loads(contents.decode("utf-8-sig"))
    except (UnicodeError, ValueError) as error:
        raise PackError(f"{name}: {error}") from None
    writer = _Writer()
    _, root = _record(writer, CATALOGUES[name], authored, name)
    return writer.run(root)


def story_ids(contents: bytes, name: str = "Story.json") -> set[int]:
    """The ids of the main stories of an authored story catalogue, those that a stage may name; its inserted scenes
    are found through their main stories. Raises a `PackError` for a catalogue that cannot be read so."""
    if not is_authored(contents):
        raise PackError(f"{name}: the catalogue is encoded already; its stories are read from its authored form")
    try:
        authored = json.loads(contents.decode("utf-8-sig"))
    except (UnicodeError, ValueError) as error:
        raise PackError(f"{name}: {error}") from None
    stories = authored.get("infoList", []) if isinstance(authored, dict) else None
    if not isinstance(stories, list) or not all(isinstance(story, dict) for story in stories):
        raise PackError(f"{name}: infoList must be a list of stories")
    return {story.get("ID", 0) for story in stories}


def is_authored(contents: bytes) -> bool:
    """Whether a catalogue is still in its authored form. A graph begins with a zero byte; anything else is read as
    JSON, so that a broken catalogue is reported here and not passed on to the client."""
    return contents[:1] != bytes([_HEADER])


def encode_pack(files: dict[str, bytes]) -> dict[str, bytes]:
    """A pack folder's files with the authored story catalogues at its top encoded; encoded ones stay as they are."""
    return {
        path: encode(path, contents) if path in CATALOGUES and is_authored(contents) else contents
        for path, contents in files.items()
    }
