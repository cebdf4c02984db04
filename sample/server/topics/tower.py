"""The infinite tower: one fixed run for every account, which climbs a map of one level a floor, shown three floors at a
time, through a battle, an event, a shop, a camp and a chest to the boss.

    10080 enter          10081 with the whole run and its round, so that a restarted client goes on where it was
    10082 class          10083, then the hero is chosen (10084 / 10085) and the difficulty (10114 / 10115)
    10101 exit           10102: leaves the start shop for the map, or the level entered, for the next one
    10118 start shop     10119 buys one of its goods with the run's silver; 10120 / 10121 draws a new offer, as often
                         as the run allows; 10122 / 10123 leaves it for the map
    10093 pedlar         10094 buys one of the cards of a shop level, in place of a card of the deck or beside them
    10088 stage          10089: moves to the next level, or enters the current one; its event, shop, camp or chest
    10086 event          10087 with the option's gains and costs, and the push 15014 of them; an option that fights
                         sets up its battle as a battle level does
    10103 chest          10104 with its treasure, and the push 15014

A run holds two spell-equipment treasures at most, and begins with two: the chest's treasure takes the slot that the
player gives up for it. Souls and bad souls are held beside them without slots. An event's option that needs one more
pick (the card of the deck that it takes, the soul that it offers) finds it in the choice's parameters, at the place of
the option's effect; a choice that the run cannot afford, a pick that the run does not allow, and a second choice at
one event or chest are refused.

A battle level's stage answer is followed by the battle's waiting push 25015, after which the battle goes as a stage's
does; winning it leaves the level, losing it, or beating the boss, ends the run, which the push 15021 tells (passed
when the boss was beaten), and the next run is the account's next round, which begins afresh: only the round and the
battles outlast a run. Round 1 is the guide round, whose entry tells the first story.

Each class climbs with cards of its own beside the moor's neutral ones: its deck, the start shop's offers and the
pedlar each hold some of the class's cards.

What is gained or spent is pushed in 15014 as well as answered, as a real server does, and the silver that is left in
15015.
"""

import catalogue
import rules
import wire
from topics import battle
from wire import ID, ErrorCode

State = wire.EInfiState
Kind = wire.EInfiStageType

CLASSES = [1, 2]
HEROES = {1: [1, 2], 2: [2, 1]}  # by class, its own hero first
DIFFICULTIES = [1, 2]
START_HP = 60
START_SILVER = 100
#: The neutral cards that every run begins with; the class's own follow them.
START_DECK = [1001, 1001, 1002, 1003]
#: Cards of each class (of the card table's Element), by what the run offers of them: the deck's own card, a card of
#: each offer of the start shop, and the pedlar's first card.
CLASS_CARDS = {
    1: dict(deck=1102, offers=[1101, 1106], pedlar=2101),
    2: dict(deck=1206, offers=[1202, 1201], pedlar=2201),
}

SILVER_ITEM = 9001
CARD_ITEM = 1001
SPELL_TREASURE = 7
SOUL_TREASURE = 8
BAD_SOUL_TREASURE = 9
#: The treasures of each kind, as the treasure table sorts them; the others are spell equipment.
SOULS = {SOUL_TREASURE}
BAD_SOULS = {BAD_SOUL_TREASURE}
#: The spell-equipment treasures that a run begins with, and how many it may hold.
START_TREASURES = [10, 11]
SPELL_SLOTS = 2
TREASURES = {SPELL_TREASURE, *SOULS, *BAD_SOULS, *START_TREASURES}

#: The levels of the map, in the order that the run climbs them: index, kind, path point.
LEVELS = [
    (0, Kind.Begin, 1),
    (1, Kind.Monster, 2),
    (2, Kind.Event, 1),
    (3, Kind.Shop, 2),
    (4, Kind.Inn, 1),
    (5, Kind.Box, 2),
    (6, Kind.Boss, 1),
]
#: The kinds of level whose screen stays open, once entered, until the player goes on from it; of them, those that
#: are done once chosen or taken.
OPEN_KINDS = {Kind.Event, Kind.Shop, Kind.Inn, Kind.Box}
CHOSEN_ONCE = {Kind.Event, Kind.Box}
#: Floors shown beyond the current one.
SHOWN_AHEAD = 2
ENEMIES = {Kind.Monster: 3001, Kind.Boss: 3002}
#: The hero of an enemy that the tower's enemy table does not give one.
ENEMY_HERO = 2

