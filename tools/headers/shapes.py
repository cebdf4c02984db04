"""Which fields content may set, and the shape of each one's value. It mirrors `engine::Shape`."""

from dataclasses import dataclass

from model import Class, HeaderError, Kind, Type

MAPS = {"tsl::ordered_map", "std::map", "std::unordered_map"}
REFERENCES = {"engine::Ref": "Reference", "engine::Weak": "WeakReference"}
SCALARS = {Kind.BOOL: "Bool", Kind.CHAR: "Integer", Kind.INTEGER: "Integer", Kind.REAL: "Real"}
# Templates that may be made and dropped while their argument is only declared.
INDIRECT = {*REFERENCES, "engine::Delegate", "std::shared_ptr", "std::weak_ptr", "std::function", "std::span"}


@dataclass(frozen=True)
class Shape:
    kind: str  # an enumerator of `ShapeKind`
    code: str  # the C++ type
    size: int = 0  # bytes of a number
    signed: bool = False
    type_name: str = ""
    item: "Shape | None" = None
    key: "Shape | None" = None
    count: int = 0  # of an array
    shared: str = ""  # the `List` or `Map` that an optional refers to


class Unsupported(Exception):
    pass


def type_name(declaration):
    """The name under which the type is declared at run time."""
    is_instance = isinstance(declaration, Class) and declaration.type.args
    return declaration.type.spelling.replace("::", ".") if is_instance else declaration.full_name


