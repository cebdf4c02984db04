"""The stand-in web server: its answers, the content folder with ranges, and each way it can be told to misbehave."""

import base64
import bz2
import hashlib
import json
import sys
import tempfile
import unittest
from pathlib import Path

import aiohttp
from cryptography.hazmat.primitives import serialization
from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey

root = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(root / "sample" / "server"))

from web import Mishap, WebServer  # noqa: E402

APP = "0.1.0"
BODY = bytes(range(256)) * 40


class WebServerTest(unittest.IsolatedAsyncioTestCase):
    async def asyncSetUp(self):
        self.folder = tempfile.TemporaryDirectory()
        release = Path(self.folder.name)
        (release / "r" / APP).mkdir(parents=True)
        (release / "r" / APP / "ver").write_text(json.dumps({"ver": "1.0.1", "cdn": "http://elsewhere", "md5": "AB"}))
        (release / "android").mkdir()
        listing = {"version": "1.0.1", "packs": {"1": [{"name": "f1_1.0.1.zip", "size": len(BODY), "md5": "CD"}]}}
        (release / "android" / "patchlist1.0.1.json").write_text(json.dumps(listing))
        (release / "android" / "f1_1.0.1.zip").write_bytes(BODY)
        (release / "secret.txt").write_text("outside the content folder")
        self.key = Ed25519PrivateKey.generate()
        pem = self.key.private_bytes(
            serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8, serialization.NoEncryption()
        )
        self.server = WebServer(release, pem, game_port=4321)
        await self.server.listen()
        self.session = aiohttp.ClientSession(timeout=aiohttp.ClientTimeout(total=10))

    async def asyncTearDown(self):
        await self.session.close()
        await self.server.close()
        self.folder.cleanup()

    async def get(self, path, **options):
        async with self.session.get(self.server.address + path, **options) as response:
            return response.status, response.headers, await response.read()

    async def post(self, path, data):
        async with self.session.post(self.server.address + path, data=data) as response:
            return response.status, await response.read()

    async def test_a_sandbox_order_needs_a_token_signed_with_the_shared_key(self):
        self.server.pay_dev_key = "K"
        order = {"uid": "7", "serverid": "s", "amount": "60", "currency": "SandBox", "extension": "x", "timestamp": "1"}
        token = base64.b64encode(hashlib.md5(b"7&s&60&SandBox&x&1&K").digest()).decode()
        _, body = await self.post(f"/r/{APP}/paydev", order | {"token": token})
        self.assertIn(b'"error":"0"', body)
        _, body = await self.post(f"/r/{APP}/paydev", order | {"token": "forged"})
        self.assertIn(b'"error":"-1"', body)

    async def test_store_posts_need_the_account_and_an_order_check_answers_as_told(self):
        store = f"/r/{APP}/"
        self.assertEqual(await self.post_json(store + "giveuppaysteam", {"uid": ""}), {"error": "-101"})
        bought = await self.post_json(store + "paysteam", {"uid": "7", "itemid": "gem60", "itemcount": "2"})
        self.assertEqual(bought, {"error": "0", "orderId": "store-gem60-2"})
        self.assertEqual(await self.post_json(store + "Checkpaysteam", {"uid": "7"}), {"result": 1})
        self.server.store_result = "<html>"
        _, body = await self.post(store + "Checkpaysteam", {"uid": "7"})
        self.assertEqual(body, b"<html>")

    async def test_server_info_names_this_server_and_the_game_server(self):
        status, _, body = await self.get(f"/r/{APP}/ver?k=Brindlemoor.1")
        self.assertEqual(status, 200)
        info = json.loads(body)
        self.assertEqual(info["ver"], "1.0.1")
        self.assertEqual(info["md5"], "AB")
        self.assertEqual(info["cdn"], self.server.address)
        self.assertEqual(info["cdnbak"], self.server.address + "/bak")
        self.assertEqual((info["host"], info["port"]), ("127.0.0.1", "4321"))
        self.assertNotIn("state", info)
        # The login window's check before each login is answered alike.
        self.assertEqual(json.loads((await self.get(f"/r/{APP}/lver?k=Brindlemoor.1"))[2]), info)
        self.server.state = "maintain1"
        self.assertEqual(json.loads((await self.get(f"/r/{APP}/ver?k=x.1"))[2])["state"], "maintain1")
        self.server.info = {"supportver": "2.0.0", "cdnbak": None}
        info = json.loads((await self.get(f"/r/{APP}/ver?k=x.1"))[2])
        self.assertEqual(info["supportver"], "2.0.0")
        self.assertNotIn("cdnbak", info)
        self.assertEqual((await self.get("/r/9.9.9/ver?k=x.1"))[0], 404)
        self.assertEqual(self.server.requests[0].query, {"k": ["Brindlemoor.1"]})

    async def post_json(self, path, form):
        async with self.session.post(self.server.address + path, data=form) as response:
            return json.loads(await response.read())

    async def test_logins_hand_out_tokens_queue_one_account_and_refuse_strangers(self):
        moor = hashlib.md5(b"moor").hexdigest()
        login = f"/r/{APP}/logindev"
        answer = await self.post_json(login, {"username": "wren", "password": moor, "serverid": "1", "version": "1.0"})
        self.assertEqual((answer["error"], answer["uid"]), (0, "wren"))
        self.assertEqual(self.server.tokens["wren"], answer["token"])
        self.assertEqual((await self.post_json(login, {"username": "wren", "password": "x"}))["error"], -301)
        # The client writes its digests in upper case; a login started by an order is the same as the client's.
        upper = await self.post_json(login, {"username": "wren", "password": moor.upper()})
        self.assertEqual(upper["error"], 0)
        self.assertEqual(self.server.login("wren"), self.server.tokens["wren"])
        self.assertNotEqual(self.server.tokens["wren"], upper["token"])
        self.assertEqual((await self.post_json(login, {"username": "nobody", "password": moor}))["error"], -301)

        queued = [await self.post_json(login, {"username": "queued", "password": moor}) for _ in range(3)]
        self.assertEqual([reply["error"] for reply in queued], [302, 302, 0])
        self.assertEqual([(reply["queue"], reply["queuetime"]) for reply in queued[:2]], [(2, 6), (1, 3)])
        await self.post_json(f"/r/{APP}/deque", {"serverid": "1", "uid": "queued"})
        self.assertEqual((await self.post_json(login, {"username": "queued", "password": moor}))["error"], 302)

        sdk = await self.post_json(f"/r/{APP}/login", {"userid": "77", "token": "t", "ticket": "1"})
        self.assertEqual((sdk["error"], sdk["uid"]), (0, "sdk_77"))
        self.assertEqual((await self.post_json(f"/r/{APP}/login", {"userid": "77"}))["error"], -101)

    async def test_a_registration_echoes_a_new_account_once(self):
        path = f"/r/{APP}/reg"
        self.assertEqual(
            await self.post_json(path, {"username": "ash", "password": "p"}),
            {"error": 0, "username": "ash", "password": "p"},
        )
        self.assertEqual((await self.post_json(path, {"username": "ash", "password": "p"}))["error"], -300)
        self.assertEqual((await self.post_json(path, {"username": "", "password": "p"}))["error"], -101)

    async def test_content_is_served_whole_or_by_range(self):
        cases = [
            (None, 200, BODY, None),
            ("bytes=100-", 206, BODY[100:], f"bytes 100-{len(BODY) - 1}/{len(BODY)}"),
            ("bytes=10-19", 206, BODY[10:20], f"bytes 10-19/{len(BODY)}"),
            ("bytes=-5", 206, BODY[-5:], f"bytes {len(BODY) - 5}-{len(BODY) - 1}/{len(BODY)}"),
            (f"bytes={len(BODY)}-", 416, None, f"bytes */{len(BODY)}"),
            ("pages=1-2", 416, None, f"bytes */{len(BODY)}"),
        ]
        for asked, status, body, content_range in cases:
            with self.subTest(asked):
                headers = {"Range": asked} if asked else {}
                got_status, got_headers, got_body = await self.get("/android/f1_1.0.1.zip", headers=headers)
                self.assertEqual(got_status, status)
                self.assertEqual(got_headers.get("Content-Range"), content_range)
                if body is not None:
                    self.assertEqual(got_body, body)
        self.assertEqual((await self.get("/bak/android/f1_1.0.1.zip"))[2], BODY)
        self.server.ignore_range = True
        status, _, body = await self.get("/android/f1_1.0.1.zip", headers={"Range": "bytes=100-"})
        self.assertEqual((status, body), (200, BODY))

    async def test_nothing_outside_the_content_folder_is_served(self):
        for path in ["/android/../secret.txt", "/android/%2e%2e/secret.txt", "/android/missing.zip", "/secret.txt"]:
            with self.subTest(path):
                status, _, body = await self.get(path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"outside", body)

    async def test_failures_and_cut_bodies_come_as_often_as_ordered(self):
        self.server.mishaps.append(Mishap("/android/", 2, status=503))
        self.assertEqual([(await self.get("/android/f1_1.0.1.zip"))[0] for _ in range(3)], [503, 503, 200])
        for path in ["/android/f1_1.0.1.zip", f"/r/{APP}/ver?k=x.1"]:
            with self.subTest(path):
                self.server.mishaps.append(Mishap(path.split("?")[0], 1, cut_after=10))
                with self.assertRaises(aiohttp.ClientPayloadError):
                    await self.get(path)
                self.assertEqual((await self.get(path))[0], 200)

    async def test_replaced_files_are_listed_with_their_own_digest_unless_told_otherwise(self):
        original = (await self.get("/android/patchlist1.0.1.json"))[2]
        self.server.replace("f1_1.0.1.zip", b"not a zip", relist=False)
        self.assertEqual((await self.get("/android/f1_1.0.1.zip"))[2], b"not a zip")
        self.assertEqual((await self.get("/android/patchlist1.0.1.json"))[2], original)
        self.assertEqual(json.loads((await self.get(f"/r/{APP}/ver?k=x.1"))[2])["md5"], "AB")

        self.server.replace("f1_1.0.1.zip", b"not a zip")
        status, _, body = await self.get("/android/f1_1.0.1.zip", headers={"Range": "bytes=4-"})
        self.assertEqual((status, body), (206, b"a zip"))
        listing = (await self.get("/android/patchlist1.0.1.json"))[2]
        (entry,) = json.loads(listing)["packs"]["1"]
        self.assertEqual((entry["size"], entry["md5"]), (9, hashlib.md5(b"not a zip").hexdigest().upper()))
        info = json.loads((await self.get(f"/r/{APP}/ver?k=x.1"))[2])
        self.assertEqual(info["md5"], hashlib.md5(listing).hexdigest().upper())

    async def test_no_server_until_it_is_up_again(self):
        port = self.server.port
        await self.server.down()
        with self.assertRaises(aiohttp.ClientConnectionError):
            await self.get(f"/r/{APP}/ver?k=x.1")
        await self.server.up()
        self.assertEqual(self.server.port, port)
        self.assertEqual((await self.get(f"/r/{APP}/ver?k=x.1"))[0], 200)

    async def test_scripts_come_signed_compressed_and_encoded(self):
        self.server.add_script("fix", "Fixed = true\n")
        self.server.add_script("bad", "Fixed = 1\n", tampered=True)
        status, _, body = await self.get(f"/r/{APP}/lua?id=7&k=fix")
        self.assertEqual(status, 200)
        signature_line, script = bz2.decompress(base64.b64decode(body)).split(b"\n", 1)
        self.assertTrue(signature_line.startswith(b"--"))
        self.key.public_key().verify(base64.b64decode(signature_line[2:]), script)
        self.assertEqual(script, b"Fixed = true\n")
        signature_line, script = bz2.decompress(base64.b64decode((await self.get(f"/r/{APP}/lua?k=bad"))[2])).split(
            b"\n", 1
        )
        with self.assertRaises(Exception):
            self.key.public_key().verify(base64.b64decode(signature_line[2:]), script)
        self.assertEqual((await self.get(f"/r/{APP}/lua?k=none"))[0], 404)

    async def test_reports_gate_and_uploads_are_kept(self):
        async with self.session.post(
            f"{self.server.address}/r/{APP}/statistics", data={"userid": "u1", "loginstep": "200014"}
        ) as response:
            self.assertEqual(await response.text(), "ok")
        self.assertEqual(self.server.requests[-1].form, {"userid": "u1", "loginstep": "200014"})

        status, _, body = await self.get(f"/r/{APP}/cver?k=S.1&n=uploadreconnect&n=state")
        self.assertEqual(json.loads(body), {"uploadreconnect": "1", "state": ""})
        self.server.upload_enabled, self.server.state = "0", "maintain2"
        self.assertEqual(json.loads((await self.get(f"/r/{APP}/cver?k=S.1&n=err04"))[2]), {"err04": "0"})

        form = aiohttp.FormData()
        form.add_field("file", b"log lines", filename="logs.zip", content_type="application/zip")
        for name, value in [("folder", "err04"), ("uid", "dev"), ("index", "0"), ("token", "0A1B2C3D")]:
            form.add_field(name, value)
        async with self.session.post(f"{self.server.address}/r/{APP}/upload", data=form) as response:
            self.assertEqual(response.status, 200)
        self.assertEqual(
            self.server.uploads,
            [
                {
                    "file": {"filename": "logs.zip", "size": 9},
                    "folder": "err04",
                    "uid": "dev",
                    "index": "0",
                    "token": "0A1B2C3D",
                }
            ],
        )

    async def test_binding_posts_answer_canned_or_chosen_texts_and_are_logged(self):
        url = f"{self.server.address}/r/{APP}"
        async with self.session.post(url + "/queryRoleBindInfo", data={"userid1": "7", "userid2": "o"}) as response:
            roles = json.loads(await response.read())
        self.assertEqual([role["AccountType"] for role in roles["RoleInfo"]], ["steam", "orvo"])
        self.server.binding.answers["/bindAccount"] = "not json"
        async with self.session.post(url + "/bindAccount", data={"maintype": "orvo"}) as response:
            self.assertEqual(await response.text(), "not json")
        self.server.reset()
        async with self.session.post(url + "/bindAccount", data={}) as response:
            self.assertEqual(json.loads(await response.read()), {"error": 0})
        logged = [(request.path, request.form) for request in self.server.requests]
        self.assertEqual(logged[0], (f"/r/{APP}/queryRoleBindInfo", {"userid1": "7", "userid2": "o"}))
        self.assertEqual(logged[1][1], {"maintype": "orvo"})


if __name__ == "__main__":
    unittest.main()
