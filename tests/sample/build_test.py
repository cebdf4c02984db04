"""What the sample's build refuses, and what it lists and draws."""

import argparse
import base64
import importlib.util
import io
import json
import re
import shutil
import struct
import sys
import tempfile
import unittest
from pathlib import Path

root = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(root / "sample" / "build"))
sys.path.insert(0, str(root / "tools"))

import art  # noqa: E402
import pictures  # noqa: E402
import filler  # noqa: E402
import package  # noqa: E402
from package import bundle_files, planned_bundles, read_plan  # noqa: E402
from packer import packs, table_files  # noqa: E402
from packer.atlases import atlas_list  # noqa: E402
from packer.bundles import AssetKind  # noqa: E402
from packer.packs import PackError  # noqa: E402
from packer.table_rows import read_table  # noqa: E402
from tables.table_schema import read_schema  # noqa: E402


class TemplateTest(unittest.TestCase):
    def test_a_panel_whose_template_no_bundle_holds_is_named_with_its_line_and_the_nearest_template(self):
        contents = {"ui.dat": {"UI2/Almanac/UIPanelAlmanac.template.json": b"{}", "UI2/Almanac/Icon.png": b""}}
        script = (
            b'-- UI.Register("X", { template = "UI2/Nowhere/InAComment" })\n'
            b'UI.Register("UIPanelAlmanac", {\n    template = "UI2/Almanac/UIPanelAlmanak",\n})\n'
            b'UI.Register("UIPanelGood", { template = "UI2/Almanac/UIPanelAlmanac", OnCreate = nil })\n'
            b'UI.Register("UIPanelFar", { template = "Scenes/Nothing" })\n'
        )
        data = {
            "LuaScripts/UI/Almanac.lua": script,
            "LuaScripts/UI/Made.lua": b'kind.template = "UI/Tower/" .. name\n',
            "LuaScripts/Other.txt": b'template = "UI2/None"',
        }
        self.assertEqual(
            package.unknown_templates(data, contents),
            [
                'scripts/UI/Almanac.lua:3: the panel\'s template "UI2/Almanac/UIPanelAlmanak" is no template of the'
                " content (no assets/UI2/Almanac/UIPanelAlmanak.template.json in a bundle): did you mean"
                ' "UI2/Almanac/UIPanelAlmanac"?',
                'scripts/UI/Almanac.lua:6: the panel\'s template "Scenes/Nothing" is no template of the content (no'
                " assets/Scenes/Nothing.template.json in a bundle)",
            ],
        )


