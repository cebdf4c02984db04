"""Reads an authored table and checks it against the schema, so that the client never meets a cell it cannot read."""

import difflib
import json
import subprocess
from pathlib import Path

from tables.table_schema import INT32, Column, Table

READER = Path(__file__).with_name("read_rows.lua")
SECONDS_TO_RUN = 60
FLOAT_MAX = 3.4028234663852886e38

EMPTY = {"float": 0, "bool": False, "text": ""}
WANTED = {"int": "a whole number of 32 bits", "float": "a number", "bool": "true or false", "text": "a text in UTF-8"}


class Fault(Exception):
    """What is wrong with a table or a cell; whoever catches it knows the place."""


def suggestion(name: str, known) -> str:
    close = difflib.get_close_matches(name, known, 1)
    return f'; did you mean "{close[0]}"?' if close else ""


def read_table(path: Path, table: Table, faults: list[str]) -> list[list]:
    """The rows, each with a cell for every column in the schema's order. Adds a line to `faults` for each fault."""
    try:
        rows = _run(path)
        if not isinstance(rows, list):
            raise Fault("it must return a list of rows")
        if not rows and not table.key:
            raise Fault("a table of settings needs its row")
    except Fault as fault:
        faults.append(f"{path}: {fault}")
        return []

    lines, first_with_key = [], {}
    for number, row in enumerate(rows, 1):
        place = f"{path}: row {number}"
        if not isinstance(row, dict):
            faults.append(f"{place}: a row names its columns, as in {{ {table.columns[0].name} = ... }}")
            continue
        cells = _check_row(row, table, place, faults)
        if table.key and (key := cells.get(table.key.name)) is not None:
            if (first := first_with_key.setdefault(key, number)) != number:
                faults.append(f"{place}, column {table.key.name}: row {first} has the key {_shown(key)} already")
        lines.append(list(cells.values()))
    return lines


def _run(path: Path):
    command = ["lua5.3", "-E", READER, path.name]
    try:
        run = subprocess.run(command, input=path.read_bytes(), capture_output=True, timeout=SECONDS_TO_RUN, check=False)
    except subprocess.TimeoutExpired:
        raise Fault(f"it still runs after {SECONDS_TO_RUN} seconds") from None
    if run.returncode != 0:
        raise Fault(run.stderr.decode(errors="replace"))
    return json.loads(run.stdout.decode(errors="surrogateescape"))


def _check_row(row: dict, table: Table, place: str, faults: list[str]) -> dict:
    names = [column.name for column in table.columns]
    for name in sorted(row.keys() - names):
        faults.append(f"{place}, column {name}: {table.name} has no such column{suggestion(name, names)}")

    cells = {}
    for column in table.columns:
        try:
            cells[column.name] = _cell(row, column)
        except Fault as fault:
            faults.append(f"{place}, column {column.name}: {fault}")
    return cells


def _cell(row: dict, column: Column):
    if column.is_key and row.get(column.name, "") == "":
        raise Fault("every row needs its key")
    if column.name not in row:
        return [] if column.is_list else EMPTY.get(column.kind, column.default)

    value = row[column.name]
    if not column.is_list:
        return _item(value, column)
    if not isinstance(value, list):
        raise Fault(f"{_shown(value)} is not a list")
    return [_item(item, column) for item in value]


def _item(value, column: Column):
    if column.enumeration and isinstance(value, str):
        names = column.enumeration.values
        if value not in names:
            raise Fault(f"{column.enumeration.name} has no value {_shown(value)}{suggestion(value, names)}")
        return names[value]

    is_number = type(value) in (int, float)
    match column.kind:
        case "int" | "enum" if is_number and value == int(value) and int(value) in INT32:
            return int(value)
        case "float" if is_number and abs(value) <= FLOAT_MAX:
            return value
        case "bool" if isinstance(value, bool):
            return value
        case "text" if isinstance(value, str) and value.encode(errors="replace").decode() == value:
            return value
    wanted = f"a value of {column.enumeration.name}" if column.enumeration else WANTED[column.kind]
    raise Fault(f"{_shown(value)} is not {wanted}")


def _shown(value) -> str:
    if value is None:
        return "the value"
    return "a table" if isinstance(value, (list, dict)) else json.dumps(value, ensure_ascii=False)
