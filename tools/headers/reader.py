"""Reads headers with libclang into the model. Function bodies are skipped and system headers are never walked."""

import ctypes
import functools
import os
import re
from dataclasses import replace

from clang import cindex
from clang.cindex import CursorKind, TypeKind

from instances import PARAMETER, instantiate
from model import Base, Class, Enumeration, Enumerator, Field, Function, HeaderError, Kind, Module, Parameter, Type

CLASSES = {CursorKind.CLASS_DECL: "class", CursorKind.STRUCT_DECL: "struct", CursorKind.UNION_DECL: "union"}
FUNCTIONS = {
    CursorKind.CXX_METHOD,
    CursorKind.CONVERSION_FUNCTION,
    CursorKind.CONSTRUCTOR,
    CursorKind.FUNCTION_TEMPLATE,
}
TEMPLATE_PARAMETERS = {
    CursorKind.TEMPLATE_TYPE_PARAMETER,
    CursorKind.TEMPLATE_NON_TYPE_PARAMETER,
    CursorKind.TEMPLATE_TEMPLATE_PARAMETER,
}
SIMPLE_TYPES = {
    TypeKind.VOID: Kind.VOID,
    TypeKind.BOOL: Kind.BOOL,
    TypeKind.CHAR_S: Kind.CHAR,
    TypeKind.CHAR_U: Kind.CHAR,
}
SIGNED = {TypeKind.SCHAR, TypeKind.SHORT, TypeKind.INT, TypeKind.LONG, TypeKind.LONGLONG, TypeKind.CHAR_S}
UNSIGNED = {
    *(TypeKind.UCHAR, TypeKind.USHORT, TypeKind.UINT, TypeKind.ULONG, TypeKind.ULONGLONG),
    *(TypeKind.CHAR16, TypeKind.CHAR32),
}
INDIRECTIONS = {
    TypeKind.POINTER: Kind.POINTER,
    TypeKind.LVALUEREFERENCE: Kind.LVALUE,
    TypeKind.RVALUEREFERENCE: Kind.RVALUE,
}
ACCESS = ["public", "protected", "private"]
HIDDEN_NAMESPACES = {"", "detail", "std", "fmt"}
NOEXCEPT = {cindex.ExceptionSpecificationKind.BASIC_NOEXCEPT, cindex.ExceptionSpecificationKind.COMPUTED_NOEXCEPT}
REF_QUALIFIERS = {cindex.RefQualifierKind.LVALUE: "&", cindex.RefQualifierKind.RVALUE: "&&"}

# Calls that the Python package does not wrap.
libclang = cindex.conf.lib
for call in ("clang_Cursor_isFunctionInlined", "clang_Cursor_isInlineNamespace", "clang_getTemplateCursorKind"):
    getattr(libclang, call).argtypes = [cindex.Cursor]
    getattr(libclang, call).restype = ctypes.c_uint


def read(name, headers, flags, include_name):
    """Answers the `Module` of these header files, and the paths of all files that were read for it."""
    names = [include_name(path) for path in headers]
    source = "".join(f"#include <{each}>\n" for each in names)
    unit = cindex.Index.create().parse(
        "headers.cpp",
        ["-x", "c++", "-w", "-DBRINDLEMOOR_HEADER_TOOL", *flags],
        unsaved_files=[("headers.cpp", source)],
        options=cindex.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES | cindex.TranslationUnit.PARSE_INCOMPLETE,
    )
    if errors := [each for each in unit.diagnostics if each.severity >= each.Error]:
        raise HeaderError("\n".join(line.format() for error in errors for line in (error, *error.children)))

    reader = Reader(Module(name=name, headers=names), functools.cache(include_name))
    reader.read_namespace(unit.cursor)
    reader.read_mentioned_types()
    return reader.module, sorted({plain_path(each.include.name) for each in unit.get_includes()})


def plain_path(path):
    """The compiler reaches its own headers through links and "..", which cannot simply be struck out."""
    return os.path.realpath(path) if "/../" in path else os.path.normpath(path)


def is_system(cursor):
    return cursor.location.is_in_system_header


def access_of(cursor):
    name = cursor.access_specifier.name.lower()
    return name if name in ACCESS else "public"


def annotations_of(children):
    return tuple(child.spelling for child in children if child.kind == CursorKind.ANNOTATE_ATTR)


def enclosing(cursor):
    """The namespaces and classes around a declaration, outermost first."""
    parent = cursor.semantic_parent
    if parent is None or parent.kind == CursorKind.TRANSLATION_UNIT:
        return []
    if parent.kind == CursorKind.LINKAGE_SPEC or libclang.clang_Cursor_isInlineNamespace(parent):
        return enclosing(parent)
    return [*enclosing(parent), parent]