class BundleTest(unittest.TestCase):
    PLAN = {"a.dat": {"files": ["Scenes/A.scene.json", "UI/"]}, "b.dat": {"files": ["UI/B/"], "depends": ["a.dat"]}}

    def test_each_file_needs_exactly_one_bundle(self):
        files = {"UI/B/Panel.template.json": b"{}", "Stray.png": b"", "Scenes/A.scene.json": b"{}"}
        with self.assertRaises(PackError) as caught:
            bundle_files(files, self.PLAN)
        self.assertIn("Stray.png: no bundle names it, and one must", str(caught.exception))
        self.assertIn("UI/B/Panel.template.json: a.dat and b.dat name it", str(caught.exception))

    def test_a_picture_must_be_an_8_bit_rgb_or_rgba_png(self):
        from PIL import Image

        def saved(mode, **options):
            buffer = io.BytesIO()
            Image.new(mode, (4, 2)).save(buffer, "PNG", **options)
            return buffer.getvalue()

        files = {
            "Card/Rgb.png": saved("RGB"),
            "Card/Rgba.png": saved("RGBA"),
            "Card/Palette.png": saved("P"),
            "Card/Grey.png": saved("L"),
            "Card/GreyAlpha.png": saved("LA"),
            "Card/Deep.png": saved("I;16"),
            "Card/Bits.png": saved("1"),
            "Card/Jpeg.png": b"\xff\xd8\xff\xe0 not a png",
            "Card/Notes.txt": b"not a picture",
        }
        faults = package.picture_faults(files)
        named = [fault.split(":", 1)[0] for fault in faults]
        self.assertEqual(
            named,
            [f"assets/Card/{name}.png" for name in ["Bits", "Deep", "Grey", "GreyAlpha", "Jpeg", "Palette"]],
        )
        self.assertIn("assets/Card/Palette.png: a palette PNG; a picture must have 8 bits a channel", faults[-1])
        self.assertIn("assets/Card/Bits.png: a greyscale PNG of 1 bit a channel", faults[0])
        self.assertIn("assets/Card/Deep.png: a greyscale PNG of 16 bits a channel", faults[1])
        self.assertIn("assets/Card/Jpeg.png: no PNG", faults[4])
        # The sample's own pictures, authored and drawn, are of the kind that the game takes.
        self.assertEqual(package.picture_faults(package.read_folder(package.CONTENT / "assets") | art.draw()), [])

    def test_a_file_or_folder_that_a_bundle_names_must_be_there(self):
        files = {"UI/B/Panel.template.json": b"{}", "Scenes/A.scene.json": b"{}"}
        plan = self.PLAN | {"c.dat": {"files": ["Gone/", "Gone.png"]}}
        _, _, faults = planned_bundles(files, plan)
        self.assertEqual(
            faults,
            [
                'bundles.json: "c.dat" names the folder "Gone/", which the content does not hold',
                'bundles.json: "c.dat" names the file "Gone.png", which the content does not hold',
                "UI/B/Panel.template.json: a.dat and b.dat name it, and one must",
            ],
        )

    def test_a_malformed_list_of_bundles_is_refused_with_its_name(self):
        for text, fault in [
            ("{", "bundles.json: Expecting property name"),
            ("[]", "bundles.json: it must be one object"),
            ('{"a.dat": 1}', 'bundles.json: "a.dat" needs a list of "files"'),
            ('{"a.dat": {"files": ["A/"], "depends": "b.dat"}}', 'bundles.json: "a.dat" needs a list of "files"'),
        ]:
            with self.subTest(text), tempfile.TemporaryDirectory() as folder:
                path = Path(folder) / "bundles.json"
                path.write_text(text, encoding="utf-8")
                with self.assertRaisesRegex(PackError, fault):
                    read_plan(path)

    def test_an_installed_package_gives_the_bundles_that_it_holds_and_nothing_else_is_taken_for_one(self):
        with tempfile.TemporaryDirectory() as folder:
            installed = Path(folder)
            with self.assertRaisesRegex(PackError, "is no package folder: it has no texts/ClientDLC.json"):
                package.read_installed(installed, self.PLAN)
            (installed / "texts").mkdir()
            (installed / "texts" / "ClientDLC.json").write_text("{}", encoding="utf-8")
            (installed / "raw").mkdir()
            (installed / "raw" / "a.dat").write_bytes(b"old a")
            # A bundle that the package lacks is not in it, so a release brings it as a changed one.
            self.assertEqual(package.read_installed(installed, self.PLAN), {"a.dat": b"old a"})

    def test_an_installed_package_made_with_other_keys_than_the_builds_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            installed = Path(folder) / "package-1.0.0"
            (installed / "texts").mkdir(parents=True)
            (installed / "raw" / "Pak").mkdir(parents=True)
            (installed / "texts" / "ScriptPublicKey.txt").write_bytes(base64.b64encode(b"a" * 32) + b"\n")
            (installed / "raw" / "Pak" / "Config.pak").write_bytes(packs.encode({"a.json": b"{}"}, "team key"))
            keys_folder = Path(folder) / "keys"
            package.check_installed_keys(installed, "team key", b"a" * 32, keys_folder)
            for key, public, said in [
                ("team key", b"b" * 32, "holds in texts/ScriptPublicKey.txt another public key than this build's"),
                ("another key", b"a" * 32, "its raw/Pak/Config.pak does not open with this build's pack key"),
            ]:
                with self.subTest(said):
                    with self.assertRaises(PackError) as refused:
                        package.check_installed_keys(installed, key, public, keys_folder)
                    self.assertIn(f"--installed {installed}", str(refused.exception))
                    self.assertIn(said, str(refused.exception))
                    self.assertIn(
                        f"the key folder {keys_folder} that this build took its keys from", str(refused.exception)
                    )

    def test_a_folder_that_a_team_keeps_is_no_output_of_the_build(self):
        spec = importlib.util.spec_from_file_location("sample_build", root / "sample" / "build" / "__main__.py")
        command = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(command)

        def made(files):
            folder = Path(tempfile.mkdtemp())
            self.addCleanup(shutil.rmtree, folder)
            for path, contents in files.items():
                (folder / path).parent.mkdir(parents=True, exist_ok=True)
                (folder / path).write_text(contents)
            return folder

        own_info = json.dumps({"ver": "1.0.1", "cdn": "http://127.0.0.1"})
        team_info = json.dumps({"ver": "1.0.1", "cdn": "https://cdn.example.org"})
        package_files = {"texts/ClientDLC.json": "{}", "raw/ClientVersion.txt": "1.0.0\n"}
        for name, files, kept in [
            ("PACKAGE", package_files, None),
            (
                "PACKAGE",
                package_files | {"raw/ClientVersion.txt": "1.0.2\n"},
                "a package that players install, of 1.0.2",
            ),
            ("PACKAGE", {"Pak/Config.pak": "", "checksums.json": "{}"}, "a data folder"),
            ("DATA", {"Pak/Config.pak": "", "checksums.json": "{}"}, None),
            ("DATA", {"Pak/Config.pak": ""}, "a version folder (it holds Pak/ and no checksums.json)"),
            ("DATA", {"Mendo/MainAssembly.patch.bytes": ""}, "a version folder (it holds Mendo/)"),
            ("DATA", package_files, "a package that players install, of 1.0.0"),
            ("DATA", {"android/f1_1.0.0.zip": ""}, "a web folder"),
            ("--release", {"android/patchlist1.0.1.json": "{}", "r/0.1.0/ver": own_info}, None),
            (
                "--release",
                {"android/patchlist1.0.1.json": "{}", "android/patchlist1.0.2.json": "{}", "r/0.1.0/ver": own_info},
                "a web folder of the team's releases (it serves android/patchlist1.0.2.json)",
            ),
            (
                "--release",
                {"android/patchlist1.0.1.json": "{}", "r/0.1.0/ver": team_info},
                "a web folder of a release made with tools/pack (its r/0.1.0/ver names https://cdn.example.org)",
            ),
            ("--release", {"Pak/Config.pak": ""}, "a version folder (it holds Pak/ and no checksums.json)"),
        ]:
            with self.subTest(name=name, files=sorted(files)):
                self.assertEqual(command._kept(name, made(files)), kept)
        # The arguments as a whole: a kept folder is named with the one to give instead, and so is an address.
        generated = made({"key_folder.txt": "/keys\n", "pack_key.txt": "key\n"})
        later = made(package_files | {"raw/ClientVersion.txt": "1.0.2\n"})
        for options, said in [
            ({"package": later}, f"PACKAGE {later} is a package that players install, of 1.0.2, which this build"),
            ({"web_server": "127.0.0.1:8166"}, "--web-server 127.0.0.1:8166 is no address"),
        ]:
            arguments = {"package": generated / "p", "data": generated / "d", "release": None, "web_server": None}
            arguments |= {"generated": generated, "installed": None} | options
            with self.subTest(said):
                with self.assertRaisesRegex(PackError, re.escape(said)):
                    command.check_arguments(argparse.Namespace(**arguments))

    def test_scenes_templates_and_atlases_are_listed(self):
        files = {
            "Scenes/A.scene.json": b"{}",
            "UI/Common/Logic.template.json": b"{}",
            "UI/Page.atlas.json": b"{}",
            "UI/page.png": b"",
        }
        plan = {"a.dat": {"files": ["Scenes/A.scene.json", "UI/"]}}
        contents, listed = bundle_files(files, plan)
        self.assertEqual(sorted(contents["a.dat"]), sorted(files))
        self.assertEqual(
            [(asset.name, asset.name_in_bundle, asset.kind) for asset in listed["a.dat"].assets],
            [
                ("Scenes/A", "A", AssetKind.SCENE),
                ("UI/Common/Logic", "UI/Common/Logic", AssetKind.TEMPLATE),
                ("UI/Page", "UI/Page", AssetKind.ANY),
            ],
        )


