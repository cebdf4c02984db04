"""Builds the sample's package and data packs from sample/content, drawing its pictures on the way.

    /usr/bin/python3 -B sample/build PACKAGE DATA --generated build/release/generated [--release WEB]
        [--web-server URL] [--installed PACKAGE]

PACKAGE is the client's application folder: its texts, and its bundles in raw/. DATA is what the update server hands
out and the client keeps as dat/ in its persistent folder: the packs in Pak/, and beside them checksums.json, which
gives the checksum of each for the patch list. The packs are locked with the key that the client was built with, which
the build wrote to generated/pack_key.txt.

Each file of content/assets goes into the one bundle of content/bundles.json that names it or a folder above it. A
bundle marked "downloaded" is also put in DATA, as an update would have left a newer copy of it.

Before it writes anything, it checks the bundles and scripts with the client's own readers and Lua, through the
program content_check that the client's build makes in its bin/, beside generated/. It lists every fault that it
finds, each with its file and place, and then ends with an error, having written nothing.

The package also carries the packs, the installed record ClientDLC.json and ClientVersion.txt of version 1.0.0, and
the public key that downloaded scripts are checked with: the public half of the game's script pair, kept with its other
keys in the folder that generated/key_folder.txt names (made there with the others by the first client build configured
with a folder that held none). WEB, when
given, receives the update to 1.0.1 as `tools/pack release` lays it out, for the stand-in web server to hand out: the
script ContentVersion.lua changes, and the downloaded bundles come as the basic group.

A release from one version of the content to the next must bring every bundle that the change touched, since a client
installed from the older package holds only that package's bundles. --installed names that package: every bundle that
differs from its copy there, or that it lacks, then goes into DATA as well, and so into the version folder that
`tools/pack release` is given.
"""

import argparse
import json
import re
import sys
from pathlib import Path

from package import CHECKSUMS, PACKAGED_VERSION, UPDATE_VERSION, build
from packer import kept, keys, packs, release


def main() -> None:
    parser = argparse.ArgumentParser(
        prog="/usr/bin/python3 -B sample/build", description=__doc__, formatter_class=argparse.RawTextHelpFormatter
    )
    parser.add_argument("package", type=Path)
    parser.add_argument("data", type=Path)
    parser.add_argument("--generated", type=Path, required=True, help="the build's folder of generated files")
    parser.add_argument("--release", type=Path, help="where to lay out the update for the web server")
    parser.add_argument("--web-server", help="the web server's address for the package, in place of BuildInfo.json's")
    parser.add_argument(
        "--installed",
        type=Path,
        metavar="PACKAGE",
        help="the package that players' clients were installed from: every bundle whose copy there differs, or that it"
        " lacks, goes into DATA (and WEB's update) too",
    )
    options = parser.parse_args()
    try:
        check_arguments(options)
        build(options.package, options.data, options.generated, options.release, options.web_server, options.installed)
    except (keys.KeyFolderError, packs.PackError) as error:
        sys.exit(f"sample/build: {error}")
    except OSError as error:
        named = f"{error.filename}: " if error.filename else ""
        sys.exit(f"sample/build: {named}{error.strerror or error}")
    except (UnicodeError, ValueError, KeyError) as error:
        sys.exit(f"sample/build: {error}")
    report(options)


