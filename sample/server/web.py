"""The sample's web server: the update server's answers under "/r/" and the application version, and the content
folder "android" (with a second copy below "/bak") that serves a release as `tools/pack release` lays it out.

A test makes it misbehave through the orders of orders.py: failures and cut-off bodies, ignored ranges, maintenance,
and no server at all.

It also logs players in: "/logindev" with an account's name and the MD5 text of its password, "/login" with the
values of a publisher's platform, "/reg" for a new account, and "/deque" to leave the login queue. Each login hands
out a fresh token, which the game server may check.
"""

import base64
import bz2
import gzip
import hashlib
import io
import json
import re
import secrets
from dataclasses import dataclass, field
from pathlib import Path

from aiohttp import web
from cryptography.hazmat.primitives import serialization

from binding import BindingDesk

LOOPBACK = "127.0.0.1"
CONTENT_FOLDER = "android"
#: The list-based updater's published files: its redirector, version and file list, and the listed files below
#: "update/" by digest. "{host}" in the lists stands for the server's own address.
LIST_FILES = Path(__file__).parent / "list_update"
RANGE = re.compile(r"bytes=(\d*)-(\d*)")
CHUNK_SIZE = 1 << 20
#: The account that waits in the login queue before each of its first logins gets in.
QUEUED_ACCOUNT = "queued"
QUEUED_TIMES = 2
#: The expected wait for each account ahead in the queue.
SECONDS_A_PLACE = 3
ACCOUNT_EXISTS, ACCOUNT_NOT_EXISTS, UP_PARAM_ERROR, QUEUED = -300, -301, -101, 302


def _md5(text: str) -> str:
    """As the client writes it: upper-case hex."""
    return hashlib.md5(text.encode()).hexdigest().upper()


@dataclass
class Mishap:
    """What happens to the next `count` requests whose path starts with `path`."""

    path: str
    count: int
    status: int = 0
    cut_after: int | None = None


@dataclass
class Request:
    method: str
    path: str
    query: dict
    form: dict = field(default_factory=dict)
    range: str | None = None


