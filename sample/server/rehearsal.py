"""The rehearsal: a packaged battle written by hand, step by step, so that one record shows every kind of action that
the client plays and every buff effect of the sample's skills. Wren (side 1) meets Tamsin (side 2) on a board that the
steps set; the rules of rules.py keep the state, and the steps below say what happens in each round.

Each step is a name and its arguments; `Script` below does what the name says to the battle's state and reports it as
the server's actions. Places are (side, node); cards are named by the keys of CARDS.
"""

import frames
import game
import replay
import rules
import wire
from catalogue import GIANT_INDEX
from wire import ID

Kind = wire.Action.AttackType
Status = wire.LocationStatus
HERO = rules.HERO_INDEX
WREN, TAMSIN = 1, 2

#: The stage whose battle this is.
STAGE = 304

CARDS = {
    "hound": 1001,  # haste
    "marsh light": 2001,
    "wisp": 1002,
    "stag": 1003,
    "cairn guard": 1005,
    "giant": 1006,
    "pony": 1106,
    "crab": 1201,
    "eel catcher": 1202,
    "heron": 1203,  # flies
    "brine": 2201,
    "oyster picker": 1206,
}

#: Skills and buffs of the tables, by what they do.
SKILLS = {
    "trick": 40071,
    "charge": 10071,
    "summon": 40011,
    "giant leaves": 40021,
    "bless": 40031,
    "draw": 40041,
    "throw": 40051,
    "back to hand": 40061,
}
BUFFS = {
    "damage": 1,
    "heal": 2,
    "charge": 3,
    "hero heal": 4,
    "bless": 5,
    "draw": 6,
    "throw": 7,
    "back to hand": 8,
    "silence": 9,
    "lift": 10,
    "harden": 11,
    "move": 12,
    "back to deck": 13,
    "grave to deck": 14,
    "deck throw": 15,
    "take": 16,
    "change": 17,
    "devour": 18,
    "control": 19,
    "swap with the deck": 20,
}
PASSIVES = {"burnt": 1000030, "blessed": 1000020}
TALK = 1  # of BattleTalk

#: How each side begins: its hero's life and mana, its hand, its deck (drawn from the end), and its board.
SIDES = {
    WREN: dict(
        life=20,
        mana=10,
        hand=["hound", "marsh light", "pony", "stag"],
        deck=["heron", "eel catcher", "crab", "wisp", "stag", "pony"],
    ),
    TAMSIN: dict(
        life=5,
        mana=10,
        hand=["crab", "brine", "oyster picker"],
        deck=["stag", "crab", "pony", "eel catcher"],
        board={0: "eel catcher", 4: "cairn guard"},
    ),
}

