"""Reads and checks schema/tables, for the generator and the content packer. docs/formats.md describes the files."""

import re
import tomllib
from dataclasses import dataclass, field
from itertools import takewhile
from pathlib import Path

SCHEMA_FOLDER = Path(__file__).resolve().parents[2] / "schema" / "tables"
CONTAINERS_FILE = "containers.toml"

PLAIN_KINDS = ("int", "float", "bool", "text")
INT32 = range(-(2**31), 2**31)

# The table that a column marked "battle unit" names rows of.
BATTLE_UNITS = "BattleUnit"

# What a row class cannot call a column, since it inherits or uses the name.
RESERVED = {"GetType", "IsDestroyed", "List", "Object", "Ref", "Row", "ToString", "t_"}


class SchemaError(Exception):
    pass


@dataclass
class Enumeration:
    name: str
    topic: str
    values: dict  # numbers by name


@dataclass
class Column:
    table: str
    name: str
    kind: str  # one of PLAIN_KINDS, or "enum"; of a list, that of its items
    enumeration: Enumeration | None = None
    is_list: bool = False
    is_key: bool = False
    names_battle_unit: bool = False
    #: The cells name stories of the story catalogue, "Table/Story.json"; a 0 names none.
    names_story: bool = False
    default: int = 0
    #: The table, or "Table.Column", whose rows the cells name; a 0 or empty cell names none.
    refers: str | None = None

    @property
    def path(self):
        """The key under which the client looks up the column's slot."""
        return f"{self.table}.{self.name}"

    @property
    def is_cached(self):
        return self.is_list or self.kind == "text"


@dataclass
class Table:
    name: str
    columns: list

    @property
    def key(self):
        """None for a table of settings, of which only the first row is used."""
        return next((column for column in self.columns if column.is_key), None)

    @property
    def has_battle_unit(self):
        return any(column.names_battle_unit for column in self.columns)


@dataclass
class Topic:
    name: str
    comment: list
    enumerations: list = field(default_factory=list)
    tables: list = field(default_factory=list)

    @property
    def imports(self):
        """The other topics whose enumerations it uses."""
        used = {column.enumeration.topic for table in self.tables for column in table.columns if column.enumeration}
        return sorted(used - {self.name})


@dataclass
class Container:
    name: str
    tables: list  # in load order


@dataclass
class Schema:
    topics: list
    containers: list

    @property
    def tables(self):
        """Every table by name, in load order."""
        return {table.name: table for container in self.containers for table in container.tables}


def check_name(name, place):
    if not re.fullmatch(r"[A-Za-z]\w*", name, re.ASCII) or name in RESERVED:
        raise SchemaError(f'{place}: "{name}" cannot be a name')


def add_once(items, item):
    if items.setdefault(item.name, item) is not item:
        raise SchemaError(f"{item.name} is defined twice")
    return item


def read_enumeration(name, topic, members):
    check_name(name, topic)
    values, number = {}, 0
    for member in members:
        parts = re.fullmatch(r"([A-Za-z]\w*)(?: = (-?\d+))?", member, re.ASCII)
        if not parts:
            raise SchemaError(f'{name}: "{member}" is neither "Name" nor "Name = number"')
        number = int(parts[2]) if parts[2] else number
        if parts[1] in values or number in values.values() or number not in INT32:
            raise SchemaError(f"{name}: {parts[1]} = {number} is repeated or does not fit 32 bits")
        values[parts[1]] = number
        number += 1
    return Enumeration(name, topic, values)


def read_column(table, name, description, enumerations):
    check_name(name, table)
    kind, *marks = description.split(", ")
    item = kind.removesuffix(" list")
    enumeration = enumerations.get(item)
    column = Column(table, name, "enum" if enumeration else item, enumeration, is_list=item != kind)
    if not enumeration and item not in PLAIN_KINDS or kind == "bool list":
        raise SchemaError(f'{column.path}: there is no kind "{kind}"')

    defaults = {f"default {key}": value for key, value in enumeration.values.items()} if enumeration else {}
    for mark in marks:
        if mark == "key" and (kind in enumerations or kind in ("int", "text")):
            column.is_key = True
        elif mark == "battle unit" and kind == "int":
            column.names_battle_unit = True
            column.refers = BATTLE_UNITS
        elif mark == "story" and kind == "int":
            column.names_story = True
        elif mark.startswith("-> ") and item in ("int", "text") and not column.refers:
            column.refers = mark.removeprefix("-> ")
        elif mark in defaults and not column.is_list:
            column.default = defaults[mark]
        else:
            raise SchemaError(f'{column.path}: a column of kind "{kind}" cannot be marked "{mark}"')
    return column


def read_table(name, descriptions, enumerations):
    check_name(name, "tables")
    columns = [read_column(name, column, description, enumerations) for column, description in descriptions.items()]
    if sum(column.is_key for column in columns) > 1:
        raise SchemaError(f"{name} has more than one key")
    return Table(name, columns)


def read_toml(path):
    try:
        return tomllib.loads(path.read_text(encoding="utf-8"))
    except tomllib.TOMLDecodeError as error:
        raise SchemaError(f"{path.name}: {error}") from None


def opening_comment(path):
    lines = path.read_text(encoding="utf-8").splitlines()
    return [line[1:].strip() for line in takewhile(lambda line: line.startswith("#"), lines)]


def read_containers(path, tables):
    left = dict(tables)
    containers = []
    for name, members in read_toml(path).items():
        containers.append(Container(name, []))
        for member in members:
            if member not in left:
                raise SchemaError(f"{path.name}: {member} is listed twice, or is no table")
            containers[-1].tables.append(left.pop(member))
    if left:
        raise SchemaError(f"{path.name}: no container holds {', '.join(left)}")
    return containers


def read_schema(folder=SCHEMA_FOLDER):
    paths = sorted(path for path in folder.glob("*.toml") if path.name != CONTAINERS_FILE)
    files = [(Topic(path.stem, opening_comment(path)), read_toml(path)) for path in paths]

    enumerations, tables = {}, {}
    for topic, content in files:
        if unknown := content.keys() - {"enums", "tables"}:
            raise SchemaError(f"{topic.name}.toml: unknown section {min(unknown)}")
        for name, members in content.get("enums", {}).items():
            topic.enumerations.append(add_once(enumerations, read_enumeration(name, topic.name, members)))
    for topic, content in files:
        for name, columns in content.get("tables", {}).items():
            topic.tables.append(add_once(tables, read_table(name, columns, enumerations)))
    for table in tables.values():
        for column in table.columns:
            check_reference(column, tables)
    return Schema([topic for topic, _ in files], read_containers(folder / CONTAINERS_FILE, tables))


def referred_column(column, tables):
    """The column whose values the cells of `column` name: the key of the table that it refers to, or the column
    that the reference names."""
    name, _, member = column.refers.partition(".")
    table = tables.get(name)
    if not table:
        return None
    return next((each for each in table.columns if each.name == member), None) if member else table.key


def check_reference(column, tables):
    if not column.refers:
        return
    target = referred_column(column, tables)
    if not target or target.is_list:
        raise SchemaError(f"{column.path}: {column.refers} is no table with a key, nor a column of one")
    if target.kind != column.kind:
        raise SchemaError(f"{column.path}: it holds {column.kind}s, and {target.path} {target.kind}s")
