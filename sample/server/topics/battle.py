"""Battles: against the server (a stage's room) and between two players (matched), on the rules of rules.py.

Each player has a seat with its own step. The server answers a seat's requests with exactly the messages that the
client's phases and its replays count on:

    25001 ready        25002 (the start; the swap is open)
    25003 swap         25004, then 25010 and 25005 (against a player, once both have swapped)
    25006 deployed     25007 and 25011 (against a player, once both have deployed), then 25010 and 25005 (against a
                       player, once both have sent 25012); or 25008 at once when the fight ends the battle
    25009 surrender    25008 with the `quit` bit, to both seats; a player who has gone and not come back in time is
                       told by the `quit` and the `left` bits alike
    20001 reconnect    20002 with the state to go on from
    20003 auto deploy  20004; while it is on, the server deploys for the seat what its own moves leave

A request at a step where it has no place is answered by a battle error, after which a client reconnects.
"""

import asyncio
import random
import sys
import time

import catalogue
import rules
import wire
from topics.holdings import STARTER_DECKS, holdings_of, holdings_of_player
from wire import ID, ErrorCode

Step = wire.BattleReconnectionResponse.StepType

#: The messages that open a seat's step, which its next request answers.
OPENING = {ID.BATTLE_START_REP, ID.DEPLOYMENT_START_REP, ID.FIGHT_STEP_REP}
#: The first message of each step that a reconnection can find a seat in: the battle start, a round's deal step, the
#: battle end. A reconnection's answer tells all that came before it.
STEP_FIRST = {ID.BATTLE_START_REP, ID.DEAL_STEP_REP, ID.BATTLE_END_REP}

#: How long a player has for the swap and for each deployment. Tests may change it, and the time on the wire with it.
THINKING_SECONDS = 60
TICKS_PER_SECOND = 10_000_000  # times on the wire count units of 100 ns
THINKING_TIME = THINKING_SECONDS * TICKS_PER_SECOND
#: The kind of match that the scripts ask for a friendly battle with; every other kind is a ladder match.
FRIENDLY_MATCH = 7
#: How long a battle between two players waits for one whose connection has gone to come back, by a reconnection or a
#: new start, before it ends as if that player had surrendered. Tests may change it.
RETURN_SECONDS = 30
ENEMY_HERO = 2
SHORT_LIFE, SHORT_MANA = 1, 2
MATCH_LIFE, BRIEF_MATCH_LIFE = 20, 10
CHOSEN_LIFE, CHOSEN_ENEMY_LIFE = 60, 200


def log(text):
    print(f"battle: {text}", file=sys.stderr, flush=True)


class Settings:
    """What the next battle is made with, as tests order it."""

    def __init__(self):
        self.seed = 1
        self.scenario = "plain"
        self.passes = False
        #: The player's side against the server, whatever the scenario: 1, 2, or none for the scenario's own.
        self.side = None
        #: A battle of chosen cards against the server, or none: see `choose_cards`.
        self.cards = None
        #: The heroes' life in a battle between two players, whatever the scenario; none for the scenario's own.
        self.match_life = None
        #: The side of a battle between two players that begins with a unit on each of its six slots, awake, so that
        #: the first fight decides the battle on the board; none for an empty board on both sides.
        self.match_board = None

    def choose_cards(self, cards, enemy=None, draws=1, hurt=0, hero=None):
        """The battles against the server made from now on deal the player these cards in this order, `draws` of them
        a round, with 10 mana from the first round and 60 life less `hurt`, as the hero of its deck unless `hero` names
        another; the server's side has 200 life and the units of `enemy` (slot to card id) on its board from the
        start, awake. None goes back to the player's deck and the scenario's board."""
        if cards is None:
            self.cards = None
            return
        unknown = [card for card in cards if not catalogue.sample().card(card)]
        if unknown:
            raise ValueError(f"no cards {unknown} in the catalogue")
        if hero is not None and int(hero) not in catalogue.sample().hero_jobs:
            raise ValueError(f"no hero {hero} in the catalogue")
        self.cards = dict(
            cards=list(cards),
            enemy={int(k): v for k, v in (enemy or {}).items()},
            draws=int(draws),
            hurt=int(hurt),
            hero=None if hero is None else int(hero),
        )

    SCENARIOS = {
        "plain": "the player is side 1",
        "second": "the player is side 2",
        "giant": "the server's side has a giant from the start, as in a boss stage",
        "short": "the server's hero has 1 life, an empty board, and its side passes, and the player begins with 2 "
        "mana, so that a unit put in the first round wins the second",
        "full": "both sides begin with a unit on each of their six slots, awake, so that the first fight is on a "
        "full board; in a battle between two players too",
        "crowded": "as in the full scenario, with a giant on each side's giant node beside its six units, awake, so "
        "that the giants strike and are struck beside a full board",
        "brief": "in a battle between two players both heroes begin with less life, so that it is over in a few rounds",
    }