class AtlasListTest(unittest.TestCase):
    def test_each_picture_is_named_after_its_atlas_folder(self):
        atlases = {
            "UI/Icons/Icons.atlas.json": b'{"texture": "UI/Icons/page.png", "sprites": {"gem": {}, "coin": {}}}',
            "Top.atlas.json": b'{"sprites": {"star": {}}}',
        }
        self.assertEqual(
            json.loads(atlas_list(atlases)),
            {
                "Top": {"sprites": [{"assetName": "Atlas/star", "spriteName": "star"}], "supportLang": []},
                "UI/Icons/Icons": {
                    "sprites": [
                        {"assetName": "Atlas/UI/Icons/coin", "spriteName": "coin"},
                        {"assetName": "Atlas/UI/Icons/gem", "spriteName": "gem"},
                    ],
                    "supportLang": [],
                },
            },
        )
        self.assertEqual(atlas_list(atlases), atlas_list(dict(reversed(atlases.items()))))

    def test_malformed_or_clashing_atlases_are_refused(self):
        for atlases, fault in [
            ({"A.atlas.json": b"{"}, "A.atlas.json: "),
            ({"A.atlas.json": b'{"sprites": [1]}'}, '"sprites" must be an object'),
            ({"A.atlas.json": b'{"sprites": {"": {}}}'}, '"sprites" must be an object'),
            ({"UI/A.atlas.json": b'{"sprites": {"x": {}}}', "UI/B.atlas.json": b'{"sprites": {"x": {}}}'}, "already"),
        ]:
            with self.subTest(fault), self.assertRaises(PackError) as caught:
                atlas_list(atlases)
            self.assertIn(fault, str(caught.exception))


