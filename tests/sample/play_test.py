"""scripts/play with a copy of the sample whose web server's port it cannot have, or that names none: it says so and
stops before it builds, and the copy's last build and data folder stay as they were. The test holds a port of its own,
never the sample's, so a real play on the machine is left alone; it runs scripts/play from a copy of scripts/ alone,
where a build that it should not start fails at once."""

import hashlib
import os
import shutil
import socket
import subprocess
import tempfile
import unittest
from pathlib import Path

root = Path(__file__).resolve().parents[2]


def snapshot(folder):
    """Every file below the folder with its bytes."""
    return {path.relative_to(folder): path.read_bytes() for path in sorted(folder.rglob("*")) if path.is_file()}


def make_copy(game, web_server):
    """A copy as game.md makes one, as far as scripts/play looks at it, with a build of it already played."""
    (game / "sample" / "build").mkdir(parents=True)
    (game / "sample" / "build" / "__main__.py").write_text("raise SystemExit('the build ran')\n")
    (game / "tools").mkdir()
    (game / "tools" / "pack").write_text("#!/bin/sh\nexit 1\n")
    (game / "tools" / "pack").chmod(0o755)
    (game / "schema").mkdir()
    texts = game / "sample" / "content" / "texts"
    texts.mkdir(parents=True)
    (texts / "BuildInfo.json").write_text(f'{{"BuildVer": "0.1.0", "WebServer": "{web_server}"}}\n')
    for part in ("package/texts/BuildInfo.json", "built/Pak/Table.pak", "www/r/0.1.0/ver", "data/dat/ClientDLC.json"):
        (game / "out" / part).parent.mkdir(parents=True, exist_ok=True)
        (game / "out" / part).write_text(part)


class PlayTest(unittest.TestCase):
    def test_a_taken_or_missing_port_stops_it_before_anything_is_built_or_replaced(self):
        with tempfile.TemporaryDirectory() as name, socket.socket() as holder:
            holder.bind(("127.0.0.1", 0))
            holder.listen()
            port = holder.getsockname()[1]
            checkout = Path(name) / "client"
            (checkout / "scripts").mkdir(parents=True)
            for script in ("play", "common.sh", "setup"):
                shutil.copy2(root / "scripts" / script, checkout / "scripts" / script)
            cases = {
                "taken": (f"http://127.0.0.1:{port}", f"Port {port} on 127.0.0.1 is in use"),
                "no port": ("http://127.0.0.1", "names no web server with a port"),
            }
            for case, (web_server, message) in cases.items():
                with self.subTest(case):
                    game = Path(name) / case.replace(" ", "-")
                    make_copy(game, web_server)
                    before = snapshot(game)
                    run = subprocess.run(
                        [checkout / "scripts" / "play", game],
                        capture_output=True,
                        text=True,
                        timeout=120,
                        env={key: value for key, value in os.environ.items() if key != "PRESET"},
                    )
                    self.assertEqual(run.returncode, 1, run.stderr)
                    self.assertIn(message, run.stderr)
                    self.assertNotIn("the build ran", run.stderr)
                    self.assertEqual(snapshot(game), before)
                    self.assertFalse((checkout / "build").exists(), "scripts/play began a build")

    def test_it_says_that_the_keys_were_made_just_now_only_while_the_folder_holds_those_keys(self):
        with tempfile.TemporaryDirectory() as name:
            top = Path(name)
            checkout = top / "client"
            (checkout / "scripts").mkdir(parents=True)
            for script in ("play", "setup"):
                shutil.copy2(root / "scripts" / script, checkout / "scripts" / script)
            # The client's build is taken as done: only what scripts/play says of its keys is looked at here.
            common = (root / "scripts" / "common.sh").read_text() + "\nbuild() { :; }\n"
            (checkout / "scripts" / "common.sh").write_text(common)
            with socket.socket() as free:
                free.bind(("127.0.0.1", 0))
                port = free.getsockname()[1]
            game = top / "game"
            make_copy(game, f"http://127.0.0.1:{port}")
            keys = top / "keys"
            keys.mkdir()
            for key in ("pack_key.txt", "frame_key.txt", "script_key.pem", "script_key.pub"):
                (keys / key).write_text(f"{key} made here\n")
            generated = checkout / "build" / "release" / "generated"
            generated.mkdir(parents=True)
            (generated / "key_folder.txt").write_text(f"{keys}\n")
            made = f"{keys}\n" + "".join(
                f"{hashlib.sha256((keys / key).read_bytes()).hexdigest()}  {key}\n" for key in sorted(os.listdir(keys))
            )
            environment = {key: value for key, value in os.environ.items() if key != "PRESET"}
            for case, said, unsaid in [
                ("a teammate's folder put in place", f"The game's keys are those in {keys}", "made just now"),
                ("the keys made then", f"The game's keys were made just now in {keys}", "are those in"),
            ]:
                with self.subTest(case):
                    (generated / "keys_made_here.txt").write_text(made)
                    if case.startswith("a teammate"):
                        (keys / "pack_key.txt").write_text("the team's key\n")
                    run = subprocess.run(
                        [checkout / "scripts" / "play", game],
                        capture_output=True,
                        text=True,
                        timeout=120,
                        env=environment,
                    )
                    (keys / "pack_key.txt").write_text("pack_key.txt made here\n")
                    self.assertIn(said, run.stdout)
                    self.assertNotIn(unsaid, run.stdout)
                    self.assertFalse((generated / "keys_made_here.txt").exists())

    def test_the_build_progress_gives_each_share_of_the_steps_as_they_are_counted_then(self):
        status = "[1/6] a\n[2/6] b\n[2/5] c\n[4/5] d\n[5/5] e\nninja: no work to do\nwarning: kept\n"
        shown = subprocess.run(
            ["bash", "-c", f"source {root / 'scripts' / 'common.sh'} && steps_in_tenths"],
            input=status,
            capture_output=True,
            text=True,
            check=True,
        ).stdout
        self.assertEqual(
            shown.splitlines(),
            [
                "Building: 1 of 6 steps done (16%)",
                "Building: 2 of 6 steps done (33%)",
                "Building: 2 of 5 steps done (40%)",
                "Building: 4 of 5 steps done (80%)",
                "Building: 5 of 5 steps done (100%)",
                "warning: kept",
            ],
        )


if __name__ == "__main__":
    unittest.main()
