"""Reads schema/wire into the small model that the templates work from.

Only what the codec reads and writes is accepted. Anything else is a SchemaError that names the place, so a schema
change can never be generated into code that reads it wrongly.
"""

import graphlib
import tomllib
from dataclasses import dataclass, field
from pathlib import Path

from google.protobuf.descriptor_pb2 import DescriptorProto, EnumDescriptorProto, FieldDescriptorProto
from google.protobuf.descriptor_pb2 import FileDescriptorProto

PACKAGE = "Protocol"

KINDS = {
    FieldDescriptorProto.TYPE_INT32: "Int32",
    FieldDescriptorProto.TYPE_INT64: "Int64",
    FieldDescriptorProto.TYPE_UINT32: "UInt32",
    FieldDescriptorProto.TYPE_UINT64: "UInt64",
    FieldDescriptorProto.TYPE_SINT32: "SInt32",
    FieldDescriptorProto.TYPE_SINT64: "SInt64",
    FieldDescriptorProto.TYPE_FIXED32: "Fixed32",
    FieldDescriptorProto.TYPE_FIXED64: "Fixed64",
    FieldDescriptorProto.TYPE_SFIXED32: "SFixed32",
    FieldDescriptorProto.TYPE_SFIXED64: "SFixed64",
    FieldDescriptorProto.TYPE_BOOL: "Bool",
    FieldDescriptorProto.TYPE_FLOAT: "Float",
    FieldDescriptorProto.TYPE_DOUBLE: "Double",
    FieldDescriptorProto.TYPE_ENUM: "Enum",
    FieldDescriptorProto.TYPE_STRING: "Text",
    FieldDescriptorProto.TYPE_BYTES: "Bytes",
    FieldDescriptorProto.TYPE_MESSAGE: "Record",
}
NUMBER_KINDS = {"Int32", "Int64", "UInt32", "UInt64", "SInt32", "SInt64", "Fixed32", "Fixed64", "SFixed32", "SFixed64"}
LIST_KINDS = NUMBER_KINDS | {"Bool", "Float", "Double", "Text", "Record"}

RULES = {
    FieldDescriptorProto.LABEL_OPTIONAL: "Optional",
    FieldDescriptorProto.LABEL_REQUIRED: "Required",
    FieldDescriptorProto.LABEL_REPEATED: "Repeated",
}

MAX_MESSAGE_ID = 0xFFFF


class SchemaError(Exception):
    pass


@dataclass
class Named:
    name: str
    comment: list[str]  # The lines above it.
    remark: str  # The comment at the end of its line.


@dataclass
class Member(Named):
    number: int


@dataclass
class Definition(Named):
    path: str  # Within the package: "Outer.Inner".

    @property
    def full_name(self):
        return f"{PACKAGE}.{self.path}"


@dataclass
class Enumeration(Definition):
    members: list[Member]


@dataclass
class Field(Named):
    tag: int
    kind: str
    rule: str
    type_path: str  # Of an enumeration or a record.
    declared_default: str | None
    default: Member | None = None  # What an enumeration field starts as; None is a plain 0.

    @property
    def starts_unset(self):
        """Whether this is a text that a new record lacks, as opposed to holding it empty."""
        if self.kind == "Text":
            return self.rule == "Required" and self.declared_default is None
        return self.kind == "Bytes"

    @property
    def is_list(self):
        return self.rule == "Repeated"


@dataclass
class Record(Definition):
    fields: list[Field]  # In tag order.
    enums: list[Enumeration]
    records: list["Record"]

    def with_nested(self):
        for nested in self.records:
            yield from nested.with_nested()
        yield self


@dataclass
class Topic:
    """One .proto file."""

    name: str
    comment: list[str]
    imports: list[str]
    enums: list[Enumeration]
    records: list[Record]  # Each after the records that it holds.

    @property
    def all_records(self):
        return [record for outer in self.records for record in outer.with_nested()]


@dataclass
class MessageId:
    name: str
    number: int
    record: str | None
    marker: bool


@dataclass
class Schema:
    topics: list[Topic]
    ids: list[MessageId] = field(default_factory=list)

    @property
    def records(self):
        return sorted((record for topic in self.topics for record in topic.all_records), key=lambda r: r.path)

    @property
    def messages(self):
        """The ids that can open a frame, in rising order. Two names for one number keep their order."""
        return sorted((message for message in self.ids if not message.marker), key=lambda message: message.number)


