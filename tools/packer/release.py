"""A release: what the update server hands out to bring clients from one version of the data folder to the next.

The data folder is what the client keeps as dat/ in its persistent folder: the packs in Pak/ and any other files,
such as downloaded bundles. Each pack is a download group of its own (11 for the first pack of `PACKS`, 12 for the
next, ...); every other file belongs to the basic group, 1. The group of files of no particular group, 0, which every
client asks about, is listed without files. docs/releasing.md shows how a game team ships one.
"""

from __future__ import annotations

import hashlib
import io
import json
import re
import zipfile
from collections.abc import Mapping
from dataclasses import dataclass
from pathlib import PurePosixPath

from . import packs, story_files

#: The packs that the client opens, in the order that numbers their download groups.
PACKS = ["Config", "LuaScripts", "Message", "Table", "Rec", "Mendo"]
#: The group of files of no particular group: a client asks for it at every start, and a release has none of its own.
NO_GROUP = 0
BASIC_GROUP = 1
FIRST_PACK_GROUP = 11
#: The group of the code patch's pack, which the client replaces whole and never merges a pack patch into.
UNMERGED_GROUP = FIRST_PACK_GROUP + PACKS.index("Mendo")
#: The client's folder of contents on the update server, below which the patch list and the zips lie.
PLATFORM_FOLDER = "android"
VERSION_PATTERN = re.compile(r"(0|[1-9][0-9]{0,4})\.(0|[1-9][0-9]{0,6})\.(0|[1-9][0-9]{0,6})")
#: Files that the sample's build writes beside a data folder, which are no content for the players.
NOT_CONTENT = ("checksums.json",)
#: The code patch in the Mendo pack, which the client runs only when it verifies against its package's key.
CODE_PATCH = "MainAssembly.patch.bytes"
#: Every zip carries this time, so that the same contents give the same bytes and digests.
ZIP_TIME = (2020, 1, 1, 0, 0, 0)

Files = Mapping[str, bytes]


@dataclass(frozen=True)
class Version:
    """One version of the data folder, by its files' paths relative to it."""

    number: str
    files: Files


def data_folder(files: Files, key: str) -> dict[str, bytes]:
    """A data folder from the files of a content folder: a folder named after a pack becomes that pack, unless the
    content has the pack itself; every other file stays as it is."""
    data = {path: contents for path, contents in files.items() if path.split("/", 1)[0] not in PACKS}
    for name in PACKS:
        inside = {path[len(name) + 1 :]: contents for path, contents in files.items() if path.startswith(name + "/")}
        if inside and pack_path(name) not in files:
            data[pack_path(name)] = packs.encode(story_files.encode_pack(inside), key)
        elif inside:
            raise packs.PackError(
                f"both the folder {name} and the pack {pack_path(name)} are given: remove the one that is not to be"
                " released"
            )
    return data


def check_version(number: str) -> str:
    if not VERSION_PATTERN.fullmatch(number):
        raise packs.PackError(f'"{number}" is no version of the form 1.0.2')
    return number


def version_key(number: str) -> tuple[int, ...]:
    """A version as numbers, by which versions are ordered: 1.0.10 comes after 1.0.9."""
    return tuple(int(part) for part in check_version(number).split("."))


def check_order(old: str, new: str) -> None:
    """Refuses two versions that are no step forward from the old one to the new one."""
    if check_version(old) == check_version(new):
        raise packs.PackError(f"both versions are {new}")
    if version_key(new) < version_key(old):
        raise packs.PackError(
            f"the versions run backwards: the new version {new} comes before the old one {old}; give the old"
            f" version's content folder and number first"
        )


def group_of(path: str) -> int:
    """The download group of a file of the data folder."""
    for index, name in enumerate(PACKS):
        if path == pack_path(name):
            return FIRST_PACK_GROUP + index
    return BASIC_GROUP


def group_name(group: int) -> str:
    """A group as a person reads it: the pack's name, or the basic group's."""
    if FIRST_PACK_GROUP <= group < FIRST_PACK_GROUP + len(PACKS):
        return f"group {group} ({PACKS[group - FIRST_PACK_GROUP]})"
    return f"group {group} (basic)" if group == BASIC_GROUP else f"group {group}"


def pack_path(name: str) -> str:
    return f"Pak/{name}.pak"


def digest(contents: bytes) -> str:
    return hashlib.md5(contents).hexdigest().upper()


