"""The rules by which the stand-in server decides a battle: small, seeded and honest.

Two sides, numbered 1 and 2 as on the wire, each with a hero, a deck, a hand, mana that grows each round and six unit
slots: the front line 0-2 and the back line 3-5, with a giant's place at 98. A round deals a card to each side, lets
both deploy (units are put face down, spells and the hero skill are aimed), and then fights: the new units come into
play, the spells and skills take effect in the order played, and every unit that is awake strikes down its lane. A
side whose hero falls loses; both at once is a draw.

Every step is reported as the wire's server actions, one for each hit, death, draw and mana change, which is what the
client shows. Nothing here knows connections; the same seed always gives the same battle.
"""

import random
import sys
from dataclasses import dataclass, field

import wire
from catalogue import ATK_CHANGE, GIANT_INDEX, HASTE, SKIP_ATTACK

Kind = wire.Action.AttackType
Deploy = wire.DeployActionSimple.ActionType
Status = wire.LocationStatus

SLOTS = range(6)
FRONT = range(3)
SKILL_INDEX, HERO_INDEX = 99, 100
OPENING_HAND = 3
MAX_MANA = 10
MAX_HAND = 10
MAX_ROUNDS = 30
SIDES = (1, 2)
#: The passive skills that the battle itself gives: to a unit that rests in the round it came, and to a silenced one.
RESTING, SILENCED = 999999, 1000015
NONE, WIN, LOSS, DRAW = 0, 1, 2, 3


def log(text):
    print(f"battle: {text}", file=sys.stderr, flush=True)


def other(side):
    return 3 - side


#: The effects that fall on the caster's side rather than on a unit or hero.
SIDE_EFFECTS = ("Draw", "HandChangeCost")


def meets(value, limit):
    """Whether the value meets a limit as the Targets table writes it ("<=5", ">2", "=3", "<>1"); an empty one always
    holds, and one that cannot be read never does, as the client reads them."""
    if not limit:
        return True
    limit = "".join(limit.split())
    for text, holds in (
        ("<>", lambda a, b: a != b),
        (">=", lambda a, b: a >= b),
        ("<=", lambda a, b: a <= b),
        (">", lambda a, b: a > b),
        ("<", lambda a, b: a < b),
        ("=", lambda a, b: a == b),
    ):
        if text in limit:
            try:
                return holds(value, int(limit.replace(text, "", 1)))
            except ValueError:
                return False
    return False


@dataclass
class InHand:
    uid: int
    card: object  # catalogue.Card

    @property
    def cost(self):
        return self.card.cost


@dataclass
class Unit:
    uid: int
    card: object
    atk: int
    life: int
    max_life: int
    materialized: bool = False  # false while it lies face down
    asleep: bool = True  # it came into play this round without haste
    org_index: int = -1  # where it stood before this round's push
    passives: list = field(default_factory=list)
    skills: list = field(default_factory=list)
    fleeting: list = field(default_factory=list)  # passives that it loses as the round ends


@dataclass
class Side:
    number: int
    hero: int
    life: int
    max_life: int
    mana_start: int
    skill: object = None  # catalogue.HeroSkill
    deck: list = field(default_factory=list)
    hand: list = field(default_factory=list)
    board: dict = field(default_factory=dict)  # node index to Unit
    cemetery: list = field(default_factory=list)  # card ids
    mana: int = 0
    max_mana: int = 0
    skill_cd: int = 0
    fatigue: int = 0
    dealt: list = field(default_factory=list)  # uids of the cards dealt last
    played: list = field(default_factory=list)  # this round's deploy actions that the rules took
    pending: list = field(default_factory=list)  # this round's spells and skills, to take effect in the fight
    spells: dict = field(default_factory=dict)  # slot index to the spell put face down there this round
    swapped: list = field(default_factory=list)  # uids sent back at the swap
    spell_discount: int = 0  # what the next spell put costs less
    draws: int = 1  # the cards that each round deals
    ordered: bool = False  # the deck is drawn in a chosen order
    had_giant: bool = False  # a giant has stood on the side; its node is told from then on, empty once it is gone

    def cost_of(self, card):
        """What a card of the hand costs now: a spell less by the discount, never below nothing."""
        if card.card.spell:
            return max(0, card.cost - self.spell_discount)
        return card.cost

    def find_in_hand(self, uid):
        return next((card for card in self.hand if card.uid == uid), None)

    def holds(self, index):
        """Whether a unit stands on the node, or a spell lies there face down."""
        return index in self.board or index in self.spells

    def unit_by_uid(self, uid):
        return next(((index, unit) for index, unit in self.board.items() if unit.uid == uid), (None, None))