class Shapes:
    def __init__(self, module):
        self.module = module
        self.instances = {}  # of templates, by spelling: those that the shapes and classes asked about depend on

    def fields_of(self, cls):
        """The class's own fields that are in its table, each with its `Shape`."""
        authored = [field for field in cls.fields if field.authored]
        if authored:
            return [(field, self.required_shape(field)) for field in authored]
        found = []
        for field in self.offered_fields(cls):
            try:
                found.append((field, self.shape_of(field.type)))
            except Unsupported:
                pass
        return found

    def offered_fields(self, cls):
        """What a plain struct offers when it marks nothing."""
        if cls.keyword != "struct" or self.module.is_polymorphic(cls):
            return []
        return [field for field in cls.fields if field.is_public and not field.static and not field.bit_field]

    def required_shape(self, field):
        try:
            if field.static or field.bit_field:
                raise Unsupported("it is static" if field.static else "it is a bit field")
            return self.shape_of(field.type)
        except Unsupported as reason:
            raise HeaderError.at(field, f"{field.qualified} cannot be AUTHORED: {reason}") from None

    def note_bases(self, cls):
        for each in self.module.lineage(cls):
            if each.type.args and (self.offered_fields(each) or any(field.authored for field in each.fields)):
                self.instances[each.type.spelling] = each

    def shape_of(self, type):
        if type.const:
            raise Unsupported(f"{type.code} is constant")
        if type.kind in SCALARS:
            return Shape(SCALARS[type.kind], type.spelling, type.size or 1, type.signed or type.kind is Kind.CHAR)
        if type.is_string:
            return Shape("Text", "std::string")
        if type.kind is Kind.ENUM:
            return Shape("Enum", type.spelling, type.size, type.signed, type_name(self.declaration_of(type)))
        if type.kind is Kind.ARRAY or type.name == "std::array":
            return self.array_shape(type)
        if type.name == "std::optional":
            return Shape("Optional", type.spelling, item=self.item_shape(type.target))
        if type.name == "std::vector":
            return self.list_shape(type.spelling, type.target)
        if type.name in MAPS:
            return self.map_shape(type.spelling, *type.args[:2])
        if type.name in REFERENCES:
            return self.reference_shape(type)
        if type.kind is Kind.RECORD:
            return self.record_shape(type)
        raise Unsupported(f"content cannot set the type {type.spelling}")

    def item_shape(self, type):
        shape = self.shape_of(type)
        if not self.can_make(type):
            raise Unsupported(f"{type.spelling} cannot be made without arguments")
        return shape

    def array_shape(self, type):
        written = type.spelling.rstrip(">").rpartition(" ")[2]
        count = type.size if type.kind is Kind.ARRAY else int(written) if written.isdigit() else 0
        if not count:
            raise Unsupported(f"{type.spelling} has no items")
        return Shape("Array", type.spelling, item=self.shape_of(type.target), count=count)

    def list_shape(self, code, item):
        return Shape("Flags", code) if item.kind is Kind.BOOL else Shape("List", code, item=self.item_shape(item))

    def map_shape(self, code, key, item):
        keys = self.shape_of(key)
        if keys.kind not in ("Text", "Integer", "Enum"):
            raise Unsupported(f"a map's keys are texts, integers or enumerators, not {key.spelling}")
        if item.kind is Kind.ARRAY:
            raise Unsupported("a map cannot hold C arrays")
        return Shape("Map", code, item=self.item_shape(item), key=keys)

    def reference_shape(self, type):
        target = type.target
        if type.name == "engine::Ref" and target.name in ("engine::List", "engine::Map") and not target.const:
            if target.name not in self.module.defined_templates:
                raise Unsupported(f"the header of {target.name} is not included")
            arguments = ", ".join(each.spelling for each in target.args)
            if target.name == "engine::List":
                inside = self.list_shape(f"std::vector<{arguments}>", target.target)
            else:
                inside = self.map_shape(f"engine::OrderedMap<{arguments}>", *target.args)
            return Shape("Optional", type.spelling, item=inside, shared=target.spelling)
        if target.args:
            raise Unsupported(f"{target.spelling} has no name that content could use")
        return Shape(REFERENCES[type.name], type.spelling, type_name=type_name(self.declaration_of(target)))

    def record_shape(self, type):
        cls = self.declaration_of(type)
        if not cls.complete:
            raise Unsupported(f"{type.spelling} is only declared")
        if self.module.is_object(cls):
            raise Unsupported(f"{type.spelling} is an Object, so hold it by Ref")
        lineage = list(self.module.lineage(cls))
        if not any(self.offered_fields(each) or any(field.authored for field in each.fields) for each in lineage):
            raise Unsupported(f"{type.spelling} is no plain struct and has no AUTHORED fields")
        self.note_bases(cls)
        if type.args:
            self.instances[type.spelling] = cls
        return Shape("Record", type.spelling, type_name=type_name(cls))

    def declaration_of(self, type):
        declaration = self.module.find(type)
        if declaration is None:
            raise Unsupported(f"content cannot set the type {type.spelling}")
        if "detail" in declaration.scope.split("::") or "/internal/" in declaration.header:
            raise Unsupported(f"{type.spelling} is not public")
        return declaration

    def can_make(self, type: Type, seen=frozenset()):
        """Whether generated code can construct and destroy a value. In doubt it cannot, so that the build holds."""
        if type.kind in (Kind.LVALUE, Kind.RVALUE) or type.const:
            return False
        if type.kind is Kind.POINTER or type.name in INDIRECT or type.spelling in seen:
            return True
        cls = self.module.find(type)
        if not isinstance(cls, Class):
            return all(self.is_complete(each) for each in type.args) and type.name != "std::reference_wrapper"
        seen |= {type.spelling}
        if not cls.complete or not cls.default_constructible or cls.copy_deleted:
            return False
        parts = [base.type for base in cls.bases] + [field.type for field in cls.fields if not field.static]
        return all(self.can_make(part, seen) for part in parts)

    def is_complete(self, type, seen=frozenset()):
        """Whether the type, and all that a value of it owns, is defined in these headers."""
        if type.kind not in (Kind.RECORD, Kind.ARRAY) or type.name in INDIRECT or type.spelling in seen:
            return True
        cls = self.module.find(type)
        if cls is None:
            return all(self.is_complete(each, seen) for each in type.args)
        if cls.destructor_out_of_line:
            return True
        seen |= {type.spelling}
        parts = [base.type for base in cls.bases] + [field.type for field in cls.fields if not field.static]
        return cls.complete and all(self.is_complete(part, seen) for part in parts)

    def can_create(self, cls):
        """Whether content may make an object of this class by its name."""
        if not (self.module.is_object(cls) and cls.default_constructible and cls.is_public):
            return False
        if any(not each.required and not each.inline for each in cls.constructors):
            return True
        # The constructor is compiled with the table, and with it the destructors of the members.
        return all(self.is_complete(field.type) for field in cls.fields if not field.static)
