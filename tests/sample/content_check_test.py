"""What the sample's build refuses in a copy of the sample with a mistake in it: each mistake is named with its file and
place, the build ends with an error, and it writes nothing that a client could load.

    python3 tests/sample/content_check_test.py build/dev/generated
"""

import shutil
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

root = Path(__file__).resolve().parents[2]
GENERATED = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else root / "build" / "dev" / "generated"

MESSAGE_BOX = "assets/UI2/Common/UIPanelMessageBox.template.json"
FRAME = '"sprite": "UI2/Common/Chrome.atlas.json#frame"'
RECORD = "tables/StringIds.json"
#: A new card, whose texts no build has given an id yet, with its English, which the build asks of every shown text.
NEW_TEXT = [
    ("tables/Cards.lua", "minion(1201, ", 'minion(1207, "灯芯草蛙", 2, 2, 3, 1, TIDEWATER)\nminion(1201, '),
    ("tables/translations/en.json", "{\n", '{\n    "灯芯草蛙": "Rushlight Frog",\n'),
]

#: Each case: its name, the changes to the copy's content (a path, the text replaced and the text put in its place),
#: and the parts of the one line that the build must print for it.
CASES = [
    (
        "a script that does not compile",
        [("scripts/UI/Home.lua", "panel:OnClick(", "panel:OnClick((")],
        ["UI/Home.lua:", ": ')' expected near"],
    ),
    (
        "a template that does not parse",
        [(MESSAGE_BOX, '"version": 1,', '"version": 1, "Shade" "Sheet",')],
        ['"UI2/Common/UIPanelMessageBox.template.json" cannot be loaded: line 5, column 33: unexpected string literal'],
    ),
    (
        "a scene that does not parse",
        [("assets/Scenes/Main.scene.json", '{"version": 1, "objects": [', '{"version": 1, "objects": [,')],
        ["\"Scenes/Main.scene.json\" cannot be loaded: line 1, column 28: unexpected ','"],
    ),
    (
        "a setting that does not parse",
        [("packs/Config/InputConfig.json", '"Enable2FingersGesture": true,', '"Enable2FingersGesture": true,,')],
        ['"Config/InputConfig.json" cannot be read: line 1, column 32: '],
    ),
    (
        "a template whose picture no bundle holds",
        [(MESSAGE_BOX, FRAME, '"sprite": "UI2/Common/Seal.png"')],
        [
            '"UI2/Common/UIPanelMessageBox.template.json" lacks an asset: at "UIPanelMessageBox/Sheet", Image: sprite: '
            '"UI2/Common/Seal.png" cannot be loaded: there is no such file'
        ],
    ),
    (
        "a scene whose model no bundle holds",
        [("assets/Scenes/HollowFen.scene.json", '"template": "Battle/Models/Stone.gltf"', '"template": "Stone.gltf"')],
        [
            '"Scenes/HollowFen.scene.json" lacks an asset: at "/scence_rock/SceneAdd", template: "Stone.gltf" cannot be '
            "loaded: there is no such file"
        ],
    ),
    (
        "a template whose sound no bundle holds",
        [("assets/Sound/Story/River.template.json", "Sound/Story/RiverLoop.wav", "Sound/Story/Brook.wav")],
        ['"Sound/Story/River.template.json"', 'AudioSource: clip: "Sound/Story/Brook.wav" cannot be loaded'],
    ),
    (
        "a material whose texture no bundle holds",
        [
            (
                "assets/Material/CardIconUnused.material.json",
                '"shader": "Shader/UIGrey.glsl"',
                '"shader": "Shader/UIGrey.glsl", "properties": {"_MainTex": "Card/Otter.png"}',
            )
        ],
        [
            '"Material/CardIconUnused.material.json" lacks an asset: properties._MainTex: "Card/Otter.png" cannot be '
            "loaded: there is no such file"
        ],
    ),
    (
        "a bundle that names a file that is not there",
        [("bundles.json", '"Card/Fen.png",', '"Card/Fen.png", "Card/Otter.png",')],
        ['bundles.json: "card.dat" names the file "Card/Otter.png", which the content does not hold'],
    ),
    (
        "a new text beside a template whose picture no bundle holds",
        [*NEW_TEXT, (MESSAGE_BOX, FRAME, '"sprite": "UI2/Common/Seal.png"')],
        ['"UI2/Common/UIPanelMessageBox.template.json" lacks an asset: at "UIPanelMessageBox/Sheet"'],
    ),
    (
        "a table that does not compile",
        [("tables/Cards.lua", "minion(1003, ", "minion(1003 ")],
        ["Cards.lua:41: ')' expected near"],
    ),
    (
        "a stage that names a story that the catalogue lacks",
        [("tables/Stage.lua", "BeginTalkId = 300,", "BeginTalkId = 7,")],
        ["Stage.lua:15 (row 3), column BeginTalkId: the story catalogue has no story 7"],
    ),
    (
        "a table with a name that its column's enumeration lacks",
        [("tables/Cards.lua", 'CardSpeed = "Mid"', 'CardSpeed = "Middle"')],
        [
            'Cards.lua, column CardSpeed: CardSpeed has no value "Middle" (lines 40, 41, 42, 43, 44, 47, 48, 49 and 10 '
            'more, rows 3, 4, 5, 6, 7, 9, 10, 11 and 10 more; did you mean "Mid"?); its values are Slow, Mid, Quick'
        ],
    ),
]


def copy_of_the_sample(folder: Path, changes) -> None:
    """The three folders that a game's team copies, with the changes made to the content."""
    for part in ["sample", "tools", "schema"]:
        shutil.copytree(root / part, folder / part, ignore=shutil.ignore_patterns("__pycache__"))
    for path, old, new in changes:
        file = folder / "sample" / "content" / path
        text = file.read_text(encoding="utf-8")
        if old not in text:
            raise AssertionError(f"{path} has no {old!r}")
        file.write_text(text.replace(old, new, 1), encoding="utf-8")


