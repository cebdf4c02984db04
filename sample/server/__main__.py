"""The sample's stand-in servers, on loopback.

    python3 sample/server --generated build/dev/generated

The first line printed holds the ports, as JSON. Each line of input is then an order (see orders.py), which is answered
by one line. The program ends with its input, and so with whoever started it.
"""

import argparse
import asyncio
import json
import sys
from pathlib import Path


def say(answer):
    print(json.dumps(answer), flush=True)


async def serve(secret):
    # These need the generated records, whose place is known only now.
    from game import GameServer
    from orders import Orders

    game = GameServer(secret)
    say({"game": await game.listen()})
    orders = Orders(game)
    while line := await asyncio.to_thread(sys.stdin.readline):
        say(await orders.obey(line))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--generated", type=Path, required=True, help="the folder generated/ of the client's build")
    generated = parser.parse_args().generated
    sys.path.append(str(generated / "python"))
    asyncio.run(serve((generated / "frame_key.txt").read_text().strip()))


main()
