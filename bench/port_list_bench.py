#!/usr/bin/env python3
"""The cost of one ixo-sim command on emulated hosts of growing size.

For hosts of 1, 8 and 32 two-port FC adapters it reports, for each command
(by default "port --list" and "port --query 1/0"):

- the wall time: every round times each host and a trivial process
  (/bin/true) once, in an order that turns from round to round, so that
  a slow spell of the machine falls on all of them; the median of the
  rounds, and the medians of each round's ratios to the smallest host
  and to /bin/true;
- the driver requests per PCI function, from the emulated host's request
  log: on average, and the most times one function got the same request,
  the same bytes (a read-only command should send each request once);
- the configuration lock cycles of one run: the exclusive locks taken on
  /etc/xel.conf, counted by strace (one per command, whatever the host);
- how many runs rewrote /etc/xel.conf: once the host is registered, a
  read-only command should rewrite it in none.

    bench/port_list_bench.py [--bin build/bin] [--runs 15] [-- COMMAND WORDS]
"""

import argparse
import collections
import contextlib
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time

DEFAULT_COMMANDS = [["port", "--list"], ["port", "--query", "1/0"]]


def topology(adapters):
    """adapters two-port FC HBAs, one PCI bus each."""
    return {
        "adapters": [
            {
                "serial": f"TSB{n:08d}",
                "functions": [
                    {"pci": f"0000:{n + 0x10:02x}:00.{fn}", "type": "fc", "port": fn}
                    for fn in (0, 1)
                ],
            }
            for n in range(adapters)
        ]
    }


def run_quietly(argv, env):
    subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def timed(argv, env):
    start = time.perf_counter()
    run_quietly(argv, env)
    return time.perf_counter() - start


def file_identity(path):
    try:
        st = os.stat(path)
    except FileNotFoundError:
        return None
    return (st.st_ino, st.st_mtime_ns, st.st_size)


def request_counts(bindir, env, argv):
    """(requests per function, most sends of one identical request to one
    function)."""
    xelsim = os.path.join(bindir, "xelsim")
    subprocess.run([xelsim, "log", "--clear"], env=env, check=True)
    run_quietly(argv, env)
    log = subprocess.run([xelsim, "log", "--digest"], env=env, check=True, capture_output=True, text=True).stdout
    sends = collections.Counter()
    functions = set()
    for line in log.splitlines():
        shown, _, digest = line.partition("\t")
        words = shown.split()
        # driver, instance, code, "status" or "errno", outcome, PCI function
        if len(words) == 6:
            sends[(words[5], words[2], digest)] += 1
            functions.add(words[5])
    if not functions:
        return 0.0, 0
    return sum(sends.values()) / len(functions), max(sends.values())


def lock_cycles(env, argv):
    """Exclusive locks taken on the configuration file in one run, or None
    without strace."""
    if shutil.which("strace") is None:
        return None
    trace = subprocess.run(["strace", "-f", "-y", "-e", "trace=flock"] + argv, env=env, check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    return sum(1 for line in trace.splitlines() if "xel.conf" in line and "LOCK_EX" in line)


def make_host(stack, bindir, adapters):
    """An emulated host of that many adapters, registered; its environment
    and configuration file."""
    tmp = stack.enter_context(tempfile.TemporaryDirectory(prefix="ixo-bench-"))
    root = os.path.join(tmp, "root")
    env = dict(os.environ, IXO_SIM_ROOT=root)
    host_file = os.path.join(tmp, "host.json")
    with open(host_file, "w", encoding="utf-8") as f:
        json.dump(topology(adapters), f)
    subprocess.run([os.path.join(bindir, "xelsim"), "create", host_file], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    return env, os.path.join(root, "etc", "xel.conf")


def measure(bindir, sizes, command, runs):
    """For each size: the times of its runs, each round's /bin/true time,
    the rewrites of the configuration, the request and lock counts."""
    argv = [os.path.join(bindir, "ixo-sim")] + command
    with contextlib.ExitStack() as stack:
        hosts = [make_host(stack, bindir, n) for n in sizes]
        for env, _ in hosts:
            run_quietly(argv, env)  # registers the host
        times = [[] for _ in sizes]
        floor = []
        rewrites = [0 for _ in sizes]
        slots = list(range(len(sizes))) + [None]  # None: /bin/true
        for r in range(runs):
            turn = r % len(slots)
            for slot in slots[turn:] + slots[:turn]:
                if slot is None:
                    floor.append(timed(["/bin/true"], os.environ))
                    continue
                env, conf = hosts[slot]
                before = file_identity(conf)
                times[slot].append(timed(argv, env))
                rewrites[slot] += file_identity(conf) != before
        results = []
        for i, (env, _) in enumerate(hosts):
            per_function, most = request_counts(bindir, env, argv)
            results.append({"times": times[i], "rewrites": rewrites[i], "per_function": per_function,
                            "most": most, "locks": lock_cycles(env, argv)})
        return floor, results


def report(command, runs, sizes, floor, results):
    smallest = results[0]["times"]
    print(f"command: ixo-sim {' '.join(command)}   rounds: {runs}   "
          f"/bin/true: {statistics.median(floor) * 1000:.2f} ms (median)")
    print(f"{'adapters':>8} {'median ms':>10} {'x 1 adapter':>12} {'x /bin/true':>12} {'req/fn':>7} "
          f"{'same req':>9} {'conf locks':>11} {'conf rewrites':>14}")
    for adapters, r in zip(sizes, results):
        locks = "-" if r["locks"] is None else str(r["locks"])
        to_smallest = statistics.median(t / s for t, s in zip(r["times"], smallest))
        to_floor = statistics.median(t / f for t, f in zip(r["times"], floor))
        print(f"{adapters:>8} {statistics.median(r['times']) * 1000:>10.2f} {to_smallest:>12.2f} "
              f"{to_floor:>12.1f} {r['per_function']:>7.1f} {r['most']:>9} {locks:>11} "
              f"{r['rewrites']:>10}/{runs}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("command", nargs="*")
    args = parser.parse_args()
    commands = [args.command] if args.command else DEFAULT_COMMANDS
    sizes = (1, 8, 32)
    for i, command in enumerate(commands):
        if i:
            print()
        floor, results = measure(args.bin, sizes, command, args.runs)
        report(command, args.runs, sizes, floor, results)


if __name__ == "__main__":
    main()
