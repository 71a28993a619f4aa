#!/usr/bin/env python3
"""The LUN list and the remote port list on large fabrics, and how they grow.

Builds, with tests/topologies/make_large.py, fabrics of 4 adapters whose
targets and LUNs grow: a quarter, half and all of tests/topologies/large.json
(64 targets, 1,024 LUNs). For "fcpim --lunlist 1/0" and "rport --list 1/0"
on each it reports the LUNs or remote ports the command shows, the driver
requests it sent (the emulated host's request log), the frames and CDBs
it sent (the frame log), the median wall time of the runs, and the size
of the host state. Linear growth shows as requests, frames and time that
double with the fabric.

    bench/lun_list_bench.py [--bin build/bin] [--runs 7]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_LARGE = os.path.join(HERE, "..", "tests", "topologies", "make_large.py")
SIZES = ((16, 256), (32, 512), (64, 1024))  # targets, LUNs; the last is large.json
COMMANDS = (["fcpim", "--lunlist", "1/0"], ["rport", "--list", "1/0"])


def run(argv, env):
    return subprocess.run(argv, env=env, check=True, capture_output=True, text=True).stdout


def make_host(tmp, bindir, targets, luns):
    root = os.path.join(tmp, f"root-{targets}")
    env = dict(os.environ, IXO_SIM_ROOT=root)
    path = os.path.join(tmp, f"fabric-{targets}.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(run([sys.executable, MAKE_LARGE, "4", str(targets), str(luns)], env))
    run([os.path.join(bindir, "xelsim"), "create", path], env)
    return env, root


def log_lines(bindir, env, what):
    return len(run([os.path.join(bindir, "xelsim"), what], env).splitlines())


def measure(bindir, env, command, runs):
    """(lines shown, requests, frames, median seconds) of one command."""
    argv = [os.path.join(bindir, "ixo-sim")] + command
    xelsim = os.path.join(bindir, "xelsim")
    run(argv, env)  # registers the host
    run([xelsim, "log", "--clear"], env)
    run([xelsim, "frames", "--clear"], env)
    shown = run(argv, env)
    requests, frames = log_lines(bindir, env, "log"), log_lines(bindir, env, "frames")
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        run(argv, env)
        times.append(time.perf_counter() - start)
    rows = sum(1 for line in shown.splitlines() if "/dev/sd" in line or line.startswith(("0", "1", "2")))
    return rows, requests, frames, statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="ixo-lun-bench-") as tmp:
        hosts = [(t, l) + make_host(tmp, args.bin, t, l) for t, l in SIZES]
        for command in COMMANDS:
            print(f"ixo-sim {' '.join(command)}   (median of {args.runs} runs)")
            print(f"{'targets':>8} {'LUNs':>6} {'rows':>6} {'requests':>9} {'frames':>7} {'ms':>8} {'state KiB':>10}")
            for targets, luns, env, root in hosts:
                rows, requests, frames, seconds = measure(args.bin, env, command, args.runs)
                state = os.path.getsize(os.path.join(root, ".xelsim", "host.json")) / 1024
                print(f"{targets:>8} {luns:>6} {rows:>6} {requests:>9} {frames:>7} {seconds * 1000:>8.1f} "
                      f"{state:>10.0f}")
            print()


if __name__ == "__main__":
    main()
