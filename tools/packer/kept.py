"""The folders that a game team keeps for the releases after, which no tool writes into by a slip.

A team keeps every package that players were installed from, every version folder as it was released and the web folder
as it was uploaded (docs/releasing.md). Each is known by its own marks: a package holds texts/ClientDLC.json; a web
folder holds the server info r/<version>/ver, or android/ with its patch lists and zips, or is that android/ folder
itself; a version folder holds Pak/ or a pack's folder, and it is a released one when a web folder beside it serves a
patch list whose files are exactly its own, or a package beside it ships them.

    if refused := kept.refusal("PACK", output):
        raise PackError(refused)
"""

from __future__ import annotations

import json
import os
import re
from collections.abc import Iterator
from pathlib import Path

from . import packs, release, story_files
from .folders import read_folder

PACKAGE_MARK = Path("texts") / "ClientDLC.json"


def package_version(folder: Path) -> str:
    """The content version that a package ships, as its raw/ClientVersion.txt says."""
    try:
        return (folder / "raw" / "ClientVersion.txt").read_text(encoding="utf-8", errors="replace").strip()
    except OSError:
        return "no version"


def is_package(folder: Path) -> bool:
    return (folder / PACKAGE_MARK).is_file()


def web_mark(folder: Path) -> str | None:
    """The file by which a folder is a web folder of releases, or its android/ folder, when it is one."""
    found = sorted((folder / "r").glob("*/ver")) if (folder / "r").is_dir() else []
    for platform in (folder / release.PLATFORM_FOLDER, folder):
        if platform.is_dir():
            found += sorted(platform.glob("patchlist*.json"))
            if platform != folder:
                found += sorted(platform.glob("*.zip"))
    return str(found[0].relative_to(folder)) if found else None


def patch_lists(web: Path) -> list[Path]:
    """The patch lists that a web folder serves, oldest first."""
    platform = web / release.PLATFORM_FOLDER
    lists = sorted(platform.glob("patchlist*.json")) if platform.is_dir() else []
    return [path for path in lists if _list_version(path)]


def _list_version(path: Path) -> str | None:
    number = path.name.removeprefix("patchlist").removesuffix(".json")
    return number if release.VERSION_PATTERN.fullmatch(number) else None


def _read_list(path: Path) -> dict | None:
    try:
        listing = json.loads(path.read_bytes())
    except (OSError, ValueError):
        return None
    return listing if isinstance(listing, dict) else None


def chain_versions(web: Path) -> set[str]:
    """Every version that the chains of a web folder's patch lists name: each is one that players hold or held."""
    versions = set()
    for path in patch_lists(web):
        listing = _read_list(path) or {}
        for chain in (listing.get("patches") or {}).values() if isinstance(listing.get("patches"), dict) else []:
            for entry in chain if isinstance(chain, list) else []:
                if isinstance(entry, dict) and isinstance(entry.get("version"), str):
                    versions.add(entry["version"])
    return versions


def is_version_folder(folder: Path) -> bool:
    return (folder / "Pak").is_dir() or any((folder / name).is_dir() for name in release.PACKS)


def neighbour_webs(folder: Path, working: bool = True) -> list[Path]:
    """The web folders beside a folder, and (when `working`) in the working folder, where the team keeps them with the
    rest."""
    places = {folder.parent, Path.cwd().resolve()} if working else {folder.parent}
    found = []
    for place in sorted(places):
        try:
            children = sorted(place.iterdir())
        except OSError:
            continue
        found += [child for child in children if child.is_dir() and child != folder and web_mark(child)]
    return found


def neighbour_packages(folder: Path) -> list[Path]:
    """The packages beside a folder, and in the working folder."""
    found = []
    for place in sorted({folder.parent, Path.cwd().resolve()}):
        try:
            found += [child for child in sorted(place.iterdir()) if child != folder and is_package(child)]
        except OSError:
            continue
    return found


#: How a file of a version folder is known: by the digest of its bytes, or, for a pack given as its folder, by the
#: checksum of the files that it packs (which a patch list and a pack's header both give, with no key needed).
Identity = tuple[str, object]


def _identities(folder: Path) -> dict[str, Identity] | None:
    """How each file that a release of the version folder would hand out is known, by its path in the data folder;
    None for a folder that cannot be read."""
    try:
        files = read_folder(folder)
    except OSError:
        return None
    known: dict[str, Identity] = {
        path: ("md5", release.digest(contents))
        for path, contents in files.items()
        if path.split("/", 1)[0] not in release.PACKS and path not in release.NOT_CONTENT
    }
    for name in release.PACKS:
        inside = {path[len(name) + 1 :]: contents for path, contents in files.items() if path.startswith(name + "/")}
        if inside:
            try:
                known.setdefault(release.pack_path(name), ("checksum", packs.checksum(story_files.encode_pack(inside))))
            except packs.PackError:
                known.setdefault(release.pack_path(name), ("checksum", None))
    return known


