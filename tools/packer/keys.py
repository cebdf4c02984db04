"""Where a game's keys are kept, and the pair that signs its scripts and code patches.

A game has one pack key, one frame key for its game server and one script pair, made once and kept in one folder
outside every repository: `$BRINDLEMOOR_KEYS`, or `~/.config/brindlemoor/keys` (below `$XDG_CONFIG_HOME` when that is
set). The client's build takes the pack and frame keys from it and records in its `generated/key_folder.txt` which
folder it took them from; the sample's build and server find the folder there, `tools/patch` in the environment.
"""

import os
from pathlib import Path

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
#: The file of a build's generated/ that names the folder whose keys the build took.
BUILD_RECORD = "key_folder.txt"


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


def make_pair(private: Path, public: Path) -> None:
    """Writes a new pair; the private half is never put in the place of one that exists."""
    pem = _new_private_key()
    private.parent.mkdir(mode=0o700, parents=True, exist_ok=True)
    try:
        descriptor = os.open(private, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    except FileExistsError:
        raise KeyFolderError(
            f"{private} exists: a new pair would sign what no package that holds the old public half trusts"
        ) from None
    with open(descriptor, "wb") as file:
        file.write(pem)
    public.write_bytes(public_half(private))


def _new_private_key() -> bytes:
    return Ed25519PrivateKey.generate().private_bytes(Encoding.PEM, PrivateFormat.PKCS8, NoEncryption())


def public_half(private: Path) -> bytes:
    try:
        key = load_pem_private_key(private.read_bytes(), password=None)
    except ValueError:
        raise KeyFolderError(f"{private} holds no private key in PEM, as `tools/patch keys` writes one") from None
    return key.public_key().public_bytes(Encoding.Raw, PublicFormat.Raw)


def script_pair(keys: Path) -> bytes:
    """The public half of the folder's script pair, making the pair when the folder holds none. Parallel builds may race
    to make it: the first to link its whole file wins, and all use that."""
    private, public = keys / SCRIPT_KEY, keys / SCRIPT_PUBLIC_KEY
    if not private.exists():
        keys.mkdir(mode=0o700, parents=True, exist_ok=True)
        temporary = keys / f".{SCRIPT_KEY}.{os.getpid()}"
        pem = _new_private_key()
        with open(os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "wb") as file:
            file.write(pem)
        try:
            os.link(temporary, private)
        except FileExistsError:
            pass
        finally:
            temporary.unlink()
    half = public_half(private)
    if not public.exists():
        temporary = keys / f".{SCRIPT_PUBLIC_KEY}.{os.getpid()}"
        temporary.write_bytes(half)
        temporary.replace(public)
    elif public.read_bytes() != half:
        raise KeyFolderError(f"{public} is not the public half of {private}: put the pair's own public half there")
    return half
