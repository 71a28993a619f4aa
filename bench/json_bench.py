#!/usr/bin/env python3
"""The cost of -j: "port --list" and "port --stats 1/0" with and without
-j on emulated hosts of 1 and 32 two-port FC adapters. Reports the median
wall time of each form, their ratio (the goal is at most 1.1), and the
driver requests each form sends (they must be equal).

    bench/json_bench.py [--bin build/bin] [--runs 15]
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time

COMMANDS = [["port", "--list"], ["port", "--stats", "1/0"]]


def topology(adapters):
    return {"adapters": [{"serial": f"TSB{n:08d}", "functions": [
        {"pci": f"0000:{n + 0x10:02x}:00.{fn}", "type": "fc", "port": fn} for fn in (0, 1)]}
        for n in range(adapters)]}


def median_times(cmds, env, runs):
    """The median wall time of each command, the commands run in turn so
    that a change of the machine's load meets them alike."""
    times = [[] for _ in cmds]
    for _ in range(runs):
        for cmd, spent in zip(cmds, times):
            start = time.perf_counter()
            subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            spent.append(time.perf_counter() - start)
    return [statistics.median(spent) for spent in times]


def requests(binary, xelsim, words, env):
    subprocess.run([xelsim, "log", "--clear"], env=env, check=True)
    subprocess.run([binary, *words], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return subprocess.run([xelsim, "log"], env=env, capture_output=True, text=True, check=True).stdout.splitlines()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()
    binary, xelsim = os.path.join(args.bin, "ixo-sim"), os.path.join(args.bin, "xelsim")
    print(f"{'adapters':>8}  {'command':<18} {'text ms':>8} {'-j ms':>8} {'ratio':>6} {'requests':>9}")
    for adapters in (1, 32):
        root = tempfile.mkdtemp(prefix="ixo-json-bench-")
        try:
            env = dict(os.environ, IXO_SIM_ROOT=root)
            path = os.path.join(root, "..", os.path.basename(root) + ".json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(topology(adapters), f)
            subprocess.run([xelsim, "create", path], env=env, stdout=subprocess.DEVNULL, check=True)
            os.unlink(path)
            for words in COMMANDS:
                # One run first: the host's first command registers it.
                subprocess.run([binary, *words], env=env, stdout=subprocess.DEVNULL, check=False)
                text, js = median_times([[binary, *words], [binary, "-j", *words]], env, args.runs)
                same = requests(binary, xelsim, words, env) == requests(binary, xelsim, ["-j", *words], env)
                count = len(requests(binary, xelsim, words, env))
                print(f"{adapters:>8}  {' '.join(words):<18} {text * 1000:8.2f} {js * 1000:8.2f} {js / text:6.2f} "
                      f"{count:>5} {'same' if same else 'DIFFER'}")
        finally:
            shutil.rmtree(root)


if __name__ == "__main__":
    main()
