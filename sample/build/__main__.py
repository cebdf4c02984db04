"""Builds the sample's package and data packs from sample/content, drawing its pictures on the way.

    python3 sample/build PACKAGE DATA --generated build/dev/generated

PACKAGE is the client's application folder: its texts, and its bundles in raw/. DATA is what the update server hands
out and the client keeps as dat/ in its persistent folder: the packs in Pak/, and beside them checksums.json, which
gives the checksum of each for the patch list. The packs are locked with the key that the client was built with, which
the build wrote to generated/pack_key.txt.

Each file of content/assets goes into the one bundle of content/bundles.json that names it or a folder above it. A
bundle marked "downloaded" is also put in DATA, as an update would have left a newer copy of it.
"""

import argparse
import sys
from pathlib import Path

from package import build
from pack import packs


def main() -> None:
    parser = argparse.ArgumentParser(
        prog="sample/build", description=__doc__, formatter_class=argparse.RawTextHelpFormatter
    )
    parser.add_argument("package", type=Path)
    parser.add_argument("data", type=Path)
    parser.add_argument("--generated", type=Path, required=True, help="the build's folder of generated files")
    options = parser.parse_args()
    try:
        build(options.package, options.data, options.generated)
    except (OSError, UnicodeError, ValueError, KeyError, packs.PackError) as error:
        sys.exit(f"sample/build: {error}")


if __name__ == "__main__":
    main()
