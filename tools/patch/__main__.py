"""Builds a signed code patch from Lua source, signs a Lua script that the client downloads, and makes the keys for
both. docs/scripting.md shows a source. The private key lives outside every repository, and its public half is the
one that the players' package holds (texts/ScriptPublicKey.txt). The pair is the game's, kept with its other keys in
the key folder, script_key.pem and script_key.pub, which every command takes unless it is given others: `build` takes
the pair of the key folder that the build named by --methods took its keys from (its generated/key_folder.txt), and
`sign` and `keys` that of $BRINDLEMOOR_KEYS, or ~/.config/brindlemoor/keys.

    /usr/bin/python3 tools/patch keys [PRIVATE PUBLIC]
    /usr/bin/python3 tools/patch build --methods build/release/generated/headers fix.lua MainAssembly.patch.bytes
    /usr/bin/python3 tools/patch sign fix.lua fix.signed.lua
"""

import argparse
import base64
import os
import re
import struct
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from packer import kept, keys  # noqa: E402

MAGIC = b"BMCP"
VERSION = 1
ENTRY = re.compile(r'\[\s*"([^"\n]+)"\s*\]\s*=\s*function\b')

# The source starts on the wrapper's first line, so that tracebacks show its own line numbers.
WRAPPER = """local named = (function() {source}
end)()
local numbers, patch = {{{numbers}}}, {{}}
for name, body in pairs(named) do patch[assert(numbers[name], name .. " has no patch number")] = body end
return patch
"""


class PatchError(Exception):
    pass


def read_methods(folder):
    """Patch numbers by signature, from the lists that the header tool writes during a build."""
    lines = [line.split(" ", 1) for path in folder.glob("*.methods.txt") for line in path.read_text().splitlines()]
    if not lines:
        raise PatchError(
            f"{folder} lists no methods: --methods names the generated/headers folder of a client build that has been"
            " built, as build/release/generated/headers; build the client first"
        )
    return {signature: int(number) for number, signature in lines}


def find_number(methods, name):
    """A method is named by its whole signature, or without its parameters if it has no overloads."""
    found = [name] if name in methods else [each for each in methods if each.startswith(f"{name}(")]
    if not found:
        raise PatchError(f"{name} is no method that a patch can replace")
    if len(found) > 1:
        raise PatchError(f"{name} is overloaded; name one of:\n  " + "\n  ".join(sorted(found)))
    return methods[found[0]]


def compile_patch(source, methods, path="stdin"):
    """The patch's bytecode; a fault of the source is reported at its line in the file `path`."""
    names = ENTRY.findall(source)
    if not names:
        raise PatchError(f'{path}: the source has no entry of the form ["Namespace.Class.Method"] = function')
    numbers = ", ".join(f'["{name}"] = {find_number(methods, name):#x}' for name in names)
    text = WRAPPER.format(source=source, numbers=numbers)
    compiled = subprocess.run(["luac5.3", "-o", "-", "-"], input=text.encode(), capture_output=True)
    if compiled.returncode:
        message = compiled.stderr.decode(errors="replace").strip()
        # luac names its input "stdin"; the wrapper keeps the source's own line numbers.
        message = re.sub(r"^luac5\.3: stdin:", f"{path}:", message)
        raise PatchError(message)
    return compiled.stdout, names


def read_private_key(path, folder=None):
    """The signing key that the key folder keeps, or a sentence that says what the file holds instead. `folder` is the
    key folder that the key was taken from, when it was not given."""
    try:
        return keys.read_private(path)
    except keys.KeyFolderError as error:
        taken = f" (taken from the key folder {folder})" if folder else ""
        raise PatchError(f"{error}{taken}; --key names the private half of the script pair") from None


def read_source(path, what="the patch's Lua source"):
    try:
        return path.read_bytes()
    except FileNotFoundError:
        raise PatchError(f"{path} is missing: give {what}, by its path from {Path.cwd()} or its whole path") from None
    except IsADirectoryError:
        raise PatchError(f"{path} is a folder: give {what}, a file") from None


def check_output(path, source, example, made=False):
    """Refuses an output that is a folder, the source itself, lies in a folder that the team keeps, or lies in a folder
    that is missing (unless `made`)."""
    if refused := kept.refusal("the output", path):
        raise PatchError(refused)
    if path.is_dir():
        raise PatchError(f"{path} is a folder: give the file to write, as {path / example}")
    if path.resolve() == source.resolve():
        raise PatchError(f"{path} is the source itself: give another file to write")
    for parent in path.absolute().parents:
        if parent.exists():
            if not parent.is_dir():
                raise PatchError(f"{path} lies below {parent}, which is a file, not a folder")
            break
        if not made:
            raise PatchError(f"{path} lies in {path.parent}, which is missing: give a file in a folder that exists")


def build(options):
    key = read_private_key(options.key, options.key_folder)
    if not options.methods.is_dir():
        raise PatchError(
            f"{options.methods} is {'no folder' if options.methods.exists() else 'missing'}: --methods names the"
            " generated/headers folder of the client build that the patch mends, as build/release/generated/headers"
        )
    source = read_source(options.source)
    check_output(options.output, options.source, "MainAssembly.patch.bytes", made=True)
    try:
        text = source.decode("utf-8")
    except UnicodeError:
        raise PatchError(f"{options.source} is no Lua source in UTF-8") from None
    bytecode, names = compile_patch(text, read_methods(options.methods), options.source)
    body = MAGIC + struct.pack("<I", VERSION) + bytecode
    # The patch usually goes into a pack's folder that nothing has made yet, as v1.0.2/Mendo/.
    options.output.parent.mkdir(parents=True, exist_ok=True)
    signed = body + key.sign(body)
    options.output.write_bytes(signed)
    methods = f"{len(names)} method{'' if len(names) == 1 else 's'} ({', '.join(names)})"
    print(f"{options.output}: the code patch of {methods}, {len(signed):,} bytes, signed with {options.key}")


