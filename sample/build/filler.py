"""One line for each table that the sample does not author, made from the schema when the sample is built, so that
every row class of the client can be read from the sample's packs.

Within a line no two columns hold the same value, as far as their kinds allow: the n-th column holds n, n + 0.5, the
text "<Table>.<Column>", or the enumerator whose place is n, and a list holds that one value. Booleans are true.
"""

import json

from tables.table_schema import Column, Table


def line(table: Table) -> str:
    """The table's script, as an author would write it."""
    cells = [f"[{json.dumps(column.name)}] = {_value(column, place)}" for place, column in enumerate(table.columns, 1)]
    return "-- Made by the sample's build from the schema.\nreturn {\n    { " + ", ".join(cells) + " },\n}\n"


def _value(column: Column, place: int) -> str:
    item = _item(column, place)
    return f"{{ {item} }}" if column.is_list else item


def _item(column: Column, place: int) -> str:
    if column.enumeration:
        names = list(column.enumeration.values)
        return json.dumps(names[place % len(names)])
    match column.kind:
        case "int":
            return str(place)
        case "float":
            return f"{place}.5"
        case "bool":
            return "true"
    return json.dumps(column.path, ensure_ascii=False)
