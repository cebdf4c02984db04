"""No command of tools/pack, tools/patch or sample/build writes into a folder that the team keeps: a package, a released
version folder or a web folder. Every output argument of every command is given each kind, in it and as it, and the
kept folders' digests are the same after each refusal; the same commands still write where nothing is kept, a version
folder that is being made among them."""

import hashlib
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

root = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(root / "tools"))
sys.path.insert(0, str(root / "sample" / "build"))
GENERATED = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else root / "build" / "dev" / "generated"

from packer import content_check, keys, packs, story_files  # noqa: E402

PACK_KEY = "kept folders key"
PYTHON = "/usr/bin/python3"


def digests(folder: Path) -> dict[str, str]:
    """Every file below the folder by its path, with the sha256 of its bytes."""
    return {
        str(path.relative_to(folder)): hashlib.sha256(path.read_bytes()).hexdigest()
        for path in sorted(folder.rglob("*"))
        if path.is_file()
    }


def write(folder: Path, files: dict[str, str | bytes]) -> None:
    for path, contents in files.items():
        (folder / path).parent.mkdir(parents=True, exist_ok=True)
        data = contents.encode() if isinstance(contents, str) else contents
        (folder / path).write_bytes(data)


def version_files(boot: str) -> dict[str, str]:
    return {"LuaScripts/Boot.lua": f'return "{boot}"\n', "Config/a.json": "{}\n"}


class KeptFoldersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.base = Path(tempfile.mkdtemp()).resolve()
        game = cls.game = cls.base / "mygame"
        key_folder = cls.base / "keys"
        write(key_folder, {keys.PACK_KEY: PACK_KEY + "\n", keys.FRAME_KEY: "frame\n"})
        keys.make_pair(key_folder / keys.SCRIPT_KEY, key_folder / keys.SCRIPT_PUBLIC_KEY)
        # A configured client build's generated/, as far as the tools read it.
        cls.gen = cls.base / "build" / "generated"
        write(
            cls.gen,
            {
                keys.BUILD_RECORD: f"{key_folder}\n",
                keys.PACK_KEY: PACK_KEY + "\n",
                "headers/game.methods.txt": "4660 ZR.Pages.UpdateTxt()\n",
            },
        )
        cls.environment = dict(os.environ, **{keys.ENVIRONMENT: str(key_folder)})
        write(game, {"fix.lua": 'return { ["ZR.Pages.UpdateTxt"] = function() end }\n'})
        shutil.copytree(root / "sample" / "content" / "tables", game / "tables")
        # The package that players installed, shipping 1.0.0, and that version's folder.
        write(game / "v1.0.0", version_files("1.0.0"))
        packed = {
            f"raw/Pak/{name}.pak": packs.encode(
                story_files.encode_pack({"Boot.lua" if name == "LuaScripts" else "a.json": contents.encode()}),
                PACK_KEY,
            )
            for (path, contents) in version_files("1.0.0").items()
            for name in [path.split("/")[0]]
        }
        write(
            game / "package-1.0.0",
            packed
            | {
                "texts/ClientDLC.json": json.dumps({"12": {"patchVersion": "1.0.0", "packVersion": "1.0.0"}}),
                "raw/ClientVersion.txt": "1.0.0\n",
            },
        )
        # 1.0.1, released into the web folder; and 1.0.2, which is being made.
        write(game / "v1.0.1", version_files("1.0.1"))
        write(game / "v1.0.2", version_files("1.0.2"))
        done = cls.pack("release", "v1.0.0", "v1.0.1", "www2", "--versions", "1.0.0", "1.0.1", *cls.release_options())
        assert done.returncode == 0, done.stderr
        # Authored tables left in the web folder: the packer would add their new texts to its record of ids.
        shutil.copytree(game / "tables", game / "www2" / "tables")
        cls.kinds = {
            "a package": (game / "package-1.0.0", "a package that players install, of 1.0.0"),
            "a version folder that a package ships": (
                game / "v1.0.0",
                f"the version folder of 1.0.0, which the package {game / 'package-1.0.0'} ships",
            ),
            "a released version folder": (game / "v1.0.1", f"the version folder of 1.0.1, which {game / 'www2'}"),
            "a web folder": (game / "www2", "a web folder of releases (it holds r/0.1.0/ver)"),
        }

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.base)

    @classmethod
    def release_options(cls):
        return ["--app-version", "0.1.0", "--cdn", "https://cdn.example.org", *cls.key_options(), *cls.checker()]

    @classmethod
    def key_options(cls):
        return ["--key-file", str(cls.gen / keys.PACK_KEY)]

    @staticmethod
    def checker():
        return ["--checker", str(content_check.program(GENERATED))]

    @classmethod
    def run_tool(cls, *command):
        return subprocess.run(
            [str(part) for part in command], cwd=cls.game, env=cls.environment, capture_output=True, text=True
        )

    @classmethod
    def pack(cls, *arguments):
        return cls.run_tool(root / "tools" / "pack", *arguments)

    def commands(self, place):
        """Each command with each of its output arguments given `place(example)`, a path in or of some folder."""
        pack_options = [*self.key_options(), *self.checker()]
        patch = [PYTHON, root / "tools" / "patch"]
        build = [PYTHON, "-B", root / "sample" / "build"]
        generated = ["--generated", self.gen]
        release = ["release", "v1.0.1", "v1.0.2"]
        release_options = ["--versions", "1.0.1", "1.0.2", *self.release_options()]
        return [
            ("pack create PACK", ["create", "v1.0.2/Config", place("Pak/Config.pak"), *pack_options]),
            (
                "pack patch PATCH",
                ["patch", "v1.0.1/LuaScripts", "v1.0.2/LuaScripts", place("Pak/LuaScripts.pak"), *pack_options],
            ),
            ("pack tables OUTPUT", ["tables", "tables", place("tables-out")]),
            ("pack release WEB", [*release, place("www3"), *release_options]),
            ("patch build OUTPUT", [*patch, "build", "--methods", self.gen / "headers", "fix.lua", place("fix.bytes")]),
            ("patch sign OUTPUT", [*patch, "sign", "fix.lua", place("fix.signed.lua")]),
            ("patch keys PRIVATE", [*patch, "keys", place("their.pem"), self.base / "spare" / "their.pub"]),
            ("patch keys PUBLIC", [*patch, "keys", self.base / "spare" / "their.pem", place("their.pub")]),
            ("sample/build PACKAGE", [*build, place("package"), "out9/built", *generated]),
            ("sample/build DATA", [*build, "out9/package", place("built"), *generated]),
            ("sample/build --release", [*build, "out9/package", "out9/built", *generated, "--release", place("www")]),
        ]

    def run_command(self, command):
        if command[0] in ("create", "patch", "tables", "release"):
            return self.pack(*command)
        return self.run_tool(*command)

    def assert_refused(self, done, folder, what):
        told = " ".join(done.stderr.split())
        self.assertNotEqual(done.returncode, 0, done.stdout)
        self.assertIn(f"{folder}", told)
        self.assertIn(what, told)
        self.assertIn("which the team keeps as it is for the releases after", told)
        self.assertNotIn("Traceback", told)

    def test_every_output_in_a_kept_folder_is_refused_and_nothing_kept_changes(self):
        before = digests(self.game)
        for kind, (folder, what) in self.kinds.items():
            places = {"in it": lambda example, folder=folder: folder / "deep" / example}
            places["in its android/"] = lambda example, folder=folder: folder / "android" / example
            for where, place in places.items():
                if where == "in its android/" and kind != "a web folder":
                    continue
                for name, command in self.commands(place):
                    with self.subTest(kind=kind, where=where, command=name):
                        self.assert_refused(self.run_command(command), folder, what)
                        self.assertEqual(digests(self.game), before)
        self.assertFalse((self.base / "spare").exists())
        self.assertFalse((self.game / "out9").exists())

    def test_a_kept_folder_given_as_an_output_folder_is_refused(self):
        before = digests(self.game)
        cases = [
            (kind, folder, what, ["tables", "tables", folder])
            for kind, (folder, what) in self.kinds.items()
            if kind != "a package"
        ]
        # The package that players installed, which the web folder beside it updates, is no package for the
        # sample's build to write anew, though it ships the version that the build does.
        package = self.game / "package-1.0.0"
        cases.append(
            (
                "the installed package as PACKAGE",
                package,
                f"a package that players install, of 1.0.0, whose players {self.game / 'www2'} updates",
                [PYTHON, "-B", root / "sample" / "build", package, "out9/built", "--generated", self.gen],
            )
        )
        cases.append(("a package", package, "a package that players install", ["tables", "tables", package]))
        web = self.game / "www2"
        cases.append(("tables in a web folder", web, "a web folder", ["tables", web / "tables", "tables-out"]))
        for kind, folder, what, command in cases:
            with self.subTest(kind):
                done = self.run_command(command)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(str(folder), done.stderr)
                self.assertIn(what, " ".join(done.stderr.split()))
                self.assertEqual(digests(self.game), before)

    def test_the_package_kept_with_its_version_folder_is_no_output_of_the_sample_build_before_any_release(self):
        # As game.md keeps them before the first release: the package that players install and the version folder
        # that it ships, with no web folder yet; beside them, the build's own output, its data folder holding
        # checksums.json.
        fresh = self.base / "fresh"
        shutil.copytree(self.game / "package-1.0.0", fresh / "package-1.0.0")
        shutil.copytree(self.game / "v1.0.0", fresh / "v1.0.0")
        shutil.copytree(self.game / "package-1.0.0", fresh / "out" / "package")
        shutil.copytree(self.game / "v1.0.0", fresh / "out" / "built")
        (fresh / "out" / "built" / "checksums.json").write_text("{}\n")
        before = digests(fresh)
        build = [PYTHON, "-B", root / "sample" / "build"]
        done = self.run_tool(*build, fresh / "package-1.0.0", fresh / "out2" / "built", "--generated", self.gen)
        self.assertNotEqual(done.returncode, 0)
        told = " ".join(done.stderr.split())
        self.assertIn(
            f"PACKAGE {fresh / 'package-1.0.0'} is a package that players install, of 1.0.0, kept with the version"
            f" folder {fresh / 'v1.0.0'} that it ships",
            told,
        )
        self.assertEqual(digests(fresh), before)
        self.assertFalse((fresh / "out2").exists())
        # The build's own package, beside its data folder, is its to write anew.
        spec = importlib.util.spec_from_file_location("sample_build", root / "sample" / "build" / "__main__.py")
        command = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(command)
        self.assertIsNone(command._kept("PACKAGE", fresh / "out" / "package"))

    def test_a_released_version_that_changed_nothing_is_kept_as_its_own(self):
        # 1.0.1 released with the very files of the 1.0.0 that the package beside it ships: it is the version folder
        # of 1.0.1 all the same, which its name gives, and no command writes into it.
        same = self.base / "same"
        same.mkdir()
        shutil.copytree(self.game / "package-1.0.0", same / "package-1.0.0")
        shutil.copytree(self.game / "v1.0.0", same / "v1.0.0")
        shutil.copytree(self.game / "v1.0.0", same / "v1.0.1")
        done = self.pack(
            "release",
            same / "v1.0.0",
            same / "v1.0.1",
            same / "www",
            "--versions",
            "1.0.0",
            "1.0.1",
            *self.release_options(),
        )
        self.assertEqual(done.returncode, 0, done.stderr)
        before = digests(same)
        for name, command in self.commands(lambda example: same / "v1.0.1" / "deep" / example):
            with self.subTest(name):
                self.assert_refused(self.run_command(command), same / "v1.0.1", "the version folder of 1.0.1, which")
                self.assertEqual(digests(same), before)

    def test_the_same_commands_write_where_nothing_is_kept_and_into_a_version_being_made(self):
        work = self.base / "work"
        for name, command in self.commands(lambda example: work / example):
            if name.startswith("sample/build"):
                continue  # the whole build is run by the tests of the sample's build and the documents
            with self.subTest(name):
                (self.base / "spare").mkdir()
                done = self.run_command(command)
                self.assertEqual(done.returncode, 0, done.stderr)
                shutil.rmtree(self.base / "spare")
        # 1.0.2 is no release yet: its code patch and a pack's folder may be written into it.
        patch_build = [PYTHON, root / "tools" / "patch", "build", "--methods", self.gen / "headers", "fix.lua"]
        for command in [[*patch_build, "v1.0.2/Mendo/MainAssembly.patch.bytes"], ["tables", "tables", "v1.0.2"]]:
            with self.subTest(command[-1]):
                done = self.run_command(command)
                self.assertEqual(done.returncode, 0, done.stderr)
        # A copy of a released version folder, made for the next version, is that version's folder being made.
        shutil.copytree(self.game / "v1.0.1", self.game / "v1.0.9")
        done = self.run_command([*patch_build, "v1.0.9/Mendo/MainAssembly.patch.bytes"])
        self.assertEqual(done.returncode, 0, done.stderr)
        # Released, it is kept: the code patch is not built anew over the one that players run.
        done = self.pack("release", "v1.0.1", "v1.0.2", "www2", "--versions", "1.0.1", "1.0.2", *self.release_options())
        self.assertEqual(done.returncode, 0, done.stderr)
        before = digests(self.game)
        done = self.run_command([*patch_build, "v1.0.2/Mendo/MainAssembly.patch.bytes"])
        self.assert_refused(done, self.game / "v1.0.2", "the version folder of 1.0.2, which")
        self.assertEqual(digests(self.game), before)


if __name__ == "__main__":
    unittest.main()