def _listed(entry: object, how: str) -> object:
    return entry.get(how) if isinstance(entry, dict) else None


def _packaged(path: Path, how: str) -> object:
    """The digest of a package's file, or the checksum in its header when it is a pack."""
    try:
        contents = path.read_bytes()
    except OSError:
        return None
    if how == "md5":
        return release.digest(contents)
    if len(contents) < packs.HEADER.size:
        return None
    signature, version, checksum = packs.HEADER.unpack_from(contents)
    return checksum if (signature, version) == (packs.SIGNATURE, packs.VERSION) else None


def released_as(folder: Path) -> tuple[Path, str, bool] | None:
    """What shows that a version folder was released, with its version: a package beside it that ships its files, or
    a web folder beside it whose patch list names exactly its files (the third value is True for a package). A folder
    whose name gives versions is taken for that of the version that it names."""
    if not is_version_folder(folder):
        return None
    # A copy of a released version, named for another version, is the next version's folder being made.
    named = set(re.findall(r"[0-9]+\.[0-9]+\.[0-9]+", folder.name))
    # A version that changed nothing has the files of the one before it: the release of the version that the name
    # gives is the one sought, whichever shows first.
    for found in _released_as(folder):
        if not named or found[1] in named:
            return found
    return None


def _released_as(folder: Path) -> Iterator[tuple[Path, str, bool]]:
    webs, packages = neighbour_webs(folder), neighbour_packages(folder)
    if not webs and not packages:
        return
    known = _identities(folder)
    if not known:
        return
    for package in packages:
        if _ships(package, known):
            yield package, package_version(package), True
    for web in webs:
        for path in patch_lists(web):
            listing = _read_list(path) or {}
            files = listing.get("files")
            if not isinstance(files, dict):
                continue
            listed = {name: entry for name, entry in files.items() if not name.endswith("_patch.pak")}
            if listed.keys() == known.keys() and all(
                _listed(listed[name], how) == value for name, (how, value) in known.items()
            ):
                yield web, _list_version(path), False


def _ships(package: Path, known: dict[str, Identity]) -> bool:
    """Whether a package ships the version folder known so: the same packs as its own, and bundles among its own."""
    held = {path for path in known if path.startswith("Pak/")}
    shipped = {f"Pak/{path.name}" for path in (package / "raw" / "Pak").glob("*.pak")}
    return shipped == held and all(
        _packaged(package / "raw" / path, how) == value for path, (how, value) in known.items()
    )


def shipped_folder(package: Path) -> Path | None:
    """The version folder beside a package that holds exactly what the package ships, as the team keeps the package
    that players were installed from and its version's folder: a data folder that a build wrote beside its own
    package (it holds checksums.json) is none."""
    try:
        siblings = sorted(package.parent.iterdir())
    except OSError:
        return None
    for sibling in siblings:
        if sibling == package or not is_version_folder(sibling):
            continue
        if any((sibling / name).exists() for name in release.NOT_CONTENT):
            continue
        if (known := _identities(sibling)) and _ships(package, known):
            return sibling
    return None


def kind(folder: Path) -> str | None:
    """What a kept folder is, as a sentence's part, or None when it is none of them. The android/ folder of a web
    folder is told as a part of that web folder."""
    if is_package(folder):
        return f"a package that players install, of {package_version(folder)} (it holds {PACKAGE_MARK})"
    if folder.name == release.PLATFORM_FOLDER and web_mark(folder.parent):
        return None
    if mark := web_mark(folder):
        return f"a web folder of releases (it holds {mark})"
    if released := released_as(folder):
        shown, version, shipped = released
        if shipped:
            return f"the version folder of {version}, which the package {shown} ships"
        return (
            f"the version folder of {version}, which {shown} released (its"
            f" {release.PLATFORM_FOLDER}/patchlist{version}.json lists these files)"
        )
    return None


def holder(path: Path, itself: bool = True) -> tuple[Path, str] | None:
    """The kept folder that a path is (when `itself`) or lies in, nearest first, with what it is."""
    resolved = Path(os.path.abspath(path)).resolve()
    for folder in ([resolved] if itself else []) + list(resolved.parents):
        if folder.is_dir() and (found := kind(folder)):
            return folder, found
    return None


def refusal(shown: str, path: Path, itself: bool = True) -> str | None:
    """The sentence that refuses an output argument in or of a kept folder, or None when it may be written."""
    found = holder(path, itself)
    if found is None:
        return None
    folder, what = found
    where = "is" if folder == Path(os.path.abspath(path)).resolve() else f"lies in {folder},"
    return (
        f"{shown} {path} {where} {what}, which the team keeps as it is for the releases after: no tool writes"
        " into one. Give a path outside the packages, released version folders and web folders, as a new folder"
        " beside them, and copy from there what a new package or version folder is to hold"
    )