#: The rounds: what the deal adds to the draws, what is laid face down for the fight, and the fight.
ROUNDS = [
    dict(
        deal=[("deal_step",)],
        lay=[(WREN, "hound", 0), (WREN, "stag", 2), (TAMSIN, "crab", 1)],
        fight=[
            ("begin",),
            ("talk", TAMSIN),
            ("warn", (WREN, 0), (TAMSIN, 0)),
            ("born",),
            ("cast", WREN, "marsh light", (TAMSIN, 4)),
            ("fight_step",),
            ("collide", (WREN, 0), (TAMSIN, 0), (TAMSIN, 1)),
            ("strikes",),
            ("add_buff", (TAMSIN, 4), "burnt"),
            ("passive", (TAMSIN, 4), "burnt", 1),
            ("wake",),
            ("end",),
        ],
    ),
    dict(
        deal=[
            ("get_card", WREN, "wisp"),
            ("hand_cost", WREN, "pony", 1),
            ("explain", WREN, "pony"),
            ("discard", WREN, "wisp"),
            ("from_grave", WREN, "wisp"),
            ("hand_vanish", WREN, "wisp"),
            ("hand_appear", WREN, "crab"),
        ],
        lay=[(WREN, "pony", 1)],
        fight=[
            ("begin",),
            ("born",),
            ("appear", (WREN, 3), "heron"),
            ("trick", (WREN, 2), "back to deck", (WREN, 3)),
            ("disappear", (WREN, 3)),
            ("deform", (WREN, 1), "oyster picker"),
            ("change_hero", TAMSIN),
            ("giant_appears", TAMSIN, "giant"),
            ("unit_skill", (TAMSIN, GIANT_INDEX), "giant leaves", (TAMSIN, GIANT_INDEX)),
            ("giant_leaves", TAMSIN),
            ("unit_skill", (WREN, 2), "summon", (WREN, 5)),
            ("unit_skill", (WREN, 2), "bless", (WREN, 2)),
            ("unit_skill", (WREN, 2), "charge", (WREN, HERO)),
            ("unit_skill", (WREN, 2), "draw", (WREN, HERO)),
            ("unit_skill", (WREN, 2), "throw", (TAMSIN, HERO)),
            ("unit_skill", (WREN, 2), "back to hand", (TAMSIN, 1)),
            ("disappear", (TAMSIN, 1)),
            ("relocate", TAMSIN, "back to hand"),
            ("relocate", WREN, "draw"),
            # Consecutive casts of one skill by one unit are shown as one: the stag and the wisp take turns.
            ("trick", (WREN, 2), "silence", (TAMSIN, 4)),
            ("trick", (WREN, 5), "lift", (WREN, 5)),
            ("trick", (WREN, 2), "harden", (WREN, 2)),
            ("move", (WREN, 5), (WREN, 1), (WREN, 4)),
            ("trick", (WREN, 2), "grave to deck", (WREN, HERO)),
            ("trick", (WREN, 5), "deck throw", (TAMSIN, HERO)),
            ("relocate", WREN, "take"),
            ("appear", (WREN, 0), "crab"),
            ("trick", (WREN, 2), "devour", (WREN, 0)),
            ("disappear", (WREN, 0)),
            ("appear", (TAMSIN, 2), "pony"),
            ("take_over", (WREN, 5), (TAMSIN, 2), (WREN, 0)),
            ("disappear", (WREN, 0)),
            ("change_in_hand", WREN, "stag", "hound"),
            ("trick", (WREN, 2), "swap with the deck", (WREN, HERO)),
            ("bless_in_hand", (WREN, 5), "pony"),
            ("heal", (TAMSIN, 4), (TAMSIN, 4)),
            ("passive", (WREN, 2), "blessed", -1),
            ("fight_step",),
            ("attack", (WREN, 2), (TAMSIN, 4)),
            ("fly", (WREN, 5)),
            ("fly", (WREN, 5)),
            ("strikes",),
            ("wake",),
            ("end",),
            ("result",),
        ],
    ),
]


def place(where):
    side, index = where
    return wire.Battlefield(side=side, index=index)


