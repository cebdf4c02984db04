"""Turns a default argument's source text into the form that binding/class_info.h describes."""

import re

from model import Enumeration, Kind

NUMBER = re.compile(r"(-?(?:0x[0-9a-fA-F]+|(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?))[fFuUlL]*")
NAME = re.compile(r"(?:::)?((?:\w+::)*)(\w+)(\(\))?")
NOTHING = {"{}", "nullptr", "std::nullopt", '""'}


def translate(module, function, parameter):
    """None if there is no default, or none that scripts can be given: they then have to pass the argument."""
    text, type = parameter.default, parameter.type.plain
    if text is None:
        return None
    if text in NOTHING or text.removesuffix("()").removesuffix("{}").split("::")[-1] == type.name.split("::")[-1]:
        return ""
    if text in ("true", "false"):
        return text
    if number := NUMBER.fullmatch(text.replace("'", "")):
        return number[1]
    if re.fullmatch(r'"[^"\\|]*"', text):
        return f"'{text[1:-1]}"
    if name := NAME.fullmatch(text):
        return named(module, function, type, name[1].removesuffix("::"), name[2])
    return None


def named(module, function, type, scope, name):
    """An enumerator, or a public constant of the parameter's own type or of the function's class."""
    known = module.find(type.args[0] if type.name == "std::optional" else type)
    if isinstance(known, Enumeration):
        if value := [each.value for each in known.enumerators if each.name == name]:
            return str(value[0])
    if known and type.kind is Kind.RECORD and scope.split("::")[-1] == known.name:
        return f"@{known.full_name}.{name}"
    for cls in module.known.values():
        is_meant = cls.qualified.endswith(f"::{scope}") if scope else cls.qualified == function.scope
        if is_meant and any(each.name == name and each.is_public for each in getattr(cls, "fields", ())):
            return f"@{cls.full_name}.{name}"
    return None