def sign(options):
    """The signature of the script's bytes goes before them, as a first line of its own that Lua reads as a comment."""
    key = read_private_key(options.key, options.key_folder)
    script = read_source(options.source, "the Lua script to sign")
    check_output(options.output, options.source, options.source.stem + ".signed.lua")
    options.output.write_bytes(b"--" + base64.b64encode(key.sign(script)) + b"\n" + script)
    print(f"{options.output}: {options.source}, signed with {options.key}")


def make_keys(options):
    """A new pair, by default in the key folder, where every command and the sample's build take it from. It is made
    only when asked for, and never where either half is: a half that is there is the game's."""
    if (options.private is None) != (options.public is None):
        raise PatchError("give both halves' files, or neither for the key folder's")
    folder = keys.folder()
    private, public = options.private or folder / keys.SCRIPT_KEY, options.public or folder / keys.SCRIPT_PUBLIC_KEY
    if private.absolute() == public.absolute():
        raise PatchError(f"{private} is given for both halves: give two files, as script_key.pem and script_key.pub")
    for path in (private, public):
        if refused := kept.refusal("the key file", path):
            raise PatchError(refused)
        if path.is_dir():
            raise PatchError(f"{path} is a folder: give the files to write, as {path / keys.SCRIPT_KEY}")
        if path.exists():
            raise PatchError(
                f"{path} is there already: tools/patch keys replaces no key, since the players' packages may hold"
                " its public half"
            )
    # Both halves' places are checked before either is written, so that no half is left without the other.
    for path in (private, public) if options.private is not None else ():
        parent = path.absolute().parent
        if not parent.is_dir():
            raise PatchError(
                f"{path} lies in {path.parent}, which is {'a file' if parent.exists() else 'missing'}: give both"
                " halves in folders that exist; nothing was written"
            )
    keys.make_pair(private, public)
    print(f"{private}: the private key, readable by its owner alone; keep it out of every repository")
    print(f"{public}: its public half, which a package holds in Base64 as texts/ScriptPublicKey.txt")


def kept_key(methods):
    """The game's private key in its key folder, and the folder. A patch is signed with the key of the game whose build
    it mends: the folder that the build named by --methods took its keys from."""
    generated = methods.parent if methods else None
    built = generated is not None and (generated / keys.BUILD_RECORD).exists()
    # The pair must still be the one that the build was configured with, whose public half its packages hold.
    folder = keys.check_taken(generated) if built else keys.folder()
    key = folder / keys.SCRIPT_KEY
    if built:
        named = f"the key folder that the build of {methods} took its keys from"
    elif os.environ.get(keys.ENVIRONMENT):
        named = f"the key folder that {keys.ENVIRONMENT} names"
    else:
        named = f"the usual key folder, as {keys.ENVIRONMENT} names none"
    if not key.exists() and not keys.holds_keys(folder):
        raise PatchError(
            f"{key} is missing: the game's script pair is made with its other keys, by the first build configured"
            f" with an empty key folder, in {named}; or give --key"
        )
    # The folder's private half signs only beside its own public half, which the players' packages hold: a half lost,
    # or one of another team's in its place, would sign what no player runs.
    try:
        keys.script_pair(folder)
    except keys.KeyFolderError as error:
        raise PatchError(f"{error}. It is {named}; or give --key") from None
    return key, folder


SIGN_KEY_HELP = "the private key that signs; by default the key folder's script_key.pem"
BUILD_KEY_HELP = (
    "the private key that signs; by default script_key.pem of the key folder that the build named by --methods took"
    " its keys from"
)


def main():
    parser = argparse.ArgumentParser(
        prog="/usr/bin/python3 tools/patch", description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    commands = parser.add_subparsers(required=True)
    pair = commands.add_parser("keys", help="make a private key (PEM) and its public key (32 bytes)")
    pair.add_argument("private", type=Path, nargs="?", help="by default the key folder's script_key.pem")
    pair.add_argument("public", type=Path, nargs="?", help="by default the key folder's script_key.pub")
    pair.set_defaults(run=make_keys)
    patch = commands.add_parser("build", help="compile and sign a patch")
    patch.add_argument("--methods", type=Path, required=True, help="generated/headers of the build that it mends")
    patch.add_argument("--key", type=Path, help=BUILD_KEY_HELP)
    patch.add_argument("source", type=Path, help="the patch's Lua source, which returns functions by method (fix.lua)")
    patch.add_argument(
        "output", type=Path, help="the signed code patch to write, as v1.0.2/Mendo/MainAssembly.patch.bytes"
    )
    patch.set_defaults(run=build)
    script = commands.add_parser("sign", help="sign a Lua script that the client downloads")
    script.add_argument("--key", type=Path, help=SIGN_KEY_HELP)
    script.add_argument("source", type=Path, help="the Lua script to sign")
    script.add_argument("output", type=Path, help="the signed script to write, as fix.signed.lua")
    script.set_defaults(run=sign)

    options = parser.parse_args()
    try:
        options.key_folder = None
        if getattr(options, "key", False) is None:
            options.key, options.key_folder = kept_key(getattr(options, "methods", None))
        options.run(options)
    except (PatchError, keys.KeyFolderError) as error:
        sys.exit(f"error: {error}")
    except OSError as error:
        where = f" {error.filename}" if error.filename else ""
        sys.exit(f"error: {where.strip() or 'a file'}: {error.strerror or error}")


main()
