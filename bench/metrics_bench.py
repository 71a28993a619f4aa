#!/usr/bin/env python3
"""The cost of a metrics collection against "port --list" on emulated hosts
of 1 and 32 two-port FC adapters. For each host: the median wall time of
both, the median of each round's ratio (the goal is at most 1.2, with every
counter of every port collected), the driver requests per PCI function of
both and the most times one function got the same request (1: none sent
twice); and how the collection grows from 1 to 32 adapters (linear: about
32 times the per-adapter part). With --instructions, also the ratio of the
instructions each executes (counted by valgrind's callgrind, so the same
on a busy machine as on an idle one).

Build with optimisation (RelWithDebInfo, the default) for figures worth
comparing. With --baseline, the programs of another build (its bin
directory) run in the same rounds on the same hosts, so that a change is
measured before and after in one run.

    bench/metrics_bench.py [--bin build/bin] [--baseline DIR] [--runs 15] [--instructions]
"""

import argparse
import contextlib
import os
import re
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from port_list_bench import make_host, request_counts, run_quietly, timed  # noqa: E402

SIZES = (1, 32)


def instructions(argv, env):
    """The instructions the program executes, as callgrind counts them."""
    r = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *argv], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
    found = re.search(r"Collected : (\d+)", r.stderr)
    if not found:
        raise RuntimeError("callgrind counted nothing: " + r.stderr[-500:])
    return int(found.group(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--baseline", help="bin directory of another build, run in the same rounds")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--instructions", action="store_true")
    args = parser.parse_args()
    if args.instructions and shutil.which("valgrind") is None:
        parser.error("--instructions needs valgrind")
    builds = {"": os.path.abspath(args.bin)}
    if args.baseline:
        builds["baseline"] = os.path.abspath(args.baseline)
    programs = {}
    for build, bindir in builds.items():
        programs[(build, "port --list")] = [os.path.join(bindir, "ixo-sim"), "port", "--list"]
        programs[(build, "metrics")] = [os.path.join(bindir, "ixo-sim-metrics")]
    names = list(programs)
    rows = []
    with contextlib.ExitStack() as stack:
        for adapters in SIZES:
            env, _ = make_host(stack, builds[""], adapters)
            for argv in programs.values():
                run_quietly(argv, env)  # registers the host
            times = {name: [] for name in names}
            for r in range(args.runs):
                # Each round starts one further along, so that no program
                # always runs after the same one.
                turn = r % len(names)
                for name in names[turn:] + names[:turn]:
                    times[name].append(timed(programs[name], env))
            for build, bindir in builds.items():
                own = {what: programs[(build, what)] for what in ("port --list", "metrics")}
                counts = {what: request_counts(bindir, env, argv) for what, argv in own.items()}
                ratio = statistics.median(m / p for m, p in zip(times[(build, "metrics")],
                                                                times[(build, "port --list")]))
                executed = ({what: instructions(argv, env) for what, argv in own.items()}
                            if args.instructions else None)
                build_times = {what: times[(build, what)] for what in own}
                rows.append((build, adapters, build_times, counts, ratio, executed))
    print(f"rounds: {args.runs}")
    print(f"{'build':>8} {'adapters':>8} {'port --list ms':>15} {'metrics ms':>11} {'ratio':>6} {'req/fn list':>12} "
          f"{'req/fn metrics':>15} {'same req':>9}")
    for build, adapters, times, counts, ratio, _ in rows:
        print(f"{build or 'this':>8} {adapters:>8} {statistics.median(times['port --list']) * 1000:>15.2f} "
              f"{statistics.median(times['metrics']) * 1000:>11.2f} {ratio:>6.2f} "
              f"{counts['port --list'][0]:>12.1f} {counts['metrics'][0]:>15.1f} "
              f"{max(counts['port --list'][1], counts['metrics'][1]):>9}")
    if args.instructions:
        print(f"{'build':>8} {'adapters':>8} {'port --list Minstr':>19} {'metrics Minstr':>15} {'ratio':>6}")
        for build, adapters, _, _, _, executed in rows:
            print(f"{build or 'this':>8} {adapters:>8} {executed['port --list'] / 1e6:>19.1f} "
                  f"{executed['metrics'] / 1e6:>15.1f} {executed['metrics'] / executed['port --list']:>6.2f}")
    for build in builds:
        own = [r for r in rows if r[0] == build]
        small, large = (statistics.median(r[2]["metrics"]) for r in (own[0], own[-1]))
        print(f"{build or 'this'}: metrics at {SIZES[-1]} adapters / at {SIZES[0]}: {large / small:.1f}")


if __name__ == "__main__":
    main()
