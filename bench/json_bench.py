#!/usr/bin/env python3
"""The cost of -j: "port --list", "port --query 1/0" and "port --stats 1/0"
with and without -j on emulated hosts of 1 and 32 two-port FC adapters.
The two forms run in turn; reports the median processor time of each, the
median of the ratios of each pair (the goal is at most 1.05), and the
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

COMMANDS = [["port", "--list"], ["port", "--query", "1/0"], ["port", "--stats", "1/0"]]


def topology(adapters):
    return {"adapters": [{"serial": f"TSB{n:08d}", "functions": [
        {"pci": f"0000:{n + 0x10:02x}:00.{fn}", "type": "fc", "port": fn} for fn in (0, 1)]}
        for n in range(adapters)]}


def run_time(cmd, env):
    """The processor time (user and system) a command took: on a machine
    others share, wall time measures them more than the command."""
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen(cmd, env=env, stdout=null, stderr=null)
    _, _, usage = os.wait4(child.pid, 0)
    child.returncode = 0  # reaped here, with its usage
    return usage.ru_utime + usage.ru_stime


def interleaved(cmds, env, runs):
    """Each command's times, the commands run in turn so that a change of
    the machine's load meets them alike."""
    times = [[] for _ in cmds]
    for _ in range(runs):
        for cmd, spent in zip(cmds, times):
            spent.append(run_time(cmd, env))
    return times


def requests(binary, xelsim, words, env):
    subprocess.run([xelsim, "log", "--clear"], env=env, check=True)
    subprocess.run([binary, *words], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return subprocess.run([xelsim, "log"], env=env, capture_output=True, text=True, check=True).stdout.splitlines()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--runs", type=int, default=21)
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
                subprocess.run([binary, *words], env=env, stdout=subprocess.DEVNULL, check=False)
                texts, jsons = interleaved([[binary, *words], [binary, "-j", *words]], env, args.runs)
                text, js = statistics.median(texts), statistics.median(jsons)
                ratio = statistics.median(j / t for t, j in zip(texts, jsons))
                same = requests(binary, xelsim, words, env) == requests(binary, xelsim, ["-j", *words], env)
                count = len(requests(binary, xelsim, words, env))
                print(f"{adapters:>8}  {' '.join(words):<18} {text * 1000:8.2f} {js * 1000:8.2f} {ratio:6.2f} "
                      f"{count:>5} {'same' if same else 'DIFFER'}")
        finally:
            shutil.rmtree(root)


if __name__ == "__main__":
    main()
