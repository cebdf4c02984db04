"""Lists what no test runs, from the export of `llvm-cov export --skip-expansions --skip-branches`.

Prints each source file that has functions no test entered, the file with the most unrun lines first, with its figures
and those functions. A function counts once however many programs hold a copy of it and however many times its
template was instantiated, and as entered if any copy was.

    unreached.py export.json [root]
"""

import json
import subprocess
import sys
from collections import defaultdict


def demangled(names):
    """The readable forms of the linker's names, in one run of the demangler."""
    if not names:
        return {}
    result = subprocess.run(
        ["llvm-cxxfilt-19"], input="\n".join(names) + "\n", capture_output=True, text=True, check=True
    )
    return dict(zip(names, result.stdout.splitlines()))


def functions_by_file(export):
    """Maps each file to its functions, each keyed by where it starts, to (name, lines it spans, entered)."""
    files = defaultdict(dict)
    for function in export["functions"]:
        own = [region for region in function["regions"] if region[5] == 0]
        if not own:
            continue
        first = min(own, key=lambda region: (region[0], region[1]))
        lines = max(region[2] for region in own) - first[0] + 1
        place = (first[0], first[1])
        entries = files[function["filenames"][0]]
        name, _, entered = entries.get(place, (function["name"], 0, False))
        entries[place] = (name, lines, entered or function["count"] > 0)
    return files


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    root = sys.argv[2].rstrip("/") + "/" if len(sys.argv) == 3 else ""
    with open(sys.argv[1], encoding="utf-8") as file:
        export = json.load(file)["data"][0]
    totals = {entry["filename"]: entry["summary"] for entry in export["files"]}

    entries = []
    for path, functions in functions_by_file(export).items():
        unrun = [(name, lines, line) for (line, _), (name, lines, entered) in functions.items() if not entered]
        if not unrun or path not in totals:
            continue
        summary = totals[path]
        shown = path[len(root) :] if root and path.startswith(root) else path
        entries.append((summary["lines"]["count"] - summary["lines"]["covered"], shown, summary, len(functions), unrun))

    names = demangled(sorted({name for entry in entries for name, _, _ in entry[4]}))
    entries.sort(key=lambda entry: (-entry[0], entry[1]))
    for missed, shown, summary, count, unrun in entries:
        print(
            f"{shown}: {missed} of {summary['lines']['count']} lines unrun; "
            f"{len(unrun)} of {count} functions never entered"
        )
        for name, lines, line in sorted(unrun, key=lambda item: (-item[1], item[2])):
            print(f"    {line:5}  {lines:4} lines  {names.get(name, name)}")


if __name__ == "__main__":
    main()
