"""What the schema's reader and the packer's table step refuse, and what the packer writes."""

import contextlib
import io
import json
import re
import shlex
import subprocess
import sys
import tempfile
import unittest
import unittest.mock
from contextlib import contextmanager
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import packer.__main__ as pack_command
from packer import shown_texts, table_files
from packer.packs import PackError
from tables.table_schema import SchemaError, read_schema


@contextmanager
def folder_of(files):
    with tempfile.TemporaryDirectory() as name:
        for path, text in files.items():
            (Path(name) / path).parent.mkdir(exist_ok=True)
            (Path(name) / path).write_text(text, encoding="utf-8")
        yield Path(name)


def pack(files):
    with folder_of(files) as folder:
        return table_files.build(folder)


class SchemaTest(unittest.TestCase):
    def test_mistakes_are_refused(self):
        for columns, enums, listed, complaint in [
            ('X = "integer"', "", '"A"', 'A.X: there is no kind "integer"'),
            ('X = "int list, key"', "", '"A"', 'cannot be marked "key"'),
            ('X = "E, default Two"', 'E = ["One"]', '"A"', 'cannot be marked "default Two"'),
            ('X = "int, key"\nY = "text, key"', "", '"A"', "more than one key"),
            ('ToString = "text"', "", '"A"', "cannot be a name"),
            ('X = "E"', 'E = ["One", "Two = 0"]', '"A"', "Two = 0 is repeated"),
            ('X = "int"', "", "", "no container holds A"),
            ('X = "int"', "", '"A", "A"', "A is listed twice"),
            ('X = "int, -> B"', "", '"A"', "A.X: B is no table with a key"),
            ('X = "int, -> A.Y"', "", '"A"', "A.X: A.Y is no table with a key, nor a column"),
            ('X = "int, key"\nY = "text, -> A"', "", '"A"', "A.Y: it holds texts, and A.X ints"),
            ('X = "bool, -> A"', "", '"A"', 'cannot be marked "-> A"'),
        ]:
            files = {"a.toml": f"[tables.A]\n{columns}\n[enums]\n{enums}", "containers.toml": f"Card = [{listed}]"}
            with self.subTest(complaint), folder_of(files) as folder, self.assertRaisesRegex(SchemaError, complaint):
                read_schema(folder)

    def test_what_scripts_and_data_rely_on(self):
        schema = read_schema()
        tables = schema.containers[0].tables
        self.assertEqual((len(tables), sum(bool(table.key) for table in tables)), (183, 177))
        values = {each.name: each.values for topic in schema.topics for each in topic.enumerations}
        self.assertEqual(values["CondsDiffType"]["ActiveLogin"], 230)
        self.assertEqual(values["ItemType"]["ItemGiftBag"], 25)
        self.assertEqual(values["PassiveEffectType"]["CostByPlayer"], 36)
        self.assertEqual(values["Difficulty"]["Simple"], 0)


