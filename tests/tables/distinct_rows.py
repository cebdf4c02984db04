"""Authors rows for every table, with another value in each cell, for the tests and the benchmark.

Below the output folder it writes authored/<Table>.lua, and every_column.inc, which checks each table's first row.
"""

import argparse
import itertools
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from tables.table_schema import read_schema

# Above every enumerator, so that an enumeration shows as its number.
numbers = itertools.count(1000)


def item(column):
    number = next(numbers)
    return {"float": number + 0.5, "bool": number % 2 == 0, "text": f"text {number}"}.get(column.kind, number)


def cell(column):
    return [item(column), item(column)] if column.is_list else item(column)


def literal(value):
    return "{" + ", ".join(map(literal, value)) + "}" if isinstance(value, list) else json.dumps(value)


def shown(value):
    return "|".join(map(str, value)) if isinstance(value, list) else str(value)


def authored(rows):
    lines = ("{" + ", ".join(f"{name} = {literal(value)}" for name, value in row.items()) + "},\n" for row in rows)
    return f"return {{\n{''.join(lines)}}}\n"


def checks(container, table, row):
    lookup = f"Get{table.name}()"
    if key := table.key:
        argument = f"{key.enumeration.name if key.enumeration else ''}({literal(row[key.name])})"
        lookup = f"Get{table.name}By{key.name}({argument})"
    yield f"{{ auto row = the{container.name}->{lookup};"
    yield f'  CheckRow("{table.name}", row.Identity(), the{container.name}->{table.name}->at(0).Identity());'
    for name, value in row.items():
        yield f'  CheckColumn("{name}", Shown(row->{name}()), "{shown(value)}");'
    yield "}"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    parser.add_argument("--rows", type=int, default=1, help="at least this many in all")
    options = parser.parse_args()
    schema = read_schema()
    rows_each = -(-options.rows // len(schema.tables))

    (options.output / "authored").mkdir(parents=True, exist_ok=True)
    for stale in (options.output / "authored").iterdir():
        stale.unlink()
    code = []
    for container in schema.containers:
        for table in container.tables:
            rows = [{column.name: cell(column) for column in table.columns} for _ in range(rows_each)]
            (options.output / "authored" / f"{table.name}.lua").write_text(authored(rows))
            code += checks(container, table, rows[0])
    includes = [f'#include "tables/rows/{topic.name}.h"' for topic in schema.topics]
    (options.output / "every_topic.h").write_text("\n".join(includes) + "\n")
    (options.output / "every_column.inc").write_text("\n".join(code) + "\n")


if __name__ == "__main__":
    main()