EVENT = 1
#: The event's options: their option row, their parameters, and what choosing them gains and costs.
#: An option with a `pick` takes the card that the player picks from the deck ("card"), tempers it ("upgrade"), or gains
#: the treasure on offer ("offered") unless the player gives it up.
EVENT_OPTIONS = [
    dict(eventOptID=101, param1=20, param2=0, get=[], cost=[(SILVER_ITEM, 20)]),  # pay silver
    dict(eventOptID=102, param1=0, param2=0, get=[], cost=[], pick="card"),  # give up a card of the deck
    dict(eventOptID=103, param1=SOUL_TREASURE, param2=0, get=[], cost=[], pick="offered"),  # take a soul
    dict(eventOptID=104, param1=ENEMIES[Kind.Monster], param2=0, get=[], cost=[], enemy=ENEMIES[Kind.Monster]),  # fight
    dict(eventOptID=105, param1=0, param2=0, get=[], cost=[], pick="upgrade"),  # temper a card of the deck
]
#: What tempering makes of a card, as the card table's NextLevel says; the other cards are as strong as they go.
UPGRADES = {1003: 1004}
CHEST_TREASURE = SPELL_TREASURE
#: The slot of a chest's request when the run has a free one.
NO_SLOT = -1

#: The start shop's offers, one after the other as the offer is drawn anew; the goods are cards and treasures. The
#: class's card of each offer stands in the first slot of the first, and in the second slot of the second.
START_OFFERS = [[1002, 2001, SOUL_TREASURE], [1003, 1201, 1001]]
CLASS_OFFER_SLOTS = [0, 1]
#: What the start shop's goods cost in silver: treasures more than cards. The client's price table says the same.
CARD_PRICE = 30
TREASURE_PRICE = 45
#: What each new draw of the start shop's offer costs, in order; there are no more draws than prices.
REFRESH_PRICES = [10]
#: The pedlar's cards: the card, its list price and the price asked. The class's card takes the first place.
PEDLAR = [(1002, 40, 40), (2001, 35, 28), (1003, 50, 50)]
DECK_LIMIT = 30
CAMP = dict(delCardCount=0, freeDelCount=1, canRecover=True)


def deck_of(job):
    """The deck that a run of the class begins with."""
    own = CLASS_CARDS.get(job)
    return START_DECK + ([own["deck"]] if own else [])


def offer_of(job, draw):
    """The start shop's offer of that draw for a run of the class."""
    at = draw % len(START_OFFERS)
    offer = list(START_OFFERS[at])
    own = CLASS_CARDS.get(job)
    if own:
        offer[CLASS_OFFER_SLOTS[at]] = own["offers"][at]
    return offer


def pedlar_of(job):
    """What the pedlar of a run of the class sells: the card, its list price and the price asked."""
    cards = list(PEDLAR)
    own = CLASS_CARDS.get(job)
    if own:
        _, listed, asked = cards[0]
        cards[0] = (own["pedlar"], listed, asked)
    return cards


