"""What the binding emitter must know of a type before the compiler sees it. Everything else is left to
binding/marshal.h, which answers "unsupported" where this tool would have to guess."""

import re

from model import Class, Kind

# These hold their argument without needing its definition.
HOLD_BY_REFERENCE = {"engine::Ref", "engine::Weak", "engine::Delegate", "std::shared_ptr", "std::weak_ptr"}
CONTAINER_POLICIES = {"engine::Hash", "std::hash", "std::equal_to", "std::less", "std::allocator"}
KNOWN_TO_MARSHAL = {
    *HOLD_BY_REFERENCE,
    *("engine::List", "engine::Map", "tsl::ordered_map", "std::map", "std::unordered_map"),
    *("std::vector", "std::array", "std::span", "std::optional", "std::pair"),
    *CONTAINER_POLICIES,
}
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


def is_value(module, cls):
    """Whether a copy compiles, and stays good for as long as a script keeps it."""
    return cls.keyword != "union" and is_copyable(module, cls) and not borrows(module, cls.type, set())


def borrows(module, type, seen):
    if type.kind in (Kind.POINTER, Kind.LVALUE, Kind.RVALUE):
        return type.target.name != "engine::Type" and type.target.kind is not Kind.FUNCTION
    if type.name in HOLD_BY_REFERENCE or type.name == "binding::LuaValue" or type.spelling in seen:
        return False
    seen.add(type.spelling)
    known = module.find(type)
    parts = members_of(module, known) if isinstance(known, Class) else type.args
    return type.name in VIEWS or any(borrows(module, each, seen) for each in parts)


def is_copyable(module, cls, visiting=()):
    if cls.type.spelling in visiting:
        return True
    if not cls.complete or cls.abstract or cls.destructor_access != "public":
        return False
    if any(each.copy_deleted or is_move_only(each) for each in module.lineage(cls)):
        return False
    copiers = [
        each for each in cls.constructors if each.is_copy_or_move and each.parameters[0].type.kind is Kind.LVALUE
    ]
    if cls.destructor_out_of_line and any(not each.inline for each in copiers):
        return True
    return all(holds_copyable(module, type, (*visiting, cls.type.spelling)) for type in members_of(module, cls))


def is_move_only(cls):
    kinds = {each.parameters[0].type.kind for each in cls.constructors if each.is_copy_or_move}
    return kinds == {Kind.RVALUE}


def is_unread_template(module, type):
    return bool(type.args) and type.name in module.defined_templates - HOLD_BY_REFERENCE and not module.find(type)


def holds_copyable(module, type, visiting):
    if type.kind is Kind.ARRAY:
        return holds_copyable(module, type.target, visiting)
    if type.kind is not Kind.RECORD or type.name in HOLD_BY_REFERENCE:
        return True
    if type.name in UNCOPYABLE:
        return False
    if isinstance(known := module.find(type), Class):
        return is_copyable(module, known, visiting)
    # A container claims to be copyable whatever it holds, so there the compiler cannot be left to judge.
    items = [each for each in type.args if each.name not in CONTAINER_POLICIES]
    return all(holds_copyable(module, each, visiting) and not is_unread_template(module, each) for each in items)


def is_safe_to_describe(module, type, included):
    """Whether binding/marshal.h can look at the type without a compile error. `included` names the types that are
    complete there even if they are not here."""
    if type.name in ("engine::Ref", "engine::Weak") and type.target.name not in KNOWN_TO_MARSHAL:
        return True
    if type.kind is Kind.RECORD and type.name not in KNOWN_TO_MARSHAL:
        return all(each.name in included or is_defined(module, each) for each in type.args)
    if type.kind in (Kind.RECORD, Kind.FUNCTION) and type.name not in HOLD_BY_REFERENCE:
        held = [module.find(each) for each in type.args if each.name not in CONTAINER_POLICIES]
        if any(isinstance(each, Class) and each.complete and not is_copyable(module, each) for each in held):
            return False
    return all(is_safe_to_describe(module, each, included) for each in type.args)
