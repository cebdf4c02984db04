"""What a battle is made of, as the stand-in server's rules hold it: the board's places, the two sides with their
heroes, hands, decks and units, and how the wire tells a hero and a unit. Both the battle's flow (`rules`) and the
spells' and skills' rules (`skills`) build on it."""

import sys
from dataclasses import dataclass, field

import wire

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


@dataclass
class InHand:
    uid: int
    card: object  # catalogue.Card
    paid: int | None = None  # what a spell cost when it was put, a discount taken off

    @property
    def cost(self):
        return self.card.cost

    @property
    def cost_paid(self):
        """What the card cost as it was put: the printed cost until then."""
        return self.card.cost if self.paid is None else self.paid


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
