"""The stand-in server's tower: one fixed run from the class choice through the start shop and every kind of level to
the boss, what a restarted client is told on entering, an event left without a choice and the pedlar, the camp and
the chest left without going on from them, which are entered again, the pushes of gains and costs and of the run's
end, the picks of a card, a soul and a chest's slot, the start shop's and
the pedlar's goods, bought for the run's silver, each class's own cards among them and in the deck, and requests out of
turn or beyond what the run can pay or allow.
Its argument is the build's generated/ folder, whose wire records the server speaks.
"""

import sys
import unittest
from pathlib import Path

root = Path(__file__).resolve().parents[2]
generated = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else root / "build" / "dev" / "generated"
sys.path[:0] = [str(generated / "python"), str(root / "sample" / "server")]

import catalogue  # noqa: E402
import game  # noqa: E402
import rules  # noqa: E402
import wire  # noqa: E402
from topics import tower  # noqa: E402
from wire import ID, ErrorCode  # noqa: E402
import stand_in_client  # noqa: E402
from stand_in_client import decode  # noqa: E402

State = wire.EInfiState
Kind = wire.EInfiStageType


class Client(stand_in_client.Client):
    def __init__(self, server, user="tower"):
        super().__init__(server, user)


class TowerServerTest(unittest.TestCase):
    def setUp(self):
        self.server = game.GameServer(b"secret")
        self.client = Client(self.server)

    def reply(self, message_id, record, reply_id):
        sent = self.client.exchange(message_id, record)
        self.assertEqual(sent[0][0], reply_id)
        return sent

    def start(self):
        """Class, hero, difficulty, and out of the start shop onto the map."""
        self.reply(ID.INFI_SELECT_JOB_REQ, wire.InfiSelectJobRequest(job=1), ID.INFI_SELECT_JOB_REP)
        self.reply(ID.INFI_SELECT_HERO_REQ, wire.InfiSelectHeroRequest(hero=1), ID.INFI_SELECT_HERO_REP)
        self.reply(ID.INFI_SELECT_DIFFICULTY_REQ, wire.InfiSelectDifficultyReq(id=1), ID.INFI_SELECT_DIFFICULTY_REP)
        return self.reply(ID.INFI_EXIT_STAGE_REQ, wire.InfiExitStageRequest(), ID.INFI_EXIT_STAGE_REP)[0][1]

    def climb(self):
        """Onto the next level, which is entered; answers the reply."""
        run = self.server.players["tower"].tower
        index = tower.LEVELS[run.level + 1][0]
        return self.reply(ID.INFI_SELECT_STAGE_REQ, wire.InfiSelectStageRequest(index=index), ID.INFI_SELECT_STAGE_REP)

    def leave(self):
        return self.reply(ID.INFI_EXIT_STAGE_REQ, wire.InfiExitStageRequest(), ID.INFI_EXIT_STAGE_REP)[0][1]

    def test_the_choices_before_the_map_move_the_state_one_step_each(self):
        job = self.reply(ID.INFI_SELECT_JOB_REQ, wire.InfiSelectJobRequest(job=2), ID.INFI_SELECT_JOB_REP)[0][1]
        self.assertEqual((job.error, job.state, list(job.selectHeros)), (ErrorCode.SUCCESS, State.TSelectHero, [2, 1]))
        hero = self.reply(ID.INFI_SELECT_HERO_REQ, wire.InfiSelectHeroRequest(hero=1), ID.INFI_SELECT_HERO_REP)[0][1]
        self.assertEqual(
            (hero.state, hero.heroInfo.maxHP, hero.heroInfo.job), (State.TSelectDifficulty, tower.START_HP, 2)
        )
        refused = self.reply(
            ID.INFI_SELECT_DIFFICULTY_REQ, wire.InfiSelectDifficultyReq(id=3), ID.INFI_SELECT_DIFFICULTY_REP
        )[0][1]
        self.assertEqual((refused.error, refused.state), (ErrorCode.INFI_STATE_ERROR, State.TSelectDifficulty))
        difficulty = self.reply(
            ID.INFI_SELECT_DIFFICULTY_REQ, wire.InfiSelectDifficultyReq(id=2), ID.INFI_SELECT_DIFFICULTY_REP
        )[0][1]
        self.assertEqual((difficulty.state, difficulty.selectId), (State.TShop, 2))
        self.assertEqual(difficulty.itemInfo.silver, tower.START_SILVER)
        self.assertEqual([item.id for item in difficulty.shopInfo.items], tower.offer_of(2, 0))
        # The map that the run will climb comes with the difficulty, before the start shop is left.
        stages = difficulty.stageInfo
        self.assertEqual((stages.totalFloor, stages.curStage.floor), (len(tower.LEVELS), 1))
        self.assertEqual([stage.index for stage in stages.stages], [1, 2])
        self.assertEqual(self.leave().state, State.TMap)

    def test_the_run_climbs_every_kind_of_level_to_the_boss(self):
        self.start()
        kinds = []
        while self.server.players["tower"].tower.level + 1 < len(tower.LEVELS):
            reply = self.climb()[0][1]
            self.assertEqual(reply.error, ErrorCode.SUCCESS)
            kinds.append(reply.stageInfo.curStage.type)
            if reply.HasField("eventInfo"):
                self.assertEqual(len(reply.eventInfo.opts), len(tower.EVENT_OPTIONS))
            if reply.stageInfo.curStage.type != Kind.Boss:
                self.assertEqual(self.leave().state, State.TMap)
        self.assertEqual(kinds, [Kind.Monster, Kind.Event, Kind.Shop, Kind.Inn, Kind.Box, Kind.Boss])
        final = self.server.players["tower"].tower.stage_info()
        self.assertEqual((final.curStage.floor, final.totalFloor), (7, 7))

    def test_the_map_shows_the_current_level_and_two_floors_ahead_and_a_battle_level_sets_up_its_battle(self):
        self.start()
        sent = self.climb()
        self.assertEqual([message_id for message_id, _ in sent], [ID.INFI_SELECT_STAGE_REP, ID.PUSH_BATTLEWAITING])
        self.assertEqual(sent[1][1].roomType, wire.RoomType.INFI_ROOM)
        room = self.server.players["tower"].battle
        room.start(room.seats[0])
        self.assertEqual(decode(self.client.connection.socket.frames[-1])[1].enemyID, tower.ENEMIES[Kind.Monster])
        reply = sent[0][1]
        info = reply.stageInfo
        self.assertEqual(info.curStage.index, 1)
        self.assertEqual([stage.floor for stage in info.stages], [3, 4])
        self.assertEqual(list(info.curStage.nextStages), [2])
        self.assertEqual(reply.enemyId, tower.ENEMIES[Kind.Monster])

    def test_an_event_option_and_the_chest_push_what_they_gain_and_cost(self):
        self.start()
        self.climb()
        self.leave()
        self.climb()  # the event
        sent = self.client.exchange(ID.INFI_SELECT_EVENT_REQ, wire.InfiSelectEventRequest(index=0))
        self.assertEqual([message_id for message_id, _ in sent], [ID.INFI_SELECT_EVENT_REP, ID.INFI_ASSETS_CHANGE])
        self.assertEqual([(a.id, a.count) for a in sent[1][1].cost], [(tower.SILVER_ITEM, 20)])
        self.assertEqual(sent[0][1].itemInfo.silver, tower.START_SILVER - 20)
        for _ in range(3):
            self.leave()
            self.climb()  # shop, camp, then the chest
        sent = self.client.exchange(ID.INFI_GET_BOX_REQ, wire.InfiGetBoxRequest(slotIndex=0))
        self.assertEqual([message_id for message_id, _ in sent], [ID.INFI_GET_BOX_REP, ID.INFI_ASSETS_CHANGE])
        self.assertEqual([a.id for a in sent[1][1].get], [tower.CHEST_TREASURE])

    def to_the_event(self):
        self.start()
        self.climb()
        self.leave()
        self.climb()

    def choose(self, index, *pick, giveup=False):
        """The event's option, with the pick at its first effect's place; answers the reply."""
        options = [wire.OptionParam(param1=pick[0], param2=pick[1])] if pick else []
        request = wire.InfiSelectEventRequest(index=index, optList=options, giveup=giveup)
        return self.reply(ID.INFI_SELECT_EVENT_REQ, request, ID.INFI_SELECT_EVENT_REP)[0][1]

    def test_an_option_that_asks_for_a_pick_takes_the_card_or_the_soul_picked_and_refuses_a_pick_out_of_reach(self):
        deck_card, soul = 1002, tower.SOUL_TREASURE
        refused = [
            ("no pick", 1, ()),
            ("a card that the deck does not hold", 1, (2001, -1)),
            ("a card that tempering makes nothing more of", 4, (1002, -1)),
            ("a soul other than the one on offer", 2, (tower.BAD_SOUL_TREASURE, -1)),
        ]
        for what, index, pick in refused:
            with self.subTest(what):
                self.setUp()
                self.to_the_event()
                reply = self.choose(index, *pick)
                self.assertEqual(reply.error, ErrorCode.INFI_STATE_ERROR)
                run = self.server.players["tower"].tower
                self.assertEqual((run.cards, run.souls, run.chosen), (tower.deck_of(1), [], False))
        self.setUp()
        self.to_the_event()
        reply = self.choose(1, deck_card, -1)
        self.assertEqual(reply.error, ErrorCode.SUCCESS)
        self.assertEqual(list(reply.cards), [1001, 1001, 1003, 1102])
        self.assertEqual([(a.id, a.count) for a in reply.cost], [(deck_card, 1)])
        # One choice at an event: a second is refused and changes nothing.
        self.assertEqual(self.choose(2, soul, -1).error, ErrorCode.INFI_MESSAGE_ALREADY_GET)
        self.assertEqual(self.server.players["tower"].tower.souls, [])

        self.setUp()
        self.to_the_event()
        reply = self.choose(2, soul, -1)
        self.assertEqual([t.treasureID for t in reply.itemInfo.souls], [soul])
        self.assertEqual([t.treasureID for t in reply.itemInfo.spellEquips], tower.START_TREASURES)
        self.setUp()
        self.to_the_event()
        reply = self.choose(4, 1003, -1)
        self.assertEqual(list(reply.cards), [1001, 1001, 1002, 1102, 1004])
        self.assertEqual(
            ([(a.id, a.count) for a in reply.get], [(a.id, a.count) for a in reply.cost]), ([(1004, 1)], [(1003, 1)])
        )
        # A soul given up is a choice made, which gains nothing.
        self.setUp()
        self.to_the_event()
        reply = self.choose(2, soul, -1, giveup=True)
        self.assertEqual((reply.error, len(reply.itemInfo.souls), list(reply.get)), (ErrorCode.SUCCESS, 0, []))

    def test_an_option_that_costs_more_silver_than_the_run_holds_is_refused(self):
        self.to_the_event()
        run = self.server.players["tower"].tower
        run.silver = 19
        self.assertEqual(self.choose(0).error, ErrorCode.INFI_STATE_ERROR)
        self.assertEqual((run.silver, run.chosen), (19, False))
        run.silver = 20
        self.assertEqual(self.choose(0).itemInfo.silver, 0)

    def test_the_chest_offers_its_treasure_for_the_slot_given_up_once_both_slots_are_taken(self):
        self.to_the_event()
        self.choose(0)
        for _ in range(3):
            self.leave()
            stage = self.climb()[0][1]  # shop, camp, then the chest
        self.assertEqual(list(stage.boxInfo.rewards), [tower.CHEST_TREASURE])
        run = self.server.players["tower"].tower
        for slot, error in [
            (tower.NO_SLOT, ErrorCode.CANNOT_EQUIP_OTHER_TREASURE),
            (2, ErrorCode.CANNOT_EQUIP_OTHER_TREASURE),
        ]:
            with self.subTest(slot=slot):
                taken = self.reply(ID.INFI_GET_BOX_REQ, wire.InfiGetBoxRequest(slotIndex=slot), ID.INFI_GET_BOX_REP)
                self.assertEqual(taken[0][1].error, error)
                self.assertEqual([t for _, t in run.spells], tower.START_TREASURES)
        sent = self.client.exchange(ID.INFI_GET_BOX_REQ, wire.InfiGetBoxRequest(slotIndex=1))
        self.assertEqual([message_id for message_id, _ in sent], [ID.INFI_GET_BOX_REP, ID.INFI_ASSETS_CHANGE])
        reply, push = sent[0][1], sent[1][1]
        self.assertEqual([t.treasureID for t in reply.itemInfo.spellEquips], [10, tower.CHEST_TREASURE])
        self.assertEqual(([a.id for a in push.get], [a.id for a in push.cost]), ([tower.CHEST_TREASURE], [11]))
        again = self.reply(ID.INFI_GET_BOX_REQ, wire.InfiGetBoxRequest(slotIndex=0), ID.INFI_GET_BOX_REP)[0][1]
        self.assertEqual(again.error, ErrorCode.INFI_MESSAGE_ALREADY_GET)
        self.assertEqual(self.leave().state, State.TMap)

    def test_with_a_free_slot_the_chest_fills_it_whatever_slot_is_named(self):
        self.to_the_event()
        run = self.server.players["tower"].tower
        run.spells.pop()
        for _ in range(3):
            self.leave()
            self.climb()
        reply = self.reply(ID.INFI_GET_BOX_REQ, wire.InfiGetBoxRequest(slotIndex=tower.NO_SLOT), ID.INFI_GET_BOX_REP)
        self.assertEqual([t.treasureID for t in reply[0][1].itemInfo.spellEquips], [10, tower.CHEST_TREASURE])
        self.assertEqual(len(reply[0][1].cost), 0)

    def test_the_events_fighting_option_sets_up_its_battle_whose_win_leaves_the_level(self):
        self.start()
        self.climb()
        self.leave()
        self.climb()  # the event
        fight = next(n for n, option in enumerate(tower.EVENT_OPTIONS) if "enemy" in option)
        sent = self.client.exchange(ID.INFI_SELECT_EVENT_REQ, wire.InfiSelectEventRequest(index=fight))
        self.assertEqual([message_id for message_id, _ in sent], [ID.INFI_SELECT_EVENT_REP, ID.PUSH_BATTLEWAITING])
        self.assertEqual(sent[1][1].roomType, wire.RoomType.INFI_ROOM)
        run, room = self.server.players["tower"].tower, self.server.players["tower"].battle
        self.assertEqual(room.enemy_id, tower.EVENT_OPTIONS[fight]["enemy"])
        room.on_end(room.seats[0], rules.WIN)
        self.assertEqual((run.state, run.level, run.entered), (State.TMap, 2, False))

    def test_a_won_battle_leaves_its_level_and_a_lost_one_ends_the_run_and_the_next_begins_afresh(self):
        self.start()
        self.climb()
        run, room = self.server.players["tower"].tower, self.server.players["tower"].battle
        room.on_end(room.seats[0], rules.WIN)
        self.assertEqual((run.state, run.level, run.entered), (State.TMap, 1, False))
        self.climb()  # the event, whose silver offering is taken
        self.client.exchange(ID.INFI_SELECT_EVENT_REQ, wire.InfiSelectEventRequest(index=0))
        for _ in range(3):
            self.leave()
            self.climb()  # shop, camp, then the chest, whose treasure is taken
        self.client.exchange(ID.INFI_GET_BOX_REQ, wire.InfiGetBoxRequest(slotIndex=0))
        self.leave()
        self.climb()  # the boss
        room = self.server.players["tower"].battle
        room.on_end(room.seats[0], rules.LOSS)
        self.assertEqual(self.client.take(), [ID.PUSH_INFI_ROUND_END])
        self.assertEqual((run.state, run.level), (State.TBegin, 0))
        # The next run is the next round, whose entry is told so, and it begins with nothing of the run before it.
        entered = self.reply(ID.INFI_ENTER_REQ, wire.InfiEnterRequest(), ID.INFI_ENTER_REP)[0][1]
        self.assertEqual((entered.round, entered.state), (2, State.TBegin))
        treasures = [treasure.treasureID for treasure in entered.itemInfo.spellEquips]
        self.assertEqual((entered.itemInfo.silver, treasures), (tower.START_SILVER, tower.START_TREASURES))
        self.assertEqual(len(entered.itemInfo.souls), 0)
        self.assertEqual((list(entered.cards), entered.heroInfo.hero), (tower.deck_of(0), 0))
        self.assertEqual(len(run.battles), 2)

    def test_each_class_climbs_with_its_own_cards_in_its_deck_its_start_shop_and_at_the_pedlar(self):
        classes = {id: row.get("Element", 0) for id, row in catalogue.rows("Cards").items()}
        for job in tower.CLASSES:
            with self.subTest(job=job):
                self.setUp()
                self.reply(ID.INFI_SELECT_JOB_REQ, wire.InfiSelectJobRequest(job=job), ID.INFI_SELECT_JOB_REP)
                hero = self.reply(
                    ID.INFI_SELECT_HERO_REQ,
                    wire.InfiSelectHeroRequest(hero=tower.HEROES[job][0]),
                    ID.INFI_SELECT_HERO_REP,
                )[0][1]
                chosen = self.reply(
                    ID.INFI_SELECT_DIFFICULTY_REQ, wire.InfiSelectDifficultyReq(id=1), ID.INFI_SELECT_DIFFICULTY_REP
                )[0][1]
                redrawn = self.client.exchange(
                    ID.INFI_REFRESH_OPENSHOP_REQ, wire.InfiRefreshOpenShopReq(costPack=wire.CostPack(type=0, cost1=0))
                )[0][1]
                self.leave()
                for _ in range(2):
                    self.climb()
                    self.leave()
                pedlar = self.climb()[0][1].shopInfo
                offered = {
                    "deck": list(hero.cards),
                    "first offer": [item.id for item in chosen.shopInfo.items],
                    "second offer": [item.id for item in redrawn.shop.items],
                    "pedlar": [card.id for card in pedlar.cards],
                }
                for where, goods in offered.items():
                    own = [card for card in goods if classes.get(card) == job]
                    others = [card for card in goods if classes.get(card) not in (None, 0, job)]
                    self.assertTrue(own, f"{where} {goods} holds none of the class's cards")
                    self.assertEqual(others, [], f"{where} {goods} holds another class's cards")

    def test_the_end_of_a_run_is_pushed_passed_when_the_boss_is_beaten_and_not_when_a_battle_is_lost(self):
        for result, level, passed in [(rules.WIN, 5, True), (rules.LOSS, 5, False), (rules.LOSS, 0, False)]:
            with self.subTest(result=result, level=level):
                self.setUp()
                self.start()
                run = self.server.players["tower"].tower
                run.climbed_to(level, 1, 1, 2)
                self.climb()
                room = self.server.players["tower"].battle
                self.client.take()
                room.on_end(room.seats[0], result)
                pushed = self.client.received()
                self.assertEqual([message_id for message_id, _ in pushed], [ID.PUSH_INFI_ROUND_END])
                end = pushed[0][1]
                self.assertEqual((end.curRound, end.isPassed, end.difficulty), (1, passed, 2))
                self.assertEqual((run.state, run.round), (State.TBegin, 2))
        # A battle won below the boss ends nothing.
        self.setUp()
        self.start()
        self.climb()
        room = self.server.players["tower"].battle
        self.client.take()
        room.on_end(room.seats[0], rules.WIN)
        self.assertEqual(self.client.take(), [])

    def test_a_restarted_client_is_told_where_the_run_stands(self):
        self.start()
        self.climb()
        entered = self.reply(ID.INFI_ENTER_REQ, wire.InfiEnterRequest(), ID.INFI_ENTER_REP)[0][1]
        self.assertEqual((entered.state, entered.round), (State.TMap, 1))  # the guide round is still under way
        self.assertEqual(entered.stageInfo.curStage.index, 1)
        self.assertFalse(entered.stageInfo.canEnter)  # entered already
        fresh = Client(self.server, "other")
        first = fresh.exchange(ID.INFI_ENTER_REQ, wire.InfiEnterRequest())[0][1]
        self.assertEqual((first.state, list(first.selectJobs)), (State.TBegin, tower.CLASSES))
        self.assertFalse(first.HasField("stageInfo"))

    def test_an_event_left_without_a_choice_is_entered_again_and_is_no_way_past_its_floor(self):
        self.to_the_event()
        entered = self.reply(ID.INFI_ENTER_REQ, wire.InfiEnterRequest(), ID.INFI_ENTER_REP)[0][1]
        self.assertEqual((entered.state, entered.stageInfo.curStage.type), (State.TMap, Kind.Event))
        self.assertTrue(entered.stageInfo.canEnter)
        event = tower.LEVELS[2][0]
        following = wire.InfiSelectStageRequest(index=tower.LEVELS[3][0])
        passed = self.reply(ID.INFI_SELECT_STAGE_REQ, following, ID.INFI_SELECT_STAGE_REP)[0][1]
        self.assertEqual(passed.error, ErrorCode.INFI_STATE_ERROR)
        again = self.reply(
            ID.INFI_SELECT_STAGE_REQ, wire.InfiSelectStageRequest(index=event), ID.INFI_SELECT_STAGE_REP
        )[0][1]
        self.assertEqual(again.error, ErrorCode.SUCCESS)
        self.assertEqual(len(again.eventInfo.opts), len(tower.EVENT_OPTIONS))
        self.assertEqual(self.server.players["tower"].tower.level, 2)
        # Once chosen, the event is neither entered again nor in the way.
        self.assertEqual(self.choose(0).error, ErrorCode.SUCCESS)
        entered = self.reply(ID.INFI_ENTER_REQ, wire.InfiEnterRequest(), ID.INFI_ENTER_REP)[0][1]
        self.assertFalse(entered.stageInfo.canEnter)
        chosen_again = self.reply(
            ID.INFI_SELECT_STAGE_REQ, wire.InfiSelectStageRequest(index=event), ID.INFI_SELECT_STAGE_REP
        )[0][1]
        self.assertEqual(chosen_again.error, ErrorCode.INFI_STATE_ERROR)
        self.assertEqual(self.reply(ID.INFI_SELECT_STAGE_REQ, following, ID.INFI_SELECT_STAGE_REP)[0][1].error, 0)

    def test_the_pedlar_the_camp_and_the_chest_left_without_going_on_are_entered_again_until_they_are_gone_on_from(
        self,
    ):
        self.to_the_event()
        self.choose(0)
        self.leave()
        run = self.server.players["tower"].tower
        for kind in [Kind.Shop, Kind.Inn, Kind.Box]:
            with self.subTest(kind=kind):
                # Entered, and left without a word, as the back button or a closed program leaves it.
                first = self.climb()[0][1]
                goods = list(first.shopInfo.cards)
                if kind == Kind.Shop:
                    cheapest = min(range(len(goods)), key=lambda slot: goods[slot].realCost)
                    bought = wire.InfiBuyItemRequest(slot=cheapest, itemID=goods[cheapest].id, type=0)
                    self.assertEqual(self.client.exchange(ID.INFI_BUY_ITEM_REQ, bought)[0][1].error, 0)
                    del goods[cheapest]
                entered = self.reply(ID.INFI_ENTER_REQ, wire.InfiEnterRequest(), ID.INFI_ENTER_REP)[0][1]
                self.assertEqual((entered.stageInfo.curStage.type, entered.stageInfo.canEnter), (kind, True))
                again = self.reply(
                    ID.INFI_SELECT_STAGE_REQ,
                    wire.InfiSelectStageRequest(index=entered.stageInfo.curStage.index),
                    ID.INFI_SELECT_STAGE_REP,
                )[0][1]
                self.assertEqual(again.error, ErrorCode.SUCCESS)
                if kind == Kind.Shop:
                    # What was bought is gone from the pedlar's goods, and the rest are there still.
                    self.assertEqual(list(again.shopInfo.cards), goods)
                elif kind == Kind.Inn:
                    self.assertEqual(again.innInfo, first.innInfo)
                else:
                    self.assertEqual(list(again.boxInfo.rewards), list(first.boxInfo.rewards))
                # Gone on from, it is passed: entered no more, and the next level is offered.
                if kind == Kind.Box:
                    taken = self.client.exchange(ID.INFI_GET_BOX_REQ, wire.InfiGetBoxRequest(slotIndex=0))
                    self.assertEqual(taken[0][1].error, 0)
                self.leave()
                entered = self.reply(ID.INFI_ENTER_REQ, wire.InfiEnterRequest(), ID.INFI_ENTER_REP)[0][1]
                self.assertFalse(entered.stageInfo.canEnter)
                self.assertEqual(tower.LEVELS[run.level][1], kind)

    def to_the_start_shop(self):
        self.reply(ID.INFI_SELECT_JOB_REQ, wire.InfiSelectJobRequest(job=1), ID.INFI_SELECT_JOB_REP)
        self.reply(ID.INFI_SELECT_HERO_REQ, wire.InfiSelectHeroRequest(hero=1), ID.INFI_SELECT_HERO_REP)
        self.reply(ID.INFI_SELECT_DIFFICULTY_REQ, wire.InfiSelectDifficultyReq(id=1), ID.INFI_SELECT_DIFFICULTY_REP)
        return self.server.players["tower"].tower

    def buy_start(self, slot):
        return self.client.exchange(ID.INFI_OPEN_SHOP_BUY_REQ, wire.InfiOpenShopBuyRequest(slot=slot))

    def test_the_start_shop_sells_each_of_its_goods_once_for_silver_draws_anew_once_and_is_left_for_the_map(self):
        run = self.to_the_start_shop()
        treasure = tower.offer_of(1, 0).index(tower.SOUL_TREASURE)
        sent = self.buy_start(treasure)
        self.assertEqual(
            [message_id for message_id, _ in sent],
            [ID.INFI_OEPN_SHOP_BUY_REP, ID.INFI_ASSETS_CHANGE, ID.INFI_STATE_CHANGE_PUSH],
        )
        self.assertEqual((sent[0][1].error, sent[0][1].slot), (ErrorCode.SUCCESS, treasure))
        self.assertEqual([(a.id, a.count) for a in sent[0][1].get], [(tower.SOUL_TREASURE, 1)])
        self.assertEqual([(a.id, a.count) for a in sent[1][1].cost], [(tower.SILVER_ITEM, tower.TREASURE_PRICE)])
        left = tower.START_SILVER - tower.TREASURE_PRICE
        self.assertEqual((sent[2][1].silver, run.silver), (left, left))
        self.assertEqual([treasure for _, treasure in run.souls], [tower.SOUL_TREASURE])
        self.assertEqual(self.buy_start(treasure)[0][1].error, ErrorCode.INFI_SHOP_ITEM_SOLD)
        # The entry of a restarted client shows the offer as it stands.
        entered = self.reply(ID.INFI_ENTER_REQ, wire.InfiEnterRequest(), ID.INFI_ENTER_REP)[0][1]
        self.assertEqual([item.sold for item in entered.shopInfo.items], [n == treasure for n in range(3)])
        self.assertEqual(entered.shopInfo.buyCount, 1)

        sent = self.client.exchange(
            ID.INFI_REFRESH_OPENSHOP_REQ, wire.InfiRefreshOpenShopReq(costPack=wire.CostPack(type=0, cost1=0))
        )
        self.assertEqual(sent[0][0], ID.INFI_REFRESH_OPENSHOP_REP)
        shop = sent[0][1].shop
        self.assertEqual([item.id for item in shop.items], tower.offer_of(1, 1))
        self.assertEqual((shop.refreshCount, shop.buyCount, any(item.sold for item in shop.items)), (1, 0, False))
        self.assertEqual(run.silver, left - tower.REFRESH_PRICES[0])
        again = self.client.exchange(
            ID.INFI_REFRESH_OPENSHOP_REQ, wire.InfiRefreshOpenShopReq(costPack=wire.CostPack(type=0, cost1=0))
        )
        self.assertEqual(again[0][1].error, ErrorCode.INFI_OPENSHOP_BUY_LIMIT)

        card = tower.offer_of(1, 1)[1]
        self.assertEqual(self.buy_start(1)[0][1].error, ErrorCode.SUCCESS)
        self.assertEqual(run.cards, tower.deck_of(1) + [card])
        self.assertEqual(self.buy_start(0)[0][1].error, ErrorCode.MONEY_NOT_ENOUGH)  # 15 silver left
        self.assertEqual(self.buy_start(5)[0][1].error, ErrorCode.INFI_STATE_ERROR)
        self.assertEqual(run.bought, [("start", tower.SOUL_TREASURE), ("start", card)])

        left = self.reply(ID.INFI_OPENSHOP_EXIT_REQ, wire.InfiOpenShopExitRequest(), ID.INFI_OPENSHOP_EXIT_REP)[0][1]
        self.assertEqual((left.error, left.state, list(left.cards)), (ErrorCode.SUCCESS, State.TMap, run.cards))
        self.assertEqual(left.itemInfo.silver, run.silver)
        self.assertEqual(self.buy_start(2)[0][1].error, ErrorCode.INFI_STATE_ERROR)

    def test_the_pedlar_sells_a_card_beside_the_deck_or_in_place_of_one_and_refuses_what_the_run_cannot_pay(self):
        self.start()
        run = self.server.players["tower"].tower
        for _ in range(2):
            self.climb()
            self.leave()
        shop = self.climb()[0][1].shopInfo
        pedlar = tower.pedlar_of(1)
        self.assertEqual([(c.id, c.realCost) for c in shop.cards], [(c, r) for c, _, r in pedlar])

        def buy(slot, card, replaced=0):
            request = wire.InfiBuyItemRequest(type=1 if replaced > 0 else 0, itemID=card, param=replaced, slot=slot)
            return self.client.exchange(ID.INFI_BUY_ITEM_REQ, request)

        second, _, price = pedlar[1]
        sent = buy(1, second, replaced=1001)
        self.assertEqual([message_id for message_id, _ in sent], [ID.INFI_BUY_ITEM_REP, ID.INFI_ASSETS_CHANGE])
        reply = sent[0][1]
        self.assertEqual((reply.error, reply.itemID, reply.param, reply.slot), (ErrorCode.SUCCESS, second, 1001, 1))
        self.assertEqual(list(reply.cards), [1001, 1002, 1003, 1102, second])
        self.assertEqual(reply.itemInfo.silver, tower.START_SILVER - price)
        self.assertEqual([(a.id, a.count) for a in reply.cost], [(tower.SILVER_ITEM, price), (1001, 1)])
        # What is left moves up; a card that is no longer at its place, or one beyond the silver, is refused.
        self.assertEqual([c.id for c in run.pedlar], [pedlar[0][0], pedlar[2][0]])
        self.assertEqual(buy(1, second)[0][1].error, ErrorCode.INFI_SHOP_ITEM_SOLD)
        self.assertEqual(buy(0, pedlar[0][0], replaced=4242)[0][1].error, ErrorCode.CARD_NOT_ENOUGH)
        self.assertEqual(buy(0, pedlar[0][0])[0][1].error, ErrorCode.SUCCESS)
        self.assertEqual(buy(0, pedlar[2][0])[0][1].error, ErrorCode.MONEY_NOT_ENOUGH)
        self.assertEqual(run.silver, tower.START_SILVER - price - pedlar[0][2])
        # Once the level is left, the pedlar sells nothing.
        self.leave()
        self.assertEqual(buy(0, pedlar[2][0])[0][1].error, ErrorCode.INFI_STATE_ERROR)

    def test_requests_out_of_turn_are_refused_with_the_state_unchanged(self):
        out_of_turn = [
            (ID.INFI_SELECT_HERO_REQ, wire.InfiSelectHeroRequest(hero=1), ID.INFI_SELECT_HERO_REP),
            (ID.INFI_SELECT_STAGE_REQ, wire.InfiSelectStageRequest(index=1), ID.INFI_SELECT_STAGE_REP),
            (ID.INFI_SELECT_EVENT_REQ, wire.InfiSelectEventRequest(index=0), ID.INFI_SELECT_EVENT_REP),
            (ID.INFI_GET_BOX_REQ, wire.InfiGetBoxRequest(), ID.INFI_GET_BOX_REP),
            (ID.INFI_SELECT_JOB_REQ, wire.InfiSelectJobRequest(job=9), ID.INFI_SELECT_JOB_REP),
        ]
        for message_id, record, reply_id in out_of_turn:
            with self.subTest(message_id):
                reply = self.reply(message_id, record, reply_id)[0][1]
                self.assertEqual((reply.error, reply.state), (ErrorCode.INFI_STATE_ERROR, State.TBegin))
        self.start()
        skipped = self.reply(ID.INFI_SELECT_STAGE_REQ, wire.InfiSelectStageRequest(index=3), ID.INFI_SELECT_STAGE_REP)
        self.assertEqual(skipped[0][1].error, ErrorCode.INFI_STATE_ERROR)
        options = wire.InfiSelectEventRequest(index=7)
        self.climb()
        self.leave()
        self.climb()
        self.assertEqual(
            self.reply(ID.INFI_SELECT_EVENT_REQ, options, ID.INFI_SELECT_EVENT_REP)[0][1].error,
            ErrorCode.INFI_STATE_ERROR,
        )


if __name__ == "__main__":
    unittest.main()
