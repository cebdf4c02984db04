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

import wire
from board import (
    DRAW,
    HERO_INDEX,
    LOSS,
    MAX_HAND,
    MAX_MANA,
    MAX_ROUNDS,
    NONE,
    OPENING_HAND,
    RESTING,
    SIDES,
    SILENCED,
    SKILL_INDEX,
    SLOTS,
    WIN,
    Deploy,
    InHand,
    Kind,
    Side,
    SideSetup,
    Status,
    Unit,
    abilities,
    field_of,
    hero_info,
    log,
    other,
)
from catalogue import GIANT_INDEX, HASTE, SKIP_ATTACK
from skills import SkillRules, meets

#: What the server and its tests take from here: the battle and its opponent, and the parts of the board that they
#: name, which `board` holds. The spells' and skills' own rules are in `skills`.
__all__ = [
    "DRAW",
    "HERO_INDEX",
    "LOSS",
    "MAX_MANA",
    "NONE",
    "OPENING_HAND",
    "RESTING",
    "SIDES",
    "SILENCED",
    "SLOTS",
    "WIN",
    "Duel",
    "InHand",
    "Opponent",
    "SideSetup",
    "abilities",
    "field_of",
    "hero_info",
    "other",
]


class Duel(SkillRules):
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
            # The spell is shown as it is cast at what it was put for.
            card.paid = cost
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
            uid=card.uid,
            cid=card.card.id,
            cost=card.cost_paid,
            isMaterialized=True,
            locationStatus=Status.HAND_TO_FIELD,
        )
        self.act(
            Kind.Born, field_of(side.number, index), hits=[wire.Hit(field=field_of(side.number, index), card=related)]
        )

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
                slot.card.CopyFrom(wire.CardSimple(uid=spell.uid, cid=spell.card.id, cost=spell.cost_paid))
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

    def history(self, kind, side):
        """The readable history's entry of a step of the battle, as a message's logs carry it: the step's kind, the
        side that it is told to, and the round with both heroes' life."""
        numbers = [self.round] + [self.sides[number].life for number in SIDES]
        entry = wire.BattleLogSimple(type=kind, side=side, battleParams=[wire.BattleLogParams(intParams=numbers)])
        return [entry]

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