class ListTest(unittest.TestCase):
    def test_pictures_are_listed_only_where_the_game_loads_them_by_path(self):
        paths = ["Atlas/Coin.png", "Texture/Map.png", "en/Texture/Map.png", "xx/Texture/Map.png", "UI/page.png"]
        _, listed = bundle_files(
            {path: b"" for path in paths}, {"a.dat": {"files": ["Atlas/", "Texture/", "en/", "xx/", "UI/"]}}, {"en"}
        )
        self.assertEqual(
            [(asset.name, asset.kind) for asset in listed["a.dat"].assets],
            [
                ("Atlas/Coin", AssetKind.SPRITE),
                ("Texture/Map", AssetKind.PIXEL_TEXTURE),
                ("en/Texture/Map", AssetKind.PIXEL_TEXTURE),
            ],
        )

    def test_quality_variants_are_named_so_that_the_list_finds_them_by_quality(self):
        files = {f"FX/{name}.template.json": b"{}" for name in ["Hit", "Hit_LQ", "Hit_HQ", "Lone_MQ"]}
        files["FX/Hit_HQ.material.json"] = b"{}"
        _, listed = bundle_files(files, {"a.dat": {"files": ["FX/"]}})
        self.assertEqual(
            sorted((asset.name, asset.name_in_bundle) for asset in listed["a.dat"].assets),
            [
                ("FX/Hit.bytes", "FX/Hit"),
                ("FX/Hit_HQ", "FX/Hit_HQ"),  # the material: only templates have qualities
                ("FX/Hit_hq.bytes", "FX/Hit_HQ"),
                ("FX/Hit_lq.bytes", "FX/Hit_LQ"),
                ("FX/Lone_MQ", "FX/Lone_MQ"),  # a variant of nothing
            ],
        )


