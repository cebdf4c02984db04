"""The stand-in server's mail: a letter's gift is given once, its gold to the account and its card to the collection,
and the letter then stays, enclosing nothing, across entries; an unknown letter gives nothing.
Its argument is the build's generated/ folder, whose wire records the server speaks.
"""

import sys
import unittest
from pathlib import Path

root = Path(__file__).resolve().parents[2]
generated = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else root / "build" / "dev" / "generated"
sys.path[:0] = [str(generated / "python"), str(root / "sample" / "server")]

import game  # noqa: E402
import wire  # noqa: E402
from topics import holdings  # noqa: E402
from wire import ID, ErrorCode  # noqa: E402
import stand_in_client  # noqa: E402

WELCOME, HOUND = 1, 2
HOUND_CARD = 1001


class MailServerTest(unittest.TestCase):
    def setUp(self):
        self.server = game.GameServer(b"secret")
        self.client = stand_in_client.Client(self.server, "wren")

    def reply(self, message_id, record, reply_id):
        sent = self.client.exchange(message_id, record)
        self.assertEqual([sent_id for sent_id, _ in sent], [reply_id])
        return sent[0][1]

    def take(self, mid):
        return self.reply(ID.RECEIVE_GIFT_REQ, wire.ReceiveGiftRequest(mid=mid), ID.RECEIVE_GIFT_REP)

    def listed(self):
        reply = self.reply(ID.GET_GIFTINFO_REQ, wire.GetGiftInfoRequest(), ID.GET_GIFTINFO_REP)
        return {gift.mid: [(prize.itemId, prize.count) for prize in gift.attachList] for gift in reply.gifts}

    def entered_cards(self):
        reply = self.reply(ID.ENTER_GAME_REQ, wire.EnterGameRequest(uid="wren"), ID.ENTER_GAME_REP)
        return reply.playerInfo.money, {card.cid: card.count for card in reply.cardLibrary.cards}

    def test_each_gift_is_given_once_and_the_letters_stay_enclosing_nothing(self):
        self.assertEqual(self.listed(), {WELCOME: [(holdings.GOLD_ITEM, 100)], HOUND: [(HOUND_CARD, 1)]})
        gold, cards = self.entered_cards()
        self.assertEqual(gold, 0)

        welcome = self.take(WELCOME)
        self.assertEqual((welcome.error, welcome.mid), (ErrorCode.SUCCESS, WELCOME))
        self.assertEqual([(prize.itemId, prize.count) for prize in welcome.prize.prize], [(holdings.GOLD_ITEM, 100)])
        self.assertEqual(welcome.prize.money.gold, 100)
        self.assertEqual(list(welcome.prize.cards), [])

        hound = self.take(HOUND)
        self.assertEqual(hound.error, ErrorCode.SUCCESS)
        # The card's new total, as a card library tells it.
        self.assertEqual([(card.cid, card.count) for card in hound.prize.cards], [(HOUND_CARD, cards[HOUND_CARD] + 1)])
        self.assertEqual(hound.prize.money.gold, 100)

        for mid in (WELCOME, HOUND, 99):
            with self.subTest(mid=mid):
                again = self.take(mid)
                self.assertEqual((again.error, again.mid), (ErrorCode.MAIL_CANNOT_FIND, mid))
                self.assertFalse(again.HasField("prize"))
        self.assertEqual(self.listed(), {WELCOME: [], HOUND: []})
        self.assertEqual(self.entered_cards(), (100, cards | {HOUND_CARD: cards[HOUND_CARD] + 1}))


if __name__ == "__main__":
    unittest.main()
