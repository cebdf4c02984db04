"""Reads an authored table and checks it against the schema, so that the client never meets a cell it cannot read."""

import difflib
import json
import subprocess
from collections.abc import Callable
from pathlib import Path
from typing import NamedTuple

from tables.table_schema import INT32, Column, Table, referred_column

READER = Path(__file__).with_name("read_rows.lua")
SECONDS_TO_RUN = 60
FLOAT_MAX = 3.4028234663852886e38
#: How many places a fault that many rows share lists.
PLACES_SHOWN = 8

EMPTY = {"float": 0, "bool": False, "text": ""}
WANTED = {"int": "a whole number of 32 bits", "float": "a number", "bool": "true or false", "text": "a text in UTF-8"}


class Fault(Exception):
    """What is wrong with a table or a cell; whoever catches it knows the place."""


class UnknownName(Fault):
    """A name that the column's enumeration lacks, which is told once for the column."""

    def __init__(self, name: str):
        super().__init__(name)
        self.name = name


def suggestion(name: str, known) -> str:
    close = difflib.get_close_matches(name, known, 1)
    return f'; did you mean "{close[0]}"?' if close else ""


class Place(NamedTuple):
    """Where a row was authored: its number in the list, and its line in the file, or 0 where that is not known."""

    row: int
    line: int

    def after(self, path: Path) -> str:
        """As in "Cards.lua:66 (row 25)"."""
        return f"{path}:{self.line} (row {self.row})" if self.line else f"{path}: row {self.row}"

    def __str__(self) -> str:
        return f"line {self.line}, row {self.row}" if self.line else f"row {self.row}"


def read_table(path: Path, table: Table, faults: list[str]) -> list[list]:
    """The rows, each with a cell for every column in the schema's order. Adds a line to `faults` for each fault,
    placed on the line of the cell at fault where the file sets that cell; a name that an enumeration lacks is one
    fault for its column."""
    try:
        rows, row_lines, _ = _run(path)
        if not isinstance(rows, list):
            raise Fault("it must return a list of rows")
        if not rows and not table.key:
            raise Fault("a table of settings needs its row")
    except Fault as fault:
        faults.append(f"{path}: {fault}")
        return []

    def row_place(number: int, column: str | None = None) -> Place:
        return Place(number, row_lines[number - 1] if number <= len(row_lines) else 0)

    found, lines, at_fault = _check_rows(path, table, rows, row_place)
    if found:
        # The rows at fault are read once more, noting where each of their cells is set. Should that read fail, the
        # faults keep the rows' own lines.
        try:
            cells = _run(path, sorted({row_place(number).line for number in at_fault} - {0}))[2]
        except Fault:
            cells = []

        def cell_place(number: int, column: str | None = None) -> Place:
            line = cells[number - 1].get(column) if column and number <= len(cells) else None
            return Place(number, line) if type(line) is int and line > 0 else row_place(number)

        found = _check_rows(path, table, rows, cell_place)[0]
    faults += found
    return lines


def row_lines(path: Path) -> list[int]:
    """The line on which each row of a table that reads without fault begins, or 0 where that is not known."""
    try:
        return list(_run(path)[1])
    except Fault:
        return []


def check_references(
    paths: dict[str, Path],
    tables: dict[str, Table],
    rows: dict[str, list],
    faults: list[str],
    stories: set[int] | None = None,
) -> None:
    """Adds a fault for each cell that names a row that no table holds, placed as `read_table` places its faults. A 0
    or an empty text names no row; a table that the folder does not author has no rows. With the ids of the story
    catalogue's stories, a cell that names a story that the catalogue lacks is a fault too."""
    values = {}

    def held(column: Column) -> set:
        target = referred_column(column, tables)
        if target.path not in values:
            index = tables[target.table].columns.index(target)
            values[target.path] = {line[index] for line in rows.get(target.table, [])}
        return values[target.path]

    for name, lines in rows.items():
        found = []
        for index, column in enumerate(tables[name].columns):
            if column.names_story and stories is not None:
                named, what = stories, "the story catalogue has no story"
            elif column.refers:
                named, what = None, _what_has_no_row(column, tables)
            else:
                continue
            for number, line in enumerate(lines, 1):
                cell = line[index]
                for value in cell if column.is_list else [cell]:
                    if value not in (0, "") and value not in (named if named is not None else held(column)):
                        found.append((number, column, f"{what} {_shown(value)}"))
        if found:
            faults += _missing_rows(paths[name], found)


def _what_has_no_row(column: Column, tables: dict[str, Table]) -> str:
    target = referred_column(column, tables)
    return tables[target.table].name + ("" if target.is_key else f" in its column {target.name}") + " has no row"