class Seat:
    def __init__(self, room, user, side):
        self.room = room
        self.user = user
        self.side = side
        self.token = f"battle-{user}-{room.number}"
        self.step = Step.NOT_CHANGE
        self.shown = False
        self.deadline = 0.0
        self.penalties = 0
        self.auto = False  # the server deploys for the seat
        self.autopilot = None  # the rules.Opponent that does it
        #: Marks the latest time that the seat's player went away; a return and a later absence make a new one.
        self.absence = None
        #: The order number of the message that opened the seat's step; none when it found no connection.
        self.opened = None
        #: The order number of the first message of the seat's step, from which a reconnection sends again what the
        #: client missed.
        self.step_from = None
        #: The battle's end, when it came while the seat's player was away: kept until the player is back, by a
        #: reconnection or a new start, so that it learns how and why the battle ended.
        self.untold_end = None

    def send(self, message_id, record=None):
        connection = self.room.server.connection_of(self.user)
        if message_id in OPENING:
            self.opened = None
        if connection is None:
            log(f"{self.user} is not connected; {ID(message_id).name} is left for the reconnection")
            if message_id == ID.BATTLE_END_REP:
                self.untold_end = record
            if self.room.server.mishaps.resend:
                unsent = self.room.server.players[self.user].unsent
                if message_id in STEP_FIRST:
                    unsent.clear()
                unsent.append((message_id, record))
            return
        connection.send(message_id, record)
        if message_id in OPENING:
            self.opened = connection.player.last_order["battle"]
        if message_id in STEP_FIRST:
            self.step_from = connection.player.last_order["battle"]

    def resend_from(self, acknowledged):
        """The order number after which a reconnection acknowledging that number sends again what its client missed:
        only its step's own messages, since the answer tells where the battle stands after all that came before."""
        latest = self.room.server.players[self.user].last_order["battle"]
        if self.step_from is None or self.step_from > latest:
            return acknowledged
        return max(acknowledged, self.step_from - 1)

    def stale(self, connection):
        """Whether the request that the connection is answering was sent before its client had the message that opened
        the seat's step, as a request sent twice is: it belongs to an earlier step. A client that has started its
        numbering afresh, or a request without a number, is not judged."""
        acknowledged = connection.acknowledged
        latest = connection.player.last_order["battle"]
        return bool(acknowledged) and self.opened is not None and acknowledged < self.opened <= latest

    def waiting_time(self):
        """What is left of this step's time, in ticks."""
        return max(0, int((self.deadline - time.monotonic()) * TICKS_PER_SECOND))

    def start_clock(self):
        self.deadline = time.monotonic() + THINKING_SECONDS


