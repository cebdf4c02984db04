"""The stand-in server's battles: the order of its messages, its rules as the actions report them, both sides'
views, matching, surrender, reconnection, bad requests and the packaged replay. Its argument is the build's
generated/ folder, whose wire records the server speaks.

The server runs in-process here, its connections writing into lists.
"""

import asyncio
import struct
import sys
import time
import types
import unittest.mock
import unittest
from pathlib import Path

root = Path(__file__).resolve().parents[2]
generated = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else root / "build" / "dev" / "generated"
sys.path[:0] = [str(generated / "python"), str(root / "sample" / "server")]

import catalogue  # noqa: E402
import frames  # noqa: E402
import game  # noqa: E402
import rehearsal  # noqa: E402
import replay  # noqa: E402
import rules  # noqa: E402
import wire  # noqa: E402
from orders import Orders  # noqa: E402
import topics.battle  # noqa: E402
from topics.battle import Step  # noqa: E402
from stand_in_client import Taker, decode  # noqa: E402
from wire import ID  # noqa: E402
import stand_in_client  # noqa: E402

Kind = wire.Action.AttackType
PUT, PUSH, SKILL = wire.DeployActionSimple.PUT, wire.DeployActionSimple.PUSH, wire.DeployActionSimple.SKILL
ROUND_MESSAGES = [ID.FIGHT_START_REP, ID.FIGHT_STEP_REP, ID.DEAL_STEP_REP, ID.DEPLOYMENT_START_REP]
LAST_ROUND = [ID.FIGHT_START_REP, ID.FIGHT_STEP_REP, ID.BATTLE_END_REP]
ENDED_IN_THE_DEAL = [ID.FIGHT_START_REP, ID.FIGHT_STEP_REP, ID.DEAL_STEP_REP, ID.BATTLE_END_REP]


class Client(stand_in_client.Client):
    """One account's connection in battle."""

    @property
    def room(self):
        return self.server.players[self.user].battle

    @property
    def side(self):
        return self.room.seat_of(self.user).side

    def own(self):
        return self.room.duel.sides[self.side]

    def deploy(self, *moves):
        return self.ask(ID.DEPLOYMENT_COMPLETE_REQ, wire.DeploymentCompleteRequest(action=list(moves)))


def put(uid, index, target=None):
    move = wire.DeployActionSimple(type=PUT, index=index, cardUid=uid)
    if target:
        move.target.CopyFrom(wire.BattleTarget(side=target[0], uid=target[1]))
    return move


def cheapest_units(side, count=6):
    """Puts for the cheapest units that the side can afford, on its free slots."""
    moves, mana = [], side.mana
    free = [index for index in range(6) if index not in side.board]
    for card in sorted(side.hand, key=lambda c: c.cost):
        if not card.card.spell and not card.card.huge and card.cost <= mana and free and len(moves) < count:
            moves.append(put(card.uid, free.pop(0)))
            mana -= card.cost
    return moves


class Mirror:
    """A board kept from the messages alone, as a client would: it starts from a fight start's battlers and takes
    every action of the fight step. It must come out where the rules are."""

    def __init__(self, battlers):
        self.units, self.life = {}, {}
        for battler in battlers:
            side = battler.heroInfo.side
            self.life[side] = battler.heroInfo.curHP
            for slot in battler.battleFields:
                if slot.hasCard:
                    self.units[side, slot.index] = [
                        slot.card.uid,
                        slot.card.cid,
                        slot.card.abilitie.atk,
                        slot.card.abilitie.curDef,
                    ]

    def take(self, actions):
        for action in actions:
            for hero in action.heros:
                self.life[hero.side] = hero.curHP
            for hit in action.hits:
                place = (hit.field.side, hit.field.index)
                if hit.HasField("abilitie") and place in self.units:
                    self.units[place][2:] = [hit.abilitie.atk, hit.abilitie.curDef]
            if action.attackType == Kind.Dead:
                del self.units[action.b1.side, action.b1.index]
            # A spell that lay face down on a slot leaves it once cast; a unit sent away leaves its slot.
            caster = self.units.get((action.b1.side, action.b1.index))
            if action.attackType == Kind.Skill and caster and catalogue.sample().card(caster[1]).spell:
                del self.units[action.b1.side, action.b1.index]
            if action.attackType == Kind.Disappear:
                self.units.pop((action.b1.side, action.b1.index), None)

    def board(self, side):
        return sorted([index, *unit] for (s, index), unit in self.units.items() if s == side)


def true_board(duel, side):
    return sorted([i, u.uid, u.card.id, u.atk, u.life] for i, u in duel.sides[side].board.items())