@dataclass
class SideSetup:
    hero: int
    deck: list  # card ids
    life: int = 20
    mana: int = 1
    skill: object = None
    formation: dict = field(default_factory=dict)  # node index to card id, on the board from the start
    ordered: bool = False  # the deck is drawn in the order given, its first card first, and never shuffled
    draws: int = 1  # the cards that each round deals
    hurt: int = 0  # how far below its most the hero's life begins


def field_of(side, index):
    return wire.Battlefield(side=side, index=index)


def hero_info(side):
    return wire.HeroInfo(
        side=side.number,
        heroID=side.hero,
        heroSkillID=side.skill.id if side.skill else 0,
        heroSkillCD=side.skill_cd,
        curMana=side.mana,
        tmpMana=0,
        maxMana=side.max_mana,
        curHP=side.life,
        maxHP=side.max_life,
        atk=0,
        handCount=len(side.hand),
        deckCount=len(side.deck),
        cemeteryCount=len(side.cemetery),
    )


def abilities(catalogue, unit):
    passives = unit.passives + ([RESTING] if unit.asleep and unit.materialized else [])
    return wire.Abilitie(
        skillId=list(unit.skills),
        passiveSkillId=passives,
        atk=unit.atk,
        curDef=unit.life,
        maxDef=unit.max_life,
        isPrepare=unit.asleep,
        flyLayer=unit.card.fly,
    )