class TowerRun:
    """An account's run, which outlasts its connections."""

    def __init__(self):
        self.round = 1  # counts the runs, the one under way included
        self.battles = []  # the results of its battles, in order
        self.begin()

    def begin(self):
        """A run at its entry, with nothing of the one before it: only the round and the battles go on."""
        self.state = State.TBegin
        self.job = 0
        self.hero = 0
        self.difficulty = 0
        self.level = 0  # an index into LEVELS
        self.entered = False
        self.left = False  # the current level has been entered and left: only the next one is offered
        self.silver = START_SILVER
        self.made = 0  # treasures made in the run, which number them
        self.spells = []  # (unique id, treasure id) by slot
        self.souls = []
        self.bad_souls = []
        for treasure in START_TREASURES:
            self.gain(treasure, 1, +1)
        self.chosen = False  # the current level's event or chest has been chosen or taken
        self.refreshes = 0  # draws of the start shop's offer
        self.sold = set()  # slots of the offer that have been bought
        self.bought = []  # every purchase, in order: ("start", goods) or ("pedlar", card, replaced)
        self.take_class(self.job)

    def take_class(self, job):
        """The class's cards join the deck, the start shop and the pedlar."""
        self.job = job
        self.cards = deck_of(job)
        self.offer = offer_of(job, self.refreshes)
        self.pedlar = [wire.InfiShopCard(id=c, baseCost=b, realCost=r) for c, b, r in pedlar_of(job)]  # what is left

    def climbed_to(self, level, job, hero, difficulty):
        """The run on the map at that level, with its choices made, as if it had climbed there: the level has been
        passed, and the next one is offered."""
        self.take_class(job)
        self.hero, self.difficulty = hero, difficulty
        self.state, self.level, self.entered, self.left = State.TMap, level, False, level > 0

    def stage(self, level):
        index, kind, path = LEVELS[level]
        following = [LEVELS[level + 1][0]] if level + 1 < len(LEVELS) else []
        return wire.InfiSingleStage(floor=level + 1, index=index, type=kind, nextStages=following, pathId=path)

    def event_open(self):
        """The current level is an event that has been entered and not yet chosen: it is entered again, not passed."""
        return self.state == State.TMap and self.entered and not self.chosen and LEVELS[self.level][1] == Kind.Event

    def level_open(self):
        """The current level has been entered and not left: an event or a chest until it is chosen or taken, a shop or
        a camp until the player goes on from it. The player who left it otherwise (by the back button, or with the
        program) finds it again."""
        kind = LEVELS[self.level][1]
        if self.state != State.TMap or not self.entered or kind not in OPEN_KINDS:
            return False
        return not self.chosen or kind not in CHOSEN_ONCE

    def can_enter(self):
        """The current level may be entered: it never was, or it is left open."""
        return self.level > 0 and (not self.entered and not self.left or self.level_open())

    def stage_info(self):
        ahead = range(self.level + 1, min(len(LEVELS), self.level + 1 + SHOWN_AHEAD))
        return wire.InfiStageInfo(
            totalFloor=len(LEVELS),
            curStage=self.stage(self.level),
            canEnter=self.can_enter(),
            stages=[self.stage(level) for level in ahead],
            inBattle=False,
        )

    def hero_info(self):
        return wire.InfiHeroInfo(hero=self.hero, job=self.job, level=1, curHP=START_HP, maxHP=START_HP)

    def item_info(self):
        def listed(held):
            return [wire.InfiTreasure(uniqueID=unique, treasureID=treasure, leftCount=1) for unique, treasure in held]

        return wire.InfiItemInfo(
            silver=self.silver,
            spellEquips=listed(self.spells),
            souls=listed(self.souls),
            badSouls=listed(self.bad_souls),
        )

    def held(self, treasure):
        """The list that holds treasures of that kind."""
        return self.souls if treasure in SOULS else self.bad_souls if treasure in BAD_SOULS else self.spells

    def treasures(self):
        """The ids of every treasure held, spell equipment first."""
        return [treasure for _, treasure in self.spells + self.souls + self.bad_souls]

    def affords(self, cost):
        return all(count <= self.silver for item, count in cost if item == SILVER_ITEM)

    def shop_info(self):
        items = [wire.InfiShopItem(slot=n, id=g, sold=n in self.sold) for n, g in enumerate(self.offer)]
        return wire.InfiOpenShopInfo(items=items, buyCount=len(self.sold), refreshCount=self.refreshes)

    def change(self, get, cost):
        """Applies what a choice gains and spends, and answers with the wire's lists of both."""
        for item, count in get:
            self.gain(item, count, +1)
        for item, count in cost:
            self.gain(item, count, -1)
        return [wire.InfiAssets(id=i, count=c) for i, c in get], [wire.InfiAssets(id=i, count=c) for i, c in cost]

    def gain(self, item, count, sign):
        if item == SILVER_ITEM:
            self.silver += sign * count
        elif item in TREASURES:
            held = self.held(item)
            if sign > 0:
                self.made += 1
                held.append((self.made, item))
            else:
                mine = [entry for entry in held if entry[1] == item]
                if mine:
                    held.remove(mine[0])
        elif sign > 0:
            self.cards.append(item)
        elif item in self.cards:
            self.cards.remove(item)


def run_of_player(player):
    if player.tower is None:
        player.tower = TowerRun()
    return player.tower


