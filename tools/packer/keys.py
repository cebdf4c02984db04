"""Where a game's keys are kept, and the pair that signs its scripts and code patches.

A game has one pack key, one frame key for its game server and one script pair, made once and kept in one folder
outside every repository: `$BRINDLEMOOR_KEYS`, or `~/.config/brindlemoor/keys` (below `$XDG_CONFIG_HOME` when that is
set). The first build configured with a folder that holds none of them makes all four there; no tool makes one in a
folder that keeps any, as a new key in the place of a lost one reaches no player. The client's build takes the pack and
frame keys from it and records in its `generated/key_folder.txt` which folder it took them from; the sample's build and
server find the folder there, `tools/patch` in the environment.
"""

import os
import re
import stat
from pathlib import Path

from cryptography.exceptions import UnsupportedAlgorithm

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey
from cryptography.hazmat.primitives.serialization import (
    Encoding,
    NoEncryption,
    PrivateFormat,
    PublicFormat,
    load_pem_private_key,
)

ENVIRONMENT = "BRINDLEMOOR_KEYS"
PACK_KEY, FRAME_KEY = "pack_key.txt", "frame_key.txt"
#: The private half in PEM, readable by its owner alone, and the public half's 32 bytes.
SCRIPT_KEY, SCRIPT_PUBLIC_KEY = "script_key.pem", "script_key.pub"
GAME_KEYS = (PACK_KEY, FRAME_KEY, SCRIPT_KEY, SCRIPT_PUBLIC_KEY)
#: The file of a build's generated/ that names the folder whose keys the build took.
BUILD_RECORD = "key_folder.txt"
#: The file of a build's generated/ that names the folder in which its first configure made the game's keys.
MADE_RECORD = "keys_made_here.txt"


#: The keys of the folder that a build folder keeps copies of in its generated/, as it was configured with them.
TAKEN_KEYS = (PACK_KEY, FRAME_KEY, SCRIPT_PUBLIC_KEY)


class KeyFolderError(Exception):
    pass


def folder() -> Path:
    """The folder that the environment names, or the usual one."""
    if named := os.environ.get(ENVIRONMENT):
        path = Path(named).expanduser()
        if not path.is_absolute():
            raise KeyFolderError(f"{ENVIRONMENT} must name a folder by its whole path, not {named!r}")
        return path
    config = os.environ.get("XDG_CONFIG_HOME") or str(Path.home() / ".config")
    return Path(config) / "brindlemoor" / "keys"


def build_folder(generated: Path) -> Path:
    """The folder whose keys the client's build took, as its generated/ records it."""
    record = generated / BUILD_RECORD
    try:
        return Path(record.read_text(encoding="utf-8").strip())
    except FileNotFoundError:
        raise KeyFolderError(
            f"{record} is missing: {generated} is no generated/ folder of a configured client build"
        ) from None


def check_taken(generated: Path) -> Path:
    """The key folder of the build, refused when its keys are no longer those that the build folder was configured
    with, as its copies in generated/ record them: what the build made and what a tool would make now would not
    match. A build that kept no copy of a key (one configured before it kept the public half) is not asked of it."""
    keys = build_folder(generated)
    changed = []
    for name in TAKEN_KEYS:
        kept, taken = keys / name, generated / name
        try:
            now, then = kept.read_bytes(), taken.read_bytes()
        except (FileNotFoundError, IsADirectoryError):
            continue
        if name != SCRIPT_PUBLIC_KEY:
            now, then = now.split(b"\n", 1)[0].strip(), then.split(b"\n", 1)[0].strip()
        if now != then:
            changed.append(name)
    if changed:
        files = " and ".join(str(keys / name) for name in changed)
        copies = " and ".join(str(generated / name) for name in changed)
        build = generated.resolve().parent
        held = "holds another key than the one" if len(changed) == 1 else "hold other keys than those"
        its = "its copy" if len(changed) == 1 else "its copies"
        raise KeyFolderError(
            f"{files} {held} that the build folder {build} was configured with ({its} {copies}): the clients, packs"
            " and patches that it made would not match what it makes now. If another team's or a teammate's own key"
            " has come into the key folder, put the team's back there, from the team's key folder. If you have just"
            " put the team's key folder in its place, take its keys into the build folder once: cmake -B"
            f" {build} -DBRINDLEMOOR_TAKE_KEYS=ON (or build in a new build folder), and build it"
        )
    return keys


def holds_keys(keys: Path) -> list[str]:
    """The game's key files that the folder holds."""
    return [name for name in GAME_KEYS if (keys / name).exists()]


def lost_key(keys: Path, missing: list[str]) -> KeyFolderError:
    """The refusal of a folder that keeps some of the game's keys and has lost others: a new key in their place would
    not be the one that the players' packages and clients hold."""
    files = " and ".join(str(keys / name) for name in missing)
    verb = "is" if len(missing) == 1 else "are"
    return KeyFolderError(
        f"{files} {verb} missing from the key folder {keys}, which keeps the game's other keys. Put the team's"
        f" {' and '.join(missing)} back there, from the team's key folder: no tool makes a key in the place of one"
        " that the players' packages and clients were built with"
    )