def build(changes) -> tuple[int, list[str], list[str], bool]:
    """The exit status, the lines that the build printed, what it wrote below its output folder, and whether it changed
    the record of string ids in the content."""
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        copy_of_the_sample(folder, changes)
        out = folder / "out"
        command = [sys.executable, "-B", str(folder / "sample" / "build"), str(out / "package"), str(out / "built")]
        command += ["--generated", str(GENERATED), "--release", str(out / "www")]
        run = subprocess.run(command, capture_output=True, check=False, timeout=600)
        written = sorted(str(path.relative_to(out)) for path in out.rglob("*")) if out.exists() else []
        record = (folder / "sample" / "content" / RECORD).read_bytes()
        changed = record != (root / "sample" / "content" / RECORD).read_bytes()
        return run.returncode, run.stderr.decode(errors="replace").splitlines(), written, changed


class ContentCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cases = [("the sample as it stands", [], []), ("a new text", NEW_TEXT, [])]
        cases += CASES + [("all of them at once", *_together(CASES))]
        with ThreadPoolExecutor(max_workers=4) as pool:
            cls.results = dict(zip((case[0] for case in cases), pool.map(lambda case: build(case[1]), cases)))
        cls.cases = cases

    def test_the_sample_as_it_stands_is_built(self):
        status, printed, written, changed = self.results["the sample as it stands"]
        self.assertEqual((status, printed, changed), (0, [], False))
        self.assertIn("package/texts/EntryBundleList.json", written)

    def test_a_new_text_is_added_to_the_record_when_the_build_is_written(self):
        status, printed, _, changed = self.results["a new text"]
        self.assertEqual((status, printed, changed), (0, [], True))

    def test_each_mistake_is_named_and_nothing_is_written(self):
        for name, _, expected in self.cases[2:]:
            with self.subTest(name):
                status, printed, written, changed = self.results[name]
                self.assertEqual(status, 1)
                self.assertEqual(printed[0], "sample/build: the content has faults")
                for part in expected:
                    self.assertTrue(any(part in line for line in printed), f"{part!r} is not in {printed}")
                self.assertEqual(written, [])
                self.assertFalse(changed, "the record of string ids changed")
                if name != "all of them at once":
                    # Nothing else is blamed.
                    faults = [line for line in printed if not line.endswith(("has faults", "have faults"))]
                    self.assertEqual(len(faults), 1, printed)


class PackerCommandTest(unittest.TestCase):
    """The packer's own commands refuse the same mistakes in what they pack, and write nothing then."""

    def test_a_pack_or_release_with_a_broken_script_or_setting_is_refused(self):
        pack = [str(root / "tools" / "pack")]
        key = ["--key-file", str(GENERATED / "pack_key.txt")]
        with tempfile.TemporaryDirectory() as name:
            folder = Path(name)
            for version in ["v1", "v2"]:
                shutil.copytree(root / "sample" / "content" / "scripts", folder / version / "LuaScripts")
                shutil.copytree(root / "sample" / "content" / "packs" / "Config", folder / version / "Config")
            home = folder / "v2" / "LuaScripts" / "UI" / "Home.lua"
            home.write_text(home.read_text(encoding="utf-8").replace("panel:OnClick(", "panel:OnClick((", 1))
            (folder / "v2" / "Config" / "Broken.json").write_text('{"a": 1,', encoding="utf-8")
            expected = ["LuaScripts/UI/Home.lua:", ": ')' expected near", '"Config/Broken.json" cannot be read: line 1']
            commands = {
                "a sound pack": (["create", folder / "v1" / "LuaScripts", folder / "Sound.pak"], 0),
                "a broken pack": (["create", folder / "v2" / "LuaScripts", folder / "Broken.pak"], 1),
                "a broken patch": (
                    ["patch", folder / "v1" / "LuaScripts", folder / "v2" / "LuaScripts", folder / "P.pak"],
                    1,
                ),
                "a broken release": (
                    ["release", folder / "v1", folder / "v2", folder / "www", "--versions", "1.0.0", "1.0.1"]
                    + ["--app-version", "0.1.0", "--cdn", "http://127.0.0.1:1"],
                    1,
                ),
            }
            for case, (arguments, status) in commands.items():
                with self.subTest(case):
                    run = subprocess.run(
                        pack + [str(argument) for argument in arguments] + key,
                        cwd=root / "tools",
                        capture_output=True,
                        check=False,
                        timeout=300,
                    )
                    printed = run.stderr.decode(errors="replace")
                    self.assertEqual(run.returncode, status, printed)
                    if status:
                        self.assertTrue(printed.startswith("tools/pack: the content has faults"), printed)
                        for part in expected[: 3 if case == "a broken release" else 2]:
                            self.assertIn(part, printed)
            self.assertTrue((folder / "Sound.pak").is_file())
            self.assertFalse((folder / "Broken.pak").exists())
            self.assertFalse((folder / "P.pak").exists())
            self.assertFalse((folder / "www").exists())


def _together(cases):
    """The changes of all cases in one copy, and every line that they expect. Of two cases that each hide what the
    other would find, the second is left out."""
    hiding = {
        "a template whose picture no bundle holds",
        "a new text beside a template whose picture no bundle holds",
        "a table that does not compile",
        # Cells that name other rows or stories are looked at once every cell reads.
        "a stage that names a story that the catalogue lacks",
    }
    kept = [case for case in cases if case[0] not in hiding]
    return [change for _, each, _ in kept for change in each], [part for _, _, parts in kept for part in parts]


if __name__ == "__main__":
    unittest.main()