class BattleTest(unittest.TestCase):
    def setUp(self):
        self.server = game.GameServer("")
        self.wren = Client(self.server, "wren")

    def enter_stage(self, client=None, seed=7, scenario="plain", stage=101):
        client = client or self.wren
        self.server.battle_settings.seed = seed
        self.server.battle_settings.scenario = scenario
        self.assertEqual(
            client.ask(ID.CREATE_PVEROOM_REQ, wire.CreatePVERoomRequest(did=1, cid=1, sid=stage)), [10010, 25015]
        )
        self.assertEqual(client.ask(ID.BATTLE_READY_REQ, wire.BattleReadyRequest()), [ID.BATTLE_START_REP])
        return client.room

    def test_each_request_brings_exactly_the_messages_that_the_phases_count(self):
        room = self.enter_stage()
        start = self.wren.last(ID.BATTLE_START_REP)
        self.assertEqual((start.side, start.roundNum, len(start.battlers)), (1, 0, 2))
        self.assertEqual(len(start.battlers[0].hand), rules.OPENING_HAND)
        self.assertEqual(len(start.battlers[1].hand), 0, "the other side's hand is hidden")
        self.assertGreater(start.waitingTime, 50 * 10_000_000, "times count 100 ns")
        swapped = [start.battlers[0].hand[0].uid]
        asked = self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest(cardUids=swapped))
        self.assertEqual(asked, [ID.CHANGE_CARD_REP, ID.DEAL_STEP_REP, ID.DEPLOYMENT_START_REP])
        self.assertEqual(list(self.wren.last(ID.CHANGE_CARD_REP).selectedCards), swapped)
        while not room.is_over:
            round_ = room.round
            asked = self.wren.deploy(*cheapest_units(self.wren.own()))
            if room.is_over:
                # The fight ends it, or the next deal's fatigue does.
                self.assertIn(asked[:4], [LAST_ROUND + [ID.PUSH_PVECOMPLETE], ENDED_IN_THE_DEAL], f"round {round_}")
            else:
                self.assertEqual(asked, ROUND_MESSAGES, f"round {round_}")
                self.assertEqual(self.wren.last(ID.DEAL_STEP_REP).roundNum, round_ + 1)
                # Each step's message tells its step for the battle's history, to the side that it goes to.
                steps = zip(ROUND_MESSAGES, ("RoundFight", "RoundEnd", "RoundBegin", "RoundEnter"), (0, 0, 1, 1))
                for message, kind, later in steps:
                    logs = self.wren.last(message).logs
                    self.assertEqual([(wire.BattleLogType.Name(log.type), log.side) for log in logs], [(kind, 1)])
                    self.assertEqual(logs[0].battleParams[0].intParams[0], round_ + later)
        end = self.wren.last(ID.BATTLE_END_REP)
        self.assertEqual(end.winInfo, room.duel.result[1])
        self.assertEqual(end.quit, 0)

    def test_the_messages_tell_every_hit_death_draw_and_mana_change_as_the_rules_have_them(self):
        room = self.enter_stage(seed=3)
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
        duel, kinds = room.duel, set()
        while not room.is_over:
            max_mana = self.wren.own().max_mana
            self.wren.deploy(*cheapest_units(self.wren.own()))
            fight = self.wren.last(ID.FIGHT_STEP_REP)
            mirror = Mirror(self.wren.last(ID.FIGHT_START_REP).battlers)
            mirror.take(fight.actions)
            kinds |= {action.attackType for action in fight.actions}
            for collision in (a for a in fight.actions if a.attackType == Kind.DualAttack):
                self.assertEqual(len(collision.hits), 2)
                self.assertFalse(any(hit.HasField("attacker") for hit in collision.hits), "main hits name no attacker")
            if room.is_over:
                break
            deal = self.wren.last(ID.DEAL_STEP_REP)
            mirror.take(deal.actions)
            for side in rules.SIDES:
                self.assertEqual(mirror.board(side), true_board(duel, side), f"round {duel.round}, side {side}")
                self.assertEqual(mirror.life[side], duel.sides[side].life)
            # Mana grows by one a round; each side draws one card, or takes fatigue.
            self.assertEqual(self.wren.own().max_mana, min(max_mana + 1, rules.MAX_MANA))
            draws = [a for a in deal.actions if a.attackType == Kind.Deal and a.b1.side == 1]
            self.assertEqual(len(draws), 1)
            self.assertEqual(len(draws[0].hits), 1)
            started = self.wren.last(ID.DEPLOYMENT_START_REP)
            own = next(b for b in started.battlers if b.heroInfo.side == 1)
            self.assertEqual(own.heroInfo.curMana, own.heroInfo.maxMana)
            self.assertEqual(len(own.hand), len(self.wren.own().hand))
            if draws[0].hits[0].HasField("card"):
                self.assertEqual(list(started.dealCached), [draws[0].hits[0].card.uid])
            for slot in own.battleFields:
                self.assertTrue(slot.HasField("orgIndex"), "sent even when it is -1")
                if slot.hasCard:
                    self.assertTrue(slot.card.HasField("abilitie"))
        self.assertTrue({Kind.Born, Kind.DualAttack, Kind.Dead, Kind.RoundEndStep} <= kinds, kinds)
        self.assertTrue({Kind.AttackFace} & kinds)

    def test_the_same_seed_gives_the_same_battle(self):
        def battle(seed):
            server = game.GameServer("")
            client = Client(server, "wren")
            self.server, self.wren = server, client
            room = self.enter_stage(seed=seed)
            client.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
            while not room.is_over:
                client.deploy(*cheapest_units(client.own()))
            return [
                (id, record.SerializeToString() if record else b"") for id, record in client.messages if id != 25015
            ]

        first = battle(11)
        self.assertEqual(first, battle(11))
        self.assertNotEqual(first, battle(12))

    def test_deployment_puts_pushes_aims_spells_and_the_hero_skill(self):
        # Marsh Light as the tables describe it: 2 damage to a unit the player aims at.
        skills = catalogue.sample().skills
        self.addCleanup(skills.__setitem__, 20011, skills[20011])
        skills[20011] = catalogue.Skill(20011, True, True, False, (catalogue.Effect(1, "Damage", 2, 0),))
        room = self.enter_stage(seed=5)
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
        duel, own, enemy = room.duel, self.wren.own(), room.duel.sides[2]
        # A known hand and board: two hounds, Marsh Light, and an enemy unit to aim at.
        cards = catalogue.sample()
        own.hand = [rules.InHand(900, cards.card(1001)), rules.InHand(901, cards.card(2001))]
        own.mana = own.max_mana = 8
        enemy.board[1] = duel.make_unit(902, cards.card(1005), materialized=True)
        enemy.board[1].asleep = False
        room.opponent.passes = True
        target = (2, 902)
        self.wren.deploy(
            put(900, 0),
            wire.DeployActionSimple(type=PUSH, index=3, cardUid=0, field=wire.Battlefield(side=1, index=0)),
            put(901, 100, target),
            wire.DeployActionSimple(
                type=SKILL, index=99, cardUid=own.skill.card, target=wire.BattleTarget(side=2, uid=902)
            ),
        )
        fight_start = self.wren.last(ID.FIGHT_START_REP)
        slots = {slot.index: slot for slot in fight_start.battlers[0].battleFields}
        self.assertEqual((slots[3].card.uid, slots[3].orgIndex, slots[3].card.isMaterialized), (900, 0, False))
        self.assertFalse(slots[0].hasCard)
        skills = [a for a in self.wren.last(ID.FIGHT_STEP_REP).actions if a.attackType == Kind.Skill]
        self.assertEqual([(a.b1.index, a.b2.index, a.hits[0].hurt) for a in skills], [(100, 1, 2), (99, 1, 2)])
        self.assertEqual(own.skill_cd, own.skill.recharge - 1, "cooling from the next deal")
        self.assertEqual(own.cemetery, [2001])
        # The stone guard had 6 life: two spells leave it at 2, and the sleeping hound does not strike.
        self.assertEqual(enemy.board[1].life, 2)

    def test_a_heal_tells_the_life_that_it_gives_as_a_gain(self):
        room = self.enter_stage()
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
        room.opponent.passes = True
        cards, own = catalogue.sample(), self.wren.own()
        heal = next(card for card in cards.cards.values() if card.spell and 30021 in card.skills)
        own.hand = [rules.InHand(920, heal)]
        own.mana = heal.cost
        own.board[0] = room.duel.make_unit(921, cards.card(1005), materialized=True)
        own.board[0].life = 1
        self.wren.deploy(put(920, 100, (1, 921)))
        healed = next(a for a in self.wren.last(ID.FIGHT_STEP_REP).actions if a.attackType == Kind.Skill)
        # The client adds the hit's value, up to the unit's most life.
        self.assertEqual(healed.hits[0].hurt, 4)
        self.assertEqual(own.board[0].life, 5)

    def test_a_spell_put_on_a_slot_lies_there_face_down_and_is_turned_up_and_cast_from_it(self):
        room = self.enter_stage()
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
        room.opponent.passes = True
        cards, own = catalogue.sample(), self.wren.own()
        heal = next(card for card in cards.cards.values() if card.spell and 30021 in card.skills)
        own.hand = [rules.InHand(930, heal), rules.InHand(931, cards.card(1001)), rules.InHand(932, heal)]
        own.mana = own.max_mana = 8
        own.board[0] = room.duel.make_unit(933, cards.card(1005), materialized=True)
        own.board[0].life = 1
        taken = self.wren.deploy(
            put(930, 2, (1, 933)),
            put(931, 2),  # the spell lies there
            wire.DeployActionSimple(type=PUSH, index=2, cardUid=0, field=wire.Battlefield(side=1, index=0)),
            put(932, 2, (1, 933)),
        )
        self.assertEqual(taken, ROUND_MESSAGES)
        self.assertEqual([card.uid for card in own.hand if card.uid in (930, 931, 932)], [931, 932])
        slots = {slot.index: slot for slot in self.wren.last(ID.FIGHT_START_REP).battlers[0].battleFields}
        self.assertTrue(slots[2].hasCard)
        self.assertEqual((slots[2].card.uid, slots[2].card.cid, slots[2].card.isMaterialized), (930, heal.id, False))
        actions = [a for a in self.wren.last(ID.FIGHT_STEP_REP).actions if a.attackType in (Kind.Born, Kind.Skill)]
        self.assertEqual(
            [(a.attackType, a.b1.side, a.b1.index) for a in actions], [(Kind.Born, 1, 2), (Kind.Skill, 1, 2)]
        )
        turned = actions[0].hits[0].card
        self.assertEqual((turned.uid, turned.cid, turned.isMaterialized), (930, heal.id, True))
        self.assertEqual((actions[1].b2.index, actions[1].hits[0].field.index), (0, 0))
        self.assertEqual(own.board[0].life, 5)
        self.assertEqual(own.cemetery, [heal.id])
        # Once cast, the spell leaves its slot free for the next round.
        slots = {slot.index: slot for slot in self.wren.last(ID.DEPLOYMENT_START_REP).battlers[0].battleFields}
        self.assertFalse(slots[2].hasCard)
        self.assertNotIn(2, [unit["index"] for unit in room.duel.truth()["sides"]["1"]["board"]])

    def test_the_servers_side_lays_its_spells_face_down_on_a_free_slot_and_casts_from_the_hero_when_none_is_free(self):
        cards = catalogue.sample()
        bolt = cards.card(3001)  # 2 damage to a unit of the other side
        for full in (False, True):
            with self.subTest(full=full):
                self.setUp()
                room = self.enter_stage()
                self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
                own, enemy = self.wren.own(), room.duel.sides[2]
                own.board[1] = room.duel.make_unit(941, cards.card(1005), materialized=True)
                enemy.hand, enemy.mana = [rules.InHand(940, bolt)], bolt.cost
                enemy.board = {}
                if full:
                    for index in rules.SLOTS:
                        enemy.board[index] = room.duel.make_unit(950 + index, cards.card(1001), materialized=True)
                self.wren.deploy()
                slots = {slot.index: slot for slot in self.wren.last(ID.FIGHT_START_REP).battlers[1].battleFields}
                laid = [i for i, slot in slots.items() if slot.hasCard and slot.card.uid == 940]
                actions = [a for a in self.wren.last(ID.FIGHT_STEP_REP).actions if a.b1.side == 2]
                skill = next(a for a in actions if a.attackType == Kind.Skill and a.skillId == 30011)
                self.assertEqual((skill.b2.side, skill.b2.index), (1, 1), "aimed at the player's unit")
                self.assertEqual(enemy.cemetery, [bolt.id])
                if full:
                    self.assertEqual(laid, [])
                    self.assertEqual(skill.b1.index, rules.HERO_INDEX)
                    continue
                self.assertEqual(len(laid), 1, "the spell lies on one slot of the server's side")
                index = laid[0]
                self.assertNotIn(index, [unit["index"] for unit in room.duel.truth()["sides"]["2"]["board"]])
                self.assertFalse(slots[index].card.isMaterialized)
                turned = [a for a in actions if a.attackType == Kind.Born and a.b1.index == index]
                self.assertEqual(len(turned), 1, "the fight turns it up on its slot")
                self.assertEqual((turned[0].hits[0].card.uid, turned[0].hits[0].card.cid), (940, bolt.id))
                self.assertLess(actions.index(turned[0]), actions.index(skill))
                self.assertEqual(skill.b1.index, index, "cast from its slot")

    def test_a_unit_rests_in_its_first_round_unless_it_has_haste_and_a_silence_takes_its_skills(self):
        cards = catalogue.sample()
        kept = dict(cards.passives)
        self.addCleanup(lambda: (cards.passives.clear(), cards.passives.update(kept)))
        cards.passives[1000002] = catalogue.HASTE
        hasty = catalogue.Card(1901, 1, 2, 2, False, 0, False, (20011,), (1000002,))
        plain = catalogue.Card(1902, 1, 2, 2, False, 0, False, (), ())
        room = self.enter_stage()
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
        room.opponent.passes = True
        own = self.wren.own()
        own.hand = [rules.InHand(910, hasty), rules.InHand(911, plain)]
        own.mana = 2
        self.wren.deploy(put(910, 0), put(911, 1))
        actions = self.wren.last(ID.FIGHT_STEP_REP).actions
        born = {a.b1.index: list(a.hits[0].abilitie.passiveSkillId) for a in actions if a.attackType == Kind.Born}
        self.assertEqual(born, {0: [1000002], 1: [rules.RESTING]})
        struck = [a.b1.index for a in actions if a.attackType == Kind.AttackFace]
        self.assertEqual(struck, [0], "only the hasty unit strikes in its first round")
        woke = [a for a in actions if a.attackType == Kind.ChangeStatus]
        self.assertEqual([(a.b1.index, list(a.hits[0].abilitie.passiveSkillId)) for a in woke], [(1, [])])

        # A silence takes the unit's skills and passives, and leaves the battle's own mark.
        silence = catalogue.Skill(1903, True, True, False, (catalogue.Effect(9, "Silence", 0, 0),), side="Foe")
        duel = room.duel
        self.assertIsNone(duel.target_place(silence, wire.BattleTarget(side=1, uid=910), 1), "a foe's skill")
        hits = duel.apply(own, 0, silence.effects[0], rules.field_of(2, 100), [], [])
        self.assertEqual(
            (list(hits[0].abilitie.skillId), list(hits[0].abilitie.passiveSkillId)), ([], [rules.SILENCED])
        )

    def test_bad_moves_are_left_out_and_requests_out_of_step_are_refused(self):
        room = self.enter_stage()
        self.assertEqual(self.wren.deploy(), [ID.BATTLE_COMMONERROR_REP], "no deployment before the swap")
        self.assertEqual(self.wren.last(ID.BATTLE_COMMONERROR_REP).error, wire.ErrorCode.BATTLE_CANNOT_DEPLOY)
        self.assertEqual(self.wren.ask(ID.BATTLE_READY_REQ, wire.BattleReadyRequest()), [ID.BATTLE_COMMONERROR_REP])
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest(cardUids=[4242, -1]))
        self.assertEqual(list(self.wren.last(ID.CHANGE_CARD_REP).selectedCards), [])
        own = self.wren.own()
        room.opponent.passes = True
        cards = catalogue.sample()
        own.hand = [
            rules.InHand(900, cards.card(1001)),
            rules.InHand(901, cards.card(2001)),
            rules.InHand(903, cards.card(1006)),
        ]
        own.mana = 2
        before = room.duel.truth()
        moves = [
            put(900, 6),  # no such slot
            put(900, -3),
            put(4242, 0),  # not in the hand
            put(903, 0),  # the giant costs 9
            put(901, 100, (2, 4242)),  # nothing to aim at
            put(901, 100, (7, 1)),  # no such side
            put(901, 100),  # a pointing spell without a target
            wire.DeployActionSimple(type=PUSH, index=1, cardUid=0, field=wire.Battlefield(side=1, index=4)),
            wire.DeployActionSimple(type=SKILL, index=99, cardUid=77),
            wire.DeployActionSimple(type=4, index=0, cardUid=900),
        ]
        self.assertEqual(self.wren.deploy(*moves), ROUND_MESSAGES)
        self.assertEqual(own.played, [])
        self.assertEqual(before["sides"]["1"]["hand"], room.duel.truth()["sides"]["1"]["hand"][:3])
        self.assertEqual(self.wren.ask(ID.SHOW_END_REQ), [], "a show end in a battle against the server is ignored")
        self.assertEqual(self.wren.ask(28998, wire.PingPong()), [], "an unknown request")
        self.assertEqual(self.wren.ask(ID.BATTLE_READY_REQ, wire.BattleReadyRequest()), [ID.BATTLE_COMMONERROR_REP])

    def test_the_giant_guards_its_hero(self):
        room = self.enter_stage(scenario="giant")
        giant = room.duel.sides[2].board[catalogue.GIANT_INDEX]
        self.assertTrue(giant.card.huge)
        start = self.wren.last(ID.BATTLE_START_REP)
        self.assertIn(98, [slot.index for slot in start.battlers[1].battleFields])
        duel = room.duel
        attacker = duel.make_unit(950, catalogue.sample().card(1001), materialized=True)
        attacker.asleep = False
        duel.sides[1].board[2] = attacker
        self.assertEqual(duel.defender(duel.sides[1], 2, attacker), (duel.sides[2], 98))
        # Fallen, its node is still told, and told empty: a node left out keeps its last unit on the client.
        duel.bury([(duel.sides[2], catalogue.GIANT_INDEX)])
        giant_node = [slot for slot in duel.battler(2, 1).battleFields if slot.index == catalogue.GIANT_INDEX]
        self.assertEqual([slot.hasCard for slot in giant_node], [False])
        self.assertNotIn(98, [slot.index for slot in duel.battler(1, 1).battleFields], "a side that never had one")

    def test_every_formal_spell_and_the_lantern_keepers_charge_do_what_their_texts_say(self):
        cards = catalogue.sample()
        heather, watcher, caller = 1101, 1105, 1204  # 1/3, 5/4 and 4/6
        spells = sorted(id for id, card in cards.cards.items() if card.spell)
        self.assertEqual(len(spells), 12, "the nine of the decks and the heroes' three")

        def duel_with(spell, own_board=None, enemy_board=None, mana=10):
            """A duel in its first deployment whose own hand holds the spell (uid 900), the enemy's units awake on
            their slots and the enemy passing; the enemy's hand is empty, so that its cards come only by the spell."""
            formation = enemy_board if enemy_board is not None else {0: heather, 1: watcher, 3: caller}
            setups = [
                rules.SideSetup(hero=1, deck=[1102] * 8, life=20, mana=mana, formation=own_board or {}),
                rules.SideSetup(hero=2, deck=[1102] * 8, life=20, formation=formation),
            ]
            duel = rules.Duel(cards, 3, setups)
            duel.deal()
            duel.sides[2].hand = []
            duel.sides[1].hand.append(rules.InHand(900, cards.card(spell)))
            return duel

        def uid_at(duel, side, index):
            return duel.sides[side].board[index].uid

        def cast(duel, target=None, refused=None):
            moves = duel.deploy(1, [put(900, 5, target)])
            self.assertEqual(len(moves), 0 if refused else 1)
            return duel.fight()

        def lives(duel, side):
            return {index: (unit.atk, unit.life) for index, unit in duel.sides[side].board.items()}

        played = set()
        with self.subTest("Marsh Light deals 2 damage to the unit aimed at"):
            duel = duel_with(2001)
            cast(duel, (2, uid_at(duel, 2, 3)))
            self.assertEqual(lives(duel, 2)[3], (4, 4))
            played.add(2001)
        with self.subTest("Fog Bank: no unit strikes in the fight, and the fog lifts as the round ends"):
            duel = duel_with(2002, own_board={4: heather})
            actions = cast(duel)
            strikes = [a for a in actions if a.attackType in (Kind.Attack, Kind.AttackFace, Kind.DualAttack)]
            self.assertEqual(strikes, [])
            self.assertEqual((duel.sides[1].life, duel.sides[2].life), (20, 20))
            fogged = [hit.field.index for a in actions if a.attackType == Kind.Skill for hit in a.hits]
            self.assertEqual(sorted(fogged), [0, 1, 3, 4])
            self.assertTrue(all(1000031 not in u.passives for s in (1, 2) for u in duel.sides[s].board.values()))
            played.add(2002)
        with self.subTest("Gorse Fire deals 1 damage to every enemy unit"):
            duel = duel_with(2101)
            cast(duel)
            self.assertEqual(lives(duel, 2), {0: (1, 2), 1: (5, 3), 3: (4, 5)})
            played.add(2101)
        with self.subTest("Lantern Oath gives the unit +2 attack, and draws a card"):
            duel = duel_with(2102)
            hand = len(duel.sides[1].hand)
            actions = cast(duel, (2, uid_at(duel, 2, 0)))
            self.assertEqual(lives(duel, 2)[0], (3, 3))
            self.assertEqual(len(duel.sides[1].hand), hand)  # the spell left it, the drawn card came
            self.assertIn(Kind.Deal, [a.attackType for a in actions])
            played.add(2102)
        with self.subTest("Peat Smoke sends every enemy unit back to its owner's hand"):
            duel = duel_with(2103)
            uids = sorted(unit.uid for unit in duel.sides[2].board.values())
            actions = cast(duel)
            self.assertEqual(duel.sides[2].board, {})
            self.assertEqual(sorted(card.uid for card in duel.sides[2].hand), uids)
            kinds = [a.attackType for a in actions]
            self.assertEqual((kinds.count(Kind.Disappear), kinds.count(Kind.ChangeLocation)), (3, 3))
            played.add(2103)
        with self.subTest("Bell of the Tor makes the next spell cost 1 less, and only that one"):
            duel = duel_with(2104)
            cast(duel)
            duel.deal()
            own = duel.sides[1]
            own.hand += [rules.InHand(901, cards.card(2001)), rules.InHand(902, cards.card(2001))]
            shown = {card.uid: card.cost for card in duel.battler(1, 1).hand}
            self.assertEqual((shown[901], shown[902]), (0, 0))
            mana = own.mana
            self.assertEqual(len(duel.deploy(1, [put(901, 5, (2, uid_at(duel, 2, 3)))])), 1)
            self.assertEqual(own.mana, mana)
            self.assertEqual({c.uid: c.cost for c in duel.battler(1, 1).hand}[902], 1)
            # The spell that took the discount lies on its slot, and is turned up, at the cost that was paid for it.
            lying = {slot.index: slot for slot in duel.battler(1, 1).battleFields}[5]
            self.assertEqual((lying.card.uid, lying.card.cost), (901, 0))
            turned = [hit.card for a in duel.fight() if a.attackType == Kind.Born for hit in a.hits if hit.card.uid]
            self.assertEqual([(card.uid, card.cost) for card in turned], [(901, 0)])
            played.add(2104)
        with self.subTest("Brackish Draught restores 4 health to the unit, up to its most"):
            duel = duel_with(2201)
            duel.sides[2].board[3].life = 1
            cast(duel, (2, uid_at(duel, 2, 3)))
            self.assertEqual(lives(duel, 2)[3], (4, 5))
            played.add(2201)
        with self.subTest("Spring Tide draws 2 cards"):
            duel = duel_with(2202)
            hand = len(duel.sides[1].hand)
            cast(duel)
            self.assertEqual(len(duel.sides[1].hand), hand + 1)
            played.add(2202)
        with self.subTest("Undertow destroys a unit of 5 health or less, and cannot be aimed at one with more"):
            duel = duel_with(2203)
            cast(duel, (2, uid_at(duel, 2, 3)), refused=True)
            self.assertIn(900, [card.uid for card in duel.sides[1].hand])
            cast(duel, (2, uid_at(duel, 2, 1)))
            self.assertNotIn(1, duel.sides[2].board)
            self.assertIn(watcher, duel.sides[2].cemetery)
            played.add(2203)
        self.assertEqual(sorted(played), [2001, 2002, 2101, 2102, 2103, 2104, 2201, 2202, 2203])
        # The rest are the sample's own cards that the rules knew before: every one has a skill that they carry out.
        for spell in spells:
            with self.subTest(spell=spell):
                skill = rules.Duel.skill_of(duel, cards.card(spell))
                self.assertIsNotNone(skill)
                for effect in skill.effects:
                    self.assertIn(
                        effect.kind,
                        ("Damage", "RestoreHP", "GiveAbilities", "Draw", "HandChangeCost", "Destroy", "BackHand"),
                    )

        with self.subTest("The lantern keeper heals its hero by 2 in a round with 6 mana, and not with less"):
            for mana, healed in ((5, 0), (6, 2)):
                duel = duel_with(2202, own_board={4: 1107}, enemy_board={}, mana=mana)
                duel.sides[1].life = 10
                actions = duel.fight()
                charged = [a for a in actions if a.attackType == Kind.Skill and a.skillId == 10071]
                self.assertEqual(len(charged), 1 if healed else 0)
                self.assertEqual(duel.sides[1].life, 10 + healed)
        with self.subTest("Tamsin's Tidewatch heals her by 2 by itself in a round with 6 mana, and not with less"):
            for mana, healed in ((5, 0), (6, 2)):
                setups = [rules.SideSetup(hero=2, deck=[1102] * 4, mana=mana), rules.SideSetup(hero=1, deck=[1102])]
                duel = rules.Duel(cards, 3, setups)
                duel.deal()
                duel.sides[1].life = 10
                actions = duel.fight()
                watched = [a for a in actions if a.attackType == Kind.Skill and a.skillId == 30031]
                self.assertEqual(len(watched), 1 if healed else 0)
                self.assertEqual(duel.sides[1].life, 10 + healed)

    def test_a_battle_deals_only_the_copies_of_its_deck_that_the_account_owns(self):
        # The first starter deck lists an undertow, which the account does not own: its deck shows six cards.
        room = self.enter_stage()
        own = room.duel.sides[1]
        dealt = sorted(card.card.id for card in own.deck + own.hand)
        self.assertEqual(dealt, [1001, 1001, 1001, 1101, 2001, 2001])

    def test_a_deal_whose_fatigue_fells_a_hero_ends_there(self):
        # Both decks are empty, so each draw costs life; the first side's fatigue fells its hero.
        duel = rules.Duel(catalogue.sample(), 1, [rules.SideSetup(hero=1, deck=[], life=1)] * 2)
        actions = duel.deal()
        self.assertEqual(duel.result, {1: rules.LOSS, 2: rules.WIN})
        self.assertEqual((actions[-1].attackType, actions[-1].b1.side), (Kind.Deal, 1))
        self.assertEqual([a.b1.side for a in actions if a.attackType == Kind.Deal], [1], "the other side draws no more")
        self.assertEqual((duel.sides[1].life, duel.sides[2].life), (0, 1))

    def test_on_a_full_board_both_sides_fight_from_the_first_round(self):
        room = self.enter_stage(scenario="full")
        for side in room.duel.sides.values():
            self.assertEqual(sorted(side.board), list(range(6)))
            self.assertTrue(all(unit.materialized and not unit.asleep for unit in side.board.values()))
        start = self.wren.last(ID.BATTLE_START_REP)
        self.assertEqual([slot.hasCard for slot in start.battlers[0].battleFields], [True] * 6)
        # The client lays no board at the start by itself: each unit appears there by an action of the start.
        appeared = [(action.b1.side, action.b1.index, action.hits[0].card.uid) for action in start.actions]
        self.assertTrue(all(action.attackType == Kind.Appear for action in start.actions))
        truth = [
            (side.number, index, unit.uid) for side in room.duel.sides.values() for index, unit in side.board.items()
        ]
        self.assertEqual(appeared, sorted(truth))
        self.assertTrue(all(action.hits[0].card.isMaterialized for action in start.actions))
        self.assertEqual(self.enter_stage().duel.sides[1].board, {})
        self.assertEqual(list(self.wren.last(ID.BATTLE_START_REP).actions), [], "a bare board begins with no action")

    def test_on_a_crowded_board_each_side_has_its_giant_awake_beside_six_units(self):
        room = self.enter_stage(scenario="crowded")
        giant = catalogue.sample().giant()
        for side in room.duel.sides.values():
            self.assertEqual(sorted(side.board), [*range(6), catalogue.GIANT_INDEX])
            self.assertEqual(side.board[catalogue.GIANT_INDEX].card.id, giant.id)
            self.assertFalse(side.board[catalogue.GIANT_INDEX].asleep)
        start = self.wren.last(ID.BATTLE_START_REP)
        appeared = {(action.b1.side, action.b1.index) for action in start.actions}
        self.assertTrue({(1, catalogue.GIANT_INDEX), (2, catalogue.GIANT_INDEX)} <= appeared)

    def test_a_collisions_main_hits_name_no_attacker_and_other_hits_do(self):
        self.enter_stage(scenario="full")
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
        self.wren.deploy()
        actions = self.wren.last(ID.FIGHT_STEP_REP).actions
        collisions = [action for action in actions if action.attackType == Kind.DualAttack]
        self.assertTrue(collisions)
        for action in collisions:
            self.assertEqual(len(action.hits), 2)
            self.assertFalse(any(hit.HasField("attacker") for hit in action.hits))
        struck = [
            hit for action in actions if action.attackType in (Kind.AttackFace, Kind.Skill) for hit in action.hits
        ]
        self.assertTrue(all(hit.HasField("attacker") for hit in struck if hit.hurt))

    def test_a_strikes_own_hits_name_no_striker(self):
        # The client takes a hit that names its striker as an area hit, and in a collision waits for it forever.
        duel = self.enter_stage().duel
        hound = duel.make_unit(960, catalogue.sample().card(1001), materialized=True)
        hound.asleep = False
        duel.sides[1].board = {0: hound}
        duel.sides[2].board = {0: duel.make_unit(970, catalogue.sample().card(1202), materialized=True)}
        duel.actions = []
        duel.strike(duel.sides[1], 0, hound)
        self.assertEqual(duel.actions[0].attackType, Kind.DualAttack)
        self.assertEqual(len(duel.actions[0].hits), 2)
        self.assertFalse([hit for hit in duel.actions[0].hits if hit.HasField("attacker")])

    def test_a_boss_stage_brings_its_giant(self):
        boss = next(id for id, row in catalogue.sample().stages.items() if row.get("IsBoss") == "BossStage")
        room = self.enter_stage(stage=boss)
        self.assertTrue(room.duel.sides[2].board[catalogue.GIANT_INDEX].card.huge)
        self.assertNotIn(catalogue.GIANT_INDEX, self.enter_stage(stage=101).duel.sides[2].board)

    def test_the_player_can_be_side_two(self):
        room = self.enter_stage(scenario="second")
        start = self.wren.last(ID.BATTLE_START_REP)
        self.assertEqual(start.side, 2)
        self.assertEqual([len(b.hand) for b in start.battlers], [0, rules.OPENING_HAND])
        self.wren.ask(ID.QUIT_BATTLE_REQ)
        end = self.wren.last(ID.BATTLE_END_REP)
        self.assertEqual((end.winInfo, end.quit), (rules.LOSS, 2))
        self.assertEqual(room.duel.result, {2: rules.LOSS, 1: rules.WIN})

    def test_the_short_battle_is_won_in_its_second_round_from_either_side(self):
        for side in (1, 2):
            with self.subTest(side=side):
                self.server.battle_settings.side = side
                room = self.enter_stage(seed=5, scenario="short")
                self.assertEqual(self.wren.last(ID.BATTLE_START_REP).side, side)
                self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
                moves = cheapest_units(self.wren.own(), count=1)
                self.assertEqual(len(moves), 1, "the opening hand has a unit for 2 mana")
                unit = self.wren.own().find_in_hand(moves[0].cardUid)
                if catalogue.HASTE in room.duel.passive_kinds(room.duel.make_unit(0, unit.card)):
                    # A unit with haste strikes in the round that it comes, and wins it in the first.
                    self.assertEqual(self.wren.deploy(*moves)[:3], LAST_ROUND)
                else:
                    self.assertEqual(self.wren.deploy(*moves), ROUND_MESSAGES)
                    self.assertEqual(self.wren.deploy()[:3], LAST_ROUND)
                self.assertEqual(room.duel.result, {side: rules.WIN, rules.other(side): rules.LOSS})
                self.assertEqual(self.wren.last(ID.BATTLE_END_REP).winInfo, rules.WIN)

    def test_with_automatic_deployment_on_the_server_deploys_what_the_player_leaves_until_it_is_off(self):
        room = self.enter_stage(seed=2)
        self.assertEqual(
            len(room.duel.sides[2].deck) + len(room.duel.sides[2].hand),
            len(room.duel.sides[1].deck) + 3,
            "the server's deck is as long as the player's",
        )
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
        auto = wire.SetAutoDeployRequest(autoDeploy=True)
        self.assertEqual(self.wren.ask(ID.SET_AUTODEPLOY_REQ, auto), [ID.SET_AUTODEPLOY_REP])
        self.assertEqual(self.wren.last(ID.SET_AUTODEPLOY_REP).autoDeploy, True)
        self.assertTrue(self.wren.ask(ID.BATTLE_RECONNECTION_REQ).count(20002))
        self.assertTrue(self.wren.last(ID.BATTLE_RECONNECTION_REP).autoDeploy)
        spent = []
        while not room.is_over and room.round < 4:
            self.wren.deploy()
            spent.append(self.wren.own().played)
        self.assertTrue(any(spent), "the server deployed nothing for the player")
        off = wire.SetAutoDeployRequest(autoDeploy=False)
        self.assertEqual(self.wren.ask(ID.SET_AUTODEPLOY_REQ, off), [ID.SET_AUTODEPLOY_REP])
        if not room.is_over:
            self.wren.deploy()
            self.assertEqual(self.wren.own().played, [])
        # Outside a battle the setting is refused.
        self.wren.ask(ID.QUIT_BATTLE_REQ)
        self.wren.ask(ID.SET_AUTODEPLOY_REQ, auto)
        reply = self.wren.last(ID.SET_AUTODEPLOY_REP)
        self.assertEqual((reply.error, reply.autoDeploy), (wire.ErrorCode.BATTLE_NOT_EXIST, False))

    def test_a_reconnection_at_every_step_tells_where_the_battle_stands(self):
        self.enter_stage()

        def rejoin():
            self.wren.cut()
            self.wren.connect()
            self.assertEqual(self.wren.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest()), [20002])
            reply = self.wren.last(ID.BATTLE_RECONNECTION_REP)
            self.assertEqual(reply.error, wire.ErrorCode.SUCCESS)
            return reply

        reply = rejoin()
        self.assertEqual((reply.step, reply.roundNum, reply.side), (Step.BEFORE_CHANGE_CARD, 0, 1))
        self.assertEqual(len(reply.battlers[0].hand), rules.OPENING_HAND)
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest(cardUids=[reply.battlers[0].hand[0].uid]))
        reply = rejoin()
        self.assertEqual((reply.step, reply.roundNum), (Step.BEFORE_DEPLOYMENT, 1))
        self.assertEqual(len(reply.selectedCards), 1)
        self.assertEqual(list(reply.dealCached), self.wren.own().dealt)
        self.assertGreater(reply.waitingTime, 0)
        self.wren.ask(ID.QUIT_BATTLE_REQ)
        reply = rejoin()
        self.assertEqual((reply.step, reply.selfWin, reply.enemyWin), (Step.END, False, True))
        # A message sent while the account had no connection is not lost to it: the reconnection tells the state.
        self.wren.cut()
        self.assertEqual(self.server.connection_of("wren"), None)

    def test_with_resending_a_reconnection_brings_first_what_a_cut_lost_and_what_found_no_connection(self):
        self.server.mishaps.resend = True
        orders = Orders(self.server)
        self.enter_stage()
        accepted = self.server.players["wren"].last_order["battle"]
        # The swap's answer goes out; the deal step is lost in a cut, and the deployment start with it.
        orders.cut_at(ID.DEAL_STEP_REP)
        self.assertEqual(self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest()), [ID.CHANGE_CARD_REP])
        self.wren.cut()
        self.wren.connect()
        asked = self.wren.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest(), order=accepted + 1)
        # The answer, which tells where the battle stands now, has the last word.
        self.assertEqual(asked, [ID.DEAL_STEP_REP, ID.DEPLOYMENT_START_REP, ID.BATTLE_RECONNECTION_REP])
        orders_sent = [order for order, _, _ in self.server.players["wren"].sent["battle"]][-3:]
        self.assertEqual(orders_sent, [accepted + 2, accepted + 3, accepted + 4], "numbered on from the last accepted")
        # What the battle sent while the account had no connection comes with the next reconnection.
        self.wren.cut()
        room = self.wren.room
        room.seats[0].send(ID.BATTLE_END_REP, wire.BattleEndResponse(winInfo=rules.LOSS))
        self.wren.connect()
        accepted = self.server.players["wren"].last_order["battle"]
        asked = self.wren.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest(), order=accepted)
        self.assertEqual(asked, [ID.BATTLE_END_REP, ID.BATTLE_RECONNECTION_REP])
        # A client that starts afresh is told where things stand by the answer alone.
        self.wren.connect()
        self.assertEqual(self.wren.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest()), [20002])

    def test_with_resending_a_reconnection_sends_again_only_what_began_the_step_that_its_answer_tells(self):
        self.server.mishaps.resend = True
        room = self.enter_stage()
        room.opponent.passes = True
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest(), order=2)
        accepted = self.server.players["wren"].last_order["battle"]
        # The fight is lost with the cut, and the next round's deal after it.
        Orders(self.server).cut_at(ID.FIGHT_START_REP)
        self.assertEqual(self.wren.deploy(), [])
        self.wren.cut()
        self.wren.connect()
        asked = self.wren.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest(), order=accepted)
        self.assertEqual(asked, [ID.DEAL_STEP_REP, ID.DEPLOYMENT_START_REP, ID.BATTLE_RECONNECTION_REP])
        self.assertEqual(self.wren.last(ID.BATTLE_RECONNECTION_REP).roundNum, 2)

    def test_requests_held_by_a_link_that_closes_are_lost_with_it_and_take_no_order_number(self):
        self.server.mishaps.resend = True
        self.enter_stage()
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest(), order=2)
        accepted = self.server.players["wren"].last_order["battle"]
        # A slow link holds the automatic deployment and the deployment; the client gives the link up meanwhile.
        old = self.wren.connection
        held = [
            frames.Request(ID.SET_AUTODEPLOY_REQ, accepted, "wren", "", wire.SetAutoDeployRequest(autoDeploy=True), 0),
            frames.Request(ID.DEPLOYMENT_COMPLETE_REQ, accepted, "wren", "", wire.DeploymentCompleteRequest(), 0),
        ]
        old.held_requests = list(held)
        self.wren.cut()
        self.wren.connect()
        asked = self.wren.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest(), order=accepted)
        self.assertEqual(asked, [ID.BATTLE_RECONNECTION_REP])
        answered = self.server.players["wren"].last_order["battle"]
        old.take_held_requests()
        self.assertEqual(self.server.players["wren"].last_order["battle"], answered)
        self.assertFalse(self.wren.room.seats[0].auto)
        self.assertEqual(self.server.received[-2:], held)
        # The new connection's next messages follow its answer's number, with none skipped.
        self.assertEqual(self.wren.deploy(), ROUND_MESSAGES)
        sent = [order for order, _, _ in self.server.players["wren"].sent["battle"]][-4:]
        self.assertEqual(sent, list(range(answered + 1, answered + 5)))

    def test_a_request_sent_again_after_its_step_has_passed_is_ignored(self):
        room = self.enter_stage()
        room.opponent.passes = True
        self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest(), order=2)
        opened = self.server.players["wren"].last_order["battle"]
        deployment = wire.DeploymentCompleteRequest()
        self.assertEqual(self.wren.ask(ID.DEPLOYMENT_COMPLETE_REQ, deployment, order=opened), ROUND_MESSAGES)
        # The same request again, which knows nothing of the round that its first copy began.
        self.assertEqual(self.wren.ask(ID.DEPLOYMENT_COMPLETE_REQ, deployment, order=opened), [])
        self.assertEqual(room.round, 2)
        latest = self.server.players["wren"].last_order["battle"]
        self.assertEqual(self.wren.ask(ID.DEPLOYMENT_COMPLETE_REQ, deployment, order=latest), ROUND_MESSAGES)
        self.assertEqual(room.round, 3)

    def test_a_request_whose_record_cannot_be_read_is_skipped_and_the_connection_goes_on(self):
        self.enter_stage()

        def request(message_id, payload):
            body = struct.pack("<H", message_id) + frames.string("wren") + struct.pack("<i", len(payload)) + payload
            return frames.HEADER.pack(len(body), 0) + body

        class Socket(Taker):
            def __init__(self, messages):
                super().__init__()
                self.messages = messages

            async def receive(self):
                return self.messages.pop(0) if self.messages else None

            def close(self):
                pass

        connection = game.Connection(self.server, Socket([request(25003, b"\xff\xff\xff"), request(7, b"")]))
        self.server.connections.append(connection)
        asyncio.run(connection.serve())
        self.assertEqual([decode(frame)[0] for frame in connection.socket.frames], [ID.PINGPONG])
        self.assertEqual(self.wren.room.seats[0].step, Step.BEFORE_CHANGE_CARD)

    def test_a_reconnection_without_a_battle_finds_no_session(self):
        self.wren.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest())
        self.assertEqual(self.wren.last(ID.BATTLE_RECONNECTION_REP).error, wire.ErrorCode.SESSION_NOT_FIND)

    def test_a_battle_command_sends_the_board_again_and_none_comes_without_a_battle(self):
        command = wire.GiveMeFiveRequest(cmd="addmana", info="3")
        self.assertEqual(self.wren.ask(ID.GIVEMEFIVE_BATTLE_REQ, command), [])
        room = self.enter_stage(scenario="second")
        self.assertEqual(self.wren.ask(ID.GIVEMEFIVE_BATTLE_REQ, command), [ID.GIVEMEFIVE_BATTLE_REP])
        reply = self.wren.last(ID.GIVEMEFIVE_BATTLE_REP)
        self.assertTrue(reply.result)
        self.assertEqual(list(reply.battlers), list(room.duel.battlers(2)))

    def test_the_clock_gives_the_zone_that_it_is_told(self):
        for zone in (0, 8, -5):
            self.server.clock_zone = zone
            self.assertEqual(self.wren.ask(ID.HEARTBEAT_REQ, wire.HeartbeatReq()), [ID.HEARTBEAT_REP])
            self.assertEqual(self.wren.last(ID.HEARTBEAT_REP).timestamp.zone, zone)

    def test_the_room_of_a_stage_without_a_battle_passes_it_and_begins_none(self):
        for stage in (202, 203):  # the landing's story, the low water's map event
            request = wire.CreatePVERoomRequest(did=1, cid=2, sid=stage)
            self.assertEqual(
                self.wren.ask(ID.CREATE_PVEROOM_REQ, request), [ID.CREATE_PVEROOM_REP, ID.PUSH_PVECOMPLETE]
            )
            self.assertTrue(self.wren.last(ID.PUSH_PVECOMPLETE).isWin)
            self.assertIn(stage, self.server.players["wren"].holdings.passed_stages)
            self.assertIsNone(self.wren.room)

    def test_a_skipped_stage_is_passed(self):
        self.assertEqual(self.wren.ask(ID.PVE_SKIP_REQ, wire.PVESkipRequest(cid=3, sid=303)), [ID.PVE_SKIP_REP])
        self.assertIn(303, self.server.players["wren"].holdings.passed_stages)