def _missing_rows(path: Path, found: list[tuple[int, Column, str]]) -> list[str]:
    """The faults of the cells that name what is missing, each told by its text, read once more for the lines of
    those cells."""
    row_lines, cells = [], []
    try:
        row_lines = _run(path)[1]
        lines = sorted({row_lines[number - 1] for number, _, _ in found if number <= len(row_lines)} - {0})
        cells = _run(path, lines)[2]
    except (Fault, OSError):
        # Where the lines cannot be read, or are too many for one command, the faults keep what is known.
        pass

    def place(number: int, column: str) -> Place:
        line = cells[number - 1].get(column) if number <= len(cells) else None
        if type(line) is not int or line <= 0:
            line = row_lines[number - 1] if number <= len(row_lines) else 0
        return Place(number, line)

    return [f"{place(number, column.name).after(path)}, column {column.name}: {told}" for number, column, told in found]


def _check_rows(path: Path, table: Table, rows: list, place_of: Callable[..., Place]):
    """The faults of the rows, each placed by `place_of(row number, column name)`; the rows' cells; and the numbers
    of the rows that have a fault."""
    faults, lines, first_with_key, unknown, at_fault = [], [], {}, {}, set()

    def place(number: int, column: str | None = None) -> Place:
        at_fault.add(number)
        return place_of(number, column)

    for number, row in enumerate(rows, 1):
        if not isinstance(row, dict):
            first = table.columns[0].name
            faults.append(f"{place(number).after(path)}: a row names its columns, as in {{ {first} = ... }}")
            continue
        cells = _check_row(
            row,
            table,
            lambda column, number=number: place(number, column).after(path),
            faults,
            lambda column, name, number=number: unknown.setdefault(column.name, (column, []))[1].append(
                (place(number, column.name), name)
            ),
        )
        if table.key and (key := cells.get(table.key.name)) is not None:
            if (first := first_with_key.setdefault(key, number)) != number:
                faults.append(
                    f"{place(number, table.key.name).after(path)}, column {table.key.name}: "
                    f"{place(first, table.key.name)} has the key {_shown(key)} already"
                )
        lines.append(list(cells.values()))
    for column, found in unknown.values():
        faults.append(_unknown_names(path, column, found))
    return faults, lines, at_fault


def _unknown_names(path: Path, column: Column, found: list[tuple[Place, str]]) -> str:
    """One fault for the column, naming each place and the names that are allowed."""
    names = column.enumeration.values
    allowed = f"its values are {', '.join(names)}"

    def close(name: str) -> str:
        match = difflib.get_close_matches(name, names, 1)
        return f'did you mean "{match[0]}"?' if match else ""

    if len(found) == 1:
        where, name = found[0]
        lacks = f"{column.enumeration.name} has no value {_shown(name)}" + (f" ({close(name)})" if close(name) else "")
        return f"{where.after(path)}, column {column.name}: {lacks}; {allowed}"
    by_name = {}
    for where, name in found:
        by_name.setdefault(name, []).append(where)
    listed = " nor ".join(
        f"{_shown(name)} ({'; '.join(filter(None, [_places(places), close(name)]))})"
        for name, places in by_name.items()
    )
    return f"{path}, column {column.name}: {column.enumeration.name} has no value {listed}; {allowed}"


def _places(places: list[Place]) -> str:
    """As in "lines 40, 41, rows 3, 4", with only the first few of many."""

    def numbers(kind: str, values: list[int]) -> str:
        shown = ", ".join(map(str, values[:PLACES_SHOWN]))
        more = f" and {len(values) - PLACES_SHOWN} more" if len(values) > PLACES_SHOWN else ""
        return f"{kind}{'s' if len(values) > 1 else ''} {shown}{more}"

    rows = numbers("row", [place.row for place in places])
    if not all(place.line for place in places):
        return rows
    return f"{numbers('line', [place.line for place in places])}, {rows}"


def _run(path: Path, cells_of_lines: list[int] | None = None):
    """The rows, the line on which each was made, and, for the rows made on `cells_of_lines`, the line of each cell."""
    command = ["lua5.3", "-E", READER, path.name, "lines"]
    if cells_of_lines is not None:
        command[-1:] = ["cells", ",".join(map(str, cells_of_lines))]
    try:
        run = subprocess.run(command, input=path.read_bytes(), capture_output=True, timeout=SECONDS_TO_RUN, check=False)
    except subprocess.TimeoutExpired:
        raise Fault(f"it still runs after {SECONDS_TO_RUN} seconds") from None
    if run.returncode != 0:
        raise Fault(run.stderr.decode(errors="replace"))
    read = json.loads(run.stdout.decode(errors="surrogateescape"))
    cells = [each if isinstance(each, dict) else {} for each in read.get("cells", [])]
    return read["rows"], read["lines"], cells


def _check_row(
    row: dict, table: Table, place: Callable[[str], str], faults: list[str], unknown: Callable[[Column, str], None]
) -> dict:
    """The row's cells by column. `place(column)` is where a fault of that column is, as "Cards.lua:11 (row 1)"."""
    names = [column.name for column in table.columns]
    for name in sorted(row.keys() - names):
        faults.append(f"{place(name)}, column {name}: {table.name} has no such column{suggestion(name, names)}")

    cells = {}
    for column in table.columns:
        try:
            cells[column.name] = _cell(row, column)
        except UnknownName as fault:
            unknown(column, fault.name)
        except Fault as fault:
            faults.append(f"{place(column.name)}, column {column.name}: {fault}")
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
            raise UnknownName(value)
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
