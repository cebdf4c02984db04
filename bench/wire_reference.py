"""Has protoc generate libprotobuf's classes for some records, as the reference of wire_bench.cpp.

    wire_reference.py PROTOC DESCRIPTOR_SET OUTPUT_FOLDER RECORD...

They go in one file and in the package Reference, with only the records that they need: the whole schema would take
minutes to compile, and its names are taken.
"""

import subprocess
import sys
from pathlib import Path

from google.protobuf.descriptor_pb2 import FileDescriptorSet

protoc, shipped, folder, *wanted = sys.argv[1:]
topics = FileDescriptorSet.FromString(Path(shipped).read_bytes()).file
messages = {message.name: message for topic in topics for message in topic.message_type}

result = FileDescriptorSet()
reference = result.file.add(name="wire_reference.proto", package="Reference")
reference.enum_type.extend(enum for topic in topics for enum in topic.enum_type)
while wanted:
    if message := messages.pop(wanted.pop(), None):
        for field in (field for owner in (message, *message.nested_type) for field in owner.field if field.type_name):
            field.type_name = field.type_name.replace(".Protocol.", ".Reference.", 1)
            wanted.append(field.type_name.split(".")[2])
        reference.message_type.append(message)

descriptors = Path(folder) / "wire_reference.pb"
descriptors.write_bytes(result.SerializeToString())
subprocess.run([protoc, f"--descriptor_set_in={descriptors}", f"--cpp_out={folder}", reference.name], check=True)