def make_zip(files: Files) -> bytes:
    """A zip of the files by their paths, which the client unpacks into its data folder."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for path in sorted(files):
            entry = zipfile.ZipInfo(path, ZIP_TIME)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            archive.writestr(entry, files[path])
    return buffer.getvalue()


def _by_group(files: Files) -> dict[int, dict[str, bytes]]:
    groups: dict[int, dict[str, bytes]] = {}
    for path, contents in files.items():
        parts = PurePosixPath(path).parts
        if path.startswith("/") or ".." in parts or "\\" in path:
            raise packs.PackError(f'"{path}" is no path that a client may unpack')
        groups.setdefault(group_of(path), {})[path] = contents
    return groups


def _entry(version: str, name: str, group: int, contents: bytes | None = None, unzipped: int = 0) -> dict:
    """A patch list's record of one zip; without contents it is the size-0 entry that only marks a version."""
    entry = {"version": version, "name": name, "size": 0, "md5": "", "group": group, "unzippedSize": unzipped}
    if contents is not None:
        entry |= {"size": len(contents), "md5": digest(contents)}
    return entry


def _pack_patch(old: bytes, new: bytes, key: str) -> bytes:
    return packs.encode(packs.difference(packs.decode(old, key), packs.decode(new, key)), key)


def _pack_checksum(contents: bytes, key: str) -> int:
    return packs.checksum(packs.decode(contents, key))


def build(
    old: Version, new: Version, key: str, previous: dict | None = None, drop_code_patch: bool = False
) -> tuple[dict, dict[str, bytes]]:
    """The patch list and the zips, by their names in the platform folder, that bring a client of the old version to
    the new one, and a new client to the new one.

    Each group has a full zip of its newest files, named after the version in which they last changed. A group's chain
    of patches starts with a size-0 entry that marks the version a client has before any patch, and each patch entry
    the version the client has once it is applied. `previous` is the old version's own patch list, when there was one:
    its chains go on, so that a client of any earlier version, or one whose group no release since has changed, still
    finds the version it has. Without it, every group of the old version is taken to be at that version: the first
    release after the one that the package ships.

    Every chain names every version from its first on, a group that a version left alone with a size-0 entry: a
    package of any version records each group at that version, and its client finds it in the chain. A new version
    whose Mendo pack lacks a file of the old one's would leave its clients without the code patch: it is refused
    unless `drop_code_patch` says that this is meant."""
    check_order(old.number, new.number)
    if previous is not None and previous.get("version") != old.number:
        raise packs.PackError(f"the previous patch list is of {previous.get('version')}, not of {old.number}")
    before, after = _by_group(old.files), _by_group(new.files)
    for version in (old, new):
        for path, contents in version.files.items():
            if group_of(path) != BASIC_GROUP:
                try:
                    packs.decode(contents, key)
                except packs.PackError as error:
                    raise packs.PackError(f"{path} of {version.number}: {error}") from None
    if not drop_code_patch:
        _check_code_patch_kept(old, new, key)
    listing = {"version": new.number, "patches": {}, "packs": {}, "files": {}}
    zips: dict[str, bytes] = {}
    for group in sorted(after):
        files, earlier = after[group], before.get(group)
        changed = earlier != files
        earlier_packs, earlier_chain = _previous_entries(previous, group) if earlier is not None else ([], [])
        if changed:
            full_version = new.number
        else:
            full_version = earlier_packs[-1]["version"] if earlier_packs else old.number
        full_name = f"f{group}_{full_version}.zip"
        zips[full_name] = make_zip(files)
        unzipped = sum(map(len, files.values()))
        full = _entry(full_version, full_name, group, zips[full_name], unzipped)
        listing["packs"][str(group)] = [entry for entry in earlier_packs if entry["name"] != full_name] + [full]
        if earlier is None:
            chain = [_entry(new.number, "", group)]
        else:
            # A chain written before every version was marked may end before the old version: mark it too.
            chain = list(earlier_chain)
            if not chain or chain[-1]["version"] != old.number:
                chain.append(_entry(old.number, "", group))
            if changed:
                patch = _patch_files(earlier, files, group, key)
                patch_name = f"p{group}_{new.number}.zip"
                zips[patch_name] = make_zip(patch)
                chain.append(_entry(new.number, patch_name, group, zips[patch_name], sum(map(len, patch.values()))))
                for path, contents in patch.items():
                    listing["files"][path] = _file_entry(group, contents, _checksum_after(path, files, key))
            else:
                chain.append(_entry(new.number, "", group))
        listing["patches"][str(group)] = chain
        for path, contents in files.items():
            checksum = _pack_checksum(contents, key) if group != BASIC_GROUP else 0
            listing["files"][path] = _file_entry(group, contents, checksum)
    # One size-0 entry on each side: the client finds the group up to date, with nothing to fetch or delete.
    listing["packs"][str(NO_GROUP)] = [_entry(new.number, "", NO_GROUP)]
    listing["patches"][str(NO_GROUP)] = [_entry(new.number, "", NO_GROUP)]
    return listing, zips


