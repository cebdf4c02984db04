"""The atlas list, "Config/AtlasSprites.json", by which the client finds a picture in the atlas that holds it.

    data["Config/AtlasSprites.json"] = atlas_list({"UI/Icons.atlas.json": text})

An atlas is listed under its asset name, its path without the ending. Each of its sprites is the picture
"Atlas/" + the atlas's folder + "/" + the sprite's name, which the client also finds without the "Atlas/".
"""

from __future__ import annotations

import json
import posixpath
from collections.abc import Mapping

from .packs import PackError

ENDING = ".atlas.json"
PREFIX = "Atlas/"


def picture_name(atlas_path: str, sprite: str) -> str:
    """What the game asks for a sprite of the atlas file at that path by."""
    folder = posixpath.dirname(atlas_path)
    return f"{PREFIX}{folder}/{sprite}" if folder else f"{PREFIX}{sprite}"


def atlas_list(atlases: Mapping[str, bytes]) -> bytes:
    """The list of these atlas files by their paths. Raises `PackError` for an atlas that is not an object of sprites,
    and for two that would give one picture."""
    listed, owners = {}, {}
    for path in sorted(atlases):
        if not path.endswith(ENDING):
            raise PackError(f'{path}: an atlas file ends with "{ENDING}"')
        sprites = _sprites_of(path, atlases[path])
        entries = []
        for sprite in sprites:
            name = picture_name(path, sprite)
            if name in owners:
                raise PackError(f'{path}: the picture "{name}" is in {owners[name]} already')
            owners[name] = path
            entries.append({"assetName": name, "spriteName": sprite})
        listed[path[: -len(ENDING)]] = {"sprites": entries, "supportLang": []}
    return json.dumps(listed, ensure_ascii=False, indent=2).encode() + b"\n"


def _sprites_of(path: str, contents: bytes) -> list[str]:
    try:
        atlas = json.loads(contents.decode("utf-8"))
    except (UnicodeError, ValueError) as error:
        raise PackError(f"{path}: {error}") from None
    sprites = atlas.get("sprites") if isinstance(atlas, dict) else None
    if not isinstance(sprites, dict) or not all(isinstance(name, str) and name for name in sprites):
        raise PackError(f'{path}: "sprites" must be an object of sprites by their names')
    return sorted(sprites)
