"""Turns a folder of authored tables into the table scripts, the string-id files and the word file.

    <Table>.lua                one for each table that has rows
    translations/<tag>.json    the texts of one language, by their authored text
    FilterWords.txt            the sensitive words, one to a line
"""

import json
import struct
from pathlib import Path
from string import Template

from tables.table_schema import Column, Table, read_schema

from .packs import PackError
from .table_rows import read_table, suggestion

ENTRY_TEMPLATE = Path(__file__).with_name("LuaConfEntry.lua.in")
TRANSLATIONS = "translations"
WORDS = "FilterWords.txt"

WORDS_MARK, WORDS_VERSION = b"VUZUDE", 2
WORD_TAG, MARK_ID_TAG, TEXT_TAG = 0xA0000, 0x10000, 0x60001


class StringIds:
    """Numbers texts from 1 in the order they are met; the empty text is 0.

    A key has another id than the same text in any other column, because the client finds rows by their keys' texts,
    and so these must be the same in every language.
    """

    def __init__(self):
        self._ids = {}

    def of(self, text: str, is_key: bool) -> int:
        return self._ids.setdefault((text, is_key), len(self._ids) + 1) if text else 0

    def translatable(self) -> set[str]:
        return {text for text, is_key in self._ids if not is_key}

    def file(self, translations: dict[str, str]) -> bytes:
        """Whole, since the client reads only one language's file."""
        texts = {id: text if is_key else translations.get(text, text) for (text, is_key), id in self._ids.items()}
        return json.dumps(texts, ensure_ascii=False, indent=0).encode() + b"\n"


def build(folder: Path) -> dict[str, bytes]:
    """The packaged files by their paths. Raises one `PackError` that lists every fault."""
    tables = read_schema().tables
    faults = _stray_files(folder, tables)
    paths = {name: path for name in tables if (path := folder / f"{name}.lua").exists()}
    rows = {name: read_table(path, tables[name], faults) for name, path in paths.items()}
    _stop_at(faults)

    ids = StringIds()
    files = {f"LuaScripts/DataTable/{name}.lua": _script(tables[name], lines, ids) for name, lines in rows.items()}
    files["LuaScripts/DataTable/LuaConfEntry.lua"] = _entry_script(tables, rows)
    files["Table/idToString.json"] = ids.file({})
    for path in sorted((folder / TRANSLATIONS).glob("*.json")):
        files[f"Table/idToString_{path.stem}.json"] = ids.file(_read_translations(path, ids.translatable(), faults))
    if (folder / WORDS).exists():
        files["Table/FilterWords.bin"] = _word_file(folder / WORDS, faults)
    _stop_at(faults)
    return files


def _stop_at(faults: list[str]) -> None:
    if faults:
        raise PackError("\n".join(["the tables have faults", *faults]))


def _stray_files(folder: Path, tables: dict) -> list[str]:
    """A misspelt file would otherwise leave its table empty."""
    known = [TRANSLATIONS, WORDS, *(f"{name}.lua" for name in tables)]
    strays = [path for path in sorted(folder.iterdir()) if path.name not in known and not path.name.startswith(".")]
    return [f"{path}: there is no such table{suggestion(path.name, known)}" for path in strays]


def _lua(cell, column: Column, ids: StringIds) -> str:
    if isinstance(cell, list):
        return "{" + ",".join(_lua(item, column, ids) for item in cell) + "}"
    if isinstance(cell, bool):
        return "true" if cell else "false"
    return str(ids.of(cell, column.is_key) if isinstance(cell, str) else cell)


def _script(table: Table, lines: list[list], ids: StringIds) -> bytes:
    rows = (",".join(_lua(cell, column, ids) for cell, column in zip(line, table.columns)) for line in lines)
    return ("return {\n" + "".join(f"{{{row}}},\n" for row in rows) + "}\n").encode()


def _entry_script(tables: dict, authored) -> bytes:
    """Lists every table, so that none is ever missing: one without a script loads empty."""

    def entry(table):
        columns = ", ".join(f'"{column.name}"' for column in table.columns)
        return f'    {{ "{table.name}", {"true" if table.name in authored else "false"}, {{ {columns} }} }},'

    template = Template(ENTRY_TEMPLATE.read_text(encoding="utf-8"))
    return template.substitute(schema="\n".join(map(entry, tables.values()))).encode()


def _read_translations(path: Path, translatable: set[str], faults: list[str]) -> dict[str, str]:
    try:
        translations = json.loads(path.read_text(encoding="utf-8-sig"))
    except ValueError as error:
        faults.append(f"{path}: {error}")
        return {}
    if not isinstance(translations, dict) or not all(isinstance(text, str) for text in translations.values()):
        faults.append(f"{path}: it must be one object of texts")
        return {}
    for text in sorted(translations.keys() - translatable):
        faults.append(f'{path}: no table has the text "{text}", other than as a key')
    return translations


def _word_file(path: Path, faults: list[str]) -> bytes:
    """A word's `MarkID` is its line number."""
    try:
        lines = path.read_text(encoding="utf-8-sig").split("\n")
    except UnicodeError as error:
        faults.append(f"{path}: {error}")
        return b""

    parts = [struct.pack("<i", len(WORDS_MARK)), WORDS_MARK, struct.pack("<i", WORDS_VERSION)]
    for number, line in enumerate(lines, 1):
        if word := line.strip().encode():
            record = struct.pack("<4i", MARK_ID_TAG, number, TEXT_TAG, len(word)) + word
            parts += [struct.pack("<2i", WORD_TAG, len(record)), record]
    return b"".join(parts)