class SwapClockTest(unittest.TestCase):
    """The swap of the opening hands has one clock for both players, whenever each is ready."""

    def test_a_player_ready_later_and_one_who_comes_back_count_down_to_the_same_end(self):
        now = [500.0]
        clock = types.SimpleNamespace(monotonic=lambda: now[0])
        server = game.GameServer("")
        wren, tamsin = Client(server, "wren"), Client(server, "tamsin")
        wren.ask(ID.MATCH_LADDERROOM_REQ, wire.MatchLadderRoomRequest(did=1, type=7))
        tamsin.ask(ID.MATCH_LADDERROOM_REQ, wire.MatchLadderRoomRequest(did=2, type=7))
        wren.take()
        second = topics.battle.TICKS_PER_SECOND
        full = topics.battle.THINKING_TIME
        with unittest.mock.patch.object(topics.battle, "time", clock):
            self.assertEqual(wren.ask(ID.BATTLE_READY_REQ, wire.BattleReadyRequest()), [ID.BATTLE_START_REP])
            self.assertEqual(wren.last(ID.BATTLE_START_REP).waitingTime, full)
            now[0] += 4
            self.assertEqual(tamsin.ask(ID.BATTLE_READY_REQ, wire.BattleReadyRequest()), [ID.BATTLE_START_REP])
            self.assertEqual(tamsin.last(ID.BATTLE_START_REP).waitingTime, full - 4 * second)
            now[0] += 40
            for player in (wren, tamsin):
                player.cut()
                player.connect()
                self.assertEqual(player.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest()), [20002])
                reply = player.last(ID.BATTLE_RECONNECTION_REP)
                self.assertEqual((reply.step, reply.waitingTime), (Step.BEFORE_CHANGE_CARD, full - 44 * second))


