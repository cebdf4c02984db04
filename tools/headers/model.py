"""What a group of C++ headers declares, as plain data. `reader.py` builds it and the emitters work from it alone.

Nothing here depends on where the checkout lies: headers are named as they are included ("engine/math/vec.h").
Namespaces named `detail`, unnamed ones and explicit specialisations are left out.
"""

from dataclasses import dataclass, field
from enum import Enum


class Kind(Enum):
    VOID = "void"
    BOOL = "bool"
    CHAR = "char"  # plain `char`; int8_t and uint8_t are integers
    INTEGER = "integer"
    REAL = "real"
    ENUM = "enum"
    RECORD = "record"  # a class or struct; `args` holds its template arguments
    POINTER = "pointer"  # these four lead to `target`
    LVALUE = "lvalue reference"
    RVALUE = "rvalue reference"
    ARRAY = "array"
    FUNCTION = "function"  # `args` holds the result, then the parameters
    PARAMETER = "template parameter"
    OTHER = "other"  # member pointers, values as template arguments, types that depend on a parameter


@dataclass(frozen=True)
class Type:
    """A canonical type: aliases are resolved, so `std::string` is the record named "std::basic_string"."""

    kind: Kind
    spelling: str  # fully qualified C++, without a leading or trailing `const` of its own
    const: bool = False
    name: str = ""  # of a record or enumeration: qualified, without template arguments ("engine::Ref")
    args: tuple = ()
    size: int = 0  # bytes of a number or enumeration; items of an array
    signed: bool = False

    @property
    def target(self):
        return self.args[0]

    @property
    def plain(self):
        """What a reference refers to; any other type itself."""
        return self.target if self.kind in (Kind.LVALUE, Kind.RVALUE) else self

    @property
    def code(self):
        """The spelling with its `const`."""
        if not self.const:
            return self.spelling
        return f"{self.spelling} const" if self.kind is Kind.POINTER else f"const {self.spelling}"

    @property
    def is_string(self):
        return self.name == "std::basic_string" and self.target.kind is Kind.CHAR

    @property
    def is_string_view(self):
        return self.name == "std::basic_string_view" and self.target.kind is Kind.CHAR


@dataclass(kw_only=True)
class Declaration:
    name: str
    scope: str = ""  # the enclosing namespace or class: "QVClient::Battle"
    header: str = ""
    line: int = 0
    access: str = "public"  # of a nested type: the strictest on the way to it
    annotations: tuple = ()  # "authored", "no_script", "name:..."; a nested type inherits "no_script"

    @property
    def qualified(self):
        return f"{self.scope}::{self.name}" if self.scope else self.name

    @property
    def script_name(self):
        """The name that scripts and content use, which SCRIPT_NAME may change."""
        return next((mark[len("name:") :] for mark in self.annotations if mark.startswith("name:")), self.name)

    @property
    def full_name(self):
        """As `Type::FullName` has it: "QVClient.Battle.Foo"."""
        return ".".join(filter(None, [*self.scope.split("::"), self.script_name]))

    @property
    def is_public(self):
        return self.access == "public"

    @property
    def no_script(self):
        return "no_script" in self.annotations


@dataclass(kw_only=True)
class Parameter:
    name: str  # may be empty
    type: Type
    default: str | None = None  # the source text, which is valid only in the function's own scope


@dataclass(kw_only=True)
class Function(Declaration):
    """A method, constructor or free function. Each overload is one `Function`; deleted ones are left out."""

    result: Type
    parameters: list
    symbol: str = ""  # the mangled name; empty in templates
    const: bool = False
    static: bool = False
    virtual: bool = False
    pure: bool = False
    overrides: bool = False
    inline: bool = False  # defined in the header
    noexcept: bool = False
    variadic: bool = False  # C's "..."
    ref_qualifier: str = ""  # "&" or "&&"
    is_template: bool = False
    is_operator: bool = False  # conversions too
    is_copy_or_move: bool = False  # of a constructor

    @property
    def required(self):
        """How many arguments a call needs."""
        return sum(parameter.default is None for parameter in self.parameters)

    @property
    def signature(self):
        """For example "ZR::Deck::Find(int) const"."""
        parameters = ", ".join(parameter.type.spelling for parameter in self.parameters)
        return f"{self.qualified}({parameters}){' const' if self.const else ''}"