def run_of(connection):
    return run_of_player(connection.player)


def push_assets(connection, get, cost):
    if get or cost:
        connection.send(ID.INFI_ASSETS_CHANGE, wire.InfiAssetsChange(get=get, cost=cost))


def push_silver(connection, run):
    connection.send(
        ID.INFI_STATE_CHANGE_PUSH, wire.InfiStateChangePush(curHP=START_HP, maxHP=START_HP, silver=run.silver)
    )


def refuse(connection, reply_id, reply_type, error=ErrorCode.INFI_STATE_ERROR):
    reply = reply_type(error=error)
    if "state" in reply_type.DESCRIPTOR.fields_by_name:
        reply.state = run_of(connection).state
    connection.send(reply_id, reply)


def on_enter(connection, request):
    run = run_of(connection)
    reply = wire.InfiEnterResponse(
        error=ErrorCode.SUCCESS,
        round=run.round,
        state=run.state,
        selectJobs=CLASSES,
        selectHeros=HEROES.get(run.job, []),
        cards=run.cards,
        heroInfo=run.hero_info(),
        itemInfo=run.item_info(),
        passDifficulty=0,
        selectDifficulty=run.difficulty,
    )
    if run.state in (State.TShop, State.TMap):
        reply.stageInfo.CopyFrom(run.stage_info())
    if run.state == State.TShop:
        reply.shopInfo.CopyFrom(run.shop_info())
    connection.send(ID.INFI_ENTER_REP, reply)


def on_select_job(connection, request):
    run = run_of(connection)
    if run.state != State.TSelectJob and run.state != State.TBegin or request.job not in CLASSES:
        refuse(connection, ID.INFI_SELECT_JOB_REP, wire.InfiSelectJobResponse)
        return
    run.take_class(request.job)
    run.state = State.TSelectHero
    reply = wire.InfiSelectJobResponse(
        error=ErrorCode.SUCCESS, state=run.state, job=run.job, selectHeros=HEROES[run.job]
    )
    connection.send(ID.INFI_SELECT_JOB_REP, reply)


def on_select_hero(connection, request):
    run = run_of(connection)
    if run.state != State.TSelectHero or request.hero not in HEROES[run.job]:
        refuse(connection, ID.INFI_SELECT_HERO_REP, wire.InfiSelectHeroResponse)
        return
    run.hero, run.state = request.hero, State.TSelectDifficulty
    reply = wire.InfiSelectHeroResponse(
        error=ErrorCode.SUCCESS, state=run.state, hero=run.hero, heroInfo=run.hero_info(), cards=run.cards
    )
    connection.send(ID.INFI_SELECT_HERO_REP, reply)


def on_select_difficulty(connection, request):
    run = run_of(connection)
    if run.state != State.TSelectDifficulty or request.id not in DIFFICULTIES:
        refuse(connection, ID.INFI_SELECT_DIFFICULTY_REP, wire.InfiSelectDifficultyRep)
        return
    run.difficulty, run.state = request.id, State.TShop
    reply = wire.InfiSelectDifficultyRep(
        error=ErrorCode.SUCCESS,
        state=run.state,
        selectId=run.difficulty,
        heroInfo=run.hero_info(),
        itemInfo=run.item_info(),
        stageInfo=run.stage_info(),
        cards=run.cards,
        shopInfo=run.shop_info(),
    )
    connection.send(ID.INFI_SELECT_DIFFICULTY_REP, reply)


def on_exit_stage(connection, request):
    """From the start shop to the map; from an entered level on to the map, where the next level is offered."""
    run = run_of(connection)
    if run.state == State.TShop:
        run.state = State.TMap
    elif run.state != State.TMap or not run.entered:
        refuse(connection, ID.INFI_EXIT_STAGE_REP, wire.InfiExitStageResponse)
        return
    run.left = run.state == State.TMap and run.entered
    run.entered = False
    connection.send(ID.INFI_EXIT_STAGE_REP, wire.InfiExitStageResponse(error=ErrorCode.SUCCESS, state=run.state))


