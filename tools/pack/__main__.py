"""Builds the client's tables and data packs.

Run it from the folder "tools", or with that folder on PYTHONPATH:

    python3 -m pack create content/Table Pak/Table.pak --key-file build/dev/generated/pack_key.txt
"""

import argparse
import sys
from pathlib import Path

from . import packs, table_files
from .folders import read_folder, replace_file


def read_version(source: Path, key: str) -> packs.Files:
    """One version of a pack's files, from their folder or from the pack that was built of them."""
    if source.is_dir():
        return read_folder(source)
    try:
        return packs.decode(source.read_bytes(), key)
    except packs.PackError as error:
        raise packs.PackError(f"{source}: {error}") from None


def create(options: argparse.Namespace) -> None:
    """Packs a folder, and prints the checksum for the patch list."""
    files = read_folder(options.folder)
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
    ]:
        command = commands.add_parser(name, help=run.__doc__, description=run.__doc__)
        for path in paths:
            command.add_argument(path, type=Path)
        if run is not tables:
            command.add_argument("--key-file", type=Path, required=True, help="holds the client's BRINDLEMOOR_PACK_KEY")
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
