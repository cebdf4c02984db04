"""Generates everything that comes from the wire schema. Below the output folder:

    protocol/records/<topic>.h, .cpp   the records of each .proto file and their layouts
    protocol/records/catalogue.cpp     the lists of all records and all messages
    protocol/records/message_ids.inc   the enumerators of MessageIdentifiers::ID
    Message/pack_msg                   the descriptor set, from which scripts' messages are built
    python/wire.py, *_pb2.py           the same records and ids for the stand-in server

A file whose content stays the same is not touched, so a change to one topic recompiles only what uses it.
"""

import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

import jinja2
from google.protobuf.descriptor_pb2 import FileDescriptorSet

import cpp
from schema import SchemaError, read_schema

TEMPLATES = Path(__file__).parent / "templates"


def run_protoc(protoc, folder):
    """Answers the descriptor set, with the sources' comments, and the Python modules by file name."""
    with tempfile.TemporaryDirectory() as temporary:
        descriptors = Path(temporary) / "descriptors"
        options = [f"-I{folder}", "--include_source_info", f"-o{descriptors}", f"--python_out={temporary}"]
        if subprocess.run([protoc, *options, *sorted(folder.glob("*.proto"))], check=False).returncode != 0:
            raise SchemaError("protoc refused the schema")
        modules = {path.name: path.read_bytes() for path in Path(temporary).glob("*.py")}
        return FileDescriptorSet.FromString(descriptors.read_bytes()), modules


def packaged(descriptor_set):
    """The descriptor set as it ships: without comments and other things that the client never reads."""

    def strip(messages):
        for message in messages:
            strip(message.nested_type)
            for field in message.field:
                field.ClearField("json_name")

    shipped = FileDescriptorSet(file=descriptor_set.file)
    for file in shipped.file:
        file.ClearField("source_code_info")
        strip(file.message_type)
    return shipped.SerializeToString()


def rendered(schema):
    environment = jinja2.Environment(
        loader=jinja2.FileSystemLoader(TEMPLATES),
        undefined=jinja2.StrictUndefined,
        trim_blocks=True,
        lstrip_blocks=True,
        keep_trailing_newline=True,
    )
    environment.filters.update(cpp.FILTERS)

    def render(template, **values):
        return environment.get_template(template + ".jinja").render(schema=schema, **values).encode()

    for topic in schema.topics:
        yield f"protocol/records/{topic.name}.h", render("topic.h", topic=topic)
        yield f"protocol/records/{topic.name}.cpp", render("topic.cpp", topic=topic)
    yield "protocol/records/catalogue.cpp", render("catalogue.cpp")
    yield "protocol/records/message_ids.inc", render("message_ids.inc")
    yield "python/wire.py", render("wire.py")


def generate(protoc, folder):
    """Answers every output's content by its path."""
    descriptor_set, modules = run_protoc(protoc, folder)
    files = dict(rendered(read_schema(descriptor_set, folder / "messages.toml")))
    files["Message/pack_msg"] = packaged(descriptor_set)
    files.update({f"python/{name}": content for name, content in modules.items()})
    return files


def write_if_changed(path, content):
    if not path.exists() or path.read_bytes() != content:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("schema", type=Path, help="the folder of .proto files and messages.toml")
    parser.add_argument("output", type=Path)
    parser.add_argument("--protoc", default="protoc")
    arguments = parser.parse_args()
    try:
        files = generate(arguments.protoc, arguments.schema)
    except SchemaError as error:
        sys.exit(f"{arguments.schema}: {error}")
    for name, content in files.items():
        write_if_changed(arguments.output / name, content)


if __name__ == "__main__":
    main()
