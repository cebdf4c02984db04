"""What the binding emitter must know of a type before the compiler sees it. Everything else is left to
binding/marshal.h, which answers "unsupported" where this tool would have to guess."""

import re

from model import Class, Kind

# These hold their argument without needing its definition.
HOLD_BY_REFERENCE = {"engine::Ref", "engine::Weak", "engine::Delegate", "std::shared_ptr", "std::weak_ptr"}
VIEWS = {"std::basic_string_view", "std::span", "engine::ByteView", "std::reference_wrapper"}
UNCOPYABLE = {"std::unique_ptr", "std::mutex", "std::atomic", "std::thread"}
NAMELESS = re.compile(r"\((anonymous|unnamed|lambda)|type-parameter|\bauto\b|\btypename\b|decltype")


def is_nameable(type):
    return not NAMELESS.search(type.spelling) and (type.kind is not Kind.OTHER or "::*" in type.spelling)


def spell(module, type):
    """Valid at global scope, even where a method hides a nested type of its own name."""
    text = type.spelling
    if type.kind in (Kind.POINTER, Kind.LVALUE, Kind.RVALUE):
        if type.target.kind not in (Kind.FUNCTION, Kind.ARRAY):
            text = spell(module, type.target) + {Kind.POINTER: "*", Kind.LVALUE: "&", Kind.RVALUE: "&&"}[type.kind]
    elif type.kind is Kind.FUNCTION:
        result, *parameters = (spell(module, each) for each in type.args)
        text = f"{result}({', '.join(parameters)})"
    elif type.is_string or type.is_string_view:
        pass
    elif type.kind is Kind.RECORD and type.args:
        if all(each.kind is not Kind.OTHER for each in type.args) and re.fullmatch(r"[\w:]+<.*>", text):
            text = f"::{type.name}<{', '.join(spell(module, each) for each in type.args)}>"
    elif known := module.find(type):
        text = known.code
    return f"{text} const" if type.const and type.kind is not Kind.ARRAY else text


def is_defined(module, type):
    """Whether the type and all that it holds by value are complete, so that it can be made and destroyed here."""
    if type.kind is Kind.ARRAY:
        return is_defined(module, type.target)
    if type.kind is not Kind.RECORD or type.name in HOLD_BY_REFERENCE:
        return True
    known = module.find(type)
    return (not isinstance(known, Class) or known.complete) and all(is_defined(module, each) for each in type.args)


def members_of(module, cls):
    for each in module.lineage(cls):
        yield from (field.type for field in each.fields if not field.static)
        yield from (base.type for base in each.bases if not module.find(base.type))


def can_be_made_here(module, cls):
    return all(is_defined(module, type) for type in members_of(module, cls))


def is_value(module, cls, visiting=()):
    """Whether a copy compiles, and stays good for as long as a script keeps it."""
    if cls.type.spelling in visiting:
        return True
    if not cls.complete or cls.abstract or cls.keyword == "union" or cls.destructor_access != "public":
        return False
    if any(each.copy_deleted for each in module.lineage(cls)):
        return False
    return all(holds_value(module, type, (*visiting, cls.type.spelling)) for type in members_of(module, cls))


def holds_value(module, type, visiting):
    if type.kind in (Kind.POINTER, Kind.LVALUE, Kind.RVALUE):
        return type.target.name == "engine::Type" or type.target.kind is Kind.FUNCTION
    if type.kind is Kind.ARRAY:
        return holds_value(module, type.target, visiting)
    if type.kind is not Kind.RECORD or type.name in HOLD_BY_REFERENCE:
        return True
    if type.name in VIEWS or type.name in UNCOPYABLE:
        return False
    if isinstance(known := module.find(type), Class) and not type.args:
        return is_value(module, known, visiting)
    return all(holds_value(module, each, visiting) for each in type.args)
