"""Emits the types that content may use as JSON, for tools that check content without running the client.

docs/formats.md ("Type descriptions") has the format.
"""

import json

from shapes import Shapes, type_name

VERSION = 1


def emit(module):
    shapes = Shapes(module)
    classes = {type_name(cls): describe_class(cls, shapes) for cls in module.classes}
    while instances := [each for each in shapes.instances.values() if type_name(each) not in classes]:
        classes.update({type_name(each): describe_class(each, shapes) for each in instances})
    enumerations = {
        each.full_name: {value.script_name: value.value for value in each.enumerators} for each in module.enumerations
    }
    return json.dumps({"version": VERSION, "classes": classes, "enumerations": enumerations}, indent=1) + "\n"


def describe_class(cls, shapes):
    shapes.note_bases(cls)
    _, *ancestors = shapes.module.lineage(cls)
    return {
        "ancestors": [type_name(each) for each in ancestors],
        "creatable": shapes.can_create(cls) and not cls.type.args,
        "fields": {field.script_name: describe_shape(shape) for field, shape in shapes.fields_of(cls)},
    }


def describe_shape(shape):
    described = {"kind": shape.kind}
    if shape.kind in ("Integer", "Real"):
        described |= {"size": shape.size, "signed": shape.signed}
    parts = {
        "type": shape.type_name,
        "count": shape.count,
        "key": shape.key and describe_shape(shape.key),
        "item": shape.item and describe_shape(shape.item),
    }
    return described | {name: value for name, value in parts.items() if value}
