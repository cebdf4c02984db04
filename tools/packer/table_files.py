"""Turns a folder of authored tables into the table scripts, the string-id files and the word file.

    <Table>.lua                one for each table that has rows
    translations/<tag>.json    the texts of one language, by their authored text
    FilterWords.txt            the sensitive words, one to a line
    StringIds.json             the id of each text, kept from one pack to the next (written by the packer)
"""

import json
import re
import struct
from pathlib import Path
from string import Template
from typing import NamedTuple

from tables.table_schema import Column, Table, read_schema

from .folders import replace_file
from .packs import PackError
from .table_rows import Place, check_references, read_table, row_lines, suggestion

ENTRY_TEMPLATE = Path(__file__).with_name("LuaConfEntry.lua.in")
TRANSLATIONS = "translations"
WORDS = "FilterWords.txt"
ID_RECORD = "StringIds.json"
#: The language that every text shown to a player must have, where the tables are translated at all.
WHOLE_LANGUAGE = "en"
#: A text written in the tables' own script, Chinese, is shown to players; names of assets, keys and English texts are
#: not, or need no English.
AUTHORED_SCRIPT = re.compile(r"[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]")

WORDS_MARK, WORDS_VERSION = b"VUZUDE", 2
WORD_TAG, MARK_ID_TAG, TEXT_TAG = 0xA0000, 0x10000, 0x60001
ID_RECORD_VERSION = 1


class StringIds:
    """Gives each text its id: the one that the record of earlier packs holds for it, else the next one unused, in the
    order the texts are met; the empty text is 0.

    A key has another id than the same text in any other column, because the client finds rows by their keys' texts,
    and so these must be the same in every language. The record keeps the ids of texts that are gone too, so that an
    id is never given to another text, and a text keeps its id from one release to the next: a patch then brings the
    texts that changed and leaves the table scripts of the others alone.
    """

    def __init__(self, record: dict[tuple[str, bool], int] | None = None):
        self._known = dict(record or {})
        self._next = max(self._known.values(), default=0) + 1
        self._ids: dict[tuple[str, bool], int] = {}

    def of(self, text: str, is_key: bool) -> int:
        if not text:
            return 0
        found = self._ids.get((text, is_key))
        if found is None:
            found = self._known.get((text, is_key))
            if found is None:
                if not _is_id(self._next):
                    raise PackError(
                        f'the text "{text}" needs a string id, and every id up to {self._next - 1} is given'
                    )
                found, self._next = self._next, self._next + 1
                self._known[(text, is_key)] = found
            self._ids[(text, is_key)] = found
        return found

    def translatable(self) -> set[str]:
        return {text for text, is_key in self._ids if not is_key}

    def file(self, translations: dict[str, str]) -> bytes:
        """Whole, since the client reads only one language's file."""
        texts = {
            id: text if is_key else translations.get(text, text)
            for (text, is_key), id in sorted(self._ids.items(), key=lambda item: item[1])
        }
        return json.dumps(texts, ensure_ascii=False, indent=0).encode() + b"\n"

    def record(self) -> bytes:
        """The record of every id given, for the next pack to start from."""
        in_order = sorted(self._known.items(), key=lambda item: item[1])
        record = {
            "version": ID_RECORD_VERSION,
            "texts": {text: id for (text, is_key), id in in_order if not is_key},
            "keys": {text: id for (text, is_key), id in in_order if is_key},
        }
        return json.dumps(record, ensure_ascii=False, indent=1).encode() + b"\n"

    @classmethod
    def read(cls, path: Path, faults: list[str]) -> "StringIds":
        """The ids of the record at `path`, or none when there is no record yet."""
        if not path.exists():
            return cls()
        try:
            record = json.loads(path.read_text(encoding="utf-8-sig"))
        except (OSError, ValueError) as error:
            faults.append(f"{path}: {error}")
            return cls()
        fault = _record_fault(record)
        if fault:
            faults.append(f"{path}: {fault}; mend it from the repository, or delete it to number the texts anew")
            return cls()
        known = {(text, False): id for text, id in record["texts"].items()}
        known |= {(text, True): id for text, id in record["keys"].items()}
        return cls(known)


