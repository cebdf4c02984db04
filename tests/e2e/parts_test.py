"""The end-to-end program runs each of its tests as a CTest test of its own, so that CTest balances them by their times
and no two long ones share a part; a part that runs out of its time has named the test that it was in; and a filter in
the environment, as `GTEST_FILTER=... scripts/test e2e` gives every part, leaves out the parts whose test it does not
pick; and, until CTest has times of its own, the parts cost what costs.txt gives their test or suite.

    python3 tests/e2e/parts_test.py build/dev
"""

import json
import os
import signal
import subprocess
import sys
import time
import unittest
from pathlib import Path

BUILD = Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build/dev").resolve()
PROGRAM = BUILD / "bin/test_e2e"
COSTS = Path(__file__).resolve().parent / "costs.txt"
#: How long the program may take to tell of the test that it starts.
PATIENCE_SECONDS = 120


def listed_tests():
    # All of them, also under a filter that `GTEST_FILTER=... scripts/test e2e` gives every test.
    unfiltered = {name: value for name, value in os.environ.items() if name != "GTEST_FILTER"}
    listing = subprocess.run(
        [PROGRAM, "--gtest_list_tests"], capture_output=True, text=True, check=True, env=unfiltered
    ).stdout
    names, suite = [], ""
    for line in listing.splitlines():
        line = line.split("#")[0].rstrip()
        if line and not line.startswith(" "):
            suite = line
        elif line.strip():
            names.append(suite + line.strip())
    return names


def parts():
    """By name, the CTest tests of the program: their command and their properties."""
    shown = subprocess.run(
        ["ctest", "--test-dir", BUILD, "-N", "--show-only=json-v1", "-R", "^e2e/"],
        capture_output=True,
        text=True,
        check=True,
    ).stdout
    found = {}
    for test in json.loads(shown)["tests"]:
        properties = {each["name"]: each["value"] for each in test.get("properties", [])}
        found[test["name"]] = (test.get("command", []), properties)
    return found


def environment(properties, **more):
    env = dict(os.environ)
    env.pop("GTEST_FILTER", None)
    for each in properties.get("ENVIRONMENT", []):
        name, _, value = each.partition("=")
        env[name] = value
    env.update(more)
    return env


class PartsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tests = listed_tests()
        cls.parts = parts()

    def test_each_test_is_a_part_of_its_own_that_runs_it_alone(self):
        self.assertGreater(len(self.tests), 100)
        self.assertEqual(len(set(self.tests)), len(self.tests))
        for name in self.tests:
            with self.subTest(name):
                command, properties = self.parts[f"e2e/{name}"]
                self.assertEqual(Path(command[0]), PROGRAM)
                self.assertIn(f"--gtest_filter={name}", command)
                self.assertGreater(properties["TIMEOUT"], 0)
                self.assertEqual(properties["PROCESSORS"], 2)
        programs = {name for name, (command, _) in self.parts.items() if command and Path(command[0]) == PROGRAM}
        self.assertEqual(programs, {f"e2e/{name}" for name in self.tests})

    def test_each_part_costs_the_seconds_of_its_test_or_its_suite_and_the_longest_starts_first(self):
        figures = dict(line.split() for line in COSTS.read_text().splitlines() if line and not line.startswith("#"))
        self.assertIn("*", figures)
        for name in self.tests:
            # "Prefix/Suite.Name/Parameter": the prefix of an instantiation is no part of the suite's name.
            bare = name.split("/", 1)[1] if "/" in name.split(".")[0] else name
            expected = figures.get(bare, figures.get(bare.split(".")[0], figures["*"]))
            with self.subTest(name):
                self.assertEqual(self.parts[f"e2e/{name}"][1]["COST"], float(expected))
        self.assertEqual(
            max(properties.get("COST", 0) for _, properties in self.parts.values()),
            max(float(figure) for figure in figures.values()),
        )

    def test_a_part_cut_off_in_its_test_has_named_it(self):
        name = self.tests[0]
        command, properties = self.parts[f"e2e/{name}"]
        process = subprocess.Popen(
            command,
            env=environment(properties),
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL,
            start_new_session=True,
        )
        told = b""
        try:
            deadline = time.monotonic() + PATIENCE_SECONDS
            while b"\n" not in told and time.monotonic() < deadline:
                told += process.stdout.read1(256)
        finally:
            # Cut off as CTest cuts a part whose time is up.
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            process.stdout.close()
        self.assertEqual(told.split(b"\n")[0].decode(), f"Running {name}")

    def test_a_filter_in_the_environment_leaves_out_the_parts_whose_test_it_does_not_pick(self):
        name = self.tests[0]
        suite = name.split(".")[0]
        command, properties = self.parts[f"e2e/{name}"]
        for given in ("NoSuchTest.*", f"{suite}.*-{name}", f"-{suite}.*"):
            with self.subTest(given):
                done = subprocess.run(
                    command, env=environment(properties, GTEST_FILTER=given), capture_output=True, text=True
                )
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertIn("leaves out the tests of the command line", done.stdout)


if __name__ == "__main__":
    unittest.main()
