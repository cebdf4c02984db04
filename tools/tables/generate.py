"""Generates the C++ that comes from the table schema. Below the output folder:

    tables/rows/<topic>.h, .cpp   the enumerations and row classes of each schema file
    tables/<container>.h, .cpp    Card and CardString: their lists, indexes and lookups

A file whose content stays the same is not touched, so a change to one topic recompiles only what uses it.
"""

import argparse
import re
import sys
from pathlib import Path

import jinja2

from table_schema import SchemaError, read_schema

TEMPLATES = Path(__file__).parent / "templates"

ITEM_TYPES = {"int": "int32_t", "float": "float", "bool": "bool", "text": "std::string"}
ACCESSORS = {"int": "Array_GetInt32", "enum": "Array_GetInt32", "float": "Array_GetFloat", "bool": "Array_GetBoolean"}


def item_type(column):
    """Qualified, because many a column has the name of its enumeration."""
    return f"Table::{column.enumeration.name}" if column.enumeration else ITEM_TYPES[column.kind]


def value_type(column):
    return f"Ref<List<{item_type(column)}>>" if column.is_list else item_type(column)


def cache_type(column):
    if column.is_list:
        return f"CachedList<{item_type(column)}>"
    return "CachedKey" if column.is_key else "CachedText"


def reading(column):
    """The expression that reads the column."""
    if column.is_cached:
        return f'_{column.name}.Read(t_, "{column.path}")'
    default = "false" if column.kind == "bool" else column.default
    read = f'LuaConfData::{ACCESSORS[column.kind]}(t_, "{column.path}", {default})'
    return f"{item_type(column)}({read})" if column.enumeration else read


def key_type(table):
    return "std::string_view" if table.key.kind == "text" else item_type(table.key)


def index_name(table):
    return f"{table.name}By{table.key.name}"


def file_name(container):
    return re.sub(r"(?<!^)(?=[A-Z])", "_", container.name).lower()


def rendered(schema):
    environment = jinja2.Environment(
        loader=jinja2.FileSystemLoader(TEMPLATES),
        undefined=jinja2.StrictUndefined,
        trim_blocks=True,
        lstrip_blocks=True,
        keep_trailing_newline=True,
    )
    for function in (value_type, cache_type, reading, key_type, index_name, file_name):
        environment.filters[function.__name__] = function

    for suffix in ("h", "cpp"):
        template = environment.get_template(f"topic.{suffix}.jinja")
        for topic in schema.topics:
            yield f"tables/rows/{topic.name}.{suffix}", template.render(topic=topic)

        template = environment.get_template(f"container.{suffix}.jinja")
        for container in schema.containers:
            topics = [topic for topic in schema.topics if any(table in container.tables for table in topic.tables)]
            keyed = [table for table in container.tables if table.key]
            content = template.render(container=container, topics=topics, keyed=keyed)
            yield f"tables/{file_name(container)}.{suffix}", content


def write_if_changed(path, content):
    if not path.exists() or path.read_text(encoding="utf-8") != content:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(content, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("schema", type=Path, help="the folder of .toml files")
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()
    try:
        schema = read_schema(arguments.schema)
    except SchemaError as error:
        sys.exit(f"{arguments.schema}: {error}")
    for name, content in rendered(schema):
        write_if_changed(arguments.output / name, content)


if __name__ == "__main__":
    main()
