"""Bundles and the two forms of the bundle list. The client's readers are in src/engine/bundle and src/assets/bundles.

    replace_file(raw / "ui.dat", encode({"ui/Panel.template.json": text}))
    listed = {"ui.dat": ListedBundle(["shared.dat"], [ListedAsset("UI/Panel", "ui/Panel", AssetKind.TEMPLATE)])}
    replace_file(texts / ENTRY_LIST_NAME, entry_list(listed))
"""

from __future__ import annotations

import json
import re
import struct
from collections.abc import Mapping, Sequence
from enum import IntEnum
from typing import NamedTuple

import zstandard

from .packs import COMPRESSION_LEVEL, MAX_FILE_SIZE, PackError

LEADING_BYTE = b"\0"
SIGNATURE = b"BMBN"
VERSION = 1

HEADER = struct.Struct("<4sIII")  # signature, version, file count, index size
PATH_SIZE = struct.Struct("<H")
SIZES = struct.Struct("<II")  # size, stored size

ENTRY_LIST_NAME = "EntryBundleList.json"
FULL_LIST_PATH = "LuaScripts/BundleTable/BundleEntry.lua"


class AssetKind(IntEnum):
    """The client's `AssetManager::AssetType`. Data assets are listed as ANY, since TEXT never loads."""

    ANY = 0
    TEMPLATE = 1
    AUDIO_CLIP = 2
    ANIMATION_CLIP = 3
    MATERIAL = 4
    TEXTURE = 5
    ANIMATOR_CONTROLLER = 6
    FONT = 7
    SCENE = 8
    OVERRIDE_CONTROLLER = 9
    TEXT = 10
    SHADER = 11
    SPRITE = 12
    PIXEL_TEXTURE = 13
    RENDER_TEXTURE = 14
    SPRITE_ATLAS = 15


class ListedAsset(NamedTuple):
    name: str  #: what the game loads it by
    name_in_bundle: str  #: its file's path, best without the ending; a scene's bare name
    kind: AssetKind


class ListedBundle(NamedTuple):
    depends: Sequence[str]  #: the bundles that its files refer to; the lists add what those depend on
    assets: Sequence[ListedAsset]


BundleList = Mapping[str, ListedBundle]


def encode(files: Mapping[str, bytes]) -> bytes:
    """A bundle file, leading byte included, of these contents by their paths. The same files give the same bytes."""
    compressor = zstandard.ZstdCompressor(level=COMPRESSION_LEVEL)
    index, data = bytearray(), bytearray()
    for path, contents in sorted((path.encode(), contents) for path, contents in files.items()):
        if not 0 < len(path) <= 0xFFFF or b"#" in path or len(contents) > MAX_FILE_SIZE:
            raise PackError(f'a bundle cannot hold the file "{path.decode()}"')
        stored = min(contents, compressor.compress(contents), key=len)
        index += PATH_SIZE.pack(len(path)) + path + SIZES.pack(len(contents), len(stored))
        data += stored
    return b"".join([LEADING_BYTE, HEADER.pack(SIGNATURE, VERSION, len(files), len(index)), index, data])


def all_dependencies(bundles: BundleList, name: str) -> list[str]:
    """Every bundle that this one needs, each after those that it needs itself. The client follows only one level."""
    seen, found = {name}, []

    def visit(dependent: str) -> None:
        for needed in bundles[dependent].depends:
            if needed not in bundles:
                raise PackError(f'the bundle "{dependent}" depends on "{needed}", which is not listed')
            if needed not in seen:
                seen.add(needed)
                visit(needed)
                found.append(needed)

    visit(name)
    return found


def entry_list(bundles: BundleList) -> bytes:
    """The list that serves until the update is done."""
    listed = {
        name: {
            "depends": all_dependencies(bundles, name),
            "assets": [
                {"assetName": asset.name, "assetNameInBundle": asset.name_in_bundle, "assetType": int(asset.kind)}
                for asset in bundles[name].assets
            ],
        }
        for name in sorted(bundles)
    }
    return json.dumps(listed, ensure_ascii=False, indent=2).encode() + b"\n"


def full_list(bundles: BundleList) -> bytes:
    """The script that lists all bundles, with each name written once."""
    bundle_pool = {name: number for number, name in enumerate(sorted(bundles))}
    asset_pool = {}

    def pooled(text: str) -> int:
        return asset_pool.setdefault(text, len(asset_pool))

    def entry(name: str) -> str:
        depends = _lua_list(bundle_pool[needed] for needed in all_dependencies(bundles, name))
        assets = _lua_list(
            _lua_list([pooled(asset.name), pooled(asset.name_in_bundle), int(asset.kind)])
            for asset in bundles[name].assets
        )
        return f"[{bundle_pool[name]}] = {{{depends},{assets}}},"

    entries = [entry(name) for name in bundle_pool]
    lines = [
        *["BundleLuaInfo = {", "BundleStringList = {"],
        *["asset = {", *(f"{_lua_text(text)}," for text in asset_pool), "},"],
        *["bundle = {", *(f"{_lua_text(text)}," for text in bundle_pool), "},"],
        *["},", "BundleLuaList = {", *entries, "},", "}", ""],
    ]
    return "\n".join(lines).encode()


def _lua_list(items) -> str:
    return "{" + ",".join(map(str, items)) + "}"


def _lua_text(text: str) -> str:
    return '"' + "".join(f"\\{ord(letter):03}" if letter < " " or letter in '"\\' else letter for letter in text) + '"'


def full_list_bundles(script: bytes) -> list[str]:
    """The names of the bundles that a full list (`full_list`) holds, in its order; none when it is no such list."""
    lines = script.decode("utf-8", errors="replace").splitlines()
    if "bundle = {" not in lines:
        return []
    names = []
    for line in lines[lines.index("bundle = {") + 1 :]:
        if line == "},":
            break
        if found := re.fullmatch(r'"((?:[^"\\]|\\[0-9]{3})*)",', line):
            names.append(re.sub(r"\\([0-9]{3})", lambda code: chr(int(code.group(1))), found.group(1)))
    return names
