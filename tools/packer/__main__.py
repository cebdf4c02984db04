r"""Builds the client's tables, data packs and releases.

Run it as the command tools/pack, which uses Debian's /usr/bin/python3, the Python that has the modules of
scripts/setup. From a checkout whose release build is in build/release:

    tools/pack tables sample/content/tables out/tables
    tools/pack create v1.0.0/Config package/raw/Pak/Config.pak --key-file build/release/generated/pack_key.txt
    tools/pack patch v1.0.0/Pak/Table.pak v1.0.1/Table Table_patch.pak \
        --key-file build/release/generated/pack_key.txt
    tools/pack list v1.0.0/Pak/Table.pak --key-file build/release/generated/pack_key.txt
    tools/pack release v1.0.0 v1.0.1 www --versions 1.0.0 1.0.1 --app-version 0.1.0 \
        --cdn https://cdn.example.org --key-file build/release/generated/pack_key.txt

docs/releasing.md shows the whole road of a release, and docs/formats.md each file.
"""

import argparse
import base64
import json
import re
import sys
from pathlib import Path

from cryptography.exceptions import InvalidSignature
from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PublicKey

from . import bundles, content_check, kept, keys, packs, release, story_files, table_files
from .folders import read_folder, replace_file


def read_version(source: Path, key: str) -> packs.Files:
    """One version of a pack's files, from their folder or from the pack that was built of them."""
    if source.is_dir():
        return story_files.encode_pack(read_folder(source))
    try:
        return packs.decode(source.read_bytes(), key)
    except packs.PackError as error:
        raise packs.PackError(f"{source}: {error}") from None


def check_content(files: packs.Files, options: argparse.Namespace) -> None:
    """Refuses files that the client would fail on: every script must compile with the client's Lua and every JSON
    file must parse with its reader. Raises one `PackError` that lists every fault, before anything is written."""
    scripts = {path: contents for path, contents in files.items() if path.endswith(".lua")}
    settings = {path: contents for path, contents in files.items() if path.endswith(".json")}
    if not scripts and not settings:
        return
    checker = options.checker or content_check.program(options.key_file.parent)
    if faults := content_check.check(checker, {}, scripts, settings):
        raise packs.PackError("\n".join(["the content has faults", *faults]))


def _count(number: int, thing: str) -> str:
    return f"{number} {thing}{'' if number == 1 else 's'}"


def create(options: argparse.Namespace) -> None:
    """Packs a folder, and prints how many files the pack holds and its checksum for the patch list. Authored story
    catalogues at its top are encoded. Its scripts and JSON files are checked first."""
    authored = read_folder(options.folder)
    check_content({f"{options.folder.resolve().name}/{path}": contents for path, contents in authored.items()}, options)
    files = story_files.encode_pack(authored)
    replace_file(options.output, packs.encode(files, read_key(options)))
    print(
        f"{options.output}: {_count(len(files), 'file')}, checksum {packs.checksum(files)} (as a patch list gives it)"
    )


def patch(options: argparse.Namespace) -> None:
    """Writes the patch between two versions, each a folder or a pack, and prints what it holds and the patched pack's
    checksum. A new version given as a folder has its scripts and JSON files checked first."""
    key = read_key(options)
    if options.new.is_dir():
        folder = options.new.resolve()
        check_content({f"{folder.name}/{path}": contents for path, contents in read_folder(folder).items()}, options)
    old, new = read_version(options.old, key), read_version(options.new, key)
    difference = packs.difference(old, new)
    replace_file(options.output, packs.encode(difference, key))
    removed = sum(contents is None for contents in difference.values())
    print(
        f"{options.output}: {_count(len(difference) - removed, 'file')} new or changed, {removed} removed;"
        f" the patched pack's checksum {packs.checksum(new)} (as a patch list gives it)"
    )


def list_files(options: argparse.Namespace) -> None:
    """Prints the size and path of each file in a pack or patch."""
    for path, contents in read_version(options.pack, read_key(options)).items():
        print(f"{'removed' if contents is None else len(contents):>10} {path}")


