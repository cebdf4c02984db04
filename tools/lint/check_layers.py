"""Checks the includes of src/: they point down the layers, and heavy third-party headers stay out of public headers."""

import pathlib
import re
import sys

SOURCE = pathlib.Path(__file__).resolve().parents[2] / "src"

# From the bottom up. Whatever is not named is the game, on top. The build writes the game's keys into headers of
# generated/keys/, which include nothing.
LAYERS = [
    ["engine", "keys"],
    ["binding", "core/runtime", "core/log", "core/util", "events"],
    ["protocol", "tables", "boot/data", "lua/messages"],
]

HEAVY_HEADER = re.compile(r"nlohmann/|asio|epoxy/|GLES|EGL/|SDL|curl/|libav|libsw|lua\.h|lauxlib|lualib|imgui|openssl/")
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)')


def layer_of(path):
    for number, folders in enumerate(LAYERS):
        if any(path.startswith(folder + "/") for folder in folders):
            return number
    return len(LAYERS)


def fault(path, quoted, included):
    """What is wrong with one include of the file at `path`, if anything."""
    is_public_header = path.endswith(".h") and "/internal/" not in path
    if not quoted:
        return "is too heavy for a public header" if is_public_header and HEAVY_HEADER.match(included) else None
    if is_public_header and "/internal/" in included:
        return "is internal, and this header is public"
    return "lies in a higher layer" if layer_of(included) > layer_of(path) else None


def faults():
    for file in sorted(file for pattern in ("*.h", "*.cpp") for file in SOURCE.rglob(pattern)):
        path = file.relative_to(SOURCE).as_posix()
        for number, line in enumerate(file.read_text().splitlines(), 1):
            include = INCLUDE.match(line)
            if include and (why := fault(path, include[1] == '"', include[2])):
                yield f"src/{path}:{number}: {include[2]} {why}"


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or None)
