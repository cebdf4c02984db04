"""The stand-in game server's sessions: an account that logs in again is in the game once, and the client of its older
login is told so. Its argument is the build's generated/ folder, whose wire records the server speaks.

The server runs in-process here, its connections writing into lists.
"""

import sys
import unittest
from pathlib import Path

root = Path(__file__).resolve().parents[2]
generated = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else root / "build" / "dev" / "generated"
sys.path[:0] = [str(generated / "python"), str(root / "sample" / "server")]

import frames  # noqa: E402
import game  # noqa: E402
import wire  # noqa: E402
from stand_in_client import Client  # noqa: E402
from wire import ID  # noqa: E402

ERROR = wire.ErrorCode


class SessionTest(unittest.TestCase):
    def setUp(self):
        self.server = game.GameServer(b"secret", {"wren": "first"})
        self.first = Client(self.server, "wren", "first")
        self.assertEqual(
            self.first.ask(ID.ENTER_GAME_REQ, wire.EnterGameRequest(uid="wren", token="first")), [ID.ENTER_GAME_REP]
        )
        self.assertEqual(self.first.last(ID.ENTER_GAME_REP).error, ERROR.SUCCESS)

    def log_in_again(self, user="wren", token="second"):
        self.server.tokens[user] = token
        client = Client(self.server, user, token)
        self.assertEqual(
            client.ask(ID.ENTER_GAME_REQ, wire.EnterGameRequest(uid=user, token=token)), [ID.ENTER_GAME_REP]
        )
        self.assertEqual(client.last(ID.ENTER_GAME_REP).error, ERROR.SUCCESS)
        return client

    def test_a_second_login_tells_the_first_connection_that_it_logged_in_elsewhere_and_closes_it(self):
        self.first.ask(ID.HEARTBEAT_REQ, wire.HeartbeatReq())
        # A ping names no login, and leaves the connection's as it was.
        self.first.connection.answer(frames.Request(ID.PINGPONG, 0, "wren", "", wire.PingPong(), 0))
        self.assertEqual(self.first.take(), [ID.PINGPONG])
        second = self.log_in_again()
        sent = list(self.first.connection.socket.frames)
        self.assertEqual(sent[-1], None, "the connection is not closed")
        self.assertEqual([message_id for message_id, _ in self.first.received()], [ID.KICKOUT])
        self.assertEqual(self.first.last(ID.KICKOUT).error, ERROR.LOGIN_ELSEWHERE)
        # Whatever order number the older client accepted last, it takes this one; the newer login's count is its own.
        self.assertEqual(int.from_bytes(sent[0][4:8], "little"), 0)
        self.assertEqual(second.ask(ID.HEARTBEAT_REQ, wire.HeartbeatReq()), [ID.HEARTBEAT_REP])
        self.assertEqual(second.take(), [])

    def test_a_request_of_the_first_login_between_the_second_login_and_its_entry_is_told_the_same(self):
        self.server.tokens["wren"] = "second"
        self.first.connection.answer(frames.Request(ID.HEARTBEAT_REQ, 0, "wren", "first", wire.HeartbeatReq(), 0))
        self.assertEqual(self.first.connection.socket.frames[-1], None, "the connection is not closed")
        self.assertEqual(self.first.take(), [ID.KICKOUT])
        self.assertEqual(self.first.last(ID.KICKOUT).error, ERROR.LOGIN_ELSEWHERE)
        # The newer client's entry finds no older session left to end.
        second = self.log_in_again()
        self.assertEqual(self.first.take(), [])
        self.assertEqual(second.ask(ID.HEARTBEAT_REQ, wire.HeartbeatReq()), [ID.HEARTBEAT_REP])

    def test_the_older_login_is_refused_and_the_newer_one_is_not_told_anything(self):
        second = self.log_in_again()
        self.first.connect()
        self.assertEqual(self.first.ask(ID.HEARTBEAT_REQ, wire.HeartbeatReq()), [ID.COMMON_ERROR])
        self.assertEqual(self.first.last(ID.COMMON_ERROR).error, ERROR.SESSION_NOT_FIND)
        # Entering again with the same login, as after a lost connection, ends no session.
        again = Client(self.server, "wren", "second")
        again.ask(ID.ENTER_GAME_REQ, wire.EnterGameRequest(uid="wren", token="second"))
        self.assertNotIn(ID.KICKOUT, second.take())

    def test_the_older_client_connecting_again_and_pinging_leaves_the_account_with_the_newer_login(self):
        # The older client's ping, sent as its connection closed, connects it again before it reads why.
        second = self.log_in_again()
        self.first.connect()
        self.first.connection.answer(frames.Request(ID.PINGPONG, 0, "wren", "", wire.PingPong(), 0))
        self.assertIs(self.server.connection_of("wren"), second.connection)
        # Once the newer login's connection has gone, the account's newest connection is the one left.
        self.server.connections.remove(second.connection)
        self.assertIs(self.server.connection_of("wren"), self.first.connection)

    def test_other_accounts_and_accounts_without_a_login_are_left_alone(self):
        tamsin = Client(self.server, "tamsin")
        tamsin.ask(ID.ENTER_GAME_REQ, wire.EnterGameRequest(uid="tamsin"))
        Client(self.server, "tamsin").ask(ID.ENTER_GAME_REQ, wire.EnterGameRequest(uid="tamsin"))
        self.log_in_again("ash", "only")
        self.assertNotIn(ID.KICKOUT, tamsin.take())
        self.assertNotIn(ID.KICKOUT, self.first.take())


if __name__ == "__main__":
    unittest.main()