def tables(options: argparse.Namespace) -> None:
    """Checks a folder of authored tables, and writes their scripts, texts and word file below the output folder. With
    the authored story catalogue, a stage that names a story that it lacks is refused too."""
    stories = story_files.story_ids(options.stories.read_bytes(), str(options.stories)) if options.stories else None
    written = table_files.build(options.folder, missing_rows=options.allow_missing_rows, stories=stories)
    for path, contents in written.items():
        replace_file(options.output / path, contents)
    print(f"{options.output}: {_count(len(written), 'file')} of the tables' scripts, texts and words")


def make_release(options: argparse.Namespace) -> None:
    """Writes the patch list, the zips and the server info that update one version of the content to the next. Each
    version is a folder of the packs' folders (or the packs in Pak/) and any other files for the client's data folder.
    When the output folder holds the old version's own patch list, the new one carries its chains on. Nothing that the
    folder serves is written anew with other bytes.
    """
    release.check_order(*options.versions)
    key = read_key(options)
    old_files, new_files = read_folder(options.old), read_folder(options.new)
    if stray := sorted(path for path in new_files if path.split("/")[-1] in release.NOT_CONTENT):
        raise packs.PackError(
            f"{options.new} holds {', '.join(stray)}, which the sample's build writes beside the data folder and no"
            f" client needs: released, every player would download it. Remove it, as rm {options.new / stray[0]}"
        )
    # The old version was checked when it was released; the new one's packs are checked before anything is written.
    check_content(
        {path: contents for path, contents in new_files.items() if path.split("/", 1)[0] in release.PACKS}, options
    )
    old, new = (
        release.Version(number, release.data_folder(files, key))
        for number, files in zip(options.versions, [old_files, new_files])
    )
    check_unlisted(options, new, key)
    previous = read_previous_list(options.output, old.number, new.number)
    listing, zips = release.build(old, new, key, previous, drop_code_patch=options.drop_code_patch)
    code_patch = release.code_patch(new, key)
    # The players' packages hold the public half of the build's key folder: a code patch that it does not verify is
    # refused even where no package is given, together with what the packages refuse.
    key_fault = code_patch_fault(options, code_patch) if code_patch is not None else None
    if options.packages:
        check_packages(options, listing, code_patch, [key_fault] if key_fault else [])
    elif key_fault:
        raise packs.PackError(key_fault)
    check_app_version(options)
    served = release.layout(listing, zips, options.app_version, options.cdn, options.cdnbak)
    # What the folder already serves under a name is never written anew with other bytes: players, and the caches
    # between them and the folder, may hold it. The server info alone names the newest release each time.
    info = f"r/{options.app_version}/ver"
    changed = sorted(
        path for path, contents in served.items() if path != info and _differs(options.output / path, contents)
    )
    if changed:
        raise packs.PackError(
            "\n".join(
                [
                    f"{options.output} already serves, under the names that this release would write, other bytes:",
                    *(f"  {options.output / path}" for path in changed),
                    "Players and caches that read them would find them changed. A release is made from the team's"
                    " own version folders, with the key folder that made the last one: take those, as"
                    " docs/releasing.md says, rather than building an old version anew",
                ]
            )
        )
    # A zip that an earlier release wrote stands as it was; the first release into a folder writes every group's.
    fresh = {path for path, contents in served.items() if not _holds(options.output / path, contents)}
    for path, contents in served.items():
        replace_file(options.output / path, contents)
    report_release(options, listing, fresh, previous is not None)


def check_unlisted(options: argparse.Namespace, new: release.Version, key: str) -> None:
    """Refuses a file beside the packs that no bundle of the new version's bundle list names, as a note or an editor's
    copy left in the version folder: released, every player would download it, and no client loads it."""
    script = bundles.FULL_LIST_PATH.split("/", 1)[1]
    pack = new.files.get(release.pack_path("LuaScripts"))
    named = set(bundles.full_list_bundles(packs.decode(pack, key).get(script) or b"")) if pack else set()
    basic = sorted(path for path in new.files if release.group_of(path) == release.BASIC_GROUP)
    if unlisted := [path for path in basic if path not in named]:
        listed = (
            f"which no bundle of its bundle list names ({bundles.FULL_LIST_PATH} in its LuaScripts pack)"
            if named
            else f"and its LuaScripts pack holds no bundle list ({bundles.FULL_LIST_PATH}) that could name them"
        )
        them = "it" if len(unlisted) == 1 else "them"
        raise packs.PackError(
            f"{options.new} holds {', '.join(unlisted)}, {listed}: released, every player would download {them} and"
            f" no client loads {them}. Remove {them}, as rm {options.new / unlisted[0]}; a bundle that the client is to"
            " load comes from the content's build, which names it in the list"
        )