class PlayersTest(unittest.TestCase):
    def setUp(self):
        self.server = game.GameServer("")
        self.server.battle_settings.seed = 21
        self.wren, self.tamsin = Client(self.server, "wren"), Client(self.server, "tamsin")
        self.assertEqual(self.wren.ask(ID.MATCH_LADDERROOM_REQ, wire.MatchLadderRoomRequest(did=1, type=7)), [10016])
        self.assertEqual(
            self.tamsin.ask(ID.MATCH_LADDERROOM_REQ, wire.MatchLadderRoomRequest(did=2, type=7)), [10016, 25015]
        )
        self.assertEqual(self.wren.take(), [25015])
        self.room = self.wren.room
        self.players = [self.wren, self.tamsin]
        for player in self.players:
            self.assertEqual(player.ask(ID.BATTLE_READY_REQ, wire.BattleReadyRequest()), [ID.BATTLE_START_REP])

    @staticmethod
    def rejoin(player):
        player.cut()
        player.connect()
        assert player.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest()) == [20002]
        return player.last(ID.BATTLE_RECONNECTION_REP)

    def test_two_players_are_matched_into_one_friendly_room_on_either_side(self):
        self.assertIs(self.tamsin.room, self.room)
        self.assertEqual(self.room.room_type, wire.RoomType.FRIENDLY_ROOM)
        self.assertEqual([p.last(ID.BATTLE_START_REP).side for p in self.players], [1, 2])
        self.assertEqual([info.job for info in self.wren.last(ID.BATTLE_START_REP).infos], [1, 2], "the decks' classes")
        self.assertEqual(
            self.wren.last(ID.PUSH_BATTLEWAITING).roomToken, self.tamsin.last(ID.PUSH_BATTLEWAITING).roomToken
        )
        self.assertNotEqual(self.wren.last(ID.PUSH_BATTLEWAITING).token, self.tamsin.last(ID.PUSH_BATTLEWAITING).token)

    def test_each_step_waits_for_both_and_each_sees_only_its_own_hand(self):
        self.assertEqual(self.wren.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest()), [ID.CHANGE_CARD_REP])
        self.assertEqual(self.rejoin(self.wren).step, Step.AFTER_CHANGE_CARD)
        self.assertEqual(self.tamsin.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest()), [25004, 25010, 25005])
        self.assertEqual(self.wren.take(), [25010, 25005])
        duel = self.room.duel
        while not self.room.is_over:
            self.assertEqual(self.wren.deploy(*cheapest_units(self.wren.own())), [])
            reply = self.rejoin(self.wren)
            self.assertEqual(reply.step, Step.AFTER_DEPLOYMENT)
            self.assertEqual(list(reply.deployAction), self.wren.own().played)
            asked = self.tamsin.deploy(*cheapest_units(self.tamsin.own()))
            if self.room.is_over:
                self.assertEqual(asked[:3], LAST_ROUND)
                break
            self.assertEqual(asked, [25007, 25011])
            self.assertEqual(self.wren.take(), [25007, 25011])
            for player in self.players:
                fight = player.last(ID.FIGHT_STEP_REP)
                mirror = Mirror(player.last(ID.FIGHT_START_REP).battlers)
                mirror.take(fight.actions)
                for side in rules.SIDES:
                    self.assertEqual(mirror.board(side), true_board(duel, side))
            if duel.round % 2:
                # Each player's show end is waited for.
                self.assertEqual(self.wren.ask(ID.SHOW_END_REQ), [])
                asked = self.tamsin.ask(ID.SHOW_END_REQ)
                self.assertEqual(self.wren.take(), asked)
            elif duel.round % 4:
                # A client that comes back into the show does not show that fight again: it counts as shown.
                rejoined = self.rejoin(self.tamsin)
                self.assertEqual((rejoined.step, rejoined.roundNum, rejoined.side), (Step.SHOW, duel.round, 2))
                asked = self.wren.ask(ID.SHOW_END_REQ)
                self.assertEqual(self.tamsin.take(), asked)
                self.assertEqual(self.tamsin.ask(ID.SHOW_END_REQ), [], "a late show end is ignored")
            else:
                # Once the other has shown it, the come-back itself brings the deal.
                self.assertEqual(self.wren.ask(ID.SHOW_END_REQ), [])
                self.tamsin.cut()
                self.tamsin.connect()
                asked = self.tamsin.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest())
                self.assertEqual(asked[0], ID.BATTLE_RECONNECTION_REP)
                self.assertEqual(self.tamsin.last(ID.BATTLE_RECONNECTION_REP).step, Step.SHOW)
                asked = asked[1:]
                self.assertEqual(self.wren.take(), asked)
            # A draw from an empty deck may end it in the deal.
            self.assertIn(asked, ([25010, 25005], [25010, 25008]))
            if self.room.is_over:
                break
            for player, other in ((self.wren, self.tamsin), (self.tamsin, self.wren)):
                deal = player.last(ID.DEAL_STEP_REP)
                theirs = [a for a in deal.actions if a.attackType == Kind.Deal and a.b1.side == other.side]
                for hit in theirs[0].hits:
                    if hit.HasField("card"):
                        self.assertEqual(hit.card.cid, 0, "the other side's draw shows no card")
                started = player.last(ID.DEPLOYMENT_START_REP)
                self.assertEqual(
                    [len(b.hand) > 0 for b in started.battlers],
                    [b.heroInfo.side == player.side for b in started.battlers],
                )
        results = {player.user: player.last(ID.BATTLE_END_REP).winInfo for player in self.players}
        self.assertEqual(results, {"wren": duel.result[1], "tamsin": duel.result[2]})

    def test_a_brief_match_or_one_of_an_ordered_life_begins_both_heroes_with_it(self):
        for scenario, ordered, life in [
            ("brief", None, topics.battle.BRIEF_MATCH_LIFE),
            ("brief", 5, 5),
            ("plain", 7, 7),
        ]:
            with self.subTest(scenario=scenario, ordered=ordered):
                server = game.GameServer("")
                server.battle_settings.scenario = scenario
                Orders(server).battle_match_life(ordered)
                first, second = Client(server, "wren"), Client(server, "tamsin")
                for client in (first, second):
                    client.ask(ID.MATCH_LADDERROOM_REQ, wire.MatchLadderRoomRequest(did=1, type=7))
                self.assertEqual([side.life for side in first.room.duel.sides.values()], [life] * 2)
        self.assertEqual([side.life for side in self.room.duel.sides.values()], [topics.battle.MATCH_LIFE] * 2)
        with self.assertRaises(ValueError):
            Orders(self.server).battle_match_life(0)

    def test_an_ordered_board_and_thinking_time_shape_the_matches_made_after(self):
        orders = Orders(game.GameServer(""))
        tick = topics.battle.TICKS_PER_SECOND
        saved = topics.battle.THINKING_SECONDS, topics.battle.THINKING_TIME
        try:
            for board in (1, 2):
                with self.subTest(board=board):
                    server = game.GameServer("")
                    Orders(server).battle_match_life(1)
                    Orders(server).battle_match_board(board)
                    Orders(server).battle_thinking_seconds(7)
                    first, second = Client(server, "wren"), Client(server, "tamsin")
                    for client in (first, second):
                        client.ask(ID.MATCH_LADDERROOM_REQ, wire.MatchLadderRoomRequest(did=1, type=7))
                    duel = first.room.duel
                    self.assertEqual({n: len(side.board) for n, side in duel.sides.items()}, {board: 6, 3 - board: 0})
                    self.assertFalse(any(unit.asleep for unit in duel.sides[board].board.values()))
                    for client in (first, second):
                        client.ask(ID.BATTLE_READY_REQ, wire.BattleReadyRequest())
                        waiting = client.last(ID.BATTLE_START_REP).waitingTime
                        self.assertTrue(6 * tick < waiting <= 7 * tick, waiting)
                    for client in (first, second):
                        client.ask(ID.CHANGE_CARD_REQ, wire.ChangeCardRequest())
                    first.take()
                    self.assertEqual(first.last(ID.DEPLOYMENT_START_REP).waitingTime, 7 * tick)
                    # The first fight, with nothing deployed, ends it on the board for the side that had one.
                    first.deploy()
                    second.deploy()
                    self.assertEqual(duel.result, {board: rules.WIN, 3 - board: rules.LOSS})
        finally:
            topics.battle.THINKING_SECONDS, topics.battle.THINKING_TIME = saved
        for wrong in ({"board": 3}, {"seconds": 0}):
            with self.assertRaises(ValueError):
                if "board" in wrong:
                    orders.battle_match_board(wrong["board"])
                else:
                    orders.battle_thinking_seconds(wrong["seconds"])

    def test_a_surrender_ends_it_for_both_with_the_quit_bit(self):
        self.assertEqual(self.tamsin.ask(ID.QUIT_BATTLE_REQ), [ID.BATTLE_END_REP])
        self.assertEqual(self.wren.take(), [ID.BATTLE_END_REP])
        ends = [player.last(ID.BATTLE_END_REP) for player in self.players]
        self.assertEqual([(end.winInfo, end.quit, end.left) for end in ends], [(rules.WIN, 2, 0), (rules.LOSS, 2, 0)])
        self.assertEqual(self.wren.ask(ID.QUIT_BATTLE_REQ), [ID.BATTLE_COMMONERROR_REP])

    def gone_for(self, seconds, player, back=False):
        """The player's connection goes; with `back`, it reconnects before the battle's wait for it has ended."""
        saved = topics.battle.RETURN_SECONDS
        topics.battle.RETURN_SECONDS = 0.05

        async def away():
            player.cut()
            topics.battle.on_connection_gone(player.connection)
            if back:
                player.connect()
                self.assertEqual(player.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest()), [20002])
            await asyncio.sleep(seconds)

        try:
            asyncio.run(away())
        finally:
            topics.battle.RETURN_SECONDS = saved

    def test_a_player_who_does_not_come_back_in_time_has_left_and_one_who_does_plays_on(self):
        self.gone_for(0.2, self.tamsin, back=True)
        self.assertFalse(self.room.is_over)
        self.assertEqual(self.wren.take(), [])
        self.gone_for(0.2, self.tamsin)
        self.assertTrue(self.room.is_over)
        self.assertEqual(self.wren.take(), [ID.BATTLE_END_REP])
        end = self.wren.last(ID.BATTLE_END_REP)
        self.assertEqual((end.winInfo, end.quit, end.left), (rules.WIN, 2, 2))

    def test_an_end_that_found_a_player_away_is_named_at_its_entry_and_told_after_its_reconnection_once(self):
        def entry(player):
            player.ask(ID.ENTER_GAME_REQ, wire.EnterGameRequest(uid=player.user))
            reply = player.last(ID.ENTER_GAME_REP)
            return reply.battleRoomType, reply.battleAccountToken, reply.battleRoomToken

        running = entry(self.tamsin)
        self.assertNotEqual(running[2], "")
        for end, quit, left in [("surrender", 1, 0), ("leave", 2, 2)]:
            with self.subTest(end):
                self.setUp()
                if end == "surrender":
                    self.tamsin.cut()
                    self.assertEqual(self.wren.ask(ID.QUIT_BATTLE_REQ), [ID.BATTLE_END_REP])
                else:
                    self.gone_for(0.2, self.tamsin)
                    self.assertEqual(self.wren.take(), [ID.BATTLE_END_REP])
                self.assertTrue(self.room.is_over)
                # A new start is sent into the battle that ended, and its reconnection is told how it ended, once.
                self.tamsin.connect()
                self.assertEqual(entry(self.tamsin), running)
                asked = self.tamsin.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest())
                self.assertEqual(asked, [ID.BATTLE_RECONNECTION_REP, ID.BATTLE_END_REP])
                reply = self.tamsin.last(ID.BATTLE_RECONNECTION_REP)
                won = end == "surrender"
                self.assertEqual((reply.step, reply.selfWin, reply.enemyWin), (Step.END, won, not won))
                told = self.tamsin.last(ID.BATTLE_END_REP)
                self.assertEqual((told.quit, told.left), (quit, left))
                self.assertEqual(self.tamsin.ask(ID.BATTLE_RECONNECTION_REQ, wire.BattleReconnectionRequest()), [20002])
                self.assertEqual(entry(self.tamsin), (0, "", ""))
        # One who saw the end as it came is not sent back into it.
        self.assertEqual(entry(self.wren), (0, "", ""))

    def test_a_cancelled_search_leaves_the_queue(self):
        corvid = Client(self.server, "corvid")
        corvid.ask(ID.MATCH_LADDERROOM_REQ, wire.MatchLadderRoomRequest(did=1, type=1))
        self.assertEqual(corvid.ask(ID.CANCEL_MATCH_REQ, wire.CancelMatchRequest(roomType=2)), [ID.CANCEL_MATCH_REP])
        self.assertEqual(self.server.match_queue[wire.RoomType.LADDER_ROOM], [])


