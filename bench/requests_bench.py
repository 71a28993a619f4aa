#!/usr/bin/env python3
"""The driver requests a command sends, on emulated hosts of 1, 8, 32 and
64 two-port FC adapters: a targeted command should cost the same on all
of them, a command over the host grows with it.

    bench/requests_bench.py [--bin build/bin]
"""

import argparse
import json
import os
import shutil
import subprocess
import tempfile

from json_bench import topology

COMMANDS = [["port", "--query", "1/0"], ["port", "--stats", "1/0"], ["adapter", "--query", "1"],
            ["rport", "--list", "1/0"], ["port", "--list"]]
SIZES = (1, 8, 32, 64)


def requests(binary, root, words, env):
    """The lines the command adds to the host's request log."""
    log = os.path.join(root, ".xelsim", "requests.log")

    def lines():
        return open(log, "rb").read().count(b"\n") if os.path.exists(log) else 0
    before = lines()
    subprocess.run([binary, *words], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return lines() - before


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/bin")
    args = parser.parse_args()
    binary, xelsim = os.path.join(args.bin, "ixo-sim"), os.path.join(args.bin, "xelsim")
    counts = {}
    for adapters in SIZES:
        root = tempfile.mkdtemp(prefix="ixo-requests-bench-")
        try:
            env = dict(os.environ, IXO_SIM_ROOT=root)
            path = root + ".json"
            with open(path, "w", encoding="utf-8") as f:
                json.dump(topology(adapters), f)
            subprocess.run([xelsim, "create", path], env=env, stdout=subprocess.DEVNULL, check=True)
            os.unlink(path)
            for words in COMMANDS:
                counts[(' '.join(words), adapters)] = requests(binary, root, words, env)
        finally:
            shutil.rmtree(root)
    print(f"{'command':<20}" + "".join(f"{n:>6}" for n in SIZES))
    for words in COMMANDS:
        name = ' '.join(words)
        print(f"{name:<20}" + "".join(f"{counts[(name, n)]:>6}" for n in SIZES))


if __name__ == "__main__":
    main()