def unreached(listing: dict, record: dict) -> list[tuple[int, str]]:
    """The groups, with their versions, of an installed record (a package's texts/ClientDLC.json) that the patch list's
    chains do not name: a client of that record would never update them. A group that the list lacks, or whose
    record names no version, is left out, as the client takes nothing for it or its full zip."""
    missing = []
    for group, installed in record.items():
        if not isinstance(installed, dict):
            raise packs.PackError(f'the installed record\'s group "{group}" is no object of versions')
        if not str(group).isdigit():
            raise packs.PackError(f'the installed record names the group "{group}", which is no group\'s number')
        version = installed.get("patchVersion") or installed.get("packVersion")
        chain = listing["patches"].get(str(group))
        if version and chain is not None and version not in [entry.get("version") for entry in chain if entry]:
            missing.append((int(group), version))
    return sorted(missing)


def code_patch(version: Version, key: str) -> bytes | None:
    """The version's code patch, with its signature at its end, when its Mendo pack holds one."""
    path = pack_path("Mendo")
    if path not in version.files:
        return None
    return packs.decode(version.files[path], key).get(CODE_PATCH)


def _check_code_patch_kept(old: Version, new: Version, key: str) -> None:
    """Refuses a new version whose Mendo pack leaves out a file that the old one's holds, as a version built anew
    from the content, whose Mendo pack is empty, leaves out the code patch that the version before it carried."""
    path = pack_path("Mendo")
    if path not in old.files:
        return
    carried = packs.decode(old.files[path], key)
    kept = packs.decode(new.files[path], key) if path in new.files else {}
    if dropped := sorted(name for name in carried if name not in kept):
        raise packs.PackError(
            f"the Mendo pack of {new.number} leaves out {', '.join(dropped)}, which {old.number} carries: its clients"
            f" would run without the code patch. To carry it on, give the new version the old one's Mendo pack (its"
            f" folder Mendo/, or Pak/Mendo.pak, but not both); to drop it, give --drop-code-patch"
        )


def _previous_entries(previous: dict | None, group: int) -> tuple[list[dict], list[dict]]:
    """A group's full zips and chain in the previous patch list, leaving out what is not a record of a zip."""
    if previous is None:
        return [], []
    found = []
    for member in ("packs", "patches"):
        entries = previous.get(member, {}).get(str(group)) or []
        if not isinstance(entries, list) or not all(isinstance(entry, dict) for entry in entries if entry):
            raise packs.PackError(f'the previous patch list\'s "{member}" of group {group} is no list of zips')
        found.append([entry for entry in entries if entry and entry.get("version")])
    return found[0], found[1]


def _patch_files(old: Files, new: Files, group: int, key: str) -> dict[str, bytes]:
    """What a patch zip holds: a pack patch for a pack's group, and the new and changed files for the basic group (its
    files are never removed, as the client keeps any that a zip does not bring). The client never merges a patch into
    the code patch's pack, so that group's patch zip holds the whole new pack."""
    if group == BASIC_GROUP:
        return {path: contents for path, contents in new.items() if old.get(path) != contents}
    if group == UNMERGED_GROUP:
        return dict(new)
    ((path, contents),) = new.items()
    return {path.removesuffix(".pak") + "_patch.pak": _pack_patch(old[path], contents, key)}


def _checksum_after(patch_path: str, files: Files, key: str) -> int:
    merged = patch_path.replace("_patch.pak", ".pak")
    return _pack_checksum(files[merged], key) if merged in files and merged != patch_path else 0


def _file_entry(group: int, contents: bytes, checksum: int) -> dict:
    return {"group": group, "md5": digest(contents), "checksum": checksum}


def server_info(listing_bytes: bytes, version: str, cdn: str, cdnbak: str | None = None) -> dict:
    """The answer to "/ver": the content version, where the contents are, and the patch list's digest."""
    info = {"ver": version, "cdn": cdn, "md5": digest(listing_bytes)}
    if cdnbak:
        info["cdnbak"] = cdnbak
    return info


def layout(
    listing: dict, zips: dict[str, bytes], app_version: str, cdn: str, cdnbak: str | None = None
) -> dict[str, bytes]:
    """Every file of the release by its path below the web server's root, as a static web server serves it: the
    server info as "r/<application version>/ver", and the patch list and the zips in the platform folder."""
    listing_bytes = json.dumps(listing, indent=1).encode() + b"\n"
    folder = PLATFORM_FOLDER
    files = {f"{folder}/{name}": contents for name, contents in zips.items()}
    files[f"{folder}/patchlist{listing['version']}.json"] = listing_bytes
    info = server_info(listing_bytes, listing["version"], cdn, cdnbak)
    files[f"r/{check_version(app_version)}/ver"] = json.dumps(info, indent=1).encode() + b"\n"
    return files
