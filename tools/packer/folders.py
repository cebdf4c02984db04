"""Reading content folders and writing results."""

import os
from pathlib import Path


def read_folder(folder: Path) -> dict[str, bytes]:
    """Every file below the folder by its relative path, leaving out hidden files and folders."""
    files = {}
    for path in folder.iterdir():
        if path.name.startswith("."):
            continue
        if path.is_dir():
            files.update({f"{path.name}/{inner}": contents for inner, contents in read_folder(path).items()})
        else:
            files[path.name] = path.read_bytes()
    return files


def replace_file(path: Path, contents: bytes) -> None:
    """Writes in one step, so that an interrupted build leaves no half of a file for a server to hand out."""
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(f".{path.name}.{os.getpid()}.part")
    try:
        temporary.write_bytes(contents)
        temporary.replace(path)
    finally:
        temporary.unlink(missing_ok=True)