class PackerTest(unittest.TestCase):
    def test_a_fault_is_named_with_its_table_row_and_column(self):
        for rows, complaint in [
            ("{ID = 1}, {ID = 2, Cots = 3}", r'\(row 2\), column Cots: Cards has no such column; did you mean "Cost"'),
            ("{ID = 1, 7}", r"\(row 1\), column \[1\]: Cards has no such column"),
            ("{ID = 1}, {ID = 2}, {ID = 1}", r"\(row 3\), column ID: line 1, row 1 has the key 1 already"),
            ("{Cost = 1}", r"\(row 1\), column ID: every row needs its key"),
            ("{ID = 1, Cost = 2.5}", r"\(row 1\), column Cost: 2.5 is not a whole number"),
            ("{ID = 1, Cost = 1 << 31}", r"\(row 1\), column Cost: 2147483648 is not a whole number of 32 bits"),
            ("{ID = 1, Cost = 0/0}", r"\(row 1\), column Cost: the value is not"),
            ("{ID = 1, Cost = true}", r"\(row 1\), column Cost: true is not"),
            ("{ID = 1, IsMagic = 1}", r"\(row 1\), column IsMagic: 1 is not true or false"),
            ("{ID = 1, Name = 5}", r"\(row 1\), column Name: 5 is not a text"),
            ('{ID = 1, Name = "\\xFF"}', r"\(row 1\), column Name: .* is not a text in UTF-8"),
            ("{ID = 1, SkillList = 5}", r"\(row 1\), column SkillList: 5 is not a list"),
            ("{ID = 1, SkillList = {1, nil, 3}}", r"\(row 1\), column SkillList: a table is not a list"),
            (
                '{ID = 1, SkillTags = {"Curse"}}',
                r'\(row 1\), column SkillTags: CardTag has no value "Curse" \(did you mean "Cure"\?\); its values are '
                r"BaseMinion, PointClean, ",
            ),
            ("{1, 2}", r"\(row 1\): a row names its columns"),
        ]:
            # All rows are on the file's first line.
            with self.subTest(rows), self.assertRaisesRegex(PackError, rf"Cards.lua:1 {complaint}"):
                pack({"Cards.lua": f"return {{ {rows} }}"})
        for rows, complaint in [
            ("ID = 1", "Cards.lua: it must return a list of rows"),
            ("\n{ID = 1, CardSpeed = Quick}", 'Cards.lua:2: "Quick" is not defined'),
            ("{ID = os.time()}", 'Cards.lua:1: "os" is not defined'),
            ("{ID = }", "Cards.lua:1: unexpected symbol"),
        ]:
            with self.subTest(rows), self.assertRaisesRegex(PackError, complaint):
                pack({"Cards.lua": f"return {{ {rows} }}"})

    def test_a_fault_is_placed_on_the_line_of_its_cell(self):
        source = "\n".join(
            [
                "local rows = {",
                "    { ID = 1, Name = 1 },",
                "    {",
                "        ID = 2,",
                "        Name = 2,",
                "    },",
                "}",
                "local function card(id, name)",
                "    table.insert(rows, { ID = id, Name = name })",
                "end",
                "card(3, 3)",
                "for id = 4, 5 do table.insert(rows, { ID = id, Name = id }) end",
                "return rows",
            ]
        )
        with self.assertRaises(PackError) as caught:
            pack({"Cards.lua": source})
        self.assertEqual(
            [line.split("/")[-1] for line in str(caught.exception).splitlines()[1:]],
            [
                f"Cards.lua:{line} (row {row}), column Name: {row} is not a text in UTF-8"
                for line, row in [(2, 1), (5, 2), (11, 3), (12, 4), (12, 5)]
            ],
        )

    def test_a_cell_that_a_helper_copies_from_its_argument_is_placed_where_the_argument_sets_it(self):
        # As the sample's card table makes its rows: a helper gives the columns that every row has, and copies the
        # others from a table of extras that the call spreads over several lines.
        source = "\n".join(
            [
                "local rows = {}",
                "local function card(id, name, extra)",
                '    local row = { ID = id, Name = name, CardSpeed = "Mid" }',
                "    for key, value in pairs(extra or {}) do row[key] = value end",
                "    table.insert(rows, row)",
                "end",
                'card(1, "Hound", { Cost = 2 })',
                'card(2, "Heron", {',
                '    Desc = "Tall",',
                '    Cost = "two",',
                "    SkillList = { 1, 'x' },",
                "})",
                "card(3, 3, { Cost = 1,",
                '    Atk = "one" })',
                "return rows",
            ]
        )
        with self.assertRaises(PackError) as caught:
            pack({"Cards.lua": source})
        self.assertEqual(
            sorted(
                re.sub(r"(column \w+).*", r"\1", line.split("/")[-1]) for line in str(caught.exception).splitlines()[1:]
            ),
            [
                "Cards.lua:10 (row 2), column Cost",
                "Cards.lua:11 (row 2), column SkillList",
                "Cards.lua:13 (row 3), column Name",
                "Cards.lua:14 (row 3), column Atk",
            ],
        )

    def test_each_kind_of_fault_names_the_line_of_its_cell_and_a_row_fault_the_row_line(self):
        source = "\n".join(
            [
                "return {",
                "    {",
                '        Name = "Hound", Desc = "A dog",',
                "        ID = 1,",
                '        IsFormal = 1, CardSpeed = "Quik",',
                "        Cots = 2, Cost = 2.5,",
                "    },",
                "    { Cost = 1,",
                "      Atk = 2,",
                '      Name = "x" },',
                "    { Name = 5,",
                "      ID = 1 },",
                "}",
            ]
        )
        with self.assertRaises(PackError) as caught:
            pack({"Cards.lua": source})
        faults = sorted(line.split("/")[-1] for line in str(caught.exception).splitlines()[1:])
        self.assertEqual(
            [re.sub(r"(; did you mean|: CardSpeed has no value|: \S+ is not).*", "", fault) for fault in faults],
            [
                "Cards.lua:11 (row 3), column Name",
                "Cards.lua:12 (row 3), column ID: line 4, row 1 has the key 1 already",
                "Cards.lua:5 (row 1), column CardSpeed",
                "Cards.lua:6 (row 1), column Cost",
                "Cards.lua:6 (row 1), column Cots: Cards has no such column",
                "Cards.lua:8 (row 2), column ID: every row needs its key",
            ],
        )

    def test_a_name_that_an_enumeration_lacks_is_told_once_for_its_column(self):
        rows = (
            '{ID = 1, CardSpeed = "Quik"},\n{ID = 2, CardSpeed = "Mid"},\n{ID = 3, CardSpeed = "Quik"},\n'
            + '{ID = 4, CardSpeed = "Slo"}'
        )
        with self.assertRaises(PackError) as caught:
            pack({"Cards.lua": f"return {{\n{rows}\n}}"})
        faults = str(caught.exception).splitlines()[1:]
        self.assertEqual(len(faults), 1)
        self.assertRegex(
            faults[0],
            r'Cards.lua, column CardSpeed: CardSpeed has no value "Quik" \(lines 2, 4, rows 1, 3; did you mean '
            r'"Quick"\?\) nor "Slo" \(line 5, row 4; did you mean "Slow"\?\); its values are Slow, Mid, Quick$',
        )

    def test_a_cell_that_names_a_row_that_no_table_holds_is_placed_on_its_line(self):
        cards = "\n".join(
            [
                "return {",
                "    { ID = 1, BattleShowIndex = 11, SkillList = { 5, 6 } },",
                "    {",
                "        ID = 2, Race1 = 0, SkillList = { 0 },",
                "        BattleShowIndex = 2999,",
                "        Element = 3,",
                "    },",
                "}",
            ]
        )
        files = {
            "Cards.lua": cards,
            "BattleUnit.lua": "return { { ID = 11 } }",
            "Skills.lua": "return { { ID = 5 } }",
            "RewardPool.lua": "return { { UniqueID = 1, ID = 40 } }",
            "ActivityEvent.lua": "return { { ID = 7, RewardPool = { 40, 41 } } }",
        }
        with self.assertRaises(PackError) as caught:
            pack(files)
        self.assertEqual(
            sorted(line.split("/")[-1] for line in str(caught.exception).splitlines()[1:]),
            [
                "ActivityEvent.lua:1 (row 1), column RewardPool: RewardPool in its column ID has no row 41",
                "Cards.lua:2 (row 1), column SkillList: Skills has no row 6",
                "Cards.lua:5 (row 2), column BattleShowIndex: BattleUnit has no row 2999",
                # The folder has no table of classes at all.
                "Cards.lua:6 (row 2), column Element: Class has no row 3",
            ],
        )
        # A 0 names no row, and each name found passes.
        files["Cards.lua"] = "return { { ID = 1, BattleShowIndex = 11, SkillList = { 5, 0 } }, { ID = 2 } }"
        files["ActivityEvent.lua"] = "return { { ID = 7, RewardPool = { 40 } } }"
        self.assertIn("LuaScripts/DataTable/Cards.lua", pack(files))

    def test_a_stage_that_names_a_story_or_battle_that_the_content_lacks_is_placed_on_its_line(self):
        stages = "\n".join(
            [
                "return {",
                "    { ID = 1, BeginTalkId = 100, EndTalkId = 0, BattleIds = { 7 } },",
                "    {",
                "        ID = 2,",
                "        BeginTalkId = 2,",
                "        EndTalkId = 100, BattleIds = { 7, 8 },",
                "    },",
                "    { ID = 3, EndTalkId = 5 },",
                "}",
            ]
        )
        files = {"Stage.lua": stages, "Battle.lua": "return { { ID = 7 } }"}
        with folder_of(files) as folder:
            with self.assertRaises(PackError) as caught:
                table_files.build(folder, stories={100, 102})
            self.assertEqual(
                sorted(line.split("/")[-1] for line in str(caught.exception).splitlines()[1:]),
                [
                    "Stage.lua:5 (row 2), column BeginTalkId: the story catalogue has no story 2",
                    "Stage.lua:6 (row 2), column BattleIds: Battle has no row 8",
                    "Stage.lua:8 (row 3), column EndTalkId: the story catalogue has no story 5",
                ],
            )
            # Without the catalogue the stories are not asked after; the battles still are.
            with self.assertRaisesRegex(PackError, r"^the tables have faults\n[^\n]*BattleIds: Battle has no row 8$"):
                table_files.build(folder)
            # Every story named is there, and a 0 names none.
            (folder / "Stage.lua").write_text(stages.replace("{ 7, 8 }", "{ 7 }"), encoding="utf-8")
            self.assertIn("LuaScripts/DataTable/Stage.lua", table_files.build(folder, stories={2, 5, 100}))

    def test_the_tables_command_reads_the_stories_from_the_authored_catalogue(self):
        catalogue = json.dumps({"infoList": [{"ID": 100, "path": "S100.playable"}], "subInfoList": [{"ID": 2}]})
        files = {"Stage.lua": "return { { ID = 1, BeginTalkId = 100 }, { ID = 2, BeginTalkId = 2 } }"}
        with folder_of(files) as folder, folder_of({"Story.json": catalogue, "Broken.json": "{"}) as table:
            for stories, fault in [
                ("Story.json", "Stage.lua:1 (row 2), column BeginTalkId: the story catalogue has no story 2"),
                ("Broken.json", "Broken.json: Expecting property name"),
            ]:
                with self.subTest(stories), self.assertRaises(SystemExit) as caught:
                    arguments = ["tables", str(folder), str(folder / "out"), "--stories", str(table / stories)]
                    with contextlib.redirect_stdout(io.StringIO()), unittest.mock.patch.object(
                        sys, "argv", ["pack", *arguments]
                    ):
                        pack_command.main()
                self.assertIn(fault, str(caught.exception))
            self.assertFalse((folder / "out").exists())

    def test_the_samples_tables_pass_every_check(self):
        tables = Path(__file__).resolve().parents[2] / "sample" / "content" / "tables"
        self.assertIn("LuaScripts/DataTable/Cards.lua", table_files.pack(tables).files)

    def test_faults_of_files(self):
        for files, complaint in [
            ({"Card.lua": "return {}"}, 'Card.lua: there is no such table; did you mean "Cards.lua"'),
            ({"InfiGlobal.lua": "return {}"}, "needs its row"),
            ({"Cn.lua": 'return {{Cn = "a"}}', "translations/de.json": '{"a": "b"}'}, 'no table has the text "a"'),
            ({"translations/de.json": '{"a": 1}'}, "one object of texts"),
            ({"translations/de.json": "{"}, "de.json: Expecting"),
            ({"Cards.lua": "return {{}}", "Race.lua": "return 1"}, r"Cards.lua:1 \(row 1\).*\n.*Race.lua"),
        ]:
            with self.subTest(complaint), self.assertRaisesRegex(PackError, complaint):
                pack(files)

    def test_a_language_has_every_text_and_never_translates_a_key(self):
        rows = 'return {{Cn = "Yes", Text = "Yes"}, {Cn = "ok", Text = "Yes"}, {Cn = "q", Text = "\\"\\n"}, {Cn = "e"}}'
        files = pack({"Cn.lua": rows, "translations/de.json": '{"Yes": "Ja"}'})
        self.assertEqual(files["LuaScripts/DataTable/Cn.lua"], b"return {\n{1,2},\n{3,2},\n{4,5},\n{6,0},\n}\n")
        texts = json.loads(files["Table/idToString_de.json"])
        self.assertEqual(texts, {"1": "Yes", "2": "Ja", "3": "ok", "4": "q", "5": '"\n', "6": "e"})

    def test_a_shown_text_that_the_english_lacks_is_refused_at_its_row(self):
        rows = 'return {\n{Cn = "a", Text = "Bog"},\n{Cn = "b", Text = "沼泽"},\n{Cn = "c", Text = "Texture/Fen"},\n}'
        cards = 'return {{ID = 1, Name = "灯", Desc = "亮"}}'
        with self.assertRaises(PackError) as caught:
            pack({"Cn.lua": rows, "Cards.lua": cards, "translations/en.json": '{"灯": "Lamp"}'})
        faults = sorted(str(caught.exception).splitlines()[1:])
        self.assertEqual(len(faults), 2, faults)
        self.assertRegex(faults[0], r'Cards.lua:1 \(row 1\), column Desc: the text "亮" has no translation in .*en.json')
        self.assertRegex(faults[1], r'Cn.lua:3 \(row 2\), column Text: the text "沼泽" has no translation')
        # Texts in the authored script are asked of English alone, and once it has them all the tables pack.
        pack({"Cn.lua": rows, "translations/en.json": '{"沼泽": "Bog"}', "translations/de.json": "{}"})

    def test_texts_keep_their_ids_from_one_pack_to_the_next(self):
        first = 'return {{Cn = "a", Text = "Bog"}, {Cn = "b", Text = "Fen"}, {Cn = "c", Text = "Moor"}}'
        # A text changes, one is gone and a new one comes before the others: those left keep their ids.
        second = 'return {{Cn = "n", Text = "Heath"}, {Cn = "a", Text = "Bog"}, {Cn = "c", Text = "Moor!"}}'
        with folder_of({"Cn.lua": first, "Cards.lua": 'return {{ID = 1, Name = "Fen"}}'}) as folder:
            before = table_files.build(folder)
            (folder / "Cn.lua").write_text(second, encoding="utf-8")
            after = table_files.build(folder)
            record = json.loads((folder / table_files.ID_RECORD).read_text(encoding="utf-8"))
            # The same content packs the same again, and the record stays as it is.
            self.assertEqual(table_files.build(folder), after)
            self.assertEqual(json.loads((folder / table_files.ID_RECORD).read_text(encoding="utf-8")), record)

        texts = [json.loads(files["Table/idToString.json"]) for files in (before, after)]
        self.assertEqual(texts[0], {"1": "Fen", "2": "a", "3": "Bog", "4": "b", "5": "c", "6": "Moor"})
        # The ids of "b" and "Moor" are not given again; Cards still has "Fen".
        self.assertEqual(texts[1], {"1": "Fen", "2": "a", "3": "Bog", "5": "c", "7": "n", "8": "Heath", "9": "Moor!"})
        self.assertEqual(after["LuaScripts/DataTable/Cn.lua"], b"return {\n{7,8},\n{2,3},\n{5,9},\n}\n")
        self.assertEqual(after["LuaScripts/DataTable/Cards.lua"], before["LuaScripts/DataTable/Cards.lua"])
        self.assertEqual(record["texts"], {"Fen": 1, "Bog": 3, "Moor": 6, "Heath": 8, "Moor!": 9})
        self.assertEqual(record["keys"], {"a": 2, "b": 4, "c": 5, "n": 7})

    def test_a_record_of_ids_that_does_not_hold_is_refused(self):
        for record, complaint in [
            ("{", "StringIds.json: Expecting"),
            ("[]", "no record of string ids of version 1"),
            ('{"version": 2, "texts": {}, "keys": {}}', "no record of string ids of version 1"),
            ('{"version": 1, "texts": []}', '"texts" is no object'),
            ('{"version": 1, "texts": {"a": 0}, "keys": {}}', 'gives "a" no id'),
            ('{"version": 1, "texts": {"a": true}, "keys": {}}', 'gives "a" no id'),
            ('{"version": 1, "texts": {"a": 1}, "keys": {"b": 1}}', '"keys" gives "b" the id 1, which another text'),
            ('{"version": 1, "texts": {"b": 2147483647}, "keys": {}}', 'the text "a" needs a string id, and every id'),
        ]:
            with self.subTest(record), self.assertRaisesRegex(PackError, complaint):
                pack({"Cn.lua": 'return {{Cn = "a"}}', table_files.ID_RECORD: record})

    def test_the_word_file(self):
        expected = "06000000 56555a554445 02000000  00000a00 12000000 00000100 02000000 01000600 02000000 6162"
        self.assertEqual(pack({"FilterWords.txt": "\nab\r\n"})["Table/FilterWords.bin"], bytes.fromhex(expected))