class Script:
    """The battle's state under the steps, and the actions that they report."""

    def __init__(self, duel):
        self.duel = duel
        self.catalogue = duel.catalogue
        self.left = None  # the last unit that left the board
        self.struck = set()  # the places whose units have struck in this round's fight

    # The state.

    def side(self, number):
        return self.duel.sides[number]

    def card(self, name):
        return self.catalogue.card(CARDS[name])

    def new_card(self, name):
        return rules.InHand(self.duel.uid(), self.card(name))

    def in_hand(self, number, name):
        found = next((card for card in self.side(number).hand if card.card.id == CARDS[name]), None)
        if found is None:
            raise ValueError(f"side {number} holds no {name}")
        return found

    def unit(self, where):
        unit = self.side(where[0]).board.get(where[1])
        if unit is None:
            raise ValueError(f"no unit stands at {where}")
        return unit

    def related(self, card, status, materialized=False):
        return wire.CardRelated(
            uid=card.uid, cid=card.card.id, cost=card.cost, isMaterialized=materialized, locationStatus=status
        )

    def unit_hit(self, where, **members):
        hit = wire.Hit(field=place(where), **members)
        if unit := self.side(where[0]).board.get(where[1]):
            hit.abilitie.CopyFrom(rules.abilities(self.catalogue, unit))
        return hit

    def act(self, kind, b1=None, b2=None, **members):
        return self.duel.act(kind, b1 and place(b1), b2 and place(b2), **members)

    def heroes(self):
        return [rules.hero_info(side) for side in self.duel.sides.values()]

    # The board before the fight.

    def lay(self, number, name, index):
        card = self.in_hand(number, name)
        self.side(number).hand.remove(card)
        self.side(number).board[index] = self.duel.make_unit(card.uid, card.card)

    # The marks of the round.

    def deal_step(self):
        self.act(Kind.DealStep)

    def begin(self):
        self.act(Kind.RoundBeginStep)

    def fight_step(self):
        self.act(Kind.RoundFightStep)

    def end(self):
        self.act(Kind.RoundEndStep)

    def result(self):
        self.act(Kind.BattleResult, heros=self.heroes())

    # Units.

    def born(self):
        for side in self.duel.sides.values():
            for index, unit in sorted(side.board.items()):
                if not unit.materialized:
                    self.duel.born(side, index, unit)

    def strikes(self):
        """Every awake unit that has not struck yet strikes down its lane, as the rules have it."""
        for index in [*rules.SLOTS, GIANT_INDEX]:
            for number in rules.SIDES:
                unit = self.side(number).board.get(index)
                if (number, index) in self.struck or self.duel.is_over or not unit:
                    continue
                if unit.materialized and not unit.asleep and unit.atk > 0 and not unit.card.fly:
                    self.duel.strike(self.side(number), index, unit)
        self.struck = set()

    def collide(self, where, victim, *area):
        """Two units strike each other, and the striker's blow also hits the units of its area."""
        side, enemy = self.side(where[0]), self.side(victim[0])
        unit, target, dead = self.unit(where), self.unit(victim), []
        hits = [
            self.duel.hurt(enemy, victim[1], unit.atk, place(where), 0, dead),
            self.duel.hurt(side, where[1], target.atk, place(victim), 0, dead),
        ]
        # The strike's own hits name no striker; an area hit names the one whose blow it shares.
        for hit in hits:
            hit.ClearField("attacker")
        hits += [self.duel.hurt(enemy, other[1], 1, place(where), 0, dead) for other in area]
        self.act(Kind.DualAttack, where, victim, hits=hits)
        self.duel.bury(dead)
        self.struck.add(where)

    def wake(self):
        for side in self.duel.sides.values():
            for index, unit in sorted(side.board.items()):
                if unit.asleep:
                    unit.asleep = False
                    self.act(Kind.ChangeStatus, (side.number, index), hits=[self.unit_hit((side.number, index))])

    def fly(self, where):
        """A flyer strikes the enemy hero over the lanes; flights one after another are shown together."""
        unit = self.unit(where)
        enemy = self.side(rules.other(where[0]))
        enemy.life -= unit.atk
        hit = wire.Hit(field=place((enemy.number, HERO)), hurt=unit.atk, attacker=place(where))
        self.act(Kind.FlyAttack, where, (enemy.number, HERO), hits=[hit], heros=[rules.hero_info(enemy)])
        self.duel.check_heroes()

    def attack(self, where, victim):
        """A strike that the victim does not answer."""
        unit, struck = self.unit(where), self.unit(victim)
        struck.life -= unit.atk
        self.act(Kind.Attack, where, victim, hits=[self.unit_hit(victim, hurt=unit.atk)])

    def appear(self, where, name):
        card = self.new_card(name)
        unit = self.duel.make_unit(card.uid, card.card, materialized=True)
        self.side(where[0]).board[where[1]] = unit
        self.act(Kind.Appear, where, hits=[self.unit_hit(where, card=self.related(card, Status.ENTER_FIELD, True))])

    def disappear(self, where):
        self.left = self.side(where[0]).board.pop(where[1])
        self.act(Kind.Disappear, where, hits=[wire.Hit(field=place(where))])

    def deform(self, where, name):
        old = self.unit(where)
        card = rules.InHand(old.uid, self.card(name))
        unit = self.duel.make_unit(card.uid, card.card, materialized=True)
        unit.asleep = old.asleep
        self.side(where[0]).board[where[1]] = unit
        self.act(
            Kind.Deform,
            where,
            hits=[self.unit_hit(where, card=self.related(card, Status.DEFAULT_LOCATION_STATUS, True))],
        )

    def add_buff(self, where, passive):
        unit = self.unit(where)
        unit.passives.append(PASSIVES[passive])
        self.act(Kind.ChangeStatusAddBuff, where, hits=[self.unit_hit(where)])

    def passive(self, where, passive, hurt):
        """A unit's lasting state strikes it at the round's end."""
        unit = self.unit(where)
        unit.life = min(unit.max_life, unit.life - hurt)
        hit = self.unit_hit(where, hurt=hurt, attacker=place(where))
        self.act(Kind.Skill, where, where, skillId=PASSIVES[passive], isPassive=True, hits=[hit])

    def giant_appears(self, number, name):
        card = self.new_card(name)
        self.side(number).board[GIANT_INDEX] = self.duel.make_unit(card.uid, card.card, materialized=True)
        where = (number, GIANT_INDEX)
        self.act(
            Kind.AppearByHuge, where, hits=[self.unit_hit(where, card=self.related(card, Status.ENTER_FIELD, True))]
        )

    def giant_leaves(self, number):
        where = (number, GIANT_INDEX)
        unit = self.side(number).board.pop(GIANT_INDEX)
        card = rules.InHand(unit.uid, unit.card)
        self.act(
            Kind.DisappearByHuge,
            where,
            hits=[wire.Hit(field=place(where), card=self.related(card, Status.LEAVE_FIELD, True))],
        )

    # Spells and skills.

    def cast(self, number, name, target):
        card = self.in_hand(number, name)
        self.side(number).hand.remove(card)
        aimed = wire.BattleTarget(side=target[0], uid=self.unit(target).uid)
        self.duel.cast(self.side(number), place((number, HERO)), self.duel.skill_of(card.card), aimed, card)

    def heal(self, caster, where):
        unit = self.unit(where)
        amount = 2
        unit.life = min(unit.max_life, unit.life + amount)
        hit = self.unit_hit(where, hurt=amount, bufferId=BUFFS["heal"], attacker=place(caster))
        self.act(Kind.Skill, caster, where, skillId=30021, hits=[hit], heros=self.heroes())

    def unit_skill(self, caster, skill, target):
        """A unit's own skill, whose buff the step's target takes as its effect says."""
        hits = getattr(self, "effect_" + skill.replace(" ", "_"))(caster, target)
        self.act(Kind.Skill, caster, target, skillId=SKILLS[skill], hits=hits, heros=self.heroes())

    def trick(self, caster, buff, target):
        """The trick skill, with the one buff named."""
        hits = getattr(self, "effect_" + buff.replace(" ", "_"))(caster, target)
        self.act(Kind.Skill, caster, target, skillId=SKILLS["trick"], hits=hits, heros=self.heroes())

    def effect_silence(self, caster, where):
        unit = self.unit(where)
        unit.skills, unit.passives = [], [rules.SILENCED]
        return [self.unit_hit(where, bufferId=BUFFS["silence"], attacker=place(caster))]

    def effect_lift(self, caster, where):
        hit = self.unit_hit(where, bufferId=BUFFS["lift"], attacker=place(caster))
        hit.abilitie.flyLayer = 1
        return [hit]

    def effect_harden(self, caster, where):
        unit = self.unit(where)
        unit.life += 1
        unit.max_life += 1
        return [self.unit_hit(where, bufferId=BUFFS["harden"], attacker=place(caster))]

    def effect_back_to_deck(self, caster, where):
        """The unit's card goes back to the deck; the unit leaves the board with the step "disappear" after it."""
        unit = self.unit(where)
        card = rules.InHand(unit.uid, unit.card)
        self.side(where[0]).deck.insert(0, card)
        related = self.related(card, Status.FIELD_TO_DECK, True)
        return [wire.Hit(field=place(where), bufferId=BUFFS["back to deck"], card=related, attacker=place(caster))]

    def effect_grave_to_deck(self, caster, where):
        side = self.side(where[0])
        cid = side.cemetery.pop(0)
        card = rules.InHand(self.duel.uid(), self.catalogue.card(cid))
        side.deck.insert(0, card)
        related = self.related(card, Status.CEMETERY_TO_DECK)
        return [wire.Hit(field=place(where), bufferId=BUFFS["grave to deck"], card=related, attacker=place(caster))]

    def effect_deck_throw(self, caster, where):
        side = self.side(where[0])
        card = side.deck.pop(0)
        side.cemetery.append(card.card.id)
        related = self.related(card, Status.DECK_TO_CEMETERY)
        return [wire.Hit(field=place(where), bufferId=BUFFS["deck throw"], card=related, attacker=place(caster))]

    def effect_swap_with_the_deck(self, caster, where):
        """The last card of the hand goes into the deck and the deck's first comes out: the leaving cards' hits come
        first, the arriving ones' after them in the same order."""
        side = self.side(where[0])
        leaving, arriving = side.hand.pop(), side.deck.pop(0)
        side.hand.append(arriving)
        side.deck.append(leaving)
        return [
            wire.Hit(
                field=place(where),
                bufferId=BUFFS["swap with the deck"],
                card=self.related(card, status),
                attacker=place(caster),
            )
            for card, status in ((leaving, Status.LEAVE_HAND), (arriving, Status.DECK_TO_HAND))
        ]

    def bless_in_hand(self, caster, name):
        """The blessing falls on a card of the hand, which shows it."""
        card = self.in_hand(caster[0], name)
        hit = wire.Hit(
            field=place((caster[0], HERO)),
            bufferId=BUFFS["bless"],
            card=self.related(card, Status.DEFAULT_LOCATION_STATUS),
            attacker=place(caster),
        )
        hit.abilitie.passiveSkillId.append(PASSIVES["blessed"])
        self.act(Kind.Skill, caster, (caster[0], HERO), skillId=SKILLS["bless"], hits=[hit], heros=self.heroes())

    def effect_devour(self, caster, where):
        """The caster eats the unit; it leaves the board with the step "disappear" after it."""
        return [self.unit_hit(where, bufferId=BUFFS["devour"], attacker=place(caster))]

    def take_over(self, caster, start, end):
        """An enemy unit comes over to the caster's side, onto a free slot."""
        unit = self.side(start[0]).board.pop(start[1])
        self.side(end[0]).board[end[1]] = unit
        hit = self.unit_hit(end, bufferId=BUFFS["control"], attacker=place(caster))
        self.act(Kind.Skill, caster, start, skillId=SKILLS["trick"], hits=[hit], heros=self.heroes())

    def move(self, caster, start, end):
        """A unit is moved to a free slot of its side."""
        side = self.side(start[0])
        side.board[end[1]] = side.board.pop(start[1])
        hit = self.unit_hit(end, bufferId=BUFFS["move"], attacker=place(caster))
        self.act(Kind.Skill, caster, start, skillId=SKILLS["trick"], hits=[hit], heros=self.heroes())

    def effect_summon(self, caster, where):
        card = self.new_card("wisp")
        self.side(where[0]).board[where[1]] = self.duel.make_unit(card.uid, card.card, materialized=True)
        related = self.related(card, Status.ENTER_FIELD, True)
        return [self.unit_hit(where, bufferId=SKILLS["summon"], card=related, attacker=place(caster))]

    def effect_charge(self, caster, where):
        """The charge is met at once: the hero heals."""
        side = self.side(where[0])
        side.life = min(side.max_life, side.life + 2)
        charged = wire.Hit(field=place(caster), bufferId=BUFFS["charge"], attacker=place(caster))
        return [charged, wire.Hit(field=place(where), bufferId=BUFFS["hero heal"], hurt=2, attacker=place(caster))]

    def effect_giant_leaves(self, caster, where):
        return [wire.Hit(field=place(where), bufferId=SKILLS["giant leaves"], attacker=place(caster))]

    def effect_bless(self, caster, where):
        unit = self.unit(where)
        unit.passives.append(PASSIVES["blessed"])
        return [self.unit_hit(where, bufferId=BUFFS["bless"], attacker=place(caster))]

    def effect_draw(self, caster, where):
        side = self.side(where[0])
        card = side.deck.pop()
        side.hand.append(card)
        related = self.related(card, Status.DECK_TO_HAND)
        return [wire.Hit(field=place(where), bufferId=BUFFS["draw"], card=related, attacker=place(caster))]

    def effect_throw(self, caster, where):
        side = self.side(where[0])
        card = side.hand.pop()
        side.cemetery.append(card.card.id)
        related = self.related(card, Status.HAND_TO_CEMETERY)
        return [wire.Hit(field=place(where), bufferId=BUFFS["throw"], card=related, attacker=place(caster))]

    def effect_back_to_hand(self, caster, where):
        """The unit shows its return; it leaves the board with the steps "disappear" and "relocate" after it."""
        unit = self.unit(where)
        card = rules.InHand(unit.uid, unit.card)
        related = self.related(card, Status.FIELD_TO_HAND)
        return [wire.Hit(field=place(where), bufferId=BUFFS["back to hand"], card=related, attacker=place(caster))]

    def relocate(self, number, buff):
        """A card moved into the hand without a skill of its own; its buff says how the move is shown. A drawn or
        taken card comes from the deck, a returned one is the last that left the board."""
        side = self.side(number)
        if buff in ("draw", "take"):
            card, status = side.deck.pop(), Status.DECK_TO_HAND
        else:
            card, status = rules.InHand(self.left.uid, self.left.card), Status.ENTER_HAND
        side.hand.append(card)
        self.moved(number, buff, card, status)

    def change_in_hand(self, number, old, new):
        """A card of the hand turns into another: the old one leaves, the new one comes."""
        side = self.side(number)
        leaving = self.in_hand(number, old)
        side.hand.remove(leaving)
        self.moved(number, "change", leaving, Status.LEAVE_HAND)
        arriving = self.new_card(new)
        side.hand.append(arriving)
        self.moved(number, "change", arriving, Status.ENTER_HAND)

    def moved(self, number, buff, card, status):
        hit = wire.Hit(field=place((number, HERO)), bufferId=BUFFS[buff], card=self.related(card, status))
        self.act(Kind.ChangeLocation, (number, HERO), hits=[hit], heros=self.heroes())

    # The heroes and their talk.

    def talk(self, number):
        speaker = place((number, HERO))
        self.act(Kind.Talk, (number, HERO), talk=wire.Talk(field=speaker, talkIDs=[TALK]))

    def warn(self, first, second):
        self.act(Kind.FieldWarn, first, second)

    def change_hero(self, number):
        self.act(Kind.ChangeHero, (number, HERO), heros=[rules.hero_info(self.side(number))])

    # The hands.

    def hand_action(self, kind, number, card, status):
        self.act(
            kind,
            (number, HERO),
            hits=[wire.Hit(field=place((number, HERO)), card=self.related(card, status))],
            heros=[rules.hero_info(self.side(number))],
        )

    def get_card(self, number, name):
        card = self.new_card(name)
        self.side(number).hand.append(card)
        self.hand_action(Kind.GetCard, number, card, Status.ENTER_HAND)

    def hand_cost(self, number, name, cost):
        held = self.in_hand(number, name)
        card = rules.InHand(held.uid, held.card)
        self.act(
            Kind.ChangeHandCost,
            (number, HERO),
            hits=[
                wire.Hit(field=place((number, HERO)), card=wire.CardRelated(uid=card.uid, cid=card.card.id, cost=cost))
            ],
        )

    def explain(self, number, name):
        card = self.in_hand(number, name)
        self.act(
            Kind.ExplanChange,
            (number, HERO),
            hits=[wire.Hit(field=place((number, HERO)), card=self.related(card, Status.DEFAULT_LOCATION_STATUS))],
        )

    def discard(self, number, name):
        card = self.in_hand(number, name)
        self.side(number).hand.remove(card)
        self.side(number).cemetery.append(card.card.id)
        self.hand_action(Kind.Discard, number, card, Status.HAND_TO_CEMETERY)

    def from_grave(self, number, name):
        side = self.side(number)
        side.cemetery.remove(CARDS[name])
        card = self.new_card(name)
        side.hand.append(card)
        self.hand_action(Kind.GetCardClearly, number, card, Status.CEMETERY_TO_HAND)

    def hand_vanish(self, number, name):
        card = self.in_hand(number, name)
        self.side(number).hand.remove(card)
        self.hand_action(Kind.HandDisappear, number, card, Status.LEAVE_HAND)

    def hand_appear(self, number, name):
        card = self.new_card(name)
        self.side(number).hand.append(card)
        self.hand_action(Kind.HandAppear, number, card, Status.ENTER_HAND)

    # The steps.

    def run(self, steps):
        self.duel.actions = []
        for name, *arguments in steps:
            getattr(self, name)(*arguments)
        return self.duel.actions


