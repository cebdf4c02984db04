"""The stand-in servers as a program: the ports it prints first, an order answered on its input, the end of its input
and Ctrl-C each ending it at once. Its argument is the build's generated/ folder."""

import json
import signal
import subprocess
import sys
import unittest
from pathlib import Path

root = Path(__file__).resolve().parents[2]
generated = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else root / "build" / "dev" / "generated"


class ServerProgramTest(unittest.TestCase):
    def start(self):
        server = subprocess.Popen(
            [sys.executable, "-B", str(root / "sample" / "server"), "--generated", str(generated)],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
        )
        self.addCleanup(server.kill)
        ports = json.loads(server.stdout.readline())
        self.assertEqual(sorted(ports), ["game", "web"])
        return server

    def test_its_input_ends_it(self):
        server = self.start()
        server.stdin.close()
        self.assertEqual(server.wait(timeout=10), 0)

    def test_ctrl_c_ends_it_at_once_while_its_input_stays_open(self):
        server = self.start()
        server.stdin.write("no such order\n")
        server.stdin.flush()
        self.assertTrue(server.stdout.readline())
        server.send_signal(signal.SIGINT)
        self.assertEqual(server.wait(timeout=10), 130)
        self.assertNotIn("Traceback", server.stderr.read())


if __name__ == "__main__":
    unittest.main()
