"""Every command block (```sh) of README.md, docs/game.md, docs/releasing.md and docs/scripting.md, run as written in a
copy of the checkout, in the order and the folders that the documents give, with the edits that their prose asks for
made between them. A block for "a second terminal" runs in a new shell in the client's checkout; the others where the
block before them leaves the terminal. A block that opens the game has its window closed once the game has reached its
servers; one that starts the servers keeps them while the next block runs, and then has its input closed.

game.md's release is played end to end: a client installed from the 1.0.0 package takes the update, has the new card,
and opens the new panel when its button is clicked where it is drawn; what it downloads is what game.md says. A player
who chose English reads the panel and its button in English.
releasing.md's release is served as its own block serves it, and played from each package that the documents give to
players: its code patch changes the collection's page counter where the screen draws it, on the 1.0.0 package's start
that downloads it and on the new package's, which downloads nothing. Its release after the first is played from the
data folders of both, which then take the same patches, the renamed card and the code patch carried on. A teammate's
checkout, with the key folder copied as releasing.md says, builds with the game's keys, opens the packages that players
hold and signs a code patch that the first package trusts. A table of a team's slips with its tools and keys, run in
the folders that the blocks left, is refused with sentences that name each, and changes nothing. No block leaves a
private key where git would take it. Every link to a section of a document finds its heading. The
README's test command is the one that .ci/run runs, the whole suite, this test among it: here it is only
checked to be that line.

The blocks name the sample's port, 8150, so the test runs in a network of its own (`unshare --net`); where the system
forbids that, it is skipped. The copy's build/release and build/dev stand for the build that runs the test.

    python3 tests/sample/docs_test.py build/dev
"""

import base64
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
from pathlib import Path

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey, Ed25519PublicKey
from cryptography.hazmat.primitives.serialization import Encoding, NoEncryption, PrivateFormat

root = Path(__file__).resolve().parents[2]
BUILD = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else root / "build" / "dev"
#: The key folder of the build that runs the test, which stands for the game's.
KEY_FOLDER = Path((BUILD / "generated" / "key_folder.txt").read_text(encoding="utf-8").strip())
IN_NETWORK = "BRINDLEMOOR_DOCS_NETWORK"

#: A minute for the game or a server to show that it is up, as a player would wait; longer for a whole block.
PATIENCE, BLOCK_PATIENCE = 60, 420
#: The lines by which a client shows that it has reached the servers: it asks to download, or starts with what it has.
UP = ("SetCurStage: PatchConfirming", "SetCurStage: StartingGame")
CLIENTS = ("brindlemoor", "driven_client")
UI_INTERFACE = "QVClient.LuaInterface.UIInterface"
#: Where English stands in the login window's menu of languages.
ENGLISH = 1
#: The collection's page counter, which the code patch of releasing.md spells out.
PAGE_COUNTER = "UI.open.UIPanelCollection:Child('PageText')"


def fenced(text, language):
    """The code blocks of a language in a Markdown text, each with its fence's indent taken off."""
    blocks, lines = [], text.splitlines()
    at = 0
    while at < len(lines):
        opening = re.fullmatch(r"( *)```" + language + r"\s*", lines[at])
        at += 1
        if not opening:
            continue
        indent, body = len(opening.group(1)), []
        while not re.fullmatch(r"\s*```\s*", lines[at]):
            body.append(lines[at][indent:])
            at += 1
        blocks.append("\n".join(body) + "\n")
    return blocks


def session_clients(session):
    """The client programs that run in a session, by their process ids."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            stat = Path(f"/proc/{entry}/stat").read_text()
            name = Path(os.readlink(f"/proc/{entry}/exe")).name
        except OSError:
            continue
        fields = stat.rsplit(")", 1)[1].split()
        if int(fields[3]) == session and fields[0] != "Z" and name in CLIENTS:
            found.append(int(entry))
    return sorted(found)


def the_suite_left_to_ci(block):
    """The block without its line that runs the whole suite, which must be a line of .ci/run."""
    suite = [line for line in block.splitlines() if line.split("#")[0].strip() == "scripts/test"]
    assert len(suite) == 1, f"The README's block has no line that runs the whole suite:\n{block}"
    ci = (root / ".ci" / "run").read_text(encoding="utf-8").splitlines()
    assert "scripts/test" in ci, ".ci/run does not run the README's test command"
    return "\n".join(line for line in block.splitlines() if line not in suite) + "\n"


class Block:
    """One block, run by bash in its folder: it ends at its first failing command. Its output goes to a file, which the
    test reads as it grows; its input is a pipe, which reaches the program that reads it (a server, a driven client)."""

    def __init__(self, name, text, folder, logs, variables=None):
        self.name = name
        self.log_path = logs / f"{name}.log"
        prelude = "".join(f"{key}={value}\n" for key, value in (variables or {}).items())
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                ["bash", "-e", "-o", "pipefail", "-c", prelude + text],
                cwd=folder,
                stdin=subprocess.PIPE,
                stdout=log,
                stderr=subprocess.STDOUT,
                start_new_session=True,
                env=BLOCK_ENVIRONMENT,
            )
        self.closed = set()
        STARTED.append(self)

    def log(self):
        return self.log_path.read_text(encoding="utf-8", errors="replace")

    def order(self, line):
        self.process.stdin.write(line.encode() + b"\n")
        self.process.stdin.flush()

    def wait_for(self, condition, what, patience=PATIENCE):
        """Waits until the condition holds of the log, failing once the block has ended without it or after a while."""
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline:
            log = self.log()
            if found := condition(log):
                return found
            if self.process.poll() is not None:
                raise AssertionError(f"{self.name} ended before {what}:\n{log[-6000:]}")
            time.sleep(0.2)
        raise AssertionError(f"{self.name} did not show {what} in {patience} s:\n{self.log()[-6000:]}")

    def close_windows_until_done(self, count):
        """Runs the block to its end, closing each client window that it opens once the game is up, as a player would
        close it; the block must open `count` of them."""
        # The block opens one window at a time: what it logs after the last one closed is the next one's.
        since = 0
        deadline = time.monotonic() + BLOCK_PATIENCE
        while self.process.poll() is None and time.monotonic() < deadline:
            log = self.log()
            for client in session_clients(self.process.pid):
                if client not in self.closed and any(line in log[since:] for line in UP):
                    os.kill(client, signal.SIGTERM)
                    self.closed.add(client)
                    since = len(log)
            time.sleep(0.2)
        self.finish()
        assert len(self.closed) == count, f"{self.name} opened {len(self.closed)} windows, not {count}"

    def finish(self, patience=BLOCK_PATIENCE):
        try:
            self.process.stdin.close()
            code = self.process.wait(timeout=patience)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
            raise AssertionError(f"{self.name} did not end:\n{self.log()[-6000:]}") from None
        assert code == 0, f"{self.name} failed with {code}:\n{self.log()[-6000:]}"

    def servers_started(self):
        """The ports of the stand-in servers that the block started, once they listen: after the build before them."""
        ports = self.wait_for(
            lambda log: re.search(r'^\{"game": \d+, "web": \d+\}$', log, re.M), "the ports", BLOCK_PATIENCE
        )
        return json.loads(ports[0])


def read_template(path):
    """A template's comment lines that open it, and its JSON below them."""
    lines = path.read_text(encoding="utf-8").splitlines()
    comments = [line for line in lines if line.lstrip().startswith("//")]
    return comments, json.loads("\n".join(line for line in lines if not line.lstrip().startswith("//")))


