"""The stand-in servers as a program: the ports it prints first, an order answered on its input, the end of its input
and Ctrl-C each ending it at once. Its argument is the build's generated/ folder."""

import json
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

root = Path(__file__).resolve().parents[2]
generated = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else root / "build" / "dev" / "generated"


class ServerProgramTest(unittest.TestCase):
    def start(self, built=generated):
        server = subprocess.Popen(
            [sys.executable, "-B", str(root / "sample" / "server"), "--generated", str(built)],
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

    def test_a_key_folder_without_the_private_key_is_said_and_one_with_another_file_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            built, keys = Path(folder) / "generated", Path(folder) / "keys"
            shutil.copytree(generated / "python", built / "python")
            shutil.copy(generated / "frame_key.txt", built)
            (built / "key_folder.txt").write_text(f"{keys}\n")
            keys.mkdir()
            server = self.start(built)
            server.stdin.close()
            self.assertEqual(server.wait(timeout=10), 0)
            self.assertIn(
                f"{keys / 'script_key.pem'} is missing, so the Lua patches go out unsigned", server.stderr.read()
            )
            (keys / "script_key.pem").write_bytes(bytes(32))
            refused = subprocess.run(
                [sys.executable, "-B", str(root / "sample" / "server"), "--generated", str(built)],
                capture_output=True,
                text=True,
                timeout=60,
            )
            self.assertEqual(refused.returncode, 1)
            self.assertIn(f"{keys / 'script_key.pem'} holds no private key in PEM", refused.stderr)
            self.assertNotIn("Traceback", refused.stderr)

    def test_a_slip_of_its_folders_or_a_key_that_changed_under_the_build_is_refused_before_it_serves(self):
        with tempfile.TemporaryDirectory() as folder:
            top = Path(folder)
            built, keys = top / "generated", top / "keys"
            shutil.copytree(generated / "python", built / "python")
            keys.mkdir()
            (keys / "frame_key.txt").write_text("0123abcd-0000-1111-2222-333344445555\n")
            shutil.copy(keys / "frame_key.txt", built)
            (built / "key_folder.txt").write_text(f"{keys}\n")
            (top / "v1.0.6" / "Pak").mkdir(parents=True)
            (top / "package" / "texts").mkdir(parents=True)
            (top / "package" / "texts" / "ClientDLC.json").write_text("{}")
            (top / "empty").mkdir()
            for arguments, said in [
                (["--generated", top / "gen"], f"--generated {top / 'gen'} is missing"),
                (["--generated", top / "empty"], "is no generated/ folder of a configured client build"),
                (["--generated", built, "--release", top / "www3"], f"--release {top / 'www3'} is missing"),
                (["--generated", built, "--release", top / "v1.0.6"], "is a version folder: give the web folder"),
                (["--generated", built, "--release", top / "package"], "is a package that players install"),
                (["--generated", built, "--release", top / "empty"], "is no web folder"),
            ]:
                with self.subTest(arguments=arguments):
                    refused = subprocess.run(
                        [sys.executable, "-B", str(root / "sample" / "server"), *map(str, arguments)],
                        capture_output=True,
                        text=True,
                        timeout=60,
                        stdin=subprocess.DEVNULL,
                    )
                    self.assertEqual(refused.returncode, 1)
                    self.assertIn(said, " ".join(refused.stderr.split()))
                    self.assertNotIn("unsigned", refused.stderr)
                    self.assertNotIn("Traceback", refused.stderr)
            # Another team's frame key in the folder: the build's clients would not speak with this server.
            (keys / "frame_key.txt").write_text("99999999-0000-1111-2222-333344445555\n")
            refused = subprocess.run(
                [sys.executable, "-B", str(root / "sample" / "server"), "--generated", str(built)],
                capture_output=True,
                text=True,
                timeout=60,
                stdin=subprocess.DEVNULL,
            )
            self.assertEqual(refused.returncode, 1)
            told = " ".join(refused.stderr.split())
            self.assertIn(f"{keys / 'frame_key.txt'} holds another key than the one that the build folder", told)
            self.assertIn("-DBRINDLEMOOR_TAKE_KEYS=ON", told)


if __name__ == "__main__":
    unittest.main()