class GoneTest(unittest.TestCase):
    """A player whose connection closes while it waits for an opponent is no longer waited for."""

    def setUp(self):
        self.server = game.GameServer("")
        self.wren, self.tamsin = Client(self.server, "wren"), Client(self.server, "tamsin")

    def match(self, client):
        return client.ask(ID.MATCH_LADDERROOM_REQ, wire.MatchLadderRoomRequest(did=1, type=7))

    def gone(self, client):
        client.cut()
        topics.battle.on_connection_gone(client.connection)

    def waiting(self):
        return [connection.user for connection, _ in self.server.match_queue[wire.RoomType.FRIENDLY_ROOM]]

    def test_a_player_who_has_gone_is_matched_with_nobody_and_a_new_start_does_not_wait_again(self):
        self.assertEqual(self.match(self.wren), [10016])
        self.gone(self.wren)
        self.assertEqual(self.waiting(), [])
        self.assertEqual(self.match(self.tamsin), [10016])
        self.assertEqual(self.waiting(), ["tamsin"])
        self.assertIsNone(self.tamsin.room)
        # A new start of the program enters the game afresh, and waits for nothing.
        self.wren.connect()
        self.wren.ask(ID.ENTER_GAME_REQ, wire.EnterGameRequest(uid="wren"))
        self.assertEqual(self.waiting(), ["tamsin"])
        self.assertEqual(self.match(self.wren), [10016, 25015])
        self.assertEqual(self.tamsin.take(), [25015])

    def test_two_players_matched_on_a_full_board_both_begin_with_a_unit_on_each_slot(self):
        self.server.battle_settings.scenario = "full"
        self.match(self.wren)
        self.match(self.tamsin)
        room = self.wren.room
        self.assertIsNotNone(room)
        for side in room.duel.sides.values():
            self.assertEqual(sorted(side.board), list(range(6)))
            self.assertTrue(all(unit.materialized and not unit.asleep for unit in side.board.values()))

    def test_a_session_that_reconnects_waits_again_where_it_was_and_a_logout_ends_its_wait(self):
        self.assertEqual(self.match(self.wren), [10016])
        self.gone(self.wren)
        self.wren.connect()
        self.wren.ask(ID.LOGIC_RECONNECTION_REQ, wire.LogicReconnectionRequest())
        self.assertEqual(self.waiting(), ["wren"])
        self.wren.ask(ID.LOGOUT)
        self.assertEqual(self.waiting(), [])
        self.gone(self.wren)
        self.wren.connect()
        self.wren.ask(ID.LOGIC_RECONNECTION_REQ, wire.LogicReconnectionRequest())
        self.assertEqual(self.waiting(), [])
        self.assertEqual(self.match(self.tamsin), [10016])

    def test_a_connection_of_the_same_account_that_is_still_open_keeps_its_place(self):
        self.assertEqual(self.match(self.wren), [10016])
        older = self.wren.connection
        self.wren.connect()
        self.server.connections.remove(older)
        topics.battle.on_connection_gone(older)
        self.assertEqual(self.waiting(), ["wren"])