class TopicReader:
    """Turns one file's descriptor into a Topic. A `place` is a path in protoc's source information."""

    def __init__(self, descriptor):
        self.descriptor = descriptor
        self.locations = {tuple(location.path): location for location in descriptor.source_code_info.location}

    def read(self):
        file = self.descriptor
        if file.package != PACKAGE or file.syntax not in ("", "proto2"):
            raise SchemaError(f"{file.name}: must be proto2, in the package {PACKAGE}")
        heading = self.locations[(FileDescriptorProto.SYNTAX_FIELD_NUMBER,)].leading_detached_comments
        return Topic(
            name=Path(file.name).stem,
            comment=lines(heading[0]) if heading else [],
            imports=[Path(name).stem for name in file.dependency],
            enums=self.each(self.enumeration, file.enum_type, (FileDescriptorProto.ENUM_TYPE_FIELD_NUMBER,), ""),
            records=self.each(self.record, file.message_type, (FileDescriptorProto.MESSAGE_TYPE_FIELD_NUMBER,), ""),
        )

    def each(self, read, items, place, scope):
        return [read(item, (*place, index), scope + item.name) for index, item in enumerate(items)]

    def named(self, item, place):
        location = self.locations[place]
        return item.name, lines(location.leading_comments), " ".join(lines(location.trailing_comments))

    def enumeration(self, item, place, path):
        members = self.each(self.member, item.value, (*place, EnumDescriptorProto.VALUE_FIELD_NUMBER), "")
        return Enumeration(*self.named(item, place), path, members)

    def member(self, item, place, _path):
        return Member(*self.named(item, place), item.number)

    def record(self, item, place, path):
        scope = path + "."
        fields = self.each(self.field, item.field, (*place, DescriptorProto.FIELD_FIELD_NUMBER), scope)
        enums = self.each(self.enumeration, item.enum_type, (*place, DescriptorProto.ENUM_TYPE_FIELD_NUMBER), scope)
        records = self.each(self.record, item.nested_type, (*place, DescriptorProto.NESTED_TYPE_FIELD_NUMBER), scope)
        return Record(*self.named(item, place), path, sorted(fields, key=lambda f: f.tag), enums, records)

    def field(self, item, place, path):
        if problem := unsupported(item):
            raise SchemaError(f"{self.descriptor.name}: {path}: {problem}")
        default = item.default_value if item.HasField("default_value") else None
        type_path = item.type_name.removeprefix(f".{PACKAGE}.")
        return Field(*self.named(item, place), item.number, KINDS[item.type], RULES[item.label], type_path, default)


def lines(comment):
    return [line.removeprefix(" ") for line in comment.splitlines()]


def unsupported(item):
    kind = KINDS.get(item.type)
    if kind is None:
        return f"the codec has no {FieldDescriptorProto.Type.Name(item.type)}"
    if RULES[item.label] == "Repeated" and kind not in LIST_KINDS:
        return f"the codec has no lists of {kind}"
    if item.options.packed or item.HasField("oneof_index"):
        return "the codec writes no packed lists and has no oneof"
    zeros = [""] if kind in ("Text", "Bytes") else ["", "0", "false"]
    if kind != "Enum" and item.default_value not in zeros:
        return "only an enumeration may have a default other than zero"
    return None


def resolve_enum_defaults(schema):
    """Without a declared default, an optional field takes the first member, as proto2 has it, and a required one 0."""
    owners = [*schema.topics, *schema.records]
    enums = {enum.path: enum for owner in owners for enum in owner.enums}
    for record in schema.records:
        for item in record.fields:
            if item.kind != "Enum":
                continue
            members = enums[item.type_path].members
            if item.declared_default:
                item.default = next(member for member in members if member.name == item.declared_default)
            elif item.rule == "Optional":
                item.default = members[0]


def in_dependency_order(records):
    """Puts each of some sibling records after those that it holds, and otherwise keeps their order."""
    owner = {inner.path: outer for outer in records for inner in outer.with_nested()}
    ordered, seen = [], set()

    def place(record):
        if record.path in seen:
            return
        seen.add(record.path)
        for inner in record.with_nested():
            for item in inner.fields:
                if item.type_path in owner:
                    place(owner[item.type_path])
        record.records = in_dependency_order(record.records)
        ordered.append(record)

    for record in records:
        place(record)
    return ordered


def refuse_recursion(schema):
    """With no record inside itself, no input can drive the codec deeper than the schema goes."""
    holds = {record.path: {item.type_path for item in record.fields} for record in schema.records}
    try:
        graphlib.TopologicalSorter(holds).prepare()
    except graphlib.CycleError as cycle:
        raise SchemaError(f"a record may not contain itself: {' in '.join(cycle.args[1])}") from None


def read_ids(path, records):
    ids = []
    for name, entry in tomllib.loads(path.read_text(encoding="utf-8"))["ids"].items():
        place = f"{path.name}: {name}"
        if unknown := entry.keys() - {"id", "record", "marker"}:
            raise SchemaError(f"{place}: unknown key {min(unknown)}")
        message = MessageId(name, entry.get("id"), entry.get("record"), entry.get("marker", False))
        if message.number not in range(MAX_MESSAGE_ID + 1):
            raise SchemaError(f"{place}: needs an id from 0 to {MAX_MESSAGE_ID}")
        if message.record and message.record not in records:
            raise SchemaError(f"{place}: there is no record {message.record}")
        ids.append(message)
    return ids


def read_schema(descriptor_set, id_table):
    schema = Schema([TopicReader(file).read() for file in descriptor_set.file])
    refuse_recursion(schema)
    resolve_enum_defaults(schema)
    for topic in schema.topics:
        topic.records = in_dependency_order(topic.records)
    schema.ids = read_ids(id_table, {record.path for record in schema.records})
    return schema