def on_select_stage(connection, request):
    """The next level moves the run there and enters it; the current one, while it has yet to be entered or is an event
    left open, enters it."""
    run = run_of(connection)
    # An open event is no way past its floor: it is chosen, or entered again.
    open_event = run.event_open()
    following = run.level + 1 < len(LEVELS) and LEVELS[run.level + 1][0] == request.index and not open_event
    current = LEVELS[run.level][0] == request.index and run.can_enter()
    if run.state != State.TMap or not (following or current):
        refuse(connection, ID.INFI_SELECT_STAGE_REP, wire.InfiSelectStageResponse)
        return
    if following:
        run.level += 1
    run.entered, run.chosen, run.left = True, False, False
    _, kind, _ = LEVELS[run.level]
    reply = wire.InfiSelectStageResponse(
        error=ErrorCode.SUCCESS, state=run.state, index=request.index, stageInfo=run.stage_info()
    )
    if kind == Kind.Event:
        options = [
            wire.InfiEventOpt(
                index=n, eventOptID=o["eventOptID"], param1=o["param1"], param2=o["param2"], valid=True, success=True
            )
            for n, o in enumerate(EVENT_OPTIONS)
        ]
        reply.eventInfo.CopyFrom(wire.InfiEventInfo(eventID=EVENT, opts=options))
    elif kind == Kind.Inn:
        reply.innInfo.CopyFrom(wire.InfiInnInfo(**CAMP))
    elif kind == Kind.Box:
        reply.boxInfo.CopyFrom(wire.InfiBoxInfo(rewards=[CHEST_TREASURE]))
    elif kind == Kind.Shop:
        reply.shopInfo.CopyFrom(wire.InfiShopInfo(cards=run.pedlar))
    elif kind in ENEMIES:
        reply.enemyId = ENEMIES[kind]
    connection.send(ID.INFI_SELECT_STAGE_REP, reply)
    if kind in ENEMIES:
        fight(connection, run)


def fight(connection, run, enemy=None):
    """The level's battle, or the battle of an event's option against its enemy, waiting for the client's ready; its
    end decides the run."""

    def ended(seat, result):
        run.entered, run.left = False, True
        run.battles.append(result)
        boss = LEVELS[run.level][1] == Kind.Boss
        if boss or result != rules.WIN:
            passed = boss and result == rules.WIN
            end = wire.InfiRoundEndPush(curRound=run.round, isPassed=passed, difficulty=run.difficulty)
            run.round += 1
            run.begin()
            seat.send(ID.PUSH_INFI_ROUND_END, end)

    enemy = enemy or ENEMIES[LEVELS[run.level][1]]
    enemy_hero = catalogue.sample().tower_enemy_heroes.get(enemy) or ENEMY_HERO
    battle.tower_room(connection, run.hero or 1, list(run.cards), enemy, enemy_hero, ended)


def picked(request):
    """What the choice's parameters name at the place of the option's effect, the first, or none."""
    return request.optList[0] if request.optList else None


def option_change(run, option, request):
    """What choosing the option gains and costs with the pick that its parameters name, or none when the pick is not
    one that the run allows."""
    get, cost = list(option["get"]), list(option["cost"])
    pick = option.get("pick")
    chosen = picked(request)
    if pick in ("card", "upgrade"):
        if chosen is None or chosen.param1 not in run.cards or pick == "upgrade" and chosen.param1 not in UPGRADES:
            return None
        cost.append((chosen.param1, 1))
        if pick == "upgrade":
            get.append((UPGRADES[chosen.param1], 1))
    elif pick == "offered":
        if chosen is None or chosen.param1 != option["param1"]:
            return None
        get.append((option["param1"], 1))
    return get, cost


def on_select_event(connection, request):
    run = run_of(connection)
    at_event = run.state == State.TMap and run.entered and LEVELS[run.level][1] == Kind.Event
    if not at_event or not 0 <= request.index < len(EVENT_OPTIONS):
        refuse(connection, ID.INFI_SELECT_EVENT_REP, wire.InfiSelectEventResponse)
        return
    if run.chosen:
        refuse(connection, ID.INFI_SELECT_EVENT_REP, wire.InfiSelectEventResponse, ErrorCode.INFI_MESSAGE_ALREADY_GET)
        return
    option = EVENT_OPTIONS[request.index]
    change = ([], []) if request.giveup else option_change(run, option, request)
    if change is None or not run.affords(change[1]):
        refuse(connection, ID.INFI_SELECT_EVENT_REP, wire.InfiSelectEventResponse)
        return
    run.chosen = True
    get, cost = run.change(*change)
    reply = wire.InfiSelectEventResponse(
        error=ErrorCode.SUCCESS,
        state=run.state,
        index=request.index,
        optList=request.optList,
        itemInfo=run.item_info(),
        heroInfo=run.hero_info(),
        cards=run.cards,
        get=get,
        cost=cost,
    )
    connection.send(ID.INFI_SELECT_EVENT_REP, reply)
    push_assets(connection, get, cost)
    # The client enters the battle of an option that fights, and waits for the server to set it up.
    if "enemy" in option and not request.giveup:
        fight(connection, run, option["enemy"])