def code_patch_fault(options: argparse.Namespace, code_patch: bytes) -> str | None:
    """Why the release must not ship its code patch, when the script pair of the build's key folder did not sign it:
    the game's packages hold that pair's public half, and their clients would refuse the patch and run without one. A
    key folder that cannot check it stops the release at once."""
    generated = options.key_file.parent
    if (generated / keys.BUILD_RECORD).is_file():
        folder = keys.build_folder(generated)
        named = f"the key folder {folder}, which the build of {generated} took its keys from"
    elif (generated / keys.SCRIPT_PUBLIC_KEY).is_file():
        folder, named = generated, f"the key folder {generated}, which holds {options.key_file}"
    else:
        raise packs.PackError(
            f"the new version carries a code patch, and {options.key_file} lies in no key folder and no build's"
            f" generated/ (it has no {keys.BUILD_RECORD} beside it) whose script pair could check it: give --key-file"
            " the client build's generated/pack_key.txt"
        )
    public_path = folder / keys.SCRIPT_PUBLIC_KEY
    try:
        public = Ed25519PublicKey.from_public_bytes(public_path.read_bytes())
    except (FileNotFoundError, ValueError) as error:
        state = "is missing" if isinstance(error, FileNotFoundError) else "holds no public half of a script pair"
        raise packs.PackError(
            f"{public_path} {state}, so the code patch cannot be checked: put the team's script_key.pub back in"
            f" {named}, from the team's key folder"
        ) from None
    try:
        public.verify(code_patch[-64:], code_patch[:-64])
    except (ValueError, InvalidSignature):
        return (
            f"the code patch of {options.new} ({release.CODE_PATCH} in its Mendo pack) is not signed with the script"
            f" pair of {named}: the game's packages hold that pair's public half, so their clients would refuse it"
            " and lose the code patch that they run now. Sign it again with /usr/bin/python3 tools/patch build, which"
            " takes that folder's script_key.pem"
        )
    return None


def _differs(path: Path, contents: bytes) -> bool:
    """Whether a file that is there holds other bytes."""
    try:
        return path.read_bytes() != contents
    except FileNotFoundError:
        return False


def check_app_version(options: argparse.Namespace) -> None:
    """Refuses an application version that the packages' clients do not ask under, as their build records give it."""
    built = {}
    for package in options.packages or []:
        path = package / "texts" / "BuildInfo.json"
        try:
            version = json.loads(path.read_bytes()).get("BuildVer")
        except FileNotFoundError:
            continue
        except (OSError, ValueError, AttributeError):
            raise packs.PackError(f"{path} is no build record that can be read") from None
        built.setdefault(str(version), []).append(str(package))
    if built and options.app_version not in built:
        named = "; ".join(f"{', '.join(packages)} asks as {version}" for version, packages in built.items())
        raise packs.PackError(
            f"--app-version {options.app_version} is not the version that the packages' clients were built with:"
            f" {named}. Their clients read the server info at r/<that version>/ver, and would never see this one:"
            f" give --app-version {next(iter(built))}"
        )
    if not built:
        served = [path.parent.name for path in sorted((options.output / "r").glob("*/ver"))]
        client = _build_version(options.key_file)
        # The build's own version holds from the first release into a folder on; one that the folder serves already
        # is that of clients of an older build, which a newer one may go on releasing for.
        if client and client != options.app_version and options.app_version not in served:
            serving = f"{options.output / 'r'} serves those of {', '.join(served)}, and " if served else ""
            raise packs.PackError(
                f"--app-version {options.app_version} is the version of no client: {serving}the build of"
                f" {options.key_file.parent} is {client}. Its clients read the server info at r/{client}/ver, and"
                f" would never see this one: give --app-version {client}"
            )
        if served and options.app_version not in served:
            print(
                f"note: {options.output / 'r'} serves the clients of {', '.join(served)}, and this release writes"
                f" r/{options.app_version}/ver beside them: only a client built as {options.app_version} reads it"
            )


