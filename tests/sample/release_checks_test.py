"""What `tools/pack release` checks of every release, whether or not it is given the packages: the code patch against
the script pair of the build's key folder, the application version against the build's own, and every file beside the
packs against the new version's bundle list. Each slip is refused with a sentence that names it, and writes nothing."""

import hashlib
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey

root = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(root / "tools"))
GENERATED = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else root / "build" / "dev" / "generated"

from packer import bundles, content_check, keys  # noqa: E402

PACK_KEY = "release checks key"
BODY = b"BMCP" + bytes(12)
BUNDLE_LIST = bundles.FULL_LIST_PATH
CODE_PATCH = "MainAssembly.patch.bytes in its Mendo pack"


def digests(folder: Path) -> dict[str, str]:
    return {
        str(path.relative_to(folder)): hashlib.sha256(path.read_bytes()).hexdigest()
        for path in sorted(folder.rglob("*"))
        if path.is_file()
    }


class ReleaseChecksTest(unittest.TestCase):
    def setUp(self):
        self.base = Path(tempfile.mkdtemp()).resolve()
        self.addCleanup(shutil.rmtree, self.base)
        self.keys = self.base / "keys"
        self.keys.mkdir()
        (self.keys / keys.PACK_KEY).write_text(PACK_KEY + "\n")
        keys.make_pair(self.keys / keys.SCRIPT_KEY, self.keys / keys.SCRIPT_PUBLIC_KEY)
        self.team = keys.read_private(self.keys / keys.SCRIPT_KEY)
        # A configured client build of version 0.1.0, as far as the tool reads it.
        self.gen = self.base / "build" / "generated"
        self.gen.mkdir(parents=True)
        (self.gen / keys.BUILD_RECORD).write_text(f"{self.keys}\n")
        (self.gen / keys.PACK_KEY).write_text(PACK_KEY + "\n")
        self.build_version("0.1.0")
        listed = bundles.full_list({"ui.dat": bundles.ListedBundle([], [])})
        for version in ("1.0.0", "1.0.1"):
            folder = self.base / f"v{version}"
            self.write(folder, {"LuaScripts/Boot.lua": f'return "{version}"\n'.encode(), BUNDLE_LIST: listed})
            self.write(folder, {"Config/a.json": b"{}\n", "ui.dat": f"bundle {version}".encode()})
            self.write(folder, {"Mendo/MainAssembly.patch.bytes": BODY + self.team.sign(BODY)})

    def build_version(self, version):
        (self.gen.parent / "CMakeCache.txt").write_text(f"CMAKE_PROJECT_VERSION:STATIC={version}\n")

    @staticmethod
    def write(folder, files):
        for path, contents in files.items():
            (folder / path).parent.mkdir(parents=True, exist_ok=True)
            (folder / path).write_bytes(contents)

    def release(self, web="www", app="0.1.0", key_file=None, versions=("1.0.0", "1.0.1")):
        old, new = versions
        command = [root / "tools" / "pack", "release", f"v{old}", f"v{new}", web, "--versions", old, new]
        command += ["--app-version", app, "--cdn", "https://cdn.example.org"]
        command += ["--key-file", key_file or self.gen / keys.PACK_KEY, "--checker", content_check.program(GENERATED)]
        return subprocess.run([str(part) for part in command], cwd=self.base, capture_output=True, text=True)

    def test_each_slip_of_a_release_without_packages_is_refused_and_nothing_is_written(self):
        new = self.base / "v1.0.1"
        patch = new / "Mendo" / "MainAssembly.patch.bytes"
        other = Ed25519PrivateKey.generate()
        loose = self.base / "loose"

        def swap(path, contents):
            kept = path.read_bytes() if path.exists() else None
            path.write_bytes(contents)
            return lambda: path.write_bytes(kept) if kept is not None else path.unlink()

        def move(path):
            path.rename(self.base / "aside")
            return lambda: (self.base / "aside").rename(path)

        def loose_key():
            loose.mkdir()
            (loose / keys.PACK_KEY).write_text(PACK_KEY + "\n")
            return lambda: shutil.rmtree(loose)

        def note():
            (new / "notes").mkdir()
            (new / "notes" / "todo.txt").write_text("ship on Friday\n")
            return lambda: shutil.rmtree(new / "notes")

        signed_by_other = f"the code patch of v1.0.1 ({CODE_PATCH}) is not signed with the script pair of the key"
        cases = [
            (
                "a code patch signed with another pair",
                lambda: swap(patch, BODY + other.sign(BODY)),
                {},
                [signed_by_other + f" folder {self.keys}, which the build of {self.gen}", "tools/patch build"],
            ),
            (
                "a code patch changed after it was signed",
                lambda: swap(patch, BODY[:-1] + b"\1" + self.team.sign(BODY)),
                {},
                [signed_by_other],
            ),
            ("a code patch without its signature", lambda: swap(patch, BODY), {}, [signed_by_other]),
            (
                "a key file of no key folder",
                loose_key,
                {"key_file": loose / keys.PACK_KEY},
                [f"{loose / keys.PACK_KEY} lies in no key folder", "generated/pack_key.txt"],
            ),
            (
                "a key folder that lost its public half",
                lambda: move(self.keys / keys.SCRIPT_PUBLIC_KEY),
                {},
                [f"{self.keys / keys.SCRIPT_PUBLIC_KEY} is missing, so the code patch cannot be checked"],
            ),
            (
                "the first release for a client of no build",
                lambda: (lambda: None),
                {"app": "0.2.0"},
                ["--app-version 0.2.0 is the version of no client", f"{self.gen} is 0.1.0", "give --app-version 0.1.0"],
            ),
            (
                "an editor's copy beside the packs",
                lambda: swap(new / "ui.dat~", b"an older ui.dat"),
                {},
                ["v1.0.1 holds ui.dat~, which no bundle of its bundle list names", "rm v1.0.1/ui.dat~"],
            ),
            (
                "a note in a folder of its own",
                note,
                {},
                ["holds notes/todo.txt, which no bundle"],
            ),
        ]
        kept = {name: digests(self.base / name) for name in ("v1.0.0", "v1.0.1", "keys")}
        for name, slip, options, said in cases:
            with self.subTest(name):
                mend = slip()
                try:
                    done = self.release(**options)
                finally:
                    mend()
                told = " ".join(done.stderr.split())
                self.assertEqual(done.returncode, 1, done.stdout)
                for part in said:
                    self.assertIn(part, told)
                self.assertNotIn("Traceback", told)
                self.assertFalse((self.base / "www").exists())
                self.assertEqual({name: digests(self.base / name) for name in kept}, kept)
        # Without a slip it is released; a later build may go on releasing for the clients that the folder serves.
        done = self.release()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue((self.base / "www" / "r" / "0.1.0" / "ver").is_file())
        shutil.copytree(self.base / "v1.0.1", self.base / "v1.0.2")
        (self.base / "v1.0.2" / "LuaScripts" / "Boot.lua").write_text('return "1.0.2"\n')
        self.build_version("0.2.0")
        done = self.release(versions=("1.0.1", "1.0.2"))
        self.assertEqual(done.returncode, 0, done.stderr)
        done = self.release(app="0.3.0", versions=("1.0.1", "1.0.2"))
        self.assertIn("--app-version 0.3.0 is the version of no client", " ".join(done.stderr.split()))


if __name__ == "__main__":
    unittest.main()
