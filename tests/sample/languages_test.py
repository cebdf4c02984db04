"""The sample speaks one language: the tower's screens, its tables, the enemies' lines of the versus show, the quit
dialog, the story battles and their opponents, the heroes' skills and skins and every text of the string table are
authored in Chinese, like the rest of the sample, and each of their texts has its English, which a player who chose
English reads instead.

    python3 tests/sample/languages_test.py
"""

import json
import re
import subprocess
import unittest
from pathlib import Path

root = Path(__file__).resolve().parents[2]
CONTENT = root / "sample" / "content"
TABLES = CONTENT / "tables"
READER = root / "tools" / "packer" / "read_rows.lua"
ERROR_CODES = root / "schema" / "wire" / "error_code.proto"

#: The columns that the tower's screens and the versus show put before the player, by table.
SHOWN_COLUMNS = {
    "InfiDifficulty": ["Name", "Describe"],
    "InfiEvent": ["QuestionText", "Describe"],
    "InfiEventOpt": [
        "Choice",
        "AfterChoice",
        "DescribeAfterChoice",
        "FinalChoice",
        "ChoiceAfterFail",
        "DescribeAfterFail",
        "AferFail",
    ],
    "InfiMapShow": ["TitleName"],
    "InfiEnemy": ["EnemyName"],
    "Treasure": ["Name", "Describe", "EffectDescribe"],
    "Class": ["Name", "ClassDesc"],
    "Heroes": ["Name", "SelectInfo", "WinTalk"],
    "VSTalk": ["TalkContent", "TalkContentAlternative"],
    "Item": ["Name"],
    # The story battles: the battle screen names the opponent by the row's enemy.
    "Battle": ["Name", "EmenyName"],
    "HeroeUniqueSkills": ["Name", "Desc"],
    "HeroSkin": ["SkinName", "SkinDes"],
    # What the board tells over a unit: its lasting states as they rise above it, and its keywords.
    "PassiveSkills": ["Desc"],
    "Keywords": ["Name", "Desc"],
}
#: The string table's texts of the tower and of the quit dialog: its refusals, notices, camp, bands and run's end, and the ids
#: from 90401 that its scripts use.
TOWER_STRINGS = {
    174,
    398,
    1132,
    1133,
    *range(1194, 1201),
    *range(1406, 1410),
    2074,
    *range(90190, 90200),
    *range(90401, 90600),
}
#: The scripts of the tower's screens.
TOWER_SCRIPTS = [
    "UI/Tower.lua",
    "UI/TowerChoices.lua",
    "UI/TowerShop.lua",
    "UI/TowerDeck.lua",
    "UI/TowerTreasure.lua",
    "Data/Tower.lua",
]
#: The templates of the tower's screens; those under the language's own folder, such as en/, are its translations.
TOWER_TEMPLATES = ["assets/UI/InfiniteTower", "assets/UI2/Tower"]
#: The templates that set the two languages side by side on purpose: the gallery of how text is drawn, which no
#: player meets.
BOTH_LANGUAGES = {"assets/UI/Gallery/Gallery.template.json"}
#: Units that Chinese writes as English does.
UNITS = {"MB"}
#: What a text holds besides its words: format arguments, the event's parameters, the hero's and the player's names
#: as placeholders, the words that follow the player's sex, colour marks and line breaks.
MARKS = re.compile(
    r"\{\d+\}|\{\{\$\w+\}\}|%\w+%|\$Name\$|\$Sex:[^$]*\$|</?color[^>]*>|\\n|(?<![A-Za-z])(?:yyyy|MM|dd|HH|mm|ss)(?![A-Za-z])"
)


def english_in(text):
    """The English words of a text, if any."""
    words = re.findall(r"[A-Za-z]{2,}", MARKS.sub(" ", text))
    return [word for word in words if word not in UNITS]


def rows(name):
    path = TABLES / f"{name}.lua"
    run = subprocess.run(
        ["lua5.3", "-E", str(READER), path.name], input=path.read_bytes(), capture_output=True, timeout=60, check=True
    )
    return json.loads(run.stdout.decode())


def english_translations():
    return json.loads((TABLES / "translations" / "en.json").read_text(encoding="utf-8"))


def string_table():
    return {row["ID"]: row["Text"] for row in rows("Strings")}