def _build_version(key_file: Path) -> str | None:
    """The version that the client build whose generated/ holds the key file was configured with, if it is one."""
    try:
        cache = (key_file.parent.parent / "CMakeCache.txt").read_text(encoding="utf-8", errors="replace")
    except OSError:
        return None
    found = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(\S+)$", cache, re.M)
    return found.group(1) if found else None


def _holds(path: Path, contents: bytes) -> bool:
    try:
        return path.read_bytes() == contents
    except OSError:
        return False


def report_release(options: argparse.Namespace, listing: dict, fresh: set[str], carried_on: bool) -> None:
    """Says what the release wrote: its patch list, the zips that were not there as they are now, and the server
    info. `fresh` holds their paths below the output folder."""
    old, new = options.versions
    folder = options.output / release.PLATFORM_FOLDER
    chains = f"carries on the chains of patchlist{old}.json" if carried_on else "starts every chain at " + old
    print(f"{folder / f'patchlist{new}.json'}: the patch list of {new}, which {chains}")
    unchanged, standing = [], []
    for group, entries in sorted(listing["packs"].items(), key=lambda item: int(item[0])):
        if group == str(release.NO_GROUP):
            continue
        full, chain = entries[-1], listing["patches"][group]
        name = release.group_name(int(group))
        patch = chain[-1] if chain[-1]["size"] and chain[-1]["version"] == new else None
        written = []
        if f"{release.PLATFORM_FOLDER}/{full['name']}" in fresh:
            at = "" if full["version"] == new else f" at {full['version']}"
            written.append(f"{folder / full['name']}: {name} whole{at}, {full['size']:,} bytes")
        if patch and f"{release.PLATFORM_FOLDER}/{patch['name']}" in fresh:
            written.append(f"{folder / patch['name']}: {name} from {chain[-2]['version']}, {patch['size']:,} bytes")
        for line in written:
            print(line)
        if not written:
            (unchanged if full["version"] != new else standing).append(name)
    if standing:
        print(f"already in {folder} as this release has them, the zips of {', '.join(standing)}")
    if unchanged:
        print(f"left alone by {new}, with their zips as they were: {', '.join(unchanged)}")
    info = options.output / "r" / options.app_version / "ver"
    print(f"{info}: the server info, version {new} at {options.cdn}")
    if options.drop_code_patch:
        print(f"the code patch is dropped: clients of {new} run without one")


def check_packages(
    options: argparse.Namespace, listing: dict, code_patch: bytes | None, faults: list[str] | None = None
) -> None:
    """Refuses a release that a shipped package's players would not reach, naming every such package: one whose chains
    leave out a version that the package's installed record holds, or whose code patch the package's key refuses. Says
    which packages it checked when all reach it. `faults` are the release's own, refused with the packages'."""
    faults, checked = list(faults or []), []
    for package in options.packages:
        fault = package_fault(package, listing, options.output, code_patch)
        if fault:
            faults.append(fault)
        else:
            checked.append(str(package))
    if faults:
        raise packs.PackError("\n".join(faults))
    print(f"reached by every package given: {', '.join(checked)}")


def package_fault(package: Path, listing: dict, output: Path, code_patch: bytes | None) -> str | None:
    path = package / "texts" / "ClientDLC.json"
    try:
        record = json.loads(path.read_bytes())
    except FileNotFoundError:
        return f"{package} is no package folder: it has no texts/ClientDLC.json, as the sample's build writes"
    except (OSError, ValueError) as error:
        return f"{path} cannot be read as an installed record: {getattr(error, 'strerror', None) or error}"
    if not isinstance(record, dict):
        return f"{path} holds no installed record"
    try:
        missing = release.unreached(listing, record)
    except packs.PackError as error:
        return f"{path}: {error}"
    if missing:
        groups = ", ".join(f"{release.group_name(group)} at {version}" for group, version in missing)
        return (
            f"{package} holds {groups}, which no release in {output} names: its players would never be updated."
            " Release each version that a package ships, from the one before it, before the next"
        )
    if code_patch is not None:
        key_path = package / "texts" / "ScriptPublicKey.txt"
        try:
            public = base64.b64decode(key_path.read_bytes().strip(), validate=True)
            Ed25519PublicKey.from_public_bytes(public).verify(code_patch[-64:], code_patch[:-64])
        except FileNotFoundError:
            return f"{package} has no texts/ScriptPublicKey.txt: its clients would run no code patch"
        except (ValueError, InvalidSignature):
            return (
                f"the code patch of this release is not signed with the key that {package} holds"
                f" ({key_path}): its players would run without it. Sign it with the team's script_key.pem, from"
                " the team's key folder, whose public half the package holds"
            )
    return None


