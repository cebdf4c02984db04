"""The game server: its connections, its players' order numbers, and the mishaps that it has been told to stage."""

import asyncio
import itertools
import sys
import time
import traceback
from collections import Counter, defaultdict, deque

import frames
from google.protobuf.message import DecodeError
import topics
import wire
from topics import battle
from topics.battle import Settings
from websocket import WebSocket
from wire import ID

# With these a client tells the last number that it accepted, and the channel goes on from there.
RESUMING = {ID.ENTER_GAME_REQ, ID.LOGIC_RECONNECTION_REQ, ID.BATTLE_RECONNECTION_REQ}


#: How many of the latest messages of each channel a player keeps, to send again on a resuming request.
KEPT_MESSAGES = 64
#: How often the server looks for connections that have gone silent.
SILENCE_CHECK_SECONDS = 0.5


class Player:
    """What outlasts a connection."""

    def __init__(self):
        self.last_order = Counter()  # by channel
        #: By channel, the latest messages sent as (order, id, record), and those that found no connection.
        self.sent = defaultdict(lambda: deque(maxlen=KEPT_MESSAGES))
        self.unsent = []
        self.battle = None
        self.holdings = None  # made on entering the game
        self.tower = None  # the run through the tower, made on its first request
        # The account's side of the login and its settings.
        self.setting = None
        self.gift_codes = set()
        self.gold = 0
        # Which of a story's two tellings the player is given: 0 for him, 1 for her, as the naming window last chose.
        self.gender = 0
        #: Whether the naming window has named the traveller, who is then no longer asked.
        self.named = False
        #: The room type and deck with which the account waited for an opponent when its connection was lost, for its
        #: reconnection to wait again; none otherwise.
        self.waiting = None


class Mishaps:
    def __init__(self):
        self.handshake = "accept"  # or "refuse", "stall", or "hold" until told otherwise
        self.silent = False
        #: On a resuming request, the messages that the client has not accepted go out again after the answer, and
        #: so do those that found the account without a connection.
        self.resend = False
        # By message id, what happens to the next ones: pairs of a kind and its value.
        self.requests = defaultdict(deque)
        self.replies = defaultdict(deque)
        #: By message id, what happens to the next requests on their way in, before they are answered.
        self.arrivals = defaultdict(deque)

    @staticmethod
    def take(planned, message_id):
        return planned[message_id].popleft() if planned[message_id] else (None, None)


