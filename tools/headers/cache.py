"""Keeps models between builds and between checkouts, by the content of the files that they were read from.

A key stands for the reader, the flags and the list of headers. Its folder holds one entry for each state of the files
that was seen lately. The cache only saves time: whatever goes wrong with it, the headers are simply read again.
"""

import contextlib
import hashlib
import os
import pickle
import shutil
import time

ENTRIES_PER_KEY = 24
UNUSED_KEY_SECONDS = 30 * 24 * 3600
READER_SOURCES = ("model.py", "reader.py", "instances.py", "cache.py")


def default_folder():
    home = os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache")
    return os.path.join(home, "brindlemoor", "headers")


def digest(data):
    return hashlib.blake2b(data, digest_size=16).hexdigest()


def content_digest(path):
    with open(path, "rb") as file:
        return digest(file.read())


class Cache:
    def __init__(self, folder, roots, request):
        """`roots` are the folders that differ between checkouts, innermost first; `request` is a list of texts."""
        self.roots = {f"<root{index}>": root for index, root in enumerate(roots)}
        self.fingerprints = {}
        tool = [content_digest(os.path.join(os.path.dirname(__file__), name)) for name in READER_SOURCES]
        self.folder = os.path.join(folder, digest("\0".join([*tool, *map(self.portable, request)]).encode()))

    def load(self):
        """The model and the paths of its inputs, if an entry fits the files as they are now."""
        for entry in self.entries():
            with contextlib.suppress(Exception), open(entry, "rb") as file:
                inputs = pickle.load(file)
                if all(self.fingerprint(name) == known for name, known in inputs.items()):
                    module = pickle.load(file)
                    os.utime(entry)
                    os.utime(self.folder)
                    return module, sorted(map(self.local, inputs))
        return None

    def store(self, module, paths, read_at):
        with contextlib.suppress(OSError):
            self.fingerprints.clear()
            # The project's files come first, because they are the ones that change.
            inputs = {name: self.fingerprint(name) for name in sorted(map(self.portable, paths), reverse=True)}
            if any(os.stat(path).st_mtime > read_at for path in paths):
                return
            head = pickle.dumps(inputs)
            entry = os.path.join(self.folder, digest(head) + ".model")
            unfinished = f"{entry}.{os.getpid()}"
            os.makedirs(self.folder, exist_ok=True)
            with open(unfinished, "wb") as file:
                file.write(head + pickle.dumps(module))
            os.replace(unfinished, entry)
            self.prune()

    def prune(self):
        for old in self.entries()[ENTRIES_PER_KEY:]:
            os.remove(old)
        for key in os.scandir(os.path.dirname(self.folder)):
            is_key = len(key.name) == len(os.path.basename(self.folder)) and key.is_dir(follow_symlinks=False)
            if is_key and key.stat().st_mtime < time.time() - UNUSED_KEY_SECONDS:
                shutil.rmtree(key.path)

    def entries(self):
        """The most recently used first."""
        try:
            found = [entry.path for entry in os.scandir(self.folder) if entry.name.endswith(".model")]
            return sorted(found, key=os.path.getmtime, reverse=True)
        except OSError:
            return []

    def fingerprint(self, name):
        """A system header changes only with its package, so its size and time stand for its content."""
        if name not in self.fingerprints:
            if name.startswith("<"):
                self.fingerprints[name] = content_digest(self.local(name))
            else:
                status = os.stat(name)
                self.fingerprints[name] = f"{status.st_size} {status.st_mtime_ns}"
        return self.fingerprints[name]

    def portable(self, text):
        for mark, root in self.roots.items():
            text = (text + "/").replace(root + "/", mark + "/")[:-1]
        return text

    def local(self, name):
        mark, _, rest = name.partition("/")
        return os.path.join(self.roots[mark], rest) if mark in self.roots else name