class Room:
    def __init__(self, server, room_type, settings, chapter=0, stage=0):
        self.server = server
        self.number = next(server.room_numbers)
        self.room_type = room_type
        self.room_token = f"room-{self.number}"
        self.chapter = chapter
        self.stage = stage
        self.settings = settings
        self.seats = []
        self.opponent = None  # the server's side, in a battle against it
        self.duel = None
        #: When the swap of the opening hands ends: one clock for the room, begun by the first seat that is ready.
        self.swap_deadline = None
        self.quit = 0
        #: The sides that left the battle and did not come back, which counts as a surrender.
        self.left = 0
        self.jobs = {}  # by side
        #: Called with the seat and its result once the battle has ended, for what the battle was fought for.
        self.on_end = None
        #: Whom the battle is fought against, as its start and every reconnection name it: a stage's Battle row, or a
        #: tower level's guardian; 0 in a duel.
        self.enemy_id = 0

    @property
    def is_over(self):
        return self.duel is not None and self.duel.is_over

    @property
    def round(self):
        return self.duel.round if self.duel else 0

    def seat_of(self, user):
        return next((seat for seat in self.seats if seat.user == user), None)

    def token_of(self, user):
        seat = self.seat_of(user)
        return seat.token if seat else ""

    def begin(self, setups):
        self.duel = rules.Duel(catalogue.sample(), self.settings.seed, setups)

    # What each seat is sent.

    def state(self, seat, waiting):
        infos = [
            wire.BattlerInfoSimple(
                side=side.number, name=self.name_of(side.number), hero=side.hero, job=self.jobs.get(side.number, 0)
            )
            for side in self.duel.sides.values()
        ]
        return dict(
            roomType=self.room_type,
            token=seat.token,
            roomToken=self.room_token,
            side=seat.side,
            roundNum=self.duel.round,
            battlers=self.duel.battlers(seat.side),
            infos=infos,
            waitingTime=waiting,
            enemyID=self.enemy_id,
        )

    def name_of(self, side):
        seat = next((seat for seat in self.seats if seat.side == side), None)
        return seat.user if seat else "沼地猎犬"

    def start(self, seat):
        seat.step = Step.BEFORE_CHANGE_CARD
        # Both players swap against the same clock: a seat that is ready later is given what is left of it, so that
        # its count-down, and that of a client that comes back into the swap, reads the same as the other's.
        if self.swap_deadline is None:
            seat.start_clock()
            self.swap_deadline = seat.deadline
            waiting = THINKING_TIME
        else:
            seat.deadline = self.swap_deadline
            waiting = seat.waiting_time()
        start = wire.BattleStartResponse(**self.state(seat, waiting))
        start.actions.extend(self.duel.seen(self.duel.opening(), seat.side))
        seat.send(ID.BATTLE_START_REP, start)

    def swap(self, seat, uids):
        changed = self.duel.swap(seat.side, uids)
        own = self.duel.sides[seat.side]
        reply = wire.ChangeCardResponse(
            changedCards=[wire.CardSimple(uid=card.uid, cid=card.card.id, cost=card.cost) for card in changed],
            selectedCards=own.swapped,
            logs=self.duel.history(wire.BattleLogType.PlayGame, seat.side),
        )
        seat.step = Step.AFTER_CHANGE_CARD
        seat.send(ID.CHANGE_CARD_REP, reply)
        if self.opponent:
            self.duel.swap(self.opponent.number, [])
        if all(other.step == Step.AFTER_CHANGE_CARD for other in self.seats):
            self.deal()

    def deal(self):
        actions = self.duel.deal()
        for seat in self.seats:
            seat.send(
                ID.DEAL_STEP_REP,
                wire.DealStepResponse(
                    roundNum=self.duel.round,
                    actions=self.duel.seen(actions, seat.side),
                    logs=self.duel.history(wire.BattleLogType.RoundBegin, seat.side),
                ),
            )
        if self.duel.is_over:
            self.finish()
            return
        for seat in self.seats:
            seat.step = Step.BEFORE_DEPLOYMENT
            seat.shown = False
            seat.start_clock()
            start = wire.DeploymentStartResponse(
                waitingTime=THINKING_TIME,
                battlers=self.duel.battlers(seat.side),
                penaltyTimes=seat.penalties,
                dealCached=self.duel.sides[seat.side].dealt,
                logs=self.duel.history(wire.BattleLogType.RoundEnter, seat.side),
            )
            seat.send(ID.DEPLOYMENT_START_REP, start)

    def deployed(self, seat, request):
        if request.penalty:
            seat.penalties += 1
        self.duel.deploy(seat.side, list(request.action))
        if seat.auto:
            if seat.autopilot is None:
                seat.autopilot = rules.Opponent(self.duel, seat.side, self.settings.seed + 2 + seat.side)
            self.duel.deploy(seat.side, seat.autopilot.moves())
        seat.step = Step.AFTER_DEPLOYMENT
        if self.opponent:
            self.duel.deploy(self.opponent.number, self.opponent.moves())
        if all(other.step == Step.AFTER_DEPLOYMENT for other in self.seats):
            self.fight()

    def fight(self):
        # The fight start shows the board as deployed, before anything of the fight has happened.
        boards = {seat.side: self.duel.battlers(seat.side) for seat in self.seats}
        actions = self.duel.fight()
        for seat in self.seats:
            seat.step = Step.SHOW
            fight_start = wire.FightStartResponse(
                roundNum=self.duel.round,
                battlers=boards[seat.side],
                logs=self.duel.history(wire.BattleLogType.RoundFight, seat.side),
            )
            seat.send(ID.FIGHT_START_REP, fight_start)
            seat.send(
                ID.FIGHT_STEP_REP,
                wire.FightStepResponse(
                    roundNum=self.duel.round,
                    actions=self.duel.seen(actions, seat.side),
                    logs=self.duel.history(wire.BattleLogType.RoundEnd, seat.side),
                ),
            )
        if self.duel.is_over:
            self.finish()
        elif self.opponent:
            self.deal()

    def shown(self, seat):
        seat.shown = True
        if not self.opponent and all(other.shown and other.step == Step.SHOW for other in self.seats):
            self.deal()

    def surrender(self, seat):
        self.quit |= seat.side
        self.duel.surrender([seat.side])
        self.finish()

    def leave(self, seat):
        """The seat's player has gone for good: the battle ends as if it had surrendered, and says that it left."""
        self.left |= seat.side
        self.surrender(seat)

    def finish(self):
        for seat in self.seats:
            seat.step = Step.END
            result = self.duel.result.get(seat.side, rules.NONE)
            seat.send(
                ID.BATTLE_END_REP,
                wire.BattleEndResponse(winInfo=result, roundNum=self.duel.round, quit=self.quit, left=self.left),
            )
            if self.room_type == wire.RoomType.PVE_ROOM:
                won = result == rules.WIN
                if won:
                    holdings_of_player(self.server.players[seat.user]).pass_stage(self.stage)
                complete = wire.PushPVEComplete(chapter=self.chapter, stage=self.stage, isWin=won)
                seat.send(ID.PUSH_PVECOMPLETE, complete)
            if self.on_end:
                self.on_end(seat, result)

    def reconnection(self, seat):
        reply = wire.BattleReconnectionResponse(
            error=ErrorCode.SUCCESS, step=seat.step, **self.state(seat, seat.waiting_time())
        )
        own = self.duel.sides[seat.side]
        reply.selectedCards.extend(own.swapped)
        reply.dealCached.extend(own.dealt)
        reply.penaltyTimes = seat.penalties
        reply.autoDeploy = seat.auto
        reply.logs.extend(self.duel.history(wire.BattleLogType.Snapshot1, seat.side))
        if seat.step == Step.AFTER_DEPLOYMENT:
            reply.deployAction.extend(own.played)
        if seat.step == Step.END:
            result = self.duel.result.get(seat.side, rules.NONE)
            reply.selfWin = result in (rules.WIN, rules.DRAW)
            reply.enemyWin = result in (rules.LOSS, rules.DRAW)
        return reply