def write_template(path, comments, value):
    """Writes the template as the sample's are laid out, below its comment lines, as an author's edit leaves it."""
    text = "".join(f"{line}\n" for line in comments) + json.dumps(value, ensure_ascii=False, indent=4) + "\n"
    path.write_text(text, encoding="utf-8")


def child(node, *names):
    for name in names:
        (node,) = [each for each in node["children"] if each["name"] == name]
    return node


def insert_after_last(path, pattern, text):
    """Adds the text after the last line that matches the pattern."""
    lines = path.read_text(encoding="utf-8").splitlines(keepends=True)
    (at,) = [index for index, line in enumerate(lines) if re.match(pattern, line)][-1:]
    lines.insert(at + 1, text if text.endswith("\n") else text + "\n")
    path.write_text("".join(lines), encoding="utf-8")


def replace_once(path, old, new):
    text = path.read_text(encoding="utf-8")
    assert text.count(old) == 1, f"{path} holds {text.count(old)} of {old!r}"
    path.write_text(text.replace(old, new), encoding="utf-8")


def add_to_bundle(content, bundle, part):
    plan_path = content / "bundles.json"
    plan = json.loads(plan_path.read_text(encoding="utf-8"))
    plan[bundle]["files"].append(part)
    plan_path.write_text(json.dumps(plan, ensure_ascii=False, indent=4) + "\n", encoding="utf-8")


def add_translations(tables, translations):
    """Each language's entries of a step, at the end of its file, as the steps say."""
    for tag, entries in zip(("en", "de"), translations):
        path = tables / "translations" / f"{tag}.json"
        texts = json.loads(path.read_text(encoding="utf-8")) | json.loads("{" + entries + "}")
        path.write_text(json.dumps(texts, ensure_ascii=False, indent=4) + "\n", encoding="utf-8")


def add_the_card(game, lua, python, translations, picture_block, run):
    """game.md's "A new card": its row, its texts in the other languages, its picture (drawn by the doc's own block),
    its bundle, its item, its face and who owns it, each as the steps say."""
    content = game / "sample" / "content"
    insert_after_last(content / "tables" / "Cards.lua", r'minion\(1206, "采蚝人", 2, 2, 2, 1, TIDEWATER\)$', lua[0])
    add_translations(content / "tables", translations)
    run(picture_block)
    add_to_bundle(content, "card.dat", "Card/Frog.png")
    insert_after_last(content / "tables" / "Item.lua", r"\s*\{ ID = 1001,", "    " + lua[1].strip())
    replace_once(
        content / "scripts" / "UI" / "CommonCard.lua",
        "local OWN_ART = {}",
        'local OWN_ART = { [1207] = "Card/Frog" }',
    )
    insert_after_last(game / "sample" / "server" / "topics" / "holdings.py", r"STARTER_CARDS", python[0])


def add_the_panel(game, lua, translations, guide_text, copy_block, run):
    """game.md's "A new panel": the template copied from the message box by the doc's own block and edited as the
    steps say, its comment too; its texts in the string table and the translations; its script; and the home screen's
    button, whose label the script sets."""
    content, assets = game / "sample" / "content", game / "sample" / "content" / "assets"
    run(copy_block)
    almanac = assets / "UI2" / "Almanac" / "UIPanelAlmanac.template.json"
    _, panel = read_template(almanac)
    (comment,) = re.findall(r"the line `(//[^`]*)`", " ".join(guide_text.split()))
    registration = panel["components"]["QVUIPanelInfoReg"]
    registration["Panelname"] = registration["panelRegInfo"]["key"] = "UIPanelAlmanac"
    children = registration["panelRegInfo"]["m_childCtlRegInfo"]
    children[:] = [each for each in children if each["key"] not in ("Cancel", "CancelText")]
    (ok,) = [each for each in children if each["key"] == "Ok"]
    ok["key"] = "Close"
    sheet = child(panel, "Sheet")
    sheet["children"] = [each for each in sheet["children"] if each["name"] != "Cancel"]
    child(sheet, "Ok", "Label")["components"]["Label"]["text"] = "关闭"
    write_template(almanac, [comment], panel)
    add_to_bundle(content, "ui.dat", "UI2/Almanac/")

    tables = content / "tables"
    insert_after_last(tables / "Strings.lua", r'\s*\{ ID = 90502, Text = "换一批" \},', lua[2].rstrip("\n"))
    add_translations(tables, translations)
    (content / "scripts" / "UI" / "Almanac.lua").write_text(lua[3], encoding="utf-8")
    replace_once(content / "scripts" / "Boot.lua", '    "UI/Home",\n', '    "UI/Home",\n    "UI/Almanac",\n')

    home_path = assets / "UI2" / "Home" / "UIPanelUIMain.template.json"
    comments, home = read_template(home_path)
    menu = child(home, "Menu")
    button = json.loads(json.dumps(child(menu, "Logout")))
    button["name"] = "Almanac"
    (place,) = re.findall(r"named `Almanac`, at `\[(-?\d+), (-?\d+)\]`", guide_text)
    button["components"]["UiTransform"]["anchoredPosition"] = [int(place[0]), int(place[1])]
    child(button, "Label")["components"]["Label"]["text"] = "年历"
    menu["children"].append(button)
    home["components"]["QVUIPanelInfoReg"]["panelRegInfo"]["m_childCtlRegInfo"] += [
        {
            "key": "Almanac",
            "sourceGo": "@Menu/Almanac",
            "m_comRegInfo": ["@Menu/Almanac:Button", "@Menu/Almanac:Image"],
        },
        {"key": "AlmanacText", "sourceGo": "@Menu/Almanac/Label", "m_comRegInfo": ["@Menu/Almanac/Label:Label"]},
    ]
    write_template(home_path, comments, home)
    replace_once(
        content / "scripts" / "UI" / "Home.lua",
        '    template = "UI2/Home/UIPanelUIMain",\n    OnCreate = function(panel)\n',
        '    template = "UI2/Home/UIPanelUIMain",\n    OnCreate = function(panel)\n'
        '        panel:SetText("AlmanacText", UI.Text(90602))\n'
        '        panel:OnClick("Almanac", function() UI.Open("UIPanelAlmanac") end)\n',
    )