def read_previous_list(output: Path, version: str, new_version: str) -> dict | None:
    """The patch list of the release before, when the output folder holds it, for the chains to go on from. A folder
    that holds releases must go on from the newest of them: a release from an older version, or from one that was
    never released there, would leave out a version that clients and packages hold, and they would never update."""
    lists = {}
    for found in (output / release.PLATFORM_FOLDER).glob("patchlist*.json"):
        number = found.name.removeprefix("patchlist").removesuffix(".json")
        if release.VERSION_PATTERN.fullmatch(number) and number != new_version:
            lists[number] = found
    if lists:
        newest = max(lists, key=release.version_key)
        if newest != version:
            raise packs.PackError(
                f"{output} holds the release of {newest}, and the release from {version} would leave it out: its"
                f" clients, and those of the versions before it, would find no version of theirs in the patch lists."
                f" Release from the content of {newest}, as --versions {newest} {new_version}"
                if release.version_key(newest) > release.version_key(version)
                else f"{output} holds releases up to {newest}, and none of {version}: the clients of {newest} would"
                f" find no version of theirs in the new patch list. Release {version} from {newest} first"
            )
    path = output / release.PLATFORM_FOLDER / f"patchlist{version}.json"
    if not path.is_file():
        return None
    try:
        listing = json.loads(path.read_bytes())
    except ValueError as error:
        raise packs.PackError(f"{path}: {error}") from None
    if not isinstance(listing, dict):
        raise packs.PackError(f"{path} holds no patch list")
    return listing


def read_key(options: argparse.Namespace) -> str:
    """The pack key of --key-file, or a sentence that says which file was given, what it holds and which is wanted."""
    path = options.key_file
    wanted = (
        "--key-file wants the pack key: the client build's generated/pack_key.txt, its copy of the key folder's"
        " pack_key.txt, as build/release/generated/pack_key.txt"
    )
    try:
        data = path.read_bytes()
    except FileNotFoundError:
        raise packs.PackError(f"{path} is missing (looked for from {Path.cwd()}): {wanted}") from None
    except IsADirectoryError:
        raise packs.PackError(f"{path} is a folder: {wanted}") from None
    text = data.decode("utf-8", errors="replace").strip()
    if b"PRIVATE KEY" in data:
        found = "but a private key in PEM, the script key that signs code patches (script_key.pem)"
    elif b"PUBLIC KEY" in data or (len(data) == 32 and not re.fullmatch(KEY_FORM, text)):
        found = "but a public key, the half of the script pair that packages hold (script_key.pub)"
    elif not text:
        found = "but nothing: the file is empty"
    elif "\n" in text or not text.isprintable():
        found = "but no line of text"
    elif path.name == keys.FRAME_KEY or text == _sibling_key(path, keys.FRAME_KEY):
        found = "but the frame key of the game server (frame_key.txt)"
    else:
        return text
    raise packs.PackError(f"{path} holds no pack key {found}. {wanted}{_key_folder_of(path)}")


#: The form of a key, which the build compiles into the client as a string literal.
KEY_FORM = r"[0-9A-Za-z_.:+/=-]+"


def _sibling_key(path: Path, name: str) -> str | None:
    try:
        return (path.parent / name).read_text(encoding="utf-8").strip()
    except (OSError, UnicodeError):
        return None


def _key_folder_of(path: Path) -> str:
    """Where a key file of a build's generated/ was taken from, as its build records it."""
    record = path.parent / keys.BUILD_RECORD
    try:
        return f" (the build of {path.parent} took its keys from the key folder {record.read_text().strip()})"
    except (OSError, UnicodeError):
        return ""