def deck_of(connection, deck_id):
    """The hero, class and cards of the deck that a battle deals from. A deck may list more copies of a card than the
    account owns; as the client's deck shows it, the battle deals only the copies that the account has."""
    holdings = holdings_of(connection)
    deck = holdings.decks.get(deck_id) or next(iter(holdings.decks.values()), None)
    if deck is None:
        first = STARTER_DECKS[0]
        hero, job, cards = first["hero"], first["job"], list(first["cards"])
    else:
        hero, job, cards = deck.hero, deck.job, list(deck.cards)
    owned, dealt = dict(holdings.cards), []
    for card in cards:
        if owned.get(card, 0) > 0:
            owned[card] -= 1
            dealt.append(card)
    return hero, job, dealt


def enemy_deck(seed, size):
    """A deck of `size` of the sample's formal cards that the server's side can play, chosen by the seed. It is as long
    as the player's, so that neither side tires of an empty deck first."""
    cards = catalogue.sample().cards
    playable = sorted(id for id, card in cards.items() if card.formal and card.cost <= 5 and not card.huge)
    chooser = random.Random(seed)
    return [chooser.choice(playable) for _ in range(size)] if playable else []


def setup_for(catalog, hero, deck, life, mana, formation=None):
    return rules.SideSetup(
        hero=hero,
        deck=deck,
        life=life or 20,
        mana=mana or 1,
        skill=catalog.hero_skill_of(hero),
        formation=formation or {},
    )


