"""Lays out a release as `tools/pack release` does, without the tool's checks, so that a test can hand a client what
the tool refuses to ship, as a code patch that the game's key did not sign.

    unchecked_release.py OLD NEW WEB --key-file PACK_KEY
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from packer import release  # noqa: E402
from packer.folders import read_folder, replace_file  # noqa: E402


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("old", type=Path)
    parser.add_argument("new", type=Path)
    parser.add_argument("web", type=Path)
    parser.add_argument("--key-file", type=Path, required=True)
    options = parser.parse_args()
    key = options.key_file.read_text(encoding="utf-8").strip()
    old, new = (
        release.Version(number, release.data_folder(read_folder(folder), key))
        for number, folder in (("1.0.0", options.old), ("1.0.1", options.new))
    )
    listing, zips = release.build(old, new, key)
    for path, contents in release.layout(listing, zips, "0.1.0", "http://127.0.0.1").items():
        replace_file(options.web / path, contents)


if __name__ == "__main__":
    main()
