"""Accepts one client at a time and, for each line read, sends that client a frame header with the body length given."""

import socket
import struct
import sys


def main():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print(listener.getsockname()[1], flush=True)
    for line in sys.stdin:
        client, _ = listener.accept()
        client.sendall(struct.pack("<iI", int(line), 1))
        client.close()


if __name__ == "__main__":
    main()
