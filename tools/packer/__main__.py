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
import json
import sys
from pathlib import Path

from . import content_check, packs, release, story_files, table_files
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
    When the output folder holds the old version's own patch list, the new one carries its chains on.
    """
    release.check_order(*options.versions)
    key = read_key(options)
    old_files, new_files = read_folder(options.old), read_folder(options.new)
    # The old version was checked when it was released; the new one's packs are checked before anything is written.
    check_content(
        {path: contents for path, contents in new_files.items() if path.split("/", 1)[0] in release.PACKS}, options
    )
    old, new = (
        release.Version(number, release.data_folder(files, key))
        for number, files in zip(options.versions, [old_files, new_files])
    )
    previous = read_previous_list(options.output, old.number, new.number)
    listing, zips = release.build(old, new, key, previous, drop_code_patch=options.drop_code_patch)
    for package in options.packages or []:
        check_package(package, listing, options.output)
    served = release.layout(listing, zips, options.app_version, options.cdn, options.cdnbak)
    # A zip that an earlier release wrote stands as it was; the first release into a folder writes every group's.
    fresh = {path for path, contents in served.items() if not _holds(options.output / path, contents)}
    for path, contents in served.items():
        replace_file(options.output / path, contents)
    report_release(options, listing, fresh, previous is not None)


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


def check_package(package: Path, listing: dict, output: Path) -> None:
    """Refuses a release that a shipped package's players would not reach: one whose chains leave out a version that
    the package's installed record holds."""
    path = package / "texts" / "ClientDLC.json"
    try:
        record = json.loads(path.read_bytes())
    except (OSError, ValueError) as error:
        raise packs.PackError(
            f"{package} is no package folder whose texts/ClientDLC.json can be read: {error}"
        ) from None
    if not isinstance(record, dict):
        raise packs.PackError(f"{path} holds no installed record")
    try:
        missing = release.unreached(listing, record)
    except packs.PackError as error:
        raise packs.PackError(f"{path}: {error}") from None
    if missing:
        groups = ", ".join(f"{release.group_name(group)} at {version}" for group, version in missing)
        raise packs.PackError(
            f"{package} holds {groups}, which no release in {output} names: its players would never be updated."
            " Release each version that a package ships, from the one before it, before the next"
        )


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
    key = options.key_file.read_text(encoding="utf-8").strip()
    if not key:
        raise packs.PackError(
            f"{options.key_file} holds no pack key: it must hold the BRINDLEMOOR_PACK_KEY that the client was built"
            " with, as the build's generated/pack_key.txt does"
        )
    return key


#: Each command's paths, as the help names them and says what they are.
PATHS = {
    "create": [("folder", "FOLDER", "the folder of one pack's files"), ("output", "PACK", "the pack to write")],
    "patch": [
        ("old", "OLD", "the old version of the pack: a folder of its files, or the pack"),
        ("new", "NEW", "the new version, a folder or a pack"),
        ("output", "PATCH", "the pack patch to write"),
    ],
    "list": [("pack", "PACK", "a pack or a pack patch")],
    "tables": [
        ("folder", "FOLDER", "the authored tables, which also keep the texts' ids in FOLDER/StringIds.json"),
        ("output", "OUTPUT", "the folder to write the packs' files below"),
    ],
    "release": [
        (
            "old",
            "OLD",
            "the content folder of the last version: a folder of each pack's folder or Pak/, and other files",
        ),
        ("new", "NEW", "the content folder of the new version"),
        ("output", "WEB", "the web server's folder; a patch list of the old version there is carried on"),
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
        for path, shown, meaning in PATHS[name]:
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
                help="the packages that players were installed from: the release is refused unless each reaches it",
            )
            command.add_argument(
                "--drop-code-patch",
                action="store_true",
                help="release a new version whose Mendo pack leaves out the code patch that the old one carries",
            )
        command.set_defaults(run=run)
    return parser.parse_args(arguments)


def main() -> None:
    options = parse_options()
    try:
        options.run(options)
    except (OSError, UnicodeError, packs.PackError) as error:
        sys.exit(f"tools/pack: {error}")


if __name__ == "__main__":
    main()
