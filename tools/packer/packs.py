"""Data packs and pack patches. The client's reader is src/boot/data/pack.cpp."""

from __future__ import annotations

import hashlib
import struct
import zlib
from collections.abc import Mapping
from enum import IntEnum

import zstandard
from cryptography.exceptions import InvalidTag
from cryptography.hazmat.primitives.ciphers.aead import AESGCM

SIGNATURE = b"BMPK"
VERSION = 1
NONCE_SIZE = 12
MAX_FILE_SIZE = 256 << 20
MAX_PACK_SIZE = 1 << 30
COMPRESSION_LEVEL = 15

HEADER = struct.Struct("<4sIi")  # signature, version, checksum
INDEX_SIZE = struct.Struct("<I")
PATH_SIZE = struct.Struct("<H")
ENTRY = struct.Struct("<BIII")  # storage, size, CRC, stored size

#: Contents by path within the pack. None, in a patch, removes the file.
Files = Mapping[str, bytes | None]


class PackError(Exception):
    """Something cannot be packed or unpacked; the message is for the user."""


class Storage(IntEnum):
    PLAIN = 0
    ZSTD = 1
    REMOVED = 2


def checksum(files: Files) -> int:
    """The signed number that a patch list records for a pack of these files."""
    summary = b"".join(
        path + b"\0" + struct.pack("<II", len(contents), zlib.crc32(contents))
        for path, contents in _in_order(files)
        if contents is not None
    )
    return int.from_bytes(zlib.crc32(summary).to_bytes(4, "little"), "little", signed=True)


def difference(old: Files, new: Files) -> Files:
    """The patch that turns one version of a pack into another."""
    return {path: new.get(path) for path in {*old, *new} if old.get(path) != new.get(path)}


def encode(files: Files, key: str) -> bytes:
    """A pack file. The same files and key always give the same bytes."""
    compressor = zstandard.ZstdCompressor(level=COMPRESSION_LEVEL)
    index, data = bytearray(), bytearray()
    for path, contents in _in_order(files):
        plain = contents or b""
        if not 0 < len(path) <= 0xFFFF or len(plain) > MAX_FILE_SIZE:
            raise PackError(f'a pack cannot hold the file "{path.decode()}"')
        storage, stored = _store(contents, compressor)
        index += PATH_SIZE.pack(len(path)) + path + ENTRY.pack(storage, len(plain), zlib.crc32(plain), len(stored))
        data += stored

    header = HEADER.pack(SIGNATURE, VERSION, checksum(files))
    body = bytes(INDEX_SIZE.pack(len(index)) + index + data)
    nonce = hashlib.sha256(body).digest()[:NONCE_SIZE]
    pack = header + nonce + _cipher(key).encrypt(nonce, body, header)
    if len(pack) > MAX_PACK_SIZE:
        raise PackError("the pack would be larger than 1 GiB")
    return pack


def decode(pack: bytes, key: str) -> Files:
    """The files and removals of a pack file."""
    body = _decrypt(pack, key)
    at = INDEX_SIZE.size
    index_end = data_at = at + INDEX_SIZE.unpack_from(body)[0]
    files = {}
    while at < index_end:
        path_end = at + PATH_SIZE.size + PATH_SIZE.unpack_from(body, at)[0]
        storage, size, _, stored_size = ENTRY.unpack_from(body, path_end)
        path = body[at + PATH_SIZE.size : path_end].decode()
        files[path] = _restore(Storage(storage), body[data_at : data_at + stored_size], size)
        at, data_at = path_end + ENTRY.size, data_at + stored_size
    return files


def _in_order(files: Files) -> list[tuple[bytes, bytes | None]]:
    return sorted((path.encode(), contents) for path, contents in files.items())


def _store(contents: bytes | None, compressor: zstandard.ZstdCompressor) -> tuple[Storage, bytes]:
    if contents is None:
        return Storage.REMOVED, b""
    compressed = compressor.compress(contents)
    return (Storage.ZSTD, compressed) if len(compressed) < len(contents) else (Storage.PLAIN, contents)


def _restore(storage: Storage, stored: bytes, size: int) -> bytes | None:
    if storage == Storage.ZSTD:
        return zstandard.ZstdDecompressor().decompress(stored, max_output_size=size)
    return stored if storage == Storage.PLAIN else None


def _cipher(key: str) -> AESGCM:
    return AESGCM(hashlib.sha256(key.encode()).digest())


def _decrypt(pack: bytes, key: str) -> bytes:
    body_at = HEADER.size + NONCE_SIZE
    if len(pack) < body_at or HEADER.unpack_from(pack)[:2] != (SIGNATURE, VERSION):
        raise PackError(f"not a pack of version {VERSION}")
    try:
        return _cipher(key).decrypt(pack[HEADER.size : body_at], pack[body_at:], pack[: HEADER.size])
    except InvalidTag:
        raise PackError("the pack is damaged, or was built with another key") from None