def made_now_note(keys: Path) -> str:
    return (
        f"The game's keys were made just now in {keys}, which held none: packages and releases made with them reach"
        " no player who holds another team's package. A teammate of a game team must take the team's key folder"
        " instead (docs/releasing.md)"
    )


def make_pair(private: Path, public: Path) -> None:
    """Writes a new pair, both halves or neither; the private half is never put in the place of one that exists."""
    pem = _new_private_key()
    half = load_pem_private_key(pem, None).public_key().public_bytes(Encoding.Raw, PublicFormat.Raw)
    private.parent.mkdir(mode=0o700, parents=True, exist_ok=True)
    made: list[Path] = []
    try:
        for path, body, mode in ((private, pem, 0o600), (public, half, 0o644)):
            descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, mode)
            made.append(path)
            with open(descriptor, "wb") as file:
                file.write(body)
    except OSError as error:
        for path in made:
            path.unlink(missing_ok=True)
        if isinstance(error, FileExistsError):
            raise KeyFolderError(
                f"{path} exists: a new pair would sign what no package that holds the old public half trusts"
            ) from None
        raise KeyFolderError(
            f"{path} cannot be written ({error.strerror}): neither half of the pair was kept"
        ) from None


def _new_private_key() -> bytes:
    return Ed25519PrivateKey.generate().private_bytes(Encoding.PEM, PrivateFormat.PKCS8, NoEncryption())


def check_owner_only(private: Path) -> None:
    """Refuses a private key that others may read, as a copy made without its mode leaves it."""
    mode = stat.S_IMODE(private.stat().st_mode)
    if mode & 0o077:
        raise KeyFolderError(
            f"{private} can be read by others (mode {mode:o}), and a private key must be its owner's alone: run"
            f" chmod 600 {private}. If others could have copied it, whatever they sign passes for the game's own"
        )


def read_private(private: Path) -> Ed25519PrivateKey:
    """The private half of the script pair, or a sentence that says what the file holds instead."""
    try:
        data = private.read_bytes()
    except FileNotFoundError:
        raise KeyFolderError(f"{private} is missing") from None
    except IsADirectoryError:
        raise KeyFolderError(f"{private} is a folder, not the private key script_key.pem") from None
    try:
        key = load_pem_private_key(data, password=None)
    except (ValueError, TypeError, UnsupportedAlgorithm):
        key = None
    if not isinstance(key, Ed25519PrivateKey):
        if len(data) == 32 or b"PUBLIC KEY" in data:
            found = "a public key, as script_key.pub does"
        elif re.fullmatch(rb"\s*[0-9A-Za-z_.:+/=-]+\s*", data):
            found = "one line of a key, as pack_key.txt and frame_key.txt do"
        elif not data.strip():
            found = "nothing"
        else:
            found = "no Ed25519 private key"
        raise KeyFolderError(
            f"{private} holds {found}: the private key of the script pair is wanted, a PEM file that begins with"
            " -----BEGIN PRIVATE KEY-----, as the key folder's script_key.pem is. Put the team's back in its place,"
            " from the team's key folder"
        )
    check_owner_only(private)
    return key


def public_half(private: Path) -> bytes:
    return read_private(private).public_key().public_bytes(Encoding.Raw, PublicFormat.Raw)


def make_script_pair(keys: Path) -> None:
    """The script pair of a key folder that the build makes the game's keys in, as it does in one that held none."""
    make_pair(keys / SCRIPT_KEY, keys / SCRIPT_PUBLIC_KEY)


def script_pair(keys: Path) -> bytes:
    """The public half of the folder's script pair, which the packages hold. A folder that lost a half, or never had
    the pair, is refused: the pair is made only with the folder's other keys, by the build that finds it empty."""
    private, public = keys / SCRIPT_KEY, keys / SCRIPT_PUBLIC_KEY
    if missing := [name for name in (SCRIPT_KEY, SCRIPT_PUBLIC_KEY) if not (keys / name).exists()]:
        if len(missing) == 2 and holds_keys(keys):
            raise KeyFolderError(
                f"{lost_key(keys, missing)}. A folder whose game never shipped a package, made before the pair was"
                " kept with the other keys, gets its pair from `/usr/bin/python3 tools/patch keys`"
            )
        if holds_keys(keys):
            raise lost_key(keys, missing)
        raise KeyFolderError(
            f"the key folder {keys} holds none of the game's keys: configure a client build with it, which makes"
            " them in a folder that has none, or put the team's key folder there"
        )
    half = public_half(private)
    if public.read_bytes() != half:
        raise KeyFolderError(
            f"{public} and {private} are not one pair: one of them is another team's or another game's. Put back both"
            f" halves from the team's key folder, whose public half the players' packages hold"
        )
    return half