class WebServer:
    def __init__(self, release: Path | None, script_key: bytes | None, game_port: int, port: int = 0):
        self.release = release
        self.game_port = game_port
        self._key = script_key and serialization.load_pem_private_key(script_key, password=None)
        self.mishaps: list[Mishap] = []
        self.ignore_range = False
        self.state = ""
        #: Members put into the server info over the release's own; None removes one.
        self.info: dict = {}
        self.upload_enabled = "1"
        self.scripts: dict[str, bytes] = {}
        #: Other bytes for files of the content folder, and whether the patch list follows them.
        self.replaced: dict[str, tuple[bytes, bool]] = {}
        self.requests: list[Request] = []
        self.uploads: list[dict] = []
        #: The files of the uploads, whole, in the order they came.
        self.uploaded_files: list[bytes] = []
        self.binding = BindingDesk(self._record)
        #: The signing key of sandbox orders, which the client's static configuration must share.
        self.pay_dev_key = ""
        #: The store's result code that an order check answers with, or a text that it answers with as it stands.
        self.store_result: int | str = 1
        #: The charge reports' bodies, decompressed.
        self.charges: list[str] = []
        #: Accounts by name, with the MD5 text of their passwords.
        self.accounts: dict[str, str] = {"wren": _md5("moor"), QUEUED_ACCOUNT: _md5("moor")}
        #: The token handed out last, by user id.
        self.tokens: dict[str, str] = {}
        self._queued: dict[str, int] = {}
        self.port = port
        self._runner = None
        self._site = None

    def reset(self):
        """Behaves well again: no mishaps, replaced files, maintenance or extra server info."""
        self.mishaps.clear()
        self.replaced.clear()
        self.info.clear()
        self.ignore_range, self.state, self.upload_enabled = False, "", "1"
        self.binding.reset()

    # Starting and stopping.

    async def listen(self) -> int:
        app = web.Application(client_max_size=64 << 20)
        app.add_routes(
            [
                web.get("/r/{app}/ver", self.server_info),
                web.get("/r/{app}/lver", self.server_info),
                web.post("/r/{app}/statistics", self.record_form),
                web.post("/r/{app}/device", self.record_form),
                web.get("/r/{app}/cver", self.upload_gate),
                web.post("/r/{app}/logindev", self.login_dev),
                web.post("/r/{app}/login", self.login_sdk),
                web.post("/r/{app}/reg", self.register),
                web.post("/r/{app}/deque", self.deque),
                web.get("/r/{app}/lua", self.lua_patch),
                web.post("/r/{app}/upload", self.upload),
                web.post("/r/{app}/paydev", self.sandbox_payment),
                web.post("/r/{app}/paysteam", self.store_payment),
                web.post("/r/{app}/giveuppaysteam", self.store_payment),
                web.post("/r/{app}/Checkpaysteam", self.store_payment),
                web.get("/r/{app}/ip", self.country),
                web.post("/api/charge/{key}", self.charge_report),
                web.get(f"/{CONTENT_FOLDER}/{{path:.+}}", self.content),
                web.get(f"/bak/{CONTENT_FOLDER}/{{path:.+}}", self.content),
                *self.binding.routes(),
            ]
        )
        app.middlewares.append(self._misbehave)
        self._runner = web.AppRunner(app, access_log=None)
        await self._runner.setup()
        await self.up()
        return self.port

    async def up(self):
        """Listens again, on the same port once it has one."""
        if self._site is None:
            self._site = web.TCPSite(self._runner, LOOPBACK, self.port, reuse_address=True)
            await self._site.start()
            self.port = self._site._server.sockets[0].getsockname()[1]

    async def down(self):
        """Stops listening, so that a client finds no server at all."""
        if self._site is not None:
            await self._site.stop()
            self._site = None

    async def close(self):
        if self._runner:
            await self._runner.cleanup()

    @property
    def address(self) -> str:
        return f"http://{LOOPBACK}:{self.port}"

    # The update server's answers.

    async def server_info(self, request):
        """The server info of the release; "/lver", which the login window asks before it logs in, answers the same."""
        stored = self.release and self.release / "r" / request.match_info["app"] / "ver"
        if not stored or not stored.is_file():
            raise web.HTTPNotFound(text="no release for this application version")
        info = json.loads(stored.read_text(encoding="utf-8"))
        if self._relisting() and (listing := self._listing(info["ver"])) is not None:
            info["md5"] = _digest(listing)
        info |= {"cdn": self.address, "cdnbak": f"{self.address}/bak", "host": LOOPBACK, "port": str(self.game_port)}
        if self.state:
            info["state"] = self.state
        info |= self.info
        return web.json_response({name: value for name, value in info.items() if value is not None})

    async def record_form(self, request):
        self._record(request, dict(await request.post()))
        return web.Response(text="ok")

    def _record(self, request, form: dict):
        self._log(request).form = form

    # Payments and what surrounds them.

    async def sandbox_payment(self, request):
        """Accepts an order whose token signs its fields with the shared key."""
        form = dict(await request.post())
        self._log(request).form = form
        fields = [form.get(name, "") for name in ("uid", "serverid", "amount", "currency", "extension", "timestamp")]
        signed = "&".join(fields + [self.pay_dev_key]).encode("utf-8")
        expected = base64.b64encode(hashlib.md5(signed).digest()).decode("ascii")
        if form.get("token") != expected:
            return web.json_response({"error": "-1", "msg": "bad token"}, dumps=_compact)
        # Written without blanks: the client looks for the member exactly so.
        return web.json_response({"error": "0", "order": f"sandbox-{form.get('timestamp', '')}"}, dumps=_compact)

    async def store_payment(self, request):
        """The three store paths: a purchase, its cancelling and an order check. Each needs the account's user id."""
        form = self._log(request).form = dict(await request.post())
        if not form.get("uid"):
            return web.json_response({"error": str(UP_PARAM_ERROR)})
        if request.path.endswith("/paysteam"):
            return web.json_response(
                {"error": "0", "orderId": f"store-{form.get('itemid', '')}-{form.get('itemcount', '')}"}
            )
        if request.path.endswith("/giveuppaysteam"):
            return web.json_response({"error": "0"})
        if isinstance(self.store_result, str):
            return web.Response(text=self.store_result, content_type="application/json")
        return web.json_response({"result": self.store_result})

    async def country(self, request):
        self._log(request)
        return web.json_response({"country_short": "GB", "city": "-", "ip": LOOPBACK})

    async def charge_report(self, request):
        """The analytics service's charge report: gzip both ways."""
        self._log(request)
        self.charges.append(gzip.decompress(await request.read()).decode("utf-8"))
        return web.Response(body=gzip.compress(b'{"code":100}'), content_type="application/json")

    # The login.

    def _admit(self, uid: str) -> dict:
        """A login reply for an account that may enter, unless it has to wait in the queue first."""
        if uid == QUEUED_ACCOUNT and self._queued.get(uid, 0) < QUEUED_TIMES:
            self._queued[uid] = self._queued.get(uid, 0) + 1
            ahead = QUEUED_TIMES - self._queued[uid] + 1
            return {"error": QUEUED, "uid": uid, "queue": ahead, "queuetime": ahead * SECONDS_A_PLACE}
        self._queued.pop(uid, None)
        self.tokens[uid] = secrets.token_hex(16)
        return {"error": 0, "uid": uid, "token": self.tokens[uid]}

    async def login_dev(self, request):
        form = self._log(request).form = dict(await request.post())
        name, password = form.get("username", ""), form.get("password", "")
        if self.accounts.get(name) is None or self.accounts[name] != password.upper():
            return web.json_response({"error": ACCOUNT_NOT_EXISTS, "reason": "no such account"})
        return web.json_response(self._admit(name))

    def login(self, name: str) -> str:
        """Logs the account in as "/logindev" does, past any queue, and answers with its token."""
        if name not in self.accounts:
            raise KeyError(name)
        self._queued[name] = QUEUED_TIMES
        return self._admit(name)["token"]

    async def login_sdk(self, request):
        form = self._log(request).form = dict(await request.post())
        uid = form.get("userid", "")
        if not uid or not form.get("token"):
            return web.json_response({"error": UP_PARAM_ERROR, "reason": "no platform account"})
        return web.json_response(self._admit("sdk_" + uid))

    async def register(self, request):
        form = self._log(request).form = dict(await request.post())
        name, password = form.get("username", ""), form.get("password", "")
        if not name or not password:
            return web.json_response({"error": UP_PARAM_ERROR})
        if name in self.accounts:
            return web.json_response({"error": ACCOUNT_EXISTS, "reason": "taken"})
        self.accounts[name] = password.upper()
        return web.json_response({"error": 0, "username": name, "password": password})

    async def deque(self, request):
        form = self._log(request).form = dict(await request.post())
        self._queued.pop(form.get("uid", ""), None)
        return web.json_response({"result": "left"})

    async def upload_gate(self, request):
        names = request.query.getall("n", [])
        answer = {name: self.upload_enabled for name in names if name != "state"}
        if "state" in names:
            answer["state"] = self.state
        return web.json_response(answer)

    async def lua_patch(self, request):
        script = self.scripts.get(request.query.get("k", ""))
        if script is None:
            raise web.HTTPNotFound(text="no such script")
        return web.Response(text=base64.b64encode(bz2.compress(script)).decode())

    async def upload(self, request):
        fields = {}
        async for part in await request.multipart():
            contents = await part.read()
            if part.filename:
                self.uploaded_files.append(bytes(contents))
            fields[part.name] = (
                {"filename": part.filename, "size": len(contents)} if part.filename else contents.decode()
            )
        self.uploads.append(fields)
        self._log(request).form = fields
        return web.Response(text="ok")

    def add_script(self, name: str, source: str, signed: bool = True, tampered: bool = False):
        """A script that "/lua" hands out."""
        self.scripts[name] = self.signed_script(source, signed, tampered)

    def signed_script(self, source: str, signed: bool = True, tampered: bool = False) -> bytes:
        """A script signed as `tools/patch sign` does: a first line "--" and the Base64 text of the signature of
        everything after that line. Unsigned, its signature is zeros; tampered, a line is added after signing."""
        body = source.encode()
        signature = self._key.sign(body) if signed and self._key else b"\0" * 64
        script = b"--" + base64.b64encode(signature) + b"\n" + body
        return script + b"-- changed on the way\n" if tampered else script

    # The content folder.

    def replace(self, name: str, contents: bytes, relist: bool = True):
        """Serves other bytes for a file of the content folder. With `relist`, the patch list gives their size and
        digest, and the server info the digest of that list, so that only the client's own checks can find fault."""
        self.replaced[name] = (contents, relist)

    def _relisting(self) -> bool:
        return any(relist for _, relist in self.replaced.values())

    def _listing(self, version: str) -> bytes | None:
        """The patch list of a version as served: the release's own, with the sizes and digests of replaced files."""
        stored = self.release and self.release / CONTENT_FOLDER / f"patchlist{version}.json"
        if not stored or not stored.is_file():
            return None
        listing = json.loads(stored.read_bytes())
        for chain in [*listing.get("packs", {}).values(), *listing.get("patches", {}).values()]:
            for entry in chain:
                if entry and entry.get("name") in self.replaced and self.replaced[entry["name"]][1]:
                    contents = self.replaced[entry["name"]][0]
                    entry |= {"size": len(contents), "md5": _digest(contents)}
        return json.dumps(listing, indent=1).encode() + b"\n"

    async def content(self, request):
        name = request.match_info["path"]
        if name in self.replaced:
            return await self._send(request, io.BytesIO(self.replaced[name][0]), len(self.replaced[name][0]))
        if self._relisting() and (version := re.fullmatch(r"patchlist(.+)\.json", name)):
            if (listing := self._listing(version[1])) is not None:
                return await self._send(request, io.BytesIO(listing), len(listing))
        root = (self.release / CONTENT_FOLDER).resolve() if self.release else None
        path = root and (root / name).resolve()
        if not path or not path.is_relative_to(root) or not path.is_file():
            if (listed := self._list_file(name)) is not None:
                return await self._send(request, io.BytesIO(listed), len(listed))
            raise web.HTTPNotFound()
        with path.open("rb") as file:
            return await self._send(request, file, path.stat().st_size)

    def _list_file(self, name: str) -> bytes | None:
        """A published file of the list-based updater, or None."""
        root = LIST_FILES.resolve()
        path = (root / name).resolve()
        if not path.is_relative_to(root) or not path.is_file():
            return None
        contents = path.read_bytes()
        return contents.replace(b"{host}", self.address.encode()) if path.suffix == ".txt" else contents

    async def _send(self, request, file, size: int):
        """A file whole, or the range that the request asks for, in chunks."""
        start, end, status = 0, size, 200
        asked = request.headers.get("Range")
        if asked and not self.ignore_range:
            start, end = _range(asked, size)
            status = 206
        response = web.StreamResponse(status=status, headers={"Accept-Ranges": "bytes"})
        response.content_length = end - start
        response.content_type = "application/octet-stream"
        if status == 206:
            response.headers["Content-Range"] = f"bytes {start}-{end - 1}/{size}"
        cut_after = request.get("cut_after")
        await response.prepare(request)
        file.seek(start)
        left = end - start if cut_after is None else min(end - start, cut_after)
        while left > 0:
            chunk = file.read(min(CHUNK_SIZE, left))
            await response.write(chunk)
            left -= len(chunk)
        if cut_after is not None and cut_after < end - start:
            request.transport.close()
            return response
        await response.write_eof()
        return response

    # Misbehaving.

    @web.middleware
    async def _misbehave(self, request, handler):
        entry = self._log(request)
        entry.range = request.headers.get("Range")
        for mishap in self.mishaps:
            if mishap.count > 0 and request.path.startswith(mishap.path):
                mishap.count -= 1
                if mishap.status:
                    raise _status(mishap.status)
                request["cut_after"] = mishap.cut_after
                break
        response = await handler(request)
        if request.get("cut_after") is None or not isinstance(response, web.Response):
            return response
        return await _cut(request, response, request["cut_after"])

    def _log(self, request) -> Request:
        """The record of a request, made when it arrives."""
        if "log" not in request:
            request["log"] = Request(
                request.method, request.path, {key: request.query.getall(key) for key in request.query}
            )
            self.requests.append(request["log"])
        return request["log"]


