"""What `tools/pack release` hands out: zips that hold what each group needs, and a patch list by which a client of the
old version takes the patches, a new client the full zips, and an up-to-date client nothing."""

import base64
import io
import json
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey
from cryptography.hazmat.primitives.serialization import Encoding, NoEncryption, PrivateFormat, PublicFormat

root = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(root / "tools"))
GENERATED = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else root / "build" / "dev" / "generated"

from packer import content_check, packs, release  # noqa: E402
from packer.packs import PackError  # noqa: E402

KEY = "test key"


def pack(**files):
    return packs.encode({name.replace("_", "/"): text.encode() for name, text in files.items()}, KEY)


OLD = release.Version("1.0.0", {"Pak/Config.pak": pack(a="1"), "Pak/LuaScripts.pak": pack(Boot="old", Keep="k")})
NEW = release.Version(
    "1.0.1",
    {"Pak/Config.pak": pack(a="1"), "Pak/LuaScripts.pak": pack(Boot="new", Keep="k"), "card.dat": b"bundle"},
)


def chosen(listing, group, installed_pack, installed_patch, full):
    """The zips that a client takes for a group: the newest full pack when it needs one, then the patches after the
    one that carries the version it has."""
    full_pack = listing["packs"][str(group)][-1]
    needs_full = full and installed_pack != full_pack["version"]
    base = full_pack["version"] if needs_full else installed_patch or installed_pack or full_pack["version"]
    chain = listing["patches"].get(str(group), [])
    names = []
    for at, entry in enumerate(chain):
        if entry["version"] == base:
            names = [full_pack["name"]] if needs_full and full_pack["size"] else []
            names += [later["name"] for later in chain[at + 1 :] if later["size"]]
            break
    if needs_full and not names and full_pack["size"]:
        names = [full_pack["name"]]
    return names