@dataclass(kw_only=True)
class Field(Declaration):
    """A data member or a variable of a namespace. A constant is a static field whose type is `const`."""

    type: Type
    static: bool = False
    bit_field: bool = False

    @property
    def authored(self):
        return "authored" in self.annotations


@dataclass(kw_only=True)
class Enumerator(Declaration):
    value: int


@dataclass(kw_only=True)
class Enumeration(Declaration):
    type: Type
    scoped: bool = False
    enumerators: list = field(default_factory=list)

    @property
    def code(self):
        """Names the type even where a method of the same name hides it."""
        return f"enum ::{self.type.spelling}"


@dataclass(kw_only=True)
class Base:
    type: Type
    access: str
    virtual: bool


@dataclass(kw_only=True)
class Class(Declaration):
    """A class, struct or union with its own members, of every access. Nested types are listed in the module."""

    type: Type
    keyword: str  # "class", "struct" or "union"
    complete: bool = True  # false if these headers only declare it forward
    template_parameters: tuple = ()  # of a template; empty again in an instance of it
    bases: list = field(default_factory=list)
    constructors: list = field(default_factory=list)
    methods: list = field(default_factory=list)
    fields: list = field(default_factory=list)
    abstract: bool = False
    final: bool = False
    has_virtuals: bool = False  # of its own, the destructor included
    declares_constructor: bool = False  # deleted ones count: without any, there is an implicit default one
    inherits_constructors: bool = False
    copy_deleted: bool = False  # by its own declarations
    destructor_access: str = "public"
    destructor_out_of_line: bool = False

    @property
    def code(self):
        """Names the type even where a method of the same name hides it."""
        return f"{self.keyword} ::{self.type.spelling}"

    @property
    def default_constructible(self):
        """As far as its own declarations say: a base or a member may still prevent it."""
        offered = any(each.is_public and not each.required and not each.is_template for each in self.constructors)
        return not self.abstract and self.destructor_access == "public" and (offered or not self.declares_constructor)


@dataclass(kw_only=True)
class Module:
    name: str  # "engine_scene"
    headers: list
    classes: list = field(default_factory=list)  # nested ones too, each after the class that holds it
    templates: list = field(default_factory=list)  # class templates
    enumerations: list = field(default_factory=list)
    functions: list = field(default_factory=list)
    variables: list = field(default_factory=list)
    # By spelling: the classes and enumerations above, and every other of the project's that they mention or derive
    # from. Those of other modules come without methods, except for the instances of templates that serve as bases
    # ("QVSingleton<ZRRoot>"), which are whole, with their arguments filled in.
    known: dict = field(default_factory=dict)
    defined_templates: set = field(default_factory=set)  # the project's that are mentioned and not only declared

    def find(self, type):
        """The `Class` or `Enumeration` of a type; none for those of the standard library and of third parties."""
        return self.known.get(type.spelling)

    def lineage(self, cls):
        """The class and all of the project's that it derives from, depth first."""
        yield cls
        for base in cls.bases:
            if known := self.find(base.type):
                yield from self.lineage(known)

    def derives(self, cls, qualified):
        """Whether the class is, or derives from, the named class or an instance of the named template."""
        return any(each.qualified == qualified for each in self.lineage(cls))

    def is_object(self, cls):
        return self.derives(cls, "engine::Object")

    def is_polymorphic(self, cls):
        return any(each.has_virtuals for each in self.lineage(cls))


class HeaderError(Exception):
    """Stops the build. The text is in the compiler's form, so that editors can jump to the place."""

    @classmethod
    def at(cls, declaration, message):
        return cls(f"{declaration.header}:{declaration.line}: error: {message}")
