"""The header tool: reads a group of headers once, and writes what each emitter makes of them.

    python3 tools/headers --name engine_scene --emit fields=scene.cpp -I src src/engine/scene/*.h

An emitter is a module in emitters/ with a function `emit(module)` that answers with a file's text. model.py says what
it is given; cmake/headers.cmake runs the tool.
"""

import argparse
import importlib
import os
import sys
import time

from cache import Cache, default_folder
from model import HeaderError


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--name", required=True, help="an identifier for this group of headers")
    parser.add_argument("--emit", action="append", required=True, metavar="EMITTER=FILE")
    parser.add_argument("--depfile", help="where to list the files that were read, as Make does")
    parser.add_argument("--root", action="append", default=[], help="a folder that differs between checkouts")
    parser.add_argument("--cache", default=default_folder())
    parser.add_argument("-I", dest="include_folders", action="append", default=[], type=os.path.abspath)
    parser.add_argument("-D", dest="definitions", action="append", default=[])
    parser.add_argument("headers", nargs="+", type=os.path.abspath)
    return parser.parse_args()


def load_module(options, roots):
    """The model and the paths of its inputs, from the cache if it has them."""

    def include_name(path):
        path = os.path.normpath(path)
        names = [path[len(folder) + 1 :] for folder in options.include_folders if path.startswith(folder + "/")]
        return min(names, key=len, default=path)

    flags = ["-std=c++20", *(f"-D{each}" for each in options.definitions)]
    flags += [f"-I{each}" if is_under(each, roots) else f"-isystem{each}" for each in options.include_folders]
    headers = sorted(options.headers)
    cache = Cache(options.cache, roots, [options.name, *flags, *headers])
    if cached := cache.load():
        return cached

    import reader  # loading libclang costs more than a run that is served from the cache

    read_at = time.time()
    module, inputs = reader.read(options.name, headers, flags, include_name)
    cache.store(module, inputs, read_at)
    return module, inputs


def is_under(path, folders):
    return any((path + "/").startswith(folder + "/") for folder in folders)


def write_if_changed(path, text):
    """An unchanged file keeps its time, so that nothing is compiled again."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as file:
            if file.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + ".new", "w", encoding="utf-8") as file:
        file.write(text)
    os.replace(path + ".new", path)


def main():
    options = parse_arguments()
    roots = sorted(map(os.path.abspath, options.root or ["."]), key=len, reverse=True)
    outputs = [each.split("=", 1) for each in options.emit]
    try:
        module, inputs = load_module(options, roots)
        for emitter, path in outputs:
            write_if_changed(path, importlib.import_module(f"emitters.{emitter}").emit(module))
    except HeaderError as error:
        sys.exit(str(error))

    if options.depfile:
        paths = [outputs[0][1] + ":", *(path for path in inputs if is_under(path, roots))]
        write_if_changed(options.depfile, " \\\n  ".join(path.replace(" ", "\\ ") for path in paths) + "\n")


main()