class ReleaseTest(unittest.TestCase):
    def setUp(self):
        self.listing, self.zips = release.build(OLD, NEW, KEY)

    def test_each_group_has_its_full_zip_and_a_chain_from_the_version_a_client_has(self):
        self.assertEqual(self.listing["version"], "1.0.1")
        self.assertEqual(sorted(self.listing["packs"], key=int), ["0", "1", "11", "12"])
        # The group of no particular files, which every client asks about, is there with nothing to fetch.
        for member in ("packs", "patches"):
            (marker,) = self.listing[member]["0"]
            self.assertEqual((marker["version"], marker["name"], marker["size"]), ("1.0.1", "", 0))
        for group, packs_entry in self.listing["packs"].items():
            if group == "0":
                continue
            with self.subTest(group=group):
                (full,) = packs_entry
                self.assertEqual(full["md5"], full["md5"].upper())
                self.assertEqual(full["size"], len(self.zips[full["name"]]))
                self.assertEqual(self.listing["patches"][group][0]["size"], 0)
        self.assertEqual(self.listing["packs"]["11"][0]["name"], "f11_1.0.0.zip")  # unchanged: still the old one
        self.assertEqual([entry["version"] for entry in self.listing["patches"]["12"]], ["1.0.0", "1.0.1"])
        self.assertEqual([entry["version"] for entry in self.listing["patches"]["1"]], ["1.0.1"])  # new group

    def test_clients_of_each_kind_take_what_brings_them_to_the_new_version(self):
        cases = [
            ("old client, incremental", 12, "1.0.0", "1.0.0", False, ["p12_1.0.1.zip"]),
            ("old client, full", 12, "1.0.0", "1.0.0", True, ["f12_1.0.1.zip"]),
            ("old client, unchanged group", 11, "1.0.0", "1.0.0", False, []),
            ("never installed, pack group", 12, "", "", True, ["f12_1.0.1.zip"]),
            ("never installed, basic group", 1, "", "", True, ["f1_1.0.1.zip"]),
            ("up to date", 12, "1.0.1", "1.0.1", False, []),
            ("no particular group", 0, "", "", True, []),
        ]
        for name, group, installed_pack, installed_patch, full, expected in cases:
            with self.subTest(name):
                self.assertEqual(chosen(self.listing, group, installed_pack, installed_patch, full), expected)

    def test_the_next_release_carries_the_chains_on_for_clients_of_any_earlier_version(self):
        # 1.0.1 leaves Config alone and changes LuaScripts; 1.0.2 changes Config and leaves LuaScripts alone.
        newer = release.Version("1.0.2", NEW.files | {"Pak/Config.pak": pack(a="2")})
        listing, zips = release.build(NEW, newer, KEY, self.listing)
        # Every chain names every version, a version that left the group alone with a size-0 entry.
        for group in ("11", "12"):
            self.assertEqual([entry["version"] for entry in listing["patches"][group]], ["1.0.0", "1.0.1", "1.0.2"])
        self.assertEqual([entry["size"] for entry in listing["patches"]["11"]][:2], [0, 0])
        self.assertEqual([entry["size"] for entry in listing["patches"]["12"]][2], 0)
        self.assertEqual([entry["name"] for entry in listing["packs"]["11"]], ["f11_1.0.0.zip", "f11_1.0.2.zip"])
        (unchanged,) = listing["packs"]["12"]
        self.assertEqual(unchanged, self.listing["packs"]["12"][0])
        self.assertEqual(zips["f12_1.0.1.zip"], self.zips["f12_1.0.1.zip"])
        cases = [
            # A group that 1.0.1 left alone is still at 1.0.0 in the record of a client of 1.0.1.
            ("client of 1.0.1, group changed now", 11, "1.0.0", "1.0.0", False, ["p11_1.0.2.zip"]),
            ("client of 1.0.1, group changed before", 12, "1.0.0", "1.0.1", False, []),
            ("client of 1.0.0, group changed now", 11, "1.0.0", "1.0.0", False, ["p11_1.0.2.zip"]),
            ("client of 1.0.0, group changed before", 12, "1.0.0", "1.0.0", False, ["p12_1.0.1.zip"]),
            ("never installed", 11, "", "", True, ["f11_1.0.2.zip"]),
            ("never installed, group changed before", 12, "", "", True, ["f12_1.0.1.zip"]),
            # A package of 1.0.1 records every group at 1.0.1, also one that 1.0.1 left alone.
            ("package of 1.0.1, group changed now", 11, "1.0.1", "1.0.1", False, ["p11_1.0.2.zip"]),
            ("package of 1.0.1, full", 11, "1.0.1", "1.0.1", True, ["f11_1.0.2.zip"]),
            ("package of 1.0.1, group changed before", 12, "1.0.1", "1.0.1", False, []),
        ]
        for name, group, installed_pack, installed_patch, full, expected in cases:
            with self.subTest(name):
                self.assertEqual(chosen(listing, group, installed_pack, installed_patch, full), expected)
        with self.assertRaises(PackError):
            release.build(NEW, newer, KEY, {"version": "0.9.0"})

        # The release after: a package of 1.0.2, whose record has LuaScripts at 1.0.2, takes the group's next patch.
        newest = release.Version("1.0.3", newer.files | {"Pak/LuaScripts.pak": pack(Boot="newest", Keep="k")})
        third, _ = release.build(newer, newest, KEY, listing)
        self.assertEqual([entry["version"] for entry in third["patches"]["12"]], ["1.0.0", "1.0.1", "1.0.2", "1.0.3"])
        for name, installed, expected in [
            ("package of 1.0.2", "1.0.2", ["p12_1.0.3.zip"]),
            ("package of 1.0.1", "1.0.1", ["p12_1.0.3.zip"]),
            ("package of 1.0.0", "1.0.0", ["p12_1.0.1.zip", "p12_1.0.3.zip"]),
        ]:
            with self.subTest(name):
                self.assertEqual(chosen(third, 12, installed, installed, False), expected)

    def test_a_patch_list_written_without_every_version_gets_the_old_one_marked(self):
        # Written before unchanged groups were marked: LuaScripts ends at 1.0.1, though the list is of 1.0.2.
        newer = release.Version("1.0.2", NEW.files | {"Pak/Config.pak": pack(a="2")})
        listing, _ = release.build(NEW, newer, KEY, self.listing)
        listing["patches"]["12"] = listing["patches"]["12"][:2]
        newest = release.Version("1.0.3", newer.files | {"Pak/LuaScripts.pak": pack(Boot="newest", Keep="k")})
        third, _ = release.build(newer, newest, KEY, listing)
        self.assertEqual([entry["version"] for entry in third["patches"]["12"]], ["1.0.0", "1.0.1", "1.0.2", "1.0.3"])
        self.assertEqual(chosen(third, 12, "1.0.2", "1.0.2", False), ["p12_1.0.3.zip"])

    def test_a_new_version_that_leaves_out_the_code_patch_is_refused_unless_it_is_meant(self):
        carried = release.Version("1.0.2", {"Pak/Mendo.pak": pack(MainAssembly_patch="signed")})
        for name, files in [
            ("the sample's empty pack", {"Pak/Mendo.pak": pack()}),
            ("no Mendo pack", {"Pak/Config.pak": pack(a="1")}),
            ("another file", {"Pak/Mendo.pak": pack(Other="x")}),
        ]:
            with self.subTest(name):
                with self.assertRaisesRegex(PackError, r"Mendo pack of 1\.0\.3 leaves out MainAssembly/patch.*1\.0\.2"):
                    release.build(carried, release.Version("1.0.3", files), KEY)
                release.build(carried, release.Version("1.0.3", files), KEY, drop_code_patch=True)
        # Carried on, or changed, it passes; so does an empty pack after an empty one.
        release.build(carried, release.Version("1.0.3", carried.files), KEY)
        release.build(carried, release.Version("1.0.3", {"Pak/Mendo.pak": pack(MainAssembly_patch="new")}), KEY)
        release.build(release.Version("1.0.0", {"Pak/Mendo.pak": pack()}), carried, KEY)

    def test_zips_hold_the_pack_patch_and_the_full_files(self):
        with zipfile.ZipFile(io.BytesIO(self.zips["p12_1.0.1.zip"])) as archive:
            self.assertEqual(archive.namelist(), ["Pak/LuaScripts_patch.pak"])
            patch = packs.decode(archive.read("Pak/LuaScripts_patch.pak"), KEY)
        self.assertEqual(patch, {"Boot": b"new"})
        with zipfile.ZipFile(io.BytesIO(self.zips["f1_1.0.1.zip"])) as archive:
            self.assertEqual(archive.read("card.dat"), b"bundle")
        files = self.listing["files"]
        self.assertEqual(files["Pak/LuaScripts.pak"]["group"], 12)
        self.assertEqual(files["Pak/LuaScripts.pak"]["checksum"], packs.checksum({"Boot": b"new", "Keep": b"k"}))
        self.assertEqual(files["Pak/LuaScripts_patch.pak"]["checksum"], files["Pak/LuaScripts.pak"]["checksum"])
        self.assertEqual(files["card.dat"], {"group": 1, "md5": release.digest(b"bundle"), "checksum": 0})
        self.assertEqual(release.build(OLD, NEW, KEY), (self.listing, self.zips))  # the same bytes every time

    def test_the_code_patchs_pack_is_patched_whole_since_the_client_never_merges_it(self):
        old = release.Version("1.0.0", {"Pak/Mendo.pak": pack(MainAssembly="old")})
        new = release.Version("1.0.1", {"Pak/Mendo.pak": pack(MainAssembly="new")})
        listing, zips = release.build(old, new, KEY)
        self.assertEqual(chosen(listing, 16, "1.0.0", "1.0.0", False), ["p16_1.0.1.zip"])
        with zipfile.ZipFile(io.BytesIO(zips["p16_1.0.1.zip"])) as archive:
            self.assertEqual(archive.namelist(), ["Pak/Mendo.pak"])
            self.assertEqual(archive.read("Pak/Mendo.pak"), new.files["Pak/Mendo.pak"])
        self.assertEqual(listing["files"]["Pak/Mendo.pak"]["checksum"], packs.checksum({"MainAssembly": b"new"}))

    def test_the_layout_serves_the_server_info_beside_the_contents(self):
        served = release.layout(self.listing, self.zips, "0.1.0", "https://cdn.example.org", "https://b.example.org")
        listing_bytes = served["android/patchlist1.0.1.json"]
        self.assertEqual(json.loads(listing_bytes), self.listing)
        info = json.loads(served["r/0.1.0/ver"])
        self.assertEqual(
            info,
            {
                "ver": "1.0.1",
                "cdn": "https://cdn.example.org",
                "md5": release.digest(listing_bytes),
                "cdnbak": "https://b.example.org",
            },
        )
        self.assertIn("android/f12_1.0.1.zip", served)

    def test_the_command_releases_two_content_folders(self):
        with tempfile.TemporaryDirectory() as folder:
            base = Path(folder)
            for version, text in [("1.0.0", 'return "old"'), ("1.0.1", 'return "new"')]:
                (base / version / "LuaScripts").mkdir(parents=True)
                (base / version / "LuaScripts" / "Boot.lua").write_text(text)
                (base / version / "Config").mkdir()
                (base / version / "Config" / "a.json").write_text("{}")
            (base / "key.txt").write_text(KEY + "\n")
            command = [root / "tools" / "pack", "release", base / "1.0.0", base / "1.0.1", base / "www"]
            options = ["--versions", "1.0.0", "1.0.1", "--app-version", "0.1.0", "--cdn", "http://cdn"]
            options += ["--checker", content_check.program(GENERATED)]
            said = subprocess.run(
                command + options + ["--key-file", base / "key.txt"],
                cwd=root / "tools",
                check=True,
                capture_output=True,
                text=True,
            ).stdout
            # The first release into the folder writes every group's zips, that of a group left alone too.
            android = base / "www" / "android"
            for line in [
                f"{android}/patchlist1.0.1.json: the patch list of 1.0.1, which starts every chain at 1.0.0",
                f"{android}/f11_1.0.0.zip: group 11 (Config) whole at 1.0.0, {(android / 'f11_1.0.0.zip').stat().st_size:,}"
                " bytes",
                f"{android}/f12_1.0.1.zip: group 12 (LuaScripts) whole, {(android / 'f12_1.0.1.zip').stat().st_size:,} bytes",
            ]:
                self.assertIn(line + "\n", said)
            self.assertNotIn("left alone", said)
            listing = json.loads((base / "www" / "android" / "patchlist1.0.1.json").read_bytes())
            self.assertEqual(sorted(listing["packs"], key=int), ["0", "11", "12"])
            with zipfile.ZipFile(base / "www" / "android" / "p12_1.0.1.zip") as archive:
                patch = packs.decode(archive.read("Pak/LuaScripts_patch.pak"), KEY)
            self.assertEqual(patch, {"Boot.lua": b'return "new"'})
            self.assertEqual(json.loads((base / "www" / "r" / "0.1.0" / "ver").read_bytes())["cdn"], "http://cdn")

            # The next release into the same folder goes on from the chains of the one before.
            (base / "1.0.2" / "LuaScripts").mkdir(parents=True)
            (base / "1.0.2" / "LuaScripts" / "Boot.lua").write_text('return "newer"')
            (base / "1.0.2" / "Config").mkdir()
            (base / "1.0.2" / "Config" / "a.json").write_text("{}")
            command[2:4] = [base / "1.0.1", base / "1.0.2"]
            options[1:3] = ["1.0.1", "1.0.2"]
            said = subprocess.run(
                command + options + ["--key-file", base / "key.txt"],
                cwd=root / "tools",
                check=True,
                capture_output=True,
                text=True,
            ).stdout
            listing = json.loads((base / "www" / "android" / "patchlist1.0.2.json").read_bytes())
            self.assertEqual([entry["version"] for entry in listing["patches"]["12"]], ["1.0.0", "1.0.1", "1.0.2"])
            self.assertEqual([entry["version"] for entry in listing["patches"]["11"]], ["1.0.0", "1.0.1", "1.0.2"])
            self.assertTrue((base / "www" / "android" / "p12_1.0.1.zip").is_file())
            # It says what it wrote.
            size = (android / "p12_1.0.2.zip").stat().st_size
            for line in [
                f"{android}/patchlist1.0.2.json: the patch list of 1.0.2, which carries on the chains of patchlist1.0.1.json",
                f"{android}/p12_1.0.2.zip: group 12 (LuaScripts) from 1.0.1, {size:,} bytes",
                "left alone by 1.0.2, with their zips as they were: group 11 (Config)",
                f"{base}/www/r/0.1.0/ver: the server info, version 1.0.2 at http://cdn",
            ]:
                self.assertIn(line + "\n", said)
            self.assertNotIn("f11_1.0.0.zip", said)
            # Made again, it finds every zip as it stands.
            said = subprocess.run(
                command + options + ["--key-file", base / "key.txt"], check=True, capture_output=True, text=True
            ).stdout
            self.assertIn(f"already in {android} as this release has them, the zips of group 12 (LuaScripts)\n", said)
            self.assertNotIn(".zip:", said)
        with self.assertRaises(PackError):
            release.data_folder({"Config/a.json": b"", "Pak/Config.pak": b""}, KEY)

    def test_the_command_refuses_a_release_that_leaves_out_a_version_or_runs_backwards(self):
        with tempfile.TemporaryDirectory() as folder:
            base = Path(folder)
            for version in ["1.0.0", "1.0.1", "1.0.2", "1.0.3"]:
                (base / version / "LuaScripts").mkdir(parents=True)
                (base / version / "LuaScripts" / "Boot.lua").write_text(f'return "{version}"')
            (base / "key.txt").write_text(KEY + "\n")

            def release_command(old, new, versions):
                command = [root / "tools" / "pack", "release", base / old, base / new, base / "www"]
                command += ["--versions", *versions, "--app-version", "0.1.0", "--cdn", "http://cdn"]
                command += ["--checker", content_check.program(GENERATED), "--key-file", base / "key.txt"]
                return subprocess.run(command, capture_output=True, text=True)

            def written():
                return sorted(str(path.relative_to(base)) for path in (base / "www").rglob("*"))

            for old, new in [("1.0.0", "1.0.1"), ("1.0.1", "1.0.2")]:
                self.assertEqual(release_command(old, new, [old, new]).returncode, 0)
            before = written()
            cases = [
                ("versions reversed", "1.0.2", "1.0.3", ["1.0.3", "1.0.2"], "run backwards"),
                (
                    "from a version before the newest release",
                    "1.0.1",
                    "1.0.3",
                    ["1.0.1", "1.0.3"],
                    "holds the release of 1.0.2",
                ),
                ("from a version never released", "1.0.3", "1.0.3", ["1.0.3", "1.0.4"], "none of 1.0.3"),
            ]
            for name, old, new, versions, said in cases:
                with self.subTest(name):
                    refused = release_command(old, new, versions)
                    self.assertEqual(refused.returncode, 1)
                    self.assertIn(said, refused.stderr)
                    self.assertEqual(refused.stdout, "")
                    self.assertEqual(written(), before)
            # The release made again is no release left out.
            self.assertEqual(release_command("1.0.1", "1.0.2", ["1.0.1", "1.0.2"]).returncode, 0)

    def test_the_command_refuses_a_release_that_a_shipped_package_would_not_reach(self):
        with tempfile.TemporaryDirectory() as folder:
            base = Path(folder)
            for version in ["1.0.0", "1.0.1", "1.0.3"]:
                (base / version / "LuaScripts").mkdir(parents=True)
                (base / version / "LuaScripts" / "Boot.lua").write_text(f'return "{version}"')
            (base / "key.txt").write_text(KEY + "\n")
            # Packages of 1.0.0 and of 1.0.2, whose release was never made; and one that is no package.
            for version in ["1.0.0", "1.0.2"]:
                (base / f"package-{version}" / "texts").mkdir(parents=True)
                (base / f"package-{version}" / "texts" / "ClientDLC.json").write_text(
                    json.dumps({"12": {"patchVersion": version, "packVersion": version}})
                )
            (base / "not-a-package").mkdir()
            (base / "odd-package" / "texts").mkdir(parents=True)
            (base / "odd-package" / "texts" / "ClientDLC.json").write_text('{"Lua": {"patchVersion": "1.0.0"}}')

            def release_command(old, new, packages):
                command = [root / "tools" / "pack", "release", base / old, base / new, base / "www"]
                command += ["--versions", old, new, "--app-version", "0.1.0", "--cdn", "http://cdn"]
                command += ["--checker", content_check.program(GENERATED), "--key-file", base / "key.txt"]
                command += ["--packages", *[base / package for package in packages]]
                return subprocess.run(command, capture_output=True, text=True)

            self.assertEqual(release_command("1.0.0", "1.0.1", ["package-1.0.0"]).returncode, 0)
            for packages, said in [
                (["package-1.0.0", "package-1.0.2"], f"{base}/package-1.0.2 holds group 12 (LuaScripts) at 1.0.2,"),
                (["not-a-package"], f"{base}/not-a-package is no package folder"),
                (
                    ["odd-package"],
                    f'{base}/odd-package/texts/ClientDLC.json: the installed record names the group "Lua"',
                ),
            ]:
                with self.subTest(packages):
                    refused = release_command("1.0.1", "1.0.3", packages)
                    self.assertEqual(refused.returncode, 1)
                    self.assertIn(said, refused.stderr)
                    self.assertFalse((base / "www" / "android" / "patchlist1.0.3.json").exists())
            self.assertEqual(release_command("1.0.1", "1.0.3", ["package-1.0.0"]).returncode, 0)

    def test_a_release_refuses_each_slip_naming_it_and_never_rewrites_what_the_folder_serves(self):
        with tempfile.TemporaryDirectory() as folder:
            base = Path(folder)
            team, other = Ed25519PrivateKey.generate(), Ed25519PrivateKey.generate()
            body = b"BMCP" + bytes(12)
            for version in ("1.0.0", "1.0.1"):
                (base / version / "LuaScripts").mkdir(parents=True)
                (base / version / "LuaScripts" / "Boot.lua").write_text(f'return "{version}"')
                (base / version / "Config").mkdir()
                (base / version / "Config" / "a.json").write_text("{}")
                (base / version / "Mendo").mkdir()
                (base / version / "Mendo" / "MainAssembly.patch.bytes").write_bytes(body + team.sign(body))
            (base / "key.txt").write_text(KEY + "\n")
            (base / "other-key.txt").write_text("other key\n")
            (base / "script_key.pem").write_bytes(team.private_bytes(Encoding.PEM, PrivateFormat.PKCS8, NoEncryption()))
            (base / "script_key.pub").write_bytes(team.public_key().public_bytes(Encoding.Raw, PublicFormat.Raw))
            for name, signer, at in [("team", team, "1.0.0"), ("other", other, "1.0.0"), ("later", team, "1.0.2")]:
                texts = base / f"package-{name}" / "texts"
                texts.mkdir(parents=True)
                (texts / "ClientDLC.json").write_text(json.dumps({"12": {"patchVersion": at, "packVersion": at}}))
                public = signer.public_key().public_bytes(Encoding.Raw, PublicFormat.Raw)
                (texts / "ScriptPublicKey.txt").write_bytes(base64.b64encode(public) + b"\n")
                (texts / "BuildInfo.json").write_text('{"BuildVer": "0.1.0"}')

            def release_command(*more, key="key.txt", new="1.0.1", app="0.1.0", web="www", cdn="http://cdn"):
                command = [root / "tools" / "pack", "release", base / "1.0.0", base / new, base / web]
                command += ["--versions", "1.0.0", "1.0.1", "--app-version", app, "--cdn", cdn]
                command += ["--checker", content_check.program(GENERATED), "--key-file", base / key, *more]
                return subprocess.run(command, capture_output=True, text=True)

            def served():
                return {path: path.read_bytes() for path in (base / "www").rglob("*") if path.is_file()}

            packages = ["--packages", base / "package-other", base / "package-later"]
            cases = [
                # Every package that the release does not reach is named, each with its cause.
                (
                    "two packages",
                    packages,
                    {},
                    [f"the key that {base}/package-other holds", f"{base}/package-later holds group 12"],
                ),
                (
                    "another application version",
                    ["--packages", base / "package-team"],
                    {"app": "0.1.1"},
                    ["--app-version 0.1.1 is not", "give --app-version 0.1.0"],
                ),
                (
                    "the private key",
                    [],
                    {"key": "script_key.pem"},
                    [f"{base}/script_key.pem holds no pack key but a" " private key in PEM", "generated/pack_key.txt"],
                ),
                (
                    "the public key",
                    [],
                    {"key": "script_key.pub"},
                    [f"{base}/script_key.pub holds no pack key but a" " public key"],
                ),
                ("a missing key file", [], {"key": "nothing.txt"}, [f"{base}/nothing.txt is missing"]),
                ("a missing version folder", [], {"new": "1.0.9"}, [f"NEW {base}/1.0.9 is missing"]),
                ("a file for a folder", [], {"new": "key.txt"}, [f"NEW {base}/key.txt is a file, not a folder"]),
                # A kept folder given for the web folder would have a release written into it.
                (
                    "a package for the web folder",
                    [],
                    {"web": "package-team"},
                    [f"WEB {base}/package-team is a package that players install", "give the web server's folder"],
                ),
                (
                    "a version folder for the web folder",
                    [],
                    {"web": "kept"},
                    [f"WEB {base}/kept is a version folder (it holds Config/)", "give the web server's folder"],
                ),
                (
                    "an address without its scheme",
                    [],
                    {"cdn": "cdn.example.org"},
                    ["--cdn cdn.example.org is no address", "https://"],
                ),
            ]
            (base / "kept" / "Config").mkdir(parents=True)
            (base / "kept" / "Config" / "a.json").write_text("{}")
            kept = {path: path.read_bytes() for path in base.glob("*/**/*") if path.is_file()}
            for name, more, options, said in cases:
                with self.subTest(name):
                    refused = release_command(*more, **options)
                    self.assertEqual(refused.returncode, 1, refused.stdout)
                    for part in said:
                        self.assertIn(part, " ".join(refused.stderr.split()))
                    self.assertNotIn("Traceback", refused.stderr)
                    self.assertNotIn("Errno", refused.stderr)
                    self.assertEqual(served(), {})
                    self.assertEqual({path: path.read_bytes() for path in base.glob("*/**/*") if path.is_file()}, kept)
            (base / "1.0.1" / "checksums.json").write_text("{}")
            refused = release_command()
            self.assertIn(f"rm {base}/1.0.1/checksums.json", refused.stderr)
            (base / "1.0.1" / "checksums.json").unlink()

            done = release_command("--packages", base / "package-team")
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn(f"reached by every package given: {base}/package-team\n", done.stdout)
            published = served()
            # The same release again writes the same bytes; one made with another key would change what is served.
            self.assertEqual(release_command().returncode, 0)
            refused = release_command(key="other-key.txt")
            self.assertEqual(refused.returncode, 1)
            self.assertIn("already serves, under the names that this release would write, other bytes", refused.stderr)
            for name in ("f11_1.0.0.zip", "f12_1.0.1.zip", "p12_1.0.1.zip", "patchlist1.0.1.json"):
                self.assertIn(f"{base}/www/android/{name}\n", refused.stderr + "\n")
            self.assertEqual(served(), published)

    def test_a_pack_that_the_key_does_not_open_and_an_empty_key_file_are_named(self):
        with self.assertRaisesRegex(PackError, r"^Pak/LuaScripts\.pak of 1\.0\.1: the pack is damaged, or was built"):
            release.build(
                OLD,
                release.Version(
                    "1.0.1", NEW.files | {"Pak/LuaScripts.pak": packs.encode({"Boot": b"x"}, "another key")}
                ),
                KEY,
            )
        with tempfile.TemporaryDirectory() as folder:
            base = Path(folder)
            (base / "1.0.0" / "Config").mkdir(parents=True)
            (base / "1.0.1" / "Config").mkdir(parents=True)
            (base / "empty.txt").write_text("\n")
            command = [root / "tools" / "pack", "release", base / "1.0.0", base / "1.0.1", base / "www"]
            command += ["--versions", "1.0.0", "1.0.1", "--app-version", "0.1.0", "--cdn", "http://cdn"]
            refused = subprocess.run(command + ["--key-file", base / "empty.txt"], capture_output=True, text=True)
            self.assertEqual(refused.returncode, 1)
            self.assertIn(f"{base}/empty.txt holds no pack key", refused.stderr)
            # A key that opens none of the packs names the key file that it came from.
            (base / "1.0.0" / "Pak").mkdir()
            (base / "1.0.0" / "Pak" / "Config.pak").write_bytes(packs.encode({"a": b"1"}, "another key"))
            (base / "1.0.0" / "Config").rmdir()
            (base / "key.txt").write_text(KEY + "\n")
            refused = subprocess.run(command + ["--key-file", base / "key.txt"], capture_output=True, text=True)
            self.assertIn(
                f"was built with another key: it does not open with the pack key of {base}/key.txt", refused.stderr
            )
            # and says what to do: take the team's key, or make the pack anew with it.
            self.assertIn(
                "give --key-file the generated/pack_key.txt of a build that took the team's key folder",
                " ".join(refused.stderr.split()),
            )

    def test_bad_versions_and_paths_are_refused(self):
        for old, new in [("1.0", "1.0.1"), ("1.0.0", "1.0.0"), ("1.0.0", "1.0.1/x"), ("1.0.0", "01.0.1")]:
            with self.subTest(old=old, new=new), self.assertRaises(PackError):
                release.build(release.Version(old, {}), release.Version(new, {}), KEY)
        # Versions are numbers: 1.0.10 comes after 1.0.9, and a release must not run backwards.
        release.build(release.Version("1.0.9", {}), release.Version("1.0.10", {}), KEY)
        for old, new in [("1.0.2", "1.0.1"), ("1.0.10", "1.0.9"), ("2.0.0", "1.9.9")]:
            with self.subTest(old=old, new=new), self.assertRaisesRegex(PackError, "run backwards.*" + new):
                release.build(release.Version(old, {}), release.Version(new, {}), KEY)
        for path in ["../card.dat", "/card.dat", "a\\b.dat"]:
            with self.subTest(path), self.assertRaises(PackError):
                release.build(OLD, release.Version("1.0.1", {path: b""}), KEY)


if __name__ == "__main__":
    unittest.main()
