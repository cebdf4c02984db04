"""The sample's stand-in servers, on loopback.

    python3 sample/server --generated build/release/generated [--release WEB] [--silence-seconds S]

WEB is the update that `sample/build --release` laid out, which the web server hands out. The first line printed holds
the ports of the game and web servers, as JSON: {"game": 50001, "web": 50002}. Each line of input is then an order (see orders.py), which is answered
by one line. The program ends with its input, and so with whoever started it, or at once with Ctrl-C.
"""

import argparse
import asyncio
import json
import os
import sys
import threading
from pathlib import Path

from cryptography.exceptions import UnsupportedAlgorithm
from cryptography.hazmat.primitives import serialization

# The key folder's names and checks are the packer's, beside this folder in the checkout.
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from packer import keys  # noqa: E402


#: A client pings every few seconds: one that sends nothing for this long has stopped answering, though its socket may
#: stay open.
SILENCE_SECONDS = 15


def say(answer):
    print(json.dumps(answer), flush=True)


def read_orders(loop, lines):
    """Hands each line of input to the loop, and None at its end."""
    for line in iter(sys.stdin.readline, ""):
        loop.call_soon_threadsafe(lines.put_nowait, line)
    loop.call_soon_threadsafe(lines.put_nowait, None)


async def serve(secret, release, script_key, web_port, silence_seconds):
    # These need the generated records, whose place is known only now.
    from game import GameServer
    from orders import Orders
    from web import WebServer

    game = GameServer(secret)
    game.silence_seconds = silence_seconds or None
    game_port = await game.listen()
    site = WebServer(release, script_key, game_port, web_port)
    game.tokens = site.tokens
    say({"game": game_port, "web": await site.listen()})
    orders = Orders(game, site)
    # A thread of its own waits for the input: the loop would wait for one of its own threads to see a line before it
    # ended, so that Ctrl-C ended nothing until the next line came.
    lines = asyncio.Queue()
    threading.Thread(target=read_orders, args=(asyncio.get_running_loop(), lines), daemon=True).start()
    while (line := await lines.get()) is not None:
        say(await orders.obey(line))


def read_script_key(generated):
    """The game's private key, which signs the Lua patches: that of the key folder that the client's build names, whose
    public half the sample's build puts into every package. Without it the patches go out unsigned, and say so."""
    record = generated / "key_folder.txt"
    if not record.exists():
        print(f"sample/server: {record} is missing, so the Lua patches go out unsigned", file=sys.stderr)
        return None
    folder = Path(record.read_text(encoding="utf-8").strip())
    key = folder / keys.SCRIPT_KEY
    if not key.exists():
        # A folder that keeps the game's other keys has lost the team's: the patches would be refused by every player.
        if keys.holds_keys(folder):
            raise ValueError(str(keys.lost_key(folder, [keys.SCRIPT_KEY])))
        print(f"sample/server: {key} is missing, so the Lua patches go out unsigned", file=sys.stderr)
        return None
    data = key.read_bytes()
    try:
        serialization.load_pem_private_key(data, password=None)
    except (ValueError, TypeError, UnsupportedAlgorithm):
        raise ValueError(
            f"{key} holds no private key in PEM, as the key folder's script_key.pem is: put the team's back there"
        ) from None
    keys.check_owner_only(key)
    # Beside the public half that the packages hold, the private half must be its own: another would sign what every
    # player refuses.
    if (folder / keys.SCRIPT_PUBLIC_KEY).exists():
        keys.script_pair(folder)
    return data


def check_arguments(generated, release):
    """Refuses, before anything is served, a --generated that is no configured client build's and a --release that is
    no web folder of a release, as a slip of the name or a version folder given in its place."""
    if not generated.is_dir():
        state = "a file" if generated.exists() else f"missing (looked for from {Path.cwd()})"
        raise ValueError(
            f"--generated {generated} is {state}: give the generated/ folder of the client's build, as"
            " build/release/generated, by its path from here or its whole path"
        )
    if not (generated / keys.BUILD_RECORD).is_file() or not (generated / keys.FRAME_KEY).is_file():
        raise ValueError(
            f"--generated {generated} is no generated/ folder of a configured client build: it has no"
            f" {keys.BUILD_RECORD} and {keys.FRAME_KEY}. Give the build's own, as build/release/generated"
        )
    if release is None:
        return
    wanted = (
        "give the web folder of a release, which sample/build --release or tools/pack release wrote (its r/ holds the"
        " server info), as out/www or www2"
    )
    if not release.is_dir():
        state = "a file" if release.exists() else f"missing (looked for from {Path.cwd()})"
        raise ValueError(f"--release {release} is {state}: {wanted}")
    if not any(release.glob("r/*/ver")):
        if (release / "texts" / "ClientDLC.json").is_file():
            kind = "a package that players install"
        elif (release / "Pak").is_dir() or any((release / pack).is_dir() for pack in ("LuaScripts", "Table", "Mendo")):
            kind = "a version folder"
        else:
            kind = "no web folder: it has no server info r/<app version>/ver"
        raise ValueError(f"--release {release} is {kind}: {wanted}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--generated", type=Path, required=True, help="the folder generated/ of the client's build")
    parser.add_argument("--release", type=Path, help="the update that the web server hands out")
    parser.add_argument("--web-port", type=int, default=0, help="the web server's port; any free one by default")
    parser.add_argument(
        "--silence-seconds",
        type=float,
        default=SILENCE_SECONDS,
        help=f"how long a client may send nothing before its connection counts as lost ({SILENCE_SECONDS:g} s by "
        "default); 0 for as long as it likes",
    )
    options = parser.parse_args()
    generated = options.generated
    try:
        check_arguments(generated, options.release)
        keys.check_taken(generated)
    except (OSError, UnicodeError, ValueError, keys.KeyFolderError) as error:
        sys.exit(f"sample/server: {error}")
    sys.path.append(str(generated / "python"))
    try:
        script_key = read_script_key(generated)
        secret = (generated / "frame_key.txt").read_text().strip()
    except (OSError, UnicodeError, ValueError, keys.KeyFolderError) as error:
        sys.exit(f"sample/server: {error}")
    try:
        asyncio.run(serve(secret, options.release, script_key, options.web_port, options.silence_seconds))
    except KeyboardInterrupt:
        # Ctrl-C ends the servers at once. The thread still waiting for a line holds the input, which a normal exit
        # would wait to close.
        sys.stdout.flush()
        os._exit(130)


main()
