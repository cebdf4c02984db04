"""Checks content with the client's own readers, through the program `content_check` that the client's build makes in
its bin/ folder, beside generated/. The bundles are opened together as the client opens them, and every file in them
that the client decodes is loaded; every script is compiled by the client's Lua, and never run; every setting, a JSON
file that the client parses, is parsed. The check runs beside whatever the packer does in the meantime:

    with Check(program(generated), {"ui.dat": bundle}, {"Boot.lua": script}, {"Config/Lang.json": settings}) as check:
        ...
        faults = check.faults()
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


class Check:
    """A run of the checker on copies of the files, in a temporary folder. Raises `PackError` if it cannot start."""

    def __init__(
        self,
        checker: Path,
        bundles: Mapping[str, bytes],
        scripts: Mapping[str, bytes],
        settings: Mapping[str, bytes] | None = None,
    ):
        wanted = f"the program {PROGRAM} in the bin/ of the client's build, as build/release/bin/{PROGRAM}"
        if checker.is_dir():
            raise PackError(f"{checker} is a folder: the checker is {wanted}")
        if not checker.is_file():
            raise PackError(f"{checker} is missing: build the client's target {PROGRAM}, which checks the content")
        self.checker = checker
        self.folder = tempfile.TemporaryDirectory()
        folder = Path(self.folder.name)
        # By its path, never looked for on PATH as a bare name would be.
        command = [str(checker.absolute())]
        for option, files in [("--bundles", bundles), ("--scripts", scripts), ("--json", settings or {})]:
            for path, contents in files.items():
                replace_file(folder / option[2:] / path, contents)
            command += [option, str(folder / option[2:])] if files else []
        try:
            self.run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        except OSError as error:
            self.folder.cleanup()
            raise PackError(f"{checker} is no program that runs ({error.strerror}): the checker is {wanted}") from None

    def __enter__(self) -> "Check":
        return self

    def __exit__(self, *_) -> None:
        """Ends a run whose faults nobody waited for."""
        if self.run.poll() is None:
            self.run.kill()
            self.run.communicate()
        self.folder.cleanup()

    def faults(self) -> list[str]:
        """Each fault, one to a line, each naming its file. Raises `PackError` if the checker fails."""
        try:
            output, errors = self.run.communicate(timeout=SECONDS_TO_RUN)
        except subprocess.TimeoutExpired:
            self.run.kill()
            self.run.communicate()
            raise PackError(f"{self.checker} still runs after {SECONDS_TO_RUN} seconds") from None
        finally:
            self.folder.cleanup()
        if self.run.returncode not in (0, FAULTS_FOUND):
            raise PackError(f"{self.checker} failed: {errors.decode(errors='replace').strip()}")
        return output.decode(errors="replace").splitlines()


def check(
    checker: Path,
    bundles: Mapping[str, bytes],
    scripts: Mapping[str, bytes],
    settings: Mapping[str, bytes] | None = None,
) -> list[str]:
    """The faults of the files, at once."""
    with Check(checker, bundles, scripts, settings) as run:
        return run.faults()