def on_take_chest(connection, request):
    """The chest's treasure goes to a free slot; with none free, to the slot that the player gives up for it."""
    run = run_of(connection)
    if run.state != State.TMap or not run.entered or LEVELS[run.level][1] != Kind.Box:
        refuse(connection, ID.INFI_GET_BOX_REP, wire.InfiGetBoxResponse)
        return
    if run.chosen:
        refuse(connection, ID.INFI_GET_BOX_REP, wire.InfiGetBoxResponse, ErrorCode.INFI_MESSAGE_ALREADY_GET)
        return
    full = len(run.spells) >= SPELL_SLOTS
    if full and not 0 <= request.slotIndex < len(run.spells):
        refuse(connection, ID.INFI_GET_BOX_REP, wire.InfiGetBoxResponse, ErrorCode.CANNOT_EQUIP_OTHER_TREASURE)
        return
    run.chosen = True
    given_up = []
    if full:
        _, treasure = run.spells.pop(request.slotIndex)
        given_up = [wire.InfiAssets(id=treasure, count=1)]
    run.made += 1
    run.spells.insert(request.slotIndex if full else len(run.spells), (run.made, CHEST_TREASURE))
    get = [wire.InfiAssets(id=CHEST_TREASURE, count=1)]
    reply = wire.InfiGetBoxResponse(
        error=ErrorCode.SUCCESS, state=run.state, itemInfo=run.item_info(), get=get, cost=given_up
    )
    connection.send(ID.INFI_GET_BOX_REP, reply)
    push_assets(connection, get, given_up)


def price(goods):
    return TREASURE_PRICE if goods in TREASURES else CARD_PRICE


def on_buy_start_goods(connection, request):
    """One of the start shop's goods, once, for the silver that the run has."""
    run = run_of(connection)
    if run.state != State.TShop or not 0 <= request.slot < len(run.offer):
        refuse(connection, ID.INFI_OEPN_SHOP_BUY_REP, wire.InfiOpenShopBuyResponse)
        return
    goods = run.offer[request.slot]
    if request.slot in run.sold:
        refuse(connection, ID.INFI_OEPN_SHOP_BUY_REP, wire.InfiOpenShopBuyResponse, ErrorCode.INFI_SHOP_ITEM_SOLD)
        return
    if run.silver < price(goods):
        refuse(connection, ID.INFI_OEPN_SHOP_BUY_REP, wire.InfiOpenShopBuyResponse, ErrorCode.MONEY_NOT_ENOUGH)
        return
    if goods not in TREASURES and len(run.cards) >= DECK_LIMIT:
        refuse(connection, ID.INFI_OEPN_SHOP_BUY_REP, wire.InfiOpenShopBuyResponse, ErrorCode.INFI_CARDS_COUNT_LIMIT)
        return
    run.sold.add(request.slot)
    run.bought.append(("start", goods))
    get, cost = run.change([(goods, 1)], [(SILVER_ITEM, price(goods))])
    reply = wire.InfiOpenShopBuyResponse(error=ErrorCode.SUCCESS, slot=request.slot, get=get)
    connection.send(ID.INFI_OEPN_SHOP_BUY_REP, reply)
    push_assets(connection, get, cost)
    push_silver(connection, run)