class Player:
    """A player at the driven client that a block started: it agrees to each download, logs in and clicks."""

    def __init__(self, block):
        self.block, self.questions = block, 0

    def update_and_log_in(self, user, password, language=None):
        """Agrees to each download and logs in; in the language of that place of the login window's menu, if given."""
        agreed = 0
        while True:
            self.block.wait_for(
                lambda log: "SetCurStage: StartingGame" in log or log.count("SetCurStage: PatchConfirming") > agreed,
                "the update's question or its end",
            )
            if "SetCurStage: StartingGame" in self.block.log():
                break
            self.do("click Updater/Confirm/Panel/Ok", "Clicked Updater")
            agreed += 1
            assert agreed < 5, "the update asks again and again"
        self.until("UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil")
        if language is not None:
            self.do(f"choose UILogin Language {language}", f"Chose item {language}")
        self.do(f"login {user} {password}", f"Logged in as {user}")
        return agreed

    def do(self, order, done):
        before = len(self.block.log())
        self.block.order(order)
        self.block.wait_for(lambda log: done in log[before:], f"{done!r} after {order!r}")

    def ask(self, code):
        self.questions += 1
        mark = f"Lua answer {self.questions}: "
        self.block.order(f"lua {self.questions} {code}")
        line = self.block.wait_for(lambda log: re.search("^.*" + re.escape(mark) + ".*$", log, re.M), mark)[0]
        return line.split(mark, 1)[1]

    def page_counter(self, expected):
        """Opens the collection from the home screen as a player does, and reads its page counter from the label that
        the screen draws, once it says what is expected or a while has passed."""
        self.until("UI.open.UIPanelUIMain ~= nil")
        self.do("widget UIPanelUIMain Collection", "Clicked Collection of UIPanelUIMain")
        self.until(f"UI.open.UIPanelCollection ~= nil and {UI_INTERFACE}.GameObjIsActive({PAGE_COUNTER})")
        deadline = time.monotonic() + PATIENCE
        while (shown := self.ask(f"return {UI_INTERFACE}.GetUILabelText({PAGE_COUNTER})")) != expected:
            if time.monotonic() > deadline:
                break
        return shown

    def quit(self):
        """Closes the game as a player would, and answers the errors that it logged."""
        for client_pid in session_clients(self.block.process.pid):
            os.kill(client_pid, signal.SIGTERM)
        self.block.finish()
        return [line for line in self.block.log().splitlines() if "(E)" in line]

    def until(self, condition):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            if self.ask(f"return {condition}") == "true":
                return
        raise AssertionError(f"{condition} did not come true:\n{self.block.log()[-6000:]}")


def driven_client(block):
    """A player's block, with the driven client in place of the program: the same program, which a test drives."""
    assert block.count("/bin/brindlemoor ") == 0 and block.count("/bin/brindlemoor\n") == 1, block
    return block.replace("/bin/brindlemoor\n", "/bin/driven_client\n")


def private_keys_that_git_would_take(tree):
    """The files below the tree that hold a private key and that `git status` would offer to commit. A tree that is
    no repository becomes one, with whatever .gitignore it holds."""
    if not (tree / ".git").exists():
        subprocess.run(["git", "init", "-q", str(tree)], check=True)
    status = ["git", "-C", str(tree), "status", "--porcelain", "--untracked-files=all", "-z"]
    listed = subprocess.run(status, capture_output=True, check=True).stdout.decode(errors="surrogateescape")
    paths = [tree / entry[3:] for entry in listed.split("\0") if entry]
    return [str(path.relative_to(tree)) for path in paths if is_private_key(path)]


def is_private_key(path):
    """Whether the file is a private key in PEM, as `tools/patch keys` and the sample's build write them."""
    if not path.is_file() or path.is_symlink():
        return False
    first = path.read_bytes().lstrip().split(b"\n", 1)[0].strip()
    return first.startswith(b"-----BEGIN ") and first.endswith(b"PRIVATE KEY-----")


def kilobytes(size):
    """A size as the update's prompt shows it."""
    return f"{size / 1024:.1f}KB"


def copy_checkout(target, farm=True):
    """The checkout's files, without its builds; build/release and build/dev are folders of links to the test's build,
    so that the blocks build nothing twice, and what they write of their own (play/) stays in the copy."""

    def left_out(folder, names):
        if Path(folder) == root:
            return [name for name in names if name in (".git", "build", "out")]
        return [name for name in names if name == "__pycache__"]

    shutil.copytree(root, target, ignore=left_out, symlinks=True)
    for preset in ("release", "dev") if farm else ():
        farm = target / "build" / preset
        farm.mkdir(parents=True)
        for entry in BUILD.iterdir():
            if entry.name not in ("play", "Testing"):
                (farm / entry.name).symlink_to(entry)


def can_have_a_network_of_its_own():
    command = ["unshare", "--user", "--map-root-user", "--net", "unshare", "--user", "true"]
    return shutil.which("unshare") and subprocess.run(command, capture_output=True).returncode == 0


BLOCK_ENVIRONMENT = {}
#: Every block started, so that none outlives the test.
STARTED = []


def end_all_blocks():
    for block in STARTED:
        if block.process.poll() is None:
            os.killpg(block.process.pid, signal.SIGKILL)
            block.process.wait()
        if not block.process.stdin.closed:
            block.process.stdin.close()