class ShownTextsTest(unittest.TestCase):
    """The English of the texts that templates and scripts show."""

    LANGUAGES = frozenset({"zh_CN", "en"})

    def test_a_shown_chinese_text_without_english_is_named_with_its_file_and_line(self):
        assets = {
            "UI/Map/Node.template.json": '// 注释 "text": "不算"\n{"children": [\n  {"Label": {"text": "营地"}},\n'
            '  {"Label": {"text": "Camp"}}, {"Label": {"text": "\\u5b9d\\u7bb1"}}]}'.encode(),
            "UI/Help.template.json": b'{"Label": {"text": "\xe5\xb8\xae\xe5\x8a\xa9"}}',
            "en/UI/Help.template.json": b'{"Label": {"text": "Help"}}',
            "UI/Known.template.json": '{"Label": {"text": "沼泽"}}'.encode(),
            "UI/Map/Node.png": "营地".encode(),
        }
        scripts = {
            "UI/Panel.lua": "\n".join(
                [
                    'local TITLE = "商店" -- "注释"',
                    '-- "注释"',
                    'QVClient.QVLog.Warning("日志 {0}", "也是日志")',
                    "local NAMES = { zh_CN = '中文', en = \"English\" }",
                    '--[[ "块注释"',
                    '"仍是注释" ]] local deck = "沼泽"',
                    "panel:SetText('Title', '首领\\'s')",
                ]
            ).encode(),
            "UI/Notes.txt": "商店".encode(),
        }
        faults = shown_texts.untranslated(assets, scripts, {"沼泽"}, self.LANGUAGES)
        self.assertEqual(len(faults), 4, "\n".join(faults))
        expected = [
            ("assets/UI/Map/Node.template.json:3", "营地"),
            ("assets/UI/Map/Node.template.json:4", "宝箱"),
            ("scripts/UI/Panel.lua:1", "商店"),
            ("scripts/UI/Panel.lua:7", "首领's"),
        ]
        for fault, (place, text) in zip(faults, expected):
            with self.subTest(place):
                self.assertTrue(fault.startswith(f'{place}: the text "{text}" '), fault)
                self.assertIn("has no English", fault)
        self.assertEqual(
            shown_texts.untranslated(assets, scripts, {"沼泽", "营地", "宝箱", "商店", "首领's"}, self.LANGUAGES), []
        )