def full_board(catalog):
    """A unit on each slot: the ground units of the catalogue in turn, by id."""
    units = sorted(id for id, card in catalog.cards.items() if not card.spell and not card.huge and not card.fly)
    return {index: units[index % len(units)] for index in rules.SLOTS} if units else {}


def pve_room(connection, request):
    server, settings = connection.server, connection.server.battle_settings
    room = Room(server, wire.RoomType.PVE_ROOM, settings, chapter=request.cid, stage=request.sid)
    catalog = catalogue.sample()
    stage = catalog.stage_battle(request.sid)
    hero, job, deck = deck_of(connection, request.did)
    player = setup_for(catalog, hero, deck, stage and stage.my_life, stage and stage.my_mana)
    formation = dict(stage.formation) if stage else {}
    enemy_life = stage.enemy_life if stage else 0
    # A boss stage whose battle names no giant of its own meets the sample's.
    wants_giant = settings.scenario == "giant" or (stage and stage.boss and catalogue.GIANT_INDEX not in formation)
    if wants_giant and (giant := catalog.giant()):
        formation[catalogue.GIANT_INDEX] = giant.id
    passes = settings.passes
    if settings.scenario == "short":
        enemy_life, passes, player.mana, formation = SHORT_LIFE, True, SHORT_MANA, {}
    if settings.scenario in ("full", "crowded"):
        formation = full_board(catalog)
        player.formation = full_board(catalog)
    if settings.scenario == "crowded" and (giant := catalog.giant()):
        formation[catalogue.GIANT_INDEX] = giant.id
        player.formation[catalogue.GIANT_INDEX] = giant.id
    chosen = settings.cards
    if chosen:
        if chosen["hero"] is not None:
            hero, job = chosen["hero"], catalog.hero_jobs.get(chosen["hero"], job)
        player = setup_for(catalog, hero, chosen["cards"], CHOSEN_LIFE, rules.MAX_MANA)
        player.ordered, player.draws, player.hurt = True, chosen["draws"], chosen["hurt"]
        enemy_life, formation = CHOSEN_ENEMY_LIFE, dict(chosen["enemy"])
    enemy_hero = (stage and stage.enemy_hero) or ENEMY_HERO
    enemy_cards = len(chosen["cards"]) if chosen else len(deck)
    enemy = setup_for(
        catalog, enemy_hero, enemy_deck(settings.seed, enemy_cards), enemy_life, stage and stage.enemy_mana, formation
    )
    own_side = settings.side or (2 if settings.scenario == "second" else 1)
    room.jobs = {own_side: job, rules.other(own_side): catalog.hero_jobs.get(enemy_hero, 0)}
    room.seats.append(Seat(room, connection.user, own_side))
    room.begin([player, enemy] if own_side == 1 else [enemy, player])
    room.opponent = rules.Opponent(room.duel, rules.other(own_side), settings.seed + 1, passes)
    room.enemy_id = stage.id if stage else 0
    return room


