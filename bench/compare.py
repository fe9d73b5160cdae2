#!/usr/bin/env python3
"""Times ours against the floor and other tools on the same input, with the same output.

    compare.py NAME --input PATH --empty PATH [--runs N]
               --side 'ours=COMMAND' --side 'floor=COMMAND' [--side 'LABEL=COMMAND' ...]
               [--normalise 'LABEL=SHELL FILTER' ...] [--target 'LABEL[,LABEL...]=RATIO' ...]

Each COMMAND is split as a shell would split it, and "{}" in it stands for the input. Every side
first runs once to warm the caches, and its output, passed through its filter (by default: sorted
lines), must equal ours. Then the sides take turns, several runs each, and each keeps its best time.
Start-up is left out on both sides: the best time of the same command on the empty input is taken
off. Prints one line per side, "NAME: ours=<s> LABEL=<s> ratio=<ours/LABEL>", with each side's peak
resident memory, and for each target whether ours stays within RATIO times the best of the
labelled sides. Exits 1 when outputs differ, 3 when a target is missed.
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile
import time


def parse_pairs(values, what):
    pairs = {}
    for value in values:
        label, sep, rest = value.partition("=")
        if not sep or not label:
            sys.exit(f"compare.py: {what} must be LABEL=VALUE: {value!r}")
        pairs[label] = rest
    return pairs


def run_once(command, output_path):
    """Seconds taken by one run, its output written to output_path."""
    with open(output_path, "wb") as output:
        start = time.perf_counter()
        finished = subprocess.run(command, stdout=output, stderr=subprocess.DEVNULL)
        took = time.perf_counter() - start
    if finished.returncode != 0:
        sys.exit(f"compare.py: {shlex.join(command)} exited with {finished.returncode}")
    return took


def peak_kilobytes(command, output_path):
    """The peak resident memory of one run. A child started straight from here would report this
    interpreter's own (the kernel keeps the high-water mark across exec), so a small program
    starts it and reports."""
    report = output_path + ".rss"
    with open(output_path, "wb") as output:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report, *command], stdout=output,
                       stderr=subprocess.DEVNULL, check=True)
    with open(report) as lines:
        return int(lines.read().split()[-1])


def canonical(output_path, normaliser):
    with open(output_path, "rb") as output:
        data = output.read()
    if normaliser is None:
        return b"\n".join(sorted(data.splitlines()))
    return subprocess.run(["sh", "-c", normaliser], input=data, capture_output=True, check=True).stdout.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("name")
    parser.add_argument("--input", required=True)
    parser.add_argument("--empty", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--side", action="append", default=[])
    parser.add_argument("--normalise", action="append", default=[])
    parser.add_argument("--target", action="append", default=[])
    options = parser.parse_args()

    sides = {label: shlex.split(command) for label, command in parse_pairs(options.side, "--side").items()}
    if "ours" not in sides:
        sys.exit("compare.py: one side must be ours")
    normalisers = parse_pairs(options.normalise, "--normalise")
    targets = parse_pairs(options.target, "--target")

    def command(label, path):
        return [path if word == "{}" else word.replace("{}", path) for word in sides[label]]

    scratch = tempfile.mkdtemp(prefix="tavrin-compare-")
    output_path = os.path.join(scratch, "out")
    try:
        for label in sides:
            run_once(command(label, options.input), output_path)  # warms the caches
        run_once(command("ours", options.input), output_path)
        expected = canonical(output_path, normalisers.get("ours"))
        for label in sides:
            run_once(command(label, options.input), output_path)
            seen = canonical(output_path, normalisers.get(label))
            if seen != expected:
                theirs, ours = set(seen.splitlines()), set(expected.splitlines())
                print(f"{options.name}: {label} gave other output than ours: {len(ours - theirs)} lines of ours"
                      f" missing (first: {sorted(ours - theirs)[:1]}), {len(theirs - ours)} more"
                      f" (first: {sorted(theirs - ours)[:1]})", file=sys.stderr)
                return 1

        best = {label: float("inf") for label in sides}
        start_up = {label: float("inf") for label in sides}
        for _ in range(options.runs):
            for label in sides:
                best[label] = min(best[label], run_once(command(label, options.input), output_path))
                start_up[label] = min(start_up[label], run_once(command(label, options.empty), output_path))
        peak = {label: peak_kilobytes(command(label, options.input), output_path) for label in sides}
        net = {label: max(best[label] - start_up[label], 1e-6) for label in sides}
    finally:
        for leftover in os.listdir(scratch):
            os.remove(os.path.join(scratch, leftover))
        os.rmdir(scratch)

    def megabytes(label):
        return f"{peak[label] / 1024:.1f}MB"

    for label in sides:
        if label == "ours":
            continue
        print(f"{options.name}: ours={net['ours']:.4f} {label}={net[label]:.4f} ratio={net['ours'] / net[label]:.2f}"
              f" ours-rss={megabytes('ours')} {label}-rss={megabytes(label)}")
    missed = False
    for labels, ratio in targets.items():
        chosen = [label for label in labels.split(",") if label in sides]
        fastest = min(chosen, key=lambda label: net[label])
        achieved = net["ours"] / net[fastest]
        verdict = "ok" if achieved <= float(ratio) else "MISS"
        missed = missed or verdict == "MISS"
        print(f"{options.name}: ours/best({labels})={achieved:.2f} (best: {fastest}) target<={float(ratio):.2f} {verdict}")
    return 3 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
