"""Checks that every text which the templates and the scripts show a player in the authored script has its English:
a label's text in a template, and a literal of a script, each either among the texts of the whole language's
translations (tables/translations/en.json) or in a variant of its file for that language (assets/en/...).

    faults = untranslated(assets, scripts, english, languages)

What goes to the log, comments, and the names of the languages that the settings offer (each in its own script) are
not shown for translation, and are passed over.
"""

import json
import re
from collections.abc import Mapping

from .table_files import AUTHORED_SCRIPT, WHOLE_LANGUAGE

TEMPLATE_ENDING = ".template.json"
#: A label's text in a template, on one line as the templates are written.
LABEL_TEXT = re.compile(r'"text"\s*:\s*"((?:[^"\\]|\\.)*)"')
#: A string literal of a script; a long bracket string is left to the reader.
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"|\'((?:[^\'\\]|\\.)*)\'')
#: The escapes of a script's literal that stand for one character.
LUA_ESCAPE = re.compile(r"\\([\"'\\nt])")
LUA_ESCAPES = {'"': '"', "'": "'", "\\": "\\", "n": "\n", "t": "\t"}
#: A line that writes to the log, whose texts are for its reader, not for a player.
LOGGED = re.compile(r"\bQVLog\b|\bprint\s*\(|\berror\s*\(")
#: The names by which a language is offered, each written as its speakers write it.
LANGUAGE_NAMES = {"中文", "简体中文"}


def untranslated(
    assets: Mapping[str, bytes], scripts: Mapping[str, bytes], english: set[str], languages: frozenset[str]
) -> list[str]:
    """A fault for each shown text in the authored script that lacks its English, naming the file, line and text.
    `assets` and `scripts` are by their paths below assets/ and scripts/; `languages` are the tags below which a file
    may have a variant."""
    faults = []
    for path in sorted(assets):
        if not path.endswith(TEMPLATE_ENDING) or path.split("/", 1)[0] in languages:
            continue
        if f"{WHOLE_LANGUAGE}/{path}" in assets:
            continue
        for number, text in _label_texts(assets[path]):
            if _needs_english(text, english):
                faults.append(_fault(f"assets/{path}", number, text))
    for path in sorted(scripts):
        if not path.endswith(".lua"):
            continue
        for number, text in _literals(scripts[path]):
            if _needs_english(text, english):
                faults.append(_fault(f"scripts/{path}", number, text))
    return faults


def _fault(where: str, number: int, text: str) -> str:
    return (
        f'{where}:{number}: the text "{text}" is shown to players and has no English: give it in'
        f" tables/translations/{WHOLE_LANGUAGE}.json or in assets/{WHOLE_LANGUAGE}/"
    )


def _needs_english(text: str, english: set[str]) -> bool:
    return bool(AUTHORED_SCRIPT.search(text)) and text not in english and text not in LANGUAGE_NAMES


def _lines(contents: bytes) -> list[str]:
    return contents.decode("utf-8-sig", errors="replace").split("\n")


def _label_texts(contents: bytes) -> list[tuple[int, str]]:
    found = []
    for number, line in enumerate(_lines(contents), 1):
        if line.lstrip().startswith("//"):
            continue
        for match in LABEL_TEXT.finditer(line):
            found.append((number, _unescaped(match.group(1))))
    return found


def _literals(contents: bytes) -> list[tuple[int, str]]:
    found = []
    in_comment = False
    for number, line in enumerate(_lines(contents), 1):
        if in_comment:
            if "]]" not in line:
                continue
            line, in_comment = line.split("]]", 1)[1], False
        code = _without_comment(line)
        if code is None:
            in_comment = True
            code = line[: line.find("--[[")]
        if LOGGED.search(code):
            continue
        for match in LITERAL.finditer(code):
            text = match.group(1) if match.group(1) is not None else match.group(2)
            found.append((number, LUA_ESCAPE.sub(lambda escape: LUA_ESCAPES[escape.group(1)], text)))
    return found


def _without_comment(line: str) -> str | None:
    """The line up to a comment that is outside a literal; none where a block comment opens and runs on."""
    quote = None
    index = 0
    while index < len(line):
        char = line[index]
        if quote:
            if char == "\\":
                index += 1
            elif char == quote:
                quote = None
        elif char in "\"'":
            quote = char
        elif line.startswith("--", index):
            if line.startswith("--[[", index) and "]]" not in line[index:]:
                return None
            return line[:index]
        index += 1
    return line


def _unescaped(text: str) -> str:
    try:
        return json.loads(f'"{text}"')
    except ValueError:
        return text