def on_refresh_start_shop(connection, request):
    """A new offer, for the price of the next draw, while there is a next draw."""
    run = run_of(connection)
    if run.state != State.TShop:
        refuse(connection, ID.INFI_REFRESH_OPENSHOP_REP, wire.InfiRefreshOpenShopRep)
        return
    if run.refreshes >= len(REFRESH_PRICES):
        refuse(connection, ID.INFI_REFRESH_OPENSHOP_REP, wire.InfiRefreshOpenShopRep, ErrorCode.INFI_OPENSHOP_BUY_LIMIT)
        return
    cost = REFRESH_PRICES[run.refreshes]
    if run.silver < cost:
        refuse(connection, ID.INFI_REFRESH_OPENSHOP_REP, wire.InfiRefreshOpenShopRep, ErrorCode.MONEY_NOT_ENOUGH)
        return
    run.refreshes += 1
    run.offer, run.sold = offer_of(run.job, run.refreshes), set()
    _, spent = run.change([], [(SILVER_ITEM, cost)])
    reply = wire.InfiRefreshOpenShopRep(error=ErrorCode.SUCCESS, shop=run.shop_info())
    connection.send(ID.INFI_REFRESH_OPENSHOP_REP, reply)
    push_assets(connection, [], spent)
    push_silver(connection, run)


def on_exit_start_shop(connection, request):
    run = run_of(connection)
    if run.state != State.TShop:
        refuse(connection, ID.INFI_OPENSHOP_EXIT_REP, wire.InfiOpenShopExitResponse)
        return
    run.state, run.entered = State.TMap, False
    reply = wire.InfiOpenShopExitResponse(
        error=ErrorCode.SUCCESS, state=run.state, stageInfo=run.stage_info(), cards=run.cards, itemInfo=run.item_info()
    )
    connection.send(ID.INFI_OPENSHOP_EXIT_REP, reply)


def on_buy_card(connection, request):
    """A card of the pedlar at the level entered, by its place among those left; with a card of the deck to replace,
    that card goes."""
    run = run_of(connection)
    at_shop = run.state == State.TMap and run.entered and LEVELS[run.level][1] == Kind.Shop
    if not at_shop or not 0 <= request.slot < len(run.pedlar):
        refuse(connection, ID.INFI_BUY_ITEM_REP, wire.InfiBuyItemResponse)
        return
    card = run.pedlar[request.slot]
    replacing = request.type == 1
    error = None
    if card.id != request.itemID:
        error = ErrorCode.INFI_SHOP_ITEM_SOLD
    elif run.silver < card.realCost:
        error = ErrorCode.MONEY_NOT_ENOUGH
    elif replacing and request.param not in run.cards:
        error = ErrorCode.CARD_NOT_ENOUGH
    elif not replacing and len(run.cards) >= DECK_LIMIT:
        error = ErrorCode.INFI_CARDS_COUNT_LIMIT
    if error is not None:
        refuse(connection, ID.INFI_BUY_ITEM_REP, wire.InfiBuyItemResponse, error)
        return
    del run.pedlar[request.slot]
    run.bought.append(("pedlar", card.id, request.param if replacing else 0))
    lost = [(request.param, 1)] if replacing else []
    get, cost = run.change([(card.id, 1)], [(SILVER_ITEM, card.realCost)] + lost)
    reply = wire.InfiBuyItemResponse(
        error=ErrorCode.SUCCESS,
        state=run.state,
        itemID=card.id,
        param=request.param,
        slot=request.slot,
        cards=run.cards,
        itemInfo=run.item_info(),
        get=get,
        cost=cost,
    )
    connection.send(ID.INFI_BUY_ITEM_REP, reply)
    push_assets(connection, get, cost)


HANDLERS = {
    ID.INFI_ENTER_REQ: on_enter,
    ID.INFI_SELECT_JOB_REQ: on_select_job,
    ID.INFI_SELECT_HERO_REQ: on_select_hero,
    ID.INFI_SELECT_DIFFICULTY_REQ: on_select_difficulty,
    ID.INFI_EXIT_STAGE_REQ: on_exit_stage,
    ID.INFI_SELECT_STAGE_REQ: on_select_stage,
    ID.INFI_SELECT_EVENT_REQ: on_select_event,
    ID.INFI_GET_BOX_REQ: on_take_chest,
    ID.INFI_OPEN_SHOP_BUY_REQ: on_buy_start_goods,
    ID.INFI_REFRESH_OPENSHOP_REQ: on_refresh_start_shop,
    ID.INFI_OPENSHOP_EXIT_REQ: on_exit_start_shop,
    ID.INFI_BUY_ITEM_REQ: on_buy_card,
}
