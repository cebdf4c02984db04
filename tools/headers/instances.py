"""Fills in a class template's arguments, since libclang does not show the members of an instance."""

import re
from dataclasses import replace

from model import Kind

PARAMETER = re.compile(r"type-parameter-0-(\d+)")


def instantiate(template, instance):
    """The `Class` that the template becomes for the `Type` of one of its instances."""

    def fill(type):
        if type.spelling == template.type.spelling:
            return replace(instance, const=type.const)
        if match := PARAMETER.fullmatch(type.spelling):
            given = argument(match)
            return replace(given, const=given.const or type.const) if given else type
        args = tuple(map(fill, type.args))
        if type.kind in (Kind.POINTER, Kind.LVALUE, Kind.RVALUE) and args[0].kind is not Kind.FUNCTION:
            sign = {Kind.POINTER: "*", Kind.LVALUE: "&", Kind.RVALUE: "&&"}[type.kind]
            return replace(type, args=args, spelling=f"{args[0].code} {sign}")
        if type.kind is Kind.RECORD and args != type.args and all(each.kind is not Kind.OTHER for each in args):
            return replace(type, args=args, spelling=f"{type.name}<{', '.join(each.code for each in args)}>")
        spelling = PARAMETER.sub(lambda match: argument(match).code if argument(match) else match[0], type.spelling)
        return replace(type, args=args, spelling=spelling)

    def argument(match):
        index = int(match[1])
        return instance.args[index] if index < len(instance.args) else None

    def fill_function(function):
        parameters = [replace(each, type=fill(each.type)) for each in function.parameters]
        return replace(function, scope=instance.spelling, result=fill(function.result), parameters=parameters)

    return replace(
        template,
        type=instance,
        template_parameters=(),
        bases=[replace(base, type=fill(base.type)) for base in template.bases],
        constructors=list(map(fill_function, template.constructors)),
        methods=list(map(fill_function, template.methods)),
        fields=[replace(each, scope=instance.spelling, type=fill(each.type)) for each in template.fields],
    )