def check_arguments(options: argparse.Namespace) -> None:
    """Refuses, before anything is built, a folder that is missing, a file, or the wrong folder."""
    generated = options.generated
    if not generated.is_dir():
        state = "a file" if generated.exists() else f"missing (looked for from {Path.cwd()})"
        raise packs.PackError(
            f"--generated {generated} is {state}: give the generated/ folder of the client's build, as"
            " build/release/generated, by its path from here or its whole path"
        )
    if not (generated / keys.BUILD_RECORD).is_file() or not (generated / keys.PACK_KEY).is_file():
        raise packs.PackError(
            f"--generated {generated} is no generated/ folder of a configured client build: it has no"
            f" {keys.BUILD_RECORD} and {keys.PACK_KEY}. Give the build's own, as build/release/generated"
        )
    # The packs are locked with the build's copy of the pack key and the scripts signed with the folder's pair: both
    # must still be the keys that the build was configured with.
    keys.check_taken(generated)
    if options.web_server is not None and not re.match(r"https?://[^/\s]", options.web_server):
        raise packs.PackError(
            f"--web-server {options.web_server} is no address: give the web server's whole address, with its http://"
            " (or https://), as http://127.0.0.1:8166"
        )
    named = {"PACKAGE": options.package, "DATA": options.data, "--release": options.release}
    for name, path in named.items():
        if path is not None and path.exists() and not path.is_dir():
            raise packs.PackError(f"{name} {path} is a file: give a folder to write into")
    for name, path in named.items():
        if path is not None and path.is_dir() and (held := _kept(name, path)):
            raise packs.PackError(
                f"{name} {path} is {held}, which this build would write over: give a folder of this build's own, as"
                f" {OWN[name]}, or a new one"
            )
    # Nor does it write below a folder that the team keeps: a package, a released version folder or a web folder.
    for name, path in named.items():
        if path is not None and (refused := kept.refusal(name, path, itself=False)):
            raise packs.PackError(refused)
    written = {name: path.resolve() for name, path in named.items() if path is not None}
    if len(set(written.values())) < len(written):
        raise packs.PackError(
            f"{', '.join(f'{name} {path}' for name, path in named.items() if path)}: each must be a folder of its own"
        )
    if options.installed is not None and options.installed.resolve() in written.values():
        raise packs.PackError(
            f"--installed {options.installed} is also a folder that this build writes: give the package that players"
            " were installed from, which the build only reads, and write the new package beside it"
        )


#: The folders that game.md has the build write, for each of its outputs.
OWN = {"PACKAGE": "out/package", "DATA": "out/built", "--release": "out/www"}
#: The content address that this build's own update names; a release of the team's names theirs.
OWN_CDN = "http://127.0.0.1"


def _kept(name: str, folder: Path) -> str | None:
    """What a folder is when it is one that a team keeps for its releases, or another output of this build: a package
    of another version, a version folder, or a web folder of releases made with tools/pack."""
    version = folder / "raw" / "ClientVersion.txt"
    if (folder / "texts" / "ClientDLC.json").is_file():
        at = version.read_text(encoding="utf-8", errors="replace").strip() if version.is_file() else "no version"
        if name != "PACKAGE" or at != PACKAGED_VERSION:
            return f"a package that players install, of {at}"
        # A package of the version that this build ships is its own output until a release beside it carries its
        # players on: it is then the package that they were installed from, and the next release is built against it.
        for web in kept.neighbour_webs(folder.resolve(), working=False):
            if _kept("--release", web) and at in kept.chain_versions(web):
                return f"a package that players install, of {at}, whose players {web} updates"
        # Kept beside the version folder that it ships, before any release: it is the package that players hold.
        if shipped := kept.shipped_folder(folder.resolve()):
            return f"a package that players install, of {at}, kept with the version folder {shipped} that it ships"
    elif (folder / "android").is_dir() or (folder / "r").is_dir():
        if name != "--release":
            return "a web folder"
        lists = sorted(path.name for path in (folder / "android").glob("patchlist*.json"))
        if other := [list_name for list_name in lists if list_name != f"patchlist{UPDATE_VERSION}.json"]:
            return f"a web folder of the team's releases (it serves android/{other[-1]})"
        for info in sorted(folder.glob("r/*/ver")):
            try:
                cdn = json.loads(info.read_text(encoding="utf-8")).get("cdn")
            except (UnicodeError, ValueError, AttributeError):
                cdn = None
            if cdn != OWN_CDN:
                return f"a web folder of a release made with tools/pack (its {info.relative_to(folder)} names {cdn})"
    elif held := [pack for pack in release.PACKS if (folder / pack).is_dir()]:
        return f"a version folder (it holds {held[0]}/)"
    elif (folder / "Pak").is_dir():
        if not (folder / CHECKSUMS).is_file():
            return f"a version folder (it holds Pak/ and no {CHECKSUMS})"
        if name != "DATA":
            return "a data folder"
    return None


def report(options: argparse.Namespace) -> None:
    """Says what the build made, and where."""
    print(f"{options.package}: the package of {PACKAGED_VERSION}, which players install")
    print(f"{options.data}: its data folder, the packs in Pak/ and {CHECKSUMS} (no content: leave it out of a version)")
    if options.release:
        print(f"{options.release}: the update to {UPDATE_VERSION}, as a web folder for sample/server --release")
    folder = keys.build_folder(options.generated)
    print(
        f"locked with the pack key {options.generated / keys.PACK_KEY}, the build's copy of {folder / keys.PACK_KEY},"
        f" and signed with {folder / keys.SCRIPT_KEY}"
    )


if __name__ == "__main__":
    main()