def tower_room(connection, hero, deck, enemy_id, enemy_hero, on_end):
    """A battle of the tower, with the run's hero and deck against a level's guardian; the battle waits for the
    client's ready as a stage's does."""
    server, settings = connection.server, connection.server.battle_settings
    room = Room(server, wire.RoomType.INFI_ROOM, settings)
    catalog = catalogue.sample()
    player = setup_for(catalog, hero, deck, 0, 0)
    enemy_life, passes = 0, settings.passes
    if settings.scenario == "short":
        enemy_life, passes, player.mana = SHORT_LIFE, True, SHORT_MANA
    enemy = setup_for(catalog, enemy_hero, enemy_deck(settings.seed, len(deck)), enemy_life, 0)
    own_side = settings.side or 1
    room.jobs = {own_side: catalog.hero_jobs.get(hero, 0), rules.other(own_side): catalog.hero_jobs.get(enemy_hero, 0)}
    room.seats.append(Seat(room, connection.user, own_side))
    room.begin([player, enemy] if own_side == 1 else [enemy, player])
    room.opponent = rules.Opponent(room.duel, rules.other(own_side), settings.seed + 1, passes)
    room.on_end, room.enemy_id = on_end, enemy_id
    connection.player.battle = room
    connection.send(ID.PUSH_BATTLEWAITING, waiting_push(room, room.seats[0]))
    return room


def pvp_room(server, room_type, waiting):
    """`waiting` holds the two players' connections and decks, in the order they asked."""
    settings = server.battle_settings
    room = Room(server, room_type, settings)
    catalog = catalogue.sample()
    life = settings.match_life or (BRIEF_MATCH_LIFE if settings.scenario == "brief" else MATCH_LIFE)
    setups = []
    for side, (connection, deck_id) in zip(rules.SIDES, waiting):
        hero, room.jobs[side], deck = deck_of(connection, deck_id)
        formation = full_board(catalog) if settings.scenario == "full" or side == settings.match_board else None
        setups.append(setup_for(catalog, hero, deck, life, 1, formation))
        room.seats.append(Seat(room, connection.user, side))
    room.begin(setups)
    return room


def seated(*steps, error=ErrorCode.BATTLE_NOT_EXIST):
    """Makes a handler of a function of the room and the seat. A request that comes at any other step is answered by
    a battle error."""

    def decorate(play):
        def handler(connection, request):
            room = connection.player.battle
            seat = room and room.seat_of(connection.user)
            if seat is None or room.duel is None:
                log(f"{connection.user} has no battle for its request")
                connection.send(ID.BATTLE_COMMONERROR_REP, wire.BattleCommonError(error=ErrorCode.BATTLE_NOT_EXIST))
            elif seat.stale(connection):
                log(f"{connection.user} sent a request of an earlier step again, which is ignored")
            elif seat.step not in steps:
                log(f"{connection.user} sent a request that has no place at step {Step.Name(seat.step)}")
                connection.send(ID.BATTLE_COMMONERROR_REP, wire.BattleCommonError(error=error))
            else:
                play(room, seat, request)

        return handler

    return decorate


def waiting_push(room, seat):
    return wire.PushBattleWaiting(
        overtime=THINKING_SECONDS, token=seat.token, roomToken=room.room_token, roomType=room.room_type
    )


def on_create_room(connection, request):
    if not catalogue.sample().makes_battle(request.sid):
        # Asking for the room of a stage without a battle passes the stage, as its story or event has been seen.
        holdings_of(connection).pass_stage(request.sid)
        connection.send(ID.CREATE_PVEROOM_REP, wire.CreatePVERoomResponse(error=ErrorCode.SUCCESS))
        complete = wire.PushPVEComplete(chapter=request.cid, stage=request.sid, isWin=True)
        connection.send(ID.PUSH_PVECOMPLETE, complete)
        return
    room = connection.player.battle = pve_room(connection, request)
    connection.send(ID.CREATE_PVEROOM_REP, wire.CreatePVERoomResponse(error=ErrorCode.SUCCESS))
    connection.send(ID.PUSH_BATTLEWAITING, waiting_push(room, room.seats[0]))