def _record_fault(record) -> str | None:
    if not isinstance(record, dict) or record.get("version") != ID_RECORD_VERSION:
        return f"it is no record of string ids of version {ID_RECORD_VERSION}"
    seen: set[int] = set()
    for member in ("texts", "keys"):
        ids = record.get(member)
        if not isinstance(ids, dict):
            return f'"{member}" is no object of ids by their texts'
        for text, id in ids.items():
            if not text or not _is_id(id):
                return f'"{member}" gives "{text}" no id from 1 to 2147483647'
            if id in seen:
                return f'"{member}" gives "{text}" the id {id}, which another text has'
            seen.add(id)
    return None


def _is_id(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool) and 0 < value < 1 << 31


class Packed(NamedTuple):
    """The packaged files of the tables, and the record of string ids that is to be kept once they are written."""

    files: dict[str, bytes]
    record: Path
    ids: bytes

    def keep(self) -> None:
        _keep_record(self.record, self.ids)


def build(
    folder: Path, record: Path | None = None, missing_rows: bool = False, stories: set[int] | None = None
) -> dict[str, bytes]:
    """The packaged files by their paths. Raises one `PackError` that lists every fault; a cell that names a row that
    no table holds is one, unless `missing_rows` allows it, and so is one that names a story that `stories`, the ids
    of the story catalogue, lacks, when they are given.

    The texts keep the ids of the record of string ids, `StringIds.json` in the folder unless `record` names another
    file, and a text that it lacks is added to it, for the next pack to start from."""
    packed = pack(folder, record, missing_rows, stories)
    packed.keep()
    return packed.files


def pack(
    folder: Path, record: Path | None = None, missing_rows: bool = False, stories: set[int] | None = None
) -> Packed:
    """As `build`, but the record is left as it is until the caller keeps it, when all else that it packs is sound."""
    tables = read_schema().tables
    faults = _stray_files(folder, tables)
    paths = {name: path for name in tables if (path := folder / f"{name}.lua").exists()}
    rows = {name: read_table(path, tables[name], faults) for name, path in paths.items()}
    if not faults and not missing_rows:
        check_references(paths, tables, rows, faults, stories)
    record = record or folder / ID_RECORD
    ids = StringIds.read(record, faults)
    _stop_at(faults)

    files = {f"LuaScripts/DataTable/{name}.lua": _script(tables[name], lines, ids) for name, lines in rows.items()}
    files["LuaScripts/DataTable/LuaConfEntry.lua"] = _entry_script(tables, rows)
    files["Table/idToString.json"] = ids.file({})
    for path in sorted((folder / TRANSLATIONS).glob("*.json")):
        translations = _read_translations(path, ids.translatable(), faults)
        files[f"Table/idToString_{path.stem}.json"] = ids.file(translations)
        if path.stem == WHOLE_LANGUAGE:
            faults += _untranslated(paths, tables, rows, path, translations)
    if (folder / WORDS).exists():
        files["Table/FilterWords.bin"] = _word_file(folder / WORDS, faults)
    _stop_at(faults)
    return Packed(files, record, ids.record())


def _keep_record(path: Path, contents: bytes) -> None:
    """Writes the record only when it changes, so that content that only is read can be packed."""
    try:
        if path.exists() and path.read_bytes() == contents:
            return
    except OSError:
        pass
    replace_file(path, contents)


def _stop_at(faults: list[str]) -> None:
    if faults:
        raise PackError("\n".join(["the tables have faults", *faults]))


def _stray_files(folder: Path, tables: dict) -> list[str]:
    """A misspelt file would otherwise leave its table empty."""
    known = [TRANSLATIONS, WORDS, ID_RECORD, *(f"{name}.lua" for name in tables)]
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


def _untranslated(paths: dict, tables: dict, rows: dict, path: Path, translations: dict[str, str]) -> list[str]:
    """A fault for each text that a player is shown in the authored script and that the language lacks, at its row."""
    faults = []
    for name, lines in rows.items():
        places = None
        for number, line in enumerate(lines, 1):
            for cell, column in zip(line, tables[name].columns):
                for text in cell if isinstance(cell, list) else [cell]:
                    if column.is_key or not isinstance(text, str) or text in translations:
                        continue
                    if not AUTHORED_SCRIPT.search(text):
                        continue
                    places = places if places is not None else row_lines(paths[name])
                    place = Place(number, places[number - 1] if number <= len(places) else 0)
                    faults.append(
                        f'{place.after(paths[name])}, column {column.name}: the text "{text}" has no translation in'
                        f" {path}"
                    )
    return faults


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
