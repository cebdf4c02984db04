"""The steps of the sample's build: which bundle holds each file, and what goes into the package and the packs."""

import json
import sys
from pathlib import Path

import art
import sounds

CONTENT = Path(__file__).resolve().parents[1] / "content"
sys.path.insert(0, str(CONTENT.parents[1] / "tools"))

from pack import atlases, bundles, packs, table_files  # noqa: E402
from pack.folders import read_folder, replace_file  # noqa: E402

TEXTS = ["StaticConfig.json", "BuildInfo.json", "SupportLang.json"]
#: Every pack that the client opens. The replays and the code patch start empty.
PACKS = ["Config", "LuaScripts", "Message", "Table", "Rec", "Mendo"]
#: The sample's one video.
FILM = "Video/MoorMist.mp4"
#: Each pack's checksum by its path, for the update server's patch list.
CHECKSUMS = "checksums.json"


#: The kinds of file that the game loads by name; the files that these refer to go unlisted.
ENDINGS = [
    (".template.json", bundles.AssetKind.TEMPLATE),
    (".atlas.json", bundles.AssetKind.ANY),
    (".material.json", bundles.AssetKind.MATERIAL),
    (".shadervariants", bundles.AssetKind.ANY),
    (".gltf", bundles.AssetKind.ANY),
    (".wav", bundles.AssetKind.AUDIO_CLIP),
]
#: Folders of loose pictures that the game loads by path, to copy them onto its runtime atlas.
LOOSE_PICTURES = ("Card/", "DynamicRes/")


def listed_asset(path: str) -> bundles.ListedAsset | None:
    """What the game loads a file by: a scene by its bare name, anything else by its path without the ending."""
    for ending, kind in ENDINGS:
        if path.endswith(ending):
            stem = path[: -len(ending)]
            return bundles.ListedAsset(stem, stem, kind)
    if path.endswith(".png") and path.startswith(LOOSE_PICTURES):
        stem = path[: -len(".png")]
        return bundles.ListedAsset(stem, stem, bundles.AssetKind.TEXTURE)
    if path.endswith(".scene.json"):
        name = Path(path).name[: -len(".scene.json")]
        return bundles.ListedAsset(f"Scenes/{name}", name, bundles.AssetKind.SCENE)
    return None


def bundle_files(assets: dict[str, bytes], plan: dict) -> tuple[dict[str, dict[str, bytes]], bundles.BundleList]:
    """The files of each bundle, and the list of them. Raises one `PackError` that names every stray file."""
    contents, listed, faults = {name: {} for name in plan}, {}, []
    for path in sorted(assets):
        owners = [name for name, entry in plan.items() if any(_holds(part, path) for part in entry["files"])]
        if len(owners) != 1:
            named = "no bundle names it" if not owners else f"{' and '.join(owners)} name it"
            faults.append(f"{path}: {named}, and one must")
            continue
        contents[owners[0]][path] = assets[path]
    for name, entry in plan.items():
        found = [asset for path in sorted(contents[name]) if (asset := listed_asset(path))]
        listed[name] = bundles.ListedBundle(entry.get("depends", []), found)
    if faults:
        raise packs.PackError("\n".join(["the bundles have faults", *faults]))
    return contents, listed


def _holds(part: str, path: str) -> bool:
    return path.startswith(part) if part.endswith("/") else path == part


def build(package: Path, data_folder: Path, generated: Path) -> None:
    key = (generated / "pack_key.txt").read_text(encoding="utf-8").strip()

    drawn = art.draw() | sounds.make()
    authored = read_folder(CONTENT / "assets")
    if clashes := sorted(drawn.keys() & authored.keys()):
        raise packs.PackError(
            f"these pictures and sounds are drawn, and must not be authored too: {', '.join(clashes)}"
        )
    plan = json.loads((CONTENT / "bundles.json").read_text(encoding="utf-8"))
    assets = {**authored, **drawn}
    contents, listed = bundle_files(assets, plan)
    for name, files in contents.items():
        replace_file(package / "raw" / name, bundles.encode(files))
    # Videos are no assets: the player reads them from the package's folder as they play.
    replace_file(package / "raw" / FILM, art.film())
    replace_file(package / "texts" / bundles.ENTRY_LIST_NAME, bundles.entry_list(listed))
    for text in TEXTS:
        replace_file(package / "texts" / text, (CONTENT / "texts" / text).read_bytes())

    data = table_files.build(CONTENT / "tables")
    data |= {f"LuaScripts/{path}": contents for path, contents in read_folder(CONTENT / "scripts").items()}
    data[bundles.FULL_LIST_PATH] = bundles.full_list(listed)
    data["Message/pack_msg"] = (generated / "Message" / "pack_msg").read_bytes()
    data |= {f"Config/{path}": contents for path, contents in read_folder(CONTENT / "packs" / "Config").items()}
    data["Config/AtlasSprites.json"] = atlases.atlas_list(
        {path: contents for path, contents in assets.items() if path.endswith(atlases.ENDING)}
    )
    checksums = {}
    for name in PACKS:
        inside = {path[len(name) + 1 :]: contents for path, contents in data.items() if path.startswith(name + "/")}
        replace_file(data_folder / f"Pak/{name}.pak", packs.encode(inside, key))
        checksums[f"Pak/{name}.pak"] = packs.checksum(inside)
    replace_file(data_folder / CHECKSUMS, json.dumps(checksums, indent=2).encode() + b"\n")
