"""The server's side of the game's WebSocket dialect (docs/formats.md), whose coded frames no stock library accepts."""

import base64
import hashlib
import re
import struct

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

CONTINUATION, TEXT, BINARY, CLOSE, PING, PONG = 0, 1, 2, 8, 9, 10
FINAL, CODED, MASKED = 0x80, 0x20, 0x80
NORMAL_CLOSE = 1000
ACCEPT_SALT = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


class ProtocolError(Exception):
    pass


class WebSocket:
    def __init__(self, reader, writer, secret):
        self.reader = reader
        self.writer = writer
        self.key = hashlib.sha256(secret.encode()).digest()
        self.closing = False

    async def accept(self):
        request = await self.reader.readuntil(b"\r\n\r\n")
        nonce = re.search(rb"^sec-websocket-key: *(\S+)", request, re.IGNORECASE | re.MULTILINE)
        if not request.startswith(b"GET / HTTP/1.1\r\n") or not nonce:
            raise ProtocolError("not a WebSocket handshake")
        proof = base64.b64encode(hashlib.sha1(nonce[1] + ACCEPT_SALT).digest())
        self.writer.write(
            b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            b"Sec-WebSocket-Accept: " + proof + b"\r\n\r\n"
        )

    async def receive(self):
        """The next message, or None once the client has sent its close."""
        message = b""
        while True:
            final, opcode, payload = await self.read_frame()
            if opcode == CLOSE:
                return None
            if opcode == PING:
                self.send(payload, PONG)
            elif opcode != PONG:
                message += payload
                if final:
                    return message

    def send(self, payload, opcode=BINARY, coded=False):
        if self.closing or self.writer.is_closing():
            return
        header = bytes([FINAL | (CODED if coded else 0) | opcode])
        if len(payload) < 126:
            header += bytes([len(payload)])
        elif len(payload) < 1 << 16:
            header += struct.pack(">BH", 126, len(payload))
        else:
            header += struct.pack(">BQ", 127, len(payload))
        self.writer.write(header + (self.code(header, payload) if coded else payload))

    def close(self, status=NORMAL_CLOSE):
        self.send(struct.pack(">H", status), CLOSE)
        self.closing = True

    def cut(self):
        """Ends the connection without a close frame, once what was sent has gone out."""
        self.writer.close()

    def abort(self):
        """Ends the connection at once, with what has not gone out: a peer that reads nothing would hold a cut."""
        self.writer.transport.abort()

    async def read_frame(self):
        header = await self.reader.readexactly(2)
        flags, length = header[0], header[1] & ~MASKED
        opcode = flags & 0x0F
        if not header[1] & MASKED or bool(flags & CODED) != (opcode == BINARY):
            raise ProtocolError("a client masks every frame, and codes exactly the binary ones")
        if length >= 126:
            length = int.from_bytes(await self.reader.readexactly(2 if length == 126 else 8), "big")
        mask = await self.reader.readexactly(4)
        payload = await self.reader.readexactly(length)
        if flags & CODED:
            payload = self.code(mask, payload)
        return flags & FINAL, opcode, bytes(byte ^ mask[i % 4] for i, byte in enumerate(payload))

    def code(self, header, payload):
        """Its own inverse. The frame's key is the end of its header."""
        counter = header[-4:].rjust(4, b"\0") + bytes(12)
        return Cipher(algorithms.AES(self.key), modes.CTR(counter)).encryptor().update(payload)