def key_source(options: argparse.Namespace) -> str:
    """The key file, and the key folder that it was taken from, for a sentence that says which key failed."""
    return f"the pack key of {options.key_file}{_key_folder_of(options.key_file)}"


def check_paths(options: argparse.Namespace) -> None:
    """Refuses, before anything is read or written, a path that is missing or of the wrong kind, as a typo, a path
    given from another folder, or two arguments swapped give one."""
    for name, shown, meaning, kind in PATHS[options.command]:
        path: Path = getattr(options, name)
        said = f"{shown} {path}"
        here = f"by its path from {Path.cwd()}, or its whole path"
        if kind in ("folder", "version") and not path.exists():
            raise packs.PackError(f"{said} is missing: give {meaning}, {here}")
        if kind == "folder" and not path.is_dir():
            raise packs.PackError(f"{said} is a file, not a folder: give {meaning}; are two arguments swapped?")
        if kind == "output" and path.is_dir():
            raise packs.PackError(f"{said} is a folder: give {meaning}, a file, as {path / 'Name.pak'}")
        if kind == "web" and path.exists() and not path.is_dir():
            raise packs.PackError(f"{said} is a file, not a folder: give {meaning}; are two arguments swapped?")
        if kind in ("output", "web"):
            for parent in path.absolute().parents:
                if parent.exists() and not parent.is_dir():
                    raise packs.PackError(f"{said} lies below {parent}, which is a file, not a folder")
    # What a command writes never goes into a folder that the team keeps, whatever the other arguments.
    for name, shown, _, kind in PATHS[options.command]:
        # The tables' folder is written too: its record of string ids takes each new text.
        if kind in ("output", "web") or (options.command, name) == ("tables", "folder"):
            # A release's own web folder is one: only a kept folder around it is refused here.
            if refused := kept.refusal(shown, getattr(options, name), itself=options.command != "release"):
                raise packs.PackError(refused)
    if options.command == "release":
        web = options.output.resolve()
        if web in (options.old.resolve(), options.new.resolve()):
            raise packs.PackError(
                f"WEB {options.output} is a version folder too: give the version folders of the last version and the"
                " new one, and then the web folder, a folder of its own"
            )
        if held := _kept_folder(options.output):
            raise packs.PackError(
                f"WEB {options.output} is {held}, which a release must not write into: give the web server's folder,"
                " as www2, which holds only the android/ and r/ that releases wrote"
            )
        for name, address in (("--cdn", options.cdn), ("--cdnbak", options.cdnbak)):
            if address is not None and not re.match(r"https?://[^/\s]", address):
                raise packs.PackError(
                    f"{name} {address} is no address: give the whole address that android/ is served below, with its"
                    " https:// (or http://), as https://cdn.example.org"
                )
    for package in getattr(options, "packages", None) or []:
        if not package.is_dir():
            state = "a file" if package.exists() else "missing"
            raise packs.PackError(
                f"--packages {package} is {state}: give the folders of the packages that players were installed"
                f" from, as sample/build wrote them, {here}"
            )


def _kept_folder(folder: Path) -> str | None:
    """What a folder is when it is a version folder or a package, as the team keeps them for the releases after."""
    if (folder / "texts" / "ClientDLC.json").is_file() or (folder / "raw").is_dir():
        return "a package that players install (it holds texts/ and raw/)"
    if held := [name for name in ["Pak", *release.PACKS] if (folder / name).is_dir()]:
        return f"a version folder (it holds {held[0]}/)"
    return None


#: Each command's paths, as the help names them and says what they are.
PATHS = {
    "create": [
        ("folder", "FOLDER", "the folder of one pack's files", "folder"),
        ("output", "PACK", "the pack to write", "output"),
    ],
    "patch": [
        ("old", "OLD", "the old version of the pack: a folder of its files, or the pack", "version"),
        ("new", "NEW", "the new version, a folder or a pack", "version"),
        ("output", "PATCH", "the pack patch to write", "output"),
    ],
    "list": [("pack", "PACK", "a pack or a pack patch", "version")],
    "tables": [
        ("folder", "FOLDER", "the authored tables, which also keep the texts' ids in FOLDER/StringIds.json", "folder"),
        ("output", "OUTPUT", "the folder to write the packs' files below", "web"),
    ],
    "release": [
        (
            "old",
            "OLD",
            "the content folder of the last version: a folder of each pack's folder or Pak/, and other files",
            "folder",
        ),
        ("new", "NEW", "the content folder of the new version", "folder"),
        ("output", "WEB", "the web server's folder; a patch list of the old version there is carried on", "web"),
    ],
}


