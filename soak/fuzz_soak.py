"""Every target in fuzz/, each for its share of the minutes, one after another. A finding (a crash, a sanitizer's
report, a leak, an input that runs too long) fails the case of that target, and its input is kept.

    python3 soak/fuzz_soak.py --minutes 160 --seed 1 --report build/soak/fuzz/report.json [--case K]

Case K fuzzes the K-th target by name. The targets are built in the `dev` preset, where they cover only their own
files but cost next to nothing beside the build at hand; FUZZ_PRESET=fuzz builds them with the whole client covered,
which guides the fuzzer much deeper, for a full run. What they learn is kept in build/fuzz/corpus, as scripts/fuzz
keeps it.
"""

import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
OUTPUT = ROOT / "build/soak/fuzz"
CORPUS = ROOT / "build/fuzz/corpus"
# A full run gives each target ten minutes.
FULL_SECONDS = 10 * 60
# Below this a target hardly starts: its share is at least so long.
LEAST_SECONDS = 5
# One input that takes longer is a finding; the dev preset runs unoptimised.
INPUT_SECONDS = {"dev": 30, "fuzz": 10}


def targets():
    return sorted(path.name.removesuffix("_fuzz.cpp") for path in (ROOT / "fuzz").rglob("*_fuzz.cpp"))


def build(preset, names):
    """Builds the targets with the project's own script, as scripts/fuzz does."""
    script = 'source scripts/common.sh && build "$@"'
    command = ["/bin/bash", "-c", script, "build", preset] + [f"fuzz_{name}" for name in names]
    environment = dict(os.environ, JOBS=os.environ.get("JOBS", "3"))
    done = subprocess.run(command, cwd=ROOT, env=environment, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"The fuzz targets do not build:\n{done.stdout}{done.stderr}")


def case_seed(seed, number):
    """A seed for libFuzzer from the campaign's seed and the case alone."""
    digest = hashlib.sha256(f"{seed}/{number}".encode()).digest()
    return int.from_bytes(digest[:4], "little") % (2**31 - 1) + 1


def stat(output, name):
    found = re.findall(rf"^stat::{name}:\s+(\d+)", output, re.MULTILINE)
    return int(found[-1]) if found else 0


def fuzz(preset, name, seconds, seed):
    """Runs the target; answers with its executions and a finding's one line, if there is one."""
    corpus = CORPUS / name
    corpus.mkdir(parents=True, exist_ok=True)
    findings = OUTPUT / "findings"
    findings.mkdir(parents=True, exist_ok=True)
    program = ROOT / f"build/{preset}/bin/fuzz_{name}"
    command = [
        str(program),
        f"-max_total_time={seconds}",
        f"-timeout={INPUT_SECONDS.get(preset, 10)}",
        f"-seed={seed}",
        "-verbosity=0",
        "-close_fd_mask=2",
        "-print_final_stats=1",
        f"-artifact_prefix={findings}/{preset}-{name}-",
        str(corpus),
    ]
    log = OUTPUT / f"{preset}-{name}.log"
    with open(log, "w") as out:
        status = subprocess.run(command, cwd=ROOT, stdout=out, stderr=subprocess.STDOUT).returncode
    output = log.read_text(errors="replace")
    runs = stat(output, "number_of_executed_units")
    if status == 0:
        return runs, None
    artifacts = re.findall(r"Test unit written to (\S+)", output)
    if artifacts:
        return runs, f"fuzz_{name} found {Path(artifacts[-1]).name}; repeat it with {program} {artifacts[-1]}"
    return runs, f"fuzz_{name} ended with {status}; see {log}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=1)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--report", required=True)
    parser.add_argument("--case", type=int, default=None)
    options = parser.parse_args()

    preset = os.environ.get("FUZZ_PRESET", "dev")
    names = targets()
    OUTPUT.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    build(preset, names)
    # The build's time counts against the minutes, so that the campaign ends when the others do.
    left = max(0.0, options.minutes * 60 - (time.monotonic() - started))
    share = max(LEAST_SECONDS, int(left / len(names)))
    numbers = [options.case] if options.case is not None else range(len(names))

    counts = {"seconds": 0, "targets": 0, "runs": 0, "findings": 0}
    failures = []
    report = {
        "campaign": "fuzz",
        "full": f"10 minutes of each of {len(names)} targets",
        "goal": FULL_SECONDS * len(names),
        "counts": counts,
        "failures": failures,
    }

    def write(running=None):
        shown = dict(report, running=str(running)) if running is not None else report
        temporary = Path(options.report + ".part")
        temporary.write_text(json.dumps(shown, indent=2) + "\n")
        temporary.replace(options.report)

    for number in numbers:
        name = names[number % len(names)]
        write(number)
        began = time.monotonic()
        runs, finding = fuzz(preset, name, share, case_seed(options.seed, number))
        counts["seconds"] += round(time.monotonic() - began)
        counts["targets"] += 1
        counts["runs"] += runs
        if finding:
            counts["findings"] += 1
            failures.append({"case": str(number), "what": finding})
    write()
    return 1 if options.case is not None and failures else 0


if __name__ == "__main__":
    sys.exit(main())