def script_literals(path):
    """The string literals of a script, with their lines, leaving out comments and what goes to the log."""
    found = []
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        code = re.sub(r"--.*$", "", line) if not line.lstrip().startswith("--") else ""
        if "QVLog" in code:
            continue
        found += [(number, literal) for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', code)]
    return found


class OneLanguageTest(unittest.TestCase):
    def setUp(self):
        self.english = english_translations()

    def expect_chinese_with_english(self, text, where):
        self.assertFalse(english_in(text), f'{where}: "{text}" is not Chinese')
        self.assertTrue(text in self.english, f'{where}: "{text}" has no English')

    def test_the_tables_shown_in_the_tower_and_the_versus_show_are_chinese_each_with_its_english(self):
        for table, columns in SHOWN_COLUMNS.items():
            for row in rows(table):
                for column in columns:
                    text = row.get(column)
                    if isinstance(text, str) and text:
                        with self.subTest(table=table, column=column):
                            self.expect_chinese_with_english(text, f"{table}.{column}")

    def test_every_cards_name_and_text_reads_whole_in_chinese_and_english(self):
        # A card's text is shown as it stands: a placeholder would be left empty, and a gap stays a gap.
        cards = rows("Cards")
        self.assertGreater(len(cards), 20)
        for card in cards:
            for column in ("Name", "Desc"):
                text = card.get(column)
                if not isinstance(text, str) or not text:
                    continue
                with self.subTest(card=card["ID"], column=column):
                    self.expect_chinese_with_english(text, f"Cards {card['ID']}.{column}")
                    for language, shown in (("Chinese", text), ("English", self.english.get(text, ""))):
                        self.assertNotRegex(shown, r"\{\d+\}", f"the {language} of {text} has a placeholder")
                        self.assertNotRegex(shown, r"\S  +\S", f"the {language} of {text} has a gap")
                        self.assertEqual(shown, shown.strip(), f"the {language} of {text} has a gap at its end")

    def test_the_towers_strings_and_the_quit_dialog_are_chinese_each_with_its_english(self):
        strings = string_table()
        shown = sorted(TOWER_STRINGS & strings.keys())
        self.assertGreater(len(shown), 100)
        for id in shown:
            with self.subTest(id=id):
                self.expect_chinese_with_english(strings[id], f"Strings {id}")

    def test_every_text_of_the_string_table_is_chinese(self):
        # The update screens, the chapter map, the activity goals, the help pages and the times are read outside the
        # tower, by every player.
        strings = string_table()
        self.assertGreater(len(strings), 250)
        english = [(id, text) for id, text in sorted(strings.items()) if english_in(text)]
        self.assertEqual(english, [], "these texts of the string table are not Chinese")

    def test_every_chinese_text_of_the_string_table_has_its_english(self):
        # The home's and the battle's buttons and the surrender dialog are read by a player who chose English too.
        missing = [
            (id, text)
            for id, text in sorted(string_table().items())
            if re.search(r"[\u4e00-\u9fff]", text) and text not in self.english
        ]
        self.assertEqual(missing, [], "these texts of the string table have no English")

    def test_every_result_code_that_the_sample_servers_send_has_a_text(self):
        # A box that shows a code's text would otherwise fall back on the code's name, which the player cannot read.
        values = dict(
            re.findall(r"^\s*([A-Z][A-Z0-9_]*)\s*=\s*(-?\d+)\s*;", ERROR_CODES.read_text(encoding="utf-8"), re.M)
        )
        sent = set()
        for path in sorted((root / "sample" / "server").rglob("*.py")):
            sent.update(re.findall(r"\bErrorCode\.([A-Z][A-Z0-9_]+)\b", path.read_text(encoding="utf-8")))
        sent.discard("SUCCESS")
        self.assertIn("LOGIN_ELSEWHERE", sent)
        strings = string_table()
        missing = sorted(name for name in sent if not strings.get(int(values[name]), ""))
        self.assertEqual(missing, [], "the string table has no text for these codes")

    def test_what_the_sample_server_writes_of_its_own_is_named_by_the_tables_with_its_english(self):
        # The server writes its letters and its starter decks in the game's own language; the client names them from
        # the key texts: a letter by its template, a deck by the name that the server gives it.
        holdings = (root / "sample" / "server" / "topics" / "holdings.py").read_text(encoding="utf-8")
        decks = holdings[holdings.index("STARTER_DECKS") : holdings.index("HERO_EQUIPS")]
        mail = holdings[holdings.index("MAIL = [") :]
        keys = [name for name in re.findall(r'name="([^"]+)"', decks)]
        keys += [
            f"MAIL_{template}_{part}" for template in re.findall(r"tmpId=(\d+)", mail) for part in ("TITLE", "TEXT")
        ]
        self.assertGreaterEqual(len(keys), 6)
        named = {row["Cn"]: row["Text"] for row in rows("Cn")}
        for key in keys:
            with self.subTest(key=key):
                self.assertIn(key, named, f"the tables do not name {key}")
                self.expect_chinese_with_english(named[key], f"Cn {key}")

    def test_the_tower_scripts_show_no_text_of_their_own_and_name_only_strings_that_the_table_has(self):
        strings = string_table()
        for name in TOWER_SCRIPTS:
            path = CONTENT / "scripts" / name
            for number, literal in script_literals(path):
                # A text to read has words apart or ends a sentence; names of panels, keys and paths do neither.
                with self.subTest(script=name, line=number):
                    self.assertFalse(
                        re.search(r"[A-Za-z]+ +[A-Za-z]+|[A-Za-z][.!?…]$", literal),
                        f'{name}:{number}: "{literal}" is a text of its own, not one of the string table',
                    )
            source = path.read_text(encoding="utf-8")
            for id in re.findall(r"UI\.Text\((\d+)", source):
                self.assertIn(int(id), strings, f"{name} shows the text {id}, which the string table lacks")

    def test_the_tower_templates_are_chinese_and_those_that_no_script_relabels_have_their_english(self):
        for folder in TOWER_TEMPLATES:
            for path in sorted((CONTENT / folder).rglob("*.template.json")):
                texts = re.findall(r'"text": "((?:[^"\\]|\\.)*)"', path.read_text(encoding="utf-8"))
                for text in texts:
                    self.assertFalse(english_in(text), f'{path.relative_to(CONTENT)}: "{text}" is not Chinese')
        # The help window is the host's, and its page is given whole: their English is a template of its own.
        for name in ["HelpPanel", "HelpTower"]:
            translated = CONTENT / "assets" / "en" / "UI" / "InfiniteTower" / f"{name}.template.json"
            self.assertTrue(translated.exists(), f"{name} has no English template")
            for text in re.findall(r'"text": "((?:[^"\\]|\\.)*)"', translated.read_text(encoding="utf-8")):
                self.assertFalse(re.search(r"[\u4e00-\u9fff]", text), f'en/{name}: "{text}" is not English')

    def test_no_chinese_text_of_the_sample_writes_a_word_or_a_name_in_latin_letters(self):
        # Every table, the string table's keyed texts included; the heroes, the enemies and the story battles'
        # opponents are named in Chinese too, however their rows are read.
        chinese = re.compile(r"[\u4e00-\u9fff]")
        for path in sorted(TABLES.glob("*.lua")):
            for row in rows(path.stem):
                for column, text in row.items():
                    if isinstance(text, str) and chinese.search(text):
                        with self.subTest(table=path.stem, column=column):
                            self.assertFalse(english_in(text), f'{path.stem}.{column}: "{text}" is not Chinese')
        for table, column in [
            ("Heroes", "Name"),
            ("RPGHero", "Name"),
            ("InfiEnemy", "EnemyName"),
            ("Battle", "EmenyName"),
        ]:
            for row in rows(table):
                with self.subTest(table=table, id=row.get("ID", row.get("HeroID"))):
                    self.expect_chinese_with_english(row[column], f"{table}.{column}")
        # The labels of every template and the texts of every script.
        for path in sorted((CONTENT / "assets").rglob("*.template.json")):
            where = path.relative_to(CONTENT).as_posix()
            if where.startswith("assets/en/") or where in BOTH_LANGUAGES:
                continue
            for text in re.findall(r'"text": "((?:[^"\\]|\\.)*)"', path.read_text(encoding="utf-8")):
                if chinese.search(text):
                    self.assertFalse(english_in(text), f'{where}: "{text}" is not Chinese')
        for path in sorted((CONTENT / "scripts").rglob("*.lua")):
            for number, literal in script_literals(path):
                if chinese.search(literal):
                    self.assertFalse(english_in(literal), f'{path.name}:{number}: "{literal}" is not Chinese')

    def test_the_check_finds_english_and_lets_names_and_marks_be(self):
        cases = [
            ("留下 {{$A1}} 银币（{{$R}}）", []),
            ("%HeroName%发现了一座石冢", []),
            ("当心泥沼，塔姆辛。", []),
            ("当心泥沼，Tamsin。", ["Tamsin"]),
            ("Wren的职业", ["Wren"]),
            ("Wren", ["Wren"]),
            ("$Name$，灯还亮着——$Sex:他/她$还在等你。", []),
            ("在火边休息：{0}%（<color={3}>{2}%</color>）\\n", []),
            ("Lost the card {0}", ["Lost", "the", "card"]),
            ("生命 Life", ["Life"]),
            ("MM月dd日 HH:mm", []),
            ("需要获取 {0} 个文件（{1} MB），现在获取吗？", []),
            ("Up to date. Entering the moor...", ["Up", "to", "date", "Entering", "the", "moor"]),
            ("MMM dd", ["MMM"]),
        ]
        for text, words in cases:
            with self.subTest(text=text):
                self.assertEqual(english_in(text), words)


if __name__ == "__main__":
    unittest.main()