class Connection:
    def __init__(self, server, socket):
        self.server = server
        self.socket = socket
        self.user = ""
        self.coded = itertools.cycle([True, False])  # a client must take both
        #: While the stream is held, what is sent waits here, in order.
        self.held = None
        #: While requests are held, what comes in waits here, in order.
        self.held_requests = None
        #: The order number that the request being answered acknowledges: the last one its client accepted.
        self.acknowledged = 0
        #: The login token of the latest request admitted on this connection: the session that it belongs to.
        self.token = ""
        #: When the latest message came in, by the monotonic clock.
        self.heard = time.monotonic()

    @property
    def player(self):
        return self.server.players[self.user]

    def send(self, message_id, record=None, order=None):
        """With the channel's next order number, unless another is given."""
        mishap, value = Mishaps.take(self.server.mishaps.replies, message_id)
        if order is None:
            order = self.next_order(message_id, step=2 if mishap == "skip" else 1)
        frame = frames.build(message_id, order, self.user, record)
        channel = frames.channel_of(message_id)
        if channel and self.user:
            self.player.sent[channel].append((order, message_id, record))
        if mishap == "cut":
            self.socket.cut()
        elif mishap == "lag":
            self.hold(value)
            self.send_frame(frame)
        elif mishap == "delay":
            self.server.delay(lambda: self.send_frame(frame), value)
        else:
            for _ in range({"drop": 0, "repeat": 2}.get(mishap, 1)):
                self.send_frame(frame)

    def send_frame(self, frame):
        if self.held is not None:
            self.held.append(frame)
            return
        self.socket.send(frame, coded=next(self.coded))

    def hold(self, seconds):
        """What is sent from now on waits, in order, as a slow link would keep it."""
        if self.held is None:
            self.held = []
            asyncio.get_running_loop().call_later(seconds, self.let_go)

    def let_go(self):
        held, self.held = self.held or [], None
        for frame in held:
            self.send_frame(frame)

    def missed(self, request):
        """What a resuming request's client has not accepted, in order: it goes out again before the answer."""
        channel = frames.channel_of(request.id)
        since = request.order
        if request.id == ID.BATTLE_RECONNECTION_REQ:
            room = self.player.battle
            seat = room and room.seat_of(self.user)
            since = seat.resend_from(since) if seat else since
        missed = [(id, record) for order, id, record in self.player.sent[channel] if order > since]
        if request.id == ID.BATTLE_RECONNECTION_REQ:
            missed += self.player.unsent
            self.player.unsent = []
            # An end among them is told here, and not again after the answer.
            if seat and any(id == ID.BATTLE_END_REP for id, _ in missed):
                seat.untold_end = None
        return missed

    def next_order(self, message_id, step):
        channel = frames.channel_of(message_id)
        if not channel:
            return 0
        self.player.last_order[channel] += step
        return self.player.last_order[channel]

    async def serve(self):
        while (message := await self.socket.receive()) is not None:
            self.heard = time.monotonic()
            try:
                request = frames.Request.parse(message)
            except DecodeError as error:
                print(f"game: a request's record cannot be read, and is ignored: {error}", file=sys.stderr)
                continue
            self.user = request.user
            mishap, value = Mishaps.take(self.server.mishaps.arrivals, request.id)
            if mishap == "cut":
                self.server.received.append(request)
                self.socket.cut()
                continue
            if mishap == "lag" and self.held_requests is None:
                self.held_requests = []
                asyncio.get_running_loop().call_later(value, self.take_held_requests)
            times = 2 if mishap == "repeat" else 1
            if self.held_requests is not None:
                self.held_requests += [request] * times
                continue
            for _ in range(times):
                self.take_request(request)
        self.socket.close()

    def take_request(self, request):
        self.user = request.user
        if not self.server.mishaps.silent:
            try:
                self.answer(request)
            except Exception:  # a fault in one answer ends neither the connection nor the server
                traceback.print_exc(file=sys.stderr)
        self.server.received.append(request)

    def take_held_requests(self):
        held, self.held_requests = self.held_requests or [], None
        if self not in self.server.connections:
            # The link that held them has gone, and they are lost with it, as a cut loses what is under way: answered,
            # they would take order numbers that the client's next connection then waits for in vain.
            print(f"game: {len(held)} requests held on a closed connection are lost with it", file=sys.stderr)
            self.server.received += held
            return
        for request in held:
            self.take_request(request)

    def answer(self, request):
        if not self.admitted(request):
            self.refuse(request)
            return
        if request.id == ID.ENTER_GAME_REQ:
            self.end_older_sessions(request.token)
        # Only the logic channel names the login; a ping carries no token.
        if frames.channel_of(request.id) == "logic" and request.token:
            self.token = request.token
        if request.id in RESUMING:
            missed = []
            # A client that starts afresh (0) accepts any number, and learns where things stand from the answer alone.
            if self.server.mishaps.resend and request.order > 0:
                missed = self.missed(request)
            self.player.last_order[frames.channel_of(request.id)] = request.order
            # What the client missed goes first, so that the answer, which tells where things stand now, has the last
            # word.
            for message_id, record in missed:
                self.send(message_id, record)
        self.acknowledged = request.order
        mishap, error = Mishaps.take(self.server.mishaps.requests, request.id)
        if mishap == "reject":
            self.send(ID.COMMON_ERROR, wire.CommonError(error=error, bandMid=request.id))
        elif mishap == "refuse":
            self.send(request.id + 1, frames.record_class(request.id + 1)(error=error))
        elif mishap != "ignore" and request.id in topics.HANDLERS:
            topics.HANDLERS[request.id](self, request.record)
        elif mishap != "ignore":
            print(f"game: the server has no answer for the request {request.id}, which is ignored", file=sys.stderr)

    def admitted(self, request):
        """A logic request of an account that the web server has logged in must carry that account's user id, in its
        leading string and in an entry request's record alike, and the token of its latest login. An account that the
        web server never admitted passes, so that the server can be tried without a login."""
        if frames.channel_of(request.id) != "logic":
            return True
        claimed = {request.user} | (
            {request.record.uid} if request.id == ID.ENTER_GAME_REQ and request.record else set()
        )
        known = [user for user in claimed if user in self.server.tokens]
        if not known:
            return True
        return claimed == {known[0]} and request.token == self.server.tokens[known[0]]

    def end_older_sessions(self, token):
        """An account that enters with a new login is in the game once: its connections of an older login are told
        that it logged in elsewhere, and closed."""
        if self.user not in self.server.tokens:
            return
        for other in list(self.server.connections):
            if other is not self and other.user == self.user and other.token and other.token != token:
                other.kick(wire.ErrorCode.LOGIN_ELSEWHERE)

    def kick(self, error):
        """Tells the client why its session ends, and closes the connection. The order number 0 is taken whatever
        the client last accepted, and leaves the channel's count to the account's newer connection."""
        print(f"game: {self.user} is logged out, {wire.ErrorCode.Name(error)}", file=sys.stderr)
        # Past any hold: the close follows at once.
        self.socket.send(frames.build(ID.KICKOUT, 0, self.user, wire.KickOut(error=error)), coded=next(self.coded))
        self.socket.close()
        self.token = ""

    def refuse(self, request):
        # The account logged in again at the web server, and its newer client has yet to enter: the session of this
        # connection has ended all the same, and its client is told why rather than that its login has lapsed.
        newer = self.server.tokens.get(request.user)
        if self.token and request.token == self.token and newer is not None and newer != self.token:
            self.kick(wire.ErrorCode.LOGIN_ELSEWHERE)
            return
        if request.id == ID.ENTER_GAME_REQ:
            self.send(ID.ENTER_GAME_REP, wire.EnterGameResponse(error=wire.ErrorCode.SESSION_NOT_FIND))
        else:
            self.send(ID.COMMON_ERROR, wire.CommonError(error=wire.ErrorCode.SESSION_NOT_FIND, bandMid=request.id))