class SilenceTest(unittest.TestCase):
    def test_only_a_connection_silent_for_longer_than_allowed_is_ended_and_none_while_silence_is_allowed(self):
        server = game.GameServer("")
        quiet, talking = Client(server, "wren"), Client(server, "tamsin")
        now = time.monotonic()
        quiet.connection.heard, talking.connection.heard = now - 20, now - 1
        server.end_silent(now)
        self.assertEqual([quiet.connection.socket.frames, talking.connection.socket.frames], [[], []])
        Orders(server).silence_seconds(5)
        server.end_silent(now)
        self.assertEqual([quiet.connection.socket.frames, talking.connection.socket.frames], [[None], []])
        # It is ended once, however long its close takes.
        server.end_silent(now + 1)
        self.assertEqual(quiet.connection.socket.frames, [None])
        with self.assertRaises(ValueError):
            Orders(server).silence_seconds(0)
        Orders(server).silence_seconds()
        self.assertIsNone(server.silence_seconds)

    def test_a_watch_for_one_account_ends_only_its_connection(self):
        server = game.GameServer("")
        wren, tamsin = Client(server, "wren"), Client(server, "tamsin")
        now = time.monotonic()
        wren.connection.heard = tamsin.connection.heard = now - 20
        Orders(server).silence_seconds(5, user="tamsin")
        server.end_silent(now)
        self.assertEqual([wren.connection.socket.frames, tamsin.connection.socket.frames], [[], [None]])
        # A watch set again without an account watches every connection.
        Orders(server).silence_seconds()
        Orders(server).silence_seconds(5)
        server.end_silent(now + 10)
        self.assertEqual(wren.connection.socket.frames, [None])