class Duel:
    """One battle's state and its rules. `events` gathers the actions of the step under way."""

    def __init__(self, catalogue, seed, setups):
        self.catalogue = catalogue
        self.random = random.Random(seed)
        self.round = 0
        self.next_uid = 1
        self.result = {}  # by side, once the battle is over
        self.refusals = {}  # by side, how many of its next moves are refused whatever they are
        self.sides = {}
        self.actions = []
        for number, setup in zip(SIDES, setups):
            side = Side(number, setup.hero, setup.life - setup.hurt, setup.life, setup.mana, setup.skill)
            side.draws, side.ordered = setup.draws, setup.ordered
            for cid in reversed(setup.deck) if setup.ordered else setup.deck:
                if card := catalogue.card(cid):
                    side.deck.append(InHand(self.uid(), card))
                else:
                    log(f"side {number}'s deck lists the unknown card {cid}, which is left out")
            if not setup.ordered:
                self.random.shuffle(side.deck)
            for index, cid in setup.formation.items():
                if card := catalogue.card(cid):
                    unit = self.make_unit(self.uid(), card, materialized=True)
                    unit.asleep = False
                    side.board[index] = unit
                    side.had_giant = side.had_giant or index == GIANT_INDEX
            self.sides[number] = side
        for side in self.sides.values():
            side.hand = [side.deck.pop() for _ in range(min(OPENING_HAND, len(side.deck)))]

    def opening(self):
        """The battle start's actions: each unit that stands on the board from the start appears on its node, side by
        side and node by node, so that a client shows the board before the first fight."""
        self.actions = []
        for side in self.sides.values():
            for index, unit in sorted(side.board.items()):
                card = wire.CardRelated(
                    uid=unit.uid,
                    cid=unit.card.id,
                    cost=unit.card.cost,
                    isMaterialized=True,
                    locationStatus=Status.ENTER_FIELD,
                )
                hit = wire.Hit(field=field_of(side.number, index), card=card, abilitie=abilities(self.catalogue, unit))
                self.act(Kind.Appear, field_of(side.number, index), hits=[hit])
        return self.actions

    def uid(self):
        self.next_uid += 1
        return self.next_uid - 1

    def make_unit(self, uid, card, materialized=False):
        passives, skills = list(card.passives), list(card.skills)
        return Unit(uid, card, card.atk, card.life, card.life, materialized, passives=passives, skills=skills)

    @property
    def is_over(self):
        return bool(self.result)

    def passive_kinds(self, unit):
        return {self.catalogue.passives.get(id, "TypeNone") for id in unit.passives}

    # The opening hand.

    def swap(self, number, uids):
        """Sends the named hand cards back and deals as many new ones. Answers the new cards."""
        side = self.sides[number]
        chosen = []
        for uid in uids:
            card = side.find_in_hand(uid)
            if card is None or card in chosen:
                log(f"side {number} cannot send back the card {uid}, which is not in its hand")
                continue
            chosen.append(card)
        side.swapped = [card.uid for card in chosen]
        # The new cards come from the deck before the old ones go back, so none comes straight back. A deck too short
        # for them all leaves the rest in the hand.
        new = [side.deck.pop() for _ in range(min(len(chosen), len(side.deck)))]
        returned = chosen[: len(new)]
        side.hand = [card for card in side.hand if card not in returned] + new
        # A deck drawn in a chosen order keeps it: the cards sent back go to its bottom.
        if side.ordered:
            side.deck[:0] = returned
        else:
            side.deck += returned
            self.random.shuffle(side.deck)
        return new

    # The deal.

    def deal(self):
        """Begins the next round: mana grows and fills, the hero skill cools, each side draws. Answers the actions."""
        self.round += 1
        self.actions = []
        for side in self.sides.values():
            side.max_mana = min(side.mana_start + self.round - 1, MAX_MANA)
            side.mana = side.max_mana
            side.skill_cd = max(0, side.skill_cd - 1)
            side.dealt = []
            side.played = []
            for unit in side.board.values():
                unit.org_index = -1
            self.act(Kind.ChangeMana, field_of(side.number, HERO_INDEX), heros=[hero_info(side)])
        for side in self.sides.values():
            self.draw(side, side.draws, Kind.Deal)
            # As in the fight, the battle ends with the first hero that falls: the other side draws no more.
            self.check_heroes()
            if self.is_over:
                break
        return self.actions

    def draw(self, side, count, kind, skill=0, attacker=None):
        hits = []
        for _ in range(count):
            if not side.deck:
                side.fatigue += 1
                side.life -= side.fatigue
                hits.append(wire.Hit(field=field_of(side.number, HERO_INDEX), hurt=side.fatigue))
                continue
            card = side.deck.pop()
            if len(side.hand) >= MAX_HAND:
                side.cemetery.append(card.card.id)
                status = Status.DECK_TO_CEMETERY
            else:
                side.hand.append(card)
                side.dealt.append(card.uid)
                status = Status.DECK_TO_HAND
            related = wire.CardRelated(uid=card.uid, cid=card.card.id, cost=side.cost_of(card), locationStatus=status)
            hits.append(wire.Hit(field=field_of(side.number, HERO_INDEX), card=related))
        b1 = attacker or field_of(side.number, HERO_INDEX)
        self.act(kind, b1, skillId=skill, hits=hits, heros=[hero_info(side)])

    def act(self, kind, b1=None, b2=None, **members):
        action = wire.Action(attackType=kind, **members)
        if b1 is not None:
            action.b1.CopyFrom(b1)
        if b2 is not None:
            action.b2.CopyFrom(b2)
        self.actions.append(action)
        return action

    # The deployment.

    def deploy(self, number, moves):
        """Takes a side's moves in the order made; a move that breaks the rules is left out with a log line. Answers
        the moves taken."""
        side = self.sides[number]
        for move in moves:
            fault = None
            if self.refusals.get(number, 0) > 0:
                self.refusals[number] -= 1
                fault = "a test ordered it refused"
            fault = fault or self.take(side, move)
            if fault:
                log(
                    f"side {number}'s move {move.type} to {move.index} with the card {move.cardUid} is refused: {fault}"
                )
            else:
                side.played.append(move)
        return side.played

    def take(self, side, move):
        if move.type == Deploy.PUT:
            return self.put(side, move)
        if move.type == Deploy.PUSH:
            return self.push(side, move)
        if move.type == Deploy.SKILL:
            return self.use_skill(side, move)
        return "the rules know no such move"

    def put(self, side, move):
        card = side.find_in_hand(move.cardUid)
        if card is None:
            return f"the card {move.cardUid} is not in the hand"
        cost = side.cost_of(card)
        if cost > side.mana:
            return f"the card {move.cardUid} costs {cost} and only {side.mana} mana is left"
        if card.card.spell:
            skill = self.skill_of(card.card)
            fault = self.check_target(side, skill, move)
            if fault:
                return fault
            # A spell put on a slot lies there face down until the fight turns it up and casts it from there; one
            # put anywhere else is cast from the hero.
            caster = HERO_INDEX
            if move.index in SLOTS:
                if side.holds(move.index):
                    return f"the slot {move.index} is taken"
                caster = move.index
                side.spells[caster] = card
            target = move.target if move.HasField("target") and skill.pointing else None
            side.pending.append((field_of(side.number, caster), skill, target, card))
            side.spell_discount = 0
        else:
            index = GIANT_INDEX if card.card.huge else move.index
            if index not in SLOTS and index != GIANT_INDEX:
                return f"there is no slot {move.index}"
            if side.holds(index):
                return f"the slot {index} is taken"
            side.board[index] = self.make_unit(card.uid, card.card)
            side.had_giant = side.had_giant or index == GIANT_INDEX
        side.mana -= cost
        side.hand.remove(card)
        return None

    def push(self, side, move):
        start = move.field.index if move.HasField("field") else -1
        unit = side.board.get(start)
        if start not in SLOTS or unit is None:
            return f"there is no unit of this side on slot {start}"
        if move.index not in SLOTS:
            return f"there is no slot {move.index}"
        if side.holds(move.index):
            return f"the slot {move.index} is taken"
        if unit.org_index != -1:
            return "a unit is pushed once in a round"
        unit.org_index = start
        side.board[move.index] = side.board.pop(start)
        return None

    def use_skill(self, side, move):
        skill_row = side.skill
        if skill_row is None or move.cardUid not in (skill_row.card, skill_row.id):
            return f"the hero has no skill {move.cardUid}"
        if side.skill_cd > 0:
            return f"the hero skill is ready in {side.skill_cd} rounds"
        if skill_row.cost > side.mana:
            return f"the hero skill costs {skill_row.cost} and only {side.mana} mana is left"
        card = self.catalogue.card(skill_row.card)
        skill = card and self.skill_of(card)
        if skill is None:
            return "the hero skill's card has no skill"
        fault = self.check_target(side, skill, move)
        if fault:
            return fault
        side.mana -= skill_row.cost
        side.skill_cd = skill_row.recharge
        target = move.target if move.HasField("target") else None
        side.pending.append((field_of(side.number, SKILL_INDEX), skill, target, None))
        return None

    def skill_of(self, card):
        return next((self.catalogue.skills[id] for id in card.skills if id in self.catalogue.skills), None)

    def check_target(self, side, skill, move):
        if skill is None:
            return "the spell has no skill"
        if not skill.pointing:
            return None
        if not move.HasField("target"):
            return "the spell needs a target"
        if self.target_place(skill, move.target, side.number) is None:
            return f"nothing to aim at on side {move.target.side} with the id {move.target.uid}"
        return None

    def target_place(self, skill, target, caster):
        """The node of the aimed unit or hero, or none when the skill cannot be aimed there."""
        if target.side not in self.sides:
            return None
        if (skill.side == "Foe" and target.side == caster) or (skill.side == "Ally" and target.side != caster):
            return None
        if target.uid == 0:
            return HERO_INDEX if skill.heroes else None
        index, unit = self.sides[target.side].unit_by_uid(target.uid)
        if index is None or not skill.creatures or not meets(unit.life, skill.life_limit):
            return None
        return index

    # The fight.

    def fight(self):
        """Plays the round's fight. Answers the actions."""
        self.actions = []
        self.act(Kind.RoundBeginStep)
        for side in self.sides.values():
            for index, unit in sorted(side.board.items()):
                if not unit.materialized:
                    self.born(side, index, unit)
        for number in SIDES:
            side = self.sides[number]
            for caster, skill, target, card in side.pending:
                if self.is_over:
                    break
                if caster.index in side.spells:
                    self.turn_up(side, caster.index, side.spells[caster.index])
                self.cast(side, caster, skill, target, card)
            side.pending = []
            side.spells = {}
        for number in SIDES:
            if not self.is_over:
                self.charges(self.sides[number])
        self.act(Kind.RoundFightStep)
        for index in [*SLOTS, GIANT_INDEX]:
            for number in SIDES:
                if self.is_over:
                    break
                unit = self.sides[number].board.get(index)
                if unit and unit.materialized and not unit.asleep and unit.atk > 0:
                    if SKIP_ATTACK not in self.passive_kinds(unit):
                        self.strike(self.sides[number], index, unit)
        # Those that rested wake, and lose the resting state; the states that last a round end.
        for side in self.sides.values():
            for index, unit in sorted(side.board.items()):
                if unit.asleep or unit.fleeting:
                    unit.asleep = False
                    unit.passives = [id for id in unit.passives if id not in unit.fleeting]
                    unit.fleeting = []
                    where = field_of(side.number, index)
                    hit = wire.Hit(field=where, abilitie=abilities(self.catalogue, unit))
                    self.act(Kind.ChangeStatus, where, hits=[hit])
        self.act(Kind.RoundEndStep)
        if not self.is_over and self.round >= MAX_ROUNDS:
            self.result = {1: DRAW, 2: DRAW}
        return self.actions

    def born(self, side, index, unit):
        unit.materialized = True
        unit.asleep = HASTE not in self.passive_kinds(unit)
        card = wire.CardRelated(
            uid=unit.uid,
            cid=unit.card.id,
            cost=unit.card.cost,
            isMaterialized=True,
            locationStatus=Status.HAND_TO_FIELD,
        )
        hit = wire.Hit(field=field_of(side.number, index), card=card, abilitie=abilities(self.catalogue, unit))
        self.act(Kind.Born, field_of(side.number, index), hits=[hit])

    def turn_up(self, side, index, card):
        """The spell that lies face down on the slot turns up, to be cast from there."""
        related = wire.CardRelated(
            uid=card.uid, cid=card.card.id, cost=card.cost, isMaterialized=True, locationStatus=Status.HAND_TO_FIELD
        )
        self.act(
            Kind.Born, field_of(side.number, index), hits=[wire.Hit(field=field_of(side.number, index), card=related)]
        )

    def cast(self, side, caster, skill, target, card):
        if card is not None:
            side.cemetery.append(card.card.id)
        if skill.every:
            # Not aimed: it falls on every unit of the sides that it names, in the order of their places.
            numbers = {"Foe": [other(side.number)], "Ally": [side.number]}.get(skill.side, list(SIDES))
            places = [(self.sides[n], index) for n in numbers for index in sorted(self.sides[n].board)]
            b2 = None
        elif target is not None:
            place = self.target_place(skill, target, side.number)
            if place is None:
                # The aimed unit fell before the spell took effect: it fizzles, and its mana stays spent.
                self.act(Kind.Skill, caster, skillId=skill.id, heros=[hero_info(side)])
                return
            places = [(self.sides[target.side], place)]
            b2 = field_of(target.side, place)
        else:
            places = []
            b2 = None
        hits, dead, returned = [], [], []
        for effect in skill.effects:
            if effect.kind in SIDE_EFFECTS:
                hits += self.apply_to_side(side, effect, caster)
                continue
            if not places:
                log(f"the buff {effect.buff} ({effect.kind}) has no target, and does nothing")
            for aimed, place in places:
                hits += self.apply(aimed, place, effect, caster, dead, returned)
        self.act(Kind.Skill, caster, b2, skillId=skill.id, hits=hits, heros=[hero_info(s) for s in self.sides.values()])
        self.bury(dead)
        self.send_home(returned)
        self.check_heroes()

    def apply_to_side(self, side, effect, caster):
        """An effect on the caster's side as a whole rather than on a unit: cards drawn, spells made cheaper."""
        if effect.kind == "Draw":
            self.draw(side, max(effect.amount, 1), Kind.Deal, attacker=caster)
            return []
        side.spell_discount += max(effect.amount, 1)
        return [wire.Hit(field=field_of(side.number, HERO_INDEX), attacker=caster, bufferId=effect.buff)]

    def apply(self, aimed, place, effect, caster, dead, returned):
        unit = aimed.board.get(place)
        where = field_of(aimed.number, place)
        if effect.kind == "Damage":
            return [self.hurt(aimed, place, effect.amount, caster, effect.buff, dead)]
        if effect.kind == "RestoreHP":
            if unit:
                unit.life = min(unit.max_life, unit.life + effect.amount)
            else:
                aimed.life = min(aimed.max_life, aimed.life + effect.amount)
            # A heal's hit tells the life gained, which the client adds, as it subtracts a damage's.
            return [self.report(aimed, place, effect.amount, caster, effect.buff)]
        if effect.kind == "Silence" and unit:
            unit.skills, unit.passives, unit.fleeting = [], [SILENCED], []
            return [self.report(aimed, place, 0, caster, effect.buff)]
        if effect.kind == "GiveAbilities" and unit:
            # The buff gives the lasting state that it names; one that changes attack changes it at once. A second
            # number of 1 makes it last only the round.
            passive = effect.amount
            if passive not in unit.passives:
                unit.passives.append(passive)
                if self.catalogue.passives.get(passive) == ATK_CHANGE:
                    unit.atk += self.catalogue.passive_parms.get(passive, 0)
                if effect.second == 1:
                    unit.fleeting.append(passive)
            return [self.report(aimed, place, 0, caster, effect.buff)]
        if effect.kind == "Destroy" and unit:
            if place not in [p for s, p in dead if s is aimed]:
                dead.append((aimed, place))
            return [self.report(aimed, place, 0, caster, effect.buff)]
        if effect.kind == "BackHand" and unit:
            # The unit shows its return here; it leaves the board and comes into the hand after the cast.
            returned.append((aimed, place, effect.buff))
            related = wire.CardRelated(
                uid=unit.uid, cid=unit.card.id, cost=unit.card.cost, locationStatus=Status.FIELD_TO_HAND
            )
            return [wire.Hit(field=where, attacker=caster, bufferId=effect.buff, card=related)]
        if unit is None and effect.kind in ("Silence", "GiveAbilities", "Destroy", "BackHand"):
            log(f"the buff {effect.buff} ({effect.kind}) finds no unit on {aimed.number}:{place}, and does nothing")
            return []
        log(f"the buff {effect.buff} has the effect {effect.kind}, which the rules do not know; it does nothing")
        return [wire.Hit(field=where, attacker=caster, bufferId=effect.buff)]

    def send_home(self, returned):
        """Units sent back to their owners' hands leave the board and come into the hand as the cards they were; a
        full hand has no room, and the card goes to the cemetery."""
        for side, place, buff in returned:
            unit = side.board.pop(place, None)
            if unit is None:
                continue
            where = field_of(side.number, place)
            self.act(Kind.Disappear, where, hits=[wire.Hit(field=where)])
            card = InHand(unit.uid, unit.card)
            if len(side.hand) >= MAX_HAND:
                side.cemetery.append(unit.card.id)
                status = Status.FIELD_TO_CEMETERY
            else:
                side.hand.append(card)
                status = Status.ENTER_HAND
            related = wire.CardRelated(uid=card.uid, cid=card.card.id, cost=side.cost_of(card), locationStatus=status)
            hero = field_of(side.number, HERO_INDEX)
            self.act(
                Kind.ChangeLocation,
                hero,
                hits=[wire.Hit(field=hero, bufferId=buff, card=related)],
                heros=[hero_info(side)],
            )

    def charges(self, side):
        """Each unit of the side with a charge skill that the round's mana meets takes the skill's other buffs on its
        own hero: the lantern keeper heals it. The hero's skills that act by themselves act in the same way."""
        for index, unit in sorted(side.board.items()):
            if not unit.materialized or self.is_over:
                continue
            for skill in (self.catalogue.skills.get(id) for id in unit.skills):
                charge = skill and next((e for e in skill.effects if e.kind == "Charge"), None)
                if charge is None or side.max_mana < charge.amount:
                    continue
                caster, hero = field_of(side.number, index), field_of(side.number, HERO_INDEX)
                hits = [wire.Hit(field=caster, attacker=caster, bufferId=charge.buff)]
                dead, returned = [], []
                for effect in skill.effects:
                    if effect is not charge:
                        hits += self.apply(side, HERO_INDEX, effect, caster, dead, returned)
                self.act(Kind.Skill, caster, hero, skillId=skill.id, hits=hits, heros=[hero_info(side)])
                self.bury(dead)
                self.check_heroes()
        # The hero's own skills that act by themselves do so once the round's mana reaches their cost.
        for row in self.catalogue.auto_skills_of(side.hero):
            card = self.catalogue.card(row.card)
            skill = card and self.skill_of(card)
            if skill is None or side.max_mana < row.cost or self.is_over:
                continue
            caster, hero = field_of(side.number, SKILL_INDEX), field_of(side.number, HERO_INDEX)
            hits, dead = [], []
            for effect in skill.effects:
                hits += self.apply(side, HERO_INDEX, effect, caster, dead, [])
            self.act(Kind.Skill, caster, hero, skillId=skill.id, hits=hits, heros=[hero_info(side)])
            self.check_heroes()

    def report(self, side, place, hurt, attacker, buff=0):
        hit = wire.Hit(field=field_of(side.number, place), hurt=hurt, bufferId=buff)
        hit.attacker.CopyFrom(attacker)
        if unit := side.board.get(place):
            hit.abilitie.CopyFrom(abilities(self.catalogue, unit))
        return hit

    def hurt(self, side, place, amount, attacker, buff, dead):
        unit = side.board.get(place)
        if place == HERO_INDEX:
            side.life -= amount
        elif unit is None:
            return wire.Hit(field=field_of(side.number, place), attacker=attacker, bufferId=buff)
        else:
            unit.life -= amount
            if unit.life <= 0 and place not in [p for s, p in dead if s is side]:
                dead.append((side, place))
        return self.report(side, place, amount, attacker, buff)

    def bury(self, dead):
        for side, place in dead:
            unit = side.board.pop(place)
            side.cemetery.append(unit.card.id)
            card = wire.CardRelated(
                uid=unit.uid,
                cid=unit.card.id,
                cost=unit.card.cost,
                isMaterialized=True,
                locationStatus=Status.FIELD_TO_CEMETERY,
            )
            self.act(
                Kind.Dead, field_of(side.number, place), hits=[wire.Hit(field=field_of(side.number, place), card=card)]
            )

    def defender(self, side, index, unit):
        """Where a unit of `side` at `index` strikes: the first enemy unit of its lane that can stop it, else the
        enemy's giant, else the enemy hero. A flying unit is stopped only by flying ones."""
        enemy = self.sides[other(side.number)]
        lane = 1 if index == GIANT_INDEX else index % 3
        for place in (lane, lane + 3):
            blocker = enemy.board.get(place)
            if blocker and (not unit.card.fly or blocker.card.fly):
                return enemy, place
        if GIANT_INDEX in enemy.board and not unit.card.fly:
            return enemy, GIANT_INDEX
        return enemy, HERO_INDEX

    def strike(self, side, index, unit):
        enemy, place = self.defender(side, index, unit)
        attacker, victim = field_of(side.number, index), field_of(enemy.number, place)
        dead = []
        if place == HERO_INDEX:
            hit = self.hurt(enemy, place, unit.atk, attacker, 0, dead)
            self.act(Kind.AttackFace, attacker, victim, hits=[hit], heros=[hero_info(enemy)])
        else:
            target = enemy.board[place]
            hits = [self.hurt(enemy, place, unit.atk, attacker, 0, dead)]
            if target.atk > 0:
                hits.append(self.hurt(side, index, target.atk, victim, 0, dead))
            # The client takes a hit that names its striker as an area hit; the strike's own hits name none.
            for hit in hits:
                hit.ClearField("attacker")
            self.act(Kind.DualAttack if target.atk > 0 else Kind.Attack, attacker, victim, hits=hits)
        self.bury(dead)
        self.check_heroes()

    def check_heroes(self):
        if self.result:
            return
        fallen = [number for number, side in self.sides.items() if side.life <= 0]
        if len(fallen) == 2:
            self.result = {1: DRAW, 2: DRAW}
        elif fallen:
            self.result = {fallen[0]: LOSS, other(fallen[0]): WIN}

    def surrender(self, numbers):
        """Those who give up lose; a side that gives up with the other is a draw."""
        if self.result:
            return
        if len(set(numbers)) == 2:
            self.result = {1: DRAW, 2: DRAW}
        else:
            self.result = {numbers[0]: LOSS, other(numbers[0]): WIN}

    # What the sides see.

    def battler(self, number, viewer):
        """One side's snapshot as `viewer` sees it: the hand and deck only of its own side."""
        side = self.sides[number]
        fields = []
        # A giant's node that is left out keeps its last unit in the client's mirror of the board: once a giant has
        # stood there, the node is always told, empty when it has fallen.
        for index in [*SLOTS, *([GIANT_INDEX] if side.had_giant or GIANT_INDEX in side.board else [])]:
            unit, spell = side.board.get(index), side.spells.get(index)
            slot = wire.BattleFieldSimple(index=index, hasCard=side.holds(index), orgIndex=-1)
            if unit:
                slot.orgIndex = unit.org_index
                slot.card.CopyFrom(self.card_simple(unit))
            elif spell:
                slot.card.CopyFrom(wire.CardSimple(uid=spell.uid, cid=spell.card.id, cost=spell.cost))
            fields.append(slot)
        simple = wire.BattlerSimple(heroInfo=hero_info(side), battleFields=fields, cemeteryIDs=side.cemetery)
        if number == viewer:
            simple.hand.extend(wire.CardSimple(uid=c.uid, cid=c.card.id, cost=side.cost_of(c)) for c in side.hand)
            simple.deckIDs.extend(card.card.id for card in side.deck)
        return simple

    def card_simple(self, unit):
        return wire.CardSimple(
            uid=unit.uid,
            cid=unit.card.id,
            cost=unit.card.cost,
            isMaterialized=unit.materialized,
            abilitie=abilities(self.catalogue, unit),
        )

    def battlers(self, viewer):
        return [self.battler(number, viewer) for number in SIDES]

    def seen(self, actions, viewer):
        """The actions as `viewer` sees them: the other side's draws show no card, only that one was drawn."""
        shown = []
        for action in actions:
            copy = wire.Action()
            copy.CopyFrom(action)
            if action.attackType == Kind.Deal and action.b1.side != viewer:
                for hit in copy.hits:
                    if hit.HasField("card") and hit.card.locationStatus == Status.DECK_TO_HAND:
                        hit.card.ClearField("cid")
                        hit.card.ClearField("cost")
            shown.append(copy)
        return shown

    def truth(self):
        """The whole state, for tests: each side's board, hand, mana and life, the round and the result."""

        def unit_state(index, unit):
            return dict(
                index=index,
                uid=unit.uid,
                cid=unit.card.id,
                atk=unit.atk,
                life=unit.life,
                maxLife=unit.max_life,
                materialized=unit.materialized,
                asleep=unit.asleep,
            )

        sides = {}
        for number, side in self.sides.items():
            sides[str(number)] = dict(
                hero=side.hero,
                life=side.life,
                maxLife=side.max_life,
                mana=side.mana,
                maxMana=side.max_mana,
                skillCD=side.skill_cd,
                hand=[dict(uid=c.uid, cid=c.card.id, cost=side.cost_of(c), spell=c.card.spell) for c in side.hand],
                deck=len(side.deck),
                cemetery=list(side.cemetery),
                board=[unit_state(index, unit) for index, unit in sorted(side.board.items())],
            )
        return dict(round=self.round, sides=sides, result={str(k): v for k, v in self.result.items()})