class GameServer:
    def __init__(self, secret, tokens=None):
        self.secret = secret
        #: The web server's latest login token of each account, by user id.
        self.tokens = {} if tokens is None else tokens
        self.players = defaultdict(Player)  # by user id
        self.mishaps = Mishaps()
        self.connections = []  # the open ones, oldest first
        self.received = []
        self.held = []
        #: What the next battle is made with.
        self.battle_settings = Settings()
        #: By room type, the connections waiting for an opponent and their decks, oldest first.
        self.match_queue = {}
        self.room_numbers = itertools.count(1)
        #: The zone of the server's clock, in hours east of Greenwich.
        self.clock_zone = 0
        #: How long a connection may go without a message before it counts as lost; none for as long as it likes. A
        #: client pings every few seconds, so one that sends nothing for longer has stopped, as a frozen program has,
        #: though its socket stays open: its battle then waits for it as for any player whose connection has gone.
        self.silence_seconds = None
        #: The account whose connections alone the silence watch takes for lost; none for every connection.
        self.silence_watched = None

    def connection_of(self, user):
        """The account's connection, or none: the newest open one that holds its latest login, or else the newest.
        A client whose login has ended may connect again before it is told so, and ping there, which names the account
        but no login: what is the account's goes on to its newer login all the same."""
        mine = [connection for connection in reversed(self.connections) if connection.user == user]
        latest = self.tokens.get(user)
        holding = next((connection for connection in mine if latest and connection.token == latest), None)
        return holding or next(iter(mine), None)

    async def listen(self):
        """Answers with the port."""
        self.listener = await asyncio.start_server(self.on_connect, "127.0.0.1", 0)
        self.silence_watch = asyncio.get_running_loop().create_task(self.end_silent_connections())
        return self.listener.sockets[0].getsockname()[1]

    async def end_silent_connections(self):
        while True:
            await asyncio.sleep(SILENCE_CHECK_SECONDS)
            self.end_silent(time.monotonic())

    def end_silent(self, now):
        """Ends, as lost, each connection that has sent nothing for longer than the silence allowed."""
        if not self.silence_seconds:
            return
        for connection in list(self.connections):
            if self.silence_watched is not None and connection.user != self.silence_watched:
                continue
            silent = now - connection.heard
            if silent > self.silence_seconds:
                print(
                    f"game: {connection.user or 'a client'} has sent nothing for {silent:.0f} s, and its "
                    "connection counts as lost",
                    file=sys.stderr,
                    flush=True,
                )
                connection.heard = now
                connection.socket.abort()

    def delay(self, send, seconds):
        """Without a time, until `release`."""
        if seconds is None:
            self.held.append(send)
        else:
            asyncio.get_running_loop().call_later(seconds, send)

    def release(self):
        while self.held:
            self.held.pop(0)()

    async def on_connect(self, reader, writer):
        try:
            while self.mishaps.handshake == "hold":
                await asyncio.sleep(0.002)
            if self.mishaps.handshake == "refuse":
                writer.write(b"HTTP/1.1 503 Service Unavailable\r\n\r\n")
            elif self.mishaps.handshake == "stall":
                await reader.read()
            else:
                await self.converse(WebSocket(reader, writer, self.secret))
        except (asyncio.IncompleteReadError, asyncio.CancelledError, ConnectionError):
            pass
        except Exception:  # one client's nonsense ends only its own connection
            traceback.print_exc(file=sys.stderr)
        finally:
            writer.close()

    async def converse(self, socket):
        await socket.accept()
        connection = Connection(self, socket)
        self.connections.append(connection)
        try:
            await connection.serve()
        finally:
            self.connections.remove(connection)
            battle.on_connection_gone(connection)