@unittest.skipUnless(os.environ.get(IN_NETWORK), "the system gives no network of its own (unshare --net)")
class DocsTest(unittest.TestCase):
    def test_every_link_to_a_section_finds_it_and_the_team_s_sections_lead_to_each_other(self):
        documents = [root / "README.md", *sorted((root / "docs").glob("*.md"))]
        for document in documents:
            text = document.read_text(encoding="utf-8")
            for target, anchor in re.findall(r"\]\(([\w./-]*?)#([^)\s]+)\)", " ".join(text.split())):
                linked = (document.parent / target) if target else document
                with self.subTest(document=document.name, link=f"{target}#{anchor}"):
                    self.assertTrue(linked.is_file())
                    self.assertIn(anchor, heading_anchors(linked.read_text(encoding="utf-8")))
        # Who releases next, and where the team keeps what a release needs: a reader of either finds the other.
        releasing = (root / "docs" / "releasing.md").read_text(encoding="utf-8")
        parts = re.split(r"^#+ ([^\n]+)$", releasing, flags=re.M)
        sections = {heading: " ".join(body.split()) for heading, body in zip(parts[1::2], parts[2::2])}
        self.assertIn("](#where-the-team-keeps-it)", sections["One web folder, and who releases next"])
        self.assertIn("](#one-web-folder-and-who-releases-next)", sections["Where the team keeps it"])

    def test_every_command_block_runs_as_written_and_the_release_reaches_a_client_of_the_first_package(self):
        folder = tempfile.TemporaryDirectory(prefix="docs-")
        self.addCleanup(folder.cleanup)
        self.addCleanup(end_all_blocks)
        top = Path(folder.name)
        checkout, game, logs = top / "client", top / "mygame", top / "logs"
        logs.mkdir()
        copy_checkout(checkout)
        home = top / "home"
        home.mkdir()
        BLOCK_ENVIRONMENT.clear()
        BLOCK_ENVIRONMENT.update(
            {
                key: value
                for key, value in os.environ.items()
                if not key.startswith(("SDL_", "XDG_", "GTEST_")) and key != "BRINDLEMOOR_KEYS"
            }
        )
        # The game draws off screen and plays no sound, and keeps its settings in the test's own home.
        BLOCK_ENVIRONMENT.update(
            {"HOME": str(home), "SDL_VIDEODRIVER": "offscreen", "ALSOFT_DRIVERS": "null", "JOBS": "3"}
        )
        gen = {"gen": checkout / "build" / "release" / "generated"}
        driven = {"client": checkout / "build" / "release" / "bin" / "driven_client"}

        def run(name, text, at, windows=0, variables=None):
            block = Block(name, text, at, logs, variables)
            block.close_windows_until_done(windows)

        readme = fenced((checkout / "README.md").read_text(encoding="utf-8"), "sh")
        guide_text = (checkout / "docs" / "game.md").read_text(encoding="utf-8")
        guide, lua, python, translations = (
            fenced(guide_text, language) for language in ("sh", "lua", "python", "json")
        )
        releasing_text = (checkout / "docs" / "releasing.md").read_text(encoding="utf-8")
        releasing = fenced(releasing_text, "sh")
        scripting = fenced((checkout / "docs" / "scripting.md").read_text(encoding="utf-8"), "sh")
        # Each block has its place below: one that is added or taken away needs its place here too.
        self.assertEqual(
            [len(readme), len(guide), len(lua), len(python), len(translations), len(releasing), len(scripting)],
            [1, 8, 4, 1, 4, 12, 1],
        )

        run("readme", the_suite_left_to_ci(readme[0]), checkout, windows=1)

        run("game-start", guide[0], checkout, windows=2)
        run("game-keep", guide[1], game)
        by_hand = Block("game-by-hand", guide[2], checkout, logs)
        by_hand.servers_started()
        # A second terminal: a new shell in the client's checkout.
        Block("game-client", guide[3], checkout, logs).close_windows_until_done(1)
        by_hand.finish()

        add_the_card(game, lua, python, translations[:2], guide[4], lambda text: run("game-picture", text, game))
        add_the_panel(game, lua, translations[2:], guide_text, guide[5], lambda text: run("game-template", text, game))

        release = Block("game-release", guide[6], checkout, logs)
        release.servers_started()
        player = Player(Block("game-player", driven_client(guide[7]), checkout, logs))
        self.assertEqual(player.update_and_log_in("wren", "moor"), 1)
        # The account holds the new card once the game has entered the home screen; its row came with the update.
        player.until("UI.open.UIPanelUIMain ~= nil and CardMgr.GetCount(1207) == 3")
        self.assertEqual(player.ask("local row = UI.CardRow(1207) return row and row.Name"), "灯芯草蛙")
        player.do("widget UIPanelUIMain Almanac", "Clicked Almanac of UIPanelUIMain")
        player.until("UI.open.UIPanelAlmanac ~= nil")
        self.assertIn(
            "灯芯草蛙在渡口等你",
            player.ask("return QVClient.LuaInterface.UIInterface.GetUILabelText(UI.open.UIPanelAlmanac:Child('Text'))"),
        )
        # Without a code patch the collection counts its pages as the client does.
        player.do("widget UIPanelAlmanac Close", "Clicked Close of UIPanelAlmanac")
        self.assertEqual(player.page_counter("1/5"), "1/5")
        self.assertEqual(player.quit(), [])

        # What the player downloaded, as the server saw it, is what game.md gives.
        before = len(release.log())
        release.order('web_requests {"path": "/android/"}')
        answer = release.wait_for(lambda log: re.search(r'^\{"result": .*$', log[before:], re.M), "the requests")[0]
        fetched = {request["path"].rsplit("/", 1)[1] for request in json.loads(answer)["result"]}
        zips = sorted(name for name in fetched if name.endswith(".zip"))
        self.assertEqual(zips, ["f1_1.0.1.zip", "p12_1.0.1.zip", "p14_1.0.1.zip"])
        size = {name: (game / "www2" / "android" / name).stat().st_size for name in zips}
        with zipfile.ZipFile(game / "www2" / "android" / "f1_1.0.1.zip") as basic:
            self.assertEqual(sorted(basic.namelist()), ["card.dat", "ui.dat"])
        figures = (
            f"the prompt asks for {kilobytes(sum(size.values()))}: the `LuaScripts` patch of {size['p12_1.0.1.zip']:,}"
            f" bytes, the `Table` patch of {size['p14_1.0.1.zip']:,} and the basic group's full zip of"
            f" {size['f1_1.0.1.zip']:,}"
        )
        self.assertTrue(figures in " ".join(guide_text.split()), f"game.md must say: {figures}")

        # A player who chooses English on the login window reads the panel and the way to it in English.
        player = Player(Block("game-player-english", driven_client(guide[7]), checkout, logs))
        player.update_and_log_in("wren", "moor", language=ENGLISH)
        player.until("UI.open.UIPanelUIMain ~= nil")
        self.assertEqual(
            player.ask(f"return {UI_INTERFACE}.GetUILabelText(UI.open.UIPanelUIMain:Child('AlmanacText'))"), "Almanac"
        )
        player.do("widget UIPanelUIMain Almanac", "Clicked Almanac of UIPanelUIMain")
        player.until("UI.open.UIPanelAlmanac ~= nil")
        shown = {
            key: player.ask(f"return {UI_INTERFACE}.GetUILabelText(UI.open.UIPanelAlmanac:Child('{key}'))")
            for key in ("Title", "Text", "OkText")
        }
        self.assertEqual(shown["Title"], "Almanac of the Moor")
        self.assertEqual(shown["Text"], "wren, the rushlight frog waits for you at the ferry.")
        self.assertEqual(shown["OkText"], "Close")
        # and the new card by its English name.
        self.assertEqual(player.ask("local row = UI.CardRow(1207) return row and row.Name"), "Rushlight Frog")
        self.assertEqual(player.quit(), [])
        release.finish()

        # releasing.md: the keys, the code patch, a package of the new version and the release, each where the block
        # before it leaves the terminal; then the release served, and a player of each package in a second terminal.
        run("releasing-keys", releasing[0], checkout)
        for index, text in enumerate(releasing[1:4], start=2):
            run(f"releasing-{index}", text, game, variables=gen)
        listing = json.loads((game / "www2" / "android" / "patchlist1.0.2.json").read_text())
        self.assertIn("p16_1.0.2.zip", [entry["name"] for entry in listing["patches"]["16"]])
        # `tools/patch build` says what it wrote.
        self.assertIn(
            "v1.0.2/Mendo/MainAssembly.patch.bytes: the code patch of 1 method (ZR.BetterPageHorizental.UpdateTxt),",
            (logs / "releasing-2.log").read_text(encoding="utf-8"),
        )
        # `tools/pack create` says what the new package's pack holds, and gives the checksum that the patch list does;
        # the release checked both packages.
        checksum = listing["files"]["Pak/Mendo.pak"]["checksum"]
        self.assertIn(
            f"Mendo-1.0.2.pak: 1 file, checksum {checksum} (as a patch list gives it)\n",
            (logs / "releasing-3.log").read_text(encoding="utf-8"),
        )
        self.assertIn(
            "reached by every package given: package-1.0.0, package-1.0.2\n",
            (logs / "releasing-4.log").read_text(encoding="utf-8"),
        )
        server = Block("releasing-server", releasing[4], game, logs, gen)
        server.servers_started()
        # The code patch mends a screen after the hand-over, on the start that downloads it.
        player = Player(Block("releasing-player", driven_client(releasing[5]), checkout, logs))
        self.assertEqual(player.update_and_log_in("wren", "moor"), 1)
        self.assertIn("TryLoadFix: code patch loaded.", player.block.log())
        self.assertEqual(player.page_counter("第 1 页，共 5 页"), "第 1 页，共 5 页")
        player.do("widget UIPanelCollection Next", "Clicked Next of UIPanelCollection")
        player.until(f"{UI_INTERFACE}.GetUILabelText({PAGE_COUNTER}) == '第 2 页，共 5 页'")
        self.assertEqual(player.quit(), [])
        # The new package ships 1.0.2 with the same key: nothing to download, and the patch loads.
        # In the same terminal, with its `client`.
        player = Player(Block("releasing-new-package", releasing[6], game, logs, driven))
        self.assertEqual(player.update_and_log_in("wren", "moor"), 0)
        self.assertIn("TryLoadFix: code patch loaded.", player.block.log())
        self.assertEqual(player.page_counter("第 1 页，共 5 页"), "第 1 页，共 5 页")
        self.assertEqual(player.quit(), [])
        server.finish()

        # The release after the first: 1.0.3 renames the card and carries the code patch on. The player of each package
        # that the documents made, each at 1.0.2, takes the same patches and reaches the same 1.0.3.
        run("releasing-next", releasing[7], game, variables=gen)
        # The rename keeps the card's English and German names, which the translations give by its Chinese one.
        tables = game / "sample" / "content" / "tables"
        self.assertIn('minion(1207, "灯芯蛙"', (tables / "Cards.lua").read_text(encoding="utf-8"))
        self.assertIn('ID = 1207, Name = "灯芯蛙"', (tables / "Item.lua").read_text(encoding="utf-8"))
        for tag, name in [("en", "Rushlight Frog"), ("de", "Binsenlichtfrosch")]:
            translations = json.loads((tables / "translations" / f"{tag}.json").read_text(encoding="utf-8"))
            self.assertEqual(translations.get("灯芯蛙"), name, tag)
        said = (logs / "releasing-next.log").read_text(encoding="utf-8")
        for line in ["www2/android/patchlist1.0.3.json: ", "www2/android/p12_1.0.3.zip: ", "www2/r/0.1.0/ver: "]:
            self.assertIn(line, said)
        listing = json.loads((game / "www2" / "android" / "patchlist1.0.3.json").read_text())
        for group in ("11", "12", "14", "16"):
            self.assertEqual(
                [entry["version"] for entry in listing["patches"][group]], ["1.0.0", "1.0.1", "1.0.2", "1.0.3"]
            )
        self.assertEqual(listing["packs"]["16"][-1]["name"], "f16_1.0.2.zip")
        server = Block("releasing-next-server", releasing[8], game, logs, gen)
        server.servers_started()
        seen = 0
        for name, text, variables in [
            ("releasing-next-1.0.0", driven_client(releasing[9]), None),
            ("releasing-next-1.0.2", releasing[10], driven),
        ]:
            with self.subTest(name):
                player = Player(Block(name, text, checkout if variables is None else game, logs, variables))
                self.assertEqual(player.update_and_log_in("wren", "moor"), 1)
                self.assertIn("TryLoadFix: code patch loaded.", player.block.log())
                player.until("UI.open.UIPanelUIMain ~= nil")
                self.assertEqual(player.ask("local row = UI.CardRow(1207) return row and row.Name"), "灯芯蛙")
                self.assertEqual(player.page_counter("第 1 页，共 5 页"), "第 1 页，共 5 页")
                self.assertEqual(player.quit(), [])
                before = len(server.log())
                server.order('web_requests {"path": "/android/"}')
                answer = server.wait_for(lambda log: re.search(r'^\{"result": .*$', log[before:], re.M), "requests")
                requests = json.loads(answer[0])["result"]
                fetched = {request["path"].rsplit("/", 1)[1] for request in requests[seen:]}
                seen = len(requests)
                zips = sorted(fetched_name for fetched_name in fetched if fetched_name.endswith(".zip"))
                # The code patch's pack goes on as 1.0.2 brought it: nothing of it is fetched again.
                self.assertEqual(zips, ["p12_1.0.3.zip", "p14_1.0.3.zip"])
        server.finish()

        # The release goes back where the team keeps it: every kept folder and the game as the release left them. Put
        # back again, as by a teammate whose copy of a released file is stale, it replaces nothing that was released.
        run("releasing-team", releasing[11], game)
        team = home / "team" / "mygame"
        kept = ["v1.0.0", "v1.0.1", "v1.0.2", "v1.0.3", "package-1.0.0", "package-1.0.2", "www2", "sample", "tools"]
        for name in kept + ["schema"]:
            self.assertEqual(snapshot(team / name), snapshot(game / name), name)
        self.assertEqual((team / "fix.lua").read_bytes(), (game / "fix.lua").read_bytes())
        self.assertEqual(sorted(path.name for path in team.iterdir()), sorted(kept + ["schema", "fix.lua"]))
        released = {name: snapshot(team / name) for name in kept[:7]}
        stale = game / "v1.0.1" / "Pak" / "Table.pak"
        original = stale.read_bytes()
        stale.write_bytes(b"stale")
        try:
            run("releasing-team-again", releasing[11], game)
        finally:
            stale.write_bytes(original)
        self.assertEqual({name: snapshot(team / name) for name in kept[:7]}, released)

        run("scripting", scripting[0], checkout)
        self.assertTrue((checkout / "build" / "patch" / "MainAssembly.patch.bytes").read_bytes().startswith(b"BMCP"))

        # A teammate's checkout, configured before the key folder came, so that it made keys of its own, and then
        # given the team's folder in their stead as releasing.md says, by a copy that keeps its files' older times:
        # its next build takes the game's keys, its tools open the packages that players hold, and the patch that it
        # signs as scripting.md does verifies against the key of the players' first package.
        other = top / "teammate"
        copy_checkout(other, farm=False)
        run("teammate-configure", "cmake --preset release --log-level=WARNING >/dev/null\n", other)
        built = other / "build" / "release" / "generated"
        teammates = home / ".config" / "brindlemoor" / "keys"
        self.assertNotEqual((built / "pack_key.txt").read_text(), (BUILD / "generated" / "pack_key.txt").read_text())
        shutil.rmtree(teammates)
        shutil.copytree(KEY_FOLDER, teammates)
        # The part of the next build that takes the keys; the rest would compile the client once more. It stops, as
        # the keys changed under the build folder, and says how to take them; taken as releasing.md says, it passes.
        targets = (
            "BRINDLEMOOR_SCRIPT_KEY_from_key_folder BRINDLEMOOR_PACK_KEY_from_key_folder"
            " BRINDLEMOOR_FRAME_KEY_from_key_folder"
        )
        stopped = subprocess.run(
            ["bash", "-c", f"cmake --build build/release --target {targets}"],
            cwd=other,
            env=BLOCK_ENVIRONMENT,
            capture_output=True,
            text=True,
            timeout=300,
        )
        told = " ".join((stopped.stdout + stopped.stderr).split())
        self.assertNotEqual(stopped.returncode, 0, told)
        self.assertEqual(told.count("that the build folder"), 1, told)
        self.assertIn(
            f"{teammates}/pack_key.txt and {teammates}/frame_key.txt and {teammates}/script_key.pub hold", told
        )
        self.assertIn(f"-B {other / 'build' / 'release'} -DBRINDLEMOOR_TAKE_KEYS=ON", told)
        (take,) = re.findall(r"`(cmake -B build/release -DBRINDLEMOOR_TAKE_KEYS=ON)`", releasing_text)
        run("teammate-take-keys", f"{take} >/dev/null\n", other)
        run("teammate-build", f"cmake --build build/release --target {targets} >/dev/null\n", other)
        self.assertEqual((built / "key_folder.txt").read_text().strip(), str(home / ".config" / "brindlemoor" / "keys"))
        for key in ("pack_key.txt", "frame_key.txt"):
            self.assertEqual((built / key).read_text(), (BUILD / "generated" / key).read_text(), key)
            # The header that the client is compiled with holds it too.
            compiled = (built / "keys" / key.replace(".txt", ".h")).read_text()
            self.assertIn(f'"{(BUILD / "generated" / key).read_text().strip()}"', compiled)
        listing = subprocess.run(
            [
                other / "tools" / "pack",
                "list",
                game / "package-1.0.2" / "raw" / "Pak" / "Mendo.pak",
                "--key-file",
                built / "pack_key.txt",
            ],
            capture_output=True,
            text=True,
            check=True,
        ).stdout
        self.assertIn("MainAssembly.patch.bytes", listing)
        # Its headers' lists are those of the same sources; the build of them is the tests' own.
        (built / "headers").symlink_to(BUILD / "generated" / "headers")
        run("teammate-scripting", scripting[0], other)
        signed = (other / "build" / "patch" / "MainAssembly.patch.bytes").read_bytes()
        public = base64.b64decode((game / "package-1.0.0" / "texts" / "ScriptPublicKey.txt").read_text())
        Ed25519PublicKey.from_public_bytes(public).verify(signed[-64:], signed[:-64])

        slips_are_refused(self, game, gen["gen"], other, built, teammates)

        # Every key that the blocks made or copied lies where git takes no file.
        for tree in (checkout, game, other):
            with self.subTest(tree=tree.name):
                self.assertEqual(private_keys_that_git_would_take(tree), [])