class CommandTest(unittest.TestCase):
    def test_the_commands_of_the_docs_and_the_help_are_those_the_packer_takes(self):
        root = Path(__file__).resolve().parents[2]
        texts = {path.name: path.read_text(encoding="utf-8") for path in [root / "README.md", *root.glob("docs/*.md")]}
        texts["the help"] = pack_command.__doc__
        found = 0
        for name, text in texts.items():
            for line in re.findall(r"\btools/pack ((?:[^`\n]*\\\n)*[^`\n]*)", text):
                arguments = shlex.split(line.replace("\\\n", " ").split("#")[0])
                if len(arguments) == 1 and arguments[0] in pack_command.PATHS:
                    continue  # a command named in the text
                output = io.StringIO()
                with self.subTest(name, line=line), contextlib.redirect_stderr(output), contextlib.redirect_stdout(
                    output
                ):
                    try:
                        pack_command.parse_options(arguments)
                    except SystemExit as end:
                        self.assertEqual(end.code, 0, output.getvalue())
                found += 1
        self.assertGreaterEqual(found, 8)

    def test_the_packer_runs_as_a_command_from_any_folder(self):
        command = Path(__file__).resolve().parents[2] / "tools" / "pack"
        with folder_of({"tables/Cards.lua": 'return {{ID = 1, Name = "Fen"}}'}) as folder:
            for arguments, printed in [(["--help"], "usage: tools/pack"), (["tables", "tables", "out"], "out: ")]:
                with self.subTest(arguments):
                    run = subprocess.run(
                        [command, *arguments], cwd=folder, capture_output=True, text=True, timeout=120, check=False
                    )
                    self.assertEqual(run.returncode, 0, run.stderr)
                    self.assertTrue(run.stdout.startswith(printed), run.stdout)
            self.assertTrue((folder / "out" / "LuaScripts" / "DataTable" / "Cards.lua").is_file())
            run = subprocess.run([command, "tables", "missing", "out"], cwd=folder, capture_output=True, text=True)
            self.assertEqual((run.returncode, run.stderr.startswith("tools/pack: ")), (1, True), run.stderr)


if __name__ == "__main__":
    unittest.main()
