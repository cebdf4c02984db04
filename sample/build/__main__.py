"""Builds the sample's package and data packs from sample/content, drawing its pictures on the way.

    python3 sample/build PACKAGE DATA --generated build/dev/generated [--release WEB] [--web-server URL]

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
keys in the folder that generated/key_folder.txt names (the first build makes the pair there when it holds none). WEB, when
given, receives the update to 1.0.1 as `tools/pack release` lays it out, for the stand-in web server to hand out: the
script ContentVersion.lua changes, and the downloaded bundles come as the basic group.

A release from one version of the content to the next must bring every bundle that the change touched, since a client
installed from the older package holds only that package's bundles. --installed names that package: every bundle that
differs from its copy there, or that it lacks, then goes into DATA as well, and so into the version folder that
`tools/pack release` is given.
"""

import argparse
import sys
from pathlib import Path

from package import build
from packer import keys, packs


def main() -> None:
    parser = argparse.ArgumentParser(
        prog="sample/build", description=__doc__, formatter_class=argparse.RawTextHelpFormatter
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
        build(options.package, options.data, options.generated, options.release, options.web_server, options.installed)
    except (OSError, UnicodeError, ValueError, KeyError, keys.KeyFolderError, packs.PackError) as error:
        sys.exit(f"sample/build: {error}")


if __name__ == "__main__":
    main()