def heading_anchors(text):
    """The anchors of a document's headings, as a Markdown viewer makes them: lower case, spaces as hyphens, and no
    punctuation but hyphens and underscores."""
    return {
        re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")
        for heading in re.findall(r"^#+ (.+)$", re.sub(r"```.*?```", "", text, flags=re.S), re.M)
    }


def snapshot(folder):
    """Every file below the folder by its path, with a digest of its bytes."""
    return {
        str(path.relative_to(folder)): hashlib.md5(path.read_bytes()).hexdigest()
        for path in sorted(folder.rglob("*"))
        if path.is_file() and not path.is_symlink()
    }


def slips_are_refused(test, game, gen, other, built, teammates):
    """A table of slips that a team makes with its tools and keys, run in the folders that the documents left: each
    stops with a sentence that names what it was given and the mend, and nothing published or made changes."""
    release = (
        "tools/pack release {old} {new} www2 --versions 1.0.2 1.0.3 --app-version {app} --cdn https://cdn.example.org"
        " --key-file {key}"
    )
    good = {"old": "v1.0.2", "new": "v1.0.3", "app": "0.1.0", "key": f"{gen}/pack_key.txt"}
    keys = Path((gen / "key_folder.txt").read_text().strip())
    team_methods = f"{gen}/headers"
    cases = [
        # (what, folder, command, what the refusal must say)
        (
            "the public key as the pack key",
            game,
            release.format(**good | {"key": keys / "script_key.pub"}),
            [f"{keys}/script_key.pub holds no pack key but a public key", "generated/pack_key.txt"],
        ),
        (
            "the private key as the pack key",
            game,
            release.format(**good | {"key": keys / "script_key.pem"}),
            [f"{keys}/script_key.pem holds no pack key but a private key"],
        ),
        (
            "a key file that is missing",
            game,
            release.format(**good | {"key": "pack_key.txt"}),
            ["pack_key.txt is missing", "build/release/generated/pack_key.txt"],
        ),
        ("a version folder misspelt", game, release.format(**good | {"new": "v1.0.33"}), ["NEW v1.0.33 is missing"]),
        ("the paths given from another folder", other, release.format(**good), ["OLD v1.0.2 is missing", str(other)]),
        (
            "a file for a version folder",
            game,
            release.format(**good | {"new": "package-1.0.2/raw/ClientVersion.txt"}),
            ["NEW package-1.0.2/raw/ClientVersion.txt is a file, not a folder"],
        ),
        (
            "the web folder as a version folder",
            game,
            release.format(**good | {"new": "www2"}),
            ["WEB www2 is a version folder too"],
        ),
        (
            "an application version of no client",
            game,
            release.format(**good | {"app": "0.1.1"}) + " --packages package-1.0.0",
            ["--app-version 0.1.1 is not", "give --app-version 0.1.0"],
        ),
        (
            "an application version of no build",
            game,
            release.format(**good | {"app": "0.1.1"}),
            ["--app-version 0.1.1 is the version of no client", "give --app-version 0.1.0"],
        ),
        (
            "a package misspelt",
            game,
            release.format(**good) + " --packages package-1.0.0 package-1.0.9",
            ["--packages package-1.0.9 is missing"],
        ),
        (
            "a pack to list that is missing",
            game,
            f"tools/pack list v1.0.3/Pak/Nothing.pak --key-file {gen}/pack_key.txt",
            ["PACK v1.0.3/Pak/Nothing.pak is missing"],
        ),
        (
            "a file to pack for a folder",
            game,
            f"tools/pack create fix.lua out.pak --key-file {gen}/pack_key.txt",
            ["FOLDER fix.lua is a file, not a folder"],
        ),
        (
            "a folder to write a pack to",
            game,
            f"tools/pack create v1.0.3/Mendo www2 --key-file {gen}/pack_key.txt",
            ["PACK www2 is a folder"],
        ),
        (
            "generated/ for its headers",
            game,
            f"/usr/bin/python3 tools/patch build --methods {gen} fix.lua x.bytes",
            ["lists no methods", "generated/headers"],
        ),
        (
            "a patch source misspelt",
            game,
            f"/usr/bin/python3 tools/patch build --methods {team_methods} fx.lua x.bytes",
            ["fx.lua is missing"],
        ),
        (
            "the public key to sign with",
            game,
            f"/usr/bin/python3 tools/patch build --methods {team_methods} --key"
            f" {keys}/script_key.pub fix.lua x.bytes",
            [f"{keys}/script_key.pub holds a public key"],
        ),
        (
            "a signing key that is missing",
            game,
            "/usr/bin/python3 tools/patch sign --key game.key fix.lua x.lua",
            ["game.key is missing"],
        ),
        (
            "generated/ given from another folder",
            game,
            "/usr/bin/python3 -B sample/build out9/p out9/d --generated" " build/release/generated",
            ["--generated build/release/generated is missing", str(game)],
        ),
        (
            "a version folder as the installed package",
            game,
            f"/usr/bin/python3 -B sample/build out9/p out9/d" f" --generated {gen} --installed v1.0.0",
            ["--installed v1.0.0 is no package folder"],
        ),
        (
            "an installed package misspelt",
            game,
            f"/usr/bin/python3 -B sample/build out9/p out9/d --generated {gen}" " --installed package-1.0.9",
            ["--installed package-1.0.9 is missing"],
        ),
        # A folder that the team keeps, given where a tool writes, is written into by none.
        (
            "a version folder as the web folder",
            game,
            release.format(**good).replace(" www2 ", " v1.0.1 "),
            ["WEB v1.0.1 is a version folder", "give the web server's folder"],
        ),
        (
            "a package as the web folder",
            game,
            release.format(**good).replace(" www2 ", " package-1.0.0 "),
            ["WEB package-1.0.0 is a package that players install"],
        ),
        (
            "an address without its scheme",
            game,
            release.format(**good).replace("https://cdn.example.org", "cdn.example.org"),
            ["--cdn cdn.example.org is no address", "https://"],
        ),
        (
            "the team's web folder for the sample's update",
            game,
            f"/usr/bin/python3 -B sample/build out9/p out9/d --generated {gen} --release www2",
            ["--release www2 is a web folder of the team's releases", "out/www"],
        ),
        (
            "a version folder as the data folder",
            game,
            f"/usr/bin/python3 -B sample/build out9/p v1.0.3 --generated {gen}",
            ["DATA v1.0.3 is a version folder", "out/built"],
        ),
        (
            "a later package as the package to build",
            game,
            f"/usr/bin/python3 -B sample/build package-1.0.2 out9/d --generated {gen}",
            ["PACKAGE package-1.0.2 is a package that players install, of 1.0.2", "out/package"],
        ),
        (
            "one file for both halves of a pair",
            game,
            "/usr/bin/python3 tools/patch keys out9.pem out9.pem",
            ["out9.pem is given for both halves"],
        ),
        # The sample's server refuses, as the sample's build does, what it could not serve.
        (
            "a web folder misspelt for the server",
            game,
            f"/usr/bin/python3 -B sample/server --generated {gen} --release www3 </dev/null",
            ["--release www3 is missing", "give the web folder of a release"],
        ),
        (
            "a version folder for the server's release",
            game,
            f"/usr/bin/python3 -B sample/server --generated {gen} --release v1.0.3 </dev/null",
            ["--release v1.0.3 is a version folder: give the web folder of a release"],
        ),
        (
            "generated/ given from another folder to the server",
            game,
            "/usr/bin/python3 -B sample/server --generated build/release/generated --release www2 </dev/null",
            ["--generated build/release/generated is missing", str(game)],
        ),
    ]
    # The teammate's copy of the key folder, with one key lost, emptied, swapped or readable by others: each build and
    # tool that takes it stops naming it. The copy is put back as it was after each.
    pem, pub = teammates / "script_key.pem", teammates / "script_key.pub"
    # Keys set aside go where no tree's git would take them.
    spare = other.parent / "slips"
    spare.mkdir()
    fix = "build/patch/fix.lua build/patch/slip.bytes"
    patch_build = f"/usr/bin/python3 tools/patch build --methods {built}/headers {fix}"
    sample_build = f"/usr/bin/python3 -B sample/build out9/p out9/d --generated {built}"
    server = f"/usr/bin/python3 -B sample/server --generated {built} </dev/null"
    lost = [f"{pem} is missing from the key folder {teammates}", "Put the team's script_key.pem back there"]
    changed = "holds another key than the one that the build folder"
    take = f"cmake -B {other / 'build' / 'release'} -DBRINDLEMOOR_TAKE_KEYS=ON"
    their_pack, their_frame = "99999999-0000-1111-2222-333344445555", "88888888-0000-1111-2222-333344445555"
    key_cases = [
        (
            "of another team's pack key in its place",
            lambda: shutil.copy(teammates / "pack_key.txt", spare / "pack")
            and (teammates / "pack_key.txt").write_text(their_pack + "\n"),
            lambda: shutil.copy(spare / "pack", teammates / "pack_key.txt"),
            [
                (command, [f"{teammates}/pack_key.txt {changed}", take])
                for command in (
                    "cmake --build build/release --target BRINDLEMOOR_PACK_KEY_from_key_folder",
                    sample_build,
                    server,
                )
            ],
        ),
        (
            "of another team's frame key in its place",
            lambda: shutil.copy(teammates / "frame_key.txt", spare / "frame")
            and (teammates / "frame_key.txt").write_text(their_frame + "\n"),
            lambda: shutil.copy(spare / "frame", teammates / "frame_key.txt"),
            [
                (command, [f"{teammates}/frame_key.txt {changed}", take])
                for command in ("cmake --build build/release --target BRINDLEMOOR_FRAME_KEY_from_key_folder", server)
            ],
        ),
        (
            "of another team's whole pair in its place",
            lambda: shutil.copy(pem, spare / "pem")
            and shutil.copy(pub, spare / "pub")
            and pem.unlink() is None
            and pub.unlink() is None
            and subprocess.run(
                ["/usr/bin/python3", "tools/patch", "keys", str(pem), str(pub)],
                cwd=other,
                env=BLOCK_ENVIRONMENT,
                capture_output=True,
                check=True,
            ),
            lambda: shutil.copy(spare / "pem", pem) and shutil.copy(spare / "pub", pub),
            [
                (command, [f"{pub} {changed}", take])
                for command in (
                    patch_build,
                    sample_build,
                    "cmake --build build/release --target BRINDLEMOOR_SCRIPT_KEY_from_key_folder",
                )
            ],
        ),
        (
            "lost",
            lambda: pem.rename(spare / "pem"),
            lambda: (spare / "pem").rename(pem),
            [(patch_build, lost), (sample_build, lost), (server, lost)],
        ),
        (
            "readable by others",
            lambda: pem.chmod(0o644),
            lambda: pem.chmod(0o600),
            [
                (patch_build, ["can be read by others (mode 644)", f"chmod 600 {pem}"]),
                (sample_build, ["can be read by others (mode 644)"]),
            ],
        ),
        (
            "swapped for its public half",
            lambda: shutil.copy(pem, spare / "pem") and shutil.copy(pub, pem),
            lambda: shutil.copy(spare / "pem", pem),
            [
                (patch_build, [f"{pem} holds a public key", "Put the team's back"]),
                (sample_build, [f"{pem} holds a public key"]),
            ],
        ),
        (
            "of another team's in its place",
            lambda: shutil.copy(pem, spare / "pem")
            and pem.write_bytes(
                Ed25519PrivateKey.generate().private_bytes(Encoding.PEM, PrivateFormat.PKCS8, NoEncryption())
            ),
            lambda: shutil.copy(spare / "pem", pem),
            [
                (command, [f"{pub} and {pem} are not one pair", "Put back both halves"])
                for command in (patch_build, sample_build, server)
            ],
        ),
        (
            "the frame key copied over the pack key",
            lambda: shutil.copy(teammates / "pack_key.txt", spare / "pack")
            and shutil.copy(teammates / "frame_key.txt", teammates / "pack_key.txt"),
            lambda: shutil.copy(spare / "pack", teammates / "pack_key.txt"),
            [
                (
                    "cmake --build build/release --target BRINDLEMOOR_PACK_KEY_from_key_folder",
                    [f"{teammates}/pack_key.txt holds the same key as {teammates}/frame_key.txt"],
                )
            ],
        ),
        (
            "the pack key emptied",
            lambda: shutil.copy(teammates / "pack_key.txt", spare / "pack")
            and (teammates / "pack_key.txt").write_text(""),
            lambda: shutil.copy(spare / "pack", teammates / "pack_key.txt"),
            [
                (
                    "cmake --build build/release --target BRINDLEMOOR_PACK_KEY_from_key_folder",
                    [f"{teammates}/pack_key.txt holds no key", "Put the team's key back"],
                )
            ],
        ),
    ]
    kept = {folder: snapshot(folder) for folder in (game, teammates)}

    def refused(name, folder, command, said):
        with test.subTest(slip=name, command=command):
            done = subprocess.run(
                ["bash", "-c", command], cwd=folder, env=BLOCK_ENVIRONMENT, capture_output=True, text=True, timeout=300
            )
            told = " ".join((done.stdout + done.stderr).split())
            test.assertNotEqual(done.returncode, 0, told)
            for part in said:
                test.assertIn(part, told)
            for raw in ("Traceback", "Errno", "codec can't decode"):
                test.assertNotIn(raw, told)

    for name, folder, command, said in cases:
        refused(name, folder, command, said)
    for name, slip, mend, commands in key_cases:
        slip()
        try:
            for command, said in commands:
                refused(f"a script key {name}", other, command, said)
        finally:
            mend()
    # A panel's template misspelt stops the build, naming the script, the line and the template meant.
    almanac = game / "sample" / "content" / "scripts" / "UI" / "Almanac.lua"
    script = almanac.read_text(encoding="utf-8")
    almanac.write_text(script.replace('"UI2/Almanac/UIPanelAlmanac"', '"UI2/Almanac/UIPanelAlmanak"'), encoding="utf-8")
    try:
        refused(
            "a panel's template misspelt",
            game,
            f"/usr/bin/python3 -B sample/build out9/p out9/d --generated {gen}",
            [
                'scripts/UI/Almanac.lua:5: the panel\'s template "UI2/Almanac/UIPanelAlmanak" is no template of the'
                " content",
                'did you mean "UI2/Almanac/UIPanelAlmanac"?',
            ],
        )
    finally:
        almanac.write_text(script, encoding="utf-8")
    # A code patch signed with another team's pair is refused for every package that players hold, by name.
    (game / "v1.0.4").mkdir()
    shutil.copytree(game / "v1.0.3", game / "v1.0.4", dirs_exist_ok=True)
    others = f"/usr/bin/python3 tools/patch keys {spare}/their.pem {spare}/their.pub"
    refused(
        "a code patch of another team's pair",
        game,
        f"{others} && /usr/bin/python3 tools/patch build --methods"
        f" {team_methods} --key {spare}/their.pem fix.lua v1.0.4/Mendo/MainAssembly.patch.bytes && "
        + release.format(**good | {"old": "v1.0.3", "new": "v1.0.4"}).replace("1.0.2 1.0.3", "1.0.3 1.0.4")
        + " --packages package-1.0.0 package-1.0.2",
        ["not signed with the key that package-1.0.0 holds", "not signed with the key that package-1.0.2 holds"],
    )
    shutil.rmtree(game / "v1.0.4")
    test.assertEqual({folder: snapshot(folder) for folder in (game, teammates)}, kept)
    test.assertFalse((game / "out9").exists() or (other / "out9").exists())


def main():
    if os.environ.get(IN_NETWORK) or not can_have_a_network_of_its_own():
        unittest.main()
        return
    # The loopback of a network of its own is down until it is brought up; the blocks then run as the user who runs
    # the test, in a user namespace within, as a new user runs them.
    inner = f'ip link set lo up && exec unshare --user --map-user={os.getuid()} --map-group={os.getgid()} "$@"'
    command = ["unshare", "--user", "--map-root-user", "--net", "sh", "-c", inner, "sh"]
    environment = dict(os.environ, **{IN_NETWORK: "1"})
    sys.exit(
        subprocess.run(
            command + [sys.executable, "-B", __file__, str(BUILD), *sys.argv[1:]], env=environment
        ).returncode
    )


if __name__ == "__main__":
    main()
