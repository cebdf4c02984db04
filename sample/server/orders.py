"""What a test can tell the server. An order is a method's name and, as a JSON object, its arguments:

    push {"id": 25015, "record": {"overtime": 30}}

The answer is {"result": ...} or {"error": "..."}. Records are in protobuf's JSON form, with the schema's field names.
Where an order takes `connection`, that counts the open connections from the oldest; the default is the newest.
"""

import asyncio
import base64
import hashlib
import io
import json
import random
import zipfile

import frames
import hostile
import wire
from google.protobuf import json_format
from topics import battle, tower
from topics.battle import Settings, Step
from topics.holdings import holdings_of_player
from web import Mishap
from websocket import NORMAL_CLOSE
from wire import ID

PATIENCE_SECONDS = 30


async def until(condition):
    async with asyncio.timeout(PATIENCE_SECONDS):
        while not condition():
            await asyncio.sleep(0.002)


def describe(request):
    record = request.record
    as_json = None if record is None else json_format.MessageToDict(record, preserving_proto_field_name=True)
    return vars(request) | {"record": as_json}


def _zip(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, text in entries.items():
            archive.writestr(name, text)
    return buffer.getvalue()


class Orders:
    def __init__(self, game, web=None):
        self._game = game
        self._web = web

    async def obey(self, line):
        name, _, arguments = line.strip().partition(" ")
        try:
            result = getattr(self, name)(**json.loads(arguments or "{}"))
            return {"result": await result if asyncio.iscoroutine(result) else result}
        except Exception as failure:
            return {"error": f"{name}: {failure!r}"}

    # Sending.

    def push(self, id, record=None, order=None, connection=-1):
        kind = frames.record_class(id)
        self._game.connections[connection].send(id, kind and json_format.ParseDict(record or {}, kind()), order)

    def announce(self, id, content, circleTimes=1, connection=-1):
        """A scrolling announcement, shown `circleTimes` times."""
        record = {"id": id, "content": content, "circleTimes": circleTimes}
        self.push(ID.ANNOUNCE_LAMP_PUSH, record, connection=connection)

    def withdraw(self, id, connection=-1):
        """Takes back the scrolling announcement with that id."""
        self.push(ID.ANNOUNCE_LAMP_CANCEL, {"id": id}, connection=connection)

    def push_frame(self, hex, connection=-1):
        """Any bytes as one WebSocket message."""
        self._game.connections[connection].send_frame(bytes.fromhex(hex))

    def push_hostile(self, ids, seed, count=1, connection=-1):
        """`count` well-formed messages of the ids, picked at random, with hostile values in their records (hostile.py).
        The same seed sends the same messages. Answers with each one's id and size."""
        rng = random.Random(seed)
        sent = []
        for _ in range(count):
            message_id = rng.choice(ids)
            kind = frames.record_class(message_id)
            record = kind and hostile.record(kind, rng.getrandbits(64))
            self._game.connections[connection].send(message_id, record)
            sent.append([message_id, len(record.data) if record else 0])
        return sent

    def push_bytes(self, hex, count=1, connection=-1):
        """Any bytes, without WebSocket framing."""
        self._game.connections[connection].socket.writer.write(bytes.fromhex(hex) * count)

    def close(self, status=NORMAL_CLOSE, after=(), connection=-1):
        """`after` is a burst of pushes that come right before the close."""
        for message in after:
            self.push(**message, connection=connection)
        self._game.connections[connection].socket.close(status)

    def cut(self, connection=-1, user=None):
        """Cuts a connection off without a word: the newest, the one counted by `connection`, or the newest of the
        account `user`."""
        if user is not None:
            found = self._game.connection_of(user)
            if found is None:
                raise LookupError(f"{user} has no connection")
            found.socket.cut()
            return
        self._game.connections[connection].socket.cut()

    # What happens to the next `count` messages of an id that the server sends.

    def drop(self, id, count=1):
        """It takes its order number, and is lost."""
        self._game.mishaps.replies[id] += [("drop", None)] * count

    def repeat(self, id, count=1):
        """It goes out twice, with one order number."""
        self._game.mishaps.replies[id] += [("repeat", None)] * count

    def skip(self, id, count=1):
        """It leaves an order number out."""
        self._game.mishaps.replies[id] += [("skip", None)] * count

    def delay(self, id, seconds=None, count=1):
        """Without a time, it waits for `release`."""
        self._game.mishaps.replies[id] += [("delay", seconds)] * count

    def release(self):
        self._game.release()

    def cut_at(self, id, after=0):
        """After `after` of them, the next message of the id takes its order number and is lost, and the connection
        is cut in its place, as a link that fails while it is under way."""
        self._game.mishaps.replies[id] += [(None, None)] * after + [("cut", None)]

    def lag(self, id, seconds, after=0):
        """After `after` of them, the next message of the id and all that follow it on its connection are held back
        for so many seconds, in order, as a slow link holds them."""
        self._game.mishaps.replies[id] += [(None, None)] * after + [("lag", seconds)]

    def repeat_after(self, id, after=0):
        """After `after` of them, the next message of the id goes out twice, with one order number."""
        self._game.mishaps.replies[id] += [(None, None)] * after + [("repeat", None)]

    # What happens to the next requests of an id on their way in.

    def cut_request(self, id, after=0):
        """After `after` of them, the next request of the id is lost with the connection, which is cut."""
        self._game.mishaps.arrivals[id] += [(None, None)] * after + [("cut", None)]

    def lag_requests(self, id, seconds, after=0):
        """After `after` of them, the next request of the id and all that follow it on its connection wait so many
        seconds before they are answered, in order."""
        self._game.mishaps.arrivals[id] += [(None, None)] * after + [("lag", seconds)]

    def repeat_request(self, id, after=0):
        """After `after` of them, the next request of the id arrives twice, as a client that sent it again would."""
        self._game.mishaps.arrivals[id] += [(None, None)] * after + [("repeat", None)]

    def calm(self):
        """Ends every mishap still planned for messages and requests, and answers with how many there were."""
        mishaps = self._game.mishaps
        planned = [queue for kind in (mishaps.replies, mishaps.requests, mishaps.arrivals) for queue in kind.values()]
        left = sum(1 for queue in planned for mishap, _ in queue if mishap is not None)
        for queue in planned:
            queue.clear()
        return left

    def resend(self, on=True):
        """On a resuming request (entering the game, or a logic or battle reconnection), the messages of its channel
        that the client has not accepted go out again before the answer, and so do those that found the account without
        a connection; the answer, which tells where things stand now, comes last. Off, the answer alone tells it."""
        self._game.mishaps.resend = on

    # What happens to the next `count` requests of an id.

    def ignore(self, id, count=1):
        self._game.mishaps.requests[id] += [("ignore", None)] * count

    def reject(self, id, error="BAND_MESSAGE", count=1):
        """It is answered by a common error, given by name or number."""
        self._game.mishaps.requests[id] += [("reject", error)] * count

    def refuse(self, id, error="BATTLE_NOT_EXIST", count=1):
        """It is answered by its own reply, which carries that error, given by name or number."""
        self._game.mishaps.requests[id] += [("refuse", error)] * count

    # Until told otherwise.

    def handshake(self, mode):
        """A held handshake waits for the next mode, so that a test can act while the client is still connecting."""
        if mode not in ("accept", "refuse", "stall", "hold"):
            raise ValueError(mode)
        self._game.mishaps.handshake = mode

    def clock_zone(self, hours):
        """The zone that the server's clock gives from now on, in hours east of Greenwich."""
        self._game.clock_zone = int(hours)

    def silence(self, on=True):
        """No request is answered."""
        self._game.mishaps.silent = on

    # Questions.

    async def received(self, id=None, count=0):
        """The requests so far, or those of one id, once there are at least `count`."""

        def matching():
            return [request for request in self._game.received if id in (None, request.id)]

        await until(lambda: len(matching()) >= count)
        return [describe(request) for request in matching()]

    def decks(self, user):
        """The decks that the server keeps for the account, as the enter-game reply would list them."""
        holdings = self._game.players[user].holdings
        if holdings is None:
            return []
        library = holdings.deck_library()
        return [json_format.MessageToDict(deck, preserving_proto_field_name=True) for deck in library.decks]

    def holdings(self, user):
        """What the account owns that the mail can give: its gold, the copies of each card, and the letters whose gifts
        it has taken."""
        player = self._game.players[user]
        holdings = player.holdings
        if holdings is None:
            return {"gold": player.gold, "cards": {}, "taken": []}
        cards = {str(card): count for card, count in holdings.cards.items()}
        return {"gold": player.gold, "cards": cards, "taken": sorted(holdings.taken_mail)}

    def tower(self, user):
        """Where the account's run through the tower stands: its state's name, its level and whether it was entered, its
        choices, its silver, deck and treasures, and what it bought."""
        run = self._game.players[user].tower
        if run is None:
            return {}
        state = wire.EInfiState.Name(run.state)
        return {
            "state": state,
            "level": run.level,
            "entered": run.entered,
            "silver": run.silver,
            "job": run.job,
            "hero": run.hero,
            "difficulty": run.difficulty,
            "cards": list(run.cards),
            "spellEquips": [treasure for _, treasure in run.spells],
            "souls": [treasure for _, treasure in run.souls],
            "refreshes": run.refreshes,
            "bought": [list(purchase) for purchase in run.bought],
        }

    def tower_climbed(self, user, level, job=1, hero=1, difficulty=1):
        """Puts the account's run on the map at that level (an index of the tower's levels), with the class, hero and
        difficulty chosen, as a run that has climbed there and passed it; the client sees it at its next entry."""
        if not 0 <= level < len(tower.LEVELS):
            raise ValueError(f"no level {level}; the tower has {len(tower.LEVELS)}")
        tower.run_of_player(self._game.players[user]).climbed_to(level, job, hero, difficulty)

    def stages_passed(self, user, stages):
        """Counts the stages as passed by the account, as won or seen, so that the map opens on as far as they reach at
        its next entry; answers every stage that it has passed."""
        holdings = holdings_of_player(self._game.players[user])
        for stage in stages:
            holdings.pass_stage(stage)
        return list(holdings.passed_stages)

    async def connections(self, count=None):
        """How many are open; with `count`, once it is that many."""
        await until(lambda: count in (None, len(self._game.connections)))
        return len(self._game.connections)

    # Battles: what the next one is made with, and the truth of one under way.

    def battle_seed(self, seed):
        """The seed of the rules and of the server's side in the battles made from now on."""
        self._game.battle_settings.seed = int(seed)

    def battle_scenario(self, name):
        """How the battles made from now on are set up: one of `Settings.SCENARIOS`."""
        if name not in Settings.SCENARIOS:
            raise ValueError(f"no scenario {name}; there are {', '.join(Settings.SCENARIOS)}")
        self._game.battle_settings.scenario = name

    def battle_side(self, side=None):
        """The player's side in the battles against the server made from now on, 1 or 2, in any scenario; none
        goes back to the scenario's own."""
        if side not in (None, 1, 2):
            raise ValueError(f"no side {side}; a battle has sides 1 and 2")
        self._game.battle_settings.side = side

    def battle_match_life(self, life=None):
        """The life that both heroes begin with in the battles between two players made from now on, in any scenario;
        none goes back to the scenario's own."""
        if life is not None and int(life) < 1:
            raise ValueError(f"a hero begins with some life, not {life}")
        self._game.battle_settings.match_life = None if life is None else int(life)

    def battle_match_board(self, side=None):
        """The side that begins the battles between two players made from now on with a unit on each of its six
        slots, awake, so that the first fight ends the battle on the board for a hero of little life; none for empty
        boards."""
        if side not in (None, 1, 2):
            raise ValueError(f"no side {side}; a battle has sides 1 and 2")
        self._game.battle_settings.match_board = side

    def battle_cards(self, cards=None, enemy=None, draws=1, hurt=0, hero=None):
        """The player's cards in the battles against the server made from now on, dealt in this order, and the hero
        that plays them; none goes back to the player's deck. See `Settings.choose_cards`."""
        self._game.battle_settings.choose_cards(cards, enemy, draws, hurt, hero)

    def battle_refuse(self, count=1, user=None):
        """The next `count` moves of the account's side in its battle under way are refused, as moves that break the
        rules are, whatever they are."""
        room = self._room(user)
        seat = room.seat_of(user or self._game.connections[-1].user)
        if seat is None:
            raise LookupError(f"{user} has no seat in the battle")
        room.duel.refusals[seat.side] = int(count)

    def battle_opponent_passes(self, on=True, user=None):
        """The server's side does nothing in its rounds, from now on and in the account's battle under way."""
        self._game.battle_settings.passes = on
        room = self._room(user, required=False)
        if room and room.opponent:
            room.opponent.passes = on

    def battle_state(self, user=None):
        """The account's battle as the rules know it: the round, each side's board (slots with card ids, attack and
        life), hand, mana, life and hero skill, the result by side, and each seat's side, step, whether it has ended
        the show of the last fight, whether the battle's end waits to be told to its player, who was away, and how many
        of its deployments its count-down ended."""
        room = self._room(user)
        seats = {
            seat.user: dict(
                side=seat.side,
                step=Step.Name(seat.step),
                token=seat.token,
                shown=seat.shown,
                penalties=seat.penalties,
                untold=seat.untold_end is not None,
            )
            for seat in room.seats
        }
        return room.duel.truth() | dict(seats=seats, roomType=room.room_type, quit=room.quit, left=room.left)

    def match_queue(self):
        """The accounts that wait for an opponent, oldest first, by the name of the room type."""
        return {
            wire.RoomType.Name(room_type): [connection.user for connection, _ in queue]
            for room_type, queue in self._game.match_queue.items()
        }

    def battle_return_seconds(self, seconds):
        """How long a battle between two players waits for one whose connection has gone, from now on."""
        battle.RETURN_SECONDS = seconds

    def battle_thinking_seconds(self, seconds):
        """How long a player has for the swap and for each deployment of the battles' steps begun from now on."""
        if int(seconds) <= 0:
            raise ValueError(f"a player is given some whole seconds, not {seconds}")
        battle.THINKING_SECONDS = int(seconds)
        battle.THINKING_TIME = battle.THINKING_SECONDS * battle.TICKS_PER_SECOND

    def silence_seconds(self, seconds=None, user=None):
        """How long a connection may send nothing before it counts as lost, from now on; none for as long as it likes.
        With `user`, only that account's connections are watched: a client whose frames a test steps keeps its own
        clock, and pings by it, however slowly the machine lets the frames go by the wall clock that the watch reads."""
        if seconds is not None and float(seconds) <= 0:
            raise ValueError(f"a connection is given some time, not {seconds}")
        self._game.silence_seconds = None if seconds is None else float(seconds)
        self._game.silence_watched = None if seconds is None else user

    def _room(self, user, required=True):
        if user is None:
            user = self._game.connections[-1].user if self._game.connections else ""
        room = self._game.players[user].battle if user in self._game.players else None
        if required and (room is None or room.duel is None):
            raise LookupError(f"{user} has no battle")
        return room

    def web_reset(self):
        """Ends every order below; scripts, requests and uploads are kept."""
        self._web.reset()

    def web_fail(self, path, status=500, count=1):
        """The next `count` requests whose path starts with `path` are answered with that status."""
        self._web.mishaps.append(Mishap(path, count, status=status))

    def web_cut(self, path, after, count=1):
        """The next `count` bodies of files whose path starts with `path` end after `after` bytes."""
        self._web.mishaps.append(Mishap(path, count, cut_after=after))

    def web_ignore_range(self, on=True):
        """Files are then sent whole with 200, whatever range is asked."""
        self._web.ignore_range = on

    def web_state(self, state=""):
        """The server state in the server info and the upload gate, such as "maintain1"; empty for none."""
        self._web.state = state

    def web_info(self, **fields):
        """Fields that the server info adds from now on, or changes, such as {"ENABLE_GAMELOGGER": "1"}: the client
        merges them into its static configuration."""
        self._web.info.update(fields)

    def web_replace(self, name, hex=None, entries=None, relist=True):
        """Serves other bytes for a file of the content folder: `hex`, or a zip of `entries` (names to texts), such as
        {"../outside.txt": "x"}. With `relist` the patch list and the server info give their size and digest."""
        contents = bytes.fromhex(hex) if entries is None else _zip(entries)
        self._web.replace(name, contents, relist)

    def web_answer(self, path, text):
        """The text that the binding post `path` answers with from now on."""
        self._web.binding.answers[path] = text

    def web_store(self, result=1, text=None):
        """What order checks at the store answer from now on: {"result": result}, or `text` as it stands."""
        self._web.store_result = result if text is None else text

    def web_accounts(self):
        """The accounts by name, with the MD5 texts of their passwords."""
        return self._web.accounts

    def web_script(self, name, source, signed=True, tampered=False):
        """A Lua script that "/lua?k=name" hands out, signed with the sample's key unless told otherwise."""
        self._web.add_script(name, source, signed, tampered)

    def push_client_script(self, source, signed=True, tampered=False, connection=-1):
        """The game server's client script, signed with the sample's key unless told otherwise."""
        script = self._web.signed_script(source, signed, tampered).decode()
        self.push(ID.CLIENT_LUA_RESPONSE, {"lua": script}, connection=connection)

    async def web_down(self):
        await self._web.down()

    async def web_up(self):
        await self._web.up()

    def web_requests(self, path=""):
        """The requests so far whose path starts with `path`, oldest first."""
        return [vars(request) for request in self._web.requests if request.path.startswith(path)]

    def web_account(self, name, password):
        """An account that "/logindev" lets in with the MD5 text of this password, as the login window posts it."""
        self._web.accounts[name] = hashlib.md5(password.encode()).hexdigest().upper()

    def web_pay_dev_key(self, key):
        """The signing key of sandbox orders, which the client's static configuration must share."""
        self._web.pay_dev_key = key

    def web_tokens(self):
        """The login token handed out last, by user id."""
        return dict(self._web.tokens)

    def web_charges(self):
        """The analytics charge reports' bodies, decompressed."""
        return list(self._web.charges)

    def web_uploaded_files(self):
        """The files of the uploads, whole, in Base64."""
        return [base64.b64encode(contents).decode() for contents in self._web.uploaded_files]
