"""A game's keys are made once in its key folder and taken from there: by every build folder that is configured with
it, by the sample's build, and by the patch tool, which makes and signs with the script pair.

    python3 tests/sample/key_folder_test.py
"""

import base64
import hashlib
import json
import os
import re
import stat
import subprocess
import sys
import tempfile
import unittest
import unittest.mock
from pathlib import Path

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PublicKey

root = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(root / "tools"))

from packer import keys  # noqa: E402

PATCH_TOOL = root / "tools" / "patch"
#: The header of each source that a key is compiled into, by its name in generated/keys/.
source_keys = {"game_consts.cpp": "pack_key", "web_socket.cpp": "frame_key"}
#: A method that a patch can replace, as a build's methods list gives it.
METHOD = "ZR.BetterPageHorizental.UpdateTxt"


def mode(path):
    return stat.S_IMODE(path.stat().st_mode)


class KeyFolderTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="keys-")
        self.addCleanup(folder.cleanup)
        self.top = Path(folder.name)
        self.keys = self.top / "keys"
        # Nothing here may reach the key folder of whoever runs the tests.
        self.environment = dict(os.environ, BRINDLEMOOR_KEYS=str(self.keys), HOME=str(self.top / "home"))

    def configure(self, name, *settings):
        folder = self.top / name
        command = ["cmake", "--preset", "release", "-B", str(folder), "--log-level=WARNING", *settings]
        done = subprocess.run(command, cwd=root, env=self.environment, capture_output=True, text=True)
        return folder, done

    def patch_tool(self, *arguments, check=True):
        command = [sys.executable, "-B", str(PATCH_TOOL), *map(str, arguments)]
        done = subprocess.run(command, env=self.environment, capture_output=True, text=True)
        if check:
            self.assertEqual(done.returncode, 0, done.stderr)
        return done

    def test_every_build_folder_takes_the_keys_that_the_first_made_in_the_folder(self):
        first, done = self.configure("first")
        self.assertEqual(done.returncode, 0, done.stderr)
        second, done = self.configure("second")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(mode(self.keys), 0o700)
        commands = json.loads((second / "compile_commands.json").read_text())
        for name, setting, source in [
            ("pack_key.txt", "BRINDLEMOOR_PACK_KEY", "game_consts.cpp"),
            ("frame_key.txt", "BRINDLEMOOR_FRAME_KEY", "web_socket.cpp"),
        ]:
            with self.subTest(key=name):
                kept = (self.keys / name).read_text()
                self.assertRegex(kept, r"^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\n$")
                self.assertEqual(mode(self.keys / name), 0o600)
                for build in (first, second):
                    self.assertEqual((build / "generated" / name).read_text(), kept)
                    self.assertEqual((build / "generated" / keys.BUILD_RECORD).read_text().strip(), str(self.keys))
                # The program is compiled with the kept key itself, from a header that every build writes anew.
                self.assertEqual(self.compiled_key(second, setting, source, commands), kept.strip())
        # The first configure made all four keys at once, and said that they are new; the second took them.
        self.assertEqual(sorted(path.name for path in self.keys.iterdir()), sorted(keys.GAME_KEYS))
        self.assertEqual(mode(self.keys / keys.SCRIPT_KEY), 0o600)
        self.assertEqual(keys.script_pair(self.keys), (self.keys / keys.SCRIPT_PUBLIC_KEY).read_bytes())
        made = (first / "generated" / keys.MADE_RECORD).read_text().splitlines()
        self.assertEqual(made[0], str(self.keys))
        digests = {name: hashlib.sha256((self.keys / name).read_bytes()).hexdigest() for name in keys.GAME_KEYS}
        self.assertEqual(sorted(made[1:]), sorted(f"{digest}  {name}" for name, digest in digests.items()))
        self.assertFalse((second / "generated" / keys.MADE_RECORD).exists())

    def test_a_folder_that_lost_a_key_gets_no_new_one_and_stops_each_build_and_tool_naming_the_file(self):
        _, done = self.configure("first")
        self.assertEqual(done.returncode, 0, done.stderr)
        kept = {name: (self.keys / name).read_bytes() for name in keys.GAME_KEYS}
        elsewhere = self.top / "kept"
        elsewhere.mkdir()
        for name in keys.GAME_KEYS:
            with self.subTest(lost=name):
                (self.keys / name).rename(elsewhere / name)
                said = []
                _, done = self.configure(f"after-{name}")
                if name in (keys.PACK_KEY, keys.FRAME_KEY):
                    self.assertNotEqual(done.returncode, 0)
                    said.append(done.stderr)
                if name in (keys.SCRIPT_KEY, keys.SCRIPT_PUBLIC_KEY):
                    with self.assertRaises(keys.KeyFolderError) as raised:
                        keys.script_pair(self.keys)
                    said.append(str(raised.exception))
                if name in (keys.SCRIPT_KEY, keys.SCRIPT_PUBLIC_KEY):
                    said.append(self.patch_tool("sign", "x.lua", "y.lua", check=False).stderr)
                for text in said:
                    text = " ".join(text.split())
                    self.assertIn(f"{self.keys / name} is missing from the key folder {self.keys}", text)
                    self.assertIn(f"Put the team's {name} back there", text)
                    self.assertNotIn("public half there", text)
                self.assertFalse((self.keys / name).exists())
                (elsewhere / name).rename(self.keys / name)
        self.assertEqual({name: (self.keys / name).read_bytes() for name in keys.GAME_KEYS}, kept)

        # A private key that others may read is refused, with the mend; so is a pair whose halves are not one.
        (self.keys / keys.SCRIPT_KEY).chmod(0o644)
        for refused in (
            lambda: keys.script_pair(self.keys),
            lambda: self.patch_tool("sign", self.keys / keys.SCRIPT_PUBLIC_KEY, self.top / "signed", check=False),
        ):
            try:
                said = refused()
            except keys.KeyFolderError as error:
                said = str(error)
            said = getattr(said, "stderr", said)
            self.assertIn("can be read by others (mode 644)", said)
            self.assertIn(f"chmod 600 {self.keys / keys.SCRIPT_KEY}", said)
        self.assertFalse((self.top / "signed").exists())
        (self.keys / keys.SCRIPT_KEY).chmod(0o600)
        (self.keys / keys.SCRIPT_PUBLIC_KEY).write_bytes(bytes(32))
        with self.assertRaisesRegex(keys.KeyFolderError, "are not one pair.*Put back both halves"):
            keys.script_pair(self.keys)
        # The patch tool signs with no private half that is not the folder's public half's own.
        (self.top / "x.lua").write_text("return 1\n")
        refused = self.patch_tool("sign", self.top / "x.lua", self.top / "signed", check=False)
        self.assertIn("are not one pair", refused.stderr)
        self.assertIn("Put back both halves", refused.stderr)
        self.assertFalse((self.top / "signed").exists())

    def compiled_key(self, build, setting, source, commands):
        """The key that the source of the build folder is compiled with: the one of the header that its object
        depends on, which defines the setting."""
        (entry,) = [each for each in commands if each["file"].endswith("/" + source)]
        self.assertNotIn(f"-D{setting}", entry["command"])
        header = build / "generated" / "keys" / (source_keys[source] + ".h")
        output = re.search(r" -o (\S+) ", entry["command"]).group(1)
        query = ["ninja", "-C", str(build), "-t", "query", output]
        inputs = subprocess.run(query, capture_output=True, text=True, check=True).stdout
        self.assertIn(f"| {header.relative_to(build)}\n", inputs)
        match = re.search(rf'^#define {setting} "([^"]*)"$', header.read_text(), re.M)
        self.assertTrue(match, header.read_text())
        return match.group(1)

    def test_a_key_that_changes_under_a_build_folder_stops_it_until_the_change_is_taken_once(self):
        build, done = self.configure("build")
        self.assertEqual(done.returncode, 0, done.stderr)
        commands = json.loads((build / "compile_commands.json").read_text())
        targets = [
            "BRINDLEMOOR_PACK_KEY_from_key_folder",
            "BRINDLEMOOR_FRAME_KEY_from_key_folder",
            "BRINDLEMOOR_SCRIPT_KEY_from_key_folder",
        ]
        take = ["cmake", "--build", str(build), "--target", *targets]

        def told(done):
            return " ".join((done.stdout + done.stderr).split())

        # The team's folder comes as a copy that keeps its files' times, which are older than the configure; another
        # team's key would come so too. Either stops the build and its configure, naming the file and both mends, and
        # says it once however many keys changed.
        team = "0123abcd-0000-1111-2222-333344445555"
        (self.keys / "pack_key.txt").write_text(team + "\n")
        os.utime(self.keys / "pack_key.txt", (0, 0))
        their_pair = self.top / "their"
        their_pair.mkdir()
        keys.make_pair(their_pair / keys.SCRIPT_KEY, their_pair / keys.SCRIPT_PUBLIC_KEY)
        for name in (keys.SCRIPT_KEY, keys.SCRIPT_PUBLIC_KEY):
            (self.keys / name).write_bytes((their_pair / name).read_bytes())
        copy = build / "generated" / "pack_key.txt"
        before = copy.read_text()
        for command in (take, ["cmake", "-B", str(build)]):
            with self.subTest(command=command[1]):
                done = subprocess.run(command, cwd=root, env=self.environment, capture_output=True, text=True)
                self.assertNotEqual(done.returncode, 0)
                said = told(done)
                self.assertEqual(said.count("that the build folder"), 1, said)
                self.assertIn(
                    f">>> {self.keys / 'pack_key.txt'} and {self.keys / keys.SCRIPT_PUBLIC_KEY} hold other"
                    f" keys than those that the build folder {build} was configured with (its copies {copy}"
                    f" and {build / 'generated' / keys.SCRIPT_PUBLIC_KEY})",
                    said,
                )
                self.assertIn("put the team's back there", said)
                self.assertIn(f"cmake -B {build} -DBRINDLEMOOR_TAKE_KEYS=ON", said)
                self.assertEqual(copy.read_text(), before)
        # The tools that take the build's keys stop so too, before they write anything.
        (self.top / "fix.lua").write_text("return {}\n")
        sample_build = [
            sys.executable,
            "-B",
            str(root / "sample" / "build"),
            self.top / "out" / "package",
            self.top / "out" / "built",
            "--generated",
            build / "generated",
        ]
        for name, done in [
            (
                "tools/patch build",
                self.patch_tool(
                    "build",
                    "--methods",
                    build / "generated" / "headers",
                    self.top / "fix.lua",
                    self.top / "fix.bytes",
                    check=False,
                ),
            ),
            (
                "sample/build",
                subprocess.run(list(map(str, sample_build)), env=self.environment, capture_output=True, text=True),
            ),
        ]:
            with self.subTest(tool=name):
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(
                    f"{self.keys / 'pack_key.txt'} and {self.keys / keys.SCRIPT_PUBLIC_KEY} hold other"
                    f" keys than those that the build folder {build}",
                    told(done),
                )
                self.assertIn(f"cmake -B {build} -DBRINDLEMOOR_TAKE_KEYS=ON", told(done))
        self.assertFalse((self.top / "fix.bytes").exists() or (self.top / "out").exists())
        # The pair alone changed is caught as well, by its public half.
        (self.keys / "pack_key.txt").write_text(before)
        done = subprocess.run(take, env=self.environment, capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn(f"{self.keys / keys.SCRIPT_PUBLIC_KEY} holds another key", told(done))
        (self.keys / "pack_key.txt").write_text(team + "\n")

        # Taken once, the build compiles the new key in; the setting does not stay on.
        done = subprocess.run(
            ["cmake", "-B", str(build), "-DBRINDLEMOOR_TAKE_KEYS=ON"],
            cwd=root,
            env=self.environment,
            capture_output=True,
            text=True,
        )
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("takes the keys that", told(done))
        self.assertIn("BRINDLEMOOR_TAKE_KEYS:BOOL=OFF", (build / "CMakeCache.txt").read_text())
        done = subprocess.run(take, env=self.environment, capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, told(done))
        self.assertEqual(copy.read_text(), team + "\n")
        self.assertEqual(
            (build / "generated" / keys.SCRIPT_PUBLIC_KEY).read_bytes(),
            (their_pair / keys.SCRIPT_PUBLIC_KEY).read_bytes(),
        )
        self.assertEqual(self.compiled_key(build, "BRINDLEMOOR_PACK_KEY", "game_consts.cpp", commands), team)
        # A key copied over the other, as the pack key over the frame key, stops the build, naming both files.
        frame = (self.keys / "frame_key.txt").read_bytes()
        (self.keys / "frame_key.txt").write_text(team + "\n")
        done = subprocess.run(take, env=self.environment, capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn(f"holds the same key as {self.keys}/", told(done))
        self.assertIn("Put the team's", told(done))
        (self.keys / "frame_key.txt").write_bytes(frame)
        # A folder that lost its key stops the build, naming the file.
        (self.keys / "frame_key.txt").unlink()
        done = subprocess.run(take, env=self.environment, capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn(f"{self.keys / 'frame_key.txt'} is missing", told(done))
        # A folder emptied under the build folder gets no new keys from its configure unless they are asked for.
        for name in keys.GAME_KEYS:
            (self.keys / name).unlink(missing_ok=True)
        done = subprocess.run(
            ["cmake", "-B", str(build)], cwd=root, env=self.environment, capture_output=True, text=True
        )
        self.assertNotEqual(done.returncode, 0)
        self.assertIn(f"The key folder {self.keys} holds none of the game's keys", told(done))
        self.assertEqual(list(self.keys.iterdir()), [])

    def test_a_key_given_to_the_build_is_kept_once_and_another_is_refused(self):
        given = "0123abcd-0000-1111-2222-333344445555"
        _, done = self.configure("first", f"-DBRINDLEMOOR_PACK_KEY={given}")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual((self.keys / "pack_key.txt").read_text(), given + "\n")
        # Another key for a folder that keeps one; and a key that could not be compiled in, for a folder that has none.
        for name, setting, folder, why in [
            ("other", "-DBRINDLEMOOR_PACK_KEY=99999999-0000-1111-2222-333344445555", self.keys, "is not the key that"),
            ("unsafe", '-DBRINDLEMOOR_FRAME_KEY=a"b', self.top / "new-keys", "no key"),
        ]:
            with self.subTest(setting=setting):
                self.environment[keys.ENVIRONMENT] = str(folder)
                _, done = self.configure(name, setting)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(why, " ".join(done.stderr.split()))
        self.assertFalse((self.top / "new-keys" / "frame_key.txt").exists())
        self.assertEqual((self.keys / "pack_key.txt").read_text(), given + "\n")

    def test_a_build_folder_that_made_its_own_keys_before_keeps_them_beside_it(self):
        old = self.top / "old"
        (old / "generated").mkdir(parents=True)
        made = "0123abcd-0000-1111-2222-333344445555"
        (old / "generated" / "pack_key.txt").write_text(made + "\n")
        for half, contents in (("pem", b"private"), ("pub", b"public")):
            (old / "generated" / f"sample_script_key.{half}").write_bytes(contents)
        # Such a folder's cache holds the key that it made up.
        _, done = self.configure("old", f"-DBRINDLEMOOR_PACK_KEY={made}")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("made its own keys", done.stderr)
        self.assertEqual((old / "generated" / keys.BUILD_RECORD).read_text().strip(), str(old / "keys"))
        self.assertEqual((old / "keys" / "pack_key.txt").read_text(), made + "\n")
        self.assertEqual((old / "keys" / keys.SCRIPT_KEY).read_bytes(), b"private")
        self.assertEqual((old / "keys" / keys.SCRIPT_PUBLIC_KEY).read_bytes(), b"public")
        self.assertFalse(self.keys.exists())

    def test_the_patch_tool_makes_the_pair_once_and_signs_with_the_folder_of_the_build_that_it_mends(self):
        self.assertIn("is missing", self.patch_tool("sign", "x.lua", "y.lua", check=False).stderr)
        self.assertFalse(self.keys.exists())
        self.patch_tool("keys")
        self.assertEqual(mode(self.keys / keys.SCRIPT_KEY), 0o600)
        public = (self.keys / keys.SCRIPT_PUBLIC_KEY).read_bytes()
        # The sample's build puts the pair that the tool made into its packages.
        self.assertEqual(keys.script_pair(self.keys), public)
        refused = self.patch_tool("keys", check=False)
        self.assertIn("is there already", refused.stderr)
        self.assertEqual((self.keys / keys.SCRIPT_PUBLIC_KEY).read_bytes(), public)
        # One file for both halves would have the public half written over the private one.
        refused = self.patch_tool("keys", self.top / "pair", self.top / "pair", check=False)
        self.assertIn(f"{self.top / 'pair'} is given for both halves", refused.stderr)
        self.assertFalse((self.top / "pair").exists())
        # A half whose folder is missing leaves nothing written, neither half.
        for halves in [
            (self.top / "x.pem", self.top / "missing" / "x.pub"),
            (self.top / "missing" / "x.pem", self.top / "x.pub"),
        ]:
            refused = self.patch_tool("keys", *halves, check=False)
            self.assertIn("which is missing: give both halves in folders that exist", refused.stderr)
            self.assertNotIn("Traceback", refused.stderr)
            self.assertEqual([path for path in halves if path.exists()], [])

        # A build whose generated/ names the folder: the patch is signed with its pair, whatever the environment says.
        generated = self.top / "build" / "generated"
        (generated / "headers").mkdir(parents=True)
        (generated / "headers" / "zr.methods.txt").write_text(f"4660 {METHOD}\n")
        source = self.top / "fix.lua"
        source.write_text(f'return {{ ["{METHOD}"] = function(pages) end }}\n')
        # A build whose folder holds no pair: the file that is missing, and where it was looked for.
        (generated / keys.BUILD_RECORD).write_text(f"{self.top / 'empty'}\n")
        refused = self.patch_tool("build", "--methods", generated / "headers", source, self.top / "x", check=False)
        self.assertIn(
            f"{self.top / 'empty' / keys.SCRIPT_KEY} is missing: the game's script pair is made with its other keys, by"
            f" the first build configured with an empty key folder, in the key folder that the build of"
            f" {generated / 'headers'} took its keys",
            refused.stderr,
        )
        (generated / keys.BUILD_RECORD).write_text(f"{self.keys}\n")
        self.environment[keys.ENVIRONMENT] = str(self.top / "elsewhere")
        self.patch_tool("build", "--methods", generated / "headers", source, self.top / "fix.bytes")
        signed = (self.top / "fix.bytes").read_bytes()
        Ed25519PublicKey.from_public_bytes(public).verify(signed[-64:], signed[:-64])

        # With no build named, the environment's folder signs.
        self.environment[keys.ENVIRONMENT] = str(self.keys)
        self.patch_tool("sign", source, self.top / "fix.signed.lua")
        line, body = (self.top / "fix.signed.lua").read_bytes().split(b"\n", 1)
        Ed25519PublicKey.from_public_bytes(public).verify(base64.b64decode(line[2:]), body)

    def test_the_sample_build_makes_no_pair_and_names_what_a_key_file_holds_in_its_place(self):
        with self.assertRaisesRegex(keys.KeyFolderError, "holds none of the game's keys"):
            keys.script_pair(self.keys)
        self.assertFalse(self.keys.exists())
        # A folder of the keys made before the pair was kept with them: the mend names the command that makes it.
        self.keys.mkdir()
        (self.keys / keys.PACK_KEY).write_text("0123abcd-0000-1111-2222-333344445555\n")
        with self.assertRaisesRegex(keys.KeyFolderError, "tools/patch keys"):
            keys.script_pair(self.keys)
        self.assertEqual(sorted(path.name for path in self.keys.iterdir()), [keys.PACK_KEY])
        self.patch_tool("keys")
        public = keys.script_pair(self.keys)
        private = self.keys / keys.SCRIPT_KEY
        for contents, holds in [
            (public, "a public key"),
            (b"0123abcd-0000-1111-2222-333344445555\n", "one line of a key"),
            (b"", "nothing"),
        ]:
            with self.subTest(holds=holds):
                private.write_bytes(contents)
                with self.assertRaisesRegex(
                    keys.KeyFolderError, f"{private} holds {holds}[^:]*: the private key.*Put the team's back"
                ):
                    keys.script_pair(self.keys)
        with self.assertRaisesRegex(keys.KeyFolderError, "is missing"):
            keys.build_folder(self.top / "nothing")

    def test_the_folder_is_the_environments_by_its_whole_path_or_the_usual_one(self):
        home = {"HOME": "/home/a"}
        for environment, expected in [
            ({keys.ENVIRONMENT: "/srv/game/keys", "XDG_CONFIG_HOME": "/home/a/cfg"}, Path("/srv/game/keys")),
            ({"XDG_CONFIG_HOME": "/home/a/cfg"}, Path("/home/a/cfg/brindlemoor/keys")),
            ({}, Path("/home/a/.config/brindlemoor/keys")),
        ]:
            with self.subTest(environment=environment), unittest.mock.patch.dict(
                os.environ, home | environment, clear=True
            ):
                self.assertEqual(keys.folder(), expected)
        with unittest.mock.patch.dict(os.environ, {keys.ENVIRONMENT: "keys"}):
            with self.assertRaisesRegex(keys.KeyFolderError, "whole path"):
                keys.folder()


if __name__ == "__main__":
    unittest.main()