def parse_options(arguments: list[str] | None = None) -> argparse.Namespace:
    parser = argparse.ArgumentParser(
        prog="tools/pack", description=__doc__, formatter_class=argparse.RawTextHelpFormatter
    )
    commands = parser.add_subparsers(required=True, metavar="command")
    for name, run in [
        ("create", create),
        ("patch", patch),
        ("list", list_files),
        ("tables", tables),
        ("release", make_release),
    ]:
        summary = " ".join(run.__doc__.split())
        command = commands.add_parser(name, help=summary.split(". ")[0].rstrip(".") + ".", description=summary)
        for path, shown, meaning, _ in PATHS[name]:
            command.add_argument(path, type=Path, metavar=shown, help=meaning)
        if run is not tables:
            command.add_argument(
                "--key-file",
                type=Path,
                required=True,
                metavar="FILE",
                help="the client build's generated/pack_key.txt, its copy of the pack key of the game's key folder",
            )
        if run in (create, patch, make_release):
            command.add_argument(
                "--checker",
                type=Path,
                metavar="PROGRAM",
                help="the client build's bin/content_check, which checks the scripts and JSON files first; by default"
                " the one beside the key file's generated/",
            )
        if run is tables:
            command.add_argument(
                "--allow-missing-rows",
                action="store_true",
                help="let a cell name a row that no table holds, as tables that show what the client does then must",
            )
            command.add_argument(
                "--stories",
                type=Path,
                metavar="FILE",
                help="the authored story catalogue, Table/Story.json, whose stories the tables' story columns must name",
            )
        if run is make_release:
            command.add_argument("--versions", nargs=2, required=True, metavar=("OLD", "NEW"), help="as 1.0.0 1.0.1")
            command.add_argument(
                "--app-version",
                required=True,
                metavar="VERSION",
                help="the version that the client was built with, in the server's paths",
            )
            command.add_argument(
                "--cdn", required=True, metavar="URL", help="the address below which WEB/android/ lies"
            )
            command.add_argument("--cdnbak", metavar="URL", help="a second such address, tried after the first")
            command.add_argument(
                "--packages",
                nargs="+",
                type=Path,
                metavar="PACKAGE",
                help="the packages that players were installed from: the release is refused unless each reaches it,"
                " its installed record's versions in the chains, and unless the new version's code patch"
                " (Mendo/MainAssembly.patch.bytes) verifies with the key of each one's texts/ScriptPublicKey.txt",
            )
            command.add_argument(
                "--drop-code-patch",
                action="store_true",
                help="release a new version whose Mendo pack leaves out the code patch that the old one carries, which is"
                " refused without it",
            )
        command.set_defaults(run=run, command=name)
    return parser.parse_args(arguments)


def main() -> None:
    options = parse_options()
    try:
        check_paths(options)
        options.run(options)
    except packs.PackError as error:
        message = str(error)
        if "another key" in message and getattr(options, "key_file", None):
            # Which key was tried, and where the build took it from, tells a teammate's key from the team's.
            message += (
                f": it does not open with {key_source(options)}. A pack of the team's opens only with the team's pack"
                " key: give --key-file the generated/pack_key.txt of a build that took the team's key folder"
                ' (docs/releasing.md, "A teammate\'s checkout"); a pack locked with another key is made anew from its'
                " content with the team's"
            )
        sys.exit(f"tools/pack: {message}")
    except OSError as error:
        # What the checks above could not foresee, as a file that others may not read, said as a sentence.
        named = f"{error.filename}: " if error.filename else ""
        sys.exit(f"tools/pack: {named}{error.strerror or error}")
    except UnicodeError as error:
        sys.exit(f"tools/pack: a file is no text in UTF-8 ({error})")


if __name__ == "__main__":
    main()
