"""A standard WebSocket server for one test at a time, plain or with TLS.

It prints its port, and with TLS the certificate to trust, as one line with "|" for each line break. Each binary
message is echoed, except these orders: b"fragments" (an answer in three fragments), b"ping" (a ping, then b"ponged"
once the pong has come) and b"close" (a close with status 4000)."""

import asyncio
import datetime
import ssl
import sys
import tempfile

import websockets
from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID


def certificate():
    """A self-signed certificate for localhost, as (certificate PEM, key PEM)."""
    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "localhost")])
    now = datetime.datetime.now(datetime.timezone.utc)
    cert = (
        x509.CertificateBuilder()
        .subject_name(name)
        .issuer_name(name)
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(days=1))
        .not_valid_after(now + datetime.timedelta(days=1))
        .add_extension(x509.SubjectAlternativeName([x509.DNSName("localhost")]), critical=False)
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
        .sign(key, hashes.SHA256())
    )
    key_pem = key.private_bytes(
        serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8, serialization.NoEncryption()
    )
    return cert.public_bytes(serialization.Encoding.PEM), key_pem


async def serve(connection, path=None):
    async for message in connection:
        if message == b"fragments":
            await connection.send([b"ab", b"cd", b"ef"])
        elif message == b"ping":
            await (await connection.ping())
            await connection.send(b"ponged")
        elif message == b"close":
            await connection.close(4000, "bye")
        else:
            await connection.send(message)


async def main():
    context = None
    trusted = ""
    if sys.argv[1:] == ["tls"]:
        cert_pem, key_pem = certificate()
        with tempfile.NamedTemporaryFile() as cert_file, tempfile.NamedTemporaryFile() as key_file:
            cert_file.write(cert_pem)
            key_file.write(key_pem)
            cert_file.flush()
            key_file.flush()
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(cert_file.name, key_file.name)
        trusted = cert_pem.decode().replace("\n", "|")
    async with websockets.serve(serve, "127.0.0.1", 0, ssl=context, max_size=None, ping_interval=None) as server:
        port = next(iter(server.sockets)).getsockname()[1]
        print(f"{port} {trusted}".strip(), flush=True)
        await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)


if __name__ == "__main__":
    asyncio.run(main())