class ReplayTest(unittest.TestCase):
    def test_a_packaged_replay_holds_one_battle_of_two_rounds_as_the_client_received_it(self):
        data = replay.record(101)
        record = wire.BattleRecord.FromString(data)
        ids = [unit.msgid for unit in record.battleInfo]
        self.assertEqual(ids, [25002, 25004, 25010, 25005, *ROUND_MESSAGES, *LAST_ROUND])
        for unit in record.battleInfo:
            self.assertGreaterEqual(len(unit.msgInfo), replay.SHORTEST_MESSAGE)
            length, _ = frames.HEADER.unpack_from(unit.msgInfo)
            self.assertEqual(struct.unpack_from("<H", unit.msgInfo, 8)[0], unit.msgid)
            message_id, payload = decode(unit.msgInfo[: frames.HEADER.size + length])
            self.assertEqual(message_id, unit.msgid)
        end = wire.BattleEndResponse.FromString(
            decode(record.battleInfo[-1].msgInfo[: 8 + frames.HEADER.unpack_from(record.battleInfo[-1].msgInfo)[0]])[
                1
            ].SerializeToString()
        )
        self.assertEqual((end.winInfo, end.roundNum), (rules.WIN, 2))
        # The file is protobuf's own encoding of the record, unit by unit.
        self.assertEqual(data[0], 0x0A)
        self.assertEqual(replay.record(101), data)
        boss = next(id for id, row in catalogue.sample().stages.items() if row.get("IsBoss") == "BossStage")
        self.assertEqual(wire.BattleRecord.FromString(replay.record(boss)).battleInfo[-1].msgid, ID.BATTLE_END_REP)

    def test_the_rehearsal_shows_every_kind_of_action_and_is_won_in_its_last_round(self):
        record = wire.BattleRecord.FromString(rehearsal.record())
        kinds, buffs = set(), set()
        for unit in record.battleInfo:
            message_id, payload = decode(
                unit.msgInfo[: frames.HEADER.size + frames.HEADER.unpack_from(unit.msgInfo)[0]]
            )
            if message_id in (ID.DEAL_STEP_REP, ID.FIGHT_STEP_REP):
                kinds |= {action.attackType for action in payload.actions}
                buffs |= {hit.bufferId for action in payload.actions for hit in action.hits}
        self.assertEqual(kinds, set(Kind.values()))
        self.assertTrue(set(rehearsal.BUFFS.values()) <= buffs, buffs)
        end = decode(record.battleInfo[-1].msgInfo[: 8 + frames.HEADER.unpack_from(record.battleInfo[-1].msgInfo)[0]])
        self.assertEqual(
            (end[0], end[1].winInfo, end[1].roundNum), (ID.BATTLE_END_REP, rules.WIN, len(rehearsal.ROUNDS))
        )
        self.assertEqual(rehearsal.record(), rehearsal.record())

    def test_every_stage_played_from_a_record_has_its_file(self):
        catalog = catalogue.sample()
        self.assertEqual(
            sorted(replay.packaged(catalog)), [f"Rec/pve_{stage}.rec" for stage in catalog.script_stages()]
        )


if __name__ == "__main__":
    unittest.main()
