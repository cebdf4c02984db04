"""Runs the soak campaigns side by side and prints what they reached.

    python3 -m tools.soak --minutes 2 --seed 7 [--only battles,kills] [--case K]

A campaign is soak/<name>_soak.cpp, built as build/dev/bin/soak_<name>, or soak/<name>_soak.py. Each is run as
`<program> --minutes M --seed S --report FILE [--case K]`, with its output in build/soak/<name>/. One that runs past
M + 3 minutes is killed; a crash, a non-zero exit, a kill or a missing report is a failure of that campaign. Each failure
is printed with the command that repeats it and the logs that its case kept, the client's and the servers'.

The campaigns of SHARED play their cases in several programs side by side, each with `--shards N --shard I` taking
every N-th case; their reports are added up into the campaign's.
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BIN = ROOT / "build/dev/bin"
OUTPUT = ROOT / "build/soak"
GRACE_SECONDS = 3 * 60
#: By name, the campaigns whose cases are each a client of their own, and how many programs share their cases unless
#: `--clients` says otherwise. The others keep one client for the whole run, as `loop` must.
SHARED = {"battles": 3, "clicks": 1}


def campaigns():
    """By name, the command that runs each."""
    found = {}
    for source in sorted((ROOT / "soak").glob("*_soak.cpp")):
        name = source.name.removesuffix("_soak.cpp")
        found[name] = [str(BIN / f"soak_{name}")]
    for source in sorted((ROOT / "soak").glob("*_soak.py")):
        name = source.name.removesuffix("_soak.py")
        found[name] = [sys.executable, str(source)]
    return found


class Running:
    def __init__(self, name, command, arguments, shard=None):
        """`shard` is (I, N) for the I-th of N programs that share the campaign's cases."""
        self.name = name
        self.folder = OUTPUT / name
        self.folder.mkdir(parents=True, exist_ok=True)
        suffix = f"-{shard[0]}" if shard else ""
        if shard:
            arguments = arguments + ["--shards", str(shard[1]), "--shard", str(shard[0])]
        self.report_file = self.folder / f"report{suffix}.json"
        self.report_file.unlink(missing_ok=True)
        self.log_file = self.folder / f"output{suffix}.log"
        self.killed = False
        with open(self.log_file, "wb") as log:
            self.process = subprocess.Popen(
                command + arguments + ["--report", str(self.report_file)],
                cwd=ROOT,
                stdout=log,
                stderr=subprocess.STDOUT,
                stdin=subprocess.DEVNULL,
                start_new_session=True,
            )

    def kill(self):
        self.killed = True
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()

    def report(self):
        """The campaign's report, with a failure for whatever ended it badly."""
        try:
            report = json.loads(self.report_file.read_text())
        except (OSError, ValueError) as error:
            report = {"campaign": self.name, "full": "", "goal": 0, "counts": {}, "failures": []}
            report["failures"].append({"case": "", "what": f"no report ({error.__class__.__name__})"})
        failures = report.setdefault("failures", [])
        status = self.process.returncode
        running = report.get("running", "")
        if self.killed:
            failures.append({"case": running, "what": f"killed after running past its minutes; see {self.log_file}"})
        elif status is not None and status < 0:
            what = f"crashed with signal {signal.Signals(-status).name}; see {self.log_file}"
            failures.append({"case": running, "what": what})
        elif status:
            failures.append({"case": running, "what": f"exited with {status}; see {self.log_file}"})
        return report


def merged(reports):
    """One campaign's report from those of the programs that shared its cases: their counts added up, in the order
    that they first come, and all their failures, by case."""
    report = dict(reports[0])
    counts = {}
    for each in reports:
        for label, count in each.get("counts", {}).items():
            counts[label] = counts.get(label, 0) + count
    report["counts"] = counts
    failures = [failure for each in reports for failure in each["failures"]]
    report["failures"] = sorted(failures, key=lambda failure: int(failure["case"] or -1))
    return report


def table(reports):
    rows = [("campaign", "done / goal", "counts", "failures")]
    for report in reports:
        counts = list(report.get("counts", {}).items())
        done = counts[0][1] if counts else 0
        goal = report.get("goal", 0)
        rest = ", ".join(f"{label} {count}" for label, count in counts[1:])
        rows.append((report["campaign"], f"{done} / {goal}", rest, str(len(report["failures"]))))
    widths = [max(len(row[column]) for row in rows) for column in range(3)]
    lines = []
    for row in rows:
        lines.append("  ".join(cell.ljust(width) for cell, width in zip(row, widths)) + "  " + row[3])
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(prog="scripts/soak", description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--only", default="", help="campaigns by name, with commas")
    parser.add_argument("--case", default=None, help="runs only this case (of the one campaign of --only)")
    parser.add_argument(
        "--clients", type=int, default=None, help="how many programs share the cases of each campaign that can"
    )
    options = parser.parse_args()

    known = campaigns()
    names = [name for name in options.only.split(",") if name] or list(known)
    unknown = [name for name in names if name not in known]
    if unknown:
        parser.error(f"no campaign {', '.join(unknown)}; there are {', '.join(known)}")
    if options.case is not None and len(names) != 1:
        parser.error("--case needs --only with one campaign")
    seed = options.seed if options.seed is not None else int(time.time()) % 100_000
    arguments = ["--minutes", str(options.minutes), "--seed", str(seed)]
    if options.case is not None:
        arguments += ["--case", str(options.case)]

    print(
        f"Soaking {', '.join(names)} for {options.minutes:g} minutes with seed {seed}; output in {OUTPUT}", flush=True
    )
    if options.clients is not None and options.clients < 1:
        parser.error("--clients must be at least 1")
    running = []
    for name in names:
        clients = 1 if options.case is not None or name not in SHARED else (options.clients or SHARED[name])
        if clients == 1:
            running.append(Running(name, known[name], arguments))
        else:
            running += [Running(name, known[name], arguments, (shard, clients)) for shard in range(clients)]
    limit = time.monotonic() + options.minutes * 60 + GRACE_SECONDS
    try:
        while any(each.process.poll() is None for each in running):
            if time.monotonic() > limit:
                for each in running:
                    if each.process.poll() is None:
                        each.kill()
            time.sleep(1)
    except KeyboardInterrupt:
        for each in running:
            if each.process.poll() is None:
                each.kill()
        raise

    reports = [merged([each.report() for each in running if each.name == name]) for name in names]
    print(table(reports))
    failed = False
    for report in reports:
        for failure in report["failures"]:
            failed = True
            case = f" --case {failure['case']}" if failure["case"] != "" else ""
            print(f"scripts/soak --only {report['campaign']} --seed {seed}{case}   # {failure['what']}")
            for log in failure.get("logs", []):
                print(f"    {OUTPUT / report['campaign'] / log}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