def on_match(connection, request):
    room_type = wire.RoomType.FRIENDLY_ROOM if request.type == FRIENDLY_MATCH else wire.RoomType.LADDER_ROOM
    connection.send(ID.MATCH_LADDERROOM_REP, wire.MatchLadderRoomResponse(error=ErrorCode.SUCCESS))
    wait_for_match(connection, room_type, request.did)


def wait_for_match(connection, room_type, deck_id):
    """Puts the account in the queue, once, and pairs the two oldest there."""
    server = connection.server
    leave_queue(connection)
    queue = server.match_queue.setdefault(room_type, [])
    queue.append((connection, deck_id))
    if len(queue) < 2:
        return
    pair = [queue.pop(0), queue.pop(0)]
    room = pvp_room(server, room_type, pair)
    for seat in room.seats:
        server.players[seat.user].battle = room
        seat.send(ID.PUSH_BATTLEWAITING, waiting_push(room, seat))


def leave_queue(connection):
    """Takes the account out of every queue: it has stopped waiting, entered the game afresh or logged out."""
    server = connection.server
    server.players[connection.user].waiting = None
    for queue in server.match_queue.values():
        queue[:] = [(waiting, deck) for waiting, deck in queue if waiting.user != connection.user]


def on_connection_gone(connection):
    """A connection has closed or been lost. Its account no longer waits for an opponent, or a player would be matched
    against someone who is not there: its place is kept for a reconnection of the same session alone. In a battle
    against another player it has a while to come back before the battle ends without it."""
    server = connection.server
    if not connection.user or server.connection_of(connection.user) is not None:
        return
    player = server.players[connection.user]
    for room_type, queue in server.match_queue.items():
        for waiting, deck in list(queue):
            if waiting is connection:
                queue.remove((waiting, deck))
                player.waiting = (room_type, deck)
                log(f"{connection.user} has gone, and waits no more for an opponent")
    room = player.battle
    if room and room.duel and not room.is_over and not room.opponent and len(room.seats) > 1:
        seat = room.seat_of(connection.user)
        absence = seat.absence = object()
        log(f"{connection.user} has gone from room {room.number}; it has {RETURN_SECONDS} s to come back")
        asyncio.get_running_loop().call_later(RETURN_SECONDS, lambda: end_without(server, room, seat, absence))


def end_without(server, room, seat, absence):
    """The battle ends as if the player who did not come back had surrendered, and the other is told so."""
    if room.is_over or seat.absence is not absence or server.connection_of(seat.user) is not None:
        return
    log(f"{seat.user} did not come back to room {room.number}, which ends without it")
    room.leave(seat)


def rejoin_queue(connection):
    """A reconnection of a session that waited for an opponent when its connection was lost waits again."""
    player = connection.player
    if player.waiting is not None:
        room_type, deck_id = player.waiting
        log(f"{connection.user} is back, and waits again for an opponent")
        wait_for_match(connection, room_type, deck_id)


def on_cancel_match(connection, request):
    leave_queue(connection)
    from topics.account import running_battle

    connection.send(
        ID.CANCEL_MATCH_REP, wire.CancelMatchResponse(error=ErrorCode.SUCCESS, **running_battle(connection))
    )


def on_reconnect(connection, request):
    room = connection.player.battle
    seat = room and room.seat_of(connection.user)
    if seat is None or room.duel is None:
        reply = wire.BattleReconnectionResponse(error=ErrorCode.SESSION_NOT_FIND)
        connection.send(ID.BATTLE_RECONNECTION_REP, reply)
        return
    if seat.absence is not None:
        log(f"{connection.user} is back in room {room.number}")
        seat.absence = None
    connection.send(ID.BATTLE_RECONNECTION_REP, room.reconnection(seat))
    # A battle that ended while the player was away is told as it ended, with who surrendered or left, once.
    if seat.step == Step.END and seat.untold_end is not None:
        log(f"{connection.user} is told how room {room.number} ended while it was away")
        untold, seat.untold_end = seat.untold_end, None
        connection.send(ID.BATTLE_END_REP, untold)
    # A client that comes back into a fight's show takes up the battle after it: it does not show that fight again,
    # and so never says that its show has ended. Waiting for that would hold both players there for good.
    if seat.step == Step.SHOW and not seat.shown:
        log(f"{connection.user} came back into the show of round {room.round}, which counts as shown")
        room.shown(seat)