async def _cut(request, response: web.Response, after: int) -> web.StreamResponse:
    """Sends the answer's headers with its whole length, and then only the first bytes of its body."""
    body = response.body or b""
    cut = web.StreamResponse(status=response.status, headers=response.headers)
    cut.content_length = len(body)
    await cut.prepare(request)
    await cut.write(body[:after])
    if after < len(body):
        request.transport.close()
    else:
        await cut.write_eof()
    return cut


def _compact(value) -> str:
    return json.dumps(value, separators=(",", ":"))


def _digest(contents: bytes) -> str:
    return hashlib.md5(contents).hexdigest().upper()


def _status(status: int) -> web.HTTPException:
    error = web.HTTPException(text=f"failed with {status} on order")
    error.set_status(status)
    return error


def _range(asked: str, size: int) -> tuple[int, int]:
    """The bytes [start, end) of one range "bytes=a-b", "bytes=a-" or "bytes=-n"; 416 when the file has none of them."""
    match = RANGE.fullmatch(asked.strip())
    if not match or match.groups() == ("", ""):
        raise _unsatisfiable(size)
    first, last = match.groups()
    if first == "":
        start, end = max(0, size - int(last)), size
    else:
        start, end = int(first), size if last == "" else min(size, int(last) + 1)
    if start >= size or start >= end:
        raise _unsatisfiable(size)
    return start, end


def _unsatisfiable(size: int) -> web.HTTPException:
    return web.HTTPRequestRangeNotSatisfiable(headers={"Content-Range": f"bytes */{size}"})
