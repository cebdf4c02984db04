"""What tools/wire refuses, and the Python module that it makes. Takes the tool's folder and the generated folder."""

import sys
import tempfile
import unittest
from pathlib import Path

TOOL, GENERATED = sys.argv[1:]
sys.path[:0] = [TOOL, f"{GENERATED}/python"]

import wire
from generate import generate
from schema import SchemaError


def generate_from(definitions, ids=""):
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        (folder / "topic.proto").write_text(f'syntax = "proto2"; package Protocol; {definitions}')
        (folder / "messages.toml").write_text(f"[ids]\n{ids}")
        return generate("protoc", folder)


class GeneratorTest(unittest.TestCase):
    def test_what_the_codec_would_misread_is_refused(self):
        for definitions, ids, complaint in [
            ("message A { optional group G = 1 { optional int32 x = 2; } }", "", "A.g: the codec has no TYPE_GROUP"),
            ("enum E { Z = 0; } message A { repeated E x = 1; }", "", "no lists of Enum"),
            ("message A { repeated bytes x = 1; }", "", "no lists of Bytes"),
            ("message A { repeated int32 x = 1 [packed = true]; }", "", "packed"),
            ("message A { optional int32 x = 1 [default = 5]; }", "", "default other than zero"),
            ('message A { optional string x = 1 [default = "0"]; }', "", "default other than zero"),
            ("message A { optional B b = 1; } message B { repeated A a = 1; }", "", "may not contain itself"),
            ("message A {}", 'X = { id = 1, record = "B" }', "X: there is no record B"),
            ("message A {}", 'X = { id = 1, recrod = "A" }', "unknown key recrod"),
            ("message A {}", "X = { id = 65536 }", "needs an id"),
        ]:
            with self.subTest(complaint), self.assertRaisesRegex(SchemaError, complaint):
                generate_from(definitions, ids)

    def test_a_nested_type_does_not_hide_the_one_that_is_meant(self):
        files = generate_from(
            "message B {} message A { message B {} optional B own = 1; optional .Protocol.B far = 2; }"
        )
        self.assertIn(b"Ref<Protocol::B> far;", files["protocol/records/topic.h"])

    def test_the_python_module_pairs_ids_with_records(self):
        reply = wire.RECORDS[wire.ID(10008).name](error=wire.ErrorCode.Value("SUCCESS"), did=3)
        self.assertEqual(reply.SerializeToString(), bytes.fromhex("0800 1003"))
        self.assertIs(wire.RECORDS["INFI_DEL_CARD_REP"], wire.InfiDelCardResponse)


unittest.main(argv=sys.argv[:1])