@seated(Step.NOT_CHANGE, error=ErrorCode.BATTLE_READY_REPEAT)
def on_ready(room, seat, request):
    room.start(seat)


@seated(Step.BEFORE_CHANGE_CARD, error=ErrorCode.BATTLE_CANNOT_CHANGECARD)
def on_change_cards(room, seat, request):
    room.swap(seat, list(request.cardUids))


@seated(Step.BEFORE_DEPLOYMENT, error=ErrorCode.BATTLE_CANNOT_DEPLOY)
def on_deployed(room, seat, request):
    room.deployed(seat, request)


def on_shown(connection, request):
    """Against a player the next deal waits for both; against the server it has come already. Ignored elsewhere."""
    room = connection.player.battle
    seat = room and room.seat_of(connection.user)
    if seat and room.duel and seat.step == Step.SHOW and not seat.stale(connection):
        room.shown(seat)
    else:
        log(f"{connection.user}'s show end has no fight to end, and is ignored")


@seated(Step.BEFORE_CHANGE_CARD, Step.AFTER_CHANGE_CARD, Step.BEFORE_DEPLOYMENT, Step.AFTER_DEPLOYMENT, Step.SHOW)
def on_surrender(room, seat, request):
    room.surrender(seat)


def on_set_auto(connection, request):
    """Outside a battle there is nothing to deploy, and the setting stays off."""
    room = connection.player.battle
    seat = room and room.seat_of(connection.user)
    if seat is None or room.duel is None or seat.step == Step.END:
        log(f"{connection.user} asks for automatic deployment without a battle")
        reply = wire.SetAutoDeployResponse(error=ErrorCode.BATTLE_NOT_EXIST, autoDeploy=False)
    else:
        seat.auto = request.autoDeploy
        reply = wire.SetAutoDeployResponse(error=ErrorCode.SUCCESS, autoDeploy=seat.auto)
    connection.send(ID.SET_AUTODEPLOY_REP, reply)


def on_skip(connection, request):
    """A stage played from a packaged record has ended; the server takes it as passed."""
    holdings_of(connection).pass_stage(request.sid)
    connection.send(ID.PVE_SKIP_REP, wire.PVESkipResponse(error=ErrorCode.SUCCESS))


def on_battle_command(connection, request):
    """A developer's command in battle. The rules know none, so each only sends the board again as it stands, which the
    client takes as the battle's state; outside a battle there is nothing to send."""
    room = connection.player.battle
    seat = room and room.seat_of(connection.user)
    if seat is None or room.duel is None:
        log(f"{connection.user}'s battle command {request.cmd!r} has no battle, and is ignored")
        return
    log(f"{connection.user}'s battle command {request.cmd!r} ({request.info!r}) is one the rules do not know")
    reply = wire.GiveMeFiveResponse(result=True, battlers=room.duel.battlers(seat.side))
    connection.send(ID.GIVEMEFIVE_BATTLE_REP, reply)


HANDLERS = {
    ID.CREATE_PVEROOM_REQ: on_create_room,
    ID.MATCH_LADDERROOM_REQ: on_match,
    ID.CANCEL_MATCH_REQ: on_cancel_match,
    ID.BATTLE_RECONNECTION_REQ: on_reconnect,
    ID.SET_AUTODEPLOY_REQ: on_set_auto,
    ID.BATTLE_READY_REQ: on_ready,
    ID.CHANGE_CARD_REQ: on_change_cards,
    ID.DEPLOYMENT_COMPLETE_REQ: on_deployed,
    ID.SHOW_END_REQ: on_shown,
    ID.QUIT_BATTLE_REQ: on_surrender,
    ID.PVE_SKIP_REQ: on_skip,
    ID.GIVEMEFIVE_BATTLE_REQ: on_battle_command,
}