class FillerTest(unittest.TestCase):
    def test_the_packer_takes_a_made_line_whose_columns_differ(self):
        tables = read_schema().tables
        for name in ["Questionnaire", "CDKey", "ArenaGlobal", "Battle"]:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                path = Path(folder) / f"{name}.lua"
                path.write_text(filler.line(tables[name]), encoding="utf-8")
                faults = []
                rows = read_table(path, tables[name], faults)
                self.assertEqual(faults, [])
                self.assertEqual(len(rows), 1)
                shown = [json.dumps(cell) for cell in rows[0] if not isinstance(cell, bool)]
                self.assertEqual(len(shown), len(set(shown)))


class StringIdTest(unittest.TestCase):
    def test_the_sample_keeps_its_ids_and_a_changed_text_changes_only_its_table_and_the_texts(self):
        committed = (root / "sample" / "content" / "tables" / table_files.ID_RECORD).read_bytes()
        with tempfile.TemporaryDirectory() as folder:
            content = Path(folder)
            shutil.copytree(package.CONTENT / "tables", content / "tables")
            original, package.CONTENT = package.CONTENT, content
            try:
                packed = package.tables(None)
                # The record in the repository is that of the sample as it stands: building it changes nothing.
                self.assertTrue(packed.ids == committed, "build the sample, and commit its tables' StringIds.json")
                packed.keep()
                self.assertEqual((content / "tables" / table_files.ID_RECORD).read_bytes(), committed)
                before = packed.files
                cards = content / "tables" / "Cards.lua"
                authored = cards.read_text(encoding="utf-8")
                self.assertIn('Name = "沼泽猎犬"', authored)
                cards.write_text(authored.replace('Name = "沼泽猎犬"', 'Name = "沼泽老猎犬"', 1), encoding="utf-8")
                # A shown text has its English, or the build refuses it.
                english = content / "tables" / "translations" / "en.json"
                english.write_text(
                    english.read_text(encoding="utf-8").replace("{\n", '{\n    "沼泽老猎犬": "Old Bog Hound",\n', 1),
                    encoding="utf-8",
                )
                after = package.tables(None).files
            finally:
                package.CONTENT = original
        changed = sorted(path for path in after if before.get(path) != after[path])
        languages = [f"Table/idToString_{tag}.json" for tag in ("de", "en")]
        self.assertEqual(changed, ["LuaScripts/DataTable/Cards.lua", "Table/idToString.json", *languages])
        # The new text takes a new id; every other id keeps its text.
        old, new = (json.loads(files["Table/idToString.json"]) for files in (before, after))
        ((id, text),) = ((id, text) for id, text in new.items() if old.get(id) != text)
        self.assertEqual((id in old, text), (False, "沼泽老猎犬"))


class ArtTest(unittest.TestCase):
    def test_art_is_drawn_the_same_each_time(self):
        first = art.draw()
        self.assertEqual(first, art.draw())
        pictures = {path: picture for path, picture in first.items() if path.endswith(".png")}
        for path, picture in pictures.items():
            self.assertEqual(picture[:8], b"\x89PNG\r\n\x1a\n", path)
            width, height = struct.unpack(">II", picture[16:24])
            self.assertGreater(width * height, 0, path)
        self.assertEqual(struct.unpack(">II", first["BeforeUpdate/page.png"][16:24]), (96, 40))

    def test_the_screens_sprites_lie_on_their_page_and_apart(self):
        content = root / "sample" / "content" / "assets"
        atlas = json.loads((content / "UI2/Common/Chrome.atlas.json").read_text(encoding="utf-8"))
        width, height = struct.unpack(">II", art.draw()[atlas["texture"]][16:24])
        rects = {name: sprite["rect"] for name, sprite in atlas["sprites"].items()}
        self.assertEqual(rects, {name: list(rect) for name, (rect, _) in pictures.CHROME.items()})
        for name, (x, y, w, h) in rects.items():
            self.assertTrue(0 <= x and 0 <= y and x + w <= width and y + h <= height, name)
            for other, (u, v, p, q) in rects.items():
                overlap = x < u + p and u < x + w and y < v + q and v < y + h
                self.assertTrue(other == name or not overlap, f"{name} and {other}")


if __name__ == "__main__":
    unittest.main()
