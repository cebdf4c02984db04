"""Checks content with the client's own readers, through the program `content_check` that the client's build makes in
its bin/ folder, beside generated/. The bundles are opened together as the client opens them, and every file in them
that the client decodes is loaded; every script is compiled by the client's Lua, and never run; every setting is
parsed.

    faults = check(program(generated), {"ui.dat": bundle}, {"Boot.lua": script}, {"Config/Lang.json": settings})
"""

import subprocess
import tempfile
from collections.abc import Mapping
from pathlib import Path

from .folders import replace_file
from .packs import PackError

PROGRAM = "content_check"
#: What the program answers when it has found faults, and listed them one to a line.
FAULTS_FOUND = 1
SECONDS_TO_RUN = 300


def program(generated: Path) -> Path:
    """The checker of the build whose generated files are in that folder."""
    return generated.resolve().parent / "bin" / PROGRAM


def check(
    checker: Path,
    bundles: Mapping[str, bytes],
    scripts: Mapping[str, bytes],
    settings: Mapping[str, bytes] | None = None,
) -> list[str]:
    """Each fault, one to a line, each naming its file: of the bundles, the scripts, and the settings, JSON files that
    the client parses. Raises `PackError` if the checker cannot run."""
    if not checker.is_file():
        raise PackError(f"{checker} is missing: build the client's target {PROGRAM}, which checks the content")
    with tempfile.TemporaryDirectory() as folder:
        for name, contents in bundles.items():
            replace_file(Path(folder) / "bundles" / name, contents)
        for path, contents in scripts.items():
            replace_file(Path(folder) / "scripts" / path, contents)
        for path, contents in (settings or {}).items():
            replace_file(Path(folder) / "json" / path, contents)
        command = [str(checker)]
        command += ["--bundles", f"{folder}/bundles"] if bundles else []
        command += ["--scripts", f"{folder}/scripts"] if scripts else []
        command += ["--json", f"{folder}/json"] if settings else []
        try:
            run = subprocess.run(command, capture_output=True, timeout=SECONDS_TO_RUN, check=False)
        except subprocess.TimeoutExpired:
            raise PackError(f"{checker} still runs after {SECONDS_TO_RUN} seconds") from None
    if run.returncode not in (0, FAULTS_FOUND):
        raise PackError(f"{checker} failed: {run.stderr.decode(errors='replace').strip()}")
    return run.stdout.decode(errors="replace").splitlines()
