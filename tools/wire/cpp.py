"""How the schema's names and types are spelled in C++."""

# Keywords and standard macros that could pass for a field or an enumerator. They get a trailing underscore.
RESERVED = set(
    """
    auto bool break case catch char class concept const continue default delete do double else enum explicit export
    extern false float for friend goto if inline int long mutable namespace new operator private protected public
    register requires return short signed static struct switch template this throw true try union unsigned using
    virtual void volatile while EOF NULL errno
    """.split()
)

VALUE_TYPES = {
    "Int32": "int32_t",
    "Int64": "int64_t",
    "UInt32": "uint32_t",
    "UInt64": "uint64_t",
    "SInt32": "int32_t",
    "SInt64": "int64_t",
    "Fixed32": "uint32_t",
    "Fixed64": "uint64_t",
    "SFixed32": "int32_t",
    "SFixed64": "int64_t",
    "Bool": "bool",
    "Float": "float",
    "Double": "double",
    "Text": "std::string",
    "Bytes": "Bytes",
}


def identifier(name):
    return name + "_" if name in RESERVED else name


def declared(name):
    """The identifier, with the mark that gives scripts and logs the schema's name if that differs."""
    return f'{identifier(name)} SCRIPT_NAME("{name}")' if name in RESERVED else name


def qualified(path):
    return path.replace(".", "::")


def type_name(path, user):
    """A type as the record `user` names it, where one of its nested types may hide a type of the package."""
    hidden = path.split(".")[0] in {nested.name for nested in user.records + user.enums}
    return "Protocol::" + qualified(path) if hidden else qualified(path.removeprefix(user.path + "."))


def value_type(field, record):
    if field.kind == "Record":
        return f"Ref<{type_name(field.type_path, record)}>"
    return VALUE_TYPES.get(field.kind) or type_name(field.type_path, record)


def member(field, record):
    """The declaration of a field, without its semicolon."""
    value, name = value_type(field, record), declared(field.name)
    if field.is_list:
        return f"const Ref<List<{value}>> {name}"
    if field.starts_unset:
        return f"std::optional<{value}> {name}"
    if field.kind in ("Text", "Record"):
        return f"{value} {name}"
    if field.kind == "Enum":
        return f"{value} {name} = {value}" + (f"::{identifier(field.default.name)}" if field.default else "{}")
    return f"{value} {name} = {'false' if field.kind == 'Bool' else 0}"


def field_kind(field):
    """The field's Protocol::FieldKind."""
    if field.is_list:
        return field.kind + "List"
    return "OptionalText" if field.kind == "Text" and field.starts_unset else field.kind


FILTERS = {each.__name__: each for each in (identifier, declared, qualified, value_type, member, field_kind)}
