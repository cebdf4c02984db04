"""The sample's package and its update to 1.0.1, as the sample's build makes them and the stand-in server hands them
out: every digest that the server info and the patch list give matches what is downloaded.

    python3 tests/sample/sample_release_test.py build/dev/generated
"""

import base64
import bz2
import hashlib
import io
import json
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request
import zipfile
from pathlib import Path

root = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(root / "tools"))

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PublicKey  # noqa: E402
from packer import packs  # noqa: E402

GENERATED = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else root / "build" / "dev" / "generated"


def upper_md5(contents):
    return hashlib.md5(contents).hexdigest().upper()


class SampleReleaseTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.root = Path(cls.folder.name)
        command = [
            sys.executable,
            "-B",
            str(root / "sample" / "build"),
            "package",
            "dat",
            "--generated",
            str(GENERATED),
        ]
        options = ["--release", "web", "--web-server", "http://127.0.0.1:1234"]
        subprocess.run(command + options, cwd=cls.root, check=True, timeout=240)
        cls.server = subprocess.Popen(
            [sys.executable, "-B", str(root / "sample" / "server"), "--generated", str(GENERATED), "--release", "web"],
            cwd=cls.root,
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
        )
        cls.ports = json.loads(cls.server.stdout.readline())
        cls.key = (GENERATED / "pack_key.txt").read_text().strip()

    @classmethod
    def tearDownClass(cls):
        cls.server.stdin.close()
        cls.server.wait(timeout=30)
        cls.folder.cleanup()

    def tearDown(self):
        self.order("web_reset")

    def fetch(self, path):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.ports['web']}{path}", timeout=10) as answer:
            return answer.read()

    def order(self, line):
        self.server.stdin.write(line + "\n")
        self.server.stdin.flush()
        answer = json.loads(self.server.stdout.readline())
        self.assertNotIn("error", answer)
        return answer["result"]

    def test_orders_reach_the_web_server(self):
        self.order('web_state {"state": "maintain1"}')
        self.assertEqual(json.loads(self.fetch("/r/0.1.0/ver?k=S.1"))["state"], "maintain1")
        self.order('web_state {"state": ""}')
        self.order('web_fail {"path": "/android/", "status": 404}')
        with self.assertRaises(urllib.error.HTTPError):
            self.fetch("/android/patchlist1.0.1.json")
        self.order('web_script {"name": "fix", "source": "Fixed = true\\n"}')
        signed = bz2.decompress(base64.b64decode(self.fetch("/r/0.1.0/lua?id=1&k=fix")))
        public = (Path((GENERATED / "key_folder.txt").read_text().strip()) / "script_key.pub").read_bytes()
        line, body = signed.split(b"\n", 1)
        Ed25519PublicKey.from_public_bytes(public).verify(base64.b64decode(line[2:]), body)
        self.order('web_replace {"name": "f1_1.0.1.zip", "entries": {"../outside.txt": "x"}}')
        listing = self.fetch("/android/patchlist1.0.1.json")
        self.assertEqual(json.loads(self.fetch("/r/0.1.0/ver?k=S.1"))["md5"], upper_md5(listing))
        (entry,) = json.loads(listing)["packs"]["1"]
        self.assertEqual(entry["md5"], upper_md5(self.fetch("/android/f1_1.0.1.zip")))
        self.assertEqual(self.order('web_requests {"path": "/r/0.1.0/lua"}')[0]["query"]["k"], ["fix"])

    def test_the_package_ships_version_1_0_0_with_its_record_and_texts(self):
        package = self.root / "package"
        self.assertEqual((package / "raw" / "ClientVersion.txt").read_text().strip(), "1.0.0")
        record = json.loads((package / "texts" / "ClientDLC.json").read_text())
        self.assertEqual(list(record), ["11", "12", "13", "14", "15", "16"])
        self.assertEqual(record["12"], {"patchVersion": "1.0.0", "packVersion": "1.0.0"})
        strings = json.loads((package / "texts" / "UpdaterStrings.zh_CN.json").read_text(encoding="utf-8"))
        self.assertIn("{0}", strings["CONFIRM_UPDATE"])
        self.assertEqual(len(base64.b64decode((package / "texts" / "ScriptPublicKey.txt").read_text())), 32)
        build = json.loads((package / "texts" / "BuildInfo.json").read_text())
        self.assertFalse(build["ServerName"].endswith("android"))
        self.assertEqual(build["WebServer"], "http://127.0.0.1:1234")
        for name in ["Config", "LuaScripts", "Message", "Table", "Rec", "Mendo"]:
            self.assertTrue((package / "raw" / "Pak" / f"{name}.pak").is_file(), name)
        for bundle in ["shader.dat", "font/fzckjw.dat", "font/msyhbd.dat"]:
            self.assertTrue((package / "raw" / bundle).is_file(), bundle)

    def test_the_update_is_served_with_matching_digests(self):
        info = json.loads(self.fetch("/r/0.1.0/ver?k=Brindlemoor.1"))
        self.assertEqual(info["ver"], "1.0.1")
        self.assertEqual(info["cdn"], f"http://127.0.0.1:{self.ports['web']}")
        self.assertEqual(info["port"], str(self.ports["game"]))
        listing_bytes = self.fetch("/android/patchlist1.0.1.json")
        self.assertEqual(info["md5"], upper_md5(listing_bytes))
        listing = json.loads(listing_bytes)
        for group, chain in listing["patches"].items():
            self.assertEqual(chain[0]["size"], 0, group)
            for entry in [*chain, *listing["packs"][group]]:
                if entry["size"]:
                    self.assertEqual(upper_md5(self.fetch(f"/android/{entry['name']}")), entry["md5"], entry["name"])

        (patch,) = [entry for entry in listing["patches"]["12"] if entry["size"]]
        with zipfile.ZipFile(io.BytesIO(self.fetch(f"/android/{patch['name']}"))) as archive:
            self.assertEqual(archive.namelist(), ["Pak/LuaScripts_patch.pak"])
            changed = packs.decode(archive.read("Pak/LuaScripts_patch.pak"), self.key)
        self.assertEqual(list(changed), ["ContentVersion.lua"])
        self.assertIn(b'"1.0.1"', changed["ContentVersion.lua"])
        (basic,) = listing["packs"]["1"]
        with zipfile.ZipFile(io.BytesIO(self.fetch(f"/android/{basic['name']}"))) as archive:
            self.assertIn("card.dat", archive.namelist())
        self.assertEqual(listing["patches"]["1"], [dict(listing["patches"]["1"][0], version="1.0.1")])


if __name__ == "__main__":
    unittest.main()