class Opponent:
    """The server's own side: it puts what it can afford on free slots, its spells face down as its units, and aims its
    spells and skill at the player's units, choosing by its own seeded draw. A passing opponent does nothing."""

    def __init__(self, duel, number, seed, passes=False):
        self.duel = duel
        self.number = number
        self.random = random.Random(seed)
        self.passes = passes

    def moves(self):
        if self.passes:
            return []
        duel, side = self.duel, self.duel.sides[self.number]
        enemy = duel.sides[other(self.number)]
        mana, free, moves = side.mana, [index for index in SLOTS if not side.holds(index)], []
        hand = list(side.hand)
        self.random.shuffle(hand)
        for card in hand:
            cost = side.cost_of(card)
            if cost > mana:
                continue
            if card.card.spell:
                skill = duel.skill_of(card.card)
                target = self.aim(skill, enemy)
                if skill is None or (skill.pointing and target is None):
                    continue
                # As a player does, it lays the spell face down on a free slot of its own, where the fight turns it up;
                # with none free, the spell is cast from the hero.
                index = free.pop(self.random.randrange(len(free))) if free else HERO_INDEX
                moves.append(self.move(Deploy.PUT, index, card.uid, target))
            elif card.card.huge:
                if GIANT_INDEX in side.board:
                    continue
                moves.append(self.move(Deploy.PUT, GIANT_INDEX, card.uid))
            else:
                if not free:
                    continue
                moves.append(self.move(Deploy.PUT, free.pop(self.random.randrange(len(free))), card.uid))
            mana -= cost
        skill_row = side.skill
        if skill_row and side.skill_cd == 0 and skill_row.cost <= mana:
            card = duel.catalogue.card(skill_row.card)
            skill = card and duel.skill_of(card)
            target = self.aim(skill, enemy)
            if skill and (target or not skill.pointing):
                moves.append(self.move(Deploy.SKILL, SKILL_INDEX, skill_row.card, target))
        return moves

    def aim(self, skill, enemy):
        """A unit for the skill: one of its own for a skill that helps, else one of the player's."""
        if skill is None or not skill.creatures or not skill.pointing:
            return None
        helps = any(effect.kind in ("RestoreHP", "GiveAbilities") for effect in skill.effects)
        aimed = self.duel.sides[self.number] if helps else enemy
        if skill.side == ("Ally" if aimed is enemy else "Foe"):
            return None
        units = sorted(
            (unit for unit in aimed.board.values() if meets(unit.life, skill.life_limit)), key=lambda unit: unit.uid
        )
        if not units:
            return None
        return wire.BattleTarget(side=aimed.number, uid=self.random.choice(units).uid)

    @staticmethod
    def move(kind, index, uid, target=None):
        move = wire.DeployActionSimple(type=kind, index=index, cardUid=uid)
        if target is not None:
            move.target.CopyFrom(target)
        return move
