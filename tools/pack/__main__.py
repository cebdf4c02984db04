"""Builds the client's tables, data packs and releases.

Run it from the folder "tools", or with that folder on PYTHONPATH:

    python3 -m pack create content/Table Pak/Table.pak --key-file build/dev/generated/pack_key.txt
    python3 -m pack release v1.0.0/dat v1.0.1/dat www --versions 1.0.0 1.0.1 --app-version 0.1.0 \
        --cdn https://cdn.example.org --key-file build/release/generated/pack_key.txt
"""

import argparse
import json
import sys
from pathlib import Path

from . import packs, release, story_files, table_files
from .folders import read_folder, replace_file


def read_version(source: Path, key: str) -> packs.Files:
    """One version of a pack's files, from their folder or from the pack that was built of them."""
    if source.is_dir():
        return story_files.encode_pack(read_folder(source))
    try:
        return packs.decode(source.read_bytes(), key)
    except packs.PackError as error:
        raise packs.PackError(f"{source}: {error}") from None


def create(options: argparse.Namespace) -> None:
    """Packs a folder, and prints the checksum for the patch list. Authored story catalogues at its top are encoded."""
    files = story_files.encode_pack(read_folder(options.folder))
    replace_file(options.output, packs.encode(files, read_key(options)))
    print(packs.checksum(files))


def patch(options: argparse.Namespace) -> None:
    """Writes the patch between two versions, each a folder or a pack, and prints the patched pack's checksum."""
    key = read_key(options)
    old, new = read_version(options.old, key), read_version(options.new, key)
    replace_file(options.output, packs.encode(packs.difference(old, new), key))
    print(packs.checksum(new))


def list_files(options: argparse.Namespace) -> None:
    """Prints the size and path of each file in a pack or patch."""
    for path, contents in read_version(options.pack, read_key(options)).items():
        print(f"{'removed' if contents is None else len(contents):>10} {path}")


def tables(options: argparse.Namespace) -> None:
    """Checks a folder of authored tables, and writes their scripts, texts and word file below the output folder."""
    for path, contents in table_files.build(options.folder).items():
        replace_file(options.output / path, contents)


def make_release(options: argparse.Namespace) -> None:
    """Writes the patch list, the zips and the server info that update one version of the content to the next. Each
    version is a folder of the packs' folders (or the packs in Pak/) and any other files for the client's data folder.
    When the output folder holds the old version's own patch list, the new one carries its chains on.
    """
    key = read_key(options)
    old, new = (
        release.Version(number, release.data_folder(read_folder(folder), key))
        for number, folder in zip(options.versions, [options.old, options.new])
    )
    listing, zips = release.build(old, new, key, read_previous_list(options.output, old.number))
    for path, contents in release.layout(listing, zips, options.app_version, options.cdn, options.cdnbak).items():
        replace_file(options.output / path, contents)


def read_previous_list(output: Path, version: str) -> dict | None:
    """The patch list of the release before, when the output folder holds it, for the chains to go on from."""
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
    return options.key_file.read_text(encoding="utf-8").strip()


def parse_options() -> argparse.Namespace:
    parser = argparse.ArgumentParser(prog="pack", description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    commands = parser.add_subparsers(required=True, metavar="command")
    for name, run, paths in [
        ("create", create, ["folder", "output"]),
        ("patch", patch, ["old", "new", "output"]),
        ("list", list_files, ["pack"]),
        ("tables", tables, ["folder", "output"]),
        ("release", make_release, ["old", "new", "output"]),
    ]:
        command = commands.add_parser(name, help=run.__doc__, description=run.__doc__)
        for path in paths:
            command.add_argument(path, type=Path)
        if run is not tables:
            command.add_argument("--key-file", type=Path, required=True, help="holds the client's BRINDLEMOOR_PACK_KEY")
        if run is make_release:
            command.add_argument("--versions", nargs=2, required=True, metavar=("OLD", "NEW"))
            command.add_argument("--app-version", required=True, help="the application version in the server's paths")
            command.add_argument("--cdn", required=True, help="the address below which the server's android/ lies")
            command.add_argument("--cdnbak", help="a second such address, tried after the first")
        command.set_defaults(run=run)
    return parser.parse_args()


def main() -> None:
    options = parse_options()
    try:
        options.run(options)
    except (OSError, UnicodeError, packs.PackError) as error:
        sys.exit(f"pack: {error}")


if __name__ == "__main__":
    main()