def scope_of(cursor):
    return "::".join(each.spelling for each in enclosing(cursor))


def qualified_name(cursor):
    return "::".join(each.spelling for each in (*enclosing(cursor), cursor))


def is_unnamed(cursor):
    return cursor.is_anonymous() or not cursor.spelling.isidentifier()


def without_const(spelling, kind):
    return re.sub(r" ?const$", "", spelling) if kind is Kind.POINTER else spelling.removeprefix("const ")


@functools.cache
def file_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def default_of(parameter):
    start, end = parameter.extent.start, parameter.extent.end
    if start.file is None:
        return None
    text = file_bytes(start.file.name)[start.offset : end.offset].decode(errors="replace")
    _, equals, value = re.sub(r"/\*.*?\*/", "", text).partition("=")
    return " ".join(value.split()) if equals else None


class Reader:
    def __init__(self, module, include_name):
        self.module = module
        self.include_name = include_name
        self.own_headers = set(module.headers)
        self.types = {}
        self.declarations = {}  # of the project's classes, enumerations and templates, by qualified name
        self.templates = {}
        self.mentioned = []

    def header_of(self, cursor):
        file = cursor.location.file
        return self.include_name(file.name) if file else ""

    def read_namespace(self, namespace):
        for cursor in namespace.get_children():
            if is_system(cursor) or self.header_of(cursor) not in self.own_headers:
                continue
            kind = cursor.kind
            if kind == CursorKind.NAMESPACE:
                if cursor.spelling not in HIDDEN_NAMESPACES:
                    self.read_namespace(cursor)
            elif kind in (CursorKind.FUNCTION_DECL, CursorKind.FUNCTION_TEMPLATE, CursorKind.VAR_DECL):
                self.add_free_declaration(cursor)
            elif all(each.kind == CursorKind.NAMESPACE or each.kind in CLASSES for each in enclosing(cursor)):
                self.add_type(cursor)

    def add_free_declaration(self, cursor):
        if cursor.canonical != cursor or cursor.get_num_template_arguments() > 0 or cursor.is_deleted_method():
            return
        if cursor.kind == CursorKind.VAR_DECL:
            self.module.variables.append(self.read_field(cursor, scope_of(cursor)))
        else:
            self.module.functions.append(self.read_function(cursor, scope_of(cursor)))

    def add_type(self, cursor):
        """Adds a class, class template or enumeration of the module's own, with the types nested in it."""
        kind = cursor.kind
        if kind not in (*CLASSES, CursorKind.CLASS_TEMPLATE, CursorKind.ENUM_DECL):
            return
        if not cursor.is_definition() or is_unnamed(cursor):
            return
        if kind == CursorKind.CLASS_TEMPLATE:
            self.module.templates.append(self.template_of(cursor))
        elif kind == CursorKind.ENUM_DECL:
            self.module.enumerations.append(self.remember(self.read_enumeration(cursor)))
        elif cursor.type.get_num_template_arguments() < 0 and cursor.spelling:
            spelling = self.read_type(cursor.type).spelling
            if spelling in self.module.known:  # met again as the type of a field that is declared with it
                return
            self.module.classes.append(self.remember(self.read_class(cursor, with_functions=True)))
            for child in cursor.get_children():
                self.add_type(child)

    def remember(self, declaration):
        self.module.known[declaration.type.spelling] = declaration
        return declaration

    def read_mentioned_types(self):
        while self.mentioned:
            type, is_base = self.mentioned.pop()
            cursor = self.declarations.get(type.name)
            if cursor is None or type.spelling in self.module.known or PARAMETER.search(type.spelling):
                continue
            if cursor.kind == CursorKind.CLASS_TEMPLATE:
                if not type.args or not cursor.is_definition():
                    continue
                self.module.defined_templates.add(type.name)
            if type.kind is Kind.ENUM:
                self.remember(replace(self.read_enumeration(cursor), type=replace(type, const=False)))
            elif cursor.kind != CursorKind.CLASS_TEMPLATE:
                self.remember(replace(self.read_class(cursor, with_functions=False), type=replace(type, const=False)))
            elif is_base or self.keyword_of(cursor) == "struct":
                instance = self.remember(instantiate(self.template_of(cursor), replace(type, const=False)))
                self.mentioned += [(base.type, True) for base in instance.bases]

    def template_of(self, cursor):
        name = qualified_name(cursor)
        if name not in self.templates:
            self.templates[name] = self.read_class(cursor, with_functions=True)
        return self.templates[name]

    def common(self, cursor, scope, children):
        return dict(
            name=cursor.spelling,
            scope=scope,
            header=self.header_of(cursor),
            line=cursor.location.line,
            access=access_of(cursor),
            annotations=annotations_of(children),
        )

    def common_of_type(self, cursor, children):
        common = self.common(cursor, scope_of(cursor), children)
        for outer in enclosing(cursor):
            if outer.kind != CursorKind.NAMESPACE:
                common["access"] = max(common["access"], access_of(outer), key=ACCESS.index)
                if "no_script" in annotations_of(outer.get_children()):
                    common["annotations"] += ("no_script",)
        return common

    def read_enumeration(self, cursor):
        children = list(cursor.get_children())
        result = Enumeration(
            **self.common_of_type(cursor, children), type=self.read_type(cursor.type), scoped=cursor.is_scoped_enum()
        )
        value_of = libclang.clang_getEnumConstantDeclUnsignedValue
        if result.type.signed:
            value_of = libclang.clang_getEnumConstantDeclValue
        result.enumerators = [
            Enumerator(**self.common(child, result.qualified, child.get_children()), value=value_of(child))
            for child in children
            if child.kind == CursorKind.ENUM_CONSTANT_DECL
        ]
        return result

    @staticmethod
    def keyword_of(cursor):
        is_template = cursor.kind == CursorKind.CLASS_TEMPLATE
        kind = CursorKind.from_id(libclang.clang_getTemplateCursorKind(cursor)) if is_template else cursor.kind
        return CLASSES.get(kind, "class")

    def read_class(self, cursor, with_functions):
        children = list(cursor.get_children())
        parameters = tuple(child.spelling for child in children if child.kind in TEMPLATE_PARAMETERS)
        if cursor.kind == CursorKind.CLASS_TEMPLATE:
            name = qualified_name(cursor)
            type = Type(Kind.RECORD, f"{name}<{', '.join(parameters)}>", name=name)
        else:
            type = self.read_type(cursor.type)
        cls = Class(
            **self.common_of_type(cursor, children),
            type=type,
            keyword=self.keyword_of(cursor),
            complete=cursor.is_definition(),
            template_parameters=parameters,
            abstract=cursor.is_abstract_record(),
        )
        for child in children:
            self.add_member(cls, child, with_functions)
        return cls

    def add_member(self, cls, cursor, with_functions):
        kind = cursor.kind
        if kind == CursorKind.CXX_BASE_SPECIFIER:
            base = self.read_type(cursor.type)
            cls.bases.append(Base(type=base, access=access_of(cursor), virtual=libclang.clang_isVirtualBase(cursor)))
            self.mentioned.append((base, True))
        elif kind in (CursorKind.FIELD_DECL, CursorKind.VAR_DECL) and cursor.spelling.isidentifier():
            cls.fields.append(self.read_field(cursor, cls.qualified))
        elif kind == CursorKind.CXX_FINAL_ATTR:
            cls.final = True
        elif kind == CursorKind.USING_DECLARATION:
            cls.inherits_constructors |= cursor.spelling.partition("<")[0] == cls.name
        elif kind == CursorKind.DESTRUCTOR:
            cls.destructor_access = "private" if cursor.is_deleted_method() else access_of(cursor)
            cls.destructor_out_of_line = not libclang.clang_Cursor_isFunctionInlined(cursor)
            cls.has_virtuals |= cursor.is_virtual_method()
        elif kind in FUNCTIONS:
            is_constructor = libclang.clang_getTemplateCursorKind(cursor) == CursorKind.CONSTRUCTOR.value
            is_constructor |= kind == CursorKind.CONSTRUCTOR
            cls.declares_constructor |= is_constructor
            cls.has_virtuals |= cursor.is_virtual_method()
            if cursor.is_deleted_method():
                cls.copy_deleted |= cursor.is_copy_constructor()
            elif with_functions or is_constructor:
                function = self.read_function(cursor, cls.qualified, in_template=bool(cls.template_parameters))
                (cls.constructors if is_constructor else cls.methods).append(function)

    def read_field(self, cursor, scope):
        static = cursor.kind == CursorKind.VAR_DECL
        return Field(
            **self.common(cursor, scope, cursor.get_children()),
            type=self.read_type(cursor.type),
            static=static,
            bit_field=not static and cursor.is_bitfield(),
        )

    def read_function(self, cursor, scope, in_template=False):
        children = list(cursor.get_children())
        is_template = cursor.kind == CursorKind.FUNCTION_TEMPLATE
        declared = [each for each in children if each.kind == CursorKind.PARM_DECL]
        signature = cursor.type.get_canonical()
        result, *types = self.read_type(signature).args
        return Function(
            **self.common(cursor, scope, children),
            result=result,
            parameters=[
                Parameter(name=each.spelling, type=type, default=default_of(each))
                for each, type in zip(declared if is_template else cursor.get_arguments(), types)
            ],
            symbol="" if is_template or in_template else cursor.mangled_name,
            const=cursor.is_const_method(),
            static=cursor.is_static_method(),
            virtual=cursor.is_virtual_method(),
            pure=cursor.is_pure_virtual_method(),
            overrides=any(each.kind in (CursorKind.CXX_OVERRIDE_ATTR, CursorKind.CXX_FINAL_ATTR) for each in children),
            inline=bool(libclang.clang_Cursor_isFunctionInlined(cursor)) or cursor.is_default_method(),
            noexcept=cursor.exception_specification_kind in NOEXCEPT,
            variadic=signature.is_function_variadic(),
            ref_qualifier=REF_QUALIFIERS.get(signature.get_ref_qualifier(), ""),
            is_template=is_template,
            is_operator=not cursor.spelling.partition("<")[0].isidentifier() or cursor.spelling.startswith("operator<"),
            is_copy_or_move=cursor.is_copy_constructor() or cursor.is_move_constructor(),
        )

    def read_type(self, type):
        type = type.get_canonical()
        identity = type.data[0]
        if identity not in self.types:
            self.types[identity] = self.describe(type)
        return self.types[identity]

    def describe(self, type):
        kind, details = self.classify(type)
        spelling = type.spelling
        const = type.is_const_qualified()
        spelling = details.pop("spelling", without_const(spelling, kind) if const else spelling)
        described = Type(kind, spelling, const, **details)
        if described.name:
            self.mentioned.append((described, False))
        return described

    def classify(self, type):
        try:
            kind = type.kind
        except ValueError:  # newer than the Python package
            return Kind.OTHER, {}
        if kind in SIMPLE_TYPES:
            return SIMPLE_TYPES[kind], {}
        if kind in SIGNED or kind in UNSIGNED:
            return Kind.INTEGER, dict(size=type.get_size(), signed=kind in SIGNED)
        if kind in (TypeKind.FLOAT, TypeKind.DOUBLE):
            return Kind.REAL, dict(size=type.get_size(), signed=True)
        if kind in INDIRECTIONS:
            return INDIRECTIONS[kind], dict(args=(self.read_type(type.get_pointee()),))
        if kind == TypeKind.CONSTANTARRAY:
            return Kind.ARRAY, dict(args=(self.read_type(type.element_type),), size=type.element_count)
        if kind == TypeKind.FUNCTIONPROTO:
            return Kind.FUNCTION, dict(args=tuple(map(self.read_type, (type.get_result(), *type.argument_types()))))
        if PARAMETER.fullmatch(type.spelling.removeprefix("const ")):
            return Kind.PARAMETER, {}

        declaration = type.get_declaration()
        if any(outer.kind == CursorKind.CLASS_TEMPLATE for outer in enclosing(declaration)):
            return Kind.OTHER, {}
        if kind == TypeKind.ENUM:
            signed = declaration.enum_type.get_canonical().kind in SIGNED
            return Kind.ENUM, dict(name=self.note(declaration), size=max(type.get_size(), 0), signed=signed)
        if declaration.kind in (*CLASSES, CursorKind.CLASS_TEMPLATE):
            arguments = (type.get_template_argument_type(at) for at in range(type.get_num_template_arguments()))
            args = tuple(self.read_type(each) if each.data[0] else Type(Kind.OTHER, "") for each in arguments)
            if not args and type.spelling.endswith(">"):  # a template's own name, used inside it
                name = qualified_name(declaration)
                return Kind.RECORD, dict(name=name, spelling=f"{name}<{type.spelling.partition('<')[2]}")
            if args and declaration.kind != CursorKind.CLASS_TEMPLATE:
                declaration = libclang.clang_getSpecializedCursorTemplate(declaration) or declaration
            return Kind.RECORD, dict(name=self.note(declaration), args=args)
        return Kind.OTHER, {}

    def note(self, declaration):
        """The qualified name of a type's declaration, which is kept for later if it is the project's."""
        name = qualified_name(declaration)
        is_partial = declaration.kind == CursorKind.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION
        if name not in self.declarations and not (is_system(declaration) or is_partial or is_unnamed(declaration)):
            self.declarations[name] = declaration.get_definition() or declaration
        return name