def check_shown(actions):
    """Fails the build when the steps leave out a kind of action or one of the buffs that they mean to show."""
    kinds = {action.attackType for action in actions}
    missing = [Kind.Name(kind) for kind in Kind.values() if kind not in kinds]
    buffs = {hit.bufferId for action in actions for hit in action.hits}
    missing += [name for name, buff in BUFFS.items() if buff not in buffs]
    missing += [name for name, passive in PASSIVES.items() if passive not in {a.skillId for a in actions} | buffs]
    if missing:
        raise RuntimeError(f"the rehearsal does not show {', '.join(missing)}")


def set_up(duel):
    """Gives each side its life, mana, hand, deck and board as SIDES says."""
    script = Script(duel)
    for number, setup in SIDES.items():
        side = duel.sides[number]
        side.life = side.max_life = setup["life"]
        side.mana_start = setup["mana"]
        side.hand = [script.new_card(name) for name in setup["hand"]]
        side.deck = [script.new_card(name) for name in setup["deck"]]
        side.board = {}
        for index, name in setup.get("board", {}).items():
            unit = duel.make_unit(duel.uid(), script.card(name), materialized=True)
            unit.asleep = False
            side.board[index] = unit
    return script


def record():
    """The ".rec" file of the rehearsal, as the client would have recorded it."""
    server = game.GameServer("")
    connection = game.Connection(server, replay.Taker())
    connection.user = replay.RECORDER
    server.connections.append(connection)

    def ask(message_id, request=None):
        connection.answer(frames.Request(message_id, 0, replay.RECORDER, "", request, 0))

    ask(ID.CREATE_PVEROOM_REQ, wire.CreatePVERoomRequest(did=1, cid=3, sid=STAGE))
    room = connection.player.battle
    duel, seat = room.duel, room.seats[0]
    script = set_up(duel)
    ask(ID.BATTLE_READY_REQ, wire.BattleReadyRequest())
    # The swap sends nothing back; its deal is the first round's, below.
    seat.send(ID.CHANGE_CARD_REP, wire.ChangeCardResponse(logs=duel.history(wire.BattleLogType.PlayGame, seat.side)))
    shown = []
    for steps in ROUNDS:
        dealt = duel.deal()
        dealt += script.run(steps["deal"])
        shown += dealt
        seat.send(
            ID.DEAL_STEP_REP,
            wire.DealStepResponse(
                roundNum=duel.round,
                actions=duel.seen(dealt, seat.side),
                logs=duel.history(wire.BattleLogType.RoundBegin, seat.side),
            ),
        )
        start = wire.DeploymentStartResponse(
            waitingTime=0,
            battlers=duel.battlers(seat.side),
            dealCached=duel.sides[seat.side].dealt,
            logs=duel.history(wire.BattleLogType.RoundEnter, seat.side),
        )
        seat.send(ID.DEPLOYMENT_START_REP, start)
        for lay in steps["lay"]:
            script.lay(*lay)
        fight_start = wire.FightStartResponse(
            roundNum=duel.round,
            battlers=duel.battlers(seat.side),
            logs=duel.history(wire.BattleLogType.RoundFight, seat.side),
        )
        seat.send(ID.FIGHT_START_REP, fight_start)
        fought = script.run(steps["fight"])
        shown += fought
        seat.send(
            ID.FIGHT_STEP_REP,
            wire.FightStepResponse(
                roundNum=duel.round,
                actions=duel.seen(fought, seat.side),
                logs=duel.history(wire.BattleLogType.RoundEnd, seat.side),
            ),
        )
    if not duel.is_over:
        raise RuntimeError("the rehearsal's last round does not end the battle")
    check_shown(shown)
    seat.send(ID.BATTLE_END_REP, wire.BattleEndResponse(winInfo=duel.result[seat.side], roundNum=duel.round))
    units = [
        wire.BattleRecordUnit(msgid=replay.message_id(frame), msgInfo=replay.unit_bytes(frame))
        for frame in connection.socket.frames
        if replay.message_id(frame) in replay.RECORDED
    ]
    return wire.BattleRecord(battleInfo=units).SerializeToString()
